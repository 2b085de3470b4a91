// The report PDFs: what they say, in which order, over how many pages, read
// back with poppler and checked through the layout before painting.
#include "documents/engine/external_readers.h"
#include "documents/letterhead/organization_profile.h"
#include "documents/reports/report_documents.h"
#include "documents/reports/report_export_service.h"
#include "documents/reports/report_fixture.h"

#include <QDir>
#include <QImage>

namespace qf {
namespace {

using test::donation;
using test::expense;

// Id 9, used below, is left out on purpose of the lookup and must be shown as "Uncategorized".
const ReportDocuments::CategoryNames kCategories{{1, QStringLiteral("Tithe")},
                                                 {2, QStringLiteral("Offering")}};

class ReportPdf : public test::ReportTest
{
protected:
    // The blank zip code must vanish from the address, leaving "Springfield, IL" without trailing
    // text. The empty default for logoPath means that no logo is set.
    void writeChurchSettings(const QString &logoPath = {})
    {
        writeSettings({{QStringLiteral("organizationName"), QStringLiteral("Grace Church")},
                       {QStringLiteral("address"), QStringLiteral("12 Main St")},
                       {QStringLiteral("city"), QStringLiteral("Springfield")},
                       {QStringLiteral("state"), QStringLiteral("IL")},
                       {QStringLiteral("zipCode"), QStringLiteral(" ")},
                       {QStringLiteral("country"), QStringLiteral("USA")},
                       {QStringLiteral("taxId"), QStringLiteral("12-3456789")},
                       {QStringLiteral("logoPath"), logoPath}});
    }

    static bool hasImage(const PdfLayout &layout)
    {
        // Looks at the first page alone, where the letterhead stands. The layout must have at
        // least one page.
        for (const PdfDrawOp &op : layout.pages.front())
            if (op.kind == PdfDrawOp::Kind::Image)
                return true;
        return false;
    }

    // The texts of a layout in order, every page.
    static QStringList allTexts(const PdfLayout &layout)
    {
        QStringList texts;
        for (int p = 0; p < layout.pageCount(); ++p)
            texts << layout.texts(p);
        return texts;
    }

