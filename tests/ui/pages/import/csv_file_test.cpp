// Reading CSV files as they come: encodings, separators, quoted line breaks,
// blank lines, and the reason a file cannot be read.

#include "ui/pages/import/csv_file.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qf {
namespace {

QString fixture(const char *name)
{
    return QStringLiteral(QF_TEST_SOURCE_DIR "/ui/pages/import/fixtures/") + QLatin1String(name);
}

TEST(CsvFile, OnlineExportWithBomQuotedLineBreakBlankLineAndRowNumbers)
{
    const CsvTable table = readCsvFile(fixture("online_giving_bom.csv"));
    EXPECT_EQ(table.fileName, "online_giving_bom.csv");
    EXPECT_EQ(table.encoding, "UTF-8 with BOM");
    EXPECT_EQ(table.delimiter, ',');
    ASSERT_EQ(table.header.size(), 9);
    EXPECT_EQ(table.header.first(), "Transaction ID"); // no BOM left on the first name
    ASSERT_EQ(table.records.size(), 5);
    EXPECT_EQ(table.blankRows, 1);
    // The memo's line break keeps its record on row 3; the blank line is row 5.
    QList<int> rows;
    for (const CsvRecord &record : table.records)
        rows << record.rowNumber;
    EXPECT_EQ(rows, (QList<int>{2, 3, 4, 6, 7}));
    EXPECT_EQ(table.records[1].fields[8], "For the roof\nand the \"new\" gutters");
    EXPECT_EQ(table.records[1].fields[5], "$1,250.00");
    EXPECT_EQ(table.records[2].fields[2], QString::fromUtf8("Zoë"));
    EXPECT_EQ(table.records[4].fields[0], "Total");
}

TEST(CsvFile, EncodingsAndSeparatorsAreSniffed)
{
    const CsvTable bank = readCsvFile(fixture("bank_semicolon_cp1252.csv"));
    EXPECT_EQ(bank.encoding, "Windows-1252");
    EXPECT_EQ(bank.delimiter, ';');
    EXPECT_EQ(bank.header, (QStringList{"Datum", "Name", "E-Mail", "Betrag", "Verwendungszweck"}));
    ASSERT_EQ(bank.records.size(), 3);
    EXPECT_EQ(bank.records[1].fields[1], QString::fromUtf8("José Álvarez"));
    EXPECT_EQ(bank.records[1].fields[3], "1.234,56");

    const CsvTable old = readCsvFile(fixture("old_program_utf16.txt"));
    EXPECT_EQ(old.encoding, "UTF-16 LE");
    EXPECT_EQ(old.delimiter, '\t');
    EXPECT_EQ(old.header.last(), "Check #");
    ASSERT_EQ(old.records.size(), 3);
    EXPECT_EQ(old.records[0].fields[1], "Lovelace, Ada"); // the comma is data in a tab file
    EXPECT_EQ(delimiterName(old.delimiter), "Tab");

    // UTF-16 without its mark, told apart by the zero bytes.
    const QString text = QStringLiteral("Name;Amount\nAda;5\n");
    QByteArray unmarked(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const CsvTable bare = parseCsv(unmarked, QStringLiteral("bare.csv"));
    EXPECT_EQ(bare.encoding, "UTF-16 LE");
    EXPECT_EQ(bare.delimiter, ';');
    EXPECT_EQ(bare.records[0].fields, (QStringList{"Ada", "5"}));

    // A separator inside quotes does not win the sniff; a given one is kept.
    const QByteArray quotedCommas("Name;Note\n\"Lee, Ann\";\"a, b, c\"\n\"Kim, Bo\";x\n");
    EXPECT_EQ(parseCsv(quotedCommas, QStringLiteral("q.csv")).delimiter, ';');
    EXPECT_EQ(parseCsv(QByteArray("a,b;c\n1,2;3\n"), QStringLiteral("g.csv"), ';').header,
              (QStringList{"a,b", "c"}));
}

TEST(CsvFile, SpacesAroundUnquotedFieldsGoAndEmptyLastFieldsStay)
{
    const CsvTable table = parseCsv(QByteArray("A\tB\tC\n  x \t\t\n\t\" y \"\tz\n"), QStringLiteral("t.csv"));
    ASSERT_EQ(table.records.size(), 2);
    EXPECT_EQ(table.records[0].fields, (QStringList{"x", "", ""}));
    EXPECT_EQ(table.records[1].fields, (QStringList{"", " y ", "z"}));
    // A stray quote inside an unquoted field is data.
    EXPECT_EQ(parseCsv(QByteArray("Item,Note\nPipe,5\" wide\n"), QStringLiteral("s.csv")).records[0].fields,
              (QStringList{"Pipe", "5\" wide"}));
    // The last record without a final line break is read too.
    EXPECT_EQ(parseCsv(QByteArray("a,b\r\n1,2"), QStringLiteral("n.csv")).records[0].fields,
              (QStringList{"1", "2"}));
}

// A record's fields share one copy of its text: each must still behave as a
// text of its own, changed without touching its neighbours and kept after
// the table is gone.
TEST(CsvFile, FieldsOfARecordAreTextsOfTheirOwn)
{
    QStringList kept;
    {
        const CsvTable table = parseCsv(QByteArray("Id,Name,Memo\nch_1,Zo\xC3\xAB,\"a\r\nb\rc\"\nch_2,,x\n"),
                                        QStringLiteral("f.csv"));
        ASSERT_EQ(table.records.size(), 2);
        EXPECT_EQ(table.records[0].fields, (QStringList{"ch_1", QString::fromUtf8("Zo\xC3\xAB"), "a\nb\nc"}));
        // Each field ends where it should, as a text that C functions read too.
        for (const QString &field : table.records[0].fields)
            EXPECT_EQ(field.utf16()[field.size()], 0) << field.toStdString();
        EXPECT_EQ(table.records[1].fields[1].size(), 0);

        QStringList copy = table.records[0].fields;
        copy[0].append(QStringLiteral("-changed"));
        copy[1].prepend(u'>');
        copy[2][0] = u'Z';
        EXPECT_EQ(copy, (QStringList{"ch_1-changed", QString::fromUtf8(">Zo\xC3\xAB"), "Z\nb\nc"}));
        EXPECT_EQ(table.records[0].fields, (QStringList{"ch_1", QString::fromUtf8("Zo\xC3\xAB"), "a\nb\nc"}));
        kept << table.records[0].fields[2] << table.records[1].fields[0];
    }
    // Outliving the table (the review keeps a row's texts), and still changeable.
    EXPECT_EQ(kept, (QStringList{"a\nb\nc", "ch_2"}));
    kept[1] += QStringLiteral("0");
    EXPECT_EQ(kept, (QStringList{"a\nb\nc", "ch_20"}));
}

struct UnreadableCase {
    const char *name;
    QByteArray bytes;
    const char *reason;
};

class UnreadableFile : public testing::TestWithParam<UnreadableCase>
{
};

TEST_P(UnreadableFile, SaysWhy)
{
    try {
        parseCsv(GetParam().bytes, QStringLiteral("gifts.csv"));
        FAIL() << "read";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("This file is not a CSV file the program can read: ") + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    testing::Values(UnreadableCase{"Empty", QByteArray(" \r\n\n"), "gifts.csv is empty"},
                    UnreadableCase{"Workbook", QByteArray("PK\x03\x04\x14\x00rest", 10),
                                   "gifts.csv is a workbook or another zipped file; save it from the "
                                   "spreadsheet as CSV and choose that file"},
                    UnreadableCase{"Binary", QByteArray("Name,Amount\nA\x00\x01\x02,5\n", 20),
                                   "gifts.csv holds binary data, not text"},
                    UnreadableCase{"BinaryAfterABom", QByteArray("\xEF\xBB\xBFName,Amount\nA\x00,5\n", 20),
                                   "gifts.csv holds binary data, not text"},
                    UnreadableCase{"OneColumn", QByteArray("Name\nAda\n"),
                                   "no comma, semicolon or tab separates the columns of gifts.csv"},
                    UnreadableCase{"HeaderOnly", QByteArray("Name,Amount\n\n"),
                                   "gifts.csv has a header row but no rows below it"},
                    UnreadableCase{"UnclosedQuote",
                                   QByteArray("Name,Note\nAda,ok\nBo,\"never closed\nCy,1\n"),
                                   "in gifts.csv a quoted field that starts on row 3 is never closed"}),
    [](const testing::TestParamInfo<UnreadableCase> &info) { return std::string(info.param.name); });

TEST(CsvFile, AMissingFileSaysItCannotBeOpened)
{
    try {
        readCsvFile(QStringLiteral("/nonexistent/folder/gifts.csv"));
        FAIL() << "read";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            "This file is not a CSV file the program can read: gifts.csv cannot be opened"))
            << e.what();
    }
}

} // namespace
} // namespace qf
