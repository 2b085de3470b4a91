// The board's documents: Budget vs Actual, pledges and fund balances, read
// back as text (pdftotext) and as files.
#include "documents/engine/external_readers.h"
#include "documents/letterhead/organization_profile.h"
#include "documents/reports/budget_documents.h"
#include "documents/reports/report_fixture.h"

#include <QDir>
#include <QRegularExpression>

namespace qf {
namespace {

// Amounts are in cents and the arrays start at January; months not listed stay zero. 120000
// spreads to 10000 a month, but 100000 leaves 4 cents over twelve times 8333, and March gets one
// of them: 83.34. The tests below depend on these figures to the cent.
BudgetActual boardFigures()
{
    BudgetActual figures;
    figures.year = 2026;
    BudgetActualLine tithes;
    tithes.category = QStringLiteral("Tithes");
    tithes.budget = spreadEvenly(120000);
    tithes.actual = {10026, 4000, -2000};
    BudgetActualLine missions;
    missions.category = QStringLiteral("=Missions"); // typed by a user: kept from running as a formula
    missions.budgeted = false;
    missions.actual[2] = 2500;
    BudgetActualLine utilities;
    utilities.kind = BudgetKind::Expense;
    utilities.category = QStringLiteral("Utilities");
    utilities.fund = QStringLiteral("Building");
    utilities.budget = spreadEvenly(100000);
    utilities.actual = {8013, 9000};
    figures.lines = {tithes, missions, utilities};
    return figures;
}

class BudgetDocumentsTest : public test::ReportTest
{
protected:
    // The QFile is closed when it goes out of scope on return, so the caller gets the path of a
    // complete file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_dirs.root()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    OrganizationProfile church() const
    {
        OrganizationProfile profile;
        profile.details.organizationName = QStringLiteral("Grace Church");
        return profile;
    }
};

// The 3 stands for March, so the year to date covers the first three values of each array.
TEST_F(BudgetDocumentsTest, BudgetCsvCarriesEachLineTheTotalsAndTheNet)
{
    const QString csv = QString::fromUtf8(BudgetDocuments::budgetCsv(boardFigures(), 3));
    const QStringList lines = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Has to stop the test, as the lines are indexed below. Empty lines are dropped before
    // counting.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0],
              "Line,Month Budget,Month Actual,Difference,Month %,YTD Budget,YTD Actual,YTD Difference,YTD %");
    // March is -20.00 against a budget of 100.00, hence -20.0%. The year to date is 100.26 + 40.00
    // - 20.00 = 120.26 of 300.00, or 40.1%.
    EXPECT_EQ(lines[2],
              "\"Tithes\",\"100.00\",\"-20.00\",\"-120.00\",\"-20.0%\",\"300.00\",\"120.26\",\"-179.74\","
              "\"40.1%\"");
    // The apostrophe makes a spreadsheet take the name as text. With a budget of zero there is
    // nothing to divide by, so both percentages stay empty.
    EXPECT_EQ(
        lines[3],
        "\"'=Missions (unbudgeted)\",\"0.00\",\"25.00\",\"25.00\",\"\",\"0.00\",\"25.00\",\"25.00\",\"\"");
    // section() cuts at every comma, which works because the quoted amounts have no thousands
    // separators.
    EXPECT_EQ(lines[4].section(',', 0, 6),
              "\"Total Income\",\"100.00\",\"5.00\",\"-95.00\",\"5.0%\",\"300.00\",\"145.26\"");
    EXPECT_EQ(lines[6].section(',', 0, 0), "\"Utilities · Building\"");
    // Income less expenses: the budget is 100.00 - 83.34 = 16.66 for March and 300.00 - 250.02 =
    // 49.98 to date; the actual to date is 145.26 - 170.13 = -24.87.
    EXPECT_EQ(lines[8].section(',', 0, 6),
              "\"Net\",\"16.66\",\"5.00\",\"-11.66\",\"30.0%\",\"49.98\",\"-24.87\"");
}

TEST_F(BudgetDocumentsTest, BudgetPdfReadsBackWithItsFiguresAndChart)
{
    const QString path = write(
        "budget.pdf", BudgetDocuments::budgetPdf(boardFigures(), 3, church(), QDate(2026, 4, 2)).toPdf());
    const test::ProcessOutput text = test::pdfToText(path);
    if (text.exitCode != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char *expected :
         {"Grace Church", "Budget vs Actual 2026", "March 2026 and the year to date", "Total Income",
          "Total Expenses", "Utilities · Building", "Budget and Actual by Month", "Net YTD"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(expected))) << expected;
    // The gaps between columns in pdftotext's output vary, hence \s+. The minus sign comes after
    // the dollar sign.
    EXPECT_TRUE(
        text.out.contains(QRegularExpression(QStringLiteral("Tithes\\s+\\$100\\.00\\s+\\$-20\\.00"))));
    // Keeps the PDF for a look by eye when the variable names a folder. QFile::copy does not
    // overwrite, so an earlier copy has to be removed first.
    if (const QString shots = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(path, shots + QStringLiteral("/budget_vs_actual.pdf"));
}

TEST_F(BudgetDocumentsTest, PledgeAndFundBalanceFilesTotalTheirLines)
{
    PledgeProgress ada;
    ada.donorName = QStringLiteral("Ada Lovelace");
    ada.pledge.fund = QStringLiteral("General");
    ada.pledgedCents = 50000;
    ada.givenCents = 15013;
    ada.giftCount = 3;
    // Copied from the first pledge, so the fund and the gift count are the same and just the name
    // and the amounts differ.
    PledgeProgress ben = ada;
    ben.donorName = QStringLiteral("Ben Adams");
    ben.pledgedCents = 10000;
    ben.givenCents = 15000;
    const QString pledges = QString::fromUtf8(BudgetDocuments::pledgesCsv({ada, ben}));
    EXPECT_TRUE(
        pledges.contains("\"Ada Lovelace\",\"General\",\"\",\"500.00\",\"150.13\",\"349.87\",\"Behind\""));
    // 150.00 given on a pledge of 100.00 leaves 0.00, not -50.00. The total below adds up these
    // remainders, so it is 349.87 and not 600.00 - 300.13 = 299.87.
    EXPECT_TRUE(pledges.contains("\"Ben Adams\",\"General\",\"\",\"100.00\",\"150.00\",\"0.00\",\"Met\""));
    EXPECT_TRUE(pledges.endsWith("\"TOTAL\",\"\",\"\",\"600.00\",\"300.13\",\"349.87\",\"\"\n"));

    FundPeriodBalance building;
    building.fund.name = QStringLiteral("Building");
    building.opening = 4800000;
    building.income = 1000;
    building.expenses = 30000;
    // The opening balance is left at its default, which the total shows to be zero: 48000.00 +
    // 133.45 - 300.00 = 47833.45.
    FundPeriodBalance general;
    general.fund.name = QStringLiteral("General");
    general.income = 12345;
    const QString balances = QString::fromUtf8(BudgetDocuments::fundBalancesCsv({building, general}));
    EXPECT_TRUE(balances.contains("\"Building\",\"48000.00\",\"10.00\",\"300.00\",\"47710.00\""));
    // endsWith also checks that the total is the last line and that the file ends with a line
    // feed.
    EXPECT_TRUE(balances.endsWith("\"TOTAL\",\"48000.00\",\"133.45\",\"300.00\",\"47833.45\"\n"));

    const QString pdf =
        write("balances.pdf", BudgetDocuments::fundBalancesPdf({building, general}, {2026, 3, 1},
                                                               {2026, 3, 31}, church(), {2026, 4, 2})
                                  .toPdf());
    const test::ProcessOutput text = test::pdfToText(pdf);
    // By now the CSV checks have run, so without pdftotext just the PDF part is skipped.
    if (text.exitCode != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.out.contains(QRegularExpression(
        QStringLiteral("Building\\s+\\$48000\\.00\\s+\\$10\\.00\\s+\\$300\\.00\\s+\\$47710\\.00"))));
    EXPECT_TRUE(text.out.contains(QStringLiteral("TOTAL")));
}

} // namespace
} // namespace qf
