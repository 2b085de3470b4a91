// The report CSV and XLSX files, read back byte by byte and with openpyxl.
#include "documents/engine/external_readers.h"
#include "documents/reports/report_export_service.h"
#include "documents/reports/report_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace qf {
namespace {

using test::donation;
using test::expense;
using test::readAll;

class ReportFiles : public test::ReportTest
{
protected:
    // Id 1 is active and id 2 is inactive, and both must be shown by name. Ids missing from this
    // list, such as 99 and 7 in the tests below, must read "Uncategorized".
    const QList<Category> m_categories = [] {
        Category tithe;
        tithe.id = 1;
        tithe.name = QStringLiteral("Tithe");
        Category retired;
        retired.id = 2;
        retired.name = QStringLiteral("Retired Fund Drive");
        retired.active = false;
        return QList<Category>{tithe, retired};
    }();
};

TEST_F(ReportFiles, DonationsCsvQuotesEveryFieldAndEndsWithTheTotal)
{
    // Each row carries its own edge cases: quotes and a comma in a name, outer spaces with a blank
    // fund and method, a leading "=" with an empty last name and a line break in the fund, then a
    // special donation without and with a name. 0.125 and 249.875 are exact in binary, so they are
    // true half cents and show that halves round up to 0.13 and 249.88.
    QList<DonationWithDonor> rows{
        donation(10, QStringLiteral("Joe \"JJ\""), QStringLiteral("Smith, Jr."), 0.125, 1),
        donation(11, QStringLiteral("  Ann"), QStringLiteral("Lee  "), 1000, 2, QStringLiteral("  "),
                 QStringLiteral("")),
        donation(12, QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral(""), 249.875, 99,
                 QStringLiteral("Building\nFund"), QStringLiteral("Check"), test::localNoon(2025, 12, 31)),
        test::specialDonation(-12.5, std::nullopt),
        test::specialDonation(12.5, QStringLiteral("  Easter  ")),
    };
    const QString path =
        ReportExportService::writeDonationsReport(ReportFormat::Csv, rows, m_categories, 2025);
    EXPECT_EQ(path, reportsDir() + QStringLiteral("/financial_report_2025.csv"));

    // The header is unquoted, while data and total fields are quoted, with inner quotes doubled
    // and line breaks kept. A blank fund becomes "General" but a blank method stays empty. Text
    // starting with "=" gets a leading apostrophe, yet the amount -12.50 does not, although it
    // starts with a minus. The bytes C2 B7 are the middle dot in UTF-8. Adding the raw amounts
    // would give 1250.00, so the total of 1250.01 proves that rounding comes before summing.
    const QByteArray expected =
        "Donor / Type,Category,Fund,Method,Amount,Date\n"
        "\"Joe \"\"JJ\"\" Smith, Jr.\",\"Tithe\",\"General\",\"Cash\",\"0.13\",\"3/7/2025\"\n"
        "\"Ann Lee\",\"Retired Fund Drive\",\"General\",\"\",\"1000.00\",\"3/7/2025\"\n"
        "\"'=HYPERLINK(\"\"x\"\")\",\"Uncategorized\",\"Building\nFund\",\"Check\",\"249.88\","
        "\"12/31/2025\"\n"
        "\"Special Donation \xC2\xB7 Special Offering\",\"Uncategorized\",\"General\",\"Cash\","
        "\"-12.50\",\"3/7/2025\"\n"
        "\"Easter \xC2\xB7 Special Offering\",\"Uncategorized\",\"General\",\"Cash\",\"12.50\","
        "\"3/7/2025\"\n"
        "\n"
        // The sum of the listed lines: 0.13 + 1000.00 + 249.88 - 12.50 + 12.50.
        "\"TOTAL\",\"\",\"\",\"\",\"1250.01\",\"\"\n";
    // readAll returns an empty array for a file it cannot open, so a missing file fails this
    // comparison too.
    EXPECT_EQ(readAll(path).toStdString(), expected.toStdString());
}

TEST_F(ReportFiles, ExpensesCsvKeepsNamesAsStoredAndGuardsUserText)
{
    // "General " must keep its trailing space, unlike donor names, which are trimmed. The payee,
    // category and check number start with "-", "@" and "+", so each must come out with a leading
    // apostrophe. 59.996 is listed as 60.00, which makes the total 100.00.
    QList<ExpenseWithFund> rows{
        expense(QStringLiteral("Ace \"Best\" Supply"), QStringLiteral("General "), QStringLiteral("Supplies"),
                40, QStringLiteral("Cash"), std::nullopt, QStringLiteral("paper, toner\nand pens")),
        expense(QStringLiteral("-Utility Co"), QStringLiteral("Building"), QStringLiteral("@Utilities"),
                59.996, QStringLiteral("Check"), QStringLiteral("+1042"), std::nullopt,
                test::localNoon(2025, 11, 3)),
    };
    const QString path = ReportExportService::writeExpensesReport(ReportFormat::Csv, rows, 2025);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("expenses_report_2025.csv"));
    const QByteArray expected =
        "Payee,Fund,Category,Payment Method,Check/Reference,Amount,Date,Notes\n"
        "\"Ace \"\"Best\"\" Supply\",\"General \",\"Supplies\",\"Cash\",\"\",\"40.00\",\"2/14/2025\","
        "\"paper, toner\nand pens\"\n"
        "\"'-Utility Co\",\"Building\",\"'@Utilities\",\"Check\",\"'+1042\",\"60.00\",\"11/3/2025\",\"\"\n"
        "\n"
        "\"TOTAL\",\"\",\"\",\"\",\"\",\"100.00\",\"\",\"\"\n";
    EXPECT_EQ(readAll(path).toStdString(), expected.toStdString());
}

