// The statements page's rules: one row per donor who gave in the year,
// sorted by surname; the fund filter limiting rows, figures and the
// statement; the search over name, family, e-mail and envelope; top
// category and fund with their tie rule; the row's switch; numbered files.
#include "ui/pages/statements/statements_page_model.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Only the id and the two names are set. A test that needs a family name, envelope number or
// e-mail sets it on the returned copy.
Donor donor(RowId id, const QString &first, const QString &last)
{
    Donor d;
    d.id = id;
    d.firstName = first;
    d.lastName = last;
    return d;
}

// The donor and the donation's `donorId` both come from `who`, so the two halves of a row agree.
// The default day lies in 2025, the year the models here are built for, and `std::nullopt` as
// category makes a gift without one.
DonationWithDonor gift(const Donor &who, double amount, const QString &fund, std::optional<RowId> category,
                       const QDate &day = QDate(2025, 5, 4), bool special = false)
{
    DonationWithDonor row;
    row.donor = who;
    row.donation.donorId = who.id;
    row.donation.amount = amount;
    row.donation.fund = fund;
    row.donation.categoryId = category;
    row.donation.donationDate = QDateTime(day, QTime(12, 0));
    row.donation.isSpecialDonation = special;
    return row;
}

// The ids 1 and 2 are the ones the gifts below refer to. Offering is inactive on purpose: gifts
// recorded under it must still show its name.
QList<Category> categories()
{
    Category tithe;
    tithe.id = 1;
    tithe.name = QStringLiteral("Tithe");
    Category offering;
    offering.id = 2;
    offering.name = QStringLiteral("Offering");
    offering.active = false;
    return {tithe, offering};
}

// Each test starts from a 2025 model holding six gifts, of which four count: 10 + 20 + 5 from Ann
// and 7 from Bob, 42.00 in all. The special gift of 500 and the one dated 31 December 2024 must
// stay out of every figure.
class StatementsModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Donor ann = donor(1, QStringLiteral("Ann"), QStringLiteral("Lee"));
        ann.familyName = QStringLiteral("Lee Household");
        // The small "a" matters: a plain comparison by character code would put "adams" after
        // "Lee", so the expected order holds only if case is ignored.
        Donor bob = donor(2, QStringLiteral("Bob"), QStringLiteral("adams"));
        bob.envelopeNumber = QStringLiteral("E-77");
        // Mixed case here lets the search test show that "example.org" still finds him.
        bob.email = QStringLiteral("Bob@Example.org");
        const Donor special =
            donor(3, QStringLiteral("Special Donation"), QStringLiteral("Collective Offering"));
        // Newest first, as the query delivers.
        m_gifts = {gift(ann, 10.0, QStringLiteral("General"), 1, QDate(2025, 9, 1)),
                   gift(bob, 7.0, QStringLiteral(" "), std::nullopt, QDate(2025, 8, 1)),
                   gift(ann, 20.0, QStringLiteral("Missions Fund"), 2, QDate(2025, 7, 1)),
                   gift(special, 500.0, QStringLiteral("General"), 1, QDate(2025, 6, 1), true),
                   gift(ann, 5.0, QStringLiteral("Missions Fund"), 1, QDate(2025, 5, 1)),
                   gift(ann, 99.0, QStringLiteral("General"), 1, QDate(2024, 12, 31))};
        m_model.setCategories(categories());
        m_model.setDonations(m_gifts);
    }

    // Names come in view order, so comparing this list checks the sorting as well as which donors
    // are listed.
    QStringList names() const
    {
        QStringList list;
        for (const StatementRowDisplay &row : *m_model.view().rows)
            list << row.name;
        return list;
    }

    // Kept beside the model so that a test can add or remove gifts and deliver the whole list
    // again; a delivery replaces the earlier one.
    QList<DonationWithDonor> m_gifts;
    StatementsPageModel m_model{2025};
};

