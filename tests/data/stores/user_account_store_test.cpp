// The administrator's account writes: the last active administrator and
// usernames that differ only in letter case are refused inside the write.

#include "data/database/database_test_support.h"
#include "data/stores/user_activity_store.h"

using namespace qf;
using namespace qf::test;

namespace {

// Checks the rules that account writes enforce themselves, and the paging of the activity log.
// Accounts are created with add and then changed through store(), which builds a new store over
// the same database for each call, so nothing carries over between calls except the saved rows.
// Refusals are compared by their exact message through failureOf, where an empty string means the
// write succeeded.
class UserAccountStoreTest : public DatabaseTest
{
protected:
    // Uses addUserAccount, the write under test, so the username rule applies to the setup as
    // well; the full name just repeats the username.
    RowId add(const QString &username, const QString &role, bool active = true)
    {
        UsersCompanion form;
        form.fullName = username;
        form.username = username;
        form.password = QStringLiteral("h");
        form.role = role;
        form.active = active;
        return await(UserActivityStore(db()).addUserAccount(form));
    }
    UserActivityStore store() { return UserActivityStore(db()); }
};

const std::string kLastAdmin = "At least one active administrator is required.";

TEST_F(UserAccountStoreTest, TheLastActiveAdministratorCannotBeRemovedWhateverItsId)
{
    // An inactive administrator must not count, which leaves boss as the sole active one although
    // another Admin row exists before it.
    add(QStringLiteral("primary"), QStringLiteral("Admin"), false);
    const RowId boss = add(QStringLiteral("boss"), QStringLiteral("Admin"));
    const RowId clerk = add(QStringLiteral("clerk"), QStringLiteral("Data Entry"));

    // The change carries the id and the one field to alter. Demoting, deactivating or removing
    // boss would each leave no active administrator, so all three are tried.
    UserAccountChange demote;
    demote.id = boss;
    demote.role = QStringLiteral("Treasurer");
    UserAccountChange deactivate;
    deactivate.id = boss;
    deactivate.active = false;
    EXPECT_EQ(failureOf(store().changeUserAccount(demote)), kLastAdmin);
    EXPECT_EQ(failureOf(store().changeUserAccount(deactivate)), kLastAdmin);
    EXPECT_EQ(failureOf(store().removeUserAccount(boss)), kLastAdmin);
    const QList<User> users = await(store().getAllUsers());
    EXPECT_EQ(users.size(), 3) << "nothing changed";

    // With a second active administrator the same changes go through.
    UserAccountChange promote;
    promote.id = clerk;
    promote.role = QStringLiteral("Admin");
    // changeUserAccount hands back the account after the change, so the role is checked without a
    // second read.
    EXPECT_EQ(await(store().changeUserAccount(promote)).role, "Admin");
    EXPECT_EQ(failureOf(store().removeUserAccount(boss)), "");
}

TEST_F(UserAccountStoreTest, UsernamesDifferingOnlyInCaseAreRefused)
{
    add(QStringLiteral("Maria"), QStringLiteral("Admin"));
    const RowId ana = add(QStringLiteral("ana"), QStringLiteral("Treasurer"));
    UsersCompanion twin;
    twin.fullName = QStringLiteral("Other");
    twin.username = QStringLiteral("MARIA");
    twin.password = QStringLiteral("h");
    // The message quotes the name as asked for, MARIA, not the stored Maria.
    EXPECT_EQ(failureOf(store().addUserAccount(twin)), "The username \"MARIA\" is already in use.");
    UserAccountChange rename;
    rename.id = ana;
    rename.username = QStringLiteral("maria");
    EXPECT_EQ(failureOf(store().changeUserAccount(rename)), "The username \"maria\" is already in use.");
    rename.username = QStringLiteral("ANA"); // its own name in other capitals
    // The comparison has to leave out the account being changed, or ana would collide with itself.
    EXPECT_EQ(await(store().changeUserAccount(rename)).username, "ANA");
}

TEST_F(UserAccountStoreTest, PasswordChangeTouchesOnlyThePasswordAndFailsForAMissingAccount)
{
    const RowId ana = add(QStringLiteral("ana"), QStringLiteral("Admin"));
    UserAccountChange rename;
    rename.id = ana;
    rename.username = QStringLiteral("ana.new");
    // Renamed first, so a password write that put back an older copy of the row would show up as
    // the username "ana".
    await(store().changeUserAccount(rename));
    EXPECT_EQ(failureOf(store().updateUserPassword(ana, QStringLiteral("h2"))), "");
    const User after = await(store().getAllUsers()).first();
    EXPECT_EQ(after.username, "ana.new") << "the rename stays";
    EXPECT_EQ(after.password, "h2");
    EXPECT_EQ(failureOf(store().updateUserPassword(999, QStringLiteral("h3"))),
              "This account no longer exists.");
}

TEST_F(UserAccountStoreTest, LogPagesWalkNewestFirstWithTiesById)
{
    for (int i = 0; i < 5; ++i) {
        ActivityLogsCompanion entry;
        entry.module = QStringLiteral("M");
        entry.action = QStringLiteral("A%1").arg(i);
        // i / 2 gives the seconds 1000, 1000, 1001, 1001, 1002 for ids 1 to 5, so newest first
        // with the higher id first on a tie is 5, 4, 3, 2, 1.
        entry.createdAt = QDateTime::fromSecsSinceEpoch(1000 + i / 2); // pairs share a second
        await(store().insertActivityLog(entry));
    }
    const QList<ActivityLog> first = await(store().getActivityLogPage(std::nullopt, 3));
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first.at(0).id, 5);
    EXPECT_EQ(first.at(1).id, 4);
    EXPECT_EQ(first.at(2).id, 3);
    // The last entry of one page is the cursor for the next, which starts strictly after it, so id
    // 3 is not repeated.
    const QList<ActivityLog> second = await(store().getActivityLogPage(first.last(), 3));
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.at(0).id, 2);
    EXPECT_EQ(second.at(1).id, 1);
    EXPECT_EQ(await(store().getActivityLogsAfterId(3)).size(), 2);
    // The pair compares created_at first and id on a tie, matching the sort. EXPLAIN QUERY PLAN
    // describes the query without running it, so the bounds (1, 1) need not fit any row.
    const QList<QVariantList> plan = await(db().customSelect(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM activity_logs WHERE (created_at, id) < (1, 1) "
                       "ORDER BY created_at DESC, id DESC LIMIT 200")));
    QString detail;
    // The last column of a plan row is its description; they are joined because a plan can take
    // several rows.
    for (const QVariantList &row : plan)
        detail += row.last().toString();
    EXPECT_TRUE(detail.contains(QStringLiteral("idx_activity_logs_created_at_id"))) << detail.toStdString();
}

} // namespace
