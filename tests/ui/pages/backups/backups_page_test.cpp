/*
 * Drives the backups page with real files and a real database, and checks its model's texts and
 * rules on their own. A page test calls showPage, which waits for the first list, then starts work
 * by a click or a direct call. It then uses waitForRows to wait until the table has the expected
 * rows and the model is idle. Results are read from the message bar, the activity_logs table and
 * the folders on disk. Sharing and opening go to a recorder, so no outside program is started.
 */
#include "backups_fixture.h"

#include "base/platform/platform_services.h"
#include "data/backups/restore_preparation.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/backups/backups_page.h"
#include "ui/pages/backups/backups_page_model.h"
#include "ui/pages/backups/backups_table_model.h"
#include "ui/pages/backups/restore_backup_dialog.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <SQLiteCpp/Database.h>

namespace qf::test {
namespace {

TEST(BackupsPageModelTest, SizeAndDateTexts)
{
    // 1023 is the last size shown in bytes. 1048575 is one byte short of 1024 * 1024, so it stays
    // in KB, where 1023.999 rounds to 1024.0. 3407872 / 1048576 = 3.25, and MB has two decimals
    // where KB has one.
    const QList<std::pair<qint64, QString>> sizes = {
        {0, "0 B"},       {1023, "1023 B"},       {1024, "1.0 KB"},
        {2048, "2.0 KB"}, {1048575, "1024.0 KB"}, {3407872, "3.25 MB"}};
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(BackupsPageModel::formatSize(bytes), text) << bytes;
    // The month has no leading zero, but the hour and minute do.
    EXPECT_EQ(BackupsPageModel::formatDate(QDateTime(QDate(2025, 1, 31), QTime(9, 5))), "1/31/2025 09:05");
    // The kind comes from the file name alone: the marker is found with a time and a counter after
    // it, and a name without a known marker gives "Other".
    EXPECT_EQ(BackupsPageModel::kindText("x_pre_restore_20250131_090500_2.sqlite"), "Pre-restore");
    EXPECT_EQ(BackupsPageModel::kindText("copy.sqlite"), "Other");
}

TEST(BackupsPageModelTest, BusyDisablesAndAgeWarns)
{
    // A new model counts as loading until its first setBackups call, even when that call brings an
    // empty list.
    BackupsPageModel model;
    EXPECT_FALSE(model.actionsEnabled()) << "while the list loads";
    model.setBackups({});
    EXPECT_TRUE(model.actionsEnabled());
    EXPECT_FALSE(model.canRestoreLatest()) << "nothing to restore";
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
    EXPECT_FALSE(model.staleWarning(now).isEmpty()) << "no backup at all";

    // The newer file is exactly seven days old at `now`, and the older one is well past the limit.
    // An empty warning therefore shows that only the latest backup's age counts.
    model.setBackups({{"/b/new.sqlite", "new.sqlite", 10, now.addDays(-7)},
                      {"/b/old.sqlite", "old.sqlite", 10, now.addDays(-30)}});
    EXPECT_TRUE(model.canRestoreLatest());
    EXPECT_EQ(model.latest()->fileName, "new.sqlite");
    EXPECT_TRUE(model.staleWarning(now).isEmpty()) << "seven days is not older than seven days";
    // One minute more makes the age seven days and one minute, which already warns: the age is not
    // cut down to whole days.
    EXPECT_TRUE(model.staleWarning(now.addSecs(60)).contains("more than 7 days old"));
    // There is still a backup to restore, so being busy is enough by itself to turn the action
    // off.
    model.setBusy(true);
    EXPECT_FALSE(model.actionsEnabled());
    EXPECT_FALSE(model.canRestoreLatest());
}

// Takes the place of the platform's share service. A path is recorded before the answer is given,
// so a refused call shows up in the lists too.
class RecordingShare final : public ShareService
{
public:
    bool shareFile(const QString &path, const QString &, const QString &) override
    {
        shared << path;
        return !refuses;
    }
    bool openPath(const QString &path) override
    {
        opened << path;
        return !refuses;
    }
    // Static because the object is handed over to PlatformServices, and the tests keep no pointer
    // to it. The values outlive a test, so SetUp has to reset all three.
    static inline QStringList shared;
    static inline QStringList opened;
    static inline bool refuses = false; // no program takes the file
};

class BackupsPageTest : public BackupsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the pages made later need its database and theme.
        BackupsTest::SetUp();
        RecordingShare::shared.clear();
        RecordingShare::opened.clear();
        RecordingShare::refuses = false;
        PlatformServices::instance().registerShare(std::make_unique<RecordingShare>());
    }
    void TearDown() override
    {
        // The base destroys the windows here, so no page is left when the services are cleared
        // below.
        BackupsTest::TearDown();
        PlatformServices::instance().clear();
    }

