#pragma once

#include "data/stores/import_store.h"
#include "ui/pages/import/import_mapping.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace qf {

enum class ReviewStatus {
    NewGift,         // stored by the import (its donor found or picked)
    NewGiftNewDonor, // stored with a donor the import creates
    NewDonor,        // a donors file: the donor is created
    DuplicateKept,   // looks like a stored gift, kept by the user
    Duplicate,       // skipped: its transaction id came in before, or it looks like a stored gift
    NeedsDonor,      // no donor found and none can be created: pick one
    AmbiguousDonor,  // its donor matches more than one donor: pick one
    Error,           // a value cannot be read
    TotalsRow,       // a totals line at the end of an export: reported, never stored
};

// The words the review shows for a status ("New gift", "Duplicate"…).
QString reviewStatusText(ReviewStatus status);
// Stored by the import as it stands.
bool isImported(ReviewStatus status);

// One row of the file as it would be stored.
struct ReviewRow {
    int rowNumber = 0;
    ReviewStatus status = ReviewStatus::Error;
    QString problem; // "Column “Amount”: “12.345” has more than two decimals"; why a row is skipped

    QString donorText; // as the review shows it
    std::optional<RowId> donorId;
    int newDonorIndex = -1;
    QList<RowId> candidates; // an ambiguous row's donors

    ImportDateTime date;
    double amount = 0.0;
    QString fund;
    std::optional<RowId> categoryId;
    QString categoryName; // shown; a new category's name when categoryId is empty
    int newCategoryIndex = -1;
    QString method;
    OptionalText referenceNumber;
    OptionalText notes;
    OptionalText externalId;
    std::optional<RowId> duplicateOf; // the stored gift it looks like
};

// A fund, category or method text of the file that is not one of ours, and
// what it becomes: one of ours, or a new one created with the import
// (`target` empty).
struct ValueMapping {
    ImportField field = ImportField::Fund;
    QString fileText;
    QString key; // normalizedText(fileText)
    QString target;
    int rows = 0;
    bool createsNew() const { return target.isEmpty(); }
};

// What the user decided in the review beyond the mapping.
struct ReviewChoices {
    QHash<int, RowId> donorPicks; // by row number
    QSet<int> keptDuplicates;     // by row number
};

struct ImportReview {
    ImportKind kind = ImportKind::Gifts;
    QString fileName;
    QList<ReviewRow> rows;
    QList<DonorsCompanion> newDonors;
    QList<QString> newFunds;
    QList<QString> newCategories;
    QList<ValueMapping> valueMappings;

    int newGifts = 0;
    double newGiftsTotal = 0.0;
    int duplicatesSkipped = 0;
    int needsDonor = 0; // needs a donor picked (no match, or more than one)
    int errors = 0;     // errors and totals rows
    int importedRows() const;
};

// The dates of the file's gifts, for reading the stored gifts of those days
// (invalid when no row has a date).
struct DateSpan {
    QDateTime first;
    QDateTime last;
};
DateSpan giftDateSpan(const CsvTable &table, const ImportMapping &mapping);

// The stored gifts of the file's days (as ImportStore::loadStoredGifts
// reads them), asked for once the review has read every date.
using StoredGiftsReader = std::function<QList<ImportReference::StoredGift>(const DateSpan &span)>;

// Matches and checks every record of `table` (or its first `limit` records).
// `reference` is what the database holds; a row is a duplicate by donor,
// day, amount and method of the gifts `readStoredGifts` gives, or without it
// of the reference's own. `cancelled` is polled now and then so a review no
// longer wanted stops early.
ImportReview buildImportReview(const CsvTable &table, const ImportMapping &mapping,
                               const ImportReference &reference, const ReviewChoices &choices, int limit = -1,
                               const std::function<bool()> &cancelled = {},
                               const StoredGiftsReader &readStoredGifts = {});

// The review's kept rows as the store's plan (the log entry and layout left
// for the caller).
ImportPlan planFromReview(const ImportReview &review);

} // namespace qf
