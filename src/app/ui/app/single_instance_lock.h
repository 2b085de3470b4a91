#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace qf {

// An exclusive lock on the whole lock file, taken with flock(2). The kernel
// releases it when the process ends, however it ends, so a crash never leaves
// a stale lock behind (unlike a PID file).
class SingleInstanceLock final
{
public:
    static constexpr int kWaitMilliseconds = 700;

    explicit SingleInstanceLock(QString path);
    // Closing the handle releases the lock; the process-wide lock is never destroyed.
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // One attempt that does not wait. Opens (creating) the lock file first if
    // needed; the file's content is never written or read.
    bool tryLock();
    // Retries until the lock is held or timeoutMs has passed.
    bool acquire(int timeoutMs);
    bool isHeld() const { return m_held; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

// internal folder / "quillmoor_finance.lock". Throws when the folder cannot be made.
QString singleInstanceLockPath();

// Takes the process-wide lock, waiting up to 700 ms without blocking the event
// loop, then calls done(true) when this process holds it and done(false) on a
// timeout or any file error. done is dropped if context is destroyed first.
void acquireSingleInstanceLock(QObject *context, std::function<void(bool)> done);

} // namespace qf
