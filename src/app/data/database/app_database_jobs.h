/*
 * Turns a store's callable into a job for the worker and at once hands the caller something to
 * observe: a future for a single operation, a LiveQuery for a query that is run again after writes
 * to its tables. Both open the database inside the job, so the DbContext is used on the database
 * thread and a failure to open is reported through the future or the channel.
 */
#pragma once

// Internal: how store operations become jobs on the database thread. Only
// the stores' sources include this.

#include "base/async/user_message.h"
#include "data/database/app_database.h"
#include "data/database/database_worker.h"
#include "data/database/db_context.h"

#include <QPromise>

#include <exception>

namespace qf {

namespace detail {

// The job, then its activity entry, in one transaction (a savepoint when the
// job is already inside one).
template <typename T>
std::function<T(DbContext &)> withActivity(std::function<T(DbContext &)> job, ActivityLogsCompanion activity)
{
    return [job = std::move(job), activity = std::move(activity)](DbContext &context) -> T {
        // If the job or the insert throws, commit() is not reached and the destructor undoes both.
        DbTransaction transaction(context);
        // An entry records a change: a job that changed no row (a delete of a
        // row already gone) records nothing.
        sqlite3 *handle = context.db().getHandle();
        // This counter runs for the life of the connection, so it covers a job of several
        // statements: 10 before and 12 after records the activity, 10 and 10 does not.
        const sqlite3_int64 before = sqlite3_total_changes64(handle);
        if constexpr (std::is_void_v<T>) {
            job(context);
            if (sqlite3_total_changes64(handle) != before)
                context.insert<ActivityLog>(activity);
            transaction.commit();
        } else {
            T result = job(context);
            if (sqlite3_total_changes64(handle) != before)
                context.insert<ActivityLog>(activity);
            transaction.commit();
            return result;
        }
    };
}

} // namespace detail

template <typename T> QFuture<T> AppDatabase::run(std::function<T(DbContext &)> job, Activity activity)
{
    if (activity)
        job = detail::withActivity<T>(std::move(job), std::move(*activity));
    // Shared because QPromise can only be moved, while a std::function needs a copyable callable.
    // A job destroyed unrun releases the promise, which cancels the future.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    m_worker->post([promise, job = std::move(job)](DbContext &context) {
        try {
            context.ensureOpen();
            if constexpr (std::is_void_v<T>) {
                job(context);
            } else {
                promise->addResult(job(context));
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

template <typename T>
LiveQuery<T> *AppDatabase::watch(QObject *owner, QStringList tables, std::function<T(DbContext &)> query)
{
    auto *liveQuery = new LiveQuery<T>(owner);
    auto channel = liveQuery->channel();
    DbContext::Refresh refresh = [channel, query = std::move(query)](DbContext &context) {
        // Returning false makes the context drop the subscription.
        if (channel->isCancelled())
            return false;
        try {
            LiveQuery<T>::publish(channel, query(context));
        } catch (const std::exception &e) {
            LiveQuery<T>::publishError(channel, userMessage(e));
        } catch (...) {
            LiveQuery<T>::publishError(channel, QStringLiteral("Unknown database error."));
        }
        // Also after a failed query, so the next write to its tables tries again.
        return true;
    };
    m_worker->post([channel, tables = std::move(tables), refresh = std::move(refresh)](DbContext &context) {
        try {
            context.ensureOpen();
        } catch (const std::exception &e) {
            LiveQuery<T>::publishError(channel, userMessage(e));
            return;
        }
        context.addSubscription(tables, channel, refresh);
    });
    return liveQuery;
}

} // namespace qf
