/*
 * Checks the numbers and file names given to deposits, receipts, statements and backups. Free text
 * passes through a sanitizer that leaves plain file name characters, and the file name functions
 * add their fixed parts around the result. Timestamps use local time, and neither they nor the
 * document numbers follow the default locale.
 */
#include "base/format/document_names.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QLocale>
#include <QTimeZone>

namespace qf {
namespace {

// Six digits is a minimum width: 12 becomes 000012, while 1234567 keeps all seven digits so that
// large ids stay distinct.
TEST(DocumentNumbers, ZeroPaddedToSixDigits)
{
    EXPECT_EQ(depositNumber(12), QStringLiteral("DEP-000012"));
    EXPECT_EQ(depositNumber(1234567), QStringLiteral("DEP-1234567"));
    EXPECT_EQ(receiptNumber(123), QStringLiteral("RCPT-000123"));
    EXPECT_EQ(receiptNumber(999999), QStringLiteral("RCPT-999999"));
    EXPECT_EQ(statementNumber(2025, 42), QStringLiteral("STMT-2025-000042"));
    EXPECT_EQ(statementNumber(2025, 10000000), QStringLiteral("STMT-2025-10000000"));
}

struct SanitizeCase {
    const char *input; // UTF-8
    // Both functions follow the same character rules in these cases and differ in what they return
    // when nothing usable is left.
    const char *donor; // sanitizeDonorFileName
    const char *slug;  // backupSlug
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SanitizeCase &c, std::ostream *os)
{
    *os << c.input;
}

class FileNameSanitizerTest : public ::testing::TestWithParam<SanitizeCase>
{
};

TEST_P(FileNameSanitizerTest, KeepsOnlyPlainFileNameCharacters)
{
    const SanitizeCase &c = GetParam();
    const QString input = QString::fromUtf8(c.input);
    EXPECT_EQ(sanitizeDonorFileName(input), QString::fromUtf8(c.donor));
    EXPECT_EQ(backupSlug(input), QString::fromUtf8(c.slug));
}

// A run of blanks and underscores becomes one underscore, so "a__b _ c" gives "a_b_c"; other
// unwanted characters vanish without a substitute. "John ." ends as "John_" because the blank
// before the dot is not at the end when the text is trimmed. Dots and slashes are removed, so the
// result cannot name another folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameSanitizerTest,
    ::testing::Values(
        SanitizeCase{"John Smith", "John_Smith", "John_Smith"},
        SanitizeCase{"  Mary   O'Neil  ", "Mary_ONeil", "Mary_ONeil"}, SanitizeCase{"A/B. C", "AB_C", "AB_C"},
        SanitizeCase{"Ren\xc3\xa9 Dupr\xc3\xa9", "Ren_Dupr", "Ren_Dupr"}, // accents dropped
        SanitizeCase{"Iglesia Marrowgate Inc.", "Iglesia_Marrowgate_Inc", "Iglesia_Marrowgate_Inc"},
        SanitizeCase{"a__b _ c", "a_b_c", "a_b_c"},
        SanitizeCase{"Jean-Luc\tPicard", "Jean-Luc_Picard", "Jean-Luc_Picard"},
        SanitizeCase{"..\\..\\etc/passwd", "etcpasswd", "etcpasswd"}, SanitizeCase{"x:*?\"<>|y", "xy", "xy"},
        SanitizeCase{"John .", "John_", "John_"},
        SanitizeCase{"\xc3\xa9\xc3\xa9", "Donor", "quillmoor_finance"},
        SanitizeCase{"", "Donor", "quillmoor_finance"}, SanitizeCase{"   ", "Donor", "quillmoor_finance"}));

TEST(DocumentFileNames, StatementAndReceipt)
{
    // The flag selects the ending: true gives "Detailed", false gives "Summary".
    EXPECT_EQ(statementFileName(QStringLiteral("John Smith"), 2025, true),
              QStringLiteral("John_Smith_Contribution_Statement_2025_Detailed.pdf"));
    // A blank name becomes "Unnamed_Donor" and not the sanitizer's own "Donor", so blank names
    // need handling before the sanitizer's fallback applies.
    EXPECT_EQ(statementFileName(QString(), 2025, false),
              QStringLiteral("Unnamed_Donor_Contribution_Statement_2025_Summary.pdf"));
    EXPECT_EQ(receiptFileName(QStringLiteral("Ana Lopez"), 123),
              QStringLiteral("Ana_Lopez_Receipt_RCPT-000123.pdf"));
    EXPECT_EQ(receiptFileName(QStringLiteral("  "), 7),
              QStringLiteral("Unnamed_Donor_Receipt_RCPT-000007.pdf"));
}

TEST(BackupNames, TimestampIsLocalTime)
{
    // Every part has a fixed width with leading zeros, so for one slug and kind, names sort in
    // order of time.
    EXPECT_EQ(backupTimestamp(QDateTime(QDate(2025, 1, 31), QTime(14, 25, 1))),
              QStringLiteral("20250131_142501"));
    EXPECT_EQ(backupTimestamp(QDateTime(QDate(2025, 3, 5), QTime(9, 7, 3))),
              QStringLiteral("20250305_090703"));
    // 1 February 2025 03:04:05 UTC is still 31 January in Chicago.
    EXPECT_EQ(backupTimestamp(QDateTime(QDate(2025, 2, 1), QTime(3, 4, 5), QTimeZone::utc())),
              QStringLiteral("20250131_210405"));
}

// File names and shown figures must not follow the user's locale (Eastern
// Arabic digits or other separators would break names and sorting).
TEST(BackupNames, TimestampIgnoresTheDefaultLocale)
{
    const QLocale previous;
    // Both texts are made while the Arabic locale is the default, and the old one is restored
    // before they are compared.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString stamp = backupTimestamp(QDateTime(QDate(2025, 1, 31), QTime(14, 25, 1)));
    const QString number = statementNumber(2025, 42);
    QLocale::setDefault(previous);
    EXPECT_EQ(stamp, QStringLiteral("20250131_142501"));
    EXPECT_EQ(number, QStringLiteral("STMT-2025-000042"));
}

TEST(BackupNames, FileNameJoinsSlugKindAndTimestamp)
{
    const QDateTime when(QDate(2025, 1, 31), QTime(14, 25, 1));
    EXPECT_EQ(backupFileName(QStringLiteral("Iglesia Marrowgate Inc."), QStringLiteral("backup"), when),
              QStringLiteral("Iglesia_Marrowgate_Inc_backup_20250131_142501.sqlite"));
    // Without an organization name the default slug takes its place, and the underscore inside the
    // kind is kept.
    EXPECT_EQ(backupFileName(QString(), QStringLiteral("pre_restore"), when),
              QStringLiteral("quillmoor_finance_pre_restore_20250131_142501.sqlite"));
}

} // namespace
} // namespace qf
