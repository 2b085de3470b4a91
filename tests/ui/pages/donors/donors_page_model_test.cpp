/*
 * Checks the logic behind the donor list: which donors a search finds, what the statistics count
 * and how a row is worded. A static build call handles one list and one query, while a model
 * object keeps both, so donors and query can arrive in either order and the view follows each
 * change. The results are compared mostly as lists of ids in row order. The special donation donor
 * is mixed into several inputs and must not appear in the rows or the counts.
 */
#include "ui/pages/donors/donors_page_model.h"

#include "donor_rows.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

using test::makeDonor;

// Goes through rowDonor, so it also checks that a row number leads back to the right donor after
// filtering.
QList<RowId> listedIds(const DonorsPageView &view)
{
    QList<RowId> ids;
    for (qsizetype row = 0; row < view.rows.size(); ++row)
        ids.append(view.rowDonor(row).id);
    return ids;
}

// Five donors, each findable by exactly one field, plus one whose city and
// notes alone hold the searched letters.
QList<Donor> searchFixture()
{
    Donor byName = makeDonor(1, QStringLiteral("Abelard"), QStringLiteral("Xu"));
    Donor byFamily = makeDonor(2, QStringLiteral("Bo"), QStringLiteral("Yi"));
    byFamily.familyName = QStringLiteral("The Abel House");
    Donor byEnvelope = makeDonor(3, QStringLiteral("Cy"), QStringLiteral("Zo"));
    byEnvelope.envelopeNumber = QStringLiteral("ABE-7");
    Donor byEmail = makeDonor(4, QStringLiteral("Di"), QStringLiteral("Wu"));
    byEmail.email = QStringLiteral("mabel@example.org");
    Donor byPhone = makeDonor(5, QStringLiteral("Ed"), QStringLiteral("Vo"));
    byPhone.phone = QStringLiteral("555-0142");
    Donor cityOnly = makeDonor(6, QStringLiteral("Fay"), QStringLiteral("Un"));
    cityOnly.city = QStringLiteral("Abeline");
    cityOnly.notes = QStringLiteral("abe was here");
    // Last name and family name would read "Abe-family" if run together without a separator. A
    // search for "abe" must not find this donor.
    Donor acrossFields = makeDonor(7, QStringLiteral("Gus"), QStringLiteral("Ab"));
    acrossFields.familyName = QStringLiteral("e-family");
    // The special donor is part of each search, so any case would show it if it slipped through.
    return {byName, byFamily, byEnvelope, byEmail, byPhone, cityOnly, acrossFields, test::specialDonor(8)};
}

// The expected ids are in row order, so a case fails on a wrong order as well as on a wrong
// selection.
struct SearchCase {
    const char *name;
    const char *query;
    QList<RowId> expected;
};

void PrintTo(const SearchCase &c, std::ostream *os)
{
    *os << c.name;
}

class DonorSearch : public testing::TestWithParam<SearchCase>
{
};