TEST_F(StatementsModel, OneRowPerDonorOfTheYearSortedBySurnameWithoutSpecialGifts)
{
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bob adams"), QStringLiteral("Ann Lee")}));
    const StatementsPageView &view = m_model.view();
    EXPECT_EQ(view.donorCount, 2);
    EXPECT_EQ(view.donationCount, 4);
    // 1000 + 700 + 2000 + 500 cents; the special gift and the 2024 gift are left out.
    EXPECT_EQ(view.totalCents, 4200);
    EXPECT_EQ(view.recordsText, QStringLiteral("2 donors"));
    // Bob's fund is a single blank. It is counted as General, so no blank choice appears among the
    // funds.
    EXPECT_EQ(view.fundOptions, (QStringList{QStringLiteral("General"), QStringLiteral("Missions Fund")}));

    const StatementRowDisplay &ann = view.rows->at(1);
    EXPECT_EQ(ann.donations, 3);
    EXPECT_EQ(ann.total, QStringLiteral("$35.00"));
    // Ranked by amount, not by number of gifts: Offering has one gift of 20, Tithe has two that
    // make 15.
    EXPECT_EQ(ann.topCategory, QStringLiteral("Offering")); // an inactive category is still named
    EXPECT_TRUE(ann.categoryBadge);
    // Missions Fund leads with 20 + 5 = 25 against 10 for General.
    EXPECT_EQ(ann.topFund, QStringLiteral("Missions Fund"));
    const StatementRowDisplay &bob = view.rows->at(0);
    // A gift without a category still gets a text to show, but no badge.
    EXPECT_EQ(bob.topCategory, QStringLiteral("Uncategorized"));
    EXPECT_FALSE(bob.categoryBadge);
    EXPECT_EQ(bob.topFund, QStringLiteral("General"));
}

