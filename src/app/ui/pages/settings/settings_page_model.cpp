/*
 * Describes the texts of the settings page in one table and converts between the settings file and
 * the values being edited. Each table entry carries an accessor returning a reference into
 * SettingsValues, so one loop can fill the fields without naming them. Loading goes through that
 * table, while toInput copies member by member on the way back to the file. The functions keep no
 * state apart from the table, which is built once.
 */
#include "ui/pages/settings/settings_page_model.h"

namespace qf {

// These are the offered choices only: load does not check a stored symbol against them, so a value
// outside the list still reaches SettingsValues. The same holds for the date formats.
QStringList SettingsPageModel::currencySymbols()
{
    return {QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("£")};
}

QStringList SettingsPageModel::dateFormats()
{
    return {QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY-MM-DD")};
}

// The list is built on the first call and lives until the program ends, so callers may keep
// references to its entries.
const QList<SettingsTextField> &SettingsPageModel::textFields()
{
    namespace keys = settings_keys;
    namespace initial = settings_defaults;
    using Kind = SettingsTextField::Kind;
    using Section = SettingsTextField::Section;
    // Fills in what the single-line entries share: Kind::Line and the Organization section. The
    // accessors are plain function pointers, so the lambdas passed here must not capture anything.
    // Without a start function the field begins empty.
    const auto line = [](const char *key, const QString &caption, const QString &hint, int span,
                         QString &(*value)(SettingsValues &), QString (*start)() = nullptr) {
        return SettingsTextField{key, Kind::Line, Section::Organization, caption, hint, span, start, value};
    };
    // The initializer runs once, during the first call, while the captured helper is still alive;
    // later calls skip it.
    static const QList<SettingsTextField> fields = [&] {
        // The order here is the order on the page. The organization spans add up to fours: 2+2 for
        // the names, 4 for the address, then twice 1+1+1+1, so changing one span or inserting an
        // entry shifts the fields after it. Hints are only examples: a missing city loads as
        // empty, not as "Los Angeles", whereas a missing country takes the value of its start
        // function. For the areas the number counts lines of text.
        QList<SettingsTextField> list{
            line(keys::organizationName, QStringLiteral("Organization Name"), QStringLiteral("Marrowgate"), 2,
                 [](SettingsValues &v) -> QString & { return v.organization.organizationName; }),
            line(keys::legalName, QStringLiteral("Legal Name"), QStringLiteral("Iglesia Marrowgate Inc."), 2,
                 [](SettingsValues &v) -> QString & { return v.organization.legalName; }),
            line(keys::address, QStringLiteral("Address"), QStringLiteral("123 Main Street"), 4,
                 [](SettingsValues &v) -> QString & { return v.organization.address; }),
            line(keys::city, QStringLiteral("City"), QStringLiteral("Los Angeles"), 1,
                 [](SettingsValues &v) -> QString & { return v.organization.city; }),
            line(keys::state, QStringLiteral("State"), QStringLiteral("CA"), 1,
                 [](SettingsValues &v) -> QString & { return v.organization.state; }),
            line(keys::zipCode, QStringLiteral("Zip Code"), QStringLiteral("90001"), 1,
                 [](SettingsValues &v) -> QString & { return v.organization.zipCode; }),
            line(
                keys::country, QStringLiteral("Country"), QStringLiteral("United States"), 1,
                [](SettingsValues &v) -> QString & { return v.organization.country; },
                &initial::settingsPageCountry),
            line(keys::phone, QStringLiteral("Phone"), QStringLiteral("(555) 555-5555"), 1,
                 [](SettingsValues &v) -> QString & { return v.organization.phone; }),
            line(keys::email, QStringLiteral("Email"), QStringLiteral("office@example.org"), 1,
                 [](SettingsValues &v) -> QString & { return v.organization.email; }),
            line(keys::website, QStringLiteral("Website"), QStringLiteral("www.example.org"), 1,
                 [](SettingsValues &v) -> QString & { return v.organization.website; }),
            line(keys::taxId, QStringLiteral("Tax ID / EIN"), QStringLiteral("12-3456789"), 1,
                 [](SettingsValues &v) -> QString & { return v.organization.taxId; }),
            {keys::receiptFooter, Kind::Area, Section::Receipt, QStringLiteral("Receipt Footer"),
             QStringLiteral("Thank you for your generous contribution."), 3, &initial::receiptFooter,
             [](SettingsValues &v) -> QString & { return v.receiptFooter; }},
            {keys::statementDisclaimer, Kind::Area, Section::Statement,
             QStringLiteral("Statement Disclaimer"),
             QStringLiteral("No goods or services were provided in exchange for these contributions..."), 4,
             &initial::statementDisclaimer,
             [](SettingsValues &v) -> QString & { return v.statementDisclaimer; }},
            {keys::currencySymbol,
             Kind::Choice,
             Section::Defaults,
             QStringLiteral("Currency Symbol"),
             {},
             1,
             &initial::currencySymbol,
             [](SettingsValues &v) -> QString & { return v.currencySymbol; }},
            {keys::dateFormat,
             Kind::Choice,
             Section::Defaults,
             QStringLiteral("Date Format"),
             {},
             1,
             &initial::dateFormat,
             [](SettingsValues &v) -> QString & { return v.dateFormat; }},
        };
        SettingsTextField bank = line(
            keys::quickbooksBankAccount, QStringLiteral("QuickBooks Bank Account"),
            QStringLiteral("Checking Account"), 1,
            [](SettingsValues &v) -> QString & { return v.quickbooksBankAccount; },
            &initial::quickbooksBankAccount);
        SettingsTextField income = line(
            keys::quickbooksIncomeAccount, QStringLiteral("QuickBooks Income Account"),
            QStringLiteral("Tithes & Offerings Income"), 1,
            [](SettingsValues &v) -> QString & { return v.quickbooksIncomeAccount; },
            &initial::quickbooksIncomeAccount);
        // The helper put both entries in the Organization section; they have to be moved before
        // they are copied into the list, or they would show among the church's details.
        bank.section = income.section = Section::QuickBooks;
        list << bank << income;
        return list;
    }();
    return fields;
}

SettingsValues SettingsPageModel::load(const OrganizationSettings &settings)
{
    SettingsValues values;
    // Each accessor is called without a null check, so an entry of the table must have one. The
    // start function may be null and then stands for an empty text. It is called even when the
    // file holds a value, since the argument of value_or is evaluated first, so it should stay
    // cheap and free of side effects.
    for (const SettingsTextField &field : textFields())
        field.value(values) = settings.shownText(QLatin1String(field.key))
                                  .value_or(field.initial ? field.initial() : QString());
    // The logo and the mailing address switch are not texts of the table and are read separately.
    // The path stays optional, so "no logo" remains distinct from an empty text.
    values.logoPath = settings.shownText(QLatin1String(settings_keys::logoPath));
    values.printMailingAddress = settings.flag(QLatin1String(settings_keys::printMailingAddress), true);
    return values;
}

std::optional<QString> SettingsPageModel::saveProblem(const SettingsValues &values)
{
    // Trimmed before the test, so a name of blanks alone is refused too. No other value is checked
    // here.
    if (values.organization.organizationName.trimmed().isEmpty())
        return QStringLiteral("Organization Name is required.");
    return std::nullopt;
}

// Copies the values as they are, without trimming. The table does not cover this step: a new
// setting must be added here as well, or it would load and show but its edits would not reach the
// input.
SettingsPageInput SettingsPageModel::toInput(const SettingsValues &values)
{
    SettingsPageInput input;
    input.organization = values.organization;
    input.logoPath = values.logoPath;
    input.quickbooksBankAccount = values.quickbooksBankAccount;
    input.quickbooksIncomeAccount = values.quickbooksIncomeAccount;
    input.receiptFooter = values.receiptFooter;
    input.statementDisclaimer = values.statementDisclaimer;
    input.currencySymbol = values.currencySymbol;
    input.dateFormat = values.dateFormat;
    input.printMailingAddress = values.printMailingAddress;
    return input;
}

QString SettingsPageModel::logDetails(const SettingsValues &values)
{
    // "  Grace Hall " is logged as "Organization: Grace Hall", and a blank name as "Organization:
    // Not specified".
    const QString name = values.organization.organizationName.trimmed();
    return QStringLiteral("Organization: %1").arg(name.isEmpty() ? QStringLiteral("Not specified") : name);
}

} // namespace qf
