/*
 * Checks the calculation that turns a donor, the categories, a list of gifts and a date into the
 * values a profile shows, without widgets or a database. The inputs are passed to a static build
 * call, today's date included, so the results don't depend on when the tests run. Small helpers
 * make the rows, and the tests compare totals, groupings, history and contact texts with figures
 * worked out by hand. The address text has a table of cases of its own.
 */
#include "ui/pages/donors/donor_profile_model.h"

#include "donor_rows.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::makeDonor;

// Sets the donor both as the joined row and as the donation's donorId, so the two agree as they
// would in a real join. A categoryId of nullopt is a gift without a category.
DonationWithDonor gift(const Donor &donor, RowId id, double amount, const QDateTime &date,
                       std::optional<RowId> categoryId, const QString &fund, const QString &method = "Cash")
{
    DonationWithDonor entry;
    entry.donor = donor;
    entry.donation.id = id;
    entry.donation.donorId = donor.id;
    entry.donation.amount = amount;
    entry.donation.donationDate = date;
    entry.donation.categoryId = categoryId;
    entry.donation.fund = fund;
    entry.donation.method = method;
    return entry;
}

Category category(RowId id, const QString &name)
{
    Category c;
    c.id = id;
    c.name = name;
    return c;
}

// The default hour keeps ordinary gifts away from midnight; the cases at a year's edge pass 0 or
// 23 themselves.
QDateTime at(int y, int m, int d, int hour = 10)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

// Five gifts go in and four belong to the donor. Between them they cover the turn of the year, a
// category that no longer exists, a missing category, and fund names with blanks.
TEST(DonorProfileModel, SumsOnlyTheDonorsGiftsAndSplitsThisCalendarYear)
{
    const Donor donor = makeDonor(7, QStringLiteral("Grace"), QStringLiteral("Hopper"));
    const Donor other = makeDonor(8, QStringLiteral("Alan"), QStringLiteral("Turing"));
    // Ids 1 and 2 are the known categories, so a gift pointing to 99 finds no name.
    const QList<Category> categories = {category(1, QStringLiteral("Tithe")),
                                        category(2, QStringLiteral("Missions"))};
    // Delivered newest first, as the live query does; one gift of another donor mixed in.
    const QList<DonationWithDonor> donations = {
        gift(donor, 10, 100.10, at(2026, 3, 1), 1, QStringLiteral("General")),
        gift(other, 11, 999.0, at(2026, 2, 1), 1, QStringLiteral("General")),
        gift(donor, 12, 50.20, at(2026, 1, 1, 0), 2, QStringLiteral(" Building ")),
        gift(donor, 13, 25.0, at(2025, 12, 31, 23), 99,
             QStringLiteral("   ")), // deleted category, blank fund
        gift(donor, 14, 30.0, at(2024, 6, 1), std::nullopt, QStringLiteral("Building")),
    };

    // The fiscal year selected in the shell plays no part: only the clock's year.
    const DonorProfileView view = DonorProfileModel::build(donor, categories, donations, QDate(2026, 12, 15));

    // 205.30 in all; the other donor's 999.00 must not appear in it. Doubles are compared with a
    // small tolerance, since amounts such as 100.10 have no exact binary form.
    EXPECT_DOUBLE_EQ(view.lifetimeGiving, 100.10 + 50.20 + 25.0 + 30.0);
    // The gift at midnight on January 1 counts and the one at 23:00 on December 31 does not,
    // giving 150.30.
    EXPECT_DOUBLE_EQ(view.thisYearGiving, 100.10 + 50.20);
    EXPECT_EQ(view.totalDonations, 4);
    // Divided by the donor's own four gifts, not the five delivered: 205.30 / 4 = 51.325.
    EXPECT_DOUBLE_EQ(view.averageGift, (100.10 + 50.20 + 25.0 + 30.0) / 4);

    // Largest total first. The blank fund counts as General, 100.10 + 25.00 = 125.10, and "
    // Building " is trimmed and joins "Building", 50.20 + 30.00 = 80.20.
    const QList<NamedTotal> byFund = {{QStringLiteral("General"), 125.10},
                                      {QStringLiteral("Building"), 80.20}};
    // Asserted before the loop, which would otherwise read past the end of a shorter list.
    ASSERT_EQ(view.byFund.size(), byFund.size());
    for (qsizetype i = 0; i < byFund.size(); ++i) {
        EXPECT_EQ(view.byFund[i].name, byFund[i].name);
        EXPECT_DOUBLE_EQ(view.byFund[i].amount, byFund[i].amount);
    }
    // A deleted category and a missing one share a single group, 25.00 + 30.00 = 55.00, which
    // takes its place by amount between the two named ones.
    const QList<NamedTotal> byCategory = {{QStringLiteral("Tithe"), 100.10},
                                          {QStringLiteral("Uncategorized"), 55.0},
                                          {QStringLiteral("Missions"), 50.20}};
    ASSERT_EQ(view.byCategory.size(), byCategory.size());
    for (qsizetype i = 0; i < byCategory.size(); ++i) {
        EXPECT_EQ(view.byCategory[i].name, byCategory[i].name);
        EXPECT_DOUBLE_EQ(view.byCategory[i].amount, byCategory[i].amount);
    }

    ASSERT_EQ(view.history.size(), 4);
    EXPECT_EQ(view.history[0], (DonationHistoryRow{10, QStringLiteral("3/1/2026"), QStringLiteral("Tithe"),
                                                   QStringLiteral("General"), QStringLiteral("Cash"),
                                                   QStringLiteral("$100.10")}));
    EXPECT_EQ(view.history[2], (DonationHistoryRow{13, QStringLiteral("12/31/2025"),
                                                   QStringLiteral("Uncategorized"), QStringLiteral("General"),
                                                   QStringLiteral("Cash"), QStringLiteral("$25.00")}));
    EXPECT_EQ(view.historyRecordsText, QStringLiteral("4 records"));
    EXPECT_EQ(view.statusRows.first(),
              (DonorInfoRow{QStringLiteral("Last Donation"), QStringLiteral("3/1/2026")}));
}