TEST_F(ReportFiles, DonationsWorkbookHoldsTextCellsAndWholeCentAmounts)
{
    // The raw amounts add up to exactly 1250.00, while the rounded ones give 0.13 + 1249.88 =
    // 1250.01, so the total tells the two ways of summing apart. Category 7 is not in
    // m_categories.
    QList<DonationWithDonor> rows{donation(10, QStringLiteral("Ann"), QStringLiteral("Lee"), 0.125, 1),
                                  donation(11, QStringLiteral("Bo"), QStringLiteral("Diaz"), 1249.875, 7,
                                           QStringLiteral("Missions"), QStringLiteral(""))};
    const QString path =
        ReportExportService::writeDonationsReport(ReportFormat::Excel, rows, m_categories, 2025);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("financial_report_2025.xlsx"));

    // The workbook comes back as JSON: "sheets" holds the sheet names and "rows" holds arrays of
    // cells, each an object with a value "v" and a type "t", where "s" is text and "n" is a
    // number.
    const QJsonObject book = test::readXlsx(path);
    // Stops here on a reader error, so that its message is shown instead of a series of failed
    // cell checks.
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Financial Report")});
    const QJsonArray sheetRows = book.value(QStringLiteral("rows")).toArray();
    // One header row, two donations, one blank row and the total.
    ASSERT_EQ(sheetRows.size(), 5);
    // Rows and columns count from zero. An index or key that does not exist gives an undefined
    // value, which is not null, so the isNull checks below also prove that the cell is present.
    auto value = [&](int r, int c) {
        return sheetRows.at(r).toArray().at(c).toObject().value(QStringLiteral("v"));
    };
    auto type = [&](int r, int c) {
        return sheetRows.at(r).toArray().at(c).toObject().value(QStringLiteral("t")).toString();
    };

    const QStringList header{QStringLiteral("Donor / Type"), QStringLiteral("Category"),
                             QStringLiteral("Fund"),         QStringLiteral("Method"),
                             QStringLiteral("Amount"),       QStringLiteral("Date")};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(value(0, c).toString(), header.at(c));
        EXPECT_EQ(type(0, c), QStringLiteral("s"));
    }
    EXPECT_EQ(value(1, 0).toString(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(value(1, 1).toString(), QStringLiteral("Tithe"));
    EXPECT_EQ(type(1, 4), QStringLiteral("n"));
    // The exact comparison shows that the stored number itself is rounded to cents. A stored 0.125
    // that was merely displayed as 0.13 would fail.
    EXPECT_EQ(value(1, 4).toDouble(), 0.13);
    EXPECT_EQ(type(1, 5), QStringLiteral("s"));
    EXPECT_EQ(value(1, 5).toString(), QStringLiteral("3/7/2025"));
    EXPECT_EQ(value(2, 1).toString(), QStringLiteral("Uncategorized"));
    EXPECT_EQ(value(2, 2).toString(), QStringLiteral("Missions"));
    EXPECT_TRUE(value(2, 3).isNull()); // a blank method stays blank here
    EXPECT_EQ(value(2, 4).toDouble(), 1249.88);
    // The separator before the total is a real row with six empty cells, matching the blank line
    // in the CSV.
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(value(3, c).isNull()) << c;
    EXPECT_EQ(value(4, 0).toString(), QStringLiteral("TOTAL"));
    EXPECT_EQ(type(4, 4), QStringLiteral("n"));
    EXPECT_EQ(value(4, 4).toDouble(), 1250.01); // 0.13 + 1249.88, as listed
}

TEST_F(ReportFiles, ExpensesWorkbookHasEightColumnsAndTheTotalInTheSixth)
{
    QList<ExpenseWithFund> rows{expense(QStringLiteral("Ace"), QStringLiteral("General"),
                                        QStringLiteral("Supplies"), 40.004, QStringLiteral("Check"),
                                        QStringLiteral("1042"), QStringLiteral("=SUM(A1)"))};
    // The expense is dated February 2025 but exported for 2024. The year argument sets the file
    // name and does not filter the rows, so the caller must pass rows that are already selected.
    const QString path = ReportExportService::writeExpensesReport(ReportFormat::Excel, rows, 2024);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("expenses_report_2024.xlsx"));
    const QJsonObject book = test::readXlsx(path);
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Expenses Report")});
    const QJsonArray sheetRows = book.value(QStringLiteral("rows")).toArray();
    // One header row, one expense, one blank row and the total.
    ASSERT_EQ(sheetRows.size(), 4);
    auto cell = [&](int r, int c) { return sheetRows.at(r).toArray().at(c).toObject(); };
    // The workbook heading has spaces around the slash, while the CSV heading is
    // "Check/Reference".
    EXPECT_EQ(cell(0, 4).value(QStringLiteral("v")).toString(), QStringLiteral("Check / Reference"));
    EXPECT_EQ(cell(0, 7).value(QStringLiteral("v")).toString(), QStringLiteral("Notes"));
    EXPECT_EQ(cell(1, 4).value(QStringLiteral("t")).toString(), QStringLiteral("s"));
    // The check number must stay text although it looks like a number.
    EXPECT_EQ(cell(1, 4).value(QStringLiteral("v")).toString(), QStringLiteral("1042"));
    // 40.004 is stored as 40.00, and the total in the last row is built from that rounded value.
    EXPECT_EQ(cell(1, 5).value(QStringLiteral("v")).toDouble(), 40.0);
    // Workbook text cells are strings, never formulas, so no guard is added.
    EXPECT_EQ(cell(1, 7).value(QStringLiteral("t")).toString(), QStringLiteral("s"));
    EXPECT_EQ(cell(1, 7).value(QStringLiteral("v")).toString(), QStringLiteral("=SUM(A1)"));
    EXPECT_EQ(cell(3, 0).value(QStringLiteral("v")).toString(), QStringLiteral("TOTAL"));
    EXPECT_EQ(cell(3, 5).value(QStringLiteral("t")).toString(), QStringLiteral("n"));
    EXPECT_EQ(cell(3, 5).value(QStringLiteral("v")).toDouble(), 40.0);
}

