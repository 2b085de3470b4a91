/*
 * Exercises program start from the main window's setup to the first page shown. runStartup()
 * drives startApplication() with a fake window manager and waits in the event loop for the root
 * widget, which is either the already-running page or the real application. What happens on disk
 * is checked through snapshots and tagged databases in temporary app folders. The remaining tests
 * take the startup page, the already-running page and the replacement of content one by one.
 */
#include "base/platform/app_directories.h"
#include "base/platform/platform_services.h"
#include "lock_holder.h"
#include "qstring_printer.h"
#include "restore_test_support.h"
#include "support/temp_app_dirs.h"
#include "ui/app/already_running_page.h"
#include "ui/app/app_roots.h"
#include "ui/app/single_instance_lock.h"
#include "ui/app/startup_page.h"
#include "ui/app/startup_sequence.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace qf {
namespace {

// The window manager a host would register: one real window.
class FakeWindowManager final : public WindowManagerService
{
public:
    // The content shown last is a child of the window and is deleted along with it.
    ~FakeWindowManager() override { delete m_window; }
    QWidget *mainWindow() override { return m_window; }
    void setContent(QWidget *content) override
    {
        // The old content goes before the new one is put in, so the window holds one content at a
        // time and the caller keeps no ownership of what it handed over.
        delete m_content;
        m_content = content;
        content->setParent(m_window);
        content->show();
    }
    QWidget *content() const { return m_content; }

private:
    QWidget *m_window = new QWidget;
    QWidget *m_content = nullptr;
};

void writeFile(const QString &path, const QByteArray &content)
{
    // Opening a file for writing does not create its folders, and several tests write into nested
    // ones.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

// Every file under root with its size, modification time and content.
QStringList snapshot(const QString &root)
{
    QStringList lines;
    // Without QDir::Hidden, names starting with a dot, such as the .in_progress folder, would be
    // passed over on Unix.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The content part is the first 64 hex digits, that is 32 bytes; a change further into a
        // longer file shows only through its size or modification time.
        lines << info.filePath() + u' ' + QString::number(info.size()) + u' ' +
                     QString::number(info.lastModified().toMSecsSinceEpoch()) + u' ' +
                     QString::fromLatin1(test::readBytes(info.filePath()).toHex().left(64));
    }
    // QDirIterator promises no order, so the lines are sorted to make two snapshots comparable.
    lines.sort();
    return lines;
}

// Returns the root widget that startup reports, or null after five seconds without one. The time,
// when asked for, runs from just before the start until the root is seen.
QWidget *runStartup(FakeWindowManager &windowManager, qint64 *elapsedMs = nullptr)
{
    // The theme is installed first so the timing below is the lock's wait, not font loading.
    AppTheme::install(*qobject_cast<QApplication *>(QCoreApplication::instance()));
    QWidget *root = nullptr;
    QElapsedTimer timer;
    timer.start();
    startApplication(windowManager, [&root](QWidget *shown) { root = shown; });
    // The wait keeps the event loop turning, so timers and queued calls of the startup can run; a
    // plain sleep would hold them up.
    EXPECT_TRUE(QTest::qWaitFor([&root] { return root != nullptr; }, 5000));
    if (elapsedMs)
        *elapsedMs = timer.elapsed();
    return root;
}

TEST(StartupTest, MainWindowIsPreparedAndMaximized)
{
    QWidget window;
    // Beginning in full screen shows that the preparation replaces the state instead of adding to
    // it: of the two flags masked below, only the maximized one may remain.
    window.setWindowState(Qt::WindowFullScreen);
    prepareMainWindow(&window);
    EXPECT_EQ(window.windowTitle(), "Quillmoor Finance");
    EXPECT_EQ(window.minimumSize(), QSize(1180, 760));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowMaximized);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));

    window.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(window.size(), QSize(1440, 900)) << "leaving the maximized state returns to 1440 × 900";
}

TEST(StartupTest, SecondCopyShowsTheAlreadyRunningPageAndTouchesNothing)
{
    test::TempAppDirs dirs;
    writeFile(dirs.internalDir() + QStringLiteral("/quillmoor_finance.sqlite"), "live");
    writeFile(dirs.internalDir() + QStringLiteral("/quillmoor_finance_pending_restore.sqlite"), "pending");
    writeFile(dirs.internalDir() + QStringLiteral("/quillmoor_finance_settings/settings.json"), "{}");
    // Work of the first copy in progress: not the second copy's to clear.
    writeFile(dirs.internalDir() + QStringLiteral("/quillmoor_finance_pending_restore.sqlite.preparing"),
              "half");
    writeFile(dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/Backups/.in_progress/copy.sqlite"),
              "half");
    test::LockHolder firstCopy(singleInstanceLockPath());
    ASSERT_TRUE(firstCopy.waitUntilLocked());
    // Taken once the lock is held, so the lock file is already in the snapshot and its creation
    // does not count as a change.
    const QStringList before = snapshot(dirs.root());

    FakeWindowManager windowManager;
    qint64 elapsed = 0;
    QWidget *root = runStartup(windowManager, &elapsed);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(qobject_cast<AlreadyRunningApp *>(root), nullptr);
    EXPECT_NE(root->findChild<AlreadyRunningPage *>(), nullptr);
    // The lower bound sits just under the lock's wait of about 700 ms, so a copy that gave up at
    // once would fail here.
    EXPECT_GE(elapsed, 650) << "it waited for the lock";
    EXPECT_LT(elapsed, 2500) << "and then gave up (generous for sanitizer builds)";
    EXPECT_EQ(snapshot(dirs.root()), before);
}

