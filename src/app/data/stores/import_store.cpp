/*
 * Turns an import plan into stored donations, donors, funds and categories, and can take that
 * import back. loadReference and loadStoredGifts supply the stored rows a new file can be compared
 * with. commitImport writes the batch row first, because donors and gifts carry its id, and fills
 * in the batch totals last. undoImport finds what to delete by that same id and refuses when other
 * records have come to depend on those rows. Both writes run in a single transaction, so a throw
 * before the commit leaves the database as it was.
 */
#include "data/stores/import_store.h"

#include "base/domain/cents.h"
#include "base/domain/reserved_donor.h"
#include "base/format/money_format.h"
#include "base/time/clock.h"
#include "data/stores/table.h"

#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <stdexcept>

namespace qf {
namespace {

// readBatches reads these columns by position, so a change to their order or number must be made
// there too.
const QString kBatchColumns = QStringLiteral(
    "id, kind, file_name, gift_count, donor_count, total_amount, user_name, undone_at, created_at");

// `tail` goes into the SQL as it is and holds the WHERE or ORDER BY part; values belong in
// `arguments`, which are bound.
QList<ImportBatch> readBatches(DbContext &c, const QString &tail, const QVariantList &arguments = {})
{
    SqlStatement statement =
        c.prepare(QStringLiteral("SELECT %1 FROM import_batches %2").arg(kBatchColumns, tail), arguments);
    QList<ImportBatch> batches;
    while (statement.step()) {
        ImportBatch batch;
        batch.id = statement.int64(0);
        batch.kind = statement.text(1);
        batch.fileName = statement.text(2);
        batch.giftCount = int(statement.int64(3));
        batch.donorCount = int(statement.int64(4));
        batch.totalAmount = statement.real(5);
        if (!statement.isNull(6))
            batch.userName = statement.text(6);
        // A NULL leaves `undoneAt` invalid, which is how undoImport recognizes a batch that has
        // not been undone.
        if (!statement.isNull(7))
            batch.undoneAt = QDateTime::fromSecsSinceEpoch(statement.int64(7));
        batch.createdAt = QDateTime::fromSecsSinceEpoch(statement.int64(8));
        batches << batch;
    }
    return batches;
}

// Keeps absent text apart from empty text: the first becomes an invalid QVariant, the second stays
// a string.
QVariant optionalText(const OptionalText &text)
{
    return text ? QVariant(*text) : QVariant();
}

// Covers donations of every date, so a transaction is recognized even when it lies outside the
// range loaded for comparison.
QSet<QString> storedExternalIds(DbContext &c)
{
    QSet<QString> ids;
    SqlStatement statement =
        c.prepare(QStringLiteral("SELECT external_id FROM donations WHERE external_id IS NOT NULL"));
    while (statement.step())
        ids.insert(statement.text(0));
    return ids;
}

// The local day of a moment within a range, by the starts of its days:
// tens of thousands of gifts each converted to local time would cost more
// than reading them.
class LocalDays
{
public:
    // Starts are taken day by day with startOfDay rather than by adding 86400 seconds, so days of
    // 23 or 25 hours at a clock change get their true bounds. The extra day at the end gives every
    // moment up to `to` a later start to stop at.
    LocalDays(qint64 from, qint64 to)
    {
        const QDate last = QDateTime::fromSecsSinceEpoch(to).date().addDays(1);
        for (QDate day = QDateTime::fromSecsSinceEpoch(from).date(); day <= last; day = day.addDays(1))
            m_starts.append({day.startOfDay().toSecsSinceEpoch(), day});
    }

