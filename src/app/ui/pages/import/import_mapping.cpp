/*
 * Works out which column of a CSV file feeds which import field, and saves that choice as JSON and
 * reads it back. A single table of fields drives all of it: guessing takes its header words from
 * there, and saving and loading take their JSON keys from there. guessMapping assigns columns from
 * the header row first and only then samples the values for date order and decimal mark. fromJson
 * rebuilds a mapping without looking at the file's values, needing only its column count.
 */
#include "ui/pages/import/import_mapping.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace qf {
namespace {

using namespace Qt::StringLiterals;

// One row of the field table. The key is written into saved layouts, so changing it makes older
// layouts lose that field's column and value texts. The header words have to be in the form
// headerWord produces, lower case with letters and digits only, or they can never match.
struct FieldInfo {
    ImportField field;
    const char *key;   // in the remembered layout
    const char *label; // on screen
    // Header names that mean this field, compared without case, spaces or
    // punctuation; the first field to claim a column keeps it.
    QStringList headers;
};

// Entries stand in the order of the ImportField enum, because infoOf uses the enum value as the
// position: Email is 1 in both. A field added to the enum needs its row at the same place here.
// Within an entry the header words run from most to least preferred, which guessMapping relies on.
const QList<FieldInfo> &fieldInfos()
{
    static const QList<FieldInfo> infos = {
        {ImportField::EnvelopeNumber,
         "envelope",
         "Envelope Number",
         {u"envelope"_s, u"envelopenumber"_s, u"envelopeno"_s, u"env"_s, u"envno"_s, u"envelopeid"_s}},
        {ImportField::Email, "email", "Email", {u"email"_s, u"emailaddress"_s, u"donoremail"_s, u"mail"_s}},
        {ImportField::ExternalDonorId,
         "donorId",
         "Donor ID",
         {u"donorid"_s, u"memberid"_s, u"personid"_s, u"constituentid"_s, u"customerid"_s, u"donornumber"_s,
          u"individualid"_s}},
        {ImportField::FirstName,
         "firstName",
         "First Name",
         {u"firstname"_s, u"first"_s, u"givenname"_s, u"donorfirstname"_s, u"fname"_s}},
        {ImportField::LastName,
         "lastName",
         "Last Name",
         {u"lastname"_s, u"last"_s, u"surname"_s, u"donorlastname"_s, u"lname"_s}},
        {ImportField::FullName,
         "fullName",
         "Full Name",
         {u"name"_s, u"fullname"_s, u"donorname"_s, u"donor"_s, u"giver"_s, u"givername"_s,
          u"contributor"_s}},
        {ImportField::FamilyName,
         "familyName",
         "Family / Household",
         {u"family"_s, u"household"_s, u"familyname"_s}},
        {ImportField::Phone,
         "phone",
         "Phone",
         {u"phone"_s, u"phonenumber"_s, u"mobile"_s, u"cell"_s, u"telephone"_s}},
        {ImportField::Address,
         "address",
         "Address",
         {u"address"_s, u"street"_s, u"address1"_s, u"streetaddress"_s, u"addressline1"_s,
          u"mailingaddress"_s}},
        {ImportField::City, "city", "City", {u"city"_s, u"town"_s}},
        {ImportField::State, "state", "State", {u"state"_s, u"province"_s, u"region"_s, u"st"_s}},
        {ImportField::ZipCode, "zip", "ZIP Code", {u"zip"_s, u"zipcode"_s, u"postalcode"_s, u"postcode"_s}},
        {ImportField::GroupName, "group", "Group / Category", {u"group"_s, u"groupname"_s}},
        {ImportField::Date,
         "date",
         "Date",
         {u"date"_s, u"giftdate"_s, u"donationdate"_s, u"transactiondate"_s, u"datereceived"_s, u"received"_s,
          u"paymentdate"_s, u"processeddate"_s, u"created"_s, u"datetime"_s}},
        {ImportField::Amount,
         "amount",
         "Amount",
         {u"amount"_s, u"giftamount"_s, u"donationamount"_s, u"grossamount"_s, u"gross"_s, u"total"_s,
          u"totalamount"_s, u"value"_s}},
        {ImportField::Fund,
         "fund",
         "Fund",
         {u"fund"_s, u"funddesignation"_s, u"designation"_s, u"fundname"_s, u"purpose"_s, u"campaign"_s,
          u"givingfund"_s}},
        {ImportField::Category,
         "category",
         "Category",
         {u"category"_s, u"gifttype"_s, u"type"_s, u"givingtype"_s}},
        {ImportField::Method,
         "method",
         "Method",
         {u"method"_s, u"paymentmethod"_s, u"paymenttype"_s, u"tender"_s, u"tendertype"_s, u"payment"_s}},
        {ImportField::Notes,
         "notes",
         "Notes",
         {u"notes"_s, u"note"_s, u"memo"_s, u"comment"_s, u"comments"_s}},
        {ImportField::CheckNumber,
         "checkNumber",
         "Check Number",
         {u"checknumber"_s, u"check"_s, u"checkno"_s, u"chequenumber"_s, u"referencenumber"_s}},
        {ImportField::TransactionId,
         "transactionId",
         "Transaction ID",
         {u"transactionid"_s, u"transaction"_s, u"txnid"_s, u"chargeid"_s, u"paymentid"_s, u"giftid"_s,
          u"donationid"_s, u"confirmationnumber"_s, u"confirmationcode"_s, u"confirmation"_s, u"reference"_s,
          u"referenceid"_s}},
    };
    return infos;
}

const FieldInfo &infoOf(ImportField field)
{
    return fieldInfos().at(int(field));
}

// "E-mail Address" becomes "emailaddress" and "Envelope #" becomes "envelope". A header made of
// punctuation alone gives an empty word, which matches no field.
QString headerWord(const QString &name)
{
    QString word;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber())
            word += c;
    }
    return word;
}

