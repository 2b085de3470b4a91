// The deposit report read back through poppler: page size, the texts of
// each section in order, the footer on every page.
#include "documents/deposits/deposit_pdf_service.h"
#include "documents/deposits/deposit_rows.h"
#include "documents/engine/external_readers.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace qf {
namespace {

// The text lines of the PDF with runs of spaces made one, pages split.
struct PdfText {
    // One list per page in page order, so the index is the page number less one.
    QList<QStringList> pages;

    // Joins the pages into one run of lines. Page breaks disappear, so an ordered search can
    // continue from one page to the next.
    QStringList allLines() const
    {
        QStringList lines;
        for (const QStringList &page : pages)
            lines += page;
        return lines;
    }
};

PdfText readPdf(const QString &path)
{
    const test::ProcessOutput text = test::pdfToText(path);
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    PdfText result;
    // pdftotext ends a page with a form feed, so the split leaves an empty piece after the last
    // page. It has to be dropped, or the page count would be one too high and the last page would
    // have no footer.
    QStringList pages = text.out.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // Column gaps depend on the layout. With runs of spaces made one, a table row can be written
    // as a plain sentence in the expected lists.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QString &page : pages) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            const QString simple = line.trimmed().replace(spaces, QStringLiteral(" "));
            if (!simple.isEmpty())
                lines << simple;
        }
        // Added even when no line was kept, so a blank page still counts and later pages keep
        // their index.
        result.pages << lines;
    }
    return result;
}

// Every expected line appears, in this order.
void expectInOrder(const QStringList &lines, const QStringList &expected)
{
    // The first line still open to a match. It moves past each hit, so a text listed twice must be
    // found on two separate lines.
    qsizetype at = 0;
    for (const QString &want : expected) {
        // Matches the whole line, not a part of it, and gives -1 when nothing from this position
        // on is equal.
        const qsizetype found = lines.indexOf(want, at);
        EXPECT_GE(found, 0) << "missing, or out of order: \"" << want.toStdString() << "\"\n"
                            << lines.join(QLatin1Char('\n')).toStdString();
        // After a miss the position stays put, so one missing line does not make the ones after it
        // fail as well.
        if (found >= 0)
            at = found + 1;
    }
}

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so the type gives these
// tests their own.
class DepositPdf : public test::ReportTest
{
};

