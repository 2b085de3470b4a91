/*
 * Checks how funds and categories are saved, renamed and deleted, and what that does to the
 * donations and expenses that use them. A donation names its fund by text and an expense by id, so
 * a rename leaves donations behind unless the save moves them, and a delete has to look at both.
 * The tests write through the stores and read back through balances, raw SQL and the activity log.
 * This holds the in-use count, the rename and the balances to one reading of a fund text, and a
 * write and its log entry to succeeding or failing together.
 */
#include "data/activity/activity_log_service.h"
#include "data/database/database_test_support.h"
#include "data/stores/balance_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "support/log_refusal.h"
#include "support/scoped_time_zone.h"

using namespace qf;
using namespace qf::test;

namespace {

// Local time, at noon unless a test asks for an hour. Noon keeps ordinary records away from the
// edges of a day; hours 0 and 23 are for tests of the year's edges.
QDateTime localDate(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// Seeds a donor but no fund, so the fund counts in the tests are just the funds they add
// themselves.
class FundCategoryStoreTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ada");
        donor.lastName = QStringLiteral("Lovelace");
        m_donor = await(DonorStore(db()).insertDonor(donor));
    }

    // Makes a new store on each call. What a test reads back therefore has to come from the
    // database, not from an object that did the write.
    FundCategoryStore store() { return FundCategoryStore(db()); }

    // Uses insertFund, which doesn't refuse a name already taken as saveFund does. That is how a
    // test can set up two funds whose names differ only in case.
    RowId addFund(const QString &name)
    {
        FundsCompanion fund;
        fund.name = name;
        return await(store().insertFund(fund));
    }

    // The fund is stored as text and need not match a fund in the table, while the category is an
    // optional id.
    RowId addDonation(double amount, const QString &fund, const QDateTime &date = localDate(2026, 3, 1),
                      std::optional<RowId> category = std::nullopt)
    {
        DonationsCompanion donation;
        donation.donorId = m_donor;
        donation.amount = amount;
        donation.fund = fund;
        donation.donationDate = date;
        donation.categoryId = category;
        return await(DonationStore(db()).insertDonation(donation));
    }

    // The other way round from a donation: the fund is an id and the category is text.
    RowId addExpense(RowId fund, double amount, const QString &category = QStringLiteral("Utilities"),
                     const QDateTime &date = localDate(2026, 3, 1))
    {
        ExpensesCompanion expense;
        expense.fundId = fund;
        expense.amount = amount;
        expense.category = category;
        expense.payee = QStringLiteral("City Power");
        expense.paymentMethod = QStringLiteral("Check");
        expense.expenseDate = date;
        return await(ExpenseStore(db()).insertExpense(expense));
    }

    // Reads the column directly, in the order the gifts were added, so a test sees the exact text,
    // spaces included, and not a trimmed form.
    QStringList donationFunds()
    {
        QStringList funds;
        for (const QVariantList &row :
             await(db().customSelect(QStringLiteral("SELECT fund FROM donations ORDER BY id"))))
            funds << row.value(0).toString();
        return funds;
    }

    // An unknown id marks the test failed and returns an empty fund, so the rest of the test still
    // runs.
    Fund fund(RowId id)
    {
        for (const Fund &fund : await(store().getAllFunds()))
            if (fund.id == id)
                return fund;
        ADD_FAILURE() << "no fund " << id;
        return {};
    }

    RowId m_donor = 0;
};

// Leaves isNew at its default, where rename() sets it to false.
FundSave newFund(const QString &name)
{
    FundSave save;
    save.fund.name = name;
    return save;
}

// Takes the fund as read from the database and changes its name. With move set, the save also
// names the old text whose donations should follow.
FundSave rename(Fund fund, const QString &name, bool move)
{
    FundSave save;
    save.isNew = false;
    // The old name has to be kept before the next step overwrites it; otherwise the save would
    // look for donations under the new name.
    if (move)
        save.moveDonationsFrom = fund.name;
    fund.name = name;
    save.fund = fund;
    return save;
}

} // namespace

