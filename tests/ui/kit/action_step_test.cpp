// The one step that runs an action, records it and tells what happened: a
// table over what the work and its entry do and whether the page that
// started it is still there.

#include "base/async/background_task.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donor_store.h"
#include "ui/kit/action_step.h"

#include "support/widget_test.h"

#include <QDialog>
#include <QPromise>

namespace qf {
namespace {

// Write and WriteRefused store a donor through ActionStep::write(); Effect and EffectFailed stand
// for a file made in the background and go through ActionStep::effect().
enum class Work { Write, WriteRefused, Effect, EffectFailed };

class ActionStepTest : public test::WidgetTest
{
protected:
    // The table name is pasted into the SQL text, so it must be a fixed name from the test.
    // result() blocks until the query has finished.
    int count(const QString &table)
    {
        return db()
            .customSelect(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))
            .result()
            .value(0)
            .value(0)
            .toInt();
    }
    // Makes every later insert into activity_logs fail with this text, which comes back in the
    // expected messages. The trigger stays in the database until it is dropped.
    void refuseLogEntries()
    {
        db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                            "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
            .waitForFinished();
    }
    static ActivityLogsCompanion entry()
    {
        return ActivityLogService::entry(QStringLiteral("Save Donor"), QStringLiteral("Ann Lee"),
                                         QStringLiteral("Donors"));
    }
    // Work that starts only once the gate opens: a page closed "meanwhile" is
    // closed before the work can possibly be done.
    template <typename Start> static auto gated(QFuture<void> gate, Start start)
    {
        // The continuation itself returns a future, so unwrap() flattens the two into one that
        // finishes with the inner work.
        return gate.then([start] { return start(); }).unwrap();
    }
    static QFuture<QString> fileWritten(bool succeeds)
    {
        // The exception thrown in the background is carried by the future, and its text ends up
        // after the colon in the message the user sees.
        return runInBackground([succeeds] {
            if (!succeeds)
                throw std::runtime_error("The disk is full.");
            return QStringLiteral("DEP-000001.pdf");
        });
    }
};

TEST_F(ActionStepTest, EveryOutcomeIsStoredOnceAndToldTruly)
{
    // One row of the table: what is done, what goes wrong, then the donor and log rows that must
    // exist afterwards and the exact message. A refused entry leaves no donor behind a write, yet
    // a written file stays written and the message says both.
    struct Case {
        const char *name;
        Work work;
        bool logRefused;
        bool ownerGone;
        int donors;
        int entries;
        QString message;
    };
    const QString refused = QStringLiteral("Could not save donor: The log is full.");
    const QList<Case> cases = {
        {"saved and logged", Work::Write, false, false, 1, 1, QStringLiteral("Donor saved.")},
        {"saved and logged, page gone", Work::Write, false, true, 1, 1, QStringLiteral("Donor saved.")},
        {"refused write", Work::WriteRefused, false, false, 0, 0,
         QStringLiteral("Could not save donor: Cannot save the donor: the field first_name is required.")},
        {"refused entry undoes the write", Work::Write, true, false, 0, 0, refused},
        {"refused entry, page gone", Work::Write, true, true, 0, 0, refused},
        {"file written and logged", Work::Effect, false, false, 0, 1,
         QStringLiteral("Saved DEP-000001.pdf.")},
        {"file written and logged, page gone", Work::Effect, false, true, 0, 1,
         QStringLiteral("Saved DEP-000001.pdf.")},
        {"file written, entry refused", Work::Effect, true, false, 0, 0,
         QStringLiteral("Saved DEP-000001.pdf, but its activity log entry failed: The log is full.")},
        {"file written, entry refused, page gone", Work::Effect, true, true, 0, 0,
         QStringLiteral("Saved DEP-000001.pdf, but its activity log entry failed: The log is full.")},
        {"file not written", Work::EffectFailed, false, false, 0, 0,
         QStringLiteral("Could not save the PDF: The disk is full.")},
        {"file not written, page gone", Work::EffectFailed, false, true, 0, 0,
         QStringLiteral("Could not save the PDF: The disk is full.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The database is shared by all rows of the table, so each one starts by removing the
        // trigger and the records the previous one may have left.
        db().customStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse_log")).waitForFinished();
        db().customStatement(QStringLiteral("DELETE FROM donors")).waitForFinished();
        db().customStatement(QStringLiteral("DELETE FROM activity_logs")).waitForFinished();
        if (c.logRefused)
            refuseLogEntries();

        QWidget window;
        window.resize(800, 600);
        // The page is a child of the window and can be deleted alone; the message is looked up on
        // the window, which outlives it.
        auto *page = new QWidget(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        int followUps = 0;
        int failures = 0;
        // Holds the work back until finish() is called, so the page's fate is settled before
        // anything is stored or written.
        QPromise<void> gate;
        gate.start();

        if (c.work == Work::Write || c.work == Work::WriteRefused) {
            DonorsCompanion form;
            // Leaving the first name unset is what makes the store refuse the donor.
            if (c.work == Work::Write)
                form.firstName = QStringLiteral("Ann");
            form.lastName = QStringLiteral("Lee");
            // The donor and its log entry are handed to insertDonor() together, which is why a
            // refused entry can undo the insert.
            ActionStep::write(
                page, gated(gate.future(), [form] { return DonorStore().insertDonor(form, entry()); }),
                ActionOutcome<RowId>{QStringLiteral("Could not save donor"),
                                     [](RowId) { return QStringLiteral("Donor saved."); },
                                     [&](RowId) { ++followUps; },
                                     [&](const QString &) { ++failures; },
                                     {}});
        } else {
            // Here the entry is built by a separate callback that receives the file name, so it is
            // made only after the file's work has delivered its result.
            ActionStep::effect(
                page, gated(gate.future(), [ok = c.work == Work::Effect] { return fileWritten(ok); }),
                [](const QString &) { return entry(); },
                ActionOutcome<QString>{
                    QStringLiteral("Could not save the PDF"),
                    [](const QString &file) { return QStringLiteral("Saved %1.").arg(file); },
                    [&](const QString &) { ++followUps; },
                    [&](const QString &) { ++failures; },
                    {}});
        }
        // Has to come before the gate opens; the other way round, the work might finish while the
        // page still exists.
        if (c.ownerGone)
            delete page;
        gate.finish();

        // The message is the sign that the action has ended, so the rows and callbacks are checked
        // only after it appears.
        ASSERT_TRUE(waitFor([&] { return messageOf(&window) == c.message; }, 5000))
            << messageOf(&window).toStdString();
        EXPECT_EQ(count(QStringLiteral("donors")), c.donors);
        EXPECT_EQ(count(QStringLiteral("activity_logs")), c.entries);
        // A file whose log entry was refused still counts as a success, because the file exists.
        // For "file written, entry refused" that means one follow-up and no failure call; with the
        // page gone, neither callback runs.
        const bool succeeded = c.work == Work::Effect || (c.work == Work::Write && !c.logRefused);
        EXPECT_EQ(followUps, !c.ownerGone && succeeded ? 1 : 0);
        EXPECT_EQ(failures, !c.ownerGone && !succeeded ? 1 : 0);
    }
}

TEST_F(ActionStepTest, ADialogTellsItsOwnLineWhileOpenAndThePageBeneathOnceClosed)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The same write runs twice, first with the dialog kept open and then with it closed before
    // the work starts.
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed before the end" : "open to the end");
        auto *dialog = new QDialog(&window);
        dialog->show();
        QStringList toldInDialog;
        DonorsCompanion form;
        form.firstName = QStringLiteral("Ann");
        form.lastName = QStringLiteral("Lee");
        QPromise<void> gate;
        gate.start();
        // The last member of the outcome lets the dialog show the text itself; the follow-up and
        // failure callbacks stay empty because only the telling matters here.
        ActionStep::write(dialog,
                          gated(gate.future(), [form] { return DonorStore().insertDonor(form, entry()); }),
                          ActionOutcome<RowId>{QStringLiteral("Could not save donor"),
                                               [](RowId) { return QStringLiteral("Donor saved."); },
                                               {},
                                               {},
                                               [&](const QString &text, bool) { toldInDialog << text; }});
        if (closeFirst)
            delete dialog;
        gate.finish();
        if (closeFirst) {
            // With the dialog gone, the text has to reach the window beneath, and the dialog's own
            // callback must not have been called.
            ASSERT_TRUE(waitFor([&] { return messageOf(&window) == QLatin1String("Donor saved."); }, 5000));
            EXPECT_TRUE(toldInDialog.isEmpty());
        } else {
            ASSERT_TRUE(waitFor([&] { return !toldInDialog.isEmpty(); }, 5000));
            EXPECT_EQ(toldInDialog, QStringList{QStringLiteral("Donor saved.")});
            // Deleted only now, after its line was told, so that the second pass starts with no
            // dialog open.
            delete dialog;
        }
    }
    // One entry from each pass: closing the dialog early changes where the result is told, not
    // whether it is stored.
    EXPECT_EQ(count(QStringLiteral("activity_logs")), 2);
}

} // namespace
} // namespace qf
