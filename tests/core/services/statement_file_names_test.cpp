// Statement and receipt file names: the sanitizing rule, the cap on long
// names, the fund part, and the statement number where two donors collide.
#include "core/services/statement_file_names.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// One row of the table: the inputs of statementFileName that vary, and the file name they must
// give.
struct NameCase {
    // Also becomes the test's name, so labels must still differ after everything but letters and
    // digits has turned into an underscore.
    const char *label;
    QString donor;
    bool detailed;
    // Empty means the statement is not limited to a fund, and the file name then has no fund part.
    QString fund;
    // Asks for the statement number at the end of the name, which keeps two donors with the same
    // name part from sharing a file.
    bool numbered;
    QString expected;
};

class StatementFileNameCases : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(StatementFileNameCases, FollowsTheRule)
{
    // Donor id 42 and year 2025 are fixed for the whole table. The id shows only in the numbered
    // case, padded to six digits as "STMT-2025-000042".
    const NameCase &c = GetParam();
    EXPECT_EQ(StatementFileNames::statementFileName(c.donor, 42, 2025, c.detailed, c.fund, c.numbered),
              c.expected);
}

// 12 x 12 characters plus "Smith" make 149, well over the limit of 80.
const QString kLong = QString(QStringLiteral("Bartholomew ")).repeated(12) + QStringLiteral("Smith");

// Runs of blanks become one underscore, and characters other than plain Latin letters are dropped,
// not replaced: "José Núñez" gives "Jos_Nez". An empty name becomes "Unnamed_Donor", but a name of
// which nothing is left becomes "Donor", and such a fund becomes "Fund". In the long case the cut
// at 80 falls after six whole "Bartholomew_" (72 characters) and eight more letters, so there is
// no underscore to trim.
INSTANTIATE_TEST_SUITE_P(
    Table, StatementFileNameCases,
    ::testing::Values(
        NameCase{"plain",
                 QStringLiteral("Ann Lee"),
                 false,
                 {},
                 false,
                 QStringLiteral("Ann_Lee_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"detailed",
                 QStringLiteral("Ann Lee"),
                 true,
                 {},
                 false,
                 QStringLiteral("Ann_Lee_Contribution_Statement_2025_Detailed.pdf")},
        NameCase{"apostrophe",
                 QStringLiteral("Mary O'Neil"),
                 false,
                 {},
                 false,
                 QStringLiteral("Mary_ONeil_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"slash and full stop",
                 QStringLiteral("John Jr. A/B  Smith"),
                 false,
                 {},
                 false,
                 QStringLiteral("John_Jr_AB_Smith_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"path climbing",
                 QStringLiteral("../../etc/passwd"),
                 false,
                 {},
                 false,
                 QStringLiteral("etcpasswd_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"accents dropped",
                 QStringLiteral("José Núñez"),
                 false,
                 {},
                 false,
                 QStringLiteral("Jos_Nez_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"empty names",
                 QString(),
                 false,
                 {},
                 false,
                 QStringLiteral("Unnamed_Donor_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"nothing left",
                 QStringLiteral("李明"),
                 false,
                 {},
                 false,
                 QStringLiteral("Donor_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"fund filtered", QStringLiteral("Ann Lee"), false, QStringLiteral("Missions Fund"), false,
                 QStringLiteral("Ann_Lee_Contribution_Statement_2025_Missions_Fund_Summary.pdf")},
        NameCase{"fund without Latin letters", QStringLiteral("Ann Lee"), true, QStringLiteral("宣教"), false,
                 QStringLiteral("Ann_Lee_Contribution_Statement_2025_Fund_Detailed.pdf")},
        NameCase{"collision",
                 QStringLiteral("Maria Garcia"),
                 false,
                 {},
                 true,
                 QStringLiteral("Maria_Garcia_Contribution_Statement_2025_Summary_STMT-2025-000042.pdf")},
        NameCase{"long name capped",
                 kLong,
                 false,
                 {},
                 false,
                 QString(QStringLiteral("Bartholomew_")).repeated(12).left(80) +
                     QStringLiteral("_Contribution_Statement_2025_Summary.pdf")}),
    [](const ::testing::TestParamInfo<NameCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "slash and
        // full stop" becomes "slash_and_full_stop".
        std::string name = info.param.label;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(StatementFileNames, CappedPartNeverEndsInAnUnderscore)
{
    // 79 letters then a space: the cut falls right after the underscore.
    const QString name = QString(79, QLatin1Char('a')) + QStringLiteral(" bbbb");
    // The first 80 characters are 79 letters and the underscore. Dropping the underscore leaves
    // 79, so a capped part may be shorter than the limit, which is why the check below uses "at
    // most".
    const QString part = StatementFileNames::donorPart(name);
    EXPECT_EQ(part, QString(79, QLatin1Char('a')));
    EXPECT_LE(StatementFileNames::donorPart(kLong).size(), StatementFileNames::kNameLimit);
}

TEST(StatementFileNames, ReceiptNames)
{
    // Receipts carry their own number, padded to six digits, in each name, and no year.
    EXPECT_EQ(StatementFileNames::receiptFileName(QStringLiteral("Ann Lee"), 123),
              QStringLiteral("Ann_Lee_Receipt_RCPT-000123.pdf"));
    EXPECT_EQ(StatementFileNames::receiptFileName(QString(), 7),
              QStringLiteral("Unnamed_Donor_Receipt_RCPT-000007.pdf"));
    // The cap applies to the donor part alone. The suffix is added in full after the 80
    // characters.
    EXPECT_EQ(StatementFileNames::receiptFileName(kLong, 1).size(),
              80 + QStringLiteral("_Receipt_RCPT-000001.pdf").size());
}

TEST(StatementFileNames, DonorsSharingANameAreNumberedAndNoOneElse)
{
    // Names are compared as they appear in the file name. Donors 1 to 3 all give "Maria_Garcia"
    // apart from case, and 4 and 5 both shrink to "Donor". Donor 6 loses the accented letter and
    // becomes "Mara_Garcia", which clashes with no one. Each member of a clash is returned, the
    // first one included.
    const QHash<qint64, QString> donors{
        {1, QStringLiteral("Maria Garcia")}, {2, QStringLiteral("Maria  Garcia")},
        {3, QStringLiteral("MARIA GARCIA")}, {4, QStringLiteral("李明")},
        {5, QStringLiteral("王芳")},         {6, QStringLiteral("María Garcia")},
        {7, QStringLiteral("Ann Lee")}};
    // Case is ignored: the folder may live on a file system that ignores it.
    EXPECT_EQ(StatementFileNames::sharedNames(donors), (QSet<qint64>{1, 2, 3, 4, 5}));
}

} // namespace
} // namespace qf
