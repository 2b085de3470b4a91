#pragma once

#include "ui/pages/import/csv_file.h"
#include "ui/pages/import/import_values.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace qf {

enum class ImportKind { Gifts, Donors };

// "Gifts", "Donors": the batch kind stored and shown.
QString importKindName(ImportKind kind);

// What a column of the file can hold.
enum class ImportField {
    EnvelopeNumber,
    Email,
    ExternalDonorId,
    FirstName,
    LastName,
    FullName,
    FamilyName,
    Phone,
    Address,
    City,
    State,
    ZipCode,
    GroupName,
    Date,
    Amount,
    Fund,
    Category,
    Method,
    Notes,
    CheckNumber,
    TransactionId,
};

QString fieldLabel(ImportField field);
// The fields a file of this kind maps, in the order the mapping step lists them.
const QList<ImportField> &fieldsFor(ImportKind kind);
// The fields a row's donor is matched by, in the order they are tried.
const QList<ImportField> &donorKeyFields();

// Which column holds which field, and how the file writes dates and amounts.
struct ImportMapping {
    ImportKind kind = ImportKind::Gifts;
    QHash<ImportField, int> columns; // a field without a column is absent
    DateOrder dateOrder = DateOrder::MonthDayYear;
    bool dateOrderAmbiguous = false; // nothing in the file decides it
    DecimalMark decimalMark = DecimalMark::Point;
    bool createDonors = true;                // an unmatched gift creates its donor
    QString defaultFund;                     // for rows without a fund
    std::optional<qint64> defaultCategoryId; // for rows without a category
    QString defaultMethod = QStringLiteral("Online");
    // Texts of the file mapped to ours, by field and normalized file text;
    // remembered with the layout.
    QHash<ImportField, QHash<QString, QString>> values;

    int column(ImportField field) const { return columns.value(field, -1); }
    bool has(ImportField field) const { return column(field) >= 0; }

    // The mapping as remembered per layout, and back (columns beyond
    // `columnCount` are dropped: a layout key names its columns).
    QString toJson() const;
    static std::optional<ImportMapping> fromJson(const QString &json, int columnCount);
};

// The key a mapping is remembered under: the header row, each name trimmed
// and lower-cased.
QString layoutKey(const QStringList &header);

// Columns taken from their header names ("Gift Amount", "E-mail", "Fund
// Designation"…), the date order and decimal mark sniffed from the values.
ImportMapping guessMapping(ImportKind kind, const CsvTable &table);
// Only the date order and decimal mark of `mapping` sniffed again (after
// the user changed a column).
void sniffValueFormats(ImportMapping &mapping, const CsvTable &table);

// The trimmed, space-collapsed, lower-case form texts are matched in.
QString normalizedText(const QString &text);

} // namespace qf