// Blank cells and records too short to reach the column are skipped and do not count towards the
// limit, so a sparse column is sampled further down the file. The values are returned untrimmed.
// The column must not be negative, so callers check has() first.
QStringList columnValues(const CsvTable &table, int column, int most)
{
    QStringList values;
    for (const CsvRecord &record : table.records) {
        if (values.size() >= most)
            break;
        if (column < record.fields.size() && !record.fields.at(column).trimmed().isEmpty())
            values << record.fields.at(column);
    }
    return values;
}

} // namespace

QString importKindName(ImportKind kind)
{
    // toJson writes this word and fromJson compares against "Donors", reading anything else as
    // gifts, so a changed spelling would turn saved donor layouts into gift layouts.
    return kind == ImportKind::Donors ? QStringLiteral("Donors") : QStringLiteral("Gifts");
}

QString fieldLabel(ImportField field)
{
    return QString::fromUtf8(infoOf(field).label);
}

// Gift files leave out the family and group fields; donor files leave out those that describe a
// gift, such as date, amount and fund. guessMapping tries only the fields listed for the kind, so
// a "Household" column in a gift file stays unmapped.
const QList<ImportField> &fieldsFor(ImportKind kind)
{
    static const QList<ImportField> gifts = {
        ImportField::EnvelopeNumber, ImportField::Email,         ImportField::ExternalDonorId,
        ImportField::FirstName,      ImportField::LastName,      ImportField::FullName,
        ImportField::Date,           ImportField::Amount,        ImportField::Fund,
        ImportField::Category,       ImportField::Method,        ImportField::Notes,
        ImportField::CheckNumber,    ImportField::TransactionId, ImportField::Address,
        ImportField::City,           ImportField::State,         ImportField::ZipCode,
        ImportField::Phone};
    static const QList<ImportField> donors = {ImportField::FirstName,       ImportField::LastName,
                                              ImportField::FullName,        ImportField::FamilyName,
                                              ImportField::EnvelopeNumber,  ImportField::Email,
                                              ImportField::ExternalDonorId, ImportField::Phone,
                                              ImportField::Address,         ImportField::City,
                                              ImportField::State,           ImportField::ZipCode,
                                              ImportField::GroupName,       ImportField::Notes};
    return kind == ImportKind::Donors ? donors : gifts;
}