    // Checks that the texts appear in this order, each right after the one
    // before or later.
    static void expectInOrder(const QStringList &texts, const QStringList &expected)
    {
        // The search resumes just after the last match, so a text listed twice must occur twice.
        // For the texts B, A and the expected order A, B, the match for A moves the start to 2 and
        // B is then reported. Other texts may lie between the expected ones.
        qsizetype from = 0;
        for (const QString &text : expected) {
            const qsizetype at = texts.indexOf(text, from);
            EXPECT_GE(at, 0) << "missing or out of order: " << text.toStdString();
            // A missing text leaves the start where it was, so one gap is reported once and the
            // later texts are still checked.
            if (at >= 0)
                from = at + 1;
        }
    }
};

TEST_F(ReportPdf, DonationsReportListsHeaderSummaryBreakdownsAndDetailsInOrder)
{
    writeChurchSettings();
    // The rounded amounts give 100.00 + 300.00 + 100.00 + 0.13 = 500.13. Ids 10, 10 and 11 make
    // two unique donors, and the special donation adds none. The blank fund joins "General",
    // giving 300.00 + 100.00 + 0.13 = 400.13.
    QList<DonationWithDonor> rows{
        donation(10, QStringLiteral("Ann"), QStringLiteral("Lee"), 100, 1, QStringLiteral("Missions"),
                 QStringLiteral("Check")),
        donation(10, QStringLiteral("Ann"), QStringLiteral("Lee"), 300, 2, QStringLiteral(" "),
                 QStringLiteral(" ")),
        donation(11, QStringLiteral("Bo"), QStringLiteral("Diaz"), 100, 9, QStringLiteral("General"),
                 QStringLiteral("Cash"), test::localNoon(2025, 11, 2)),
        test::specialDonation(0.125, std::nullopt),
    };
    // specialDonation sets no category and the method "Cash". The new values make this row add
    // 0.13 to "Offering", for 300.13, and give "Card" a line of its own.
    rows[3].donation.categoryId = 2;
    rows[3].donation.method = QStringLiteral("Card");
    // Takes the layout before painting, so texts can be compared exactly. The report date is
    // passed in rather than read from the clock.
    const PdfLayout layout =
        ReportDocuments::donationsPdf(rows, kCategories, 2025, OrganizationProfile::load(), QDate(2025, 3, 7))
            .layout();
    const QStringList texts = allTexts(layout);
    // Breakdown lines run from the largest total to the smallest. In the table the date stands
    // before the amount, the reverse of the CSV and workbook columns.
    expectInOrder(
        texts,
        {QStringLiteral("GRACE CHURCH"), QStringLiteral("12 Main St"), QStringLiteral("Springfield, IL"),
         QStringLiteral("USA"), QStringLiteral("Tax ID / EIN: 12-3456789"),
         QStringLiteral("Financial Report 2025"), QStringLiteral("3/7/2025"), QStringLiteral("Total Income"),
         QStringLiteral("$500.13"), QStringLiteral("Donations"), QStringLiteral("4"),
         QStringLiteral("Unique Donors"), QStringLiteral("2"),
         // equal totals keep the order in which the names first occur
         QStringLiteral("Categories Breakdown"), QStringLiteral("Offering"), QStringLiteral("$300.13"),
         QStringLiteral("Tithe"), QStringLiteral("$100.00"), QStringLiteral("Uncategorized"),
         QStringLiteral("$100.00"), QStringLiteral("Funds Breakdown"), QStringLiteral("General"),
         QStringLiteral("$400.13"), QStringLiteral("Missions"), QStringLiteral("$100.00"),
         QStringLiteral("Payment Methods"), QStringLiteral("Other"), QStringLiteral("$300.00"),
         QStringLiteral("Check"), QStringLiteral("$100.00"), QStringLiteral("Cash"),
         QStringLiteral("$100.00"), QStringLiteral("Card"), QStringLiteral("$0.13"),
         QStringLiteral("Donation Details"), QStringLiteral("Donor / Type"), QStringLiteral("Category"),
         QStringLiteral("Fund"), QStringLiteral("Method"), QStringLiteral("Date"), QStringLiteral("Amount"),
         // rows in input order; a blank method is an empty cell, a blank fund "General"
         QStringLiteral("Ann Lee"), QStringLiteral("Tithe"), QStringLiteral("Missions"),
         QStringLiteral("Check"), QStringLiteral("3/7/2025"), QStringLiteral("$100.00"),
         QStringLiteral("Ann Lee"), QStringLiteral("Offering"), QStringLiteral("General"),
         QStringLiteral("3/7/2025"), QStringLiteral("$300.00"), QStringLiteral("Bo Diaz"),
         QStringLiteral("Uncategorized"), QStringLiteral("General"), QStringLiteral("Cash"),
         QStringLiteral("11/2/2025"), QStringLiteral("$100.00"), QStringLiteral("Offering"),
         QStringLiteral("General"), QStringLiteral("Card"), QStringLiteral("$0.13")});
    const int pages = layout.pageCount();
    // On the last page the page number equals the page count, so one argument fills both places.
    // The footer prints the name as stored, while the letterhead prints it in capitals.
    EXPECT_EQ(layout.texts(pages - 1).last(2),
              (QStringList{QStringLiteral("Grace Church"), QStringLiteral("Page %1 of %1").arg(pages)}));
    // The long name wraps inside its cell; its lines read the whole name.
    const qsizetype special = texts.indexOf(QRegularExpression(QStringLiteral("Special Donation.*")));
    // The pattern has to match a whole list entry, and the wrapped name's first line holds just
    // part of it, hence the open end. Without a match the index is -1, which must not reach at()
    // below.
    ASSERT_GE(special, 0);
    // Wrapping drops the space at the line break, so it is put back before the two lines are
    // compared with the full name.
    EXPECT_EQ(texts.at(special) + QLatin1Char(' ') + texts.at(special + 1),
              QStringLiteral("Special Donation · Special Offering"));
    // "Other" names the blank method in the breakdown only, never in the table.
    EXPECT_EQ(texts.count(QStringLiteral("Other")), 1);
    EXPECT_FALSE(hasImage(layout));
}

TEST_F(ReportPdf, LongReportRunsOverPagesWithTheHeaderRowOnceAndPageNumbers)
{
    writeChurchSettings();
    QList<DonationWithDonor> rows;
    // The row number becomes the last name, giving "Donor 0" to "Donor 119", so that the order of
    // rows can be followed through the extracted text.
    for (int i = 0; i < 120; ++i)
        rows << donation(i, QStringLiteral("Donor"), QString::number(i), 10 + i, 1);
    // Goes through the export service, unlike the layout tests, so the painted file on disk is
    // what gets checked.
    const QString path = ReportExportService::writeDonationsReport(
        ReportFormat::Pdf, rows, {Category{1, QStringLiteral("Tithe"), {}, true, {}}}, 2025);
    EXPECT_EQ(path, reportsDir() + QStringLiteral("/financial_report_2025.pdf"));

    const test::ProcessOutput info = test::pdfInfo(path);
    ASSERT_EQ(info.exitCode, 0);
    // The reader can succeed and still print warnings about a damaged structure, so its error
    // output must be empty as well.
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();
    const int pages = test::pdfPageCount(info.out);
    ASSERT_GE(pages, 3);
    // US Letter is 8.5 by 11 inches, which is 612 by 792 points at 72 points per inch.
    EXPECT_TRUE(info.out.contains(QLatin1String("612 x 792 pts (letter)")));

    const test::ProcessOutput text = test::pdfToText(path);
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
    // pdftotext ends each page with a form feed, so splitting can leave an empty piece after the
    // last page. That is why the size is checked as at least the page count, which also keeps the
    // indexes below in range.
    const QStringList pageTexts = text.out.split(QLatin1Char('\f'));
    ASSERT_GE(pageTexts.size(), pages);
    for (int p = 0; p < pages; ++p)
        EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages))) << p;
    EXPECT_TRUE(pageTexts[1].contains(QStringLiteral("Page 2 of %1").arg(pages)));
    // The table's heading is not repeated on later pages, although the table covers several of
    // them.
    EXPECT_EQ(text.out.count(QLatin1String("Donor / Type")), 1);
    EXPECT_TRUE(pageTexts[pages - 1].contains(QLatin1String("Donor 119")));
    // The trailing space keeps "Donor 1 " from matching "Donor 10" or "Donor 119".
    EXPECT_LT(text.out.indexOf(QLatin1String("Donor 0 ")), text.out.indexOf(QLatin1String("Donor 1 ")));
    // No space is needed here, since the numbers stop at 119 and no longer one starts with 98 or
    // 99.
    EXPECT_LT(text.out.indexOf(QLatin1String("Donor 98")), text.out.indexOf(QLatin1String("Donor 99")));
}

