#include "ui/pages/import/import_review.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"

namespace qf {
namespace {

using namespace Qt::StringLiterals;

const QStringList &ourMethods()
{
    static const QStringList methods = {QStringLiteral("Cash"), QStringLiteral("Check"),
                                        QStringLiteral("Card"), QStringLiteral("Online")};
    return methods;
}

QString quoted(const QString &text)
{
    return QStringLiteral("\u201C%1\u201D").arg(text);
}

// A method text of a platform's file, read as one of ours where the word says it.
QString suggestedMethod(const QString &key)
{
    static const QList<QPair<QString, QStringList>> words = {
        {QStringLiteral("Card"),
         {u"card"_s, u"visa"_s, u"master"_s, u"amex"_s, u"american express"_s, u"discover"_s, u"credit"_s,
          u"debit"_s}},
        {QStringLiteral("Check"), {u"check"_s, u"cheque"_s, u"chk"_s}},
        {QStringLiteral("Cash"), {u"cash"_s, u"currency"_s, u"coin"_s}},
        {QStringLiteral("Online"),
         {u"ach"_s, u"bank"_s, u"online"_s, u"web"_s, u"eft"_s, u"paypal"_s, u"stripe"_s, u"venmo"_s,
          u"zelle"_s, u"text"_s, u"apple"_s, u"google"_s, u"wallet"_s, u"transfer"_s, u"app"_s}},
    };
    for (const auto &[method, list] : words) {
        for (const QString &word : list) {
            if (key.contains(word))
                return method;
        }
    }
    return {};
}

struct DonorIndex {
    QHash<QString, QList<int>> byKey[4]; // in donorKeyFields() order

    explicit DonorIndex(const QList<Donor> &donors)
    {
        for (int i = 0; i < donors.size(); ++i) {
            const Donor &d = donors.at(i);
            add(0, d.envelopeNumber.value_or(QString()), i);
            add(1, d.email.value_or(QString()), i);
            add(2, d.externalId.value_or(QString()), i);
            if (!d.firstName.trimmed().isEmpty() && !d.lastName.trimmed().isEmpty())
                add(3, d.firstName + QLatin1Char(' ') + d.lastName, i);
        }
    }
    void add(int key, const QString &text, int donor)
    {
        const QString normalized = normalizedText(text);
        if (!normalized.isEmpty())
            byKey[key][normalized].append(donor);
    }
};

struct RowName {
    QString first;
    QString last;
};

// "Lovelace, Ada" and "Ada King Lovelace" (the last word is the last name).
RowName splitFullName(const QString &fullName)
{
    const QString name = fullName.simplified();
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return {name.mid(comma + 1).trimmed(), name.left(comma).trimmed()};
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return {name, QString()};
    return {name.left(space), name.mid(space + 1)};
}

class RowReader
{
public:
    RowReader(const CsvRecord &record, const ImportMapping &mapping)
        : m_record(record)
        , m_mapping(mapping)
    {}