// This order agrees with the key numbers 0 to 3 that RowKeys and DonorIndex use, the name being 3;
// a change here has to be made there too.
const QList<ImportField> &donorKeyFields()
{
    static const QList<ImportField> keys = {ImportField::EnvelopeNumber, ImportField::Email,
                                            ImportField::ExternalDonorId, ImportField::FullName};
    return keys;
}

QString normalizedText(const QString &text)
{
    return text.simplified().toLower();
}

// The order of the columns is part of the key, so the same names in another order make another
// layout. The tab cannot occur inside a name, since normalizedText collapses all white space to
// single spaces: "Date" and " Gift  Amount " give "date", a tab, then "gift amount".
QString layoutKey(const QStringList &header)
{
    QStringList names;
    for (const QString &name : header)
        names << normalizedText(name);
    return names.join(QLatin1Char('\t'));
}

// Fields are saved under their text keys rather than enum numbers, so reordering the enum together
// with the table does not break saved layouts. dateOrderAmbiguous is not saved and is false again
// after loading.
QString ImportMapping::toJson() const
{
    QJsonObject root;
    root[QStringLiteral("kind")] = importKindName(kind);
    QJsonObject columnObject;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        if (it.value() >= 0)
            columnObject[QLatin1String(infoOf(it.key()).key)] = it.value();
    }
    root[QStringLiteral("columns")] = columnObject;
    root[QStringLiteral("dateOrder")] = dateOrderName(dateOrder);
    root[QStringLiteral("decimalMark")] =
        decimalMark == DecimalMark::Comma ? QStringLiteral(",") : QStringLiteral(".");
    root[QStringLiteral("createDonors")] = createDonors;
    root[QStringLiteral("defaultFund")] = defaultFund;
    // JSON numbers are doubles, which hold whole numbers exactly up to 2 to the power of 53.
    // Without a default category the member is left out, and fromJson tells the two cases apart by
    // its presence.
    if (defaultCategoryId)
        root[QStringLiteral("defaultCategoryId")] = double(*defaultCategoryId);
    root[QStringLiteral("defaultMethod")] = defaultMethod;
    QJsonObject valueObject;
    for (auto it = values.begin(); it != values.end(); ++it) {
        QJsonObject texts;
        for (auto text = it.value().begin(); text != it.value().end(); ++text)
            texts[text.key()] = text.value();
        valueObject[QLatin1String(infoOf(it.key()).key)] = texts;
    }
    root[QStringLiteral("values")] = valueObject;
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Fails only when the text is not a JSON object. A missing or mistyped member falls back to a
// default instead, so a layout that lacks some members still loads.
std::optional<ImportMapping> ImportMapping::fromJson(const QString &json, int columnCount)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    ImportMapping mapping;
    mapping.kind = root.value(QStringLiteral("kind")).toString() == QLatin1String("Donors")
                       ? ImportKind::Donors
                       : ImportKind::Gifts;
    const QJsonObject columnObject = root.value(QStringLiteral("columns")).toObject();
    const QJsonObject valueObject = root.value(QStringLiteral("values")).toObject();
    for (const FieldInfo &info : fieldInfos()) {
        // A missing or non-numeric entry reads as -1 and leaves the field unmapped. With a
        // columnCount of 5, a saved column 4 is kept and 5 is dropped.
        const int column = columnObject.value(QLatin1String(info.key)).toInt(-1);
        if (column >= 0 && column < columnCount)
            mapping.columns.insert(info.field, column);
        // Value texts are restored even when the field's column was dropped, so they still apply
        // if the field is given a column later.
        const QJsonObject texts = valueObject.value(QLatin1String(info.key)).toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            mapping.values[info.field].insert(it.key(), it.value().toString());
    }
    // These words have to agree with what dateOrderName writes in toJson; an unknown word silently
    // reads as month first.
    const QString order = root.value(QStringLiteral("dateOrder")).toString();
    mapping.dateOrder = order == QLatin1String("D/M/Y")   ? DateOrder::DayMonthYear
                        : order == QLatin1String("Y-M-D") ? DateOrder::YearMonthDay
                                                          : DateOrder::MonthDayYear;
    mapping.decimalMark = root.value(QStringLiteral("decimalMark")).toString() == QLatin1String(",")
                              ? DecimalMark::Comma
                              : DecimalMark::Point;
    mapping.createDonors = root.value(QStringLiteral("createDonors")).toBool(true);
    mapping.defaultFund = root.value(QStringLiteral("defaultFund")).toString();
    if (root.contains(QStringLiteral("defaultCategoryId")))
        mapping.defaultCategoryId = qint64(root.value(QStringLiteral("defaultCategoryId")).toDouble());
    // "Online" stands in only when the member is absent or not a string; a saved empty text stays
    // empty.
    mapping.defaultMethod = root.value(QStringLiteral("defaultMethod")).toString(QStringLiteral("Online"));
    return mapping;
}

