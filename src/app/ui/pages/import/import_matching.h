#pragma once

// What the review of a file matches its rows against, prepared once per
// review so that each of tens of thousands of rows costs a few hash lookups
// and builds almost no text: the donors by their normalized keys, the
// fund, category and method texts by their own spelling, and the columns
// of the mapping by field.

#include "data/stores/import_store.h"
#include "ui/pages/import/import_review.h"

#include <QHash>

#include <array>

namespace qf {

// normalizedText() into `out`, which keeps its memory from row to row: the
// parts are joined by one space. Plain ASCII is done in place; anything else
// goes through normalizedText() itself.
void normalizeInto(std::initializer_list<QStringView> parts, QString &out);

// `text` simplified (trimmed, inner runs of spaces made one space), the text
// itself when it already is.
QString simplifiedText(const QString &text);

struct RowName {
    QString first;
    QString last;
};

// The fields of one record of the file, by the mapping's columns.
class RowReader
{
public:
    RowReader(const ImportMapping &mapping, const QStringList &header);

    void setRecord(const CsvRecord &record) { m_record = &record; }

    // The field trimmed, as a view and as a text (the record's own when it
    // needs no trimming).
    QStringView view(ImportField field) const;
    QString text(ImportField field) const;
    OptionalText optional(ImportField field) const;
    bool has(ImportField field) const { return m_columns[int(field)] >= 0; }
    RowName name() const;
    bool looksLikeTotals() const;
    // The column's header in quotes, or the field's label when it has none.
    QString columnName(ImportField field) const;

private:
    static constexpr int kFields = int(ImportField::TransactionId) + 1;
    std::array<int, kFields> m_columns{};
    const QStringList &m_header;
    const CsvRecord *m_record = nullptr;
};

// The donor keys of one row (donorKeyFields() order) and its name, each
// worked out only when asked for: most rows are matched by their first key.
class RowKeys
{
public:
    static constexpr int kCount = 4;
    // Kept by the review from row to row, so a key costs no allocation.
    using Buffers = std::array<QString, kCount>;

    RowKeys(const RowReader &row, Buffers &buffers);
    const RowName &name();
    bool any() { return has(0) || has(1) || has(2) || has(3); }
    bool has(int key);
    const QString &key(int key);

private:
    const RowReader &m_row;
    std::optional<RowName> m_name;
    std::array<signed char, kCount> m_present{-1, -1, -1, -1};
    std::array<bool, kCount> m_ready{};
    Buffers &m_keys;
};

// A donor as a new donor of the import, from the row's fields.
DonorsCompanion donorFromRow(const RowReader &row, const RowName &name);

// The church's donors by each normalized key, and how the review names them.
class DonorIndex
{
public:
    explicit DonorIndex(const QList<Donor> &donors);

    // Indexes into the donors of the key's value, or null.
    const QList<int> *find(int key, const QString &value) const;
    // Null for an id that is not one of them.
    const Donor *byId(RowId id) const;
    const Donor &at(int index) const { return m_donors.at(index); }
    // "Ada Lovelace · #12", made once per donor.
    const QString &label(int index) const;
    const QString &labelById(RowId id) const;

private:
    const QList<Donor> &m_donors;
    std::array<QHash<QString, QList<int>>, RowKeys::kCount> m_byKey;
    QHash<RowId, int> m_byId;
    mutable QList<QString> m_labels;
};

// Fund, category and method texts: ours as they are, the others through the
// value mappings, each distinct text listed once. Each spelling of the file
// is looked up once; its later rows only count.
class ValueResolver
{
public:
    ValueResolver(const ImportMapping &mapping, const ImportReference &reference);

    // `text` is a view into the file's records, which outlive the review:
    // each spelling is kept as its first view.
    const QString &fund(QStringView text);

    struct CategoryValue {
        std::optional<RowId> id;
        QString name;       // ours, or the new category's when `id` is empty
        bool isNew = false; // created with the import
        int newIndex = -1;  // into the review's new categories, set by the review
        int mapping = -1;
    };
    // The category of a text; the review fills in its new index once.
    CategoryValue &category(QStringView text);

    struct MethodValue {
        QString name;
        QString lower; // as stored gifts are compared
        int mapping = -1;
        int id = -1; // the review's number for `lower`, set by the review
    };
    MethodValue &method(QStringView text);

    // A fund name as the review leaves it: one of ours, or a new one (with
    // its normalized name, so two spellings make one new fund).
    bool isOurFund(const QString &name);
    const QString &fundKey(const QString &name);

    QList<ValueMapping> mappings() const { return m_list; }

private:
    struct FundValue {
        QString name;
        int mapping = -1;
    };
    struct FundFacts {
        bool ours = false;
        QString key;
    };
    QString mapped(ImportField field, const QString &text, const QString &key, int *index);

    const ImportMapping &m_mapping;
    QHash<QString, QString> m_funds; // by normalized name
    QHash<QString, Category> m_categories;
    QHash<QString, QString> m_methods;
    QString m_defaultFund;
    std::optional<Category> m_defaultCategory;
    QHash<QStringView, FundValue> m_fundTexts; // by the file's spelling
    QHash<QStringView, CategoryValue> m_categoryTexts;
    QHash<QStringView, MethodValue> m_methodTexts;
    QHash<QString, FundFacts> m_fundFacts;
    std::array<QHash<QString, int>, 3> m_seen; // fund, category, method: normalized text -> m_list
    QList<ValueMapping> m_list;
};

} // namespace qf