TEST_F(FundCategoryStoreTest, FundNamesAreUniqueIgnoringCaseAndSpaces)
{
    const RowId building = addFund(QStringLiteral("Building"));
    const RowId missions = addFund(QStringLiteral("Missions"));

    // Without its spaces and letter case this is "building", which is taken. The result gives the
    // name as stored, "Building", and not as typed.
    const FundSaveResult refused = await(store().saveFund(newFund(QStringLiteral(" bUILDING "))));
    ASSERT_TRUE(refused.takenBy.has_value());
    EXPECT_EQ(*refused.takenBy, QStringLiteral("Building"));
    // The same check applies when an existing fund is renamed, and the fund then keeps its old
    // name.
    EXPECT_TRUE(await(store().saveFund(rename(fund(missions), QStringLiteral("building"), false))).takenBy);
    EXPECT_EQ(await(store().getAllFunds()).size(), 2);
    EXPECT_EQ(fund(missions).name, QStringLiteral("Missions"));

    // A fund may change the letter case of its own name.
    const FundSaveResult own =
        await(store().saveFund(rename(fund(building), QStringLiteral("BUILDING"), false)));
    EXPECT_FALSE(own.takenBy.has_value());
    EXPECT_EQ(fund(building).name, QStringLiteral("BUILDING"));
    const FundSaveResult added = await(store().saveFund(newFund(QStringLiteral("Youth"))));
    EXPECT_FALSE(added.takenBy.has_value());
    EXPECT_EQ(fund(added.id).name, QStringLiteral("Youth"));
}

// Two names that clash can already be in the table. Saving one of them with its name unchanged
// must not be refused, or its description could never be edited.
TEST_F(FundCategoryStoreTest, StoredDuplicatesAreLeftAloneAndStayEditable)
{
    const RowId first = addFund(QStringLiteral("Missions"));
    addFund(QStringLiteral("missions"));
    Fund edited = fund(first);
    edited.description = OptionalText(QStringLiteral("Overseas work"));
    FundSave save;
    save.isNew = false;
    save.fund = edited;
    EXPECT_FALSE(await(store().saveFund(save)).takenBy.has_value());
    EXPECT_EQ(fund(first).description, OptionalText(QStringLiteral("Overseas work")));
    EXPECT_EQ(await(store().getAllFunds()).size(), 2);
}

TEST_F(FundCategoryStoreTest, RenameMovesTheOldNamesDonationsOnlyWhenAsked)
{
    const RowId building = addFund(QStringLiteral("Building"));
    addFund(QStringLiteral("Missions"));
    addDonation(100.0, QStringLiteral(" Building "));
    addDonation(20.0, QStringLiteral("building")); // another text: never this fund's
    addDonation(5.0, QStringLiteral("Missions"));
    // The gift to " Building " counts because spaces are trimmed, but the one to "building"
    // doesn't: letter case matters for donation texts, though not for the check on names already
    // taken.
    EXPECT_EQ(await(store().countDonationsForFund(QStringLiteral("Building"))), 1);

    await(store().saveFund(rename(fund(building), QStringLiteral("Building Fund"), true)));
    // The moved gift gets the new name exactly, without the spaces it had before, and the other
    // two texts stay as they were.
    EXPECT_EQ(donationFunds(), (QStringList{QStringLiteral("Building Fund"), QStringLiteral("building"),
                                            QStringLiteral("Missions")}));
    const QList<FundBalance> balances = await(BalanceStore(db()).getFundBalances(2026));
    EXPECT_EQ(balances[0].fund.name, QStringLiteral("Building Fund"));
    EXPECT_EQ(balances[0].totalDonations, 100.0);

    // "No": the donations keep the old text, as before.
    await(store().saveFund(rename(fund(building), QStringLiteral("New Roof"), false)));
    EXPECT_EQ(donationFunds().first(), QStringLiteral("Building Fund"));
    // The renamed fund now comes after "Missions", at index 1. It shows 0.0 because the 100.00 is
    // still under "Building Fund", a text that no fund matches any more.
    EXPECT_EQ(await(BalanceStore(db()).getFundBalances(2026))[1].totalDonations, 0.0);
}

TEST_F(FundCategoryStoreTest, RenamingGeneralAlsoMovesBlankFundTexts)
{
    const RowId general = addFund(QStringLiteral("General"));
    addDonation(10.0, QString());
    addDonation(15.0, QStringLiteral("General"));
    // The empty text and the exact one both count as "General".
    EXPECT_EQ(await(store().countDonationsForFund(QStringLiteral("General"))), 2);
    // The blank gift has to be rewritten too. Left empty, it would still be read as "General" and
    // drop out of the renamed fund's balance.
    await(store().saveFund(rename(fund(general), QStringLiteral("General Fund"), true)));
    EXPECT_EQ(donationFunds(), (QStringList{QStringLiteral("General Fund"), QStringLiteral("General Fund")}));
}

