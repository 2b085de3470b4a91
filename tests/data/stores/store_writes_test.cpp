// The typed writes that replaced raw statements (setup's lists, the password
// upgrade) and the counts pages read instead of whole lists.

#include "data/database/database_test_support.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/user_activity_store.h"

using namespace qf;
using namespace qf::test;

// Runs store writes against the fixture's database and reads the rows back through the stores to
// see what was really saved. await gives a call's result, while failureOf gives its error text,
// with an empty string standing for success. Accounts are made with addUser and looked up by id
// with userById, so the password checks see the stored row and not the object in memory. The list
// and donation tests call their stores directly.
class StoreWritesTest : public DatabaseTest
{
protected:
    // Inserts the account and then reads it back, so the returned User carries the id the database
    // gave it and can be passed to updateUser.
    User addUser(const QString &username, const QString &password)
    {
        UsersCompanion form;
        form.fullName = username;
        form.username = username;
        form.password = password;
        const RowId id = await(UserActivityStore(db()).insertUser(form));
        return *userById(id);
    }
    // Scans the whole user list and gives nullopt for an unknown id; a caller that dereferences
    // the result must know the row exists.
    std::optional<User> userById(RowId id)
    {
        for (const User &user : await(UserActivityStore(db()).getAllUsers()))
            if (user.id == id)
                return user;
        return std::nullopt;
    }
};

TEST_F(StoreWritesTest, UpdateUserFailsWhenTheAccountIsGone)
{
    User user = addUser(QStringLiteral("ada"), QStringLiteral("h1"));
    user.password = QStringLiteral("h2");
    EXPECT_EQ(failureOf(UserActivityStore(db()).updateUser(user)), "");
    EXPECT_EQ(userById(user.id)->password, "h2");

    // The object still holds the id of the deleted row, so the next update matches nothing and has
    // to report that instead of passing silently.
    await(UserActivityStore(db()).deleteUser(user.id));
    user.password = QStringLiteral("h3");
    EXPECT_EQ(failureOf(UserActivityStore(db()).updateUser(user)), "This account no longer exists.");
}

TEST_F(StoreWritesTest, CountUsersFollowsTheTable)
{
    EXPECT_EQ(await(UserActivityStore(db()).countUsers()), 0);
    addUser(QStringLiteral("ada"), QStringLiteral("h"));
    addUser(QStringLiteral("bob"), QStringLiteral("h"));
    EXPECT_EQ(await(UserActivityStore(db()).countUsers()), 2);
}

TEST_F(StoreWritesTest, PasswordHashesReplaceOnlyValuesThatAreStillAsRead)
{
    const User clear = addUser(QStringLiteral("ada"), QStringLiteral("plain"));
    const User changed = addUser(QStringLiteral("bob"), QStringLiteral("new-hash"));
    // An entry is the id, the password as it was read and the hash to store. Ada's row still holds
    // "plain" and is replaced; Bob's holds "new-hash", not "old-plain", and is kept; id 999 has no
    // row. That makes the count 1.
    const int count = await(UserActivityStore(db()).updatePasswordHashes(
        {{clear.id, QStringLiteral("plain"), QStringLiteral("hash-a")},
         {changed.id, QStringLiteral("old-plain"), QStringLiteral("hash-b")}, // replaced meanwhile
         {999, QStringLiteral("x"), QStringLiteral("y")}}));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(userById(clear.id)->password, "hash-a");
    EXPECT_EQ(userById(changed.id)->password, "new-hash");
}

TEST_F(StoreWritesTest, ReplacingAListKeepsOnlyTheNewNamesWithTheirDescriptions)
{
    const FundCategoryStore lists(db());
    FundsCompanion oldFund;
    oldFund.name = QStringLiteral("Old");
    // Starts inactive, so the later check that both funds are active also shows that the flag is
    // not carried over from the old list.
    oldFund.active = false;
    await(lists.insertFund(oldFund));

    await(lists.replaceFundNames({QStringLiteral("General"), QStringLiteral("Building")}));
    await(lists.replaceCategoryNames({QStringLiteral("Tithe")}));
    await(lists.replaceExpenseCategoryNames({QStringLiteral("Utilities"), QStringLiteral("Rent")}));

    const QList<Fund> funds = await(lists.getAllFunds());
    ASSERT_EQ(funds.size(), 2);
    // The names went in as General, Building and come back as Building, General, so the indexes
    // here follow the order of the read, not of the input.
    EXPECT_EQ(funds[0].name, "Building");
    EXPECT_EQ(funds[0].description, OptionalText(QStringLiteral("Building church fund.")));
    EXPECT_EQ(funds[0].quickbooksAccount, OptionalText(QStringLiteral("Building")));
    EXPECT_TRUE(funds[0].active && funds[1].active);
    EXPECT_EQ(funds[1].name, "General");

    const QList<Category> categories = await(lists.getActiveCategories());
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories[0].description, OptionalText(QStringLiteral("Tithe contribution category.")));

    const QList<ExpenseCategory> expenseCategories = await(lists.getActiveExpenseCategories());
    ASSERT_EQ(expenseCategories.size(), 2);
    EXPECT_EQ(expenseCategories[0].name, "Rent");
    EXPECT_EQ(expenseCategories[0].description, OptionalText(QStringLiteral("Rent expense category.")));
}

TEST_F(StoreWritesTest, AFailedReplacementLeavesTheOldListWhole)
{
    const FundCategoryStore lists(db());
    await(lists.replaceFundNames({QStringLiteral("General")}));
    // The second insert of the new list fails, after the delete and the first insert.
    await(db().customStatement(
        QStringLiteral("CREATE TRIGGER refuse_b BEFORE INSERT ON funds WHEN NEW.name = 'B' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // In SQLite, RAISE(ABORT) undoes just the failing statement. The delete of General and the
    // insert of A are taken back only if the whole replacement runs as one transaction.
    EXPECT_NE(failureOf(lists.replaceFundNames({QStringLiteral("A"), QStringLiteral("B")})), "");
    const QList<Fund> funds = await(lists.getAllFunds());
    ASSERT_EQ(funds.size(), 1);
    EXPECT_EQ(funds[0].name, "General");
}

TEST_F(StoreWritesTest, DonationsAreCountedPerDonor)
{
    DonorsCompanion form;
    form.firstName = QStringLiteral("Ada");
    form.lastName = QStringLiteral("Lovelace");
    const RowId giver = await(DonorStore(db()).insertDonor(form));
    // The same name twice, so the count has to tell the donors apart by id.
    const RowId other = await(DonorStore(db()).insertDonor(form));
    for (int year : {2019, 2025}) {
        DonationsCompanion donation;
        donation.donorId = giver;
        donation.amount = 5.0;
        donation.donationDate = QDateTime(QDate(year, 3, 1), QTime(12, 0));
        await(DonationStore(db()).insertDonation(donation));
    }
    EXPECT_EQ(await(DonationStore(db()).countDonationsForDonor(giver)), 2) << "every year counts";
    EXPECT_EQ(await(DonationStore(db()).countDonationsForDonor(other)), 0);
}
