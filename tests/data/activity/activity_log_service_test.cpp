/*
 * Checks what the activity log stores for an action: who did it, taken from the current session,
 * what it was, and when, taken from the clock. Entries are written asynchronously through the
 * application database and read back through a watched query. The session and the settings path
 * are shared by the whole process, so the fixture resets both after a test.
 */
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/database/database_provider.h"
#include "data/session/current_user_session.h"
#include "data/settings/installation_settings.h"
#include "data/stores/user_activity_store.h"
#include "support/temp_app_dirs.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace qf;

namespace {

// The watch delivers through the event loop, so the wait has to keep that loop running, for at
// most five seconds. If nothing arrives, the expectation is recorded as failed and the caller gets
// an empty list. The value is taken out while the owner object still exists.
QList<ActivityLog> allEntries(AppDatabase &db)
{
    QObject owner;
    auto *logs = UserActivityStore(db).watchActivityLogs(&owner);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logs->deliveryCount() > 0; }, 5000));
    return logs->value().value_or(QList<ActivityLog>());
}

} // namespace

class ActivityLogServiceTest : public ::testing::Test
{
protected:
    // Points the settings at a path in the temporary folder, so the machine's own installation
    // settings play no part.
    void SetUp() override { setInstallationSettingsPathOverride(m_dirs.root() + "/none.json"); }
    void TearDown() override
    {
        CurrentUserSession::instance().setCurrentUser(std::nullopt);
        setInstallationSettingsPathOverride({});
    }
    test::TempAppDirs m_dirs;
    // Has to follow m_dirs: its initialiser uses that folder's path, and being destroyed first it
    // lets go of the database before the folder object ends.
    ScopedAppDatabase m_database{m_dirs.root() + "/db"};
};

TEST_F(ActivityLogServiceTest, WithoutUserTheUserColumnsAreNull)
{
    FixedClockScope clock(QDateTime(QDate(2025, 7, 1), QTime(9, 30)));
    ActivityLogService::log(QStringLiteral("Login"), QStringLiteral("details"),
                            QStringLiteral("Authentication"))
        .waitForFinished();
    const QList<ActivityLog> entries = allEntries(appDatabase());
    // Fatal, since the lines below index the first entry.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries[0].userId.has_value());
    EXPECT_FALSE(entries[0].userName.has_value());
    EXPECT_FALSE(entries[0].userRole.has_value());
    EXPECT_EQ(entries[0].action, "Login");
    EXPECT_EQ(entries[0].details, OptionalText(QStringLiteral("details")));
    EXPECT_EQ(entries[0].module, "Authentication");
    EXPECT_EQ(entries[0].createdAt, QDateTime(QDate(2025, 7, 1), QTime(9, 30)));
}

TEST_F(ActivityLogServiceTest, EntriesCarryFullNameAndRoleInOrder)
{
    User user;
    user.id = 7;
    // The surrounding spaces are deliberate: the stored name is expected without them.
    user.fullName = QStringLiteral("  Jane Treasurer ");
    user.username = QStringLiteral("jane");
    user.role = QStringLiteral("Treasurer");
    CurrentUserSession::instance().setCurrentUser(user);
    // All five calls are started before the first is waited for, so the test covers writes that
    // are queued together.
    QList<QFuture<void>> pending;
    for (int i = 0; i < 5; ++i)
        pending << ActivityLogService::log(QStringLiteral("Create Fund"), QString::number(i),
                                           QStringLiteral("Funds"));
    for (auto &future : pending)
        future.waitForFinished();
    QList<ActivityLog> entries = allEntries(appDatabase());
    ASSERT_EQ(entries.size(), 5);
    // The delivery order of the query is not assumed. Sorted by id, details 0 to 4 must appear in
    // the order of the calls.
    std::sort(entries.begin(), entries.end(),
              [](const ActivityLog &a, const ActivityLog &b) { return a.id < b.id; });
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].details, OptionalText(QString::number(i)));
        EXPECT_EQ(entries[i].userId, std::optional<RowId>(7));
        EXPECT_EQ(entries[i].userName, OptionalText(QStringLiteral("Jane Treasurer")));
        EXPECT_EQ(entries[i].userRole, OptionalText(QStringLiteral("Treasurer")));
    }
}

TEST_F(ActivityLogServiceTest, FailedInsertFailsTheCall)
{
    // Without the table the insert cannot succeed.
    appDatabase().customStatement(QStringLiteral("DROP TABLE activity_logs")).waitForFinished();
    auto future =
        ActivityLogService::log(QStringLiteral("Login"), QString(), QStringLiteral("Authentication"));
    // The call itself stands outside the expectation, so the error has to arrive through the
    // future, which rethrows it on waiting.
    EXPECT_THROW(future.waitForFinished(), std::exception);
}