TEST(StartupTest, FirstCopyCompletesThePendingRestoreThenDecidesForSetup)
{
    test::TempAppDirs dirs;
    const QString internal = internalAppDirectory();
    test::createTaggedDatabase(internal + QStringLiteral("/quillmoor_finance.sqlite"),
                               QStringLiteral("live"));
    test::createTaggedDatabase(internal + QStringLiteral("/quillmoor_finance_pending_restore.sqlite"),
                               QStringLiteral("restored"));

    // Left by a preparation and a backup that were killed on the way.
    const QString preparing =
        internal + QStringLiteral("/quillmoor_finance_pending_restore.sqlite.preparing");
    const QString halfBackup =
        dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/Backups/.in_progress/.tmp_copy.sqlite");
    // Leftovers of the same kind as in the test before, but here this copy gets the lock itself
    // and may clear them.
    writeFile(preparing, QByteArray(4096, 'p'));
    writeFile(halfBackup, QByteArray(4096, 'b'));

    FakeWindowManager windowManager;
    QWidget *root = runStartup(windowManager);
    auto *app = qobject_cast<QuillmoorFinanceApp *>(root);
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(QFile::exists(preparing));
    EXPECT_FALSE(QFile::exists(halfBackup)) << "cleared at once, not an hour later";
    // The databases have moved up one place: the pending one, tagged "restored", is now the live
    // one, and the former live one is kept as the previous one.
    EXPECT_EQ(test::databaseTag(internal + QStringLiteral("/quillmoor_finance.sqlite")), "restored");
    EXPECT_EQ(test::databaseTag(internal + QStringLiteral("/quillmoor_finance_previous.sqlite")), "live");

    auto *startup = app->findChild<StartupPage *>();
    ASSERT_NE(startup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([startup] { return startup->destinationPage() != nullptr; }, 5000));
    // No settings file was written in this test, so setup counts as not completed.
    EXPECT_EQ(startup->destination(), StartupPage::Destination::SetupWizard);
    EXPECT_EQ(startup->destinationPage()->objectName(), "setupWizardPage");
}

TEST(StartupPageTest, CompletedSetupLeadsToTheLoginFactory)
{
    test::TempAppDirs dirs;
    writeFile(dirs.internalDir() + QStringLiteral("/quillmoor_finance_settings/settings.json"),
              R"({"setupCompleted": true, "organizationName": "Grace Church"})");
    // The factories are static and shared by every StartupPage. The first one is left empty
    // because only the login is reached here; the object name set on the label proves that this
    // factory built the page.
    StartupPage::setDestinationFactories({{}, [] {
                                              auto *login = new QLabel(QStringLiteral("login"));
                                              login->setObjectName(QStringLiteral("realLogin"));
                                              return login;
                                          }});
    StartupPage page;
    page.show();
    EXPECT_EQ(page.destination(), StartupPage::Destination::Undecided) << "decides from the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&page] { return page.destinationPage() != nullptr; }, 5000));
    // Reset so later tests do not get this label, and only after the page exists, since the
    // factory is used from the event loop and not in the constructor.
    StartupPage::setDestinationFactories({});
    EXPECT_EQ(page.destination(), StartupPage::Destination::Login);
    EXPECT_EQ(page.destinationPage()->objectName(), "realLogin");
    EXPECT_TRUE(page.destinationPage()->isVisible());
}

TEST(AlreadyRunningPageTest, ShowsItsTextsAndCloseEndsWithStatusZero)
{
    // Starts at -1 so that the 0 expected at the end can only come from the close handler.
    int status = -1;
    AlreadyRunningApp app([&status](int code) { status = code; });
    app.show();
    auto *heading = app.findChild<QLabel *>(QStringLiteral("alreadyRunningHeading"));
    auto *message = app.findChild<QLabel *>(QStringLiteral("alreadyRunningMessage"));
    auto *close = app.findChild<QPushButton *>(QStringLiteral("closeThisWindowButton"));
    ASSERT_TRUE(heading && message && close);
    EXPECT_EQ(heading->text(), "Quillmoor Finance is already open");
    EXPECT_EQ(message->text(), "Please close the existing window before opening the application again.\n\n"
                               "This helps protect your finance database and prevents restore or backup "
                               "conflicts.");
    EXPECT_EQ(close->text(), "Close This Window");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(status, 0);
}

TEST(AlreadyRunningPageTest, DefaultCloseLeavesTheEventLoopWithStatusZero)
{
    // Without a handler, closing has to end the application's own event loop, which is why this
    // test runs a real exec().
    AlreadyRunningApp app;
    app.show();
    auto *close = app.findChild<QPushButton *>(QStringLiteral("closeThisWindowButton"));
    ASSERT_NE(close, nullptr);
    // The click is queued because QCoreApplication::exit() has no effect before exec() is running.
    QTimer::singleShot(0, close, [close] { QTest::mouseClick(close, Qt::LeftButton); });
    // A way out if the click does nothing: after five seconds the loop ends with 99, and the test
    // fails instead of hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(QuillmoorFinanceAppTest, ReplacedContentCannotBeReturnedTo)
{
    test::TempAppDirs dirs;
    QuillmoorFinanceApp app;
    // A QPointer turns null when its widget is destroyed, so the check at the end can tell without
    // touching freed memory.
    QPointer<QWidget> startup = app.currentPage();
    auto *next = new QLabel(QStringLiteral("next"));
    app.replaceContent(next);
    EXPECT_EQ(app.currentPage(), next);
    EXPECT_EQ(QuillmoorFinanceApp::of(next), &app);
    // No event loop runs in this test, so widgets waiting for deferred deletion are destroyed only
    // when these events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(startup.isNull());
}

} // namespace
} // namespace qf
