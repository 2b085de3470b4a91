#pragma once

// Internal: every gift of the church's history held on the database thread
// as a few numbers, so the sums the dashboard and the fund balances show are
// one pass over memory instead of a scan of a million rows per page and per
// save. It is read once, then kept exact by re-reading only the gifts each
// commit touched (the update hook's row ids), as the keyed lists are. Any
// change it cannot follow (rows not known, too many rows, another
// connection's commit) makes the next reader read it in full again, so a sum
// from it always equals a fresh aggregate. About 48 bytes a gift.

#include "data/database/rows.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qf {

class AppDatabase;
class DbContext;
struct TableChanges;
namespace detail {
struct LiveChannelBase;
}

class GiftLedger final : public std::enable_shared_from_this<GiftLedger>
{
public:
    // One gift: its whole cents, its date as stored, and the texts the
    // breakdowns key on as indexes for text().
    struct Gift {
        RowId id = 0;
        qint64 cents = 0;
        qint64 date = 0;
        qint64 categoryId = kNoCategory;
        quint32 fund = 0;
        quint32 method = 0;
        bool deposited = false;
        bool donorExists = false; // the gift's donor row is there (the lists' inner join)
    };
    static constexpr qint64 kNoCategory = INT64_MIN;

    // What one subscriber last saw: a reader passes the same one each run.
    struct ReaderState {
        qint64 seenChanges = -1;
    };

    GiftLedger();
    ~GiftLedger();
    GiftLedger(const GiftLedger &) = delete;
    GiftLedger &operator=(const GiftLedger &) = delete;

    // Brings the gifts up to date for a live query (or a job) reading them
    // now, and true once they are. `readerTables` are the tables the live
    // query watches; its pending changes are used only when they include the
    // donations and the donors. False inside a write transaction: the caller
    // then reads the database itself (rows not committed must not be held).
    bool bringUpToDate(DbContext &context, ReaderState &reader, const QStringList &readerTables);

    // True when the gifts held equal the database now (for a one-off read,
    // which has no changes to bring them up to date with).
    bool isCurrent(DbContext &context);

    // Every gift's cents by fund key (fundName of its fund text), whether or
    // not its donor exists, as the fund balances count them; with a range,
    // only the gifts dated in [from, to). The gifts must be current.
    QHash<QString, qint64> centsByFund(std::optional<std::pair<qint64, qint64>> range = std::nullopt) const;

    // Ordered by id. Valid until the next bringUpToDate on this thread.
    const std::vector<Gift> &gifts() const { return m_gifts; }
    // The fund and method texts as stored, by the index a gift holds.
    const QString &text(quint32 index) const { return m_texts.at(qsizetype(index)); }

    // One slice of reading the gifts ahead of their first reader (while the
    // sign-in page waits for the user), so no other job waits long behind it;
    // true while there is more to read. A change in between starts it over.
    bool prepareSome(DbContext &context);

    // A live query that summed in SQL this time: its later changes can still
    // bring the gifts up to date once they are held.
    static void noteReadWithout(DbContext &context, ReaderState &reader);

    // Queues prepareSome on `database`'s thread until the gifts are read;
    // the future finishes then.
    static QFuture<void> prepareInSlices(AppDatabase &database);
    // Whether the gifts are held (current or not): a reader that would rather
    // not wait for a full read sums in SQL and prepares them instead.
    bool isHeld() const { return m_held; }

    // Times the gifts were read in full (tests and benchmarks).
    int fullReads() const { return m_fullReads; }

private:
    struct Stamp {
        qint64 changes = -1;     // sqlite3_total_changes64 of the connection
        qint64 dataVersion = -1; // PRAGMA data_version: other connections' commits
        bool operator==(const Stamp &) const = default;
    };

    static Stamp stampOf(DbContext &context);
    // Reads every gift (continuing a prepared read that is still valid).
    void readAll(DbContext &context);
    void startReading(DbContext &context, const Stamp &now);
    // Reads up to `limit` more gifts; true once all are read and held.
    bool readMore(DbContext &context, qint64 limit);
    // Re-reads the gifts `changes` touched; false when they cannot be told.
    bool patch(DbContext &context, const TableChanges &changes);
    void replaceGifts(const QSet<RowId> &ids, std::vector<Gift> fresh);
    quint32 textIndex(const char *utf8, int bytes);
    bool catchUp(DbContext &context);
    void ensureFollowing(DbContext &context);
    void followCommit(DbContext &context);

    std::vector<Gift> m_gifts;
    QList<QString> m_texts;
    QHash<QByteArray, quint32> m_textIndex;
    bool m_held = false;
    Stamp m_stamp;
    // A read in slices: what is read so far, at which state of the database.
    struct Reading {
        std::vector<Gift> gifts;
        QSet<RowId> donors;
        RowId after = 0;
        bool started = false;
        Stamp stamp;
    } m_reading;
    int m_fullReads = 0;

    // The ledger's own live subscription over every table, so a commit that
    // wrote none of the gifts still leaves them current for a new reader.
    ReaderState m_follower;
    std::shared_ptr<detail::LiveChannelBase> m_followChannel;
    std::unique_ptr<QObject> m_followToken;
};

} // namespace qf