TEST_P(DonorSearch, FiltersOnNameFamilyEnvelopeEmailAndPhoneOnly)
{
    const SearchCase &c = GetParam();
    const DonorsPageView view = DonorsPageModel::build(searchFixture(), QString::fromUtf8(c.query));
    EXPECT_EQ(listedIds(view), c.expected);
    // The label counts the rows left after filtering, and the wording stays plural even for one
    // row.
    EXPECT_EQ(view.recordsText, QStringLiteral("%1 records").arg(c.expected.size()));
    EXPECT_EQ(view.showEmptyState, c.expected.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DonorSearch,
    testing::Values(SearchCase{"EmptyListsAllButTheSpecialDonor", "", {1, 2, 3, 4, 5, 6, 7}},
                    SearchCase{"BlankOnlyIsEmpty", "   ", {1, 2, 3, 4, 5, 6, 7}},
                    SearchCase{"CapitalsWithBlanksMatchEveryListedField", "  ABE ", {1, 2, 3, 4}},
                    SearchCase{"FullNameAcrossTheSpace", "abelard x", {1}},
                    SearchCase{"PhoneFragment", "0142", {5}},
                    SearchCase{"NoMatchAcrossFieldBoundaries", "abe-f", {}},
                    SearchCase{"SpecialDonorNeverFoundByName", "collective", {}},
                    SearchCase{"SpecialDonorNeverFoundByEnvelope", "system-special", {}},
                    SearchCase{"NothingMatches", "zzz", {}}),
    [](const testing::TestParamInfo<SearchCase> &info) { return std::string(info.param.name); });

// The search leaves one row, but the figures must still describe the whole list apart from the
// special donor.
TEST(DonorsPageModel, StatisticsCountEveryListedDonorAndIgnoreTheSearch)
{
    Donor a = makeDonor(1, QStringLiteral("Ann"), QStringLiteral("Lee"));
    a.familyName = QStringLiteral("Lee Family");
    a.envelopeNumber = QStringLiteral("12");
    Donor b = makeDonor(2, QStringLiteral("Ben"), QStringLiteral("Lee"));
    b.familyName = QStringLiteral("Lee Family"); // same family counts twice
    b.envelopeNumber = QStringLiteral("   ");    // blank envelope is not counted
    b.activeDonor = false;
    Donor c = makeDonor(3, QStringLiteral("Cal"), QStringLiteral("Ono"));
    c.familyName = QStringLiteral(" ");
    c.envelopeNumber = QStringLiteral("7");

    DonorsPageModel model;
    model.setDonors({a, test::specialDonor(9), b, c});
    model.setSearchQuery(QStringLiteral("cal"));

    // Three donors in all; two active, as Ben is not; two with a family, as the blank one is
    // skipped; two with an envelope, Ann and Cal.
    const DonorStatistics expected{3, 2, 2, 2};
    EXPECT_EQ(model.view().statistics, expected);
    EXPECT_EQ(listedIds(model.view()), QList<RowId>{3});
    model.setSearchQuery(QString());
    EXPECT_EQ(listedIds(model.view()), (QList<RowId>{1, 2, 3}));
}

// A new model has to be usable before any donors arrive, and each delivery replaces the whole list
// while the query stays.
TEST(DonorsPageModel, KeepsTheSearchAcrossDeliveriesAndStartsEmpty)
{
    DonorsPageModel model;
    EXPECT_TRUE(model.view().showEmptyState);
    EXPECT_EQ(model.view().recordsText, QStringLiteral("0 records"));
    EXPECT_EQ(model.view().statistics, DonorStatistics{});

    // The query is set before there are donors, so it has to be remembered and applied when the
    // first list comes in.
    model.setSearchQuery(QStringLiteral("lee"));
    model.setDonors({makeDonor(1, QStringLiteral("Ann"), QStringLiteral("Lee")),
                     makeDonor(2, QStringLiteral("Bob"), QStringLiteral("Ray"))});
    EXPECT_EQ(listedIds(model.view()), QList<RowId>{1});
    model.setDonors({makeDonor(2, QStringLiteral("Bob"), QStringLiteral("Ray")),
                     makeDonor(3, QStringLiteral("Cleo"), QStringLiteral("Leeds"))});
    // Ann Lee is gone with the old list; Cleo is found through "Leeds".
    EXPECT_EQ(listedIds(model.view()), QList<RowId>{3});
    model.setSearchQuery(QString());
    EXPECT_EQ(listedIds(model.view()), (QList<RowId>{2, 3}));
}

TEST(DonorsPageModel, TypingForwardNarrowsAndEditingBackWidensAgain)
{
    DonorsPageModel model;
    model.setDonors(searchFixture());
    // Each step starts from the state the one before left behind. "a" still finds Fay by name,
    // "ab" drops her and "abel" drops ABE-7; going back to "abe" must bring ABE-7 in again. "b e"
    // would match donor 7 if fields were simply joined with a space, "Ab e-family".
    const std::pair<const char *, QList<RowId>> steps[] = {
        {"a", {1, 2, 3, 4, 6, 7}},
        {"ab", {1, 2, 3, 4, 7}},
        {"abe", {1, 2, 3, 4}},
        {"abel", {1, 2, 4}},
        {"abe", {1, 2, 3, 4}},
        {"be", {1, 2, 3, 4}},
        {"b e", {}},
        {"", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto &[typed, expected] : steps) {
        model.setSearchQuery(QString::fromLatin1(typed));
        EXPECT_EQ(listedIds(model.view()), expected) << "after typing " << typed;
    }
    // A query holding the key separator is still compared field by field.
    model.setSearchQuery(QStringLiteral("ab") + QChar(0) + QStringLiteral("e"));
    // In a key joined with that separator, donor 7 would hold "ab", the separator and "e-family"
    // in a row, so a plain search of the whole key would wrongly match.
    EXPECT_TRUE(listedIds(model.view()).isEmpty());
}

// The rule itself is tabled in tests/base/domain/special_donor_test.cpp; the
// page hides exactly the donors it recognises.
TEST(DonorsPageModel, HidesTheSpecialDonorWhateverItsLetterCaseAndBlanks)
{
    // Outer blanks and letter case don't matter, so donor 1 is hidden. Donor 2 has two blanks
    // inside the first name and donor 3 a different last name; both are ordinary donors and stay
    // listed.
    const DonorsPageView view = DonorsPageModel::build(
        {makeDonor(1, QStringLiteral("  SPECIAL donation "), QStringLiteral("collective OFFERING  ")),
         makeDonor(2, QStringLiteral("Special  Donation"), QStringLiteral("Collective Offering")),
         makeDonor(3, QStringLiteral("Special Donation"), QStringLiteral("Offering"))},
        QString());
    EXPECT_EQ(listedIds(view), (QList<RowId>{2, 3}));
    EXPECT_EQ(view.statistics.totalDonors, 2);
}

TEST(DonorsPageModel, RowDisplayValues)
{
    Donor unnamed = makeDonor(1, QStringLiteral(" "), QString());
    unnamed.envelopeNumber = QStringLiteral("   ");
    unnamed.email = QStringLiteral("  ");
    unnamed.activeDonor = false;
    const DonorRowDisplay blank = DonorsPageModel::rowDisplay(unnamed);
    EXPECT_EQ(blank.name, QStringLiteral("Unnamed Donor"));
    EXPECT_EQ(blank.initials, QStringLiteral("?"));
    EXPECT_EQ(blank.email, QStringLiteral("—"));
    EXPECT_EQ(blank.phone, QStringLiteral("—"));
    EXPECT_EQ(blank.envelope, QStringLiteral("—"));
    // Unlike e-mail, phone and envelope, a missing family name stays empty and gets no dash.
    EXPECT_TRUE(blank.familyName.isEmpty());
    EXPECT_FALSE(blank.active);

    Donor full = makeDonor(2, QStringLiteral(" Ruth "), QStringLiteral(" Okafor "));
    full.envelopeNumber = QStringLiteral(" 104 ");
    full.email = QStringLiteral(" ruth@example.org ");
    full.phone = QStringLiteral("(312) 555-0100");
    full.familyName = QStringLiteral(" Okafor Household ");
    const DonorRowDisplay shown = DonorsPageModel::rowDisplay(full);
    // The names are joined as stored and only the outer ends are trimmed. The three blanks are the
    // one after Ruth, the joining space and the one before Okafor.
    EXPECT_EQ(shown.name, QStringLiteral("Ruth   Okafor"));
    EXPECT_EQ(shown.initials, QStringLiteral("RO"));
    EXPECT_EQ(shown.email, QStringLiteral("ruth@example.org"));
    EXPECT_EQ(shown.envelope, QStringLiteral("#104"));
    EXPECT_EQ(shown.phone, QStringLiteral("(312) 555-0100"));
    EXPECT_EQ(shown.familyName, QStringLiteral("Okafor Household"));
    EXPECT_TRUE(shown.active);
}

} // namespace
} // namespace qf