TEST_F(FundCategoryStoreTest, InUseCountRenameAndBalancesReadFundTextsAlike)
{
    // White space that Qt trims but SQL's trim() keeps by default: no-break
    // space, form feed, vertical tab, ideographic space, line separator.
    const RowId building = addFund(QStringLiteral("Building"));
    const RowId general = addFund(QStringLiteral("General"));
    // Each spelling comes down to "Building" once Qt's white space is trimmed. If one of the
    // readers trimmed less, its total or count would fall short of the five.
    const QStringList spellings = {QStringLiteral("Building\u00A0"), QStringLiteral("\fBuilding"),
                                   QStringLiteral("Building\v"), QStringLiteral("\u3000Building"),
                                   QStringLiteral("\u2028Building\u202F")};
    for (const QString &spelling : spellings)
        addDonation(10.0, spelling);
    addDonation(1.0, QStringLiteral("\u00A0\f")); // blank: "General"

    const QList<FundBalance> balances = await(BalanceStore(db()).getFundBalances(2026));
    ASSERT_EQ(balances.size(), 2);
    // Five gifts of 10.00 under five spellings make 50.00, and the blank one goes to "General".
    EXPECT_EQ(balances[0].totalDonations, 50.0);
    EXPECT_EQ(balances[1].totalDonations, 1.0);
    EXPECT_EQ(await(store().countDonationsForFund(QStringLiteral("Building"))), 5);
    EXPECT_EQ(await(store().countDonationsForFund(QStringLiteral("General"))), 1);
    // The delete has to count gifts the same way as the balances. If it missed these spellings, it
    // would remove a fund that still has 50.00 in its balance.
    const UsageCheck refused = await(store().deleteFundIfUnused(building));
    EXPECT_FALSE(refused.deleted);
    EXPECT_EQ(refused.donations, 5);
    EXPECT_FALSE(await(store().deleteFundIfUnused(general)).deleted);
    // The key function is usable where the schema is not trusted (a view).
    await(db().customStatement(
        QStringLiteral("CREATE VIEW fund_keys AS SELECT fund_key(fund) AS fund FROM donations")));
    // The view has to find the same five gifts as the count above, although it reaches the key
    // function from inside the schema.
    EXPECT_EQ(
        await(db().customSelect(QStringLiteral("SELECT count(*) FROM fund_keys WHERE fund = 'Building'")))
            .value(0)
            .value(0)
            .toInt(),
        5);

    await(store().saveFund(rename(fund(building), QStringLiteral("Building Fund"), true)));
    await(store().saveFund(rename(fund(general), QStringLiteral("General Fund"), true)));
    // Expects the five gifts first and the blank one last, in the order they were added, with each
    // odd spelling replaced by the plain new name.
    QStringList moved(5, QStringLiteral("Building Fund"));
    moved << QStringLiteral("General Fund");
    EXPECT_EQ(donationFunds(), moved);
}

TEST_F(FundCategoryStoreTest, AFundInUseIsNotDeleted)
{
    const RowId building = addFund(QStringLiteral("Building"));
    const RowId unused = addFund(QStringLiteral("Unused"));
    const RowId repairs = addFund(QStringLiteral("Repairs")); // paid from, never given to
    addDonation(100.0, QStringLiteral("Building"));
    addDonation(50.0, QStringLiteral("Building"), localDate(2019, 5, 1)); // any year counts
    addExpense(building, 30.0);
    addExpense(repairs, 12.0, QStringLiteral("Maintenance"), localDate(2018, 2, 1));

    const UsageCheck refused = await(store().deleteFundIfUnused(building));
    EXPECT_FALSE(refused.deleted);
    // Both gifts count, the one of 2019 included: a delete affects the whole history, so the check
    // isn't limited to a year as the balances are.
    EXPECT_EQ(refused.donations, 2);
    EXPECT_EQ(refused.expenses, 1);
    // Expenses alone are enough to keep a fund, even with no gift to its name.
    const UsageCheck expensesOnly = await(store().deleteFundIfUnused(repairs));
    EXPECT_FALSE(expensesOnly.deleted);
    EXPECT_EQ(expensesOnly.donations, 0);
    EXPECT_EQ(expensesOnly.expenses, 1);
    // Three funds still, so neither refusal deleted anything.
    EXPECT_EQ(await(store().getAllFunds()).size(), 3);

    const UsageCheck done = await(store().deleteFundIfUnused(unused));
    EXPECT_TRUE(done.deleted);
    EXPECT_EQ(await(store().getAllFunds()).size(), 2);
}