// Delivered as January, September, April; shown as September, April, January, which is ids 2, 3,
// 1.
TEST(DonorProfileModel, HistoryIsSortedNewestFirstWhateverTheDeliveryOrder)
{
    const Donor donor = makeDonor(1, QStringLiteral("A"), QStringLiteral("B"));
    const DonorProfileView view =
        DonorProfileModel::build(donor, {},
                                 {gift(donor, 1, 1.0, at(2025, 1, 5), std::nullopt, "General"),
                                  gift(donor, 2, 2.0, at(2025, 9, 5), std::nullopt, "General"),
                                  gift(donor, 3, 3.0, at(2025, 4, 5), std::nullopt, "General")},
                                 QDate(2025, 10, 1));
    ASSERT_EQ(view.history.size(), 3);
    EXPECT_EQ(view.history[0].donationId, 2);
    EXPECT_EQ(view.history[1].donationId, 3);
    EXPECT_EQ(view.history[2].donationId, 1);
    // Taken from the latest date. The first gift delivered would have given 1/5/2025.
    EXPECT_EQ(view.statusRows.first().value, QStringLiteral("9/5/2025"));
}

TEST(DonorProfileModel, DonorWithoutDonationsShowsZerosAndDashes)
{
    // One name is null and the other a single blank; together they have to count as no name.
    Donor donor = makeDonor(3, QString(), QStringLiteral(" "));
    donor.activeDonor = false;
    donor.taxDeductible = false;
    const DonorProfileView view =
        DonorProfileModel::build(donor, {category(1, "Tithe")}, {}, QDate(2026, 1, 1));
    EXPECT_EQ(view.name, QStringLiteral("Unnamed Donor"));
    EXPECT_EQ(view.initials, QStringLiteral("?"));
    EXPECT_EQ(view.envelopeLine, QStringLiteral("No envelope number"));
    EXPECT_EQ(view.lifetimeGiving, 0.0);
    EXPECT_EQ(view.thisYearGiving, 0.0);
    EXPECT_EQ(view.totalDonations, 0);
    // With no gifts there is nothing to divide by, and the average has to be plain zero; a NaN
    // would fail this comparison.
    EXPECT_EQ(view.averageGift, 0.0);
    EXPECT_TRUE(view.byFund.isEmpty());
    EXPECT_TRUE(view.byCategory.isEmpty());
    EXPECT_TRUE(view.history.isEmpty());
    EXPECT_EQ(view.historyRecordsText, QStringLiteral("0 records"));
    // A missing date shows as a dash. The creation date is the fixed one that makeDonor sets.
    EXPECT_EQ(view.statusRows,
              (QList<DonorInfoRow>{{QStringLiteral("Last Donation"), QStringLiteral("—")},
                                   {QStringLiteral("Created At"), QStringLiteral("1/2/2024")}}));
    // The flag is false on the two badges worded in the negative. Statements were left at the
    // Donor default, so that badge keeps its positive form.
    EXPECT_EQ(view.badges, (QList<DonorStatusBadge>{{QStringLiteral("Inactive Donor"), false},
                                                    {QStringLiteral("Receives Statements"), true},
                                                    {QStringLiteral("Not Tax Deductible"), false}}));
    // Missing notes stay empty instead of turning into a dash.
    EXPECT_TRUE(view.notes.isEmpty());
}

