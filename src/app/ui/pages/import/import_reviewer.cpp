/*
 * Gives each record of a file its status and collects the donors and categories the import would
 * create. donor() checks a row of a donors file; gift() reads a gift's values and passes a good
 * row to match(), which looks for its donor. What earlier rows left behind (donor keys,
 * transaction ids, the running total) decides later ones, so rows must come in file order. Once
 * all are in, compareWithStoredGifts() looks for duplicates among the stored gifts, and finish()
 * counts and renumbers.
 */
#include "ui/pages/import/import_reviewer.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/format/money_format.h"

namespace qf {
namespace {

QString quoted(QStringView text)
{
    return QStringLiteral("\u201C%1\u201D").arg(text);
}

void fail(ReviewRow &row, ReviewStatus status, const QString &problem)
{
    // Fields filled earlier, such as the donor or the amount, stay as they are, so whether a row
    // is stored must be read from its status.
    row.status = status;
    row.problem = problem;
}

} // namespace

int ImportReviewer::methodNumber(const QString &lower)
{
    // Numbers are given in order of first appearance: the first method gets 0, the next new one 1.
    // The file's gifts and the stored ones share this table, so methods can be compared as
    // numbers. The text must already be in lower case.
    auto it = m_methodNumbers.constFind(lower);
    if (it == m_methodNumbers.constEnd())
        it = m_methodNumbers.insert(lower, int(m_methodNumbers.size()));
    return *it;
}

void ImportReviewer::donor(ReviewRow &row)
{
    RowKeys keys(m_reader, m_keyBuffers);
    const RowName &name = keys.name();
    row.donorText = donorDisplayName(name.first, name.last);
    if (name.first.isEmpty() && name.last.isEmpty()) {
        // Blames the first mapped column among first name and full name, and falls back to the
        // last name.
        const ImportField field = m_reader.has(ImportField::FirstName)  ? ImportField::FirstName
                                  : m_reader.has(ImportField::FullName) ? ImportField::FullName
                                                                        : ImportField::LastName;
        fail(row, ReviewStatus::Error, QStringLiteral("Column %1: no name").arg(m_reader.columnName(field)));
        return;
    }
    // The first key that is known decides, and for each key the stored donors are asked before the
    // earlier rows. Several stored donors for one key are no problem here: the row is skipped
    // either way and names the first of them.
    for (int k = 0; k < RowKeys::kCount; ++k) {
        if (!keys.has(k))
            continue;
        if (const QList<int> *found = m_donors.find(k, keys.key(k))) {
            row.donorId = m_donors.at(found->first()).id;
            fail(row, ReviewStatus::Duplicate,
                 QStringLiteral("Already a donor: %1").arg(m_donors.label(found->first())));
            return;
        }
        // For a donors file these tables hold row numbers, while match() keeps indexes into the
        // new donors in them. A review has one kind, so the two never mix.
        if (const auto it = m_newDonorByKey[k].constFind(keys.key(k)); it != m_newDonorByKey[k].constEnd()) {
            fail(row, ReviewStatus::Duplicate, QStringLiteral("The same donor as row %1").arg(*it));
            return;
        }
    }
    // Done only after no key was found, so a skipped row leaves nothing behind. If row 2 has keys
    // 0 and 2, a row 9 with key 2 alone is the same donor as row 2.
    for (int k = 0; k < RowKeys::kCount; ++k) {
        if (keys.has(k))
            m_newDonorByKey[k].insert(keys.key(k), row.rowNumber);
    }
    row.status = ReviewStatus::NewDonor;
    row.newDonorIndex = int(m_review.newDonors.size());
    m_review.newDonors.append(donorFromRow(m_reader, name));
}

// Gifts: the values first, so a row that cannot be read is never matched.
void ImportReviewer::gift(ReviewRow &row)
{
    RowKeys keys(m_reader, m_keyBuffers);
    QString amountError;
    const QStringView amountText = m_reader.view(ImportField::Amount);
    const std::optional<qint64> cents = readImportCents(amountText, m_mapping.decimalMark, &amountError);
    const QStringView dateText = m_reader.view(ImportField::Date);
    const std::optional<ImportDateTime> date = readImportDate(dateText, m_mapping.dateOrder);
    // Kept even if the row fails further down, so the review can show what was read.
    if (cents)
        row.amount = fromCents(*cents);
    if (date) {
        row.date = *date;
        const auto before = [](const ImportDateTime &a, const ImportDateTime &b) {
            return a.date < b.date || (a.date == b.date && a.seconds < b.seconds);
        };
        // Rows refused below widen the span too, which only makes the read of stored gifts larger.
        if (!m_firstDate || before(*date, *m_firstDate))
            m_firstDate = date;
        if (!m_lastDate || before(*m_lastDate, *date))
            m_lastDate = date;
    }

    // The running total holds the rows before this one. After gifts of 50.00 and 25.00 it is 7500
    // cents, so a row of 75.00 with no date and no donor key is taken for a totals row. A total of
    // zero proves nothing and is left out.
    const bool totalsAmount = cents && m_runningCents != 0 && toCents(row.amount) == m_runningCents;
    // Must come before the error checks, since a totals line often has no date and would be
    // reported as a broken gift. A row with a donor key is never a totals row.
    if (!keys.any() && ((cents && m_reader.looksLikeTotals()) || (totalsAmount && !date))) {
        fail(row, ReviewStatus::TotalsRow,
             QStringLiteral("A totals row (%1), not a gift").arg(formatMoney(row.amount)));
        return;
    }
    if (!m_reader.has(ImportField::Amount) || !cents) {
        fail(row, ReviewStatus::Error,
             QStringLiteral("Column %1: %2").arg(m_reader.columnName(ImportField::Amount), amountError));
        return;
    }
    // Added before the date and sign checks, so refused rows count as well: after 100.00 and a
    // refund of -20.00, a total of 80.00 is still recognized. Totals rows have returned by now and
    // do not add to it.
    m_runningCents = addCents(m_runningCents, toCents(row.amount));
    if (!date) {
        fail(row, ReviewStatus::Error,
             QStringLiteral("Column %1: %2")
                 .arg(m_reader.columnName(ImportField::Date),
                      dateText.isEmpty() ? QStringLiteral("no date")
                                         : QStringLiteral("%1 is not a date in %2 order")
                                               .arg(quoted(dateText), dateOrderName(m_mapping.dateOrder))));
        return;
    }
    if (isNegativeAmount(row.amount) || isZeroAmount(row.amount)) {
        fail(row, ReviewStatus::Error,
             QStringLiteral("Column %1: %2")
                 .arg(m_reader.columnName(ImportField::Amount),
                      isZeroAmount(row.amount)
                          ? QStringLiteral("the amount is zero")
                          : QStringLiteral("%1 is negative (a refund); refunds are entered by hand")
                                .arg(quoted(amountText))));
        return;
    }

    // Fund, category and method are looked up only for rows that passed the checks above, so the
    // texts of unreadable rows do not reach the resolver.
    row.fund = m_values.fund(m_reader.view(ImportField::Fund));
    ValueResolver::CategoryValue &category = m_values.category(m_reader.view(ImportField::Category));
    if (category.id) {
        row.categoryId = category.id;
        row.categoryName = category.name;
    } else if (category.isNew) {
        row.categoryName = category.name;
        // The index is written back into the resolver's entry, so later rows with this spelling
        // skip the lookup. Different spellings whose names normalize alike find the same key and
        // share one new category.
        if (category.newIndex < 0) {
            const QString key = normalizedText(category.name);
            auto it = m_newCategoryIndex.constFind(key);
            if (it == m_newCategoryIndex.constEnd()) {
                it = m_newCategoryIndex.insert(key, int(m_review.newCategories.size()));
                m_review.newCategories.append(category.name);
            }
            category.newIndex = *it;
        }
        row.newCategoryIndex = category.newIndex;
    }
    ValueResolver::MethodValue &method = m_values.method(m_reader.view(ImportField::Method));
    row.method = method.name;
    // Filled in once per spelling, like the category's index above.
    if (method.id < 0)
        method.id = methodNumber(method.lower);
    const int methodId = method.id;
    row.referenceNumber = m_reader.optional(ImportField::CheckNumber);
    row.notes = m_reader.optional(ImportField::Notes);
    row.externalId = m_reader.optional(ImportField::TransactionId);

    if (row.externalId) {
        // Ids stored by earlier imports are checked before those of this file, and a row without
        // an id skips both checks.
        if (m_reference.externalIds.contains(*row.externalId)) {
            fail(row, ReviewStatus::Duplicate,
                 QStringLiteral("Transaction %1 was imported before").arg(quoted(*row.externalId)));
            return;
        }
        const TransactionKey key{qHash(QStringView(*row.externalId)), *row.externalId};
        if (const auto it = m_transactionRows.constFind(key); it != m_transactionRows.constEnd()) {
            fail(row, ReviewStatus::Duplicate,
                 QStringLiteral("Transaction %1 is on row %2 too").arg(quoted(*row.externalId)).arg(*it));
            return;
        }
        // The id is taken before the donor is known, so a later row with the same id is a
        // duplicate even if this one still needs a donor.
        m_transactionRows.insert(key, row.rowNumber);
    }
    match(row, keys, methodId);
}

void ImportReviewer::match(ReviewRow &row, RowKeys &keys, int method)
{
    // Picked by hand, or found by the keys in order; two donors for one key
    // is never decided here.
    if (const auto pick = m_choices.donorPicks.constFind(row.rowNumber);
        pick != m_choices.donorPicks.constEnd()) {
        // A pick whose donor is no longer among the donors is ignored, and the keys decide
        // instead.
        if (m_donors.byId(*pick))
            row.donorId = *pick;
    }
    bool ambiguous = false;
    int matched = -1; // the donor's index, when a key found it
    // The first key that finds anyone ends the search. If key 0 finds nobody and key 1 finds
    // donors 4 and 9, both become candidates and key 2 is not asked to choose between them.
    for (int k = 0; k < RowKeys::kCount && !row.donorId && !ambiguous; ++k) {
        if (!keys.has(k))
            continue;
        const QList<int> *found = m_donors.find(k, keys.key(k));
        if (!found)
            continue;
        if (found->size() == 1) {
            matched = found->first();
            row.donorId = m_donors.at(matched).id;
        } else {
            ambiguous = true;
            for (const int d : *found)
                row.candidates << m_donors.at(d).id;
        }
    }
    if (ambiguous) {
        const RowName &name = keys.name();
        row.donorText = donorDisplayName(name.first, name.last);
        QStringList labels;
        for (const RowId id : std::as_const(row.candidates))
            labels << m_donors.labelById(id);
        fail(row, ReviewStatus::AmbiguousDonor,
             QStringLiteral("%1 donors match: %2")
                 .arg(row.candidates.size())
                 .arg(labels.join(QStringLiteral("; "))));
        return;
    }
    if (!row.donorId) {
        // No stored donor fits, so the donors created by earlier rows are tried with the same
        // keys; -1 means none has the key.
        for (int k = 0; k < RowKeys::kCount && row.newDonorIndex < 0; ++k) {
            if (keys.has(k))
                row.newDonorIndex = m_newDonorByKey[k].value(keys.key(k), -1);
        }
        const RowName &name = keys.name();
        // A donor is created only from a first and a last name. A row with just one of them can
        // still join a donor through a key.
        const bool named = !name.first.isEmpty() && !name.last.isEmpty();
        if (row.newDonorIndex < 0 && m_mapping.createDonors && named) {
            // The index is the list's size before the append. m_newDonorTexts grows in step with
            // the list, so the same index finds the donor's text below.
            row.newDonorIndex = int(m_review.newDonors.size());
            const DonorsCompanion &donor = m_review.newDonors.emplaceBack(donorFromRow(m_reader, name));
            m_newDonorTexts.append(QStringLiteral("New: %1").arg(
                donorDisplayName(donor.firstName.value(), donor.lastName.value())));
            // None of these keys was taken, or the row would have joined that donor. Only the
            // creating row registers keys: one that joins later adds none of its own.
            for (int k = 0; k < RowKeys::kCount; ++k) {
                if (keys.has(k))
                    m_newDonorByKey[k].insert(keys.key(k), row.newDonorIndex);
            }
        }
        if (row.newDonorIndex < 0) {
            row.donorText = named ? donorDisplayName(name.first, name.last) : QStringLiteral("—");
            fail(row, ReviewStatus::NeedsDonor,
                 keys.any() ? QStringLiteral("No donor matches this row")
                            : QStringLiteral("The row names no donor"));
            return;
        }
        row.donorText = m_newDonorTexts.at(row.newDonorIndex);
        // Such a row is not queued for the comparison: a donor not stored yet has no stored gifts.
        row.status = ReviewStatus::NewGiftNewDonor;
        return;
    }

    row.donorText = matched >= 0 ? m_donors.label(matched) : m_donors.labelById(*row.donorId);
    row.status = ReviewStatus::NewGift;
    // The row under review must already be the last one in m_review.rows. Its index is kept rather
    // than its address, which could change as the list grows.
    m_toCompare.append({m_review.rows.size() - 1, method});
}

void ImportReviewer::compareWithStoredGifts(const StoredGiftsReader &readStoredGifts)
{
    // Read whenever the file has dates: a later round with a donor picked
    // compares with what this one read.
    QList<ImportReference::StoredGift> read;
    // Both ends of the span are set by the first readable date, so checking one is enough.
    if (readStoredGifts && m_firstDate)
        read = readStoredGifts({m_firstDate->toDateTime(), m_lastDate->toDateTime()});
    if (m_toCompare.isEmpty())
        return;
    // A given reader replaces the reference's gifts even when it returns none.
    const QList<ImportReference::StoredGift> &gifts = readStoredGifts ? read : m_reference.gifts;
    QHash<ImportGiftKey, RowId> stored;
    stored.reserve(gifts.size());
    QHash<QString, int> methods; // a stored gift's own spelling -> its number
    for (const ImportReference::StoredGift &gift : gifts) {
        auto method = methods.constFind(gift.method);
        if (method == methods.constEnd())
            method = methods.insert(gift.method, methodNumber(gift.method.toLower()));
        // The key is the donor, the day without its time, the amount in cents (25.00 is 2500) and
        // the method's number. If stored gifts share a key the last one's id stays, which is
        // enough to call a row a duplicate.
        stored.insert({gift.donorId, gift.day.toJulianDay(), toCents(gift.amount), *method}, gift.id);
    }
    // Only rows with a donor id were queued, so reading it here needs no check. A match is not
    // used up: two equal rows of the file can both point to the same stored gift, and they are not
    // compared with each other.
    for (const auto &[index, method] : std::as_const(m_toCompare)) {
        ReviewRow &row = m_review.rows[index];
        const auto found =
            stored.constFind({*row.donorId, row.date.date.toJulianDay(), toCents(row.amount), method});
        if (found == stored.constEnd())
            continue;
        row.duplicateOf = *found;
        // The user's choice is looked up by row number, so it holds when the same file is reviewed
        // again.
        if (m_choices.keptDuplicates.contains(row.rowNumber)) {
            row.status = ReviewStatus::DuplicateKept;
            row.problem =
                QStringLiteral("Kept, though a stored gift has the same donor, day, amount and method");
        } else {
            fail(row, ReviewStatus::Duplicate,
                 QStringLiteral("A stored gift has the same donor, day, amount and method"));
        }
    }
}

// The counts, and the new funds and categories the kept rows use.
void ImportReviewer::finish()
{
    ImportReview &review = m_review;
    qint64 totalCents = 0;
    QSet<QString> newFundKeys;
    QList<bool> categoryUsed(review.newCategories.size(), false);
    for (const ReviewRow &row : std::as_const(review.rows)) {
        switch (row.status) {
        case ReviewStatus::Duplicate:
            ++review.duplicatesSkipped;
            break;
        case ReviewStatus::NeedsDonor:
        case ReviewStatus::AmbiguousDonor:
            ++review.needsDonor;
            break;
        case ReviewStatus::Error:
        case ReviewStatus::TotalsRow:
            ++review.errors;
            break;
        // What is left are the statuses that are stored; they are counted below.
        default:
            break;
        }
        if (!isImported(row.status) || m_mapping.kind == ImportKind::Donors)
            continue;
        ++review.newGifts;
        // Summed in whole cents, so thousands of amounts do not add up rounding errors.
        totalCents = addCents(totalCents, toCents(row.amount));
        // Rows name their fund by text, so new funds need no renumbering; the first kept spelling
        // is the one listed.
        if (!m_values.isOurFund(row.fund) && !newFundKeys.contains(m_values.fundKey(row.fund))) {
            newFundKeys.insert(m_values.fundKey(row.fund));
            review.newFunds.append(row.fund);
        }
        if (row.newCategoryIndex >= 0)
            categoryUsed[row.newCategoryIndex] = true;
    }
    review.newGiftsTotal = fromCents(totalCents);
    review.valueMappings = m_values.mappings();
    // In a donors file each new donor comes from its own stored row, so there is nothing to drop.
    if (m_mapping.kind != ImportKind::Gifts)
        return;
    // New donors and categories only rows that are skipped would use are not
    // created: renumber the kept ones.
    QList<bool> donorUsed(review.newDonors.size(), false);
    for (const ReviewRow &row : std::as_const(review.rows)) {
        if (isImported(row.status) && row.newDonorIndex >= 0)
            donorUsed[row.newDonorIndex] = true;
    }
    QList<int> donorNumber(review.newDonors.size(), -1);
    QList<DonorsCompanion> keptDonors;
    for (int i = 0; i < review.newDonors.size(); ++i) {
        if (donorUsed[i]) {
            donorNumber[i] = int(keptDonors.size());
            keptDonors.append(review.newDonors.at(i));
        }
    }
    // If only skipped rows use category 1 of three, the numbers become 0, -1 and 1, and the kept
    // list has two entries.
    QList<int> categoryNumber(review.newCategories.size(), -1);
    QList<QString> keptCategories;
    for (int i = 0; i < review.newCategories.size(); ++i) {
        if (categoryUsed[i]) {
            categoryNumber[i] = int(keptCategories.size());
            keptCategories.append(review.newCategories.at(i));
        }
    }
    // Skipped rows are renumbered too, so none keeps an index into the old lists; one whose entry
    // was dropped gets -1.
    for (ReviewRow &row : review.rows) {
        if (row.newDonorIndex >= 0)
            row.newDonorIndex = donorNumber[row.newDonorIndex];
        if (row.newCategoryIndex >= 0)
            row.newCategoryIndex = categoryNumber[row.newCategoryIndex];
    }
    review.newDonors = keptDonors;
    review.newCategories = keptCategories;
}

} // namespace qf
