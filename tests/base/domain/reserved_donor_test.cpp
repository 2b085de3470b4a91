/*
 * Checks how the one reserved donor for collective special donations is recognised and what its
 * fixed details are. Recognition compares first and last name separately, after trimming and
 * without regard to letter case. The second test pins the exact texts and flags, then feeds the
 * reserved names back to the matcher so that the two cannot disagree.
 */
#include "base/domain/reserved_donor.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qf {
namespace {

struct SpecialDonorCase {
    const char *name;
    const char *firstName;
    const char *lastName;
    bool special;
};

void PrintTo(const SpecialDonorCase &c, std::ostream *os)
{
    *os << c.name;
}

class SpecialDonorTest : public ::testing::TestWithParam<SpecialDonorCase>
{
};

TEST_P(SpecialDonorTest, RecognisedByTrimmedNamesIgnoringCase)
{
    const SpecialDonorCase &c = GetParam();
    EXPECT_EQ(special_donor::isSpecialDonor(QString::fromUtf8(c.firstName), QString::fromUtf8(c.lastName)),
              c.special);
}

// Both names must match, each in its own position: swapping them fails, and so does putting the
// whole name into the first field. Trimming covers tabs and newlines at the ends but leaves inner
// blanks alone, so a doubled space makes a different name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialDonorTest,
    ::testing::Values(
        SpecialDonorCase{"AsCreated", "Special Donation", "Collective Offering", true},
        SpecialDonorCase{"OtherLetterCaseAndBlanks", "  SPECIAL donation ", "collective OFFERING  ", true},
        SpecialDonorCase{"TabsAndNewlinesAround", "\tSpecial Donation\n", "\nCollective Offering\t", true},
        SpecialDonorCase{"DoubledInnerSpace", "Special  Donation", "Collective Offering", false},
        SpecialDonorCase{"OtherLastName", "Special Donation", "Offering", false},
        SpecialDonorCase{"NamesSwapped", "Collective Offering", "Special Donation", false},
        SpecialDonorCase{"WholeNameInFirstName", "Special Donation Collective Offering", "", false},
        SpecialDonorCase{"OrdinaryDonor", "Maria", "Lopez", false}, SpecialDonorCase{"Empty", "", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SpecialDonor, IdentityIsTheReservedRow)
{
    EXPECT_EQ(special_donor::firstName(), "Special Donation");
    EXPECT_EQ(special_donor::lastName(), "Collective Offering");
    EXPECT_EQ(special_donor::familyName(), "System");
    EXPECT_EQ(special_donor::envelopeNumber(), "SYSTEM-SPECIAL-DONATION");
    EXPECT_EQ(special_donor::groupName(), "System");
    EXPECT_EQ(special_donor::notes(), "Internal system donor used for collective special donations.");
    // The reserved donor is neither active nor tax deductible and receives no statements.
    EXPECT_FALSE(special_donor::kActiveDonor);
    EXPECT_FALSE(special_donor::kReceiveStatements);
    EXPECT_FALSE(special_donor::kTaxDeductible);
    // If a reserved name were changed without the matcher, the donor would no longer be recognised
    // by its own name.
    EXPECT_TRUE(special_donor::isSpecialDonor(special_donor::firstName(), special_donor::lastName()));
    EXPECT_EQ(special_donor::moreThanOneMessage(),
              "More than one special donation donor exists; keep only one \"Special Donation Collective "
              "Offering\" donor.");
}

} // namespace
} // namespace qf