    // Shows the page in a window of its own and returns it once the first list has loaded. The
    // window belongs to no test object; the base TearDown deletes it. The checks use EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    BackupsPage *showPage(QSize size = {1440, 900})
    {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new BackupsPage(window);
        layout->addWidget(page);
        window->resize(size);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(QTest::qWaitFor([page] { return !page->model().isLoading(); }));
        return page;
    }
    static QPushButton *button(QWidget *page, const char *name)
    {
        // Gives null when no button has this object name, and callers use the result without a
        // check, so a renamed button crashes the test.
        return page->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static bool waitForRows(BackupsPage *page, int count)
    {
        // Both conditions matter: the row can appear while the work is still finishing, and an
        // idle model may not have the row yet. The count is of table rows, which can include a
        // file that is not a backup.
        return QTest::qWaitFor(
            [&] { return page->tableModel()->rowCount() == count && !page->model().isBusy(); }, 20000);
    }
    static QString message(QWidget *page)
    {
        // A missing bar reads as an empty message, so a test can poll before any message has been
        // shown.
        PageMessageBar *bar = PageMessageBar::of(page);
        return bar ? bar->currentMessage() : QString();
    }
    static void save(QWidget *widget, const QString &name)
    {
        // Lets waiting layout and paint events run first. The picture is of the whole window that
        // holds the widget, and one that cannot be written fails no test.
        QTest::qWait(50);
        widget->window()->grab().save(QStringLiteral("/tmp/") + name + QStringLiteral(".png"));
    }
};

TEST_F(BackupsPageTest, BackUpNowDisablesTheButtonsAddsARowAndLogs)
{
    BackupsPage *page = showPage();
    // Watches the model from the empty list on and stops the program if the row is added in a way
    // that breaks the rules of item models.
    QAbstractItemModelTester tester(page->tableModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(page->listCard()->emptyState()->isVisible());

    QTest::mouseClick(button(page, "backUpNowButton"), Qt::LeftButton);
    // Checked before any further waiting, so the buttons must be disabled within the click itself;
    // otherwise a second click could start another backup.
    EXPECT_FALSE(button(page, "backUpNowButton")->isEnabled()) << "disabled while the backup runs";
    EXPECT_FALSE(button(page, "restoreLatestButton")->isEnabled());
    ASSERT_TRUE(waitForRows(page, 1));
    EXPECT_TRUE(button(page, "backUpNowButton")->isEnabled());
    EXPECT_EQ(message(page), "Backup created successfully.");
    const QString name = page->tableModel()->index(0, BackupsTableModel::FileColumn).data().toString();
    EXPECT_TRUE(name.startsWith("quillmoor_finance_backup_")) << name.toStdString();
    EXPECT_EQ(page->tableModel()->index(0, BackupsTableModel::KindColumn).data().toString(), "Manual");
    // The log entry may come later than the row, so it is polled for. The comparison with a
    // one-item list then also proves that it was written only once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !column("SELECT details FROM activity_logs").isEmpty(); }));
    EXPECT_EQ(column("SELECT details FROM activity_logs"), QStringList{"Created backup: " + name});

    QTest::mouseClick(button(page, "shareLatestButton"), Qt::LeftButton);
    // The share service gets the full path, while the table shows only the name.
    EXPECT_EQ(RecordingShare::shared, QStringList{m_backups + "/" + name});
}

TEST_F(BackupsPageTest, AWrittenBackupIsCalledWrittenWhenItsEntryIsRefusedAndLoggedWhenThePageHasGone)
{
    // Makes each insert into the log fail with a known text while the backup itself can still
    // succeed, so the two outcomes can be told apart.
    db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                        "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
        .waitForFinished();
    BackupsPage *page = showPage();
    page->createBackup();
    ASSERT_TRUE(waitForRows(page, 1));
    EXPECT_TRUE(QTest::qWaitFor([page] {
        return message(page) ==
               "Backup created successfully, but its activity log entry failed: The log is full.";
    })) << message(page).toStdString();
    EXPECT_TRUE(QFile::exists(page->model().backups().first().path));
    // The bar may still be showing the backup's message, so the wait for the next one is longer
    // than the default.
    page->openBackupFile(page->model().backups().first());
    EXPECT_TRUE(QTest::qWaitFor(
        [page] {
            return message(page).startsWith("Opened quillmoor_finance_backup_") &&
                   message(page).endsWith(", but its activity log entry failed: The log is full.");
        },
        9000))
        << message(page).toStdString();

    // Started, then the page closed: the backup is still written and recorded.
    db().customStatement(QStringLiteral("DROP TRIGGER refuse_log")).waitForFinished();
    // Fetched now, because the page cannot be asked for its window once it is deleted.
    QWidget *window = page->window();
    page->createBackup();
    delete page;
    // The trigger refused the entries for the first backup and for the opened file, so the only
    // row expected is the one for this second backup.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return column("SELECT action FROM activity_logs") == QStringList{"Create Backup"}; }, 20000))
        << column("SELECT action FROM activity_logs").join(',').toStdString();
    // One file from each createBackup call; the first stays even though its log entry failed.
    EXPECT_EQ(QDir(m_backups).entryList({"*.sqlite"}, QDir::Files).size(), 2);
    delete window;
}

TEST_F(BackupsPageTest, AFileNoProgramTookIsSaidSoAndNotRecorded)
{
    BackupsPage *page = showPage();
    page->createBackup();
    ASSERT_TRUE(waitForRows(page, 1));
    // The backup's own entry has to be there before the refusals start, or the last comparison
    // could run too early and find an empty log.
    ASSERT_TRUE(QTest::qWaitFor([this] { return column("SELECT action FROM activity_logs").size() == 1; }));
    const BackupFile file = page->model().backups().first();
    // From here on both opening and sharing answer false.
    RecordingShare::refuses = true;
    page->openBackupFile(file);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return message(page) == "No program opened " + file.fileName + "."; }, 9000))
        << message(page).toStdString();
    QTest::mouseClick(button(page, "shareLatestButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return message(page) == "No program could share " + file.fileName + "."; }, 9000))
        << message(page).toStdString();
    // An unwanted entry would be written in the background, so it gets a moment to appear before
    // the log is compared.
    QTest::qWait(100);
    EXPECT_EQ(column("SELECT action FROM activity_logs"), QStringList{"Create Backup"});
}

TEST_F(BackupsPageTest, DeleteAsksFirstAndCancelKeepsTheFile)
{
    BackupsPage *page = showPage();
    page->createBackup();
    ASSERT_TRUE(waitForRows(page, 1));
    const BackupFile file = page->model().backups().first();

    // The dialog is open when this call returns, and the call does not wait for an answer, so the
    // test can go on and press its buttons.
    page->requestDelete(file);
    auto *confirm = page->findChild<QuestionDialog *>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "This will permanently delete this backup file:\n\n" + file.fileName);
    save(confirm, "backups_delete_dialog");
    confirm->grab().save("/tmp/backups_delete_dialog_only.png");
    QTest::keyClick(confirm, Qt::Key_Escape);
    EXPECT_TRUE(QFile::exists(file.path));

    page->requestDelete(file);
    // The dismissed dialog may still be a child of the page, waiting to be deleted, and findChild
    // could return that one. Only the visible dialog is the new question.
    confirm = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QuestionDialog *dialog : page->findChildren<QuestionDialog *>())
            if (dialog->isVisible())
                confirm = dialog;
        return confirm != nullptr;
    }));
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForRows(page, 0));
    EXPECT_FALSE(QFile::exists(file.path));
    // After the backup's own message has had its time.
    EXPECT_TRUE(QTest::qWaitFor([page] { return message(page) == "Backup deleted."; }, 9000));
}