TEST_F(StatementsModel, FundFilterLimitsRowsFiguresAndTheStatement)
{
    // Only Ann's gifts of 20 and 5 are in this fund, so Bob's row goes and the total becomes 2500
    // cents.
    m_model.setFund(QStringLiteral("Missions Fund"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Ann Lee")});
    EXPECT_EQ(m_model.view().donationCount, 2);
    EXPECT_EQ(m_model.view().totalCents, 2500);
    // The argument is the row's place in the current view. Under the filter Ann is row 0; without
    // it she is row 1, as further down.
    const std::optional<StatementRequest> request = m_model.request(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->donations.size(), 2);
    EXPECT_EQ(request->fund, QStringLiteral("Missions Fund"));
    EXPECT_EQ(request->donations.first().donation.amount, 20.0); // newest first

    // The fund's last gift goes: the filter falls back to "All".
    m_gifts.removeIf(
        [](const DonationWithDonor &row) { return row.donation.fund == QLatin1String("Missions Fund"); });
    m_model.setDonations(m_gifts);
    EXPECT_EQ(m_model.fund(), QStringLiteral("All"));
    EXPECT_EQ(m_model.view().donorCount, 2);
    // "All" is a choice in the filter, not a fund: the statement gets an empty fund when nothing
    // is filtered.
    EXPECT_TRUE(m_model.request(1)->fund.isEmpty());
}

TEST_F(StatementsModel, SearchCoversNameFamilyEmailAndEnvelope)
{
    // Each search replaces the one before on the same model. The first case shows that outer
    // blanks and case are ignored, and the last that an empty text brings both donors back.
    const std::vector<std::pair<QString, QStringList>> cases{
        {QStringLiteral("  LEE "), {QStringLiteral("Ann Lee")}},
        {QStringLiteral("household"), {QStringLiteral("Ann Lee")}},
        {QStringLiteral("example.org"), {QStringLiteral("Bob adams")}},
        {QStringLiteral("e-77"), {QStringLiteral("Bob adams")}},
        {QStringLiteral("zzz"), {}},
        {QString(), {QStringLiteral("Bob adams"), QStringLiteral("Ann Lee")}}};
    for (const auto &[search, expected] : cases) {
        m_model.setSearch(search);
        EXPECT_EQ(names(), expected) << search.toStdString();
    }
    m_model.setSearch(QStringLiteral("zzz"));
    EXPECT_TRUE(m_model.view().empty);
    // The figures follow the search as the rows do, so no match means a total of zero.
    EXPECT_EQ(m_model.view().totalCents, 0);
}

TEST_F(StatementsModel, EqualTotalsGoToTheNameMetFirstNewestFirst)
{
    const Donor cy = donor(4, QStringLiteral("Cy"), QStringLiteral("Zed"));
    // Both funds and both categories come to 0.30, so only the order decides. The newest gift, of
    // 2 March, names B Fund and Offering; sorting by name would give A Fund, and the lowest id
    // would give Tithe.
    m_model.setDonations({gift(cy, 0.1, QStringLiteral("B Fund"), 2, QDate(2025, 3, 2)),
                          gift(cy, 0.2, QStringLiteral("A Fund"), 1, QDate(2025, 3, 1)),
                          gift(cy, 0.2, QStringLiteral("B Fund"), 2, QDate(2025, 2, 1)),
                          gift(cy, 0.1, QStringLiteral("A Fund"), 1, QDate(2025, 1, 1))});
    EXPECT_EQ(m_model.view().rows->at(0).topCategory, QStringLiteral("Offering"));
    EXPECT_EQ(m_model.view().rows->at(0).topFund, QStringLiteral("B Fund"));
}

TEST_F(StatementsModel, DetailedSwitchSurvivesADeliveryAndReachesTheStatement)
{
    m_model.setDetailed(1, true);
    // The delivery builds the rows anew, so the switch has to be remembered outside them to still
    // be on for Ann and off for Bob.
    m_model.setDonations(m_gifts);
    EXPECT_TRUE(m_model.view().rows->at(1).detailed);
    EXPECT_FALSE(m_model.view().rows->at(0).detailed);
    EXPECT_TRUE(m_model.request(1)->detailed);
    EXPECT_EQ(StatementsPageModel::openLogText(*m_model.request(1)),
              QStringLiteral("Opened detailed statement for Ann Lee (2025 · $35.00)"));
    // The list for a full run holds both rows, whichever way their switches stand.
    EXPECT_EQ(m_model.requests().size(), 2);
}

TEST_F(StatementsModel, DonorsSharingANameGetNumberedFiles)
{
    const Donor maria1 = donor(5, QStringLiteral("Maria"), QStringLiteral("Garcia"));
    const Donor maria2 = donor(6, QStringLiteral("Maria"), QStringLiteral("Garcia"));
    // Same first name, surname and year would give both donors the same file name. Each of the two
    // therefore gets a number made of the year and the donor id padded to six digits, so id 5
    // gives 000005. Bob and Ann keep the plain form.
    m_gifts << gift(maria1, 1.0, QStringLiteral("General"), 1)
            << gift(maria2, 2.0, QStringLiteral("General"), 1);
    m_model.setDonations(m_gifts);
    QStringList files;
    for (const StatementRequest &request : m_model.requests())
        files << StatementPdfService::fileName(request);
    EXPECT_EQ(
        files,
        (QStringList{QStringLiteral("Bob_adams_Contribution_Statement_2025_Summary.pdf"),
                     QStringLiteral("Maria_Garcia_Contribution_Statement_2025_Summary_STMT-2025-000005.pdf"),
                     QStringLiteral("Maria_Garcia_Contribution_Statement_2025_Summary_STMT-2025-000006.pdf"),
                     QStringLiteral("Ann_Lee_Contribution_Statement_2025_Summary.pdf")}));
}

// Donors who share a family name and an envelope number get one statement
// when households are chosen; a shared family name alone, or a shared
// envelope under another family name, does not make a household.
TEST(StatementsHouseholds, DonorsSharingFamilyAndEnvelopeShareOneStatement)
{
    // The surname is Smith for everyone while the family name varies, so grouping by surname
    // instead of family name would show up as a wrong household.
    const auto member = [](RowId id, const QString &first, const QString &family, const QString &envelope) {
        Donor d = donor(id, first, QStringLiteral("Smith"));
        d.familyName = family;
        d.envelopeNumber = envelope;
        return d;
    };
    const Donor john = member(1, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("12"));
    // Differs from John's entries in case and outer blanks only, and must still match them.
    Donor mary = member(2, QStringLiteral("Mary"), QStringLiteral(" smith "), QStringLiteral("12 "));
    mary.email = QStringLiteral("mary@example.org");
    const Donor ann = member(3, QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("13"));
    // An empty envelope number never joins him to the other Smiths.
    const Donor bob = member(4, QStringLiteral("Bob"), QStringLiteral("Smith"), QString());
    const Donor cy = member(5, QStringLiteral("Cy"), QStringLiteral("Jones"), QStringLiteral("12"));
    const Donor dee = member(6, QStringLiteral("Dee"), QStringLiteral("Smith"), QStringLiteral("13"));
    // Every gift of John and Mary's household was recorded under John.
    const QList<DonationWithDonor> gifts{gift(john, 100.0, QStringLiteral("General"), 1, QDate(2025, 9, 1)),
                                         gift(ann, 20.0, QStringLiteral("General"), 1, QDate(2025, 8, 1)),
                                         gift(bob, 5.0, QStringLiteral("General"), 1, QDate(2025, 7, 1)),
                                         gift(cy, 7.0, QStringLiteral("General"), 1, QDate(2025, 6, 1)),
                                         gift(dee, 30.0, QStringLiteral("General"), 1, QDate(2025, 5, 1)),
                                         gift(john, 50.0, QStringLiteral("General"), 1, QDate(2025, 4, 1))};
    StatementsPageModel model(2025);
    model.setDonations(gifts);
    // Mary appears in no gift, so this list is the only way the model learns of her; without it
    // John's household would have one member.
    model.setDonors({john, mary, ann, bob, cy, dee});
    // The model is captured by reference, so each call reads the view as it is then, giving name,
    // number of gifts and total.
    const auto rows = [&model] {
        QStringList list;
        for (const StatementRowDisplay &row : *model.view().rows)
            list << QStringLiteral("%1 %2 %3").arg(row.name).arg(row.donations).arg(row.total);
        return list;
    };
    // Off by default: one statement per donor who gave.
    EXPECT_FALSE(model.households());
    // All surnames are equal here, so the first names settle the order.
    EXPECT_EQ(rows(), (QStringList{"Ann Smith 1 $20.00", "Bob Smith 1 $5.00", "Cy Smith 1 $7.00",
                                   "Dee Smith 1 $30.00", "John Smith 2 $150.00"}));

    model.setHouseholds(true);
    // Ann's 20 and Dee's 30 become one row of 50. John's 100 + 50 stays 150, since Mary adds her
    // name but no gift.
    EXPECT_EQ(rows(), (QStringList{"Ann and Dee Smith 2 $50.00", "Bob Smith 1 $5.00", "Cy Smith 1 $7.00",
                                   "John and Mary Smith 2 $150.00"}));
    EXPECT_EQ(model.view().donorCount, 4);
    // Row 3 is John and Mary; the earlier rows are Ann and Dee, Bob, and Cy.
    const StatementRequest household = *model.request(3);
    EXPECT_EQ(household.donor.id, 1);
    ASSERT_EQ(household.household.size(), 2);
    EXPECT_EQ(household.household.at(1).id, 2); // Mary, who gave nothing under her own name
    EXPECT_EQ(household.donations.size(), 2);
    EXPECT_EQ(StatementPdfService::fileName(household),
              QStringLiteral("John_and_Mary_Smith_Contribution_Statement_2025_Summary.pdf"));
    EXPECT_EQ(StatementsPageModel::openLogText(household),
              QStringLiteral("Opened summary statement for John and Mary Smith (2025 · $150.00)"));
    EXPECT_FALSE(model.request(1)->isHousehold()); // Bob: no envelope
    EXPECT_FALSE(model.request(2)->isHousehold()); // Cy: John's envelope, another family

    // A member's e-mail finds the household; the detailed switch belongs to its first member.
    model.setSearch(QStringLiteral("mary@"));
    EXPECT_EQ(rows(), QStringList{"John and Mary Smith 2 $150.00"});
    // The 1 is John's donor id, not a row: the search leaves a single row, which is row 0.
    model.setDetailed(1, true);
    EXPECT_TRUE(model.request(0)->detailed);

    // The search has to go first. Without households Mary has no row, and "mary@" would match none
    // of the five donors who gave.
    model.setSearch({});
    model.setHouseholds(false);
    EXPECT_EQ(model.view().donorCount, 5);
}

} // namespace
} // namespace qf