TEST_F(DepositPdf, TheAwkwardDepositPrintsEverySectionInOrder)
{
    // These settings fill the letterhead. The name is printed in capitals at the top of the report
    // but as entered in the footer.
    writeSettings({{QStringLiteral("organizationName"), QStringLiteral("Grace Chapel")},
                   {QStringLiteral("address"), QStringLiteral("1 Main St")},
                   {QStringLiteral("city"), QStringLiteral("Springfield")},
                   {QStringLiteral("state"), QStringLiteral("IL")},
                   {QStringLiteral("taxId"), QStringLiteral("12-3456789")}});
    const test::AwkwardDeposit d = test::awkwardDeposit();
    const QString path = DepositPdfService::writeDepositPdf(d.expenses, d.deposit, d.donations);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("DEP-000012.pdf"));

    const test::ProcessOutput info = test::pdfInfo(path);
    // 612 by 792 points is US Letter, 8.5 by 11 inches at 72 points to the inch.
    EXPECT_TRUE(info.out.contains(QStringLiteral("612 x 792 pts"))) << info.out.toStdString();
    const PdfText pdf = readPdf(path);
    // Ties the form feed split to the count pdfinfo reports. It also stops the test before the
    // pages are used if the two disagree.
    ASSERT_EQ(pdf.pages.size(), test::pdfPageCount(info.out));
    // Cash to deposit is 25.76 - 40.25 = -14.49, and with the non-cash 147.80 this gives 133.31.
    // The applied expenses have no sign in the details at the top but a minus in the summary and
    // the closing box. The expense with neither payee nor category shrinks to "Building -$5.25"
    // because its empty columns vanish when spaces are collapsed.
    expectInOrder(pdf.allLines(), {QStringLiteral("GRACE CHAPEL DEP-000012"),
                                   QStringLiteral("1 Main St"),
                                   QStringLiteral("Springfield, IL"),
                                   QStringLiteral("Tax ID / EIN: 12-3456789"),
                                   QStringLiteral("Bank Deposit Report"),
                                   QStringLiteral("Deposit Date 3/7/2025"),
                                   QStringLiteral("Bank Account First \"National\", Checking"),
                                   QStringLiteral("Description Sunday service"),
                                   QStringLiteral("second line"),
                                   QStringLiteral("Number of Donations 9"),
                                   QStringLiteral("Cash Expenses Applied $40.25 (3 expenses)"),
                                   QStringLiteral("Final Deposit Total $133.31"),
                                   QStringLiteral("Exported No"),
                                   QStringLiteral("Deposit Summary"),
                                   QStringLiteral("Total Donations Selected $173.56"),
                                   QStringLiteral("Cash Donations $25.76"),
                                   QStringLiteral("Non-Cash Donations $147.80"),
                                   QStringLiteral("Cash Expenses Applied -$40.25"),
                                   QStringLiteral("Cash To Deposit -$14.49"),
                                   QStringLiteral("Final Bank Deposit Total $133.31"),
                                   QStringLiteral("Included Donations"),
                                   QStringLiteral("Date Donor Fund Method Amount"),
                                   QStringLiteral("3/7/2025 Joe \"JJ\" Smith, Jr. General Cash $0.13"),
                                   QStringLiteral("3/7/2025 =Evil Building Check $50.00"),
                                   QStringLiteral("3/7/2025 Special Donation Missions Check $100.00"),
                                   QStringLiteral("3/7/2025 Easter General Cash $25.50"),
                                   QStringLiteral("3/7/2025 Special Donation Missions Online $10.00"),
                                   QStringLiteral("3/7/2025 Old Refund General Check -$12.50"),
                                   QStringLiteral("Cash Expenses Applied"),
                                   QStringLiteral("Date Payee Fund Category Amount"),
                                   QStringLiteral("2/14/2025 Ace \"Best\" Supply General Supplies -$40.00"),
                                   QStringLiteral("2/14/2025 Building -$5.25"),
                                   QStringLiteral("Total Donations $173.56"),
                                   QStringLiteral("Cash Expenses Applied -$40.25"),
                                   QStringLiteral("Net Bank Deposit $133.31")});
    const QString all = pdf.allLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("intended for internal reconciliation and accounting")));
    // A doubled minus would mean that a sign was put in front of an amount that already had one.
    EXPECT_FALSE(all.contains(QStringLiteral("--"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("-$0.00"))) << all.toStdString();
    // arg replaces both %1 markers with the page count, because on the last page the number and
    // the total are the same.
    EXPECT_EQ(pdf.pages.last().last(), QStringLiteral("Grace Chapel Page %1 of %1").arg(pdf.pages.size()));
}