// Makes two passes over the fields, exact header words and then prefixed ones. Both share the
// taken flags, so a column goes to one field at most, and a field stops looking once it has a
// column. Fields that find nothing are simply absent from the mapping.
ImportMapping guessMapping(ImportKind kind, const CsvTable &table)
{
    ImportMapping mapping;
    mapping.kind = kind;
    QList<bool> taken(table.header.size(), false);
    // Exact header words first, for every field, so "Amount" goes to the
    // amount before "Total" is tried for it.
    for (const ImportField field : fieldsFor(kind)) {
        const QStringList &headers = infoOf(field).headers;
        // The word's rank is the outer loop, so a better word beats an earlier column. With the
        // headers "Total", "Amount", rank 0 finds "amount" in column 1 and the search ends there;
        // "Total" is left free.
        for (int rank = 0; rank < headers.size() && !mapping.has(field); ++rank) {
            for (int column = 0; column < table.header.size(); ++column) {
                if (!taken[column] && headerWord(table.header.at(column)) == headers.at(rank)) {
                    mapping.columns.insert(field, column);
                    taken[column] = true;
                    break;
                }
            }
        }
    }
    // Then the words a platform puts before them ("Giver Email", "Donor
    // First Name", "Payment Type" is already one of ours).
    static const QStringList qualifiers = {u"giver"_s,       u"donor"_s,      u"member"_s,   u"contributor"_s,
                                           u"constituent"_s, u"primary"_s,    u"customer"_s, u"gift"_s,
                                           u"donation"_s,    u"transaction"_s};
    // This has to follow the whole exact pass: a prefixed header must not take a field that
    // another column names outright.
    for (const ImportField field : fieldsFor(kind)) {
        const QStringList &headers = infoOf(field).headers;
        for (int rank = 0; rank < headers.size() && !mapping.has(field); ++rank) {
            for (int column = 0; column < table.header.size(); ++column) {
                const QString word = headerWord(table.header.at(column));
                // What follows the prefix has to be a complete header word: "Giver Email" is
                // "giveremail", and without "giver" it leaves "email". A header that is just the
                // prefix has nothing left and does not count here.
                const auto qualified = [&](const QString &qualifier) {
                    return word.size() > qualifier.size() && word.startsWith(qualifier) &&
                           word.mid(qualifier.size()) == headers.at(rank);
                };
                if (!taken[column] && std::any_of(qualifiers.cbegin(), qualifiers.cend(), qualified)) {
                    mapping.columns.insert(field, column);
                    taken[column] = true;
                    break;
                }
            }
        }
    }
    // A full name is only needed without first and last names.
    if (mapping.has(ImportField::FirstName) && mapping.has(ImportField::LastName))
        mapping.columns.remove(ImportField::FullName);
    // Comes last because it reads the date and amount columns chosen above.
    sniffValueFormats(mapping, table);
    return mapping;
}

// A format whose field has no column keeps its earlier value, so unmapping the date does not reset
// the date order. At most the first 2000 filled cells are looked at; a date further down that
// would settle the order has no effect.
void sniffValueFormats(ImportMapping &mapping, const CsvTable &table)
{
    if (mapping.has(ImportField::Date)) {
        const DateOrderGuess guess =
            guessDateOrder(columnValues(table, mapping.column(ImportField::Date), 2000));
        mapping.dateOrder = guess.order;
        mapping.dateOrderAmbiguous = guess.ambiguous;
    }
    if (mapping.has(ImportField::Amount))
        mapping.decimalMark =
            guessDecimalMark(columnValues(table, mapping.column(ImportField::Amount), 2000));
}

} // namespace qf
