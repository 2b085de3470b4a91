/*
 * Tests the lock that keeps a second copy of the program out, using LockHolder as the rival that
 * owns the lock file. The tests cover a rival that stays, one that lets go in time, two lock
 * objects in one process and a path that cannot be locked. A rival must have confirmed its lock
 * before the timed attempt starts, or the attempt could win at once.
 */
#include "lock_holder.h"
#include "qstring_printer.h"
#include "support/temp_app_dirs.h"
#include "ui/app/single_instance_lock.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(SingleInstanceLockTest, LockFileLivesInTheInternalFolder)
{
    test::TempAppDirs dirs;
    EXPECT_EQ(singleInstanceLockPath(), dirs.internalDir() + QStringLiteral("/quillmoor_finance.lock"));
}

TEST(SingleInstanceLockTest, SecondProcessWaitsAbout700msThenGivesUp)
{
    test::TempAppDirs dirs;
    const QString path = singleInstanceLockPath();
    test::LockHolder holder(path);
    ASSERT_TRUE(holder.waitUntilLocked());

    SingleInstanceLock lock(path);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(lock.acquire(SingleInstanceLock::kWaitMilliseconds));
    // The bounds are loose around 700 ms: a little early is tolerated, and a slow machine gets
    // about twice the time.
    EXPECT_GE(timer.elapsed(), 650);
    EXPECT_LT(timer.elapsed(), 1500);
    // Neither the holder nor the failed attempt writes anything into the file.
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // Killed without any chance to clean up: the kernel releases the lock.
    holder.kill();
    EXPECT_TRUE(lock.acquire(SingleInstanceLock::kWaitMilliseconds));
}

TEST(SingleInstanceLockTest, LockReleasedWithinTheWaitIsTaken)
{
    test::TempAppDirs dirs;
    const QString path = singleInstanceLockPath();
    // The holder lets go after 250 ms, well inside the wait.
    test::LockHolder holder(path, 250);
    ASSERT_TRUE(holder.waitUntilLocked());
    SingleInstanceLock lock(path);
    EXPECT_TRUE(lock.acquire(SingleInstanceLock::kWaitMilliseconds));
}

TEST(SingleInstanceLockTest, TwoHandlesInOneProcessExcludeEachOther)
{
    test::TempAppDirs dirs;
    SingleInstanceLock first(singleInstanceLockPath());
    SingleInstanceLock second(singleInstanceLockPath());
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
}

TEST(SingleInstanceLockTest, UnusableLockPathAnswersFalse)
{
    test::TempAppDirs dirs;
    SingleInstanceLock lock(dirs.root()); // a folder cannot be opened for writing
    EXPECT_FALSE(lock.acquire(100));
}

} // namespace
} // namespace qf
