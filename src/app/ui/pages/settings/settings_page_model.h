#pragma once

#include "data/settings/settings_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// What the settings page edits, as shown in its fields.
struct SettingsValues {
    OrganizationDetails organization;
    std::optional<QString> logoPath;
    QString quickbooksBankAccount;
    QString quickbooksIncomeAccount;
    QString receiptFooter;
    QString statementDisclaimer;
    QString currencySymbol;
    QString dateFormat;
    bool printMailingAddress = true; // on until turned off, also in older files
};

// One text the settings page edits: its key in the file, how its field
// shows, the value when the file holds none, and where it lives in the values.
struct SettingsTextField {
    enum class Kind { Line, Area, Choice };
    enum class Section { Organization, QuickBooks, Receipt, Statement, Defaults };
    const char *key;
    Kind kind;
    Section section;
    QString caption;
    QString hint;
    int size = 1;                   // columns of the organization grid; lines of an area
    QString (*initial)() = nullptr; // none: empty
    QString &(*value)(SettingsValues &) = nullptr;
};

// The settings page's rules, without widgets.
class SettingsPageModel final
{
public:
    // Every text of the page in the order it shows; the page lays out,
    // loads and collects its fields from this one table.
    static const QList<SettingsTextField> &textFields();

    static QStringList currencySymbols(); // "$", "€", "£"
    static QStringList dateFormats();     // "MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD"

    // The file's values as the fields show them: stored texts unchanged, a
    // number or boolean as its text, and each field's initial value when the
    // key is missing or holds null, an object or a list.
    static SettingsValues load(const OrganizationSettings &settings);

    // Why the values cannot be saved; none when they can. A blank name would
    // send the church back to the setup wizard at the next start.
    static std::optional<QString> saveProblem(const SettingsValues &values);
    static SettingsPageInput toInput(const SettingsValues &values);
    // "Organization: {name}" for the activity log.
    static QString logDetails(const SettingsValues &values);
};

} // namespace qf
