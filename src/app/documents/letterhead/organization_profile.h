#pragma once

#include "base/domain/organization_details.h"

#include <QImage>
#include <QString>

namespace qf {

class OrganizationSettings;

// The church's details as every document prints them, read from the
// settings file afresh for each document: the shared details plus the logo
// and the documents' default name.
struct OrganizationProfile {
    OrganizationDetails details; // as read (trimmed, "" when not set)
    QImage logo;                 // null when there is none or it cannot be read or decoded

    // The organization name, or "QUILLMOOR FINANCE" when it is blank.
    QString name() const;
    // organizationAddressLines(): street, "City, State, Zip", country, one per line.
    QString addressLines() const;
    // Empty when not set.
    QString taxId() const;

    enum class Logo { Load, Skip };

    // Never fails: a missing or broken settings file or logo gives the defaults.
    static OrganizationProfile load(Logo logo = Logo::Load);
    static OrganizationProfile fromSettings(const OrganizationSettings &settings, Logo logo = Logo::Load);
};

} // namespace qf
