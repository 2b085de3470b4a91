/*
 * Reads CSV records through a mapping and matches them against the donors, funds, categories and
 * methods already known. RowReader hands out trimmed cells, RowKeys turns them into normalized
 * donor keys on demand, and DonorIndex finds donor positions by those keys. ValueResolver turns
 * fund, category and method texts into names, remembering each distinct text and counting the rows
 * of those it had to map. Row keys come from normalizeInto and index keys from normalizedText, so
 * the two must give identical results or donors stop matching.
 */
#include "ui/pages/import/import_matching.h"

#include "base/domain/donor_names.h"

namespace qf {
namespace {

using namespace Qt::StringLiterals;

const QStringList &ourMethods()
{
    static const QStringList methods = {QStringLiteral("Cash"), QStringLiteral("Check"),
                                        QStringLiteral("Card"), QStringLiteral("Online")};
    return methods;
}

// The range from tab to carriage return, plus the blank, is the ASCII white space that
// simplified() collapses, which keeps normalizeInto in step with normalizedText.
bool isAsciiSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// A method text of a platform's file, read as one of ours where the word says it.
QString suggestedMethod(const QString &key)
{
    // Words are looked for anywhere in the key, which has to be lower case already. The groups are
    // tried in order and the first hit wins: "bank check" contains words of both Check and Online
    // and gives Check.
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

// "Lovelace, Ada" and "Ada King Lovelace" (the last word is the last name).
RowName splitFullName(const QString &fullName)
{
    const QString name = fullName.simplified();
    // Only the first comma splits, so "Lovelace, Ada, PhD" gives the last name "Lovelace" and the
    // first name "Ada, PhD".
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (comma >= 0)
        return {name.mid(comma + 1).trimmed(), name.left(comma).trimmed()};
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    // A single word becomes the first name and leaves the last name empty, so RowKeys has no name
    // key for such a row.
    if (space < 0)
        return {name, QString()};
    return {name.left(space), name.mid(space + 1)};
}

// Picks the m_seen table for a field, so that the same text in two columns is tracked separately.
// Anything but fund and category lands in slot 2, which is meant for the method alone.
int valueSlot(ImportField field)
{
    return field == ImportField::Fund ? 0 : field == ImportField::Category ? 1 : 2;
}

} // namespace

// Gives what normalizedText gives for the parts joined by a space, but writes plain ASCII straight
// into the caller's buffer: "Ada " and "King  Lovelace" become "ada king lovelace". The parts must
// not point into that buffer, since it is overwritten while they are read.
void normalizeInto(std::initializer_list<QStringView> parts, QString &out)
{
    // One extra place per part covers the joining space. Collapsing only shortens the text, so the
    // writes below stay within this size.
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size() + 1;
    out.resize(size);
    char16_t *data = reinterpret_cast<char16_t *>(out.data());
    qsizetype written = 0;
    bool space = false;
    for (const QStringView part : parts) {
        for (const QChar qc : part) {
            const char16_t c = qc.unicode();
            // Lower case and white space beyond ASCII follow Unicode rules, so the whole text is
            // redone by normalizedText. The assignment replaces the buffer, so what was written so
            // far does not matter.
            if (c >= 128) {
                QStringList joined;
                for (const QStringView p : parts)
                    joined << p.toString();
                out = normalizedText(joined.join(QLatin1Char(' ')));
                return;
            }
            if (isAsciiSpace(c)) {
                space = true;
                continue;
            }
            // A space is held back until the next visible character, so runs shrink to one and
            // leading or trailing ones are never written. An empty first part leaves no gap for
            // the same reason.
            if (space && written > 0)
                data[written++] = u' ';
            space = false;
            data[written++] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
        space = true; // parts are joined by a space
    }
    out.resize(written);
}

// Gives the same result as simplified(), but hands back the text itself when there is nothing to
// change. "Ada King" passes the scan; "Ada  King" fails at the second space, and a tab fails
// wherever it stands.
QString simplifiedText(const QString &text)
{
    const qsizetype n = text.size();
    bool plain = n == 0 || (!text.front().isSpace() && !text.back().isSpace());
    for (qsizetype i = 1; plain && i < n; ++i) {
        const QChar c = text.at(i);
        plain = !c.isSpace() || (c == u' ' && !text.at(i - 1).isSpace());
    }
    return plain ? text : text.simplified();
}

// Looks up each field's column once, so reading a cell is an array access instead of a hash lookup
// per row. The cell methods read through m_record, so a record has to be set before they are
// called.
RowReader::RowReader(const ImportMapping &mapping, const QStringList &header)
    : m_header(header)
{
    for (int f = 0; f < kFields; ++f)
        m_columns[f] = mapping.column(ImportField(f));
}

// An unmapped field and a record too short for its column both read as empty. The view points into
// the current record and must not be used once that record is gone.
QStringView RowReader::view(ImportField field) const
{
    const int column = m_columns[int(field)];
    if (column < 0 || column >= m_record->fields.size())
        return {};
    return trimmedView(m_record->fields.at(column));
}

QString RowReader::text(ImportField field) const
{
    const int column = m_columns[int(field)];
    if (column < 0 || column >= m_record->fields.size())
        return {};
    const QString &value = m_record->fields.at(column);
    const QStringView trimmed = trimmedView(value);
    // An already trimmed cell is returned as it is, which shares its data instead of copying the
    // characters.
    return trimmed.size() == value.size() ? value : trimmed.toString();
}

// A blank cell becomes nullopt rather than an empty text, so donorFromRow leaves that field unset.
OptionalText RowReader::optional(ImportField field) const
{
    const int column = m_columns[int(field)];
    if (column < 0 || column >= m_record->fields.size())
        return std::nullopt;
    const QString &value = m_record->fields.at(column);
    const QStringView trimmed = trimmedView(value);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed.size() == value.size() ? value : trimmed.toString();
}

// Separate name columns come first, and one filled part is enough to use them. When both are blank
// in this row and a full name column is mapped, that column is split instead.
RowName RowReader::name() const
{
    if (has(ImportField::FirstName) || has(ImportField::LastName)) {
        RowName name{simplifiedText(text(ImportField::FirstName)),
                     simplifiedText(text(ImportField::LastName))};
        if (!name.first.isEmpty() || !name.last.isEmpty() || !has(ImportField::FullName))
            return name;
    }
    return splitFullName(text(ImportField::FullName));
}

// One matching cell marks the whole record. "Totals" and "Grand Total: 500" match by their
// beginning, while "sum" has to be the entire cell, so "Summer Camp" does not count.
bool RowReader::looksLikeTotals() const
{
    for (const QString &field : m_record->fields) {
        const QString word = normalizedText(field);
        if (word.startsWith(QLatin1String("total")) || word.startsWith(QLatin1String("grand total")) ||
            word == QLatin1String("sum"))
            return true;
    }
    return false;
}

QString RowReader::columnName(ImportField field) const
{
    const int column = m_columns[int(field)];
    return QStringLiteral("\u201C%1\u201D").arg(column >= 0 ? m_header.value(column) : fieldLabel(field));
}

// Nothing is worked out here; the name, the presence flags and the key texts are each computed on
// first use, so a row matched by its first key never pays for the others.
RowKeys::RowKeys(const RowReader &row, Buffers &buffers)
    : m_row(row)
    , m_keys(buffers)
{}

const RowName &RowKeys::name()
{
    if (!m_name)
        m_name = m_row.name();
    return *m_name;
}

// A negative entry in m_present means not checked yet, then 0 or 1 holds the answer. Key 3, the
// name, needs both a first and a last name.
bool RowKeys::has(int key)
{
    static const ImportField fields[3] = {ImportField::EnvelopeNumber, ImportField::Email,
                                          ImportField::ExternalDonorId};
    if (m_present[key] < 0)
        m_present[key] =
            key < 3 ? !m_row.view(fields[key]).isEmpty() : !name().first.isEmpty() && !name().last.isEmpty();
    return m_present[key] > 0;
}

const QString &RowKeys::key(int key)
{
    static const ImportField fields[3] = {ImportField::EnvelopeNumber, ImportField::Email,
                                          ImportField::ExternalDonorId};
    if (!m_ready[key]) {
        m_ready[key] = true;
        // The buffer comes from the caller and may hold another row's text, so a missing key has
        // to empty it. An empty key finds no donor, since DonorIndex does not store empty ones.
        if (!has(key))
            m_keys[key].resize(0);
        else if (key < 3)
            normalizeInto({m_row.view(fields[key])}, m_keys[key]);
        else
            normalizeInto({name().first, name().last}, m_keys[key]);
    }
    return m_keys[key];
}

DonorsCompanion donorFromRow(const RowReader &row, const RowName &name)
{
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

// Files each donor's position in the list under up to four normalized keys, numbered as in
// RowKeys. Donors sharing a key all stay listed: the same email at positions 0 and 4 gives 0, 4,
// which lets a caller notice that the match is not unique.
DonorIndex::DonorIndex(const QList<Donor> &donors)
    : m_donors(donors)
    , m_labels(donors.size())
{
    const auto add = [this](int key, const QString &text, int donor) {
        const QString normalized = normalizedText(text);
        if (!normalized.isEmpty())
            m_byKey[key][normalized].append(donor);
    };
    m_byId.reserve(donors.size());
    for (int i = 0; i < donors.size(); ++i) {
        const Donor &d = donors.at(i);
        add(0, d.envelopeNumber.value_or(QString()), i);
        add(1, d.email.value_or(QString()), i);
        add(2, d.externalId.value_or(QString()), i);
        // Both names are required, as in RowKeys::has, so that half a name never matches anyone.
        if (!d.firstName.trimmed().isEmpty() && !d.lastName.trimmed().isEmpty())
            add(3, d.firstName + QLatin1Char(' ') + d.lastName, i);
        m_byId.insert(d.id, i);
    }
}

// The value has to be normalized already, as RowKeys::key returns it. No match gives null, never
// an empty list.
const QList<int> *DonorIndex::find(int key, const QString &value) const
{
    const auto it = m_byKey[key].constFind(value);
    return it == m_byKey[key].constEnd() ? nullptr : &*it;
}

const Donor *DonorIndex::byId(RowId id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &m_donors.at(*it);
}

// Labels are built on first request and kept, a null string marking one not built yet. A donor
// with envelope 12 reads "Ada Lovelace · #12"; without an envelope only the name is shown.
const QString &DonorIndex::label(int index) const
{
    QString &label = m_labels[index];
    if (label.isNull()) {
        const Donor &donor = m_donors.at(index);
        const QString name = donorDisplayName(donor.firstName, donor.lastName);
        const QString envelope = donor.envelopeNumber.value_or(QString()).trimmed();
        label = envelope.isEmpty() ? name : QStringLiteral("%1 · #%2").arg(name, envelope);
    }
    return label;
}

const QString &DonorIndex::labelById(RowId id) const
{
    return label(m_byId.value(id));
}

ValueResolver::ValueResolver(const ImportMapping &mapping, const ImportReference &reference)
    : m_mapping(mapping)
{
    QString firstActiveFund;
    for (const Fund &fund : reference.funds) {
        const QString key = normalizedText(fund.name);
        // Names that differ only in case or spacing share one key. An active fund replaces
        // whatever was there, while an inactive one only fills an empty place, so retired funds
        // are still recognised unless an active one has the name.
        if (!m_funds.contains(key) || fund.active)
            m_funds.insert(key, fund.name);
        if (firstActiveFund.isEmpty() && fund.active)
            firstActiveFund = fund.name;
    }
    std::optional<Category> firstActiveCategory;
    for (const Category &category : reference.categories) {
        const QString key = normalizedText(category.name);
        if (!m_categories.contains(key) || category.active)
            m_categories.insert(key, category);
        if (!firstActiveCategory && category.active)
            firstActiveCategory = category;
        // The chosen default is accepted even if it is inactive; the first active category is used
        // only when no category has that id.
        if (mapping.defaultCategoryId && category.id == *mapping.defaultCategoryId)
            m_defaultCategory = category;
    }
    if (!m_defaultCategory)
        m_defaultCategory = firstActiveCategory;
    for (const QString &method : ourMethods())
        m_methods.insert(method.toLower(), method);
    // The default fund is taken as text without checking that such a fund exists. If it is blank,
    // the first active fund is used, and "General" when there is none.
    if (!mapping.defaultFund.trimmed().isEmpty())
        m_defaultFund = mapping.defaultFund.trimmed();
    else
        m_defaultFund = firstActiveFund.isEmpty() ? QStringLiteral("General") : firstActiveFund;
}

const QString &ValueResolver::fund(QStringView view)
{
    if (view.isEmpty())
        return m_defaultFund;
    auto it = m_fundTexts.find(view);
    // A repeated text is answered from here, but its row still has to be counted if it went
    // through mapped(). A text seen three times starts at 1 there and is raised to 3 by the two
    // later calls.
    if (it != m_fundTexts.end()) {
        if (it->mapping >= 0)
            ++m_list[it->mapping].rows;
        return it->name;
    }
    const QString text = view.toString();
    FundValue value;
    const QString key = normalizedText(text);
    // A known name wins over a remembered mapping and gets no entry in m_list.
    if (const auto ours = m_funds.constFind(key); ours != m_funds.constEnd())
        value.name = *ours;
    else
        value.name = mapped(ImportField::Fund, text, key, &value.mapping);
    return m_fundTexts.insert(view, value)->name;
}

ValueResolver::CategoryValue &ValueResolver::category(QStringView view)
{
    auto it = m_categoryTexts.find(view);
    if (it != m_categoryTexts.end()) {
        if (it->mapping >= 0)
            ++m_list[it->mapping].rows;
        return *it;
    }
    const QString text = view.toString();
    CategoryValue value;
    std::optional<Category> category;
    if (text.isEmpty()) {
        category = m_defaultCategory;
    } else {
        const QString key = normalizedText(text);
        if (const auto ours = m_categories.constFind(key); ours != m_categories.constEnd()) {
            category = *ours;
        } else {
            value.name = mapped(ImportField::Category, text, key, &value.mapping);
            // The mapped name may itself be a known category, so it is looked up again; only a
            // name still unknown is marked new.
            if (const auto target = m_categories.constFind(normalizedText(value.name));
                target != m_categories.constEnd())
                category = *target;
            else
                value.isNew = !value.name.isEmpty();
        }
    }
    if (category) {
        value.id = category->id;
        value.name = category->name;
    }
    return *m_categoryTexts.insert(view, value);
}

ValueResolver::MethodValue &ValueResolver::method(QStringView view)
{
    auto it = m_methodTexts.find(view);
    if (it != m_methodTexts.end()) {
        if (it->mapping >= 0)
            ++m_list[it->mapping].rows;
        return *it;
    }
    const QString text = view.toString();
    MethodValue value;
    if (text.isEmpty()) {
        value.name = m_mapping.defaultMethod;
    } else {
        const QString key = normalizedText(text);
        if (const auto ours = m_methods.constFind(key); ours != m_methods.constEnd())
            value.name = *ours;
        else
            value.name = mapped(ImportField::Method, text, key, &value.mapping);
    }
    // The lower-case form is stored with the value, so it is made once per distinct text and not
    // per row.
    value.lower = value.name.toLower();
    return *m_methodTexts.insert(view, value);
}

bool ValueResolver::isOurFund(const QString &name)
{
    auto it = m_fundFacts.find(name);
    if (it == m_fundFacts.end()) {
        const QString key = normalizedText(name);
        it = m_fundFacts.insert(name, FundFacts{m_funds.contains(key), key});
    }
    return it->ours;
}

const QString &ValueResolver::fundKey(const QString &name)
{
    // Called for its side effect: it makes sure the entry exists, so the find below cannot miss.
    isOurFund(name);
    return m_fundFacts.find(name)->key;
}

// Callers remember raw texts, while this tracks normalized ones, so spellings that differ in case
// or spacing share one entry: "Gift Aid" followed by "gift  aid" gives a single entry with 2 rows.
// The entry's position is handed back through index for later counting.
QString ValueResolver::mapped(ImportField field, const QString &text, const QString &key, int *index)
{
    QHash<QString, int> &seen = m_seen[valueSlot(field)];
    if (const auto it = seen.constFind(key); it != seen.constEnd()) {
        ++m_list[*it].rows;
        *index = *it;
        return m_list.at(*it).target;
    }
    // A remembered target comes first, then a suggestion for methods only, then the file's own
    // text. With nothing remembered, the method "PayPal" becomes "Online", while "Barter" stays as
    // it is.
    QString target = m_mapping.values.value(field).value(key);
    if (target.isEmpty())
        target = field == ImportField::Method ? suggestedMethod(key) : QString();
    if (target.isEmpty())
        target = text.simplified();
    *index = int(m_list.size());
    // The position was taken before the append, so it points at the entry added next. Positions
    // are kept in several caches, so entries must not be removed or reordered while the resolver
    // is in use.
    seen.insert(key, *index);
    m_list.append(ValueMapping{field, text.simplified(), key, target, 1});
    return target;
}

} // namespace qf