TEST_F(DepositPdf, ChecksOnlyWithOneCashExpenseAndNoExpenses)
{
    // A check and a card gift, 120.00 in all and no cash, so an applied expense pushes the cash
    // figure below zero. The empty fund of the second one is printed as General.
    const QList<DonationWithDonor> checks{
        test::donation(1, QStringLiteral("Ann"), QStringLiteral("Lee"), 100, std::nullopt,
                       QStringLiteral("General"), QStringLiteral("Check")),
        test::namedSpecial(20, std::nullopt, QStringLiteral(""), QStringLiteral("Card"))};
    const QList<ExpenseWithFund> one{test::expense(QStringLiteral("Florist"), QStringLiteral(" "),
                                                   QStringLiteral("Flowers"), 40, QStringLiteral("Cash"))};
    // The total passed in is 120 - 40 = 80, and the last argument marks the deposit as exported.
    const PdfText withExpense =
        readPdf(DepositPdfService::writeDepositPdf(one, test::depositRow(3, 80, true), checks));
    // No settings are written in this test, so the letterhead and the footer fall back to
    // QUILLMOOR FINANCE. The missing description prints as a dash, a single expense is counted in
    // the singular, and cash to deposit is 0 - 40 = -40.00.
    expectInOrder(withExpense.allLines(),
                  {QStringLiteral("QUILLMOOR FINANCE DEP-000003"), QStringLiteral("Description —"),
                   QStringLiteral("Cash Expenses Applied $40.00 (1 expense)"),
                   QStringLiteral("Final Deposit Total $80.00"), QStringLiteral("Exported Yes"),
                   QStringLiteral("Cash Donations $0.00"), QStringLiteral("Cash To Deposit -$40.00"),
                   QStringLiteral("3/7/2025 Special Donation General Card $20.00"),
                   QStringLiteral("2/14/2025 Florist General Flowers -$40.00")});
    EXPECT_EQ(withExpense.pages.last().last(),
              QStringLiteral("QUILLMOOR FINANCE Page %1 of %1").arg(withExpense.pages.size()));

    const PdfText none = readPdf(DepositPdfService::writeDepositPdf({}, test::depositRow(4, 120), checks));
    const QStringList lines = none.allLines();
    // The $0.00 line is expected twice because it stands both in the summary and in the closing
    // box; the details at the top say None instead.
    expectInOrder(
        lines, {QStringLiteral("Cash Expenses Applied None"), QStringLiteral("Cash Expenses Applied $0.00"),
                QStringLiteral("Cash To Deposit $0.00"), QStringLiteral("Cash Expenses Applied $0.00"),
                QStringLiteral("Net Bank Deposit $120.00")});
    // contains compares whole entries, so "Cash Expenses Applied None" does not match. Without
    // expenses the PDF leaves out the section title and its column names, whereas the CSV keeps
    // them.
    EXPECT_FALSE(lines.contains(QStringLiteral("Cash Expenses Applied")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Date Payee Fund Category Amount")));
}

TEST_F(DepositPdf, ARefundLineKeepsItsMinusAndTheBoxesKeepTheFiguresThatAddUp)
{
    // An expense row reads as money applied against the deposit (-$40.00);
    // a refund, stored as -5.00, keeps the minus of its amount (-$5.00)
    // instead of passing for a $5.00 expense. The boxes keep the real applied
    // figure, so donations less it give the net.
    const QList<DonationWithDonor> gifts{
        test::donation(1, QStringLiteral("Ann"), QStringLiteral("Lee"), 100)};
    // The applied figure is 40.00 - 5.00 + 0.00 = 35.00, since -0.004 rounds to zero. The row
    // still counts, which makes three expenses, and the deposit total is 100 - 35 = 65.
    const QList<ExpenseWithFund> both{test::expense(QStringLiteral("Florist"), QStringLiteral("General"),
                                                    QStringLiteral("Flowers"), 40, QStringLiteral("Cash")),
                                      test::expense(QStringLiteral("Store refund"), QStringLiteral("General"),
                                                    QStringLiteral("Supplies"), -5, QStringLiteral("Cash")),
                                      test::expense(QStringLiteral("Rounding"), QStringLiteral("General"),
                                                    QStringLiteral("Supplies"), -0.004,
                                                    QStringLiteral("Cash"))};
    const QStringList lines =
        readPdf(DepositPdfService::writeDepositPdf(both, test::depositRow(21, 65), gifts)).allLines();
    // The florist's 40 and the refund's -5 both print with one minus. The row of -0.004 prints as
    // $0.00 without a sign, which the check for "-$0.00" below covers for the whole report.
    expectInOrder(
        lines, {QStringLiteral("Cash Expenses Applied $35.00 (3 expenses)"),
                QStringLiteral("Cash Expenses Applied -$35.00"), QStringLiteral("Cash To Deposit $65.00"),
                QStringLiteral("2/14/2025 Florist General Flowers -$40.00"),
                QStringLiteral("2/14/2025 Store refund General Supplies -$5.00"),
                QStringLiteral("2/14/2025 Rounding General Supplies $0.00"),
                QStringLiteral("Cash Expenses Applied -$35.00"), QStringLiteral("Net Bank Deposit $65.00")});
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("--"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("-$0.00"))) << all.toStdString();

    // Only a refund: the closing box keeps the figure that adds up to the
    // net ($100.00 + $5.00), never a $0.00 that would not.
    const QStringList refund =
        readPdf(DepositPdfService::writeDepositPdf({both.at(1)}, test::depositRow(22, 105), gifts))
            .allLines();
    // The applied amount is -5.00 and appears that way in the details at the top. The summary and
    // the closing box show it negated, as $5.00, so 100.00 + 5.00 gives the net of 105.00. The
    // listed row keeps the stored minus.
    expectInOrder(refund,
                  {QStringLiteral("Cash Expenses Applied -$5.00 (1 expense)"),
                   QStringLiteral("Final Deposit Total $105.00"),
                   QStringLiteral("Cash Expenses Applied $5.00"), QStringLiteral("Cash To Deposit $105.00"),
                   QStringLiteral("2/14/2025 Store refund General Supplies -$5.00"),
                   QStringLiteral("Total Donations $100.00"), QStringLiteral("Cash Expenses Applied $5.00"),
                   QStringLiteral("Net Bank Deposit $105.00")});
}

TEST_F(DepositPdf, ThreeHundredGiftsRunOverPagesWithTheFooterOnEach)
{
    // 300 gifts of 10.00 make the 3000 passed as the deposit total.
    const QList<DonationWithDonor> gifts = test::manyGifts(300);
    const QString path = DepositPdfService::writeDepositPdf({}, test::depositRow(9, 3000), gifts);
    const PdfText pdf = readPdf(path);
    const int pages = int(pdf.pages.size());
    // The exact count depends on the layout, so just a lower bound is set: enough pages to test
    // the footer beyond the first and last.
    ASSERT_GE(pages, 5);
    EXPECT_EQ(test::pdfPageCount(test::pdfInfo(path).out), pages);
    // The footer must be the last line of its page and carry both its own number and the total,
    // which differ on all pages but the last.
    for (int i = 0; i < pages; ++i)
        EXPECT_EQ(pdf.pages[i].last(),
                  QStringLiteral("QUILLMOOR FINANCE Page %1 of %2").arg(i + 1).arg(pages));
    const QStringList lines = pdf.allLines();
    // The column names are printed at the start of the table and not repeated on the pages it runs
    // over to.
    EXPECT_EQ(lines.count(QStringLiteral("Date Donor Fund Method Amount")), 1);
    // Every gift is listed once, in the order handed in.
    qsizetype at = 0;
    for (int i = 0; i < 300; ++i) {
        // Mirrors how manyGifts builds its rows: i = 0 is "Donor Number 1" paid in cash, i = 1 is
        // "Donor Number 2" paid by check, and so on in turn.
        const QString want = QStringLiteral("3/7/2025 Donor Number %1 General %2 $10.00")
                                 .arg(i + 1)
                                 .arg(i % 2 ? QStringLiteral("Check") : QStringLiteral("Cash"));
        const qsizetype found = lines.indexOf(want, at);
        // Has to stop the test: going on with -1 would set the position back to 0 and restart the
        // search from the top.
        ASSERT_GE(found, 0) << want.toStdString();
        at = found + 1;
    }
    // Totals are printed without a thousands separator.
    expectInOrder(lines,
                  {QStringLiteral("Total Donations $3000.00"), QStringLiteral("Net Bank Deposit $3000.00")});
}

} // namespace
} // namespace qf
