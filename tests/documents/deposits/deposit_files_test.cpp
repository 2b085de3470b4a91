// The deposit CSV read back byte for byte and the workbook through openpyxl.
#include "documents/deposits/deposit_export_service.h"
#include "documents/deposits/deposit_rows.h"
#include "documents/engine/external_readers.h"

#include <QFileInfo>

#include <bit>

namespace qf {
namespace {

// Writes deposits as CSV and as a workbook into the fixture's documents folder and checks the
// files that come out. The same awkward deposit goes through both writers, so the two tests pin
// the same cents, signs and totals in both formats. They differ in how user text is guarded: the
// CSV puts an apostrophe before a leading equals sign, while the workbook stores it unchanged in a
// text cell. A further CSV test covers a deposit without expenses, rewriting a file and long ids.
class DepositFiles : public test::ReportTest
{
protected:
    QString depositsDir() const
    {
        return m_dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/Deposits");
    }
};

TEST_F(DepositFiles, CsvOfTheAwkwardDepositByteForByte)
{
    const test::AwkwardDeposit d = test::awkwardDeposit();
    // The two 0.125 gifts count as 0.13 each, and "CASH " counts as cash, so cash is 0.13 + 0.13 +
    // 25.50 = 25.76. Adding the raw amounts first would give 25.75. The expenses are 40.00 + 5.25
    // - 5.00 = 40.25, and the net is 173.56 - 40.25 = 133.31.
    const QString path = DepositExportService::writeCsv(d.expenses, d.deposit, d.donations);
    // The id is padded with zeros to six digits.
    EXPECT_EQ(path, depositsDir() + QStringLiteral("/DEP-000012.csv"));

    // Gifts are rounded to cents before they are added, so the totals are
    // what the listed amounts add up to; signs sit on the numbers; user text
    // that a spreadsheet would run as a formula gets an apostrophe.
    const QByteArray expected =
        "Deposit ID,12\n"
        "Deposit Date,3/7/2025\n"
        "Bank Account,\"First \"\"National\"\", Checking\"\n"
        "Description,\"Sunday\tservice\nsecond line\"\n"
        "Donations Total,173.56\n"
        "Cash Donations,25.76\n"
        "Non-Cash Donations,147.80\n"
        "Cash Expenses Applied,-40.25\n"
        "Net Deposit Total,133.31\n"
        "\n"
        "Included Donations\n"
        "Donor,Fund,Method,Date,Amount\n"
        "\"Joe \"\"JJ\"\" Smith, Jr.\",\"General\",\"Cash\",\"3/7/2025\",\"0.13\"\n"
        "\"Ann\tMarie Lee\nJr\",\"General\",\"CASH \",\"3/7/2025\",\"0.13\"\n"
        "\"'=Evil\",\"Building\",\"Check\",\"3/7/2025\",\"50.00\"\n"
        "\"Special Donation \xC2\xB7 Special Offering\",\"Missions\",\"Check\",\"3/7/2025\","
        "\"100.00\"\n"
        "\"Easter \xC2\xB7 Special Offering\",\"General\",\"Cash\",\"3/7/2025\",\"25.50\"\n"
        "\"Special Donation \xC2\xB7 Special Offering\",\"Missions\",\"Online\",\"3/7/2025\","
        "\"10.00\"\n"
        "\"Old Refund\",\"General\",\"Check\",\"3/7/2025\",\"-12.50\"\n"
        "\"Tenth Cent\",\"General\",\"Check\",\"3/7/2025\",\"0.10\"\n"
        "\"Fifth Cent\",\"General\",\"Check\",\"3/7/2025\",\"0.20\"\n"
        "\n"
        "Cash Expenses Applied\n"
        "Payee,Fund,Category,Method,Date,Amount\n"
        "\"Ace \"\"Best\"\" Supply\",\"General\",\"Supplies\",\"Cash\",\"2/14/2025\",\"-40.00\"\n"
        "\"\",\" Building \",\"  \",\"Cash\",\"2/14/2025\",\"-5.25\"\n"
        "\"Refund\x01"
        "Co\",\"General\",\"Misc\xE2\x80\xA8Line\",\"Cash\",\"2/14/2025\",\"5.00\"\n";
    // Compared as whole strings, so line endings, quoting and the final newline count too. A
    // gift's blank fund is written as General and its " Building " is trimmed, while the expense
    // rows keep their fund and category spaces as entered.
    EXPECT_EQ(test::readAll(path).toStdString(), expected.toStdString());
}

TEST_F(DepositFiles, CsvWithoutExpensesHasUnsignedZeroAndOnlyTheSectionHeaders)
{
    const QList<DonationWithDonor> gifts{test::donation(1, QStringLiteral("Ann"), QStringLiteral("Lee"), 20,
                                                        std::nullopt, QStringLiteral("General"),
                                                        QStringLiteral("Check"))};
    // An empty expense list leaves nothing to subtract, so the net equals the single check of
    // 20.00.
    const QString path = DepositExportService::writeCsv({}, test::depositRow(7, 20), gifts);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("DEP-000007.csv"));
    const QByteArray csv = test::readAll(path);
    // Applied expenses are normally written negated, as in -40.25; a zero must come out as 0.00
    // and not -0.00.
    EXPECT_TRUE(
        csv.contains("Description,\"\"\nDonations Total,20.00\nCash Donations,0.00\n"
                     "Non-Cash Donations,20.00\nCash Expenses Applied,0.00\nNet Deposit Total,20.00\n"))
        << csv.toStdString();
    // The section heading and its column names stay even when no expense row follows.
    EXPECT_TRUE(csv.endsWith("\n\nCash Expenses Applied\nPayee,Fund,Category,Method,Date,Amount\n"))
        << csv.toStdString();

