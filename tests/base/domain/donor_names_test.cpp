/*
 * Checks how a donor's name is put together for display, how initials are taken from it, and which
 * name a special donation gets when the typed one is blank. Each test runs over a table of named
 * cases, with text stored as UTF-8 and converted before the call. Initials are tested through both
 * overloads, one taking first and last name, the other a full name.
 */
#include "base/domain/donor_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qf {
namespace {

// One donor with the three texts expected from it. The full name and the display name differ only
// when nothing is left after trimming: the first is then empty, the second "Unnamed Donor".
struct NameCase {
    const char *name;
    const char *firstName;
    const char *lastName;
    const char *fullName;
    const char *displayName;
    const char *initials;
};

// Makes a failure show the case name in place of a row of pointers.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.name;
}

class DonorNamesTest : public ::testing::TestWithParam<NameCase>
{
};

// In the TrimmedAsAWhole row the trailing space of "  Maria ", the joining space and the leading
// space of " Lopez " add up to the three spaces expected in the middle. Initials use the last word
// of the joined name, so "maria" and "de la cruz" give MC, not MD.
TEST_P(DonorNamesTest, FullNameDisplayNameAndInitials)
{
    const NameCase &c = GetParam();
    const QString first = QString::fromUtf8(c.firstName);
    const QString last = QString::fromUtf8(c.lastName);
    EXPECT_EQ(donorFullName(first, last), QString::fromUtf8(c.fullName));
    EXPECT_EQ(donorDisplayName(first, last), QString::fromUtf8(c.displayName));
    EXPECT_EQ(donorInitials(first, last), QString::fromUtf8(c.initials));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DonorNamesTest,
    ::testing::Values(NameCase{"FirstAndLast", "Maria", "Lopez", "Maria Lopez", "Maria Lopez", "ML"},
                      // Trimmed as a whole: the spaces inside stay.
                      NameCase{"TrimmedAsAWhole", "  Maria ", " Lopez ", "Maria   Lopez", "Maria   Lopez",
                               "ML"},
                      NameCase{"BothEmpty", "", "", "", "Unnamed Donor", "?"},
                      NameCase{"OnlyBlanks", "  ", "\t", "", "Unnamed Donor", "?"},
                      NameCase{"OneWordFirstNameOnly", "cher", "", "cher", "cher", "C"},
                      NameCase{"LastNameOnly", "", "okafor", "okafor", "okafor", "O"},
                      NameCase{"FirstAndLastOfManyWords", "maria", "de la cruz", "maria de la cruz",
                               "maria de la cruz", "MC"},
                      NameCase{"Accented", "élise", "ørsted", "élise ørsted", "élise ørsted", "ÉØ"},
                      NameCase{"SurrogatePairKeptWhole", "𝒜da", "Li", "𝒜da Li", "𝒜da Li", "𝒜L"}),
    [](const auto &info) { return std::string(info.param.name); });

// One full name and its initials, for the overload that takes a single string.
struct InitialsCase {
    const char *name;
    const char *fullName;
    const char *initials;
};

void PrintTo(const InitialsCase &c, std::ostream *os)
{
    *os << c.name;
}

class DonorInitialsTest : public ::testing::TestWithParam<InitialsCase>
{
};

// A single word gives one letter, not the same letter twice, and a name without words gives "?".
// The script A lies outside the basic plane and takes two QChars, so cutting the first QChar from
// the word would leave half a character.
TEST_P(DonorInitialsTest, FirstLettersOfFirstAndLastWord)
{
    EXPECT_EQ(donorInitials(QString::fromUtf8(GetParam().fullName)), QString::fromUtf8(GetParam().initials));
}

INSTANTIATE_TEST_SUITE_P(Cases, DonorInitialsTest,
                         ::testing::Values(InitialsCase{"Empty", "", "?"}, InitialsCase{"Blanks", "   ", "?"},
                                           InitialsCase{"OneWord", "maria", "M"},
                                           InitialsCase{"TwoWords", "maria lopez", "ML"},
                                           InitialsCase{"MiddleNameSkipped", "Ana  de la Cruz", "AC"},
                                           InitialsCase{"ManyWords", "mary ann van dyke", "MD"},
                                           InitialsCase{"Accented", "élise ørsted", "ÉØ"},
                                           InitialsCase{"SurrogatePairKeptWhole", "𝒜da Li", "𝒜L"},
                                           InitialsCase{"LoneSurrogatePairWord", "𝒜", "𝒜"}),
                         [](const auto &info) { return std::string(info.param.name); });

// What the user typed, and the two names derived from it.
struct SpecialNameCase {
    const char *name;
    const char *typed;
    const char *specialName;
    const char *offeringName;
};

void PrintTo(const SpecialNameCase &c, std::ostream *os)
{
    *os << c.name;
}

class SpecialDonationNameTest : public ::testing::TestWithParam<SpecialNameCase>
{
};

// The offering name is the donation name, after trimming and the fallback, with " · Special
// Offering" added: a blank entry gives "Special Donation · Special Offering", not a suffix
// standing alone.
TEST_P(SpecialDonationNameTest, TrimmedOrSpecialDonation)
{
    const SpecialNameCase &c = GetParam();
    EXPECT_EQ(specialDonationName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.specialName));
    EXPECT_EQ(specialOfferingName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.offeringName));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialDonationNameTest,
    ::testing::Values(
        SpecialNameCase{"Named", "Easter", "Easter", "Easter · Special Offering"},
        SpecialNameCase{"Trimmed", "  Easter Sunday ", "Easter Sunday", "Easter Sunday · Special Offering"},
        SpecialNameCase{"Empty", "", "Special Donation", "Special Donation · Special Offering"},
        SpecialNameCase{"Blank", " \t ", "Special Donation", "Special Donation · Special Offering"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qf
