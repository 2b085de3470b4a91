/*
 * Builds the organization's details from the settings: load() reads the settings file and hands it
 * to fromSettings(), which fills in the name, address, tax id and, on request, the logo. A caller
 * that already holds settings can start at fromSettings().
 */
#include "core/services/organization_profile.h"

#include "database/settings_file.h"

#include <QStringList>

namespace qf {

QString OrganizationProfile::buildAddress(const OrganizationSettings &settings)
{
    QStringList cityLine;
    // Empty parts are left out before joining, so a missing state gives "Springfield, 62701"
    // without a doubled comma.
    for (const char *key : {settings_keys::city, settings_keys::state, settings_keys::zipCode}) {
        const QString part = settings.text(QString::fromLatin1(key));
        if (!part.isEmpty())
            cityLine << part;
    }
    QStringList lines;
    // With no city parts the join is empty and the line is dropped here. Trimming only decides
    // whether a line is blank; a kept line stays as it was.
    for (const QString &line :
         {settings.text(QString::fromLatin1(settings_keys::address)), cityLine.join(QStringLiteral(", ")),
          settings.text(QString::fromLatin1(settings_keys::country))})
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines.join(QLatin1Char('\n'));
}

OrganizationProfile OrganizationProfile::fromSettings(const OrganizationSettings &settings, Logo logo)
{
    OrganizationProfile profile;
    profile.name = settings.text(QString::fromLatin1(settings_keys::organizationName),
                                 settings_defaults::documentsOrganizationName());
    profile.address = buildAddress(settings);
    profile.taxId = settings.text(QString::fromLatin1(settings_keys::taxId));
    if (logo == Logo::Load) {
        // A logo that is missing, unreadable or not an image is simply left out.
        if (const std::optional<QByteArray> bytes = SettingsFile::readLogo(settings))
            profile.logo = QImage::fromData(*bytes);
    }
    return profile;
}

OrganizationProfile OrganizationProfile::load(Logo logo)
{
    return fromSettings(SettingsFile::read(), logo);
}

} // namespace qf
