// A write and the activity entry that records it commit together: both are
// stored or neither, also when the write keeps a transaction of its own.

#include "data/activity/activity_log_service.h"
#include "data/database/app_database_jobs.h"
#include "data/database/database_test_support.h"
#include "data/session/current_user_session.h"
#include "data/stores/donor_store.h"

using namespace qf;
using namespace qf::test;

namespace {

// Runs store writes together with their log entries and counts the rows of both tables afterwards.
// A trigger can make the log refuse entries, which shows whether the write is undone with them.
class ActivityInTransaction : public DatabaseTest
{
protected:
    // A table name cannot be bound as a parameter, so it is placed into the text; the callers pass
    // fixed names.
    int count(const QString &table)
    {
        return await(db().customSelect(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)))
            .value(0)
            .value(0)
            .toInt();
    }
    // The trigger aborts the insert with a text that reaches the caller as the error. It stays in
    // the database until it is dropped.
    void refuseLogEntries()
    {
        await(db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                                  "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END")));
    }
    // Builds the entry without storing it; the write that receives it has to insert it in its own
    // transaction.
    ActivityLogsCompanion entry(const QString &action)
    {
        return ActivityLogService::entry(CurrentUserSession::instance(), action, QStringLiteral("details"),
                                         QStringLiteral("Donors"));
    }
};

// An incomplete form leaves the first name unset, which makes the store refuse the donor.
DonorsCompanion donorForm(bool complete)
{
    DonorsCompanion form;
    if (complete)
        form.firstName = QStringLiteral("Ann");
    form.lastName = QStringLiteral("Lee");
    return form;
}

TEST_F(ActivityInTransaction, TheWriteAndItsEntryAreStoredTogetherOrNotAtAll)
{
    struct Case {
        const char *name;
        bool writeSucceeds;
        bool logSucceeds;
        int donors;
        int entries;
        const char *error;
    };
    // When both would be refused, the donor's error is expected, so the write is attempted before
    // its entry.
    const Case cases[] = {
        {"both stored", true, true, 1, 1, ""},
        {"a refused write stores no entry", false, true, 0, 0, "Cannot save the donor"},
        {"a refused entry undoes the write", true, false, 0, 0, "The log is full."},
        {"both refused", false, false, 0, 0, "Cannot save the donor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so a trigger and rows left by the previous case are
        // cleared first.
        await(db().customStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse_log")));
        await(db().customStatement(QStringLiteral("DELETE FROM donors")));
        await(db().customStatement(QStringLiteral("DELETE FROM activity_logs")));
        if (!c.logSucceeds)
            refuseLogEntries();
        const std::string error = failureOf(
            DonorStore(db()).insertDonor(donorForm(c.writeSucceeds), entry(QStringLiteral("Create Donor"))));
        // Compares just the beginning, because the store's message may go on with details.
        EXPECT_EQ(error.substr(0, std::strlen(c.error)), c.error) << error;
        EXPECT_EQ(count(QStringLiteral("donors")), c.donors);
        EXPECT_EQ(count(QStringLiteral("activity_logs")), c.entries);
    }
}

TEST_F(ActivityInTransaction, AWriteWithItsOwnTransactionIsUndoneWhenItsEntryIsRefused)
{
    // Inserted without an entry, so the log is still empty when the counting starts.
    const RowId id = await(DonorStore(db()).insertDonor(donorForm(true)));
    // Captures the id by value because the database job may run it later, and is reused for the
    // three runs below.
    auto rename = [id](DbContext &c) {
        DbTransaction inner(c); // as the stores' checked writes keep one
        c.execute(QStringLiteral("UPDATE donors SET first_name = 'Bea' WHERE id = ?"), {id});
        // Inside a run with an entry this commit must not be final: the surrounding transaction
        // can still undo the update.
        inner.commit();
        return 1;
    };
    refuseLogEntries();
    // The update had succeeded and its inner transaction was committed before the log refused the
    // entry; the first name must still read Ann afterwards.
    EXPECT_EQ(failureOf(db().run<int>(rename, entry(QStringLiteral("Update Donor")))), "The log is full.");
    EXPECT_EQ(await(DonorStore(db()).getAllDonors()).value(0).firstName, QStringLiteral("Ann"));

    await(db().customStatement(QStringLiteral("DROP TRIGGER refuse_log")));
    EXPECT_EQ(await(db().run<int>(rename, entry(QStringLiteral("Update Donor")))), 1);
    EXPECT_EQ(await(DonorStore(db()).getAllDonors()).value(0).firstName, QStringLiteral("Bea"));
    // One entry, not two: the refused attempt left nothing behind.
    EXPECT_EQ(count(QStringLiteral("activity_logs")), 1);

    // A write that changed no row records nothing: the donor deleted twice.
    EXPECT_EQ(await(DonorStore(db()).deleteDonor(id, entry(QStringLiteral("Delete Donor")))), 1);
    // The result is the number of rows deleted. The donor is already gone, so it is 0 and the
    // entry passed along is not stored.
    EXPECT_EQ(await(DonorStore(db()).deleteDonor(id, entry(QStringLiteral("Delete Donor")))), 0);
    EXPECT_EQ(count(QStringLiteral("activity_logs")), 2) << "one Update, one Delete";

    // Without an entry the inner transaction is the outermost one.
    EXPECT_EQ(await(db().run<int>(rename)), 1);
    // A run without an entry adds nothing to the log, so the count stays at two.
    EXPECT_EQ(count(QStringLiteral("activity_logs")), 2);
}

} // namespace