TEST_F(BackupsPageTest, RestoreDialogCancelsSafelyAndARefusedFileIsNamed)
{
    BackupsPage *page = showPage();
    {
        // The inner block closes the file, so all 4096 bytes are on disk before the page reads the
        // folder. They do not begin with SQLite's header, so this is no database.
        QFile junk(m_backups + "/junk.sqlite");
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'j'));
    }
    page->reload();
    // The file gets a row although it is no database: the list does not show what a restore will
    // accept, and the refusal comes later.
    ASSERT_TRUE(waitForRows(page, 1));

    QTest::mouseClick(button(page, "restoreLatestButton"), Qt::LeftButton);
    auto *dialog = page->findChild<RestoreBackupDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->text().contains("Changes you make from now until you restart will also be lost."));
    save(dialog, "backups_restore_dialog");
    dialog->grab().save("/tmp/backups_restore_dialog_only.png");
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // Time for a wrongly started restore to leave a trace before the checks that nothing happened.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(pendingPath()));
    EXPECT_TRUE(column("SELECT action FROM activity_logs").isEmpty()) << "cancel logs nothing";

    page->requestRestore(page->model().backups().first());
    dialog = nullptr;
    // The cancelled dialog can still be among the children, so the visible one is chosen.
    for (RestoreBackupDialog *open : page->findChildren<RestoreBackupDialog *>())
        if (open->isVisible())
            dialog = open;
    ASSERT_NE(dialog, nullptr);
    // This button asks for a safety backup as well. The row count must still be 1 afterwards,
    // which shows that the file is checked before that backup is made.
    QTest::mouseClick(dialog->backupAndRestoreButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return message(page).startsWith("This file"); }, 20000));
    EXPECT_TRUE(message(page).startsWith("This file is not a Quillmoor Finance backup: "))
        << message(page).toStdString();
    save(page, "backups_refused");
    EXPECT_FALSE(QFile::exists(pendingPath()));
    ASSERT_TRUE(waitForRows(page, 1)) << "no safety backup for a refused file";
}