TEST_F(ReportPdf, EmptyReportsShowZerosEmptyTextsAndOnlyTheHeaderRow)
{
    // No settings are written in this test, so the profile is loaded without an organization name
    // and the report has to use its fallback name.
    const PdfLayout donations =
        ReportDocuments::donationsPdf({}, {}, 2025, OrganizationProfile::load(), QDate(2025, 3, 7)).layout();
    ASSERT_EQ(donations.pageCount(), 1);
    // An empty breakdown keeps its place with a "No ... data" line and a zero amount, and the
    // details table keeps its header row.
    expectInOrder(allTexts(donations),
                  {QStringLiteral("Total Income"), QStringLiteral("$0.00"), QStringLiteral("Donations"),
                   QStringLiteral("0"), QStringLiteral("Unique Donors"), QStringLiteral("0"),
                   QStringLiteral("No category data"), QStringLiteral("$0.00"),
                   QStringLiteral("No fund data"), QStringLiteral("$0.00"), QStringLiteral("No method data"),
                   QStringLiteral("$0.00"), QStringLiteral("Donation Details"),
                   QStringLiteral("Donor / Type"), QStringLiteral("Amount"),
                   QStringLiteral("QUILLMOOR FINANCE"), QStringLiteral("Page 1 of 1")});
    // The last two texts are the footer's name and page number. Searching in order could be
    // satisfied by an earlier occurrence of the name, so the footer is checked by position as
    // well.
    EXPECT_EQ(allTexts(donations).last(2).first(), QStringLiteral("QUILLMOOR FINANCE"));

    // The average of no expenses must come out as $0.00, so an empty list must not lead to a
    // division by zero.
    const PdfLayout expenses =
        ReportDocuments::expensesPdf({}, 2025, OrganizationProfile::load(), QDate(2025, 3, 7)).layout();
    expectInOrder(allTexts(expenses),
                  {QStringLiteral("Expenses Report 2025"), QStringLiteral("Total Expenses"),
                   QStringLiteral("$0.00"), QStringLiteral("Transactions"), QStringLiteral("0"),
                   QStringLiteral("Average Expense"), QStringLiteral("$0.00"),
                   QStringLiteral("Largest Expense"), QStringLiteral("$0.00"),
                   QStringLiteral("Expenses by Fund"), QStringLiteral("No fund data"),
                   QStringLiteral("Expenses by Category"), QStringLiteral("No category data"),
                   QStringLiteral("Expenses by Payment Method"), QStringLiteral("No method data"),
                   QStringLiteral("Expense Details"), QStringLiteral("Payee"), QStringLiteral("Amount")});
}

