/*
 * Fills a profile from the settings and applies the trimming and the default name when its values
 * are read.
 */
#include "documents/letterhead/organization_profile.h"

#include "data/settings/settings_file.h"

namespace qf {

QString OrganizationProfile::name() const
{
    // Trimming comes first so that a name made of spaces also gets the default.
    const QString name = details.organizationName.trimmed();
    return name.isEmpty() ? settings_defaults::documentsOrganizationName() : name;
}

QString OrganizationProfile::addressLines() const
{
    return organizationAddressLines(details);
}

QString OrganizationProfile::taxId() const
{
    return details.taxId.trimmed();
}

// With Logo::Skip the logo is not read and the image stays null, just as when QImage::fromData()
// cannot decode the bytes.
OrganizationProfile OrganizationProfile::fromSettings(const OrganizationSettings &settings, Logo logo)
{
    OrganizationProfile profile;
    profile.details = settings.organizationDetails();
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
