/*
 * Runs this same test executable again as a child process that takes the lock, so a lock test
 * meets an owner in another process. The path and hold time travel in environment variables, and
 * the child answers by printing LOCKED, which the parent waits for before it relies on the lock.
 * Destroying the holder kills the child.
 */
#include "lock_holder.h"

#include "ui/app/single_instance_lock.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>

namespace qf::test {
namespace {

const char *const kPathVariable = "QF_LOCK_HOLDER_PATH";
const char *const kHoldVariable = "QF_LOCK_HOLDER_HOLD_MS";

} // namespace

LockHolder::LockHolder(const QString &lockPath, int holdMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPathVariable), lockPath);
    environment.insert(QString::fromLatin1(kHoldVariable), QString::number(holdMs));
    m_process.setProcessEnvironment(environment);
    // Only stderr is forwarded; stdout stays captured for the LOCKED report.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=LockHolderProcess.DISABLED_HoldTheLock")});
}

LockHolder::~LockHolder()
{
    kill();
}

bool LockHolder::waitUntilLocked()
{
    if (!m_process.waitForStarted(10000))
        return false;
    QByteArray output;
    // Output is gathered up because GoogleTest prints its own lines first and the word may arrive
    // split over two reads.
    while (!output.contains("LOCKED")) {
        if (!m_process.waitForReadyRead(20000))
            return false;
        output += m_process.readAllStandardOutput();
    }
    return true;
}

void LockHolder::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

// Runs only inside the helper process started above.
TEST(LockHolderProcess, DISABLED_HoldTheLock)
{
    const QString path = qEnvironmentVariable(kPathVariable);
    ASSERT_FALSE(path.isEmpty());
    SingleInstanceLock lock(path);
    ASSERT_TRUE(lock.acquire(10000));
    std::fputs("LOCKED\n", stdout);
    // Stdout is a pipe here and therefore buffered: unflushed, the word would stay in the child
    // during its sleep.
    std::fflush(stdout);
    const int holdMs = qEnvironmentVariableIntValue(kHoldVariable);
    QThread::msleep(holdMs > 0 ? static_cast<unsigned long>(holdMs) : 60000);
}

} // namespace qf::test