TEST_F(ReportPdf, ExpensesReportKeepsNamesAsStoredAndComputesAverageAndLargest)
{
    // Names are grouped exactly as stored. "Building" gets 100.00 - 0.13 = 99.87 and "Building "
    // with its space keeps 50.25, while "Repairs" gets 150.25 and "repairs" -0.13. The raw amount
    // -0.125 is a true half cent and rounds away from zero.
    const QList<ExpenseWithFund> rows{
        expense(QStringLiteral("Ace"), QStringLiteral("Building"), QStringLiteral("Repairs"), 100),
        expense(QStringLiteral("Bell"), QStringLiteral("Building "), QStringLiteral("Repairs"), 50.25),
        expense(QStringLiteral("Cole"), QStringLiteral("Building"), QStringLiteral("repairs"), -0.125,
                QStringLiteral("Cash")),
    };
    // The average is 150.12 / 3 = 50.04, taken from the rounded total; the raw sum would be
    // 150.125. A negative amount has its minus after the dollar sign.
    const QStringList texts = allTexts(
        ReportDocuments::expensesPdf(rows, 2025, OrganizationProfile::load(), QDate(2025, 3, 7)).layout());
    // Totals add the listed cents: 100.00 + 50.25 - 0.13.
    expectInOrder(texts, {QStringLiteral("Total Expenses"),
                          QStringLiteral("$150.12"),
                          QStringLiteral("Transactions"),
                          QStringLiteral("3"),
                          QStringLiteral("Average Expense"),
                          QStringLiteral("$50.04"),
                          QStringLiteral("Largest Expense"),
                          QStringLiteral("$100.00"),
                          QStringLiteral("Expenses by Fund"),
                          QStringLiteral("Building"),
                          QStringLiteral("$99.87"),
                          QStringLiteral("Building "),
                          QStringLiteral("$50.25"),
                          QStringLiteral("Expenses by Category"),
                          QStringLiteral("Repairs"),
                          QStringLiteral("$150.25"),
                          QStringLiteral("repairs"),
                          QStringLiteral("$-0.13"),
                          QStringLiteral("Expenses by Payment Method"),
                          QStringLiteral("Check"),
                          QStringLiteral("Cash"),
                          QStringLiteral("Expense Details"),
                          QStringLiteral("Cole"),
                          QStringLiteral("$-0.13")});
}

TEST_F(ReportPdf, LogoIsDrawnWhenReadableAndLeftOutWhenMissingOrBroken)
{
    const QString good = m_dirs.root() + QStringLiteral("/logo.png");
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(good));
    const QString broken = m_dirs.root() + QStringLiteral("/broken.png");
    // This file exists and has an image's extension but does not hold image data, so a check for
    // existence alone would not be enough to leave it out.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    file.close();

    // Covers a readable logo, an undecodable file, a path that does not exist and an empty path.
    // Just the first may put an image on the page.
    const struct {
        QString path;
        bool drawn;
    } cases[] = {
        {good, true}, {broken, false}, {m_dirs.root() + QStringLiteral("/gone.png"), false}, {{}, false}};
    for (const auto &c : cases) {
        // The settings must be written before OrganizationProfile::load() below, so that each pass
        // sees its own logo path.
        writeChurchSettings(c.path);
        const PdfLayout layout =
            ReportDocuments::donationsPdf({}, {}, 2025, OrganizationProfile::load(), QDate(2025, 3, 7))
                .layout();
        EXPECT_EQ(hasImage(layout), c.drawn) << c.path.toStdString();
        // Will point into layout.pages, so the loop takes each operation by reference, and the
        // layout must outlive the pointer.
        const PdfDrawOp *name = nullptr;
        for (const PdfDrawOp &op : layout.pages.front())
            if (op.kind == PdfDrawOp::Kind::Text && op.text == QLatin1String("GRACE CHURCH"))
                name = &op;
        // Without a match the pointer stays null, so the test has to stop before the position is
        // read. The name is expected to start at 36 + 82 + 16 = 134 points beside a drawn logo,
        // and at 36 when there is none, so a logo that is left out must not leave a gap.
        ASSERT_NE(name, nullptr);
        // The name moves right of the 82-point logo box and its 16-point gap.
        EXPECT_DOUBLE_EQ(name->rect.left(), c.drawn ? 36.0 + 82.0 + 16.0 : 36.0) << c.path.toStdString();
    }
    // A broken logo still gives a complete file.
    const QString path = ReportExportService::writeExpensesReport(ReportFormat::Pdf, {}, 2025);
    EXPECT_EQ(test::pdfInfo(path).exitCode, 0);
}

} // namespace
} // namespace qf
