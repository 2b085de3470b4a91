#include "backups_fixture.h"

#include "data/backups/backup_service.h"
#include "ui/pages/backups/backups_page.h"
#include "ui/pages/backups/backups_page_model.h"
#include "ui/pages/backups/backups_table_model.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <thread>

namespace qf::test {
namespace {

// Holds the backup at one named step until the test lets it go, so the page
// can be looked at in each phase.
std::atomic<const char *> holdAt{nullptr};
std::atomic<bool> held{false};
std::atomic<bool> release{false};

void holdAtStep(const char *step)
{
    const char *wanted = holdAt.load();
    if (!wanted || std::strcmp(step, wanted) != 0)
        return;
    holdAt = nullptr; // once: "backup copying" comes after every slice
    held = true;
    while (!release.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    release = false;
    held = false;
}

class BackupProgressTest : public BackupsTest
{
protected:
    void SetUp() override
    {
        BackupsTest::SetUp();
        backup_steps::setHook(&holdAtStep);
    }
    void TearDown() override
    {
        release = true;
        backup_steps::setHook(nullptr);
        BackupsTest::TearDown();
    }
};

TEST(BackupProgressTextTest, PhasesReadAsThePageShowsThem)
{
    BackupProgress progress;
    EXPECT_EQ(BackupsPageModel::progressText(progress.phase(), progress.percent()), "Copying… 0%");
    progress.copied(128, 320);
    EXPECT_EQ(BackupsPageModel::progressText(progress.phase(), progress.percent()), "Copying… 40%");
    progress.copied(320, 320);
    EXPECT_EQ(BackupsPageModel::progressText(progress.phase(), progress.percent()), "Copying… 100%");
    progress.checking();
    EXPECT_EQ(BackupsPageModel::progressText(progress.phase(), progress.percent()), "Checking the copy…");
}

TEST_F(BackupProgressTest, TheBusyLineFollowsTheCopyThenTheCheckAndTheWindowKeepsGoing)
{
    // Long notes spread the donors over more pages than one slice of the copy.
    for (int i = 0; i < 60; ++i)
        addDonor(QStringLiteral("Donor %1").arg(i));
    await(db().customStatement(QStringLiteral("UPDATE donors SET notes = hex(randomblob(6000))")));

    auto *page = new BackupsPage;
    page->resize(1280, 900);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    ASSERT_TRUE(QTest::qWaitFor([page] { return !page->model().isLoading(); }));
    auto *busyLine = page->findChild<QLabel *>("backupProgress");
    ASSERT_NE(busyLine, nullptr);

    // The event loop's longest gap while the backup is held in each phase:
    // the page waits for nothing that the copy or the check does.
    qint64 longestGapMs = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
    ticks.start(5);
    auto picture = [&](const char *name) { // the grab itself is no stall of the page
        ticks.stop();
        QTest::qWait(20); // the layout follows the new text
        page->grab().save(QStringLiteral("/tmp/%1.png").arg(QLatin1String(name)));
        sinceTick.restart();
        ticks.start(5);
    };

    holdAt = "backup copying";
    page->createBackup();
    ASSERT_TRUE(QTest::qWaitFor([] { return held.load(); }, 20000));
    static const QRegularExpression copying(QStringLiteral("^Copying… (\\d+)%$"));
    EXPECT_TRUE(copying.match(busyLine->text()).hasMatch()) << busyLine->text().toStdString();
    // Held after the first slice: part of the copy, not all of it.
    auto percent = [&] { return copying.match(busyLine->text()).captured(1).toInt(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return percent() > 0; }, 2000)) << busyLine->text().toStdString();
    EXPECT_LT(percent(), 100);
    EXPECT_TRUE(busyLine->isVisible());
    EXPECT_FALSE(page->findChild<QPushButton *>("backUpNowButton")->isEnabled());
    picture("backups_progress_copying");

    holdAt = "backup copied";
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([] { return held.load() && holdAt.load() == nullptr; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return busyLine->text() == "Checking the copy…"; }, 2000))
        << busyLine->text().toStdString();
    picture("backups_progress_checking");
    QTest::qWait(100);
    EXPECT_LT(longestGapMs, 50) << "the window stalled while the backup was held";

    release = true;
    ASSERT_TRUE(QTest::qWaitFor(
        [page] { return page->tableModel()->rowCount() == 1 && !page->model().isBusy(); }, 20000));
    EXPECT_FALSE(busyLine->isVisible());
}

} // namespace
} // namespace qf::test
