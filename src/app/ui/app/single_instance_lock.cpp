#include "ui/app/single_instance_lock.h"

#include "base/platform/app_directories.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qf {

SingleInstanceLock::SingleInstanceLock(QString path)
    : m_path(std::move(path))
{}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstanceLock::tryLock()
{
    if (m_held)
        return true;
    if (m_fd < 0) {
        const QFileInfo info(m_path);
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        // No O_TRUNC: a second copy must leave every file as it found it. CLOEXEC
        // keeps helpers we launch (mail composer, file manager) from inheriting
        // the lock and holding it after we exit.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return false;
    }
    int rc = 0;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    m_held = rc == 0;
    return m_held;
}

bool SingleInstanceLock::acquire(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!tryLock()) {
        if (m_fd < 0 || deadline.hasExpired())
            return false;
        QThread::msleep(
            static_cast<unsigned long>(qMin<qint64>(25, qMax<qint64>(1, deadline.remainingTime()))));
    }
    return true;
}

QString singleInstanceLockPath()
{
    return QDir(internalAppDirectory()).filePath(QStringLiteral("quillmoor_finance.lock"));
}

namespace {

// Polls with a timer so the window keeps painting while a second copy waits.
void pollLock(SingleInstanceLock *lock, QDeadlineTimer deadline, QPointer<QObject> context,
              std::function<void(bool)> done)
{
    if (!context)
        return;
    if (lock->tryLock()) {
        done(true);
        return;
    }
    if (deadline.hasExpired()) {
        done(false);
        return;
    }
    QTimer::singleShot(qMin<qint64>(25, qMax<qint64>(1, deadline.remainingTime())), context.data(),
                       [lock, deadline, context, done = std::move(done)]() mutable {
                           pollLock(lock, deadline, context, std::move(done));
                       });
}

} // namespace

void acquireSingleInstanceLock(QObject *context, std::function<void(bool)> done)
{
    // The handle lives for the whole process and is deliberately never closed:
    // the operating system releases the lock when the process ends.
    // (Tests point the folders elsewhere between runs; a new folder gets a new handle.)
    static SingleInstanceLock *processLock = nullptr;
    try {
        const QString path = singleInstanceLockPath();
        if (!processLock || processLock->path() != path)
            processLock = new SingleInstanceLock(path);
    } catch (...) {
        done(false);
        return;
    }
    pollLock(processLock, QDeadlineTimer(SingleInstanceLock::kWaitMilliseconds), QPointer<QObject>(context),
             std::move(done));
}

} // namespace qf