// The padded values check trimming: blanks around a value disappear, and a value that is blank
// throughout is treated like a missing one.
TEST(DonorProfileModel, ContactRowsAndHeader)
{
    Donor donor = makeDonor(4, QStringLiteral("Lydia"), QStringLiteral("Chen"));
    donor.envelopeNumber = QStringLiteral(" 42 ");
    donor.email = QStringLiteral(" lydia@example.org ");
    donor.address = QStringLiteral(" 12 Elm St ");
    donor.city = QStringLiteral("Springfield");
    // A blank state has to vanish together with its comma, leaving "Springfield, 62701".
    donor.state = QStringLiteral("  ");
    donor.zipCode = QStringLiteral("62701");
    donor.groupName = QStringLiteral("Choir");
    donor.notes = QStringLiteral("  Prefers e-mail receipts.\n ");
    const DonorProfileView view = DonorProfileModel::build(donor, {}, {}, QDate(2026, 1, 1));
    EXPECT_EQ(view.initials, QStringLiteral("LC"));
    EXPECT_EQ(view.envelopeLine, QStringLiteral("Envelope #42"));
    EXPECT_EQ(
        view.contactRows,
        (QList<DonorInfoRow>{{QStringLiteral("Email"), QStringLiteral("lydia@example.org")},
                             {QStringLiteral("Phone"), QStringLiteral("—")},
                             {QStringLiteral("Address"), QStringLiteral("12 Elm St\nSpringfield, 62701")},
                             {QStringLiteral("Family / Household"), QStringLiteral("—")},
                             {QStringLiteral("Group / Category"), QStringLiteral("Choir")}}));
    EXPECT_EQ(view.notes, QStringLiteral("Prefers e-mail receipts."));
}

// Plain C strings, so that nullptr can stand for a null column and "" for an empty one.
struct AddressCase {
    const char *name;
    const char *address, *city, *state, *zip; // nullptr is a null column
    const char *expected;
};

// gtest finds this by the argument's namespace and prints the case name in place of the struct's
// raw bytes.
void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProfileAddress : public testing::TestWithParam<AddressCase>
{
};

TEST_P(ProfileAddress, DropsBlankPartsAndLines)
{
    const AddressCase &c = GetParam();
    // Keeps null and empty apart: nullptr becomes nullopt, while "" becomes a value that is
    // present but empty. Both have to end up dropped.
    const auto text = [](const char *value) -> OptionalText {
        return value ? OptionalText(QString::fromUtf8(value)) : std::nullopt;
    };
    Donor donor = makeDonor(1, "A", "B");
    donor.address = text(c.address);
    donor.city = text(c.city);
    donor.state = text(c.state);
    donor.zipCode = text(c.zip);
    EXPECT_EQ(DonorProfileModel::addressText(donor), QString::fromUtf8(c.expected));
}

// The street is one line; city, state and zip share the next, joined by commas. A line with no
// parts left is dropped with its line break, and a dash appears when both are gone. The lambda
// names each test after its case, so the names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileAddress,
    testing::Values(AddressCase{"Nothing", nullptr, nullptr, nullptr, nullptr, "—"},
                    AddressCase{"OnlyBlanks", " ", "", "  ", nullptr, "—"},
                    AddressCase{"StreetOnly", "1 Main", nullptr, nullptr, nullptr, "1 Main"},
                    AddressCase{"PlaceOnly", nullptr, "Austin", "TX", "78701", "Austin, TX, 78701"},
                    AddressCase{"Both", "1 Main", "Austin", nullptr, "78701", "1 Main\nAustin, 78701"}),
    [](const testing::TestParamInfo<AddressCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qf