TEST_F(ReportFiles, EmptyListsStillProduceEveryFile)
{
    // With no rows the header is followed directly by the blank line and a total of 0.00, so a
    // reader finds the same frame as in a filled report.
    EXPECT_EQ(
        readAll(ReportExportService::writeDonationsReport(ReportFormat::Csv, {}, {}, 2025)),
        QByteArray(
            "Donor / Type,Category,Fund,Method,Amount,Date\n\n\"TOTAL\",\"\",\"\",\"\",\"0.00\",\"\"\n"));
    EXPECT_EQ(readAll(ReportExportService::writeExpensesReport(ReportFormat::Csv, {}, 2025)),
              QByteArray("Payee,Fund,Category,Payment Method,Check/Reference,Amount,Date,Notes\n\n"
                         "\"TOTAL\",\"\",\"\",\"\",\"\",\"0.00\",\"\",\"\"\n"));

    for (const QString &path : {ReportExportService::writeDonationsReport(ReportFormat::Excel, {}, {}, 2025),
                                ReportExportService::writeExpensesReport(ReportFormat::Excel, {}, 2025)}) {
        const QJsonArray rows = test::readXlsx(path).value(QStringLiteral("rows")).toArray();
        // Only the header, the blank row and the total remain.
        ASSERT_EQ(rows.size(), 3) << path.toStdString();
        EXPECT_EQ(rows.at(2).toArray().at(0).toObject().value(QStringLiteral("v")).toString(),
                  QStringLiteral("TOTAL"));
        // The amount is the sixth of eight columns for expenses and the fifth of six for
        // donations, counted from zero here.
        const int amountColumn = path.contains(QLatin1String("expenses")) ? 5 : 4;
        const QJsonObject total = rows.at(2).toArray().at(amountColumn).toObject();
        EXPECT_EQ(total.value(QStringLiteral("t")).toString(), QStringLiteral("n"));
        EXPECT_EQ(total.value(QStringLiteral("v")).toDouble(), 0.0);
    }
    EXPECT_TRUE(
        QFileInfo::exists(ReportExportService::writeDonationsReport(ReportFormat::Pdf, {}, {}, 2025)));
    EXPECT_TRUE(QFileInfo::exists(ReportExportService::writeExpensesReport(ReportFormat::Pdf, {}, 2025)));
    // Two reports in three formats give six files, so no two of them may share a name.
    EXPECT_EQ(QDir(reportsDir()).entryList(QDir::Files).size(), 6);
}