// A donation points to its category by id, so the usage check has no text to match here.
TEST_F(FundCategoryStoreTest, ADonationCategoryInUseIsNotDeleted)
{
    CategoriesCompanion form;
    form.name = QStringLiteral("Tithe");
    const RowId tithe = await(store().insertCategory(form));
    // The form is used again with another name, so the two categories differ in nothing else.
    form.name = QStringLiteral("Unused");
    const RowId unused = await(store().insertCategory(form));
    addDonation(10.0, QStringLiteral("General"), localDate(2026, 1, 5), tithe);

    const UsageCheck refused = await(store().deleteCategoryIfUnused(tithe));
    EXPECT_FALSE(refused.deleted);
    EXPECT_EQ(refused.donations, 1);
    EXPECT_TRUE(await(store().deleteCategoryIfUnused(unused)).deleted);
    EXPECT_EQ(await(store().getAllCategories()).size(), 1);
}

// An expense stores the category's name as text when it is entered. Neither the rename nor the
// delete rewrites it, so old expenses go on showing "Utilities" when no category has that name.
TEST_F(FundCategoryStoreTest, ExpensesKeepTheirCategoryTextWhenTheCategoryChangesOrGoes)
{
    ExpenseCategoriesCompanion form;
    form.name = QStringLiteral("Utilities");
    const RowId utilities = await(store().insertExpenseCategory(form));
    const RowId fundId = addFund(QStringLiteral("General"));
    addExpense(fundId, 80.0, QStringLiteral("Utilities"));

    ExpenseCategory renamed = await(store().getActiveExpenseCategories()).first();
    renamed.name = QStringLiteral("Power & Water");
    await(store().updateExpenseCategory(renamed));
    EXPECT_EQ(await(ExpenseStore(db()).getAllExpenses()).first().category, QStringLiteral("Utilities"));
    await(store().deleteExpenseCategory(utilities));
    EXPECT_EQ(await(ExpenseStore(db()).getAllExpenses()).first().category, QStringLiteral("Utilities"));
}

TEST_F(FundCategoryStoreTest, InactiveCategoriesAreNotOfferedForNewRecords)
{
    CategoriesCompanion category;
    category.name = QStringLiteral("Retired");
    category.active = false;
    await(store().insertCategory(category));
    ExpenseCategoriesCompanion expenseCategory;
    expenseCategory.name = QStringLiteral("Retired");
    expenseCategory.active = false;
    await(store().insertExpenseCategory(expenseCategory));
    EXPECT_TRUE(await(store().getActiveCategories()).isEmpty());
    EXPECT_TRUE(await(store().getActiveExpenseCategories()).isEmpty());
    // The inactive category is left out of the choices but still stored, so records that use it
    // can still find it.
    EXPECT_EQ(await(store().getAllCategories()).size(), 1);
}

// The amounts double from gift to gift, so a total shows which gifts went into it: 30.0 can only
// be 10 + 20, and 160.0 only the gift of the last evening.
TEST_F(FundCategoryStoreTest, YearBalancesFollowTheFundKey)
{
    // Set before the dates are built, as they are local times. Chicago is six hours behind UTC in
    // winter, so 23:00 on 31 December 2026 is 05:00 UTC on 1 January 2027. A year cut in UTC would
    // lose the 160.00 gift.
    ScopedTimeZone zone("America/Chicago");
    const RowId general = addFund(QStringLiteral("General"));
    const RowId building = addFund(QStringLiteral("Building"));
    addDonation(10.0, QString());                                                // blank: "General"
    addDonation(20.0, QStringLiteral("  "));                                     // blank too
    addDonation(40.0, QStringLiteral("general"));                                // letter case: no fund
    addDonation(80.0, QStringLiteral("Building"), localDate(2025, 6, 1));        // other year
    addDonation(160.0, QStringLiteral("Building"), localDate(2026, 12, 31, 23)); // late on the last evening
    addDonation(320.0, QStringLiteral("Building"), localDate(2027, 1, 1, 0));    // next year already
    // The first moment of 2026 counts. The expense below, an hour earlier in local time, belongs
    // to 2025, though in UTC it already falls in 2026.
    addExpense(building, 1.0, QStringLiteral("Utilities"), localDate(2026, 1, 1, 0));
    addExpense(general, 2.0, QStringLiteral("Utilities"), localDate(2025, 12, 31, 23));

    const QList<FundBalance> balances = await(BalanceStore(db()).getFundBalances(2026));
    ASSERT_EQ(balances.size(), 2);
    // "Building" was added second and still comes first, so the indexes below follow the names and
    // not the order of insertion.
    EXPECT_EQ(balances[0].fund.id, building);
    EXPECT_EQ(balances[0].totalDonations, 160.0);
    EXPECT_EQ(balances[0].totalExpenses, 1.0);
    EXPECT_EQ(balances[1].fund.id, general);
    EXPECT_EQ(balances[1].totalDonations, 30.0);
    EXPECT_EQ(balances[1].totalExpenses, 0.0);
}

