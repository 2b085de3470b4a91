/*
 * Pins down the exact bytes and field texts that CsvWriter produces. Lines are collected first and
 * turned into UTF-8 in one go, while encode() shows a single field by itself. Three kinds of field
 * behave differently: text is quoted and guarded against being read as a formula, plain is quoted
 * only, and bare is written as it stands.
 */
#include "documents/engine/csv_writer.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(CsvWriter, WritesQuotedFieldsBareHeadersAndLineFeeds)
{
    CsvWriter csv;
    csv.addBareLine({QStringLiteral("Payee"), QStringLiteral("Amount"), QStringLiteral("Notes")});
    // Inner quotes are doubled, while a comma or a line feed stays as it is inside the quoted
    // field.
    csv.addLine({CsvField::text(QStringLiteral("Joe \"JJ\" Smith, Jr.")),
                 CsvField::plain(QStringLiteral("0.13")),
                 CsvField::text(QStringLiteral("line one\nline two"))});
    csv.addLine({CsvField::text(QString()), CsvField::plain(QStringLiteral("-12.50")),
                 CsvField::text(QStringLiteral("Café · ünïcode"))});
    csv.addEmptyLine();
    csv.addLine({CsvField::text(QStringLiteral("TOTAL")), CsvField::plain(QString()),
                 CsvField::plain(QStringLiteral("1250.00"))});

    // The literal is split before "code" because a hex escape takes in every hex digit that
    // follows: "\xAF" directly before a "c" would be read as one longer, invalid value.
    const QByteArray expected = "Payee,Amount,Notes\n"
                                "\"Joe \"\"JJ\"\" Smith, Jr.\",\"0.13\",\"line one\nline two\"\n"
                                "\"\",\"-12.50\",\"Caf\xC3\xA9 \xC2\xB7 \xC3\xBCn\xC3\xAF"
                                "code\"\n"
                                "\n"
                                "\"TOTAL\",\"\",\"1250.00\"\n";
    EXPECT_EQ(csv.toUtf8(), expected);
    EXPECT_FALSE(csv.toUtf8().startsWith("\xEF\xBB\xBF"));
}

// The name becomes part of the generated test's name, so it has to be unique and made of letters
// and digits.
struct FormulaCase {
    const char *name;
    const char *input;
    const char *written;
};

void PrintTo(const FormulaCase &c, std::ostream *out)
{
    *out << c.name;
}

class CsvFormulaGuard : public ::testing::TestWithParam<FormulaCase>
{
};

// The guard is an apostrophe placed inside the quotes, ahead of the original text, which is
// otherwise kept.
TEST_P(CsvFormulaGuard, TextFieldsThatASpreadsheetWouldRunStayText)
{
    const FormulaCase c = GetParam();
    EXPECT_EQ(CsvWriter::encode(CsvField::text(QString::fromUtf8(c.input))), QString::fromUtf8(c.written));
}

// Only the first character counts: "Smith = 1" and " =padded" stay unchanged, and so does an empty
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFormulaGuard,
    ::testing::Values(FormulaCase{"Equals", "=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
                      FormulaCase{"Plus", "+1 555 0100", "\"'+1 555 0100\""},
                      FormulaCase{"Minus", "-Smith", "\"'-Smith\""},
                      FormulaCase{"At", "@SUM(A1)", "\"'@SUM(A1)\""},
                      FormulaCase{"Tab", "\tTab", "\"'\tTab\""},
                      FormulaCase{"CarriageReturn", "\rCR", "\"'\rCR\""},
                      FormulaCase{"EqualsInside", "Smith = 1", "\"Smith = 1\""},
                      FormulaCase{"LeadingSpace", " =padded", "\" =padded\""},
                      FormulaCase{"Empty", "", "\"\""}, FormulaCase{"Apostrophe", "O'Brien", "\"O'Brien\""}),
    [](const ::testing::TestParamInfo<FormulaCase> &info) { return std::string(info.param.name); });

// "-Smith" as text gets the apostrophe, but "-40.00" as plain must not, or a spreadsheet would no
// longer treat it as a number.
TEST(CsvWriter, AmountsAndDatesAreNeverPrefixed)
{
    EXPECT_EQ(CsvWriter::encode(CsvField::plain(QStringLiteral("-40.00"))), QStringLiteral("\"-40.00\""));
    EXPECT_EQ(CsvWriter::encode(CsvField::bare(QStringLiteral("Bank Account"))),
              QStringLiteral("Bank Account"));
}

} // namespace
} // namespace qf