TEST_F(ReportFiles, ExportingTheSameYearAgainReplacesTheFile)
{
    // Both calls use the same report, format and year, the three things the file name is built
    // from. Only the amount differs, so the content shows which call wrote last.
    const QString first = ReportExportService::writeDonationsReport(
        ReportFormat::Csv, {donation(1, QStringLiteral("A"), QStringLiteral("B"), 5)}, {}, 2025);
    const QString second = ReportExportService::writeDonationsReport(
        ReportFormat::Csv, {donation(1, QStringLiteral("A"), QStringLiteral("B"), 7)}, {}, 2025);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(readAll(second).contains("\"7.00\""));
    EXPECT_FALSE(readAll(second).contains("\"5.00\""));
    // The listing must hold exactly one file, which rules out a numbered copy beside the first
    // export.
    EXPECT_EQ(QDir(reportsDir()).entryList(QDir::Files),
              QStringList{QStringLiteral("financial_report_2025.csv")});
}

TEST_F(ReportFiles, AnUnwritableReportsFolderFailsWithThePath)
{
    // A folder where the file should go cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(reportsDir() + QStringLiteral("/expenses_report_2025.csv")));
    // The write call is expected to throw, and the message must carry the full target path so that
    // the user can tell which file was affected. FAIL marks the case where it returns normally.
    try {
        ReportExportService::writeExpensesReport(ReportFormat::Csv, {}, 2025);
        FAIL() << "expected an error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).contains(reportsDir() + QStringLiteral("/expenses_report_2025.csv")))
            << e.what();
    }

    // A file where the Reports folder should be.
    ASSERT_TRUE(QDir(reportsDir()).removeRecursively());
    // The folder was removed first because a file cannot be created under a name that a folder
    // still holds. Opening for writing creates the empty file that now blocks the Reports folder.
    QFile blocker(reportsDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        // This time the folder itself cannot be made, so the check asks for the folder path in the
        // message rather than for one file name.
        ReportExportService::writeDonationsReport(ReportFormat::Pdf, {}, {}, 2025);
        FAIL() << "expected an error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(reportsDir())) << e.what();
    }
}

} // namespace
} // namespace qf