    // Written again with other content: one file, the newer content.
    DepositExportService::writeCsv({}, test::depositRow(7, 0), {});
    EXPECT_TRUE(test::readAll(path).contains("Donations Total,0.00\n"));
    // Must run before the next write, which adds a second file to the folder.
    EXPECT_EQ(QDir(depositsDir()).entryList(QDir::Files), QStringList{QStringLiteral("DEP-000007.csv")});

    // Six digits is a minimum width: a seven-digit id is written in full, not cut.
    EXPECT_EQ(QFileInfo(DepositExportService::writeCsv({}, test::depositRow(1234567, 0), {})).fileName(),
              QStringLiteral("DEP-1234567.csv"));
}

TEST_F(DepositFiles, WorkbookHoldsTextAndWholeCentNumberCells)
{
    const test::AwkwardDeposit d = test::awkwardDeposit();
    const QString path = DepositExportService::writeExcel(d.expenses, d.deposit, d.donations);
    EXPECT_EQ(path, depositsDir() + QStringLiteral("/DEP-000012.xlsx"));

    const QJsonObject book = test::readXlsx(path);
    // The reader reports a failure under the "error" key. Stopping here shows that message instead
    // of a string of missing cells.
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Deposit Report")});
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    // Rows 1 to 12 are four deposit fields, five figures, a blank row, the section title and the
    // column names. Nine gifts fill rows 13 to 21, then come a blank row, a title and column
    // names, and three expenses fill rows 25 to 27.
    ASSERT_EQ(rows.size(), 12 + 9 + 3 + 3);
    // Rows count from 1 as in the sheet, but columns count from 0, so cell(13, 4) is the amount of
    // the first gift.
    const auto cell = [&rows](int row, int column) {
        return rows.at(row - 1).toArray().at(column).toObject();
    };
    // Checks the cell type before giving the value, so a number stored as text, or text stored as
    // a number, fails with its position.
    const auto text = [&cell](int row, int column) {
        const QJsonObject c = cell(row, column);
        EXPECT_EQ(c.value(QStringLiteral("t")).toString(), QStringLiteral("s")) << row << "," << column;
        return c.value(QStringLiteral("v")).toString();
    };
    const auto number = [&cell](int row, int column) {
        const QJsonObject c = cell(row, column);
        EXPECT_EQ(c.value(QStringLiteral("t")).toString(), QStringLiteral("n")) << row << "," << column;
        return c.value(QStringLiteral("v")).toDouble();
    };

    EXPECT_EQ(text(1, 0), QStringLiteral("Deposit ID"));
    EXPECT_EQ(number(1, 1), 12.0);
    EXPECT_EQ(text(2, 1), QStringLiteral("3/7/2025"));
    EXPECT_EQ(text(3, 1), QStringLiteral("First \"National\", Checking"));
    EXPECT_EQ(text(4, 1), QStringLiteral("Sunday\tservice\nsecond line"));

    // The figures are the CSV's: whole cents, each total the sum of the
    // listed cents (0.13 + 0.13 for the two 0.125 gifts), as the nearest double.
    const std::pair<QString, double> figures[] = {{QStringLiteral("Donations Total"), 173.56},
                                                  {QStringLiteral("Cash Donations"), 25.76},
                                                  {QStringLiteral("Non-Cash Donations"), 147.80},
                                                  {QStringLiteral("Cash Expenses Applied"), -40.25},
                                                  {QStringLiteral("Net Deposit Total"), 133.31}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(text(5 + i, 0), figures[i].first);
        // Compares the bits, so a total that drifted by one last place while being summed fails
        // even though it would print the same.
        EXPECT_EQ(std::bit_cast<quint64>(number(5 + i, 1)), std::bit_cast<quint64>(figures[i].second))
            << figures[i].first.toStdString();
    }

    EXPECT_TRUE(cell(10, 0).value(QStringLiteral("v")).isNull());
    EXPECT_EQ(text(11, 0), QStringLiteral("Included Donations"));
    EXPECT_EQ(text(12, 4), QStringLiteral("Amount"));
    EXPECT_EQ(text(13, 0), QStringLiteral("Joe \"JJ\" Smith, Jr."));
    EXPECT_EQ(number(13, 4), 0.13);
    EXPECT_EQ(text(14, 1), QStringLiteral("General"));
    // The method is stored as entered, trailing space included, although it is counted as cash in
    // the figures above.
    EXPECT_EQ(text(14, 2), QStringLiteral("CASH "));
    EXPECT_EQ(text(15, 0), QStringLiteral("=Evil")); // a text cell, never a formula
    EXPECT_EQ(text(16, 0), QStringLiteral("Special Donation · Special Offering"));
    // A negative gift keeps its own sign; unlike an expense, it is not negated.
    EXPECT_EQ(number(19, 4), -12.5);
    EXPECT_EQ(number(20, 4), 0.1);

    EXPECT_EQ(text(23, 0), QStringLiteral("Cash Expenses Applied"));
    EXPECT_EQ(text(24, 2), QStringLiteral("Category"));
    EXPECT_EQ(text(25, 0), QStringLiteral("Ace \"Best\" Supply"));
    EXPECT_EQ(number(25, 5), -40.0);
    EXPECT_EQ(text(26, 1), QStringLiteral(" Building "));
    // Expenses are negated: the stored 5.255 becomes -5.25, and in the next row the stored -5
    // becomes 5.00, since a refund adds to the deposit.
    EXPECT_EQ(number(26, 5), -5.25);
    EXPECT_EQ(number(27, 5), 5.0);
}

} // namespace
} // namespace qf
