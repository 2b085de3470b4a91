#pragma once

// Internal: a live list that is brought up to date after a commit by
// re-reading only the rows the commit touched, instead of running the whole
// query again. A large church's year is a hundred thousand donations; saving
// one gift re-reads one row and patches it into the list held from the last
// result (a few milliseconds instead of half a second per open page).

#include "data/database/app_database_jobs.h"
#include "data/database/db_context.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace qf {

template <typename Row> struct KeyedListQuery {
    // The keys of the list's rows that changed rows of one table may affect;
    // none when they cannot be told (the list is then read in full).
    using KeysOf = std::function<std::optional<QSet<RowId>>(DbContext &, const QSet<RowId> &changedIds)>;

    // Every table the list reads: a commit writing any of them re-delivers it.
    QStringList tables;
    // The whole list, in its order.
    std::function<QList<Row>(DbContext &)> all;
    // Those rows whose key is among `keys` that belong in the list now, in
    // any order; rows that no longer qualify are simply not returned.
    std::function<QList<Row>(DbContext &, const QList<RowId> &keys)> withKeys;
    // A row's key, unique in the list.
    std::function<RowId(const Row &)> keyOf;
    // True when `a` comes before `b`: exactly the order `all` gives, with no
    // ties (break them by the key, as the query's ORDER BY does).
    std::function<bool(const Row &, const Row &)> before;
    // For each table whose changed rows can be traced to the list's keys. A
    // written table of `tables` missing here makes the list run in full.
    QHash<QString, KeysOf> keysFor;
};

namespace detail {

// Beyond this many rows to re-read, running the whole query is cheaper.
inline constexpr qsizetype kMostPatchedRows = 10'000;

// The keys to re-read for `changes`, or none when the list must run in full.
template <typename Row>
std::optional<QSet<RowId>> affectedKeys(DbContext &context, const KeyedListQuery<Row> &query,
                                        const TableChanges &changes)
{
    QSet<RowId> keys;
    for (const QString &table : query.tables) {
        if (!changes.tables.contains(table))
            continue;
        const auto keysOf = query.keysFor.constFind(table);
        if (keysOf == query.keysFor.cend() || !changes.rowsKnown(table))
            return std::nullopt;
        const QSet<RowId> ids = changes.rows.value(table);
        if (ids.isEmpty())
            continue; // the statements matched no row
        std::optional<QSet<RowId>> mapped = (*keysOf)(context, ids);
        if (!mapped)
            return std::nullopt;
        keys.unite(*mapped);
        if (keys.size() > kMostPatchedRows)
            return std::nullopt;
    }
    return keys;
}

// Writes into `out` the rows of `held` (in the list's order) without those of
// `keys`, with `fresh` (the current rows of those keys that belong in the
// list) merged in at their places. `out` may hold an older result: its rows
// are overwritten in place, so its storage is used again. A year is tens of
// megabytes of rows, and fresh memory costs a page fault per page; reusing
// the buffer keeps a save's patch at a few milliseconds.
template <typename Row>
void patchList(QList<Row> &out, const QList<Row> &held, const QSet<RowId> &keys, QList<Row> fresh,
               const std::function<RowId(const Row &)> &keyOf,
               const std::function<bool(const Row &, const Row &)> &before)
{
    qsizetype written = 0;
    auto put = [&out, &written](const Row &row) {
        if (written < out.size())
            out[written] = row;
        else
            out.append(row);
        ++written;
    };
    if (keys.isEmpty()) {
        out = held;
        return;
    }
    std::sort(fresh.begin(), fresh.end(), before);
    const auto [lowest, highest] = std::minmax_element(keys.cbegin(), keys.cend());
    const RowId lowestKey = *lowest;
    const RowId highestKey = *highest;
    // With room to spare: a list that grows by a gift at each save would
    // otherwise outgrow its reused storage every time and move to fresh memory.
    const qsizetype needed = held.size() + fresh.size();
    if (out.capacity() < needed)
        out.reserve(needed + needed / 8 + 16);
    auto copyKept = [&](auto from, auto to) {
        for (; from != to; ++from) {
            const RowId key = keyOf(*from);
            // The range test spares the hash lookup for nearly every row when
            // the new rows are the newest ones.
            if (key < lowestKey || key > highestKey || !keys.contains(key))
                put(*from);
        }
    };
    auto from = held.cbegin();
    for (const Row &row : std::as_const(fresh)) {
        const auto at = std::lower_bound(from, held.cend(), row, before);
        copyKept(from, at);
        put(row);
        from = at;
    }
    copyKept(from, held.cend());
    out.resize(written);
}

// `spare` when no one else holds it any more (the subscriber has moved on to
// a newer result), else an empty list.
template <typename Row> QList<Row> takeUnshared(QList<Row> &spare)
{
    QList<Row> taken = std::exchange(spare, {});
    if (!taken.isDetached())
        return {};
    // The last other holder let go on its own thread; see its writes.
    std::atomic_thread_fence(std::memory_order_acquire);
    return taken;
}

} // namespace detail

// A live query over a keyed list (see AppDatabase::watch): the first result
// reads the whole list; after commits only the rows they touched are re-read
// and patched into the last result, which then equals what a full read would
// give. Anything the changes cannot tell reads the whole list again.
template <typename Row>
LiveQuery<QList<Row>> *watchKeyed(AppDatabase &database, QObject *owner, KeyedListQuery<Row> query)
{
    // The last result, kept on the database thread; it shares its rows with
    // the copy the subscriber holds. `spare` is the result before it, whose
    // storage the next patch reuses once the subscriber has let it go.
    struct Held {
        std::optional<QList<Row>> last;
        QList<Row> spare;
    };
    auto held = std::make_shared<Held>();
    const QStringList tables = query.tables;
    return database.watch<QList<Row>>(owner, tables, [held, query = std::move(query)](DbContext &context) {
        if (held->last) {
            if (const TableChanges *changes = context.pendingChanges()) {
                try {
                    if (const std::optional<QSet<RowId>> keys =
                            detail::affectedKeys(context, query, *changes)) {
                        if (keys->isEmpty())
                            return *held->last; // the commit touched none of its rows
                        QList<Row> fresh =
                            query.withKeys(context, QList<RowId>(keys->cbegin(), keys->cend()));
                        QList<Row> next = detail::takeUnshared(held->spare);
                        detail::patchList(next, *held->last, *keys, std::move(fresh), query.keyOf,
                                          query.before);
                        held->spare = std::exchange(*held->last, std::move(next));
                        return *held->last;
                    }
                } catch (...) {
                    // Read in full below; a fault that persists is reported from there.
                }
            }
        }
        held->last.reset();
        held->spare = {};
        held->last = query.all(context);
        return *held->last;
    });
}

} // namespace qf