TEST_F(BackupsPageTest, BackupCurrentAndRestoreAddsTheSafetyBackupThenSaysRestart)
{
    addUser("treasurer", "hash");
    BackupsPage *page = showPage();
    page->createBackup();
    ASSERT_TRUE(waitForRows(page, 1));
    QTest::qWait(1100); // the safety backup gets a later time
    page->createBackup();
    ASSERT_TRUE(waitForRows(page, 2));

    // The list runs from newest to oldest, so last() is the first backup made here.
    page->requestRestore(page->model().backups().last());
    auto *dialog = page->findChild<RestoreBackupDialog *>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->backupAndRestoreButton(), Qt::LeftButton);
    RestorePreparedDialog *done = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (done = page->findChild<RestorePreparedDialog *>()) != nullptr; }, 20000));
    EXPECT_TRUE(done->text().contains("Your current users, passwords and roles will be preserved"));
    // Two manual backups and the safety backup, which is the newest and so stands in row 0.
    ASSERT_TRUE(waitForRows(page, 3));
    EXPECT_EQ(page->tableModel()->index(0, BackupsTableModel::KindColumn).data().toString(), "Pre-restore");
    EXPECT_TRUE(QFile::exists(pendingPath()));
    save(done, "backups_prepared");
    done->accept();

    QTest::qWait(4500); // let the message bar clear for the pictures
    save(page, "backups_page_1440");
    page->window()->resize(1180, 760);
    QTest::qWait(100);
    save(page, "backups_page_1180");
}

// Clicks the visible dialog's button once its kind appears.
template <typename Dialog> Dialog *visibleDialog(QWidget *page)
{
    // Closed dialogs can remain children of the page for a while, so hidden ones are skipped.
    // After 20 seconds the expectation fails and null is returned; a caller that uses the result
    // directly would then crash.
    Dialog *found = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (Dialog *dialog : page->findChildren<Dialog *>())
                if (dialog->isVisible())
                    found = dialog;
            return found != nullptr;
        },
        20000));
    return found;
}

