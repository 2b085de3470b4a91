/*
 * Carries work from the calling thread to the database thread and results back. A one-time job
 * reports through a promise, and a live query through a channel that both sides share. The
 * database is opened inside the job, so opening errors take the same route as query errors. Live
 * queries register a refresh function with the context, which either reads everything again or,
 * for keyed lists, patches the last result.
 */
#pragma once

// Internal: how store operations become jobs on the database thread. Only
// the stores' sources include this.

#include "core/async/user_message.h"
#include "database/app_database.h"
#include "database/database_worker.h"
#include "database/db_context.h"
#include "database/live_query_keyed.h"

#include <QPromise>

#include <exception>

namespace qf {

// Cancelling the future does not stop a job, as nothing here asks for it. A job must not wait for
// another run() future: that job would need the thread that is waiting.
template <typename T> QFuture<T> AppDatabase::run(std::function<T(DbContext &)> job)
{
    // QPromise can be moved but not copied; the shared pointer lets the job be copied and keeps
    // the promise alive until it has run.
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
        // Also reached after an exception, since a future whose promise is not finished keeps its
        // waiters blocked.
        promise->finish();
    });
    return future;
}

template <typename T>
LiveQuery<T> *AppDatabase::watch(QObject *owner, QStringList tables, std::function<T(DbContext &)> query)
{
    auto *liveQuery = new LiveQuery<T>(owner);
    auto channel = liveQuery->channel();
    // Captures the channel and not the LiveQuery, which belongs to its owner and may be deleted
    // while a job is still queued.
    DbContext::Refresh refresh = [channel, query = std::move(query)](DbContext &context,
                                                                     const TableChanges *) {
        if (channel->isCancelled())
            return false;
        try {
            LiveQuery<T>::publish(channel, query(context));
        } catch (const std::exception &e) {
            LiveQuery<T>::publishError(channel, userMessage(e));
        } catch (...) {
            LiveQuery<T>::publishError(channel, QStringLiteral("Unknown database error."));
        }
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

template <typename Row>
LiveQuery<QList<Row>> *AppDatabase::watchKeyed(QObject *owner, KeyedListQuery<Row> query)
{
    using Query = LiveQuery<QList<Row>>;
    auto *liveQuery = new Query(owner);
    auto channel = liveQuery->channel();
    // The last result, kept on the database thread; it shares its rows with
    // the copy the subscriber holds.
    auto held = std::make_shared<std::optional<QList<Row>>>();
    // Copied before the query is moved into the refresh function below, which leaves the original
    // without usable content.
    const QStringList tables = query.tables;
    DbContext::Refresh refresh = [channel, held, query = std::move(query)](DbContext &context,
                                                                           const TableChanges *changes) {
        if (channel->isCancelled())
            return false;
        // Patching needs both an earlier result and a list of changes; lacking either, the full
        // read below runs.
        if (*held && changes) {
            try {
                if (const std::optional<QSet<RowId>> keys = detail::affectedKeys(context, query, *changes)) {
                    QList<Row> fresh;
                    // With no affected keys the row query is skipped, yet the unchanged list is
                    // still published.
                    if (!keys->isEmpty())
                        fresh = query.withKeys(context, QList<RowId>(keys->cbegin(), keys->cend()));
                    **held = detail::patchList(**held, *keys, std::move(fresh), query.keyOf, query.before);
                    Query::publish(channel, **held);
                    return true;
                }
            } catch (...) {
                // Read in full below; a fault that persists is reported there.
            }
        }
        // Dropped before reading, so that a failed read leaves no outdated list for the next
        // change to patch.
        held->reset();
        try {
            *held = query.all(context);
            Query::publish(channel, **held);
        } catch (const std::exception &e) {
            Query::publishError(channel, userMessage(e));
        } catch (...) {
            Query::publishError(channel, QStringLiteral("Unknown database error."));
        }
        return true;
    };
    m_worker->post([channel, tables, refresh = std::move(refresh)](DbContext &context) {
        try {
            context.ensureOpen();
        } catch (const std::exception &e) {
            Query::publishError(channel, userMessage(e));
            return;
        }
        context.addSubscription(tables, channel, refresh);
    });
    return liveQuery;
}

} // namespace qf
