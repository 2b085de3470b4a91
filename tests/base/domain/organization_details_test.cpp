/*
 * Checks how address parts become a printable block and how organization details are trimmed.
 * Street, the joined city, state and zip code, and country each get a line, and blank parts vanish
 * together with their separator. Every address case runs twice, once with loose strings and once
 * through an OrganizationDetails, so the two entry points cannot drift apart.
 */
#include "base/domain/organization_details.h"
#include "base/domain/postal_address.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qf {
namespace {

struct AddressCase {
    const char *name;
    const char *street;
    const char *city;
    const char *state;
    const char *zipCode;
    const char *country;
    // The complete block, with lines separated by "\n" and no newline at the end.
    const char *expected;
};

void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.name;
}

class PostalAddressTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(PostalAddressTest, NonBlankLinesOnePerLine)
{
    const AddressCase &c = GetParam();
    EXPECT_EQ(postalAddressLines(QString::fromUtf8(c.street), QString::fromUtf8(c.city),
                                 QString::fromUtf8(c.state), QString::fromUtf8(c.zipCode),
                                 QString::fromUtf8(c.country)),
              QString::fromUtf8(c.expected));

    // Fields are set by name, so these address cases do not depend on the order in which the
    // struct declares them.
    OrganizationDetails details;
    details.address = QString::fromUtf8(c.street);
    details.city = QString::fromUtf8(c.city);
    details.state = QString::fromUtf8(c.state);
    details.zipCode = QString::fromUtf8(c.zipCode);
    details.country = QString::fromUtf8(c.country);
    EXPECT_EQ(organizationAddressLines(details), QString::fromUtf8(c.expected));
}

// A blank city gives "IL, 62701" without a leading comma, and a country on its own gives one line
// without a leading newline. Blank means empty after trimming, so " " and "\t" count as missing
// too.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostalAddressTest,
    ::testing::Values(AddressCase{"Everything", "1 Elm St", "Springfield", "IL", "62701", "United States",
                                  "1 Elm St\nSpringfield, IL, 62701\nUnited States"},
                      AddressCase{"NoCountry", "1 Elm St", "Springfield", "IL", "62701", "",
                                  "1 Elm St\nSpringfield, IL, 62701"},
                      AddressCase{"BlankCityLeftOut", "1 Elm St", "  ", "IL", "62701", "",
                                  "1 Elm St\nIL, 62701"},
                      AddressCase{"PartsTrimmed", "  1 Elm St ", " Springfield ", " IL", "62701 ", " Canada ",
                                  "1 Elm St\nSpringfield, IL, 62701\nCanada"},
                      AddressCase{"OnlyTheCountry", "", "", "", "", "United States", "United States"},
                      AddressCase{"BlankStreetDropped", "   ", "Springfield", "", "", "", "Springfield"},
                      AddressCase{"Nothing", "", " ", "", "\t", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OrganizationDetails, TrimmedTrimsEveryField)
{
    const OrganizationDetails typed{" Grace ",   " Grace Inc. ", " 1 Elm St ", " Springfield ",
                                    " IL ",      " 62701 ",      " US ",       " 555 ",
                                    " A@B.org ", " grace.org ",  " 12-3 "};
    const OrganizationDetails expected{"Grace", "Grace Inc.", "1 Elm St", "Springfield", "IL",  "62701",
                                       "US",    "555",        "A@B.org",  "grace.org",   "12-3"};
    EXPECT_EQ(typed.trimmed(), expected);
    EXPECT_EQ(OrganizationDetails().trimmed(), OrganizationDetails());
}

} // namespace
} // namespace qf
