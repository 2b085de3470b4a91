#include "ui/pages/settings/settings_page_model.h"

namespace qf {

QStringList SettingsPageModel::currencySymbols()
{
    return {QStringLiteral("$"), QStringLiteral("€"), QStringLiteral("£")};
}

QStringList SettingsPageModel::dateFormats()
{
    return {QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("YYYY-MM-DD")};
}

SettingsValues SettingsPageModel::load(const OrganizationSettings &settings)
{
    namespace keys = settings_keys;
    const auto text = [&settings](const char *key, const QString &initial = {}) {
        return settings.shownText(QLatin1String(key)).value_or(initial);
    };
    SettingsValues values;
    OrganizationDetails &o = values.organization;
    o.organizationName = text(keys::organizationName);
    o.legalName = text(keys::legalName);
    o.address = text(keys::address);
    o.city = text(keys::city);
    o.state = text(keys::state);
    o.zipCode = text(keys::zipCode);
    o.country = text(keys::country, settings_defaults::settingsPageCountry());
    o.phone = text(keys::phone);
    o.email = text(keys::email);
    o.website = text(keys::website);
    o.taxId = text(keys::taxId);
    values.logoPath = settings.shownText(QLatin1String(keys::logoPath));
    values.quickbooksBankAccount =
        text(keys::quickbooksBankAccount, settings_defaults::quickbooksBankAccount());
    values.quickbooksIncomeAccount =
        text(keys::quickbooksIncomeAccount, settings_defaults::quickbooksIncomeAccount());
    values.receiptFooter = text(keys::receiptFooter, settings_defaults::receiptFooter());
    values.statementDisclaimer = text(keys::statementDisclaimer, settings_defaults::statementDisclaimer());
    values.currencySymbol = text(keys::currencySymbol, settings_defaults::currencySymbol());
    values.dateFormat = text(keys::dateFormat, settings_defaults::dateFormat());
    values.printMailingAddress = settings.flag(QLatin1String(keys::printMailingAddress), true);
    return values;
}

std::optional<QString> SettingsPageModel::saveProblem(const SettingsValues &values)
{
    if (values.organization.organizationName.trimmed().isEmpty())
        return QStringLiteral("Organization Name is required.");
    return std::nullopt;
}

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
    const QString name = values.organization.organizationName.trimmed();
    return QStringLiteral("Organization: %1").arg(name.isEmpty() ? QStringLiteral("Not specified") : name);
}

} // namespace qf