    QString text(ImportField field) const
    {
        const int column = m_mapping.column(field);
        if (column < 0 || column >= m_record.fields.size())
            return {};
        return m_record.fields.at(column).trimmed();
    }
    OptionalText optional(ImportField field) const
    {
        const QString value = text(field);
        return value.isEmpty() ? OptionalText() : OptionalText(value);
    }
    RowName name() const
    {
        if (m_mapping.has(ImportField::FirstName) || m_mapping.has(ImportField::LastName)) {
            RowName name{text(ImportField::FirstName).simplified(), text(ImportField::LastName).simplified()};
            if (!name.first.isEmpty() || !name.last.isEmpty() || !m_mapping.has(ImportField::FullName))
                return name;
        }
        return splitFullName(text(ImportField::FullName));
    }
    // The donor keys of the row, normalized, in donorKeyFields() order.
    QStringList keys() const
    {
        const RowName n = name();
        const QString fullName = n.first.isEmpty() || n.last.isEmpty() ? QString() : n.first + u' ' + n.last;
        return {normalizedText(text(ImportField::EnvelopeNumber)), normalizedText(text(ImportField::Email)),
                normalizedText(text(ImportField::ExternalDonorId)), normalizedText(fullName)};
    }
    bool looksLikeTotals() const
    {
        for (const QString &field : m_record.fields) {
            const QString word = normalizedText(field);
            if (word.startsWith(QLatin1String("total")) || word.startsWith(QLatin1String("grand total")) ||
                word == QLatin1String("sum"))
                return true;
        }
        return false;
    }
    QString columnName(ImportField field) const
    {
        const int column = m_mapping.column(field);
        return quoted(column >= 0 ? m_header->value(column) : fieldLabel(field));
    }
    void setHeader(const QStringList *header) { m_header = header; }

private:
    const CsvRecord &m_record;
    const ImportMapping &m_mapping;
    const QStringList *m_header = nullptr;
};

DonorsCompanion donorFromRow(const RowReader &row)
{
    const RowName name = row.name();
    DonorsCompanion donor;
    donor.firstName = name.first;
    donor.lastName = name.last;
    donor.familyName = row.optional(ImportField::FamilyName);
    donor.envelopeNumber = row.optional(ImportField::EnvelopeNumber);
    donor.phone = row.optional(ImportField::Phone);
    donor.email = row.optional(ImportField::Email);
    donor.address = row.optional(ImportField::Address);
    donor.city = row.optional(ImportField::City);
    donor.state = row.optional(ImportField::State);
    donor.zipCode = row.optional(ImportField::ZipCode);
    donor.groupName = row.optional(ImportField::GroupName);
    donor.notes = row.optional(ImportField::Notes);
    donor.externalId = row.optional(ImportField::ExternalDonorId);
    return donor;
}

// What makes a gift look like a stored one: donor, local day, cents, method.
struct GiftKey {
    RowId donor = 0;
    qint64 day = 0;
    qint64 cents = 0;
    QString method; // lower-case

    bool operator==(const GiftKey &) const = default;
};

size_t qHash(const GiftKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.donor, key.day, key.cents, key.method);
}

GiftKey storedGiftKey(RowId donor, const QDate &day, qint64 cents, const QString &method)
{
    return {donor, day.toJulianDay(), cents, method.toLower()};
}

QString donorLabel(const Donor &donor)
{
    const QString name = donorDisplayName(donor.firstName, donor.lastName);
    const QString envelope = donor.envelopeNumber.value_or(QString()).trimmed();
    return envelope.isEmpty() ? name : QStringLiteral("%1 · #%2").arg(name, envelope);
}

// Fund, category and method texts: ours as they are, the others through the
// value mappings, each distinct text listed once.
class ValueResolver
{
public:
    ValueResolver(const ImportMapping &mapping, const ImportReference &reference)
        : m_mapping(mapping)
    {
        for (const Fund &fund : reference.funds) {
            const QString key = normalizedText(fund.name);
            if (!m_funds.contains(key) || fund.active)
                m_funds.insert(key, fund.name);
            if (m_firstActiveFund.isEmpty() && fund.active)
                m_firstActiveFund = fund.name;
        }
        for (const Category &category : reference.categories) {
            const QString key = normalizedText(category.name);
            if (!m_categories.contains(key) || category.active)
                m_categories.insert(key, category);
            if (!m_firstActiveCategory && category.active)
                m_firstActiveCategory = category;
            if (mapping.defaultCategoryId && category.id == *mapping.defaultCategoryId)
                m_defaultCategory = category;
        }
        if (!m_defaultCategory)
            m_defaultCategory = m_firstActiveCategory;
        for (const QString &method : ourMethods())
            m_methods.insert(method.toLower(), method);
    }

    QString defaultFund() const
    {
        if (!m_mapping.defaultFund.trimmed().isEmpty())
            return m_mapping.defaultFund.trimmed();
        return m_firstActiveFund.isEmpty() ? QStringLiteral("General") : m_firstActiveFund;
    }

    QString fund(const QString &text)
    {
        if (text.isEmpty())
            return defaultFund();
        const QString key = normalizedText(text);
        if (const auto it = m_funds.constFind(key); it != m_funds.constEnd())
            return *it;
        return mapped(ImportField::Fund, text, key);
    }

