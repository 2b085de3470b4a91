#include "data/database/gift_ledger.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "data/database/app_database_jobs.h"
#include "data/database/db_context.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstring>
#include <limits>

namespace qf {
namespace {

const QString kDonations = QStringLiteral("donations");
const QString kDonors = QStringLiteral("donors");

// Beyond this many gifts to re-read, reading them all is about as quick.
constexpr qsizetype kMostPatchedGifts = 10'000;
// Up to this many, each is put in its place; more are merged in one pass.
constexpr qsizetype kMostPlacedGifts = 64;

// A statement stepped through the C API: a million rows through any wrapper
// cost more than SQLite's own work.
class RawStatement final
{
public:
    RawStatement(sqlite3 *db, const char *sql)
        : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw SQLite::Exception(db, sqlite3_errcode(db));
    }
    ~RawStatement() { sqlite3_finalize(m_statement); }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    bool step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw SQLite::Exception(m_db, rc);
        return false;
    }
    void bindText(int index, const QByteArray &text)
    {
        sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_stmt *handle() const { return m_statement; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

QByteArray jsonIds(const QSet<RowId> &ids)
{
    QJsonArray array;
    for (const RowId id : ids)
        array.append(qint64(id));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The columns every read of a gift takes, in this order.
#define GIFT_COLUMNS "id, category_id, amount, fund, method, deposited, donation_date, donor_id"

} // namespace

// The subscription's receiver is never posted to; it is made here so it lives
// and dies on the thread that owns the database object.
GiftLedger::GiftLedger()
    : m_followToken(std::make_unique<QObject>())
{}

GiftLedger::~GiftLedger()
{
    if (m_followChannel) {
        // The subscription goes at the next commit; it must not call back here.
        std::lock_guard lock(m_followChannel->m_mutex);
        m_followChannel->m_receiver = nullptr;
    }
}

GiftLedger::Stamp GiftLedger::stampOf(DbContext &context)
{
    sqlite3 *handle = context.db().getHandle();
    Stamp stamp;
    stamp.changes = sqlite3_total_changes64(handle);
    RawStatement version(handle, "PRAGMA data_version");
    stamp.dataVersion = version.step() ? sqlite3_column_int64(version.handle(), 0) : -1;
    return stamp;
}

quint32 GiftLedger::textIndex(const char *utf8, int bytes)
{
    // A few funds and methods repeat over a million rows: compare bytes
    // before building anything.
    const QByteArray key = QByteArray::fromRawData(utf8 ? utf8 : "", utf8 ? bytes : 0);
    const auto found = m_textIndex.constFind(key);
    if (found != m_textIndex.cend())
        return *found;
    const auto index = quint32(m_texts.size());
    const QByteArray owned(key.constData(), key.size());
    m_texts.append(QString::fromUtf8(owned));
    m_textIndex.insert(owned, index);
    return index;
}

namespace {

template <typename TextIndex> GiftLedger::Gift readGift(sqlite3_stmt *s, TextIndex &&textIndex)
{
    GiftLedger::Gift gift;
    gift.id = sqlite3_column_int64(s, 0);
    gift.categoryId =
        sqlite3_column_type(s, 1) == SQLITE_NULL ? GiftLedger::kNoCategory : sqlite3_column_int64(s, 1);
    gift.cents = toCents(sqlite3_column_double(s, 2));
    gift.fund =
        textIndex(reinterpret_cast<const char *>(sqlite3_column_text(s, 3)), sqlite3_column_bytes(s, 3));
    gift.method =
        textIndex(reinterpret_cast<const char *>(sqlite3_column_text(s, 4)), sqlite3_column_bytes(s, 4));
    gift.deposited = sqlite3_column_int64(s, 5) != 0;
    gift.date = sqlite3_column_int64(s, 6);
    return gift;
}

} // namespace

void GiftLedger::startReading(DbContext &context, const Stamp &now)
{
    m_reading = {};
    m_reading.started = true;
    m_reading.stamp = now;
    m_reading.after = std::numeric_limits<RowId>::min();
    m_texts.clear();
    m_textIndex.clear();
    RawStatement statement(context.db().getHandle(), "SELECT id FROM donors");
    while (statement.step())
        m_reading.donors.insert(sqlite3_column_int64(statement.handle(), 0));
    // Room for the saves to come, so the first of them does not double the
    // storage of a million gifts.
    RawStatement count(context.db().getHandle(), "SELECT COUNT(*) FROM donations");
    const qint64 gifts = count.step() ? sqlite3_column_int64(count.handle(), 0) : 0;
    m_reading.gifts.reserve(size_t(gifts + gifts / 16 + 64));
}

bool GiftLedger::readMore(DbContext &context, qint64 limit)
{
    RawStatement statement(context.db().getHandle(),
                           "SELECT " GIFT_COLUMNS " FROM donations WHERE id > ? ORDER BY id LIMIT ?");
    sqlite3_bind_int64(statement.handle(), 1, m_reading.after);
    sqlite3_bind_int64(statement.handle(), 2, limit);
    sqlite3_stmt *s = statement.handle();
    auto index = [this](const char *utf8, int bytes) { return textIndex(utf8, bytes); };
    qint64 rows = 0;
    while (statement.step()) {
        Gift gift = readGift(s, index);
        gift.donorExists = m_reading.donors.contains(sqlite3_column_int64(s, 7));
        m_reading.gifts.push_back(gift);
        m_reading.after = gift.id;
        ++rows;
    }
    if (rows == limit)
        return false;
    m_gifts = std::move(m_reading.gifts);
    m_stamp = m_reading.stamp;
    m_reading = {};
    m_held = true;
    ++m_fullReads;
    return true;
}

void GiftLedger::readAll(DbContext &context)
{
    m_held = false;
    std::vector<Gift>().swap(m_gifts);
    const Stamp now = stampOf(context);
    if (!m_reading.started || m_reading.stamp != now)
        startReading(context, now);
    readMore(context, std::numeric_limits<qint64>::max());
}

bool GiftLedger::prepareSome(DbContext &context)
{
    sqlite3 *handle = context.db().getHandle();
    if (!sqlite3_get_autocommit(handle))
        return false;
    const Stamp now = stampOf(context);
    if (m_held && m_stamp == now)
        return false;
    if (!m_reading.started || m_reading.stamp != now) {
        m_held = false;
        std::vector<Gift>().swap(m_gifts);
        startReading(context, now);
    }
    // About ten milliseconds of reading per slice.
    if (!readMore(context, 50'000))
        return true;
    ensureFollowing(context);
    return false;
}

bool GiftLedger::patch(DbContext &context, const TableChanges &changes)
{
    const bool gifts = changes.tables.contains(kDonations);
    const bool donors = changes.tables.contains(kDonors);
    if (!gifts && !donors)
        return true;
    if ((gifts && !changes.rowsKnown(kDonations)) || (donors && !changes.rowsKnown(kDonors)))
        return false;
    QSet<RowId> ids = changes.rows.value(kDonations);
    sqlite3 *handle = context.db().getHandle();
    const QSet<RowId> donorIds = changes.rows.value(kDonors);
    if (!donorIds.isEmpty()) {
        // A donor added or removed changes whether each of their gifts counts.
        RawStatement ofDonors(handle,
                              "SELECT id FROM donations WHERE donor_id IN (SELECT value FROM json_each(?))");
        ofDonors.bindText(1, jsonIds(donorIds));
        while (ofDonors.step()) {
            ids.insert(sqlite3_column_int64(ofDonors.handle(), 0));
            if (ids.size() > kMostPatchedGifts)
                return false;
        }
    }
    if (ids.size() > kMostPatchedGifts)
        return false;
    if (ids.isEmpty())
        return true;
    RawStatement statement(handle, "SELECT " GIFT_COLUMNS ", EXISTS (SELECT 1 FROM donors WHERE donors.id = "
                                   "donations.donor_id) FROM donations WHERE id IN (SELECT value FROM "
                                   "json_each(?)) ORDER BY id");
    statement.bindText(1, jsonIds(ids));
    std::vector<Gift> fresh;
    auto index = [this](const char *utf8, int bytes) { return textIndex(utf8, bytes); };
    while (statement.step()) {
        Gift gift = readGift(statement.handle(), index);
        gift.donorExists = sqlite3_column_int64(statement.handle(), 8) != 0;
        fresh.push_back(gift);
    }
    replaceGifts(ids, std::move(fresh));
    // The hook reports an update that renumbers a gift under its new id
    // only; the count shows the old one still held.
    RawStatement count(handle, "SELECT COUNT(*) FROM donations");
    return count.step() && sqlite3_column_int64(count.handle(), 0) == qint64(m_gifts.size());
}

void GiftLedger::replaceGifts(const QSet<RowId> &ids, std::vector<Gift> fresh)
{
    auto byId = [](const Gift &gift, RowId id) { return gift.id < id; };
    // New gifts come last by id: the common save appends.
    const RowId lastHeld = m_gifts.empty() ? 0 : m_gifts.back().id;
    const bool onlyNew =
        std::all_of(ids.cbegin(), ids.cend(), [lastHeld](RowId id) { return id > lastHeld; });
    if (onlyNew) {
        m_gifts.insert(m_gifts.end(), fresh.begin(), fresh.end());
        return;
    }
    if (ids.size() <= kMostPlacedGifts) {
        auto next = fresh.cbegin();
        QList<RowId> sorted(ids.cbegin(), ids.cend());
        std::sort(sorted.begin(), sorted.end());
        for (const RowId id : std::as_const(sorted)) {
            const bool present = next != fresh.cend() && next->id == id;
            const auto at = std::lower_bound(m_gifts.begin(), m_gifts.end(), id, byId);
            const bool held = at != m_gifts.end() && at->id == id;
            if (present && held)
                *at = *next;
            else if (present)
                m_gifts.insert(at, *next);
            else if (held)
                m_gifts.erase(at);
            if (present)
                ++next;
        }
        return;
    }
    // Edits of gifts held (a deposit marking hundreds) are written in place.
    if (fresh.size() == size_t(ids.size())) {
        std::vector<std::vector<Gift>::iterator> places;
        places.reserve(fresh.size());
        auto from = m_gifts.begin();
        for (const Gift &gift : fresh) {
            from = std::lower_bound(from, m_gifts.end(), gift.id, byId);
            if (from == m_gifts.end() || from->id != gift.id)
                break;
            places.push_back(from);
        }
        if (places.size() == fresh.size()) {
            for (size_t i = 0; i < fresh.size(); ++i)
                *places[i] = fresh[i];
            return;
        }
    }
    std::vector<Gift> merged;
    merged.reserve(m_gifts.size() + fresh.size());
    auto next = fresh.cbegin();
    for (const Gift &gift : m_gifts) {
        while (next != fresh.cend() && next->id < gift.id)
            merged.push_back(*next++);
        if (!ids.contains(gift.id))
            merged.push_back(gift);
    }
    merged.insert(merged.end(), next, fresh.cend());
    m_gifts = std::move(merged);
}

bool GiftLedger::bringUpToDate(DbContext &context, ReaderState &reader, const QStringList &readerTables)
{
    sqlite3 *handle = context.db().getHandle();
    if (!sqlite3_get_autocommit(handle))
        return false;
    // Read before anything below can start a subscription (which clears it).
    const TableChanges *changes = context.pendingChanges();
    const Stamp now = stampOf(context);
    bool current = false;
    if (m_held && m_stamp == now) {
        current = true;
    } else if (!changes && catchUp(context)) {
        current = true;
    } else if (m_held && changes && reader.seenChanges >= 0 && m_stamp.dataVersion == now.dataVersion &&
               m_stamp.changes >= reader.seenChanges && readerTables.contains(kDonations) &&
               readerTables.contains(kDonors)) {
        // The reader's changes cover every commit since it last read, and
        // the gifts were current then or later: re-reading what they touched
        // makes them current (a gift read again reads the same).
        try {
            current = patch(context, *changes);
        } catch (...) {
            current = false;
        }
    }
    if (!current)
        readAll(context);
    m_stamp = now;
    reader.seenChanges = now.changes;
    ensureFollowing(context);
    return true;
}

bool GiftLedger::isCurrent(DbContext &context)
{
    if (!m_held || !sqlite3_get_autocommit(context.db().getHandle()))
        return false;
    return m_stamp == stampOf(context) || catchUp(context);
}

bool GiftLedger::catchUp(DbContext &context)
{
    // A commit since the gifts were last current, whose refresh is still
    // queued (a page opened straight after a save, or after the sign-in's
    // activity entry): running the queued refreshes now lets the ledger's
    // own subscription follow it, instead of reading every gift again.
    if (!m_held || !m_followChannel)
        return false;
    context.refreshDirty();
    return m_held && m_stamp == stampOf(context);
}

QHash<QString, qint64> GiftLedger::centsByFund(std::optional<std::pair<qint64, qint64>> range) const
{
    std::vector<qint64> byText(size_t(m_texts.size()), 0);
    for (const Gift &gift : m_gifts) {
        if (!range || (gift.date >= range->first && gift.date < range->second))
            byText[gift.fund] = addCents(byText[gift.fund], gift.cents);
    }
    QHash<QString, qint64> byFund;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        qint64 &cents = byFund[fundName(m_texts.at(i))];
        cents = addCents(cents, byText[size_t(i)]);
    }
    return byFund;
}

void GiftLedger::noteReadWithout(DbContext &context, ReaderState &reader)
{
    reader.seenChanges = sqlite3_total_changes64(context.db().getHandle());
}

void GiftLedger::ensureFollowing(DbContext &context)
{
    if (m_followChannel)
        return;
    QStringList tables;
    {
        RawStatement names(
            context.db().getHandle(),
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        while (names.step())
            tables << QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(names.handle(), 0)));
    }
    m_followChannel = std::make_shared<detail::LiveChannelBase>();
    m_followChannel->m_receiver = m_followToken.get();
    const std::weak_ptr<GiftLedger> weak = weak_from_this();
    context.addSubscription(tables, m_followChannel, [weak](DbContext &c) {
        const std::shared_ptr<GiftLedger> ledger = weak.lock();
        if (!ledger)
            return false;
        ledger->followCommit(c);
        return true;
    });
}

} // namespace qf
