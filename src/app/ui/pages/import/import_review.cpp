/*
 * Runs the review of a file and turns its result into what the store imports. buildImportReview()
 * feeds the records to an ImportReviewer in file order, which fills the review it was given, and
 * planFromReview() later copies the rows to be stored. isImported() decides in both the row count
 * and the plan which rows those are.
 */
#include "ui/pages/import/import_review.h"

#include "ui/pages/import/import_reviewer.h"

namespace qf {

QString reviewStatusText(ReviewStatus status)
{
    switch (status) {
    case ReviewStatus::NewGift:
        return QStringLiteral("New gift");
    case ReviewStatus::NewGiftNewDonor:
        return QStringLiteral("New gift, new donor");
    case ReviewStatus::NewDonor:
        return QStringLiteral("New donor");
    case ReviewStatus::DuplicateKept:
        return QStringLiteral("Duplicate kept");
    case ReviewStatus::Duplicate:
        return QStringLiteral("Duplicate");
    case ReviewStatus::NeedsDonor:
        return QStringLiteral("Pick a donor");
    case ReviewStatus::AmbiguousDonor:
        return QStringLiteral("Several donors match");
    case ReviewStatus::Error:
        return QStringLiteral("Error");
    case ReviewStatus::TotalsRow:
        return QStringLiteral("Totals row");
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // about a status left out.
    return {};
}

bool isImported(ReviewStatus status)
{
    // A new status whose rows are to be stored must be added here, or they stay out of the counts
    // and the plan.
    return status == ReviewStatus::NewGift || status == ReviewStatus::NewGiftNewDonor ||
           status == ReviewStatus::NewDonor || status == ReviewStatus::DuplicateKept;
}

int ImportReview::importedRows() const
{
    int count = 0;
    for (const ReviewRow &row : rows)
        count += isImported(row.status);
    return count;
}

DateSpan giftDateSpan(const CsvTable &table, const ImportMapping &mapping)
{
    if (!mapping.has(ImportField::Date))
        return {};
    const int column = mapping.column(ImportField::Date);
    // Compared as the file's local times: the span only widens a read.
    const auto before = [](const ImportDateTime &a, const ImportDateTime &b) {
        return a.date < b.date || (a.date == b.date && a.seconds < b.seconds);
    };
    std::optional<ImportDateTime> first;
    std::optional<ImportDateTime> last;
    for (const CsvRecord &record : table.records) {
        // A record may have fewer fields than the header, so the column is checked for each one.
        if (column >= record.fields.size())
            continue;
        const std::optional<ImportDateTime> date =
            readImportDate(record.fields.at(column), mapping.dateOrder);
        if (!date)
            continue;
        if (!first || before(*date, *first))
            first = date;
        if (!last || before(*last, *date))
            last = date;
    }
    // One readable date is enough: it then is both ends of the span.
    if (!first)
        return {};
    return {first->toDateTime(), last->toDateTime()};
}

ImportReview buildImportReview(const CsvTable &table, const ImportMapping &mapping,
                               const ImportReference &reference, const ReviewChoices &choices, int limit,
                               const std::function<bool()> &cancelled,
                               const StoredGiftsReader &readStoredGifts)
{
    ImportReview review;
    review.kind = mapping.kind;
    review.fileName = table.fileName;
    // A negative limit means the whole file; a limit of 200 on 50 records gives 50.
    const qsizetype count =
        limit < 0 ? table.records.size() : std::min<qsizetype>(limit, table.records.size());
    review.rows.reserve(count);
    ImportReviewer reviewer(table, mapping, reference, choices, review);
    for (qsizetype i = 0; i < count; ++i) {
        // Polled at records 0, 1000, 2000 and so on. A cancelled review holds only some rows, with
        // its counts still unset and no stored gifts compared, so it must be thrown away.
        if (cancelled && i % 1000 == 0 && cancelled())
            return review;
        reviewer.review(table.records.at(i));
    }
    // The comparison can turn a new gift into a duplicate, so it has to come before finish(),
    // which counts the statuses and drops what no kept row uses.
    reviewer.compareWithStoredGifts(readStoredGifts);
    reviewer.finish();
    return review;
}

ImportPlan planFromReview(const ImportReview &review)
{
    ImportPlan plan;
    plan.kind = importKindName(review.kind);
    plan.fileName = review.fileName;
    plan.newDonors = review.newDonors;
    // A donors file stores nothing but its new donors.
    if (review.kind == ImportKind::Donors)
        return plan;
    plan.newFunds = review.newFunds;
    plan.newCategories = review.newCategories;
    plan.gifts.reserve(review.rows.size());
    for (const ReviewRow &row : review.rows) {
        if (!isImported(row.status))
            continue;
        ImportGift gift;
        gift.donorId = row.donorId;
        // A donor found or picked wins over a new one. The index points into plan.newDonors and
        // fits only because finish() has renumbered the rows along with that list.
        gift.newDonorIndex = row.donorId ? -1 : row.newDonorIndex;
        gift.categoryId = row.categoryId;
        gift.newCategoryIndex = row.newCategoryIndex;
        gift.amount = row.amount;
        gift.fund = row.fund;
        gift.method = row.method;
        gift.referenceNumber = row.referenceNumber;
        gift.notes = row.notes;
        gift.externalId = row.externalId;
        gift.date = row.date.toDateTime();
        plan.gifts.append(gift);
    }
    return plan;
}

} // namespace qf
