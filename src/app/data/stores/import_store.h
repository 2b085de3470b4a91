#pragma once

#include "data/database/database_provider.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace qf {

// One import from a file, as listed on the import page.
struct ImportBatch {
    RowId id = 0;
    QString kind; // "Gifts" or "Donors"
    QString fileName;
    int giftCount = 0;
    int donorCount = 0;
    double totalAmount = 0.0;
    OptionalText userName;
    QDateTime undoneAt; // invalid while the import stands
    QDateTime createdAt;

    bool operator==(const ImportBatch &) const = default;
};

// What an import is matched against: the donors (the special donor left
// out), the funds and categories, and the gifts already stored.
struct ImportReference {
    QList<Donor> donors;
    QList<Fund> funds;
    QList<Category> categories;
    // Transaction ids of every stored gift that came from a file.
    QSet<QString> externalIds;
    // Stored gifts dated within the asked range (widened by a day each
    // side), for the same-donor, same-day, same-amount check.
    struct StoredGift {
        RowId id = 0;
        RowId donorId = 0;
        QDate day; // local
        double amount = 0.0;
        QString method;
    };
    QList<StoredGift> gifts;
};

// One gift to store. Its donor is an existing donor or one of the plan's new
// donors; its category an existing one, one of the plan's new categories, or
// none.
struct ImportGift {
    std::optional<RowId> donorId;
    int newDonorIndex = -1;
    std::optional<RowId> categoryId;
    int newCategoryIndex = -1;
    double amount = 0.0;
    QString fund;
    QString method;
    OptionalText referenceNumber;
    OptionalText notes;
    OptionalText externalId;
    QDateTime date;
};

// Everything one import stores, decided before the commit.
struct ImportPlan {
    QString kind; // "Gifts" or "Donors"
    QString fileName;
    QList<QString> newFunds;
    QList<QString> newCategories;
    QList<DonorsCompanion> newDonors;
    QList<ImportGift> gifts;
    // Remembered for the next file with the same header row.
    QString layoutKey;
    QString layoutMapping;
    // The activity-log entry, written in the same transaction.
    ActivityLogsCompanion logEntry;
};

struct ImportOutcome {
    RowId batchId = 0;
    int giftsStored = 0;
    int donorsCreated = 0;
    // Gifts whose transaction id was stored between the review and the
    // commit (another import finished first): skipped, never doubled.
    int giftsSkipped = 0;
    double totalAmount = 0.0;
};

// Imports from files: the reference data to match against, the one
// transaction that stores an import, and its undo.
class ImportStore final
{
public:
    explicit ImportStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // With a date range, the stored gifts of those days are read too.
    QFuture<ImportReference> loadReference(const QDateTime &from = {}, const QDateTime &to = {}) const;
    // Only the stored gifts of a date range (widened as above).
    QFuture<QList<ImportReference::StoredGift>> loadStoredGifts(const QDateTime &from,
                                                                const QDateTime &to) const;
    // Everything of the plan, the batch row, the remembered layout and the
    // log entry, in one transaction: a failure stores nothing. Progress is
    // called on the database thread with the gifts written so far.
    using Progress = std::function<void(int done, int total)>;
    QFuture<ImportOutcome> commitImport(const ImportPlan &plan, Progress progress = {}) const;
    // Removes the batch's gifts and the donors it created, marks the batch
    // undone and writes `logEntry`, all or nothing. Refused while any of its
    // gifts is in a bank deposit, or while a donor it created has gifts from
    // elsewhere (they would lose their donor).
    QFuture<void> undoImport(RowId batchId, const ActivityLogsCompanion &logEntry) const;
    // Newest first.
    LiveQuery<QList<ImportBatch>> *watchImportBatches(QObject *owner) const;
    QFuture<QList<ImportBatch>> getImportBatches() const;
    // The mapping remembered for a header row, if any.
    QFuture<std::optional<QString>> findLayoutMapping(const QString &layoutKey) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