    // The category's id, or its name when the import creates it.
    std::pair<std::optional<Category>, QString> category(const QString &text)
    {
        if (text.isEmpty())
            return {m_defaultCategory, QString()};
        const QString key = normalizedText(text);
        if (const auto it = m_categories.constFind(key); it != m_categories.constEnd())
            return {*it, QString()};
        const QString target = mapped(ImportField::Category, text, key);
        if (const auto it = m_categories.constFind(normalizedText(target)); it != m_categories.constEnd())
            return {*it, QString()};
        return {std::nullopt, target};
    }

    QString method(const QString &text)
    {
        if (text.isEmpty())
            return m_mapping.defaultMethod;
        const QString key = normalizedText(text);
        if (const auto it = m_methods.constFind(key); it != m_methods.constEnd())
            return *it;
        return mapped(ImportField::Method, text, key);
    }

    bool isOurFund(const QString &name) const { return m_funds.contains(normalizedText(name)); }
    bool isOurCategory(const QString &name) const { return m_categories.contains(normalizedText(name)); }

    QList<ValueMapping> mappings() const { return m_list; }

private:
    QString mapped(ImportField field, const QString &text, const QString &key)
    {
        const QString slot = QString::number(int(field)) + QLatin1Char('|') + key;
        if (const auto it = m_seen.constFind(slot); it != m_seen.constEnd()) {
            ++m_list[*it].rows;
            return m_list.at(*it).target;
        }
        QString target = m_mapping.values.value(field).value(key);
        if (target.isEmpty())
            target = field == ImportField::Method ? suggestedMethod(key) : QString();
        if (target.isEmpty())
            target = text.simplified();
        m_seen.insert(slot, int(m_list.size()));
        m_list.append(ValueMapping{field, text.simplified(), key, target, 1});
        return target;
    }

    const ImportMapping &m_mapping;
    QHash<QString, QString> m_funds;
    QHash<QString, Category> m_categories;
    QHash<QString, QString> m_methods;
    QString m_firstActiveFund;
    std::optional<Category> m_firstActiveCategory;
    std::optional<Category> m_defaultCategory;
    QHash<QString, int> m_seen;
    QList<ValueMapping> m_list;
};

} // namespace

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
    return {};
}

bool isImported(ReviewStatus status)
{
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
    DateSpan span;
    if (!mapping.has(ImportField::Date))
        return span;
    const int column = mapping.column(ImportField::Date);
    for (const CsvRecord &record : table.records) {
        if (column >= record.fields.size())
            continue;
        const std::optional<QDateTime> date = parseImportDate(record.fields.at(column), mapping.dateOrder);
        if (!date)
            continue;
        if (!span.first.isValid() || *date < span.first)
            span.first = *date;
        if (!span.last.isValid() || *date > span.last)
            span.last = *date;
    }
    return span;
}

