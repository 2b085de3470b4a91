#pragma once

#include <QProcess>
#include <QString>

namespace qf::test {

// A second process (this test program re-run with a hidden helper test) that
// takes the single-instance lock on path and holds it until it is killed, or
// for holdMs milliseconds when holdMs > 0.
class LockHolder final
{
public:
    explicit LockHolder(const QString &lockPath, int holdMs = 0);
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // True once the helper reports that it holds the lock.
    bool waitUntilLocked();
    // SIGKILL: the process gets no chance to release anything itself.
    void kill();

private:
    QProcess m_process;
};

} // namespace qf::test
