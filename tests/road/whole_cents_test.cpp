// One rule for money on every document and screen: each amount is shown as
// its whole cents, and each total is the sum of the amounts as shown, so a
// reader who adds the printed lines gets the printed total. Every case is
// stored through the real stores, made into a deposit the way the deposits
// page makes it, and then read back from each file by a reader we did not
// write (poppler, openpyxl) and from each page model.
#include "base/format/money_format.h"
#include "data/backups/app_paths.h"
#include "data/stores/balance_store.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/deposit_details_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "documents/deposits/deposit_export_service.h"
#include "documents/deposits/deposit_pdf_service.h"
#include "documents/engine/external_readers.h"
#include "documents/quickbooks/quickbooks_iif_export_service.h"
#include "documents/receipts/receipt_pdf_service.h"
#include "documents/reports/report_export_service.h"
#include "documents/statements/statement_pdf_service.h"
#include "support/iif_reader.h"
#include "support/widget_test.h"
#include "ui/pages/dashboard/dashboard_page_model.h"
#include "ui/pages/deposits/deposit_details_model.h"
#include "ui/pages/reports/donations_report_model.h"
#include "ui/pages/reports/expenses_report_model.h"
#include "ui/pages/statements/statements_page_model.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

#include <ostream>
#include <vector>