ImportReview buildImportReview(const CsvTable &table, const ImportMapping &mapping,
                               const ImportReference &reference, const ReviewChoices &choices, int limit,
                               const std::function<bool()> &cancelled)
{
    ImportReview review;
    review.kind = mapping.kind;
    review.fileName = table.fileName;
    const DonorIndex index(reference.donors);
    QHash<RowId, int> donorById;
    for (int i = 0; i < reference.donors.size(); ++i)
        donorById.insert(reference.donors.at(i).id, i);
    QHash<GiftKey, RowId> storedGifts;
    for (const ImportReference::StoredGift &gift : reference.gifts)
        storedGifts.insert(storedGiftKey(gift.donorId, gift.date.date(), toCents(gift.amount), gift.method),
                           gift.id);
    ValueResolver values(mapping, reference);
    QHash<QString, int> newDonorByKey;    // "key number|value" -> index in review.newDonors
    QHash<QString, int> newDonorFirstRow; // for "same donor as row n" in a donors file
    QHash<QString, int> transactionRows;
    QHash<QString, int> newCategoryIndex;
    qint64 runningCents = 0;

    const qsizetype count =
        limit < 0 ? table.records.size() : std::min<qsizetype>(limit, table.records.size());
    review.rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (cancelled && i % 1000 == 0 && cancelled())
            return review;
        const CsvRecord &record = table.records.at(i);
        RowReader reader(record, mapping);
        reader.setHeader(&table.header);
        ReviewRow row;
        row.rowNumber = record.rowNumber;
        const QStringList keys = reader.keys();
        bool anyKey = false;
        for (const QString &key : keys)
            anyKey = anyKey || !key.isEmpty();
        const RowName name = reader.name();
        const auto fail = [&](ReviewStatus status, const QString &problem) {
            row.status = status;
            row.problem = problem;
        };

        if (mapping.kind == ImportKind::Donors) {
            row.donorText = donorDisplayName(name.first, name.last);
            if (name.first.isEmpty() && name.last.isEmpty()) {
                const ImportField field = mapping.has(ImportField::FirstName)  ? ImportField::FirstName
                                          : mapping.has(ImportField::FullName) ? ImportField::FullName
                                                                               : ImportField::LastName;
                fail(ReviewStatus::Error, QStringLiteral("Column %1: no name").arg(reader.columnName(field)));
            } else {
                for (int k = 0; k < keys.size() && row.status == ReviewStatus::Error; ++k) {
                    if (keys.at(k).isEmpty())
                        continue;
                    const QList<int> found = index.byKey[k].value(keys.at(k));
                    if (!found.isEmpty()) {
                        const Donor &donor = reference.donors.at(found.first());
                        row.donorId = donor.id;
                        fail(ReviewStatus::Duplicate,
                             QStringLiteral("Already a donor: %1").arg(donorLabel(donor)));
                        break;
                    }
                    const QString slot = QString::number(k) + u'|' + keys.at(k);
                    if (const auto it = newDonorFirstRow.constFind(slot); it != newDonorFirstRow.constEnd()) {
                        fail(ReviewStatus::Duplicate, QStringLiteral("The same donor as row %1").arg(*it));
                        break;
                    }
                }
                if (row.status == ReviewStatus::Error && row.problem.isEmpty()) {
                    for (int k = 0; k < keys.size(); ++k) {
                        if (!keys.at(k).isEmpty())
                            newDonorFirstRow.insert(QString::number(k) + u'|' + keys.at(k), row.rowNumber);
                    }
                    row.status = ReviewStatus::NewDonor;
                    row.newDonorIndex = int(review.newDonors.size());
                    review.newDonors.append(donorFromRow(reader));
                }
            }
            review.rows.append(std::move(row));
            continue;
        }

        // Gifts: the values first, so a row that cannot be read is never matched.
        const QString amountText = reader.text(ImportField::Amount);
        const AmountReading amount = parseImportAmount(amountText, mapping.decimalMark);
        const QString dateText = reader.text(ImportField::Date);
        const std::optional<QDateTime> date = parseImportDate(dateText, mapping.dateOrder);
        if (amount.value)
            row.amount = *amount.value;
        if (date)
            row.date = *date;

        const bool totalsAmount = amount.value && runningCents != 0 && toCents(*amount.value) == runningCents;
        if (!anyKey && ((reader.looksLikeTotals() && amount.value) || (totalsAmount && !date))) {
            fail(ReviewStatus::TotalsRow,
                 QStringLiteral("A totals row (%1), not a gift").arg(formatMoney(row.amount)));
            review.rows.append(std::move(row));
            continue;
        }
        if (!mapping.has(ImportField::Amount) || !amount.value) {
            fail(ReviewStatus::Error,
                 QStringLiteral("Column %1: %2").arg(reader.columnName(ImportField::Amount), amount.error));
            review.rows.append(std::move(row));
            continue;
        }
        runningCents = addCents(runningCents, toCents(*amount.value));
        if (!date) {
            fail(ReviewStatus::Error,
                 QStringLiteral("Column %1: %2")
                     .arg(reader.columnName(ImportField::Date),
                          dateText.isEmpty() ? QStringLiteral("no date")
                                             : QStringLiteral("%1 is not a date in %2 order")
                                                   .arg(quoted(dateText), dateOrderName(mapping.dateOrder))));
            review.rows.append(std::move(row));
            continue;
        }
        if (isNegativeAmount(row.amount) || isZeroAmount(row.amount)) {
            fail(ReviewStatus::Error,
                 QStringLiteral("Column %1: %2")
                     .arg(reader.columnName(ImportField::Amount),
                          isZeroAmount(row.amount)
                              ? QStringLiteral("the amount is zero")
                              : QStringLiteral("%1 is negative (a refund); refunds are entered by hand")
                                    .arg(quoted(amountText))));
            review.rows.append(std::move(row));
            continue;
        }

        row.fundText = reader.text(ImportField::Fund);
        row.fund = values.fund(row.fundText);
        const auto [category, newCategory] = values.category(reader.text(ImportField::Category));
        if (category) {
            row.categoryId = category->id;
            row.categoryName = category->name;
        } else if (!newCategory.isEmpty()) {
            row.categoryName = newCategory;
            const QString key = normalizedText(newCategory);
            auto it = newCategoryIndex.constFind(key);
            if (it == newCategoryIndex.constEnd()) {
                it = newCategoryIndex.insert(key, int(review.newCategories.size()));
                review.newCategories.append(newCategory);
            }
            row.newCategoryIndex = *it;
        }
        row.method = values.method(reader.text(ImportField::Method));
        row.referenceNumber = reader.optional(ImportField::CheckNumber);
        row.notes = reader.optional(ImportField::Notes);
        row.externalId = reader.optional(ImportField::TransactionId);

        if (row.externalId) {
            if (reference.externalIds.contains(*row.externalId)) {
                fail(ReviewStatus::Duplicate,
                     QStringLiteral("Transaction %1 was imported before").arg(quoted(*row.externalId)));
                review.rows.append(std::move(row));
                continue;
            }
            if (const auto it = transactionRows.constFind(*row.externalId);
                it != transactionRows.constEnd()) {
                fail(ReviewStatus::Duplicate,
                     QStringLiteral("Transaction %1 is on row %2 too").arg(quoted(*row.externalId)).arg(*it));
                review.rows.append(std::move(row));
                continue;
            }
            transactionRows.insert(*row.externalId, row.rowNumber);
        }

        // The donor: picked by hand, or by the keys in order; two donors
        // for one key is never decided here.
        if (const auto pick = choices.donorPicks.constFind(row.rowNumber);
            pick != choices.donorPicks.constEnd()) {
            if (const auto it = donorById.constFind(*pick); it != donorById.constEnd())
                row.donorId = *pick;
        }
        bool ambiguous = false;
        for (int k = 0; k < keys.size() && !row.donorId && !ambiguous; ++k) {
            if (keys.at(k).isEmpty())
                continue;
            const auto found = index.byKey[k].constFind(keys.at(k));
            if (found == index.byKey[k].constEnd())
                continue;
            if (found->size() == 1) {
                row.donorId = reference.donors.at(found->first()).id;
            } else {
                ambiguous = true;
                for (const int d : *found)
                    row.candidates << reference.donors.at(d).id;
            }
        }
        if (row.donorId) {
            row.donorText = donorLabel(reference.donors.at(donorById.value(*row.donorId)));
        } else if (ambiguous) {
            row.donorText = donorDisplayName(name.first, name.last);
            QStringList labels;
            for (const RowId id : std::as_const(row.candidates))
                labels << donorLabel(reference.donors.at(donorById.value(id)));
            fail(ReviewStatus::AmbiguousDonor, QStringLiteral("%1 donors match: %2")
                                                   .arg(row.candidates.size())
                                                   .arg(labels.join(QStringLiteral("; "))));
            review.rows.append(std::move(row));
            continue;
        } else {
            for (int k = 0; k < keys.size() && row.newDonorIndex < 0; ++k) {
                if (!keys.at(k).isEmpty())
                    row.newDonorIndex = newDonorByKey.value(QString::number(k) + u'|' + keys.at(k), -1);
            }
            const bool named = !name.first.isEmpty() && !name.last.isEmpty();
            if (row.newDonorIndex < 0 && mapping.createDonors && named) {
                row.newDonorIndex = int(review.newDonors.size());
                review.newDonors.append(donorFromRow(reader));
                for (int k = 0; k < keys.size(); ++k) {
                    if (!keys.at(k).isEmpty())
                        newDonorByKey.insert(QString::number(k) + u'|' + keys.at(k), row.newDonorIndex);
                }
            }
            if (row.newDonorIndex < 0) {
                row.donorText = named ? donorDisplayName(name.first, name.last) : QStringLiteral("—");
                fail(ReviewStatus::NeedsDonor, anyKey ? QStringLiteral("No donor matches this row")
                                                      : QStringLiteral("The row names no donor"));
                review.rows.append(std::move(row));
                continue;
            }
            const DonorsCompanion &donor = review.newDonors.at(row.newDonorIndex);
            row.donorText = QStringLiteral("New: %1").arg(
                donorDisplayName(donor.firstName.value(), donor.lastName.value()));
            row.status = ReviewStatus::NewGiftNewDonor;
            review.rows.append(std::move(row));
            continue;
        }

        const auto stored = storedGifts.constFind(
            storedGiftKey(*row.donorId, row.date.date(), toCents(row.amount), row.method));
        if (stored != storedGifts.constEnd()) {
            row.duplicateOf = *stored;
            if (choices.keptDuplicates.contains(row.rowNumber)) {
                row.status = ReviewStatus::DuplicateKept;
                row.problem =
                    QStringLiteral("Kept, though a stored gift has the same donor, day, amount and method");
            } else {
                fail(ReviewStatus::Duplicate,
                     QStringLiteral("A stored gift has the same donor, day, amount and method"));
            }
            review.rows.append(std::move(row));
            continue;
        }
        row.status = ReviewStatus::NewGift;
        review.rows.append(std::move(row));
    }

    // The counts, and the new funds and categories the kept rows use.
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
        default:
            break;
        }
        if (!isImported(row.status) || mapping.kind == ImportKind::Donors)
            continue;
        ++review.newGifts;
        totalCents = addCents(totalCents, toCents(row.amount));
        if (!values.isOurFund(row.fund) && !newFundKeys.contains(normalizedText(row.fund))) {
            newFundKeys.insert(normalizedText(row.fund));
            review.newFunds.append(row.fund);
        }
        if (row.newCategoryIndex >= 0)
            categoryUsed[row.newCategoryIndex] = true;
    }
    review.newGiftsTotal = fromCents(totalCents);
    review.valueMappings = values.mappings();
    // New donors and categories only rows that are skipped would use are not
    // created: renumber the kept ones.
    if (mapping.kind == ImportKind::Gifts) {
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
        QList<int> categoryNumber(review.newCategories.size(), -1);
        QList<QString> keptCategories;
        for (int i = 0; i < review.newCategories.size(); ++i) {
            if (categoryUsed[i]) {
                categoryNumber[i] = int(keptCategories.size());
                keptCategories.append(review.newCategories.at(i));
            }
        }
        for (ReviewRow &row : review.rows) {
            if (row.newDonorIndex >= 0)
                row.newDonorIndex = donorNumber[row.newDonorIndex];
            if (row.newCategoryIndex >= 0)
                row.newCategoryIndex = categoryNumber[row.newCategoryIndex];
        }
        review.newDonors = keptDonors;
        review.newCategories = keptCategories;
    }
    return review;
}

ImportPlan planFromReview(const ImportReview &review)
{
    ImportPlan plan;
    plan.kind = importKindName(review.kind);
    plan.fileName = review.fileName;
    plan.newDonors = review.newDonors;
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
        gift.newDonorIndex = row.donorId ? -1 : row.newDonorIndex;
        gift.categoryId = row.categoryId;
        gift.newCategoryIndex = row.newCategoryIndex;
        gift.amount = row.amount;
        gift.fund = row.fund;
        gift.method = row.method;
        gift.referenceNumber = row.referenceNumber;
        gift.notes = row.notes;
        gift.externalId = row.externalId;
        gift.date = row.date;
        plan.gifts.append(gift);
    }
    return plan;
}

} // namespace qf