// A write that may be refused records its entry only when it changes
// something; a refused entry undoes the whole write.
TEST_F(FundCategoryStoreTest, AnEntryGoesInWithItsWriteAndOnlyThen)
{
    const RowId building = addFund(QStringLiteral("Building"));
    const RowId unused = addFund(QStringLiteral("Unused"));
    addDonation(100.0, QStringLiteral("Building"));
    CategoriesCompanion form;
    form.name = QStringLiteral("Tithe");
    const RowId tithe = await(store().insertCategory(form));
    // Uses both the fund and the category, so the two refused deletes below each have a record
    // that stands in their way.
    addDonation(10.0, QStringLiteral("Building"), localDate(2026, 1, 5), tithe);
    // The action text is what entries() reads back, so each call passes a different one to show
    // which write was recorded.
    const auto entry = [](const char *action) {
        return ActivityLogService::entry(QString::fromLatin1(action), QString(), QStringLiteral("Funds"));
    };
    // Ordered by id, so the list also shows the order in which the entries were written.
    const auto entries = [this] {
        QStringList actions;
        for (const QVariantList &row :
             await(db().customSelect(QStringLiteral("SELECT action FROM activity_logs ORDER BY id"))))
            actions << row.value(0).toString();
        return actions;
    };

    // Refused: nothing written, nothing recorded.
    EXPECT_TRUE(await(store().saveFund(newFund(QStringLiteral(" building ")), entry("Taken"))).takenBy);
    EXPECT_FALSE(await(store().deleteFundIfUnused(building, entry("In use"))).deleted);
    EXPECT_FALSE(await(store().deleteCategoryIfUnused(tithe, entry("Category in use"))).deleted);
    EXPECT_TRUE(entries().isEmpty());

    // Done: one entry each.
    await(store().saveFund(newFund(QStringLiteral("Missions")), entry("Created")));
    EXPECT_TRUE(await(store().deleteFundIfUnused(unused, entry("Deleted"))).deleted);
    // The three refused actions are missing from the list, and the two that went through stand in
    // the order they were done.
    EXPECT_EQ(entries(), (QStringList{"Created", "Deleted"}));

    // The entry refused: the rename and the donations it moves stay as they were.
    refuseLogEntries(db());
    // Log entries are refused from here on, which is why the writes that should succeed come
    // earlier. This save would change the fund and both its donations before or after the entry,
    // so the failure has to undo them together.
    EXPECT_THROW(
        await(store().saveFund(rename(fund(building), QStringLiteral("Roof"), true), entry("Renamed"))),
        std::runtime_error);
    EXPECT_EQ(fund(building).name, QStringLiteral("Building"));
    EXPECT_EQ(donationFunds(), (QStringList{"Building", "Building"}));
    // The spare fund itself is stored, because insertFund is called here without an entry. It is
    // the delete that carries one and has to be undone.
    EXPECT_THROW(await(store().deleteFundIfUnused(addFund(QStringLiteral("Spare")), entry("Deleted"))),
                 std::runtime_error);
    // "Building", "Missions" and "Spare": the last is still there because its delete was undone
    // with the refused entry.
    EXPECT_EQ(await(store().getAllFunds()).size(), 3);
    EXPECT_EQ(entries(), (QStringList{"Created", "Deleted"}));
}