namespace qf::test {
namespace {

// Puts one donor's gifts and some cash expenses through the stores into a bank deposit, then
// compares what the files, page models and balances show with amounts written out by hand. A table
// row supplies raw amounts along with the text expected for its lines, its two totals and the net.
// The fixture's store() turns that row into a deposit and keeps the gifts and expenses as the
// stores return them, so a test must call it before touching the shared members. Small helpers
// turn PDFs, workbooks and text files into lines, cells and strings that can be compared exactly.
// The expense report has its own suite because it needs rows that contain an expense.
struct CentsCase {
    const char *name;
    std::vector<double> gifts;    // one donor's gifts, all in one deposit
    std::vector<double> expenses; // cash expenses applied to it
    std::vector<const char *> giftLines;
    const char *giftsTotal;
    std::vector<const char *> expenseLines;
    const char *expensesTotal;
    const char *net;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as CentsCase.
// Failure messages then show the case name instead of a dump of the struct's bytes.
void PrintTo(const CentsCase &c, std::ostream *os)
{
    *os << c.name;
}

// 0.125 and 10.125 are exact in binary, so they are true half cents, expected to round away from
// zero. Two gifts of 0.125 list as 0.13 each and total 0.26, where rounding the raw sum would give
// 0.25. In ANegativeEighth the lines give 1.00 - 0.13 = 0.87, while the raw 0.875 would round to
// 0.88. The names also become test names, so they must be unique and made of letters, digits or
// underscores.
const CentsCase kCases[] = {
    {"EighthsOfACent", {0.125, 0.125}, {0.125}, {"0.13", "0.13"}, "0.26", {"0.13"}, "0.13", "0.13"},
    {"TenAndAnEighth", {10.125, 10.125}, {10.125}, {"10.13", "10.13"}, "20.26", {"10.13"}, "10.13", "10.13"},
    {"TenthPlusFifth", {0.1, 0.2}, {}, {"0.10", "0.20"}, "0.30", {}, "0.00", "0.30"},
    {"ARefundedGift", {20, -12.5}, {}, {"20.00", "-12.50"}, "7.50", {}, "0.00", "7.50"},
    {"ANegativeEighth", {1, -0.125}, {}, {"1.00", "-0.13"}, "0.87", {}, "0.00", "0.87"},
    {"WholeAmounts", {100, 25}, {40}, {"100.00", "25.00"}, "125.00", {"40.00"}, "40.00", "85.00"},
};

// Leaves a minus sign after the dollar sign, so -12.50 becomes $-12.50. The screens, reports,
// statements and receipts are compared in this form, the deposit PDF in the one below.
QString dollars(const QString &plain)
{
    return QStringLiteral("$") + plain;
}

// The deposit PDF puts the sign first: -$12.50.
QString signFirst(const QString &plain)
{
    // mid(1) drops the minus before it is put back ahead of the dollar sign, so the sign is not
    // printed twice.
    return plain.startsWith(QLatin1Char('-')) ? QStringLiteral("-$") + plain.mid(1)
                                              : QStringLiteral("$") + plain;
}

// The table holds C strings while the gift lines looked up by id are QStrings, hence the two
// overloads.
QString dollars(const char *plain)
{
    return dollars(QString::fromLatin1(plain));
}

QString signFirst(const char *plain)
{
    return signFirst(QString::fromLatin1(plain));
}

// The text of a PDF, one line per line with runs of white space made one.
QStringList pdfLines(const QString &path)
{
    const ProcessOutput text = pdfToText(path);
    // A failed expectation does not stop the helper, so the caller still gets whatever lines were
    // read and its own checks add their messages.
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList lines;
    // pdftotext separates pages with a form feed, so splitting on it too keeps text from two pages
    // from ending up in one line.
    for (const QString &line : text.out.split(QRegularExpression(QStringLiteral("[\\n\\f]")))) {
        // Column gaps come out as varying runs of spaces. Making each run one space lets a test
        // compare a whole table row as a single string, such as "6/1/2025 Ann Lee General Cash
        // $0.13".
        const QString simple = line.trimmed().replace(spaces, QStringLiteral(" "));
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the search for an expected line fails
    // instead of the test crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cells of the first sheet, as openpyxl reads them.
QJsonArray sheetRows(const QString &path)
{
    const QJsonObject book = readXlsx(path);
    EXPECT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    // If the reader reported an error and gave no rows, this is an empty array, and numberCell
    // then records a failure for each cell asked for.
    return book.value(QStringLiteral("rows")).toArray();
}

// Row and column count from zero. An index outside the sheet yields an undefined value and then an
// empty object, so it shows up as a failed type check and a value of 0, not as a crash.
double numberCell(const QJsonArray &rows, int row, int column)
{
    const QJsonObject cell = rows.at(row).toArray().at(column).toObject();
    // The type must be numeric: an amount written as text would look right in the sheet but could
    // not be summed there.
    EXPECT_EQ(cell.value(QStringLiteral("t")).toString(), QStringLiteral("n")) << row << "," << column;
    return cell.value(QStringLiteral("v")).toDouble();
}

// The double a workbook cell must hold for a plain amount: the nearest to it.
double cellValue(const QString &plain)
{
    // The comparisons are exact, with no tolerance. A cell holding the raw sum 0.1 + 0.2 is
    // 0.30000000000000004, which differs from the double nearest to 0.30 and so fails.
    return plain.toDouble();
}

double cellValue(const char *plain)
{
    return cellValue(QString::fromLatin1(plain));
}

class WholeCents : public WidgetTest, public testing::WithParamInterface<CentsCase>
{
protected:
    // Runs in dependency order: the donor gives the gifts their donor id, the fund gives the
    // expenses their fund id, and the deposit needs the ids of both. It appends to the member
    // lists, so call it once per test, before reading any of them.
    void store()
    {
        const CentsCase &c = GetParam();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        m_donorId = DonorStore(db()).insertDonor(donor).result();
        for (size_t i = 0; i < c.gifts.size(); ++i) {
            DonationsCompanion form;
            form.donorId = m_donorId;
            form.amount = c.gifts[i];
            // A gift refers to its fund by name and an expense by id. The balance check expects
            // both to meet in the one fund called General. No category is set, which is why the
            // reports are expected to say Uncategorized.
            form.fund = QStringLiteral("General");
            form.method = QStringLiteral("Cash");
            // Each gift is a minute earlier than the one before, 10:00 then 9:59, so the times
            // differ while the printed date stays 6/1/2025 for all of them.
            form.donationDate = QDateTime(QDate(2025, 6, 1), QTime(10, 0)).addSecs(-60 * qint64(i));
            // Only the id and the amount are filled in for making the deposit. The full rows,
            // donor included, are read back at the end.
            DonationWithDonor row;
            row.donation.id = DonationStore(db()).insertDonation(form).result();
            row.donation.amount = c.gifts[i];
            m_gifts << row;
            m_lineOf.insert(row.donation.id, QLatin1String(c.giftLines[i]));
        }
        FundsCompanion fund;
        fund.name = QStringLiteral("General");
        const RowId fundId = FundCategoryStore(db()).insertFund(fund).result();
        for (const double amount : c.expenses) {
            ExpensesCompanion form;
            form.fundId = fundId;
            form.payee = QStringLiteral("Florist");
            form.category = QStringLiteral("Flowers");
            form.amount = amount;
            form.paymentMethod = QStringLiteral("Cash");
            form.expenseDate = QDateTime(QDate(2025, 6, 2), QTime(10, 0));
            ExpenseWithFund row;
            row.expense.id = ExpenseStore(db()).insertExpense(form).result();
            row.expense.amount = amount;
            m_expenses << row;
        }
        const DepositStore deposits(db());
        m_depositId =
            deposits
                .createBankDeposit(QStringLiteral("Main Checking"),
                                   QDateTime(QDate(2025, 6, 8), QTime(12, 0)), QString(), m_expenses, m_gifts)
                .result();
        m_deposit = *DepositDetailsStore(db()).getBankDeposit(m_depositId).result();
        // Replaces the rows built by hand with the stored ones, so the documents are made from
        // what the database returns, in the store's order.
        m_gifts = deposits.getDonationsForDeposit(m_depositId).result();
        m_expenses = deposits.getCashExpensesForDeposit(m_depositId).result();
    }

    // The line a gift is listed with, by id: the store lists them in its own order.
    QString line(const DonationWithDonor &row) const { return m_lineOf.value(row.donation.id); }

    QHash<RowId, QString> m_lineOf;
    RowId m_donorId = 0;
    RowId m_depositId = 0;
    BankDeposit m_deposit;
    // Holds the input to createBankDeposit at first, then the deposit's gifts as read back. Tests
    // must not assume that index i here is gift i of the table.
    QList<DonationWithDonor> m_gifts;
    QList<ExpenseWithFund> m_expenses;
};

TEST_P(WholeCents, TheDepositAddsUpTheSameOnEveryDocumentAndInTheDialog)
{
    const CentsCase &c = GetParam();
    store();
    // The loops below run over these lists, so a gift or expense lost in the store would simply go
    // unchecked. Stopping here prevents that, and it also keeps the row arithmetic for the
    // workbook valid.
    ASSERT_EQ(m_gifts.size(), qsizetype(c.gifts.size()));
    ASSERT_EQ(m_expenses.size(), qsizetype(c.expenses.size()));

    // The stored total, and the dialog that shows it beside its items.
    EXPECT_EQ(formatPlainAmount(m_deposit.totalAmount), QLatin1String(c.net));
    const DepositDetailsView details = DepositDetailsModel::view(m_deposit, m_gifts, m_expenses);
    EXPECT_EQ(details.depositTotal, dollars(c.net));
    EXPECT_TRUE(details.totalNote.isEmpty()) << details.totalNote.toStdString();
    for (qsizetype i = 0; i < m_gifts.size(); ++i)
        EXPECT_EQ(details.donations.at(i).amount, dollars(line(m_gifts.at(i))));

    // CSV: the figures, then each line as listed.
    const QString csv =
        QString::fromUtf8(readFile(DepositExportService::writeCsv(m_expenses, m_deposit, m_gifts)));
    // The trailing line break pins the end of the figure, so 0.26 cannot match the start of a
    // longer number such as 0.2600.
    EXPECT_TRUE(csv.contains(QStringLiteral("Donations Total,%1\n").arg(QLatin1String(c.giftsTotal))))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Net Deposit Total,%1\n").arg(QLatin1String(c.net))));
    for (const DonationWithDonor &gift : std::as_const(m_gifts))
        EXPECT_TRUE(csv.contains(QStringLiteral("\",\"%1\"\n").arg(line(gift)))) << line(gift).toStdString();

    // Workbook: the same numbers as numbers.
    const QJsonArray book = sheetRows(DepositExportService::writeExcel(m_expenses, m_deposit, m_gifts));
    // Unlike the CSV check, this depends on the sheet's layout: the summary figures sit in fixed
    // rows, and the gift rows start at index 12. Adding a line to the sheet's heading moves these
    // indices.
    EXPECT_EQ(numberCell(book, 4, 1), cellValue(c.giftsTotal));
    EXPECT_EQ(numberCell(book, 8, 1), cellValue(c.net));
    for (qsizetype i = 0; i < m_gifts.size(); ++i)
        EXPECT_EQ(numberCell(book, 12 + int(i), 4), cellValue(line(m_gifts.at(i)))) << i;
    // The expense rows begin three rows after the gifts end. With two gifts in rows 12 and 13, the
    // first expense is in row 17. Expenses are written as negative numbers here, though the table
    // lists them as positive.
    for (size_t i = 0; i < c.expenses.size(); ++i)
        EXPECT_EQ(numberCell(book, 12 + int(c.gifts.size()) + 3 + int(i), 5), -cellValue(c.expenseLines[i]))
            << i;

    // PDF: the summary, the closing box and every row.
    const QStringList pdf = pdfLines(DepositPdfService::writeDepositPdf(m_expenses, m_deposit, m_gifts));
    const QString all = pdf.join(QLatin1Char('\n'));
    // The list is searched for whole lines, not parts of lines, so this line cannot also satisfy
    // the shorter "Total Donations" check that follows.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Total Donations Selected ") + signFirst(c.giftsTotal)))
        << all.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Total Donations ") + signFirst(c.giftsTotal)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Net Bank Deposit ") + signFirst(c.net)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Final Deposit Total ") + signFirst(c.net)));
    for (const DonationWithDonor &gift : std::as_const(m_gifts))
        EXPECT_TRUE(pdf.contains(QStringLiteral("6/1/2025 Ann Lee General Cash ") + signFirst(line(gift))))
            << line(gift).toStdString();
    if (!c.expenses.empty()) {
        // The label supplies the minus, because the expense total in the table is positive: 0.13
        // appears as -$0.13.
        EXPECT_TRUE(pdf.contains(QStringLiteral("Cash Expenses Applied -") + signFirst(c.expensesTotal)));
    }

    // IIF: the bank line carries the stored total and the splits balance it.
    const IifFile iif =
        parseIif(readFile(QuickBooksIifExportService::writeIif(m_expenses, m_deposit, m_gifts, {})));
    EXPECT_EQ(iif.transaction().fields.value(4), QLatin1String(c.net));
    // Counting in whole cents keeps the sum exact. For EighthsOfACent the bank line is 13 and the
    // splits are -13, -13 and 13, which together come to 0.
    qint64 balance = iifCents(iif.transaction().fields.value(4));
    const QList<IifLine> splits = iif.splits();
    ASSERT_EQ(splits.size(), qsizetype(c.gifts.size() + c.expenses.size()));
    // Gift splits carry the opposite sign to the bank line, and they are expected before the
    // expense splits, in the order of m_gifts.
    for (qsizetype i = 0; i < m_gifts.size(); ++i)
        EXPECT_EQ(-iifCents(splits.at(i).fields.value(4)), toCents(cellValue(line(m_gifts.at(i)))));
    for (const IifLine &split : splits)
        balance += iifCents(split.fields.value(4));
    EXPECT_EQ(balance, 0);
}

TEST_P(WholeCents, ReportsStatementsReceiptsAndPagesAddTheListedCents)
{
    const CentsCase &c = GetParam();
    store();
    const QString total = QLatin1String(c.giftsTotal);

    // The donations report in its three files.
    const QString csv = QString::fromUtf8(
        readFile(ReportExportService::writeDonationsReport(ReportFormat::Csv, m_gifts, {}, 2025)));
    // endsWith also requires the total to be the last row of the file, with nothing after it.
    EXPECT_TRUE(csv.endsWith(QStringLiteral("\"TOTAL\",\"\",\"\",\"\",\"%1\",\"\"\n").arg(total)))
        << csv.toStdString();
    for (const DonationWithDonor &gift : std::as_const(m_gifts))
        EXPECT_TRUE(csv.contains(QStringLiteral(",\"%1\",\"6/1/2025\"\n").arg(line(gift))));
    const QJsonArray book =
        sheetRows(ReportExportService::writeDonationsReport(ReportFormat::Excel, m_gifts, {}, 2025));
    for (qsizetype i = 0; i < m_gifts.size(); ++i)
        EXPECT_EQ(numberCell(book, 1 + int(i), 4), cellValue(line(m_gifts.at(i))));
    // Row 0 is the heading and the gifts start at row 1. The total is one row further on than the
    // row after the last gift, so two gifts put it in row 4.
    EXPECT_EQ(numberCell(book, int(c.gifts.size()) + 2, 4), cellValue(c.giftsTotal));
    const QStringList reportPdf =
        pdfLines(ReportExportService::writeDonationsReport(ReportFormat::Pdf, m_gifts, {}, 2025));
    // The three boxes stand side by side, so their labels are read as one line and their values as
    // the next. For EighthsOfACent the values are "$0.26 2 1": income, number of gifts and the
    // single donor.
    const qsizetype boxes = reportPdf.indexOf(QStringLiteral("Total Income Donations Unique Donors"));
    ASSERT_GE(boxes, 0) << reportPdf.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(reportPdf.value(boxes + 1),
              QStringLiteral("%1 %2 1").arg(dollars(c.giftsTotal)).arg(c.gifts.size()));
    // The gifts share one category, one fund and one method, so each breakdown has a single entry
    // that must equal the full total.
    for (const char *breakdown : {"Uncategorized ", "General ", "Cash "})
        EXPECT_TRUE(reportPdf.contains(QLatin1String(breakdown) + dollars(c.giftsTotal))) << breakdown;
    for (const DonationWithDonor &gift : std::as_const(m_gifts))
        EXPECT_TRUE(reportPdf.contains(QStringLiteral("Ann Lee Uncategorized General Cash 6/1/2025 ") +
                                       dollars(line(gift))));

    // The statements page and the statement it opens.
    StatementsPageModel statements(2025);
    statements.setDonations(m_gifts);
    ASSERT_EQ(statements.view().donorCount, 1);
    EXPECT_EQ(statements.view().rows->first().total, dollars(c.giftsTotal));
    const std::optional<StatementRequest> request = statements.request(0);
    ASSERT_TRUE(request);
    // The request is const, so a copy is changed. The detailed form is asked for because the
    // checks below look for a line for each gift.
    StatementRequest detailed = *request;
    detailed.detailed = true;
    const QStringList statement = pdfLines(StatementPdfService::writeStatement(
        detailed, StatementResources::load({}), AppPaths::statementsDirectory()));
    EXPECT_TRUE(statement.contains(QStringLiteral("Total Contributions ") + dollars(c.giftsTotal)))
        << statement.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(statement.contains(QStringLiteral("Total ") + dollars(c.giftsTotal)));
    for (const DonationWithDonor &gift : std::as_const(m_gifts))
        EXPECT_TRUE(
            statement.contains(QStringLiteral("6/1/2025 Uncategorized General Cash ") + dollars(line(gift))))
            << statement.join(QLatin1Char('\n')).toStdString();

    // Each receipt shows its gift's whole cents.
    for (const DonationWithDonor &gift : std::as_const(m_gifts)) {
        const QStringList receipt = pdfLines(ReceiptPdfService::writeReceipt(
            gift.donation, *gift.donor, ReceiptResources::load({}), AppPaths::receiptsDirectory()));
        EXPECT_TRUE(receipt.contains(QStringLiteral("Donation Amount ") + dollars(line(gift))))
            << receipt.join(QLatin1Char('\n')).toStdString();
    }

    // The donation reports page and the dashboard's cards.
    DonationsReportModel report(2025, QDate(2025, 6, 15));
    report.setDonations(m_gifts);
    EXPECT_EQ(formatMoney(report.view().totalIncome), dollars(c.giftsTotal));
    EXPECT_EQ(formatMoney(report.view().methodTotals[0]), dollars(c.giftsTotal)); // "Cash"
    ASSERT_EQ(report.view().funds.size(), 1);
    EXPECT_EQ(formatMoney(report.view().funds.first().amount), dollars(c.giftsTotal));

    DashboardPageModel dashboard(2025, QDateTime(QDate(2025, 6, 15), QTime(9, 0)));
    dashboard.setFigures(DashboardStore(db()).getFigures(2025).result());
    // The gifts all fall in 2025, so the year's giving and the lifetime giving must agree. The
    // deposited amount is the net, after the cash expenses.
    EXPECT_EQ(dashboard.view().yearGiving, dollars(c.giftsTotal));
    EXPECT_EQ(dashboard.view().lifetimeGiving, dollars(c.giftsTotal));
    EXPECT_EQ(dashboard.view().depositedAmount, dollars(c.net));

    // The fund's balance on the funds page: what came in less what went out.
    const QList<FundBalance> balances = BalanceStore(db()).getFundBalances().result();
    ASSERT_EQ(balances.size(), 1);
    EXPECT_EQ(formatMoney(balances.first().totalDonations), dollars(c.giftsTotal));
    EXPECT_EQ(formatMoney(balances.first().totalExpenses), dollars(c.expensesTotal));
    // The balance must also follow the rounded lines: for TenAndAnEighth, 20.26 - 10.13 = 10.13.
    // Where a case has no expenses it equals the gifts' total.
    EXPECT_EQ(formatMoney(balances.first().balance), dollars(c.net));
}

// GoogleTest ties parameters to the fixture class, so a separate class lets the expense test run
// on fewer cases while reusing store(). The tests of WholeCents are not repeated for it.
class WholeCentsOfExpenses : public WholeCents
{
};

TEST_P(WholeCentsOfExpenses, ExpenseReportsAddTheListedCents)
{
    const CentsCase &c = GetParam();
    store();
    const QString total = QLatin1String(c.expensesTotal);
    const QString csv = QString::fromUtf8(
        readFile(ReportExportService::writeExpensesReport(ReportFormat::Csv, m_expenses, 2025)));
    EXPECT_TRUE(csv.endsWith(QStringLiteral("\"TOTAL\",\"\",\"\",\"\",\"\",\"%1\",\"\",\"\"\n").arg(total)))
        << csv.toStdString();
    const QJsonArray book =
        sheetRows(ReportExportService::writeExpensesReport(ReportFormat::Excel, m_expenses, 2025));
    // Reading the first expense line is valid only because casesWithExpenses() leaves out the
    // cases without one.
    EXPECT_EQ(numberCell(book, 1, 5), cellValue(c.expenseLines[0]));
    EXPECT_EQ(numberCell(book, int(c.expenses.size()) + 2, 5), cellValue(c.expensesTotal));
    // The lines are joined so that the category and its total may be found inside a longer line,
    // not only as a line of their own.
    const QString pdf =
        pdfLines(ReportExportService::writeExpensesReport(ReportFormat::Pdf, m_expenses, 2025))
            .join(QLatin1Char('\n'));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Flowers ") + dollars(c.expensesTotal))) << pdf.toStdString();

    ExpensesReportModel report(2025, QDate(2025, 6, 15));
    report.setExpenses(m_expenses);
    EXPECT_EQ(formatMoney(report.view().total), dollars(c.expensesTotal));
    // The largest expense is the first one because the cases used here have one expense each. A
    // case with several would need its largest listed first.
    EXPECT_EQ(formatMoney(report.view().largest), dollars(c.expenseLines[0]));

    DashboardPageModel dashboard(2025, QDateTime(QDate(2025, 6, 15), QTime(9, 0)));
    dashboard.setFigures(DashboardStore(db()).getFigures(2025).result());
    EXPECT_EQ(dashboard.view().yearExpenses, dollars(c.expensesTotal));
}

// Keeps EighthsOfACent, TenAndAnEighth and WholeAmounts. A new table row with an expense joins the
// expense suite without further changes.
std::vector<CentsCase> casesWithExpenses()
{
    std::vector<CentsCase> cases;
    for (const CentsCase &c : kCases)
        if (!c.expenses.empty())
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeCents, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cases, WholeCentsOfExpenses, testing::ValuesIn(casesWithExpenses()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qf::test
