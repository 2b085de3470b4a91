#pragma once

// Internal: the database thread. Jobs run one at a time, in the order they
// were posted; nothing a job throws escapes the thread's loop.

#include "data/database/app_database.h"

#include <QMutex>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace qf {

class DbContext;

class DatabaseWorker final
{
public:
    explicit DatabaseWorker(AppDatabaseOptions options);
    // Lets the queued jobs finish, closes the connection on its thread, stops it.
    ~DatabaseWorker();

    // Thread-safe. The job runs on the database thread with the context
    // (not yet opened: the job opens it). Jobs posted after shutdown began are dropped,
    // which cancels their futures.
    void post(std::function<void(DbContext &)> job);
    QString databasePath() const;
    // Returns once every job posted before the call has run. Not from the database thread.
    void waitForPendingWork();

private:
    void runJob(const std::function<void(DbContext &)> &job);

    AppDatabaseOptions m_options;
    QThread m_thread;
    QObject *m_receiver = nullptr; // lives on m_thread; queued jobs are delivered to it
    std::unique_ptr<DbContext> m_context;
    std::atomic<bool> m_stopping = false;
    mutable QMutex m_pathMutex;
    QString m_databasePath;
};

} // namespace qf