    // Finds the first start later than the moment and steps back one. With starts at 1000, 87400
    // and 173800, the moment 90000 finds 173800 and returns the day that began at 87400.
    QDate dayOf(qint64 seconds) const
    {
        const auto after =
            std::upper_bound(m_starts.cbegin(), m_starts.cend(), seconds,
                             [](qint64 s, const DayStart &start) { return s < start.seconds; });
        // A moment before the first start or from the last one on is not enclosed by two starts,
        // so it is converted directly. This also covers an empty list.
        if (after == m_starts.cbegin() || after == m_starts.cend())
            return QDateTime::fromSecsSinceEpoch(seconds).date();
        return std::prev(after)->day;
    }

private:
    struct DayStart {
        qint64 seconds;
        QDate day;
    };
    // Ascending by construction, which upper_bound requires.
    QList<DayStart> m_starts;
};

// The gifts dated from a day before `from` to two days after `to`.
QList<ImportReference::StoredGift> storedGifts(DbContext &c, const QDateTime &from, const QDateTime &to)
{
    QList<ImportReference::StoredGift> gifts;
    // Without a valid range there is nothing to compare, and the result is empty rather than the
    // whole history.
    if (!from.isValid() || !to.isValid())
        return gifts;
    // A day wider on each side; the caller compares local dates.
    const qint64 first = from.addDays(-1).toSecsSinceEpoch();
    // The end is exclusive. A `to` of 10 March 15:00 gives 12 March 15:00, so all of 10 and 11
    // March is read whatever the hour.
    const qint64 end = to.addDays(2).toSecsSinceEpoch();
    // Built from the query's own bounds, so each row it returns falls between two known starts.
    const LocalDays days(first, end);
    SqlStatement statement =
        c.prepare(QStringLiteral("SELECT id, donor_id, donation_date, amount, method FROM donations "
                                 "WHERE donation_date >= ? AND donation_date < ?"),
                  {qlonglong(first), qlonglong(end)});
    QString method; // most gifts share a few methods: one text each
    while (statement.step()) {
        ImportReference::StoredGift gift;
        gift.id = statement.int64(0);
        gift.donorId = statement.int64(1);
        gift.day = days.dayOf(statement.int64(2));
        gift.amount = statement.real(3);
        gift.method = statement.text(4);
        // QString shares its data on assignment, so taking the previous row's equal text releases
        // the copy just read. Only the previous row is compared; a different method becomes the
        // new text to share.
        if (gift.method == method)
            gift.method = method;
        else
            method = gift.method;
        gifts << gift;
    }
    return gifts;
}

// The refusal texts of an undo, in one place.
QString cannotUndo(const QString &reason)
{
    return QStringLiteral("This import cannot be undone: %1").arg(reason);
}

} // namespace

QFuture<ImportReference> ImportStore::loadReference(const QDateTime &from, const QDateTime &to) const
{
    return m_db.run<ImportReference>([from, to](DbContext &c) {
        ImportReference reference;
        reference.donors = c.selectRows<Donor>(QStringLiteral("ORDER BY id ASC"));
        // Takes out the rows that isSpecialDonor recognizes by name, leaving ordinary donors for
        // matching.
        reference.donors.removeIf([](const Donor &donor) {
            return special_donor::isSpecialDonor(donor.firstName, donor.lastName);
        });
        // Inactive funds and categories are included, since there is no filter on `active`.
        reference.funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
        reference.categories = c.selectRows<Category>(QStringLiteral("ORDER BY name ASC"));
        reference.externalIds = storedExternalIds(c);
        reference.gifts = storedGifts(c, from, to);
        return reference;
    });
}

// The gift part of loadReference alone, for a changed date range without reading donors, funds and
// external ids again.
QFuture<QList<ImportReference::StoredGift>> ImportStore::loadStoredGifts(const QDateTime &from,
                                                                         const QDateTime &to) const
{
    return m_db.run<QList<ImportReference::StoredGift>>(
        [from, to](DbContext &c) { return storedGifts(c, from, to); });
}

// `progress` is called while the transaction is open: a slow callback keeps it open longer, and
// one that throws ends the import with nothing stored.
QFuture<ImportOutcome> ImportStore::commitImport(const ImportPlan &plan, Progress progress) const
{
    return m_db.run<ImportOutcome>([plan, progress = std::move(progress)](DbContext &c) {
        SQLite::Transaction transaction(c.db());
        // Read once, so the batch, its gifts and, by default, its log entry share the same time.
        const QDateTime now = Clock::now();
        const qlonglong nowSeconds = now.toSecsSinceEpoch();
        ImportOutcome outcome;

        // The counts and the total are left out here because they are known only after the gift
        // loop; the UPDATE further down sets them.
        c.execute(
            QStringLiteral("INSERT INTO import_batches (kind, file_name, user_name, created_at) "
                           "VALUES (?, ?, ?, ?)"),
            {plan.kind, plan.fileName,
             plan.logEntry.userName.present() ? optionalText(plan.logEntry.userName.value()) : QVariant(),
             nowSeconds});
        // Must directly follow the batch insert: the next insert on this connection replaces the
        // value.
        outcome.batchId = c.db().getLastInsertRowid();

        // No ids are kept for new funds, because a gift stores its fund as text.
        for (const QString &name : plan.newFunds) {
            FundsCompanion fund;
            fund.name = name;
            c.insert<Fund>(fund);
        }
        // Position i belongs to plan.newCategories[i], as newDonorIds does to plan.newDonors.
        // Gifts refer to both by index, so no entry may be skipped or reordered.
        QList<RowId> newCategoryIds;
        for (const QString &name : plan.newCategories) {
            CategoriesCompanion category;
            category.name = name;
            newCategoryIds << c.insert<Category>(category);
        }
        QList<RowId> newDonorIds;
        // Copied by value so that the batch id can be set on it; undoImport finds the donors of
        // this import by that id.
        for (DonorsCompanion donor : plan.newDonors) {
            donor.importBatchId = std::optional<RowId>(outcome.batchId);
            newDonorIds << c.insert<Donor>(donor);
        }
        outcome.donorsCreated = int(newDonorIds.size());

        // Checked again inside the transaction: another import may have
        // stored some of these transactions since the review.
        QSet<QString> seen = storedExternalIds(c);
        // Prepared once and reused for each gift. The values bound in the loop must keep the order
        // of this column list.
        SqlStatement insert = c.prepare(QStringLiteral(
            "INSERT INTO donations (donor_id, category_id, amount, fund, method, "
            "reference_number, notes, donation_date, created_at, import_batch_id, external_id) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Summed in whole cents, so fractions do not drift: 0.10 and 0.20 add up as 10 + 20 = 30
        // and come back as 0.30.
        qint64 totalCents = 0;
        const int total = int(plan.gifts.size());
        for (int i = 0; i < total; ++i) {
            const ImportGift &gift = plan.gifts.at(i);
            if (gift.externalId) {
                if (seen.contains(*gift.externalId)) {
                    ++outcome.giftsSkipped;
                    continue;
                }
                // Adding the id at once also catches a repeat within the plan itself. Gifts
                // without an external id skip this test and are stored each time.
                seen.insert(*gift.externalId);
            }
            // A stored donor wins over an index into the donors just created. With neither, the
            // throw undoes the whole import, batch row included; the message counts gifts from 1.
            RowId donorId = 0;
            if (gift.donorId)
                donorId = *gift.donorId;
            else if (gift.newDonorIndex >= 0 && gift.newDonorIndex < newDonorIds.size())
                donorId = newDonorIds.at(gift.newDonorIndex);
            else
                throw std::runtime_error(
                    QStringLiteral("Gift %1 of the import has no donor.").arg(i + 1).toStdString());
            // Unlike the donor, a category is optional: with no id and no usable index the value
            // stays null.
            QVariant categoryId;
            if (gift.categoryId)
                categoryId = qlonglong(*gift.categoryId);
            else if (gift.newCategoryIndex >= 0 && gift.newCategoryIndex < newCategoryIds.size())
                categoryId = qlonglong(newCategoryIds.at(gift.newCategoryIndex));
            // An invalid date has no meaningful count of seconds to store, so it stops the import.
            if (!gift.date.isValid())
                throw std::runtime_error(
                    QStringLiteral("Gift %1 of the import has no date.").arg(i + 1).toStdString());
            insert.bindAll({qlonglong(donorId), categoryId, gift.amount, gift.fund, gift.method,
                            optionalText(gift.referenceNumber), optionalText(gift.notes),
                            qlonglong(gift.date.toSecsSinceEpoch()), nowSeconds, qlonglong(outcome.batchId),
                            optionalText(gift.externalId)});
            insert.step();
            // SQLite accepts no new values on a statement that has been stepped until it is reset.
            insert.reset();
            ++outcome.giftsStored;
            totalCents = addCents(totalCents, toCents(gift.amount));
            // Reports in steps of a thousand and at the end: 2500 gifts with none skipped give
            // 1000, 2000 and 2500.
            if (progress && (i % 1000 == 999 || i + 1 == total))
                progress(i + 1, total);
        }
        outcome.totalAmount = fromCents(totalCents);

        // Records what was stored rather than what was planned, so skipped gifts do not count.
        c.execute(
            QStringLiteral("UPDATE import_batches SET gift_count = ?, donor_count = ?, total_amount = ? "
                           "WHERE id = ?"),
            {outcome.giftsStored, outcome.donorsCreated, outcome.totalAmount, qlonglong(outcome.batchId)});
        // Each header key has one mapping, and a later import replaces it. Being part of the
        // transaction, the layout of a failed import is not remembered; an empty key stores none.
        if (!plan.layoutKey.isEmpty())
            c.execute(QStringLiteral(
                          "INSERT INTO import_layouts (header_key, mapping, created_at) VALUES (?, ?, ?) "
                          "ON CONFLICT (header_key) DO UPDATE SET mapping = excluded.mapping, "
                          "created_at = excluded.created_at"),
                      {plan.layoutKey, plan.layoutMapping, nowSeconds});
        ActivityLogsCompanion entry = plan.logEntry;
        if (!entry.createdAt.present())
            entry.createdAt = now;
        // The entry was worded from the review; it says what was stored when
        // another import took some of its gifts meanwhile.
        if (outcome.giftsSkipped > 0) {
            // Details that were never set and details set to null both become empty text.
            const QString details = entry.details.valueOr(OptionalText()).value_or(QString());
            entry.details = OptionalText(
                QStringLiteral("%1; %2 imported before were skipped, so %3 (%4) were stored")
                    .arg(details, QString::number(outcome.giftsSkipped), QString::number(outcome.giftsStored),
                         formatMoney(outcome.totalAmount)));
        }
        c.insert<ActivityLog>(entry);
        transaction.commit();
        return outcome;
    });
}

QFuture<void> ImportStore::undoImport(RowId batchId, const ActivityLogsCompanion &logEntry) const
{
    return m_db.run<void>([batchId, logEntry](DbContext &c) {
        SQLite::Transaction transaction(c.db());
        const QList<ImportBatch> batches =
            readBatches(c, QStringLiteral("WHERE id = ?"), {qlonglong(batchId)});
        if (batches.isEmpty())
            throw std::runtime_error(cannotUndo(QStringLiteral("it no longer exists.")).toStdString());
        // An undone batch keeps its row, so a second undo is stopped here instead of running again
        // and moving the time.
        if (batches.first().undoneAt.isValid())
            throw std::runtime_error(cannotUndo(QStringLiteral("it was undone before.")).toStdString());

        // A deposit's stored total and slip include its gifts.
        const qint64 deposited = c.scalarInt(
            QStringLiteral(
                "SELECT count(*) FROM donations WHERE import_batch_id = ? AND (deposited = 1 OR id IN "
                "(SELECT donation_id FROM bank_deposit_items))"),
            {qlonglong(batchId)});
        // Either sign is enough for a refusal: the flag on the donation or a line in
        // bank_deposit_items.
        if (deposited > 0)
            throw std::runtime_error(
                cannotUndo(deposited == 1
                               ? QStringLiteral("1 of its gifts is in a bank deposit.")
                               : QStringLiteral("%1 of its gifts are in a bank deposit.").arg(deposited))
                    .toStdString());
        // IS NOT also holds for a NULL batch id, so gifts that came from no import count as well;
        // with <> the comparison would be NULL and miss them. One donor is enough for the message.
        const QList<QVariantList> adopted = c.selectRaw(
            QStringLiteral("SELECT donors.first_name, donors.last_name FROM donors WHERE "
                           "donors.import_batch_id = ? AND EXISTS (SELECT 1 FROM donations WHERE "
                           "donations.donor_id = donors.id AND donations.import_batch_id IS NOT ?) "
                           "ORDER BY donors.id LIMIT 1"),
            {qlonglong(batchId), qlonglong(batchId)});
        if (!adopted.isEmpty())
            throw std::runtime_error(
                cannotUndo(QStringLiteral("the donor %1 %2 it created has gifts that were not part of it.")
                               .arg(adopted.first().at(0).toString(), adopted.first().at(1).toString()))
                    .toStdString());

        // Gifts go before donors because they refer to them. After the check above, the donors
        // deleted next have no gifts left. New funds and categories carry no batch id here and
        // stay.
        c.execute(QStringLiteral("DELETE FROM donations WHERE import_batch_id = ?"), {qlonglong(batchId)});
        c.execute(QStringLiteral("DELETE FROM donors WHERE import_batch_id = ?"), {qlonglong(batchId)});
        c.execute(QStringLiteral("UPDATE import_batches SET undone_at = ? WHERE id = ?"),
                  {qlonglong(Clock::now().toSecsSinceEpoch()), qlonglong(batchId)});
        ActivityLogsCompanion entry = logEntry;
        if (!entry.createdAt.present())
            entry.createdAt = Clock::now();
        c.insert<ActivityLog>(entry);
        transaction.commit();
    });
}

LiveQuery<QList<ImportBatch>> *ImportStore::watchImportBatches(QObject *owner) const
{
    return m_db.watch<QList<ImportBatch>>(owner, {QStringLiteral("import_batches")}, [](DbContext &c) {
        // Creation times are whole seconds, so the id settles the order of two batches stored
        // within the same second.
        return readBatches(c, QStringLiteral("ORDER BY created_at DESC, id DESC"));
    });
}

QFuture<QList<ImportBatch>> ImportStore::getImportBatches() const
{
    return m_db.run<QList<ImportBatch>>(
        [](DbContext &c) { return readBatches(c, QStringLiteral("ORDER BY created_at DESC, id DESC")); });
}

// Gives the mapping last stored by commitImport under this key, or nullopt when there is none.
QFuture<std::optional<QString>> ImportStore::findLayoutMapping(const QString &layoutKey) const
{
    return m_db.run<std::optional<QString>>([layoutKey](DbContext &c) -> std::optional<QString> {
        SqlStatement statement =
            c.prepare(QStringLiteral("SELECT mapping FROM import_layouts WHERE header_key = ?"), {layoutKey});
        if (!statement.step())
            return std::nullopt;
        return statement.text(0);
    });
}

} // namespace qf
