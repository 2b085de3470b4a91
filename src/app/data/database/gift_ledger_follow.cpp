// How the held gifts are read ahead in slices and follow each commit.
#include "data/database/app_database_jobs.h"
#include "data/database/db_context.h"
#include "data/database/gift_ledger.h"

#include <sqlite3.h>

namespace qf {

namespace {

void prepareSlice(AppDatabase &database, std::shared_ptr<QPromise<void>> done)
{
    // The database outlives its queued jobs, so the next slice may refer to it.
    std::shared_ptr<GiftLedger> ledger = database.giftLedger();
    database.run<bool>([ledger](DbContext &c) { return ledger->prepareSome(c); })
        .then(QtFuture::Launch::Sync,
              [&database, done](bool more) {
                  if (more)
                      prepareSlice(database, done);
                  else
                      done->finish();
              })
        .onFailed([done] { done->finish(); });
}

} // namespace

QFuture<void> GiftLedger::prepareInSlices(AppDatabase &database)
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();
    prepareSlice(database, std::move(done));
    return future;
}

void GiftLedger::followCommit(DbContext &context)
{
    const TableChanges *changes = context.pendingChanges();
    sqlite3 *handle = context.db().getHandle();
    const Stamp now = stampOf(context);
    if (!changes) {
        // Subscribing: the reader that started it has just brought the gifts up to date.
        m_follower.seenChanges = now.changes;
        return;
    }
    if (!m_held || !sqlite3_get_autocommit(handle))
        return;
    bool current = m_stamp == now;
    if (!current && m_stamp.dataVersion == now.dataVersion && m_stamp.changes >= m_follower.seenChanges) {
        try {
            current = patch(context, *changes);
        } catch (...) {
            current = false;
        }
    }
    m_follower.seenChanges = now.changes;
    if (current) {
        m_stamp = now;
        return;
    }
    // Read again by the next reader, not here: no one may be reading.
    m_held = false;
    m_stamp = {};
    std::vector<Gift>().swap(m_gifts);
}

} // namespace qf