TEST_F(BackupsPageTest, AWaitingRestoreIsShownSurvivesARefusedOneAndCanBeCancelled)
{
    addUser("treasurer", "hash");
    BackupsPage *page = showPage();
    page->createBackup();
    ASSERT_TRUE(waitForRows(page, 1));
    const BackupFile good = page->model().backups().first();
    auto *notice = page->findChild<QWidget *>("waitingRestoreNotice");
    ASSERT_NE(notice, nullptr);
    // The notice exists from the start and is only shown or hidden, so one pointer serves the
    // whole test.
    EXPECT_FALSE(notice->isVisible()) << "nothing waits yet";

    page->requestRestore(good);
    // Without a safety backup the list stays at one row, which is why two rows are expected once
    // the junk file is added.
    QTest::mouseClick(visibleDialog<RestoreBackupDialog>(page)->withoutBackupButton(), Qt::LeftButton);
    visibleDialog<RestorePreparedDialog>(page)->accept();
    ASSERT_TRUE(QTest::qWaitFor([notice] { return notice->isVisible(); }, 20000));
    EXPECT_TRUE(page->findChild<QLabel *>("waitingRestoreText")->text().contains(good.fileName));
    EXPECT_TRUE(button(page, "cancelPreparedRestoreButton")->isEnabled());

    // A second preparation that is refused replaces nothing, and says so.
    {
        QFile junk(m_backups + "/junk.sqlite");
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'j'));
    }
    page->reload();
    ASSERT_TRUE(waitForRows(page, 2));
    // Built by hand with path, name, size and time instead of being looked up in the list. The
    // size matches the 4096 bytes written above.
    page->requestRestore({m_backups + "/junk.sqlite", "junk.sqlite", 4096, QDateTime::currentDateTime()});
    QTest::mouseClick(visibleDialog<RestoreBackupDialog>(page)->withoutBackupButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return message(page).startsWith("This file"); }, 20000));
    EXPECT_TRUE(message(page).endsWith(
        "The restore prepared earlier is still waiting and will be applied at the next start."))
        << message(page).toStdString();
    // The pending file is still the one made from the good backup; a refused file must not remove
    // or replace it.
    EXPECT_TRUE(QFile::exists(pendingPath()));
    EXPECT_TRUE(notice->isVisible());
    save(page, "backups_refused_while_waiting");

    // Asked first; "Keep It" keeps it.
    QTest::mouseClick(button(page, "cancelPreparedRestoreButton"), Qt::LeftButton);
    auto *confirm = visibleDialog<QuestionDialog>(page);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->text().contains(good.fileName));
    save(confirm, "backups_cancel_restore_dialog");
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    // A removal started by mistake would have time to happen before the file is looked for.
    QTest::qWait(100);
    EXPECT_TRUE(QFile::exists(pendingPath()));

    QTest::mouseClick(button(page, "cancelPreparedRestoreButton"), Qt::LeftButton);
    confirm = visibleDialog<QuestionDialog>(page);
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return message(page).startsWith("Prepared restore cancelled."); }, 20000));
    EXPECT_FALSE(QFile::exists(pendingPath())) << "the next start restores nothing";
    EXPECT_TRUE(QTest::qWaitFor([notice] { return !notice->isVisible(); }, 20000));
    // The log also holds entries for earlier actions, so this looks for one among several instead
    // of comparing the whole list.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return column("SELECT action FROM activity_logs").contains("Cancel Prepared Restore"); },
        20000));
    // Both fields are joined in SQL because column() returns only the first value of each row.
    EXPECT_EQ(
        column(
            "SELECT module || ': ' || details FROM activity_logs WHERE action = 'Cancel Prepared Restore'"),
        QStringList{"Backups: Cancelled prepared restore: " + good.fileName + "."});
}

TEST_F(BackupsPageTest, TheDatabaseKeptBeforeARestoreIsListedAndRestoresLikeABackup)
{
    addUser("treasurer", "hash");
    addDonor("Before");
    const QString previous = RestorePreparation::previousDatabasePath();
    // Makes the kept file by hand: a copy of the database while "Before" is its only donor.
    await(db().backupTo(previous));
    {
        QFile file(previous);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Set back one day so that it sorts below the backup made later. Qt can set the time only
        // on an open file.
        file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    }
    // Added to the live database after the copy, so the donors tell which of the two files a
    // restore came from.
    addDonor("Restored");
    BackupsPage *page = showPage();
    page->createBackup();
    ASSERT_TRUE(waitForRows(page, 2));

    // The table has two rows but backups() has one entry: the kept database appears in
    // listedFiles() only.
    EXPECT_EQ(page->model().backups().size(), 1) << "not counted as a backup";
    EXPECT_EQ(page->tableModel()->index(1, BackupsTableModel::FileColumn).data().toString(),
              "quillmoor_finance_previous.sqlite")
        << "listed by its time, after the newer backup";
    EXPECT_EQ(page->tableModel()->index(1, BackupsTableModel::KindColumn).data().toString(),
              "Before restore");

    // Index 1 of listedFiles() is the same file as table row 1, checked just above.
    page->requestRestore(page->model().listedFiles().at(1));
    QTest::mouseClick(visibleDialog<RestoreBackupDialog>(page)->backupAndRestoreButton(), Qt::LeftButton);
    auto *done = visibleDialog<RestorePreparedDialog>(page);
    ASSERT_NE(done, nullptr);
    done->accept();
    // Reads the pending file directly. "Restored" must be missing, since that donor was never in
    // the kept file.
    SQLite::Database pending(pendingPath().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(pending.execAndGet("SELECT group_concat(first_name) FROM donors").getString(), "Before");
    EXPECT_EQ(pending.execAndGet("SELECT group_concat(username) FROM users").getString(), "treasurer");

    auto *notice = page->findChild<QWidget *>("waitingRestoreNotice");
    ASSERT_TRUE(QTest::qWaitFor([notice] { return notice->isVisible(); }, 20000));
    // The backup, the kept database and the safety backup.
    ASSERT_TRUE(waitForRows(page, 3)) << "with the safety backup";
    QTest::qWait(4500); // let the message bar clear for the pictures
    save(page, "backups_waiting_restore_1440");
    page->window()->resize(1180, 760);
    QTest::qWait(100);
    save(page, "backups_waiting_restore_1180");
}

} // namespace
} // namespace qf::test
