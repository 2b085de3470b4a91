#pragma once

// The work of one review, row by row (buildImportReview drives it).

#include "ui/pages/import/import_matching.h"
#include "ui/pages/import/import_review.h"

namespace qf {

// What makes a gift look like a stored one: donor, local day, cents, method
// (its lower-case text, numbered by the review).
struct ImportGiftKey {
    RowId donor = 0;
    qint64 day = 0;
    qint64 cents = 0;
    int method = 0;

    bool operator==(const ImportGiftKey &) const = default;
};

inline size_t qHash(const ImportGiftKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.donor, key.day, key.cents, key.method);
}

// A transaction id of the file with its hash: the hash table compares the
// hashes before the texts, so a new id never reads another row's text.
struct TransactionKey {
    size_t hash = 0;
    QStringView id; // the row's own text, kept with the review

    bool operator==(const TransactionKey &other) const { return hash == other.hash && id == other.id; }
};

inline size_t qHash(const TransactionKey &key, size_t seed = 0)
{
    return key.hash ^ seed;
}

// One review: what every row is matched against, and what the rows so far
// have decided (new donors and categories, transaction ids, the running
// total a totals row repeats).
class ImportReviewer
{
public:
    ImportReviewer(const CsvTable &table, const ImportMapping &mapping, const ImportReference &reference,
                   const ReviewChoices &choices, ImportReview &review)
        : m_mapping(mapping)
        , m_reference(reference)
        , m_choices(choices)
        , m_review(review)
        , m_reader(mapping, table.header)
        , m_donors(reference.donors)
        , m_values(mapping, reference)
    {
        if (mapping.kind == ImportKind::Gifts && mapping.has(ImportField::TransactionId))
            m_transactionRows.reserve(table.records.size());
    }

    void review(const CsvRecord &record)
    {
        m_reader.setRecord(record);
        ReviewRow &row = m_review.rows.emplaceBack();
        row.rowNumber = record.rowNumber;
        if (m_mapping.kind == ImportKind::Donors)
            donor(row);
        else
            gift(row);
    }

    // The rows whose donor was found, against the stored gifts of the
    // file's days (read now that the days are known, or the reference's).
    void compareWithStoredGifts(const StoredGiftsReader &readStoredGifts);
    void finish();

private:
    void donor(ReviewRow &row);
    void gift(ReviewRow &row);
    // The donor of a gift row whose values read: picked, matched, or new.
    void match(ReviewRow &row, RowKeys &keys, int method);
    int methodNumber(const QString &lower);

    const ImportMapping &m_mapping;
    const ImportReference &m_reference;
    const ReviewChoices &m_choices;
    ImportReview &m_review;
    RowReader m_reader;
    DonorIndex m_donors;
    ValueResolver m_values;
    RowKeys::Buffers m_keyBuffers;
    QHash<QString, int> m_methodNumbers;
    // Rows with a donor and their method's number, for the stored gifts.
    QList<std::pair<qsizetype, int>> m_toCompare;
    std::optional<ImportDateTime> m_firstDate;
    std::optional<ImportDateTime> m_lastDate;
    // Per donor key: its normalized value -> index in m_review.newDonors
    // (gifts), or the row that first named it (a donors file).
    std::array<QHash<QString, int>, RowKeys::kCount> m_newDonorByKey;
    QList<QString> m_newDonorTexts; // "New: Grace Hopper", per new donor
    QHash<TransactionKey, int> m_transactionRows;
    QHash<QString, int> m_newCategoryIndex;
    qint64 m_runningCents = 0;
};

} // namespace qf
