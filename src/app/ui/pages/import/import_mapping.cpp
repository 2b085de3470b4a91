#include "ui/pages/import/import_mapping.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace qf {
namespace {

struct FieldInfo {
    ImportField field;
    const char *key;   // in the remembered layout
    const char *label; // on screen
    // Header names that mean this field, compared without case, spaces or
    // punctuation; the first field to claim a column keeps it.
    QStringList headers;
};

const QList<FieldInfo> &fieldInfos()
{
    static const QList<FieldInfo> infos = {
        {ImportField::EnvelopeNumber,
         "envelope",
         "Envelope Number",
         {"envelope", "envelopenumber", "envelopeno", "env", "envno", "envelopeid"}},
        {ImportField::Email, "email", "Email", {"email", "emailaddress", "donoremail", "mail"}},
        {ImportField::ExternalDonorId,
         "donorId",
         "Donor ID",
         {"donorid", "memberid", "personid", "constituentid", "customerid", "donornumber", "individualid"}},
        {ImportField::FirstName,
         "firstName",
         "First Name",
         {"firstname", "first", "givenname", "donorfirstname", "fname"}},
        {ImportField::LastName,
         "lastName",
         "Last Name",
         {"lastname", "last", "surname", "donorlastname", "lname"}},
        {ImportField::FullName,
         "fullName",
         "Full Name",
         {"name", "fullname", "donorname", "donor", "giver", "givername", "contributor"}},
        {ImportField::FamilyName, "familyName", "Family / Household", {"family", "household", "familyname"}},
        {ImportField::Phone, "phone", "Phone", {"phone", "phonenumber", "mobile", "cell", "telephone"}},
        {ImportField::Address,
         "address",
         "Address",
         {"address", "street", "address1", "streetaddress", "addressline1", "mailingaddress"}},
        {ImportField::City, "city", "City", {"city", "town"}},
        {ImportField::State, "state", "State", {"state", "province", "region", "st"}},
        {ImportField::ZipCode, "zip", "ZIP Code", {"zip", "zipcode", "postalcode", "postcode"}},
        {ImportField::GroupName, "group", "Group / Category", {"group", "groupname"}},
        {ImportField::Date,
         "date",
         "Date",
         {"date", "giftdate", "donationdate", "transactiondate", "datereceived", "received", "paymentdate",
          "processeddate", "created", "datetime"}},
        {ImportField::Amount,
         "amount",
         "Amount",
         {"amount", "giftamount", "donationamount", "grossamount", "gross", "total", "totalamount", "value"}},
        {ImportField::Fund,
         "fund",
         "Fund",
         {"fund", "funddesignation", "designation", "fundname", "purpose", "campaign", "givingfund"}},
        {ImportField::Category, "category", "Category", {"category", "gifttype", "type", "givingtype"}},
        {ImportField::Method,
         "method",
         "Method",
         {"method", "paymentmethod", "paymenttype", "tender", "tendertype", "payment"}},
        {ImportField::Notes, "notes", "Notes", {"notes", "note", "memo", "comment", "comments"}},
        {ImportField::CheckNumber,
         "checkNumber",
         "Check Number",
         {"checknumber", "check", "checkno", "chequenumber", "referencenumber"}},
        {ImportField::TransactionId,
         "transactionId",
         "Transaction ID",
         {"transactionid", "transaction", "txnid", "chargeid", "paymentid", "giftid", "donationid",
          "confirmationnumber", "confirmationcode", "confirmation", "reference", "referenceid"}},
    };
    return infos;
}

const FieldInfo &infoOf(ImportField field)
{
    return fieldInfos().at(int(field));
}

QString headerWord(const QString &name)
{
    QString word;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber())
            word += c;
    }
    return word;
}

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
    return kind == ImportKind::Donors ? QStringLiteral("Donors") : QStringLiteral("Gifts");
}

QString fieldLabel(ImportField field)
{
    return QString::fromUtf8(infoOf(field).label);
}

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

QString layoutKey(const QStringList &header)
{
    QStringList names;
    for (const QString &name : header)
        names << normalizedText(name);
    return names.join(QLatin1Char('\t'));
}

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
        const int column = columnObject.value(QLatin1String(info.key)).toInt(-1);
        if (column >= 0 && column < columnCount)
            mapping.columns.insert(info.field, column);
        const QJsonObject texts = valueObject.value(QLatin1String(info.key)).toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it)
            mapping.values[info.field].insert(it.key(), it.value().toString());
    }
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
    mapping.defaultMethod = root.value(QStringLiteral("defaultMethod")).toString(QStringLiteral("Online"));
    return mapping;
}

ImportMapping guessMapping(ImportKind kind, const CsvTable &table)
{
    ImportMapping mapping;
    mapping.kind = kind;
    QList<bool> taken(table.header.size(), false);
    // Exact header words first, for every field, so "Amount" goes to the
    // amount before "Total" is tried for it.
    for (const ImportField field : fieldsFor(kind)) {
        const QStringList &headers = infoOf(field).headers;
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
    static const QStringList qualifiers = {"giver",   "donor",    "member", "contributor", "constituent",
                                           "primary", "customer", "gift",   "donation",    "transaction"};
    for (const ImportField field : fieldsFor(kind)) {
        const QStringList &headers = infoOf(field).headers;
        for (int rank = 0; rank < headers.size() && !mapping.has(field); ++rank) {
            for (int column = 0; column < table.header.size(); ++column) {
                const QString word = headerWord(table.header.at(column));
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
    sniffValueFormats(mapping, table);
    return mapping;
}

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
