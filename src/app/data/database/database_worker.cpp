/*
 * Owns the database thread and the DbContext used on it. Jobs are queued as events for m_receiver,
 * which runs them in turn; the first one creates the context. After each job the database path is
 * copied out under a mutex, so other threads can read it without the context.
 */
#include "data/database/database_worker.h"

#include "data/database/db_context.h"

namespace qf {

DatabaseWorker::DatabaseWorker(AppDatabaseOptions options)
    : m_options(std::move(options))
{
    m_thread.setObjectName(QStringLiteral("database"));
    m_receiver = new QObject;
    m_receiver->moveToThread(&m_thread);
    m_thread.start();
}

DatabaseWorker::~DatabaseWorker()
{
    // Queued behind the jobs already posted, so they run first; a refresh they schedule lands
    // after it and is skipped through m_stopping.
    QMetaObject::invokeMethod(
        m_receiver,
        [this] {
            m_stopping = true;
            m_context.reset();
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_receiver; // drops jobs still queued, which cancels their futures
}

void DatabaseWorker::post(std::function<void(DbContext &)> job)
{
    QMetaObject::invokeMethod(
        m_receiver, [this, job = std::move(job)] { runJob(job); }, Qt::QueuedConnection);
}

void DatabaseWorker::waitForPendingWork()
{
    // Blocking on its own queue would deadlock this thread.
    if (QThread::currentThread() == &m_thread)
        return;
    QMetaObject::invokeMethod(
        m_receiver, [] {}, Qt::BlockingQueuedConnection);
}

QString DatabaseWorker::databasePath() const
{
    QMutexLocker lock(&m_pathMutex);
    return m_databasePath;
}

void DatabaseWorker::runJob(const std::function<void(DbContext &)> &job)
{
    if (m_stopping)
        return;
    if (!m_context) {
        m_context = std::make_unique<DbContext>(
            m_options, [this] { post([](DbContext &context) { context.refreshDirty(); }); });
    }
    // Jobs hand their own failures to their futures; these guards only keep a
    // stray exception from ending the thread.
    try {
        job(*m_context);
    } catch (...) {
    }
    // Runs even when the job threw, as statements before the failure may have committed.
    try {
        m_context->afterJob();
    } catch (...) {
    }
    QMutexLocker lock(&m_pathMutex);
    m_databasePath = m_context->databasePath();
}

} // namespace qf
