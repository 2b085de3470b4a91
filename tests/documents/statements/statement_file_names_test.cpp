// Statement and receipt file names: the sanitizing rule, the cap on long
// names, the fund part, and the statement number where two donors collide.
#include "documents/statements/statement_file_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qf {
namespace {

// Checks how donor names, funds and numbers become file names, mostly through two tables of input
// and expected result. NameCase rows go through statementFileName() and compare the whole name,
// while FoldCase rows go through donorPart() and compare only the donor's part. Both tables use
// donor id 42, which shows up where a name leaves no usable character. The plain tests after them
// cover the length caps, the receipt and combined names, and which donors count as sharing a name.
struct NameCase {
    const char *label;
    QString donor;
    bool detailed;
    QString fund;
    bool numbered;
    QString expected;
};

class StatementFileNameCases : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(StatementFileNameCases, FollowsTheRule)
{
    const NameCase &c = GetParam();
    // The id and year are the same for every row, so Donor_42 and STMT-2025-000042 in the expected
    // names come from here.
    EXPECT_EQ(StatementFileNames::statementFileName(c.donor, 42, 2025, c.detailed, c.fund, c.numbered),
              c.expected);
}

// 149 characters. After 80 the cut falls inside the seventh word, six times 12 being 72, so the
// part ends in "Bartholo" and has no underscore to trim.
const QString kLong = QString(QStringLiteral("Bartholomew ")).repeated(12) + QStringLiteral("Smith");

// Slashes, full stops and apostrophes vanish without a replacement, so "A/B" becomes "AB", while a
// run of spaces becomes one underscore. A fund is held to a stricter rule than a donor: a donor's
// name in another script is kept, but such a fund becomes plain "Fund". An empty name and a name
// of symbols alone differ as well: the first gives Unnamed_Donor, the second the id.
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
        NameCase{"accents folded",
                 QStringLiteral("José Núñez"),
                 false,
                 {},
                 false,
                 QStringLiteral("Jose_Nunez_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"empty names",
                 QString(),
                 false,
                 {},
                 false,
                 QStringLiteral("Unnamed_Donor_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"other script kept",
                 QStringLiteral("李明"),
                 false,
                 {},
                 false,
                 QStringLiteral("李明_Contribution_Statement_2025_Summary.pdf")},
        NameCase{"nothing left falls back to the id",
                 QStringLiteral("★ ☆ ✝"),
                 false,
                 {},
                 false,
                 QStringLiteral("Donor_42_Contribution_Statement_2025_Summary.pdf")},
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
        // full stop" becomes slash_and_full_stop. Labels must stay different after this change, as
        // names within a suite have to be unique.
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
    // The sanitized name has 84 characters and its first 80 are the 79 letters and the underscore;
    // trimming that leaves 79, so a part may be shorter than the limit.
    const QString part = StatementFileNames::donorPart(name);
    EXPECT_EQ(part, QString(79, QLatin1Char('a')));
    EXPECT_LE(StatementFileNames::donorPart(kLong).size(), StatementFileNames::kNameLimit);
}

// The folding table: what each name becomes as a file-name part.
struct FoldCase {
    const char *input; // UTF-8
    const char *part;  // UTF-8
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FoldCase. Without it a failing row would be shown as the raw bytes of two pointers.
void PrintTo(const FoldCase &c, std::ostream *os)
{
    *os << c.input;
}

class DonorPartFolding : public ::testing::TestWithParam<FoldCase>
{
};

TEST_P(DonorPartFolding, KeepsTheLetters)
{
    // The id is used only by the row of emoji; the empty name gives Unnamed_Donor although an id
    // is passed.
    EXPECT_EQ(StatementFileNames::donorPart(QString::fromUtf8(GetParam().input), 42),
              QString::fromUtf8(GetParam().part));
}

// Dropping accents alone is not enough: ß, Æ and Þ each become two letters, and Ø, Ł and Ð have no
// accent to split off. Nor may every combining mark go, because the Devanagari vowel signs are
// marks and must stay, and Korean syllables must come back whole. The literal with the tilde is
// split before "ez" because a hex escape takes in all hex digits that follow, and e is one.
INSTANTIATE_TEST_SUITE_P(
    Table, DonorPartFolding,
    ::testing::Values(
        FoldCase{"María González", "Maria_Gonzalez"},
        // Typed on a keyboard that sends the accent as its own mark.
        FoldCase{"Jose\xcc\x81 Nun\xcc\x83"
                 "ez",
                 "Jose_Nunez"},
        FoldCase{"Nguyễn Văn An", "Nguyen_Van_An"},
        FoldCase{"François Lefèvre-Çelik", "Francois_Lefevre-Celik"}, FoldCase{"Øystein Ærø", "Oystein_AEro"},
        FoldCase{"Jürgen Straße", "Jurgen_Strasse"}, FoldCase{"Łukasz Żółć", "Lukasz_Zolc"},
        FoldCase{"Þóra Ðaníelsdóttir", "Thora_Danielsdottir"}, FoldCase{"Иван Петров", "Иван_Петров"},
        FoldCase{"김민수", "김민수"}, FoldCase{"राम कुमार", "राम_कुमार"}, FoldCase{"محمد علي", "محمد_علي"},
        FoldCase{"Ann\xe2\x80\x8f Lee/..\\:*?", "Ann_Lee"}, // a direction mark and path characters
        FoldCase{"Ann\xc2\xa0\xc2\xa0Lee", "Ann_Lee"},      // non-breaking spaces
        FoldCase{"🙂🙂", "Donor_42"}, FoldCase{"", "Unnamed_Donor"}));

TEST(StatementFileNames, DonorIdFormAndByteCap)
{
    // The DonorId form puts the id in place of the name, even though the name itself could be
    // kept.
    EXPECT_EQ(StatementFileNames::statementFileName(QStringLiteral("李明"), 42, 2025, false, {}, false,
                                                    StatementFileNames::Form::DonorId),
              QStringLiteral("Donor_42_Contribution_Statement_2025_Summary.pdf"));
    EXPECT_TRUE(StatementFileNames::hasNonAscii(QStringLiteral("李明_Receipt_RCPT-000001.pdf")));
    EXPECT_FALSE(StatementFileNames::hasNonAscii(QStringLiteral("Ann_Lee_Receipt_RCPT-000001.pdf")));
    // Three bytes a letter: the part stops at whole letters within the byte cap, so the
    // longest file name stays under the 255 bytes a file system allows.
    const QString part = StatementFileNames::donorPart(QString(70, QChar(0x674E)), 1);
    EXPECT_EQ(part, QString(StatementFileNames::kNameBytes / 3, QChar(0x674E)));
    // Detailed and numbered together give the longer form of the ending, and the size is taken in
    // UTF-8 bytes rather than QString characters.
    EXPECT_LT(StatementFileNames::statementFileName(QString(70, QChar(0x674E)), 1, 2025, true, {}, true)
                  .toUtf8()
                  .size(),
              255);
    EXPECT_EQ(StatementFileNames::combinedFileName(2025), QStringLiteral("Contribution_Statements_2025.pdf"));
    EXPECT_EQ(StatementFileNames::combinedFileName(2025, QStringLiteral("Missions Fund")),
              QStringLiteral("Contribution_Statements_2025_Missions_Fund.pdf"));
}

TEST(StatementFileNames, ReceiptNames)
{
    // The receipt number is padded to six digits, so 123 becomes 000123.
    EXPECT_EQ(StatementFileNames::receiptFileName(QStringLiteral("Ann Lee"), 123),
              QStringLiteral("Ann_Lee_Receipt_RCPT-000123.pdf"));
    EXPECT_EQ(StatementFileNames::receiptFileName(QString(), 7),
              QStringLiteral("Unnamed_Donor_Receipt_RCPT-000007.pdf"));
    // The cap applies to the donor's part alone; the receipt ending is added in full after the 80
    // characters.
    EXPECT_EQ(StatementFileNames::receiptFileName(kLong, 1).size(),
              80 + QStringLiteral("_Receipt_RCPT-000001.pdf").size());
}

TEST(StatementFileNames, DonorsSharingANameAreNumberedAndNoOneElse)
{
    const QHash<qint64, QString> donors{
        {1, QStringLiteral("Maria Garcia")}, {2, QStringLiteral("Maria  Garcia")},
        {3, QStringLiteral("MARIA GARCIA")}, {4, QStringLiteral("李明")},
        {5, QStringLiteral("王芳")},         {6, QStringLiteral("María Garcia")},
        {7, QStringLiteral("Ann Lee")}};
    // Case is ignored: the folder may live on a file system that ignores it.
    // "María" folds to "Maria"; names in other scripts keep their letters and stay apart.
    EXPECT_EQ(StatementFileNames::sharedNames(donors), (QSet<qint64>{1, 2, 3, 6}));
}

} // namespace
} // namespace qf
