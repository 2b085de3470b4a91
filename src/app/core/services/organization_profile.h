#pragma once

#include <QImage>
#include <QString>

namespace qf {

class OrganizationSettings;

// The church's details as every document prints them, read from the
// settings file afresh for each document.
struct OrganizationProfile {
    QString name;    // as set, or "QUILLMOOR FINANCE"
    QString address; // street, "City, State, Zip", country: the non-blank ones, one per line
    QString taxId;   // empty when not set
    QImage logo;     // null when there is none or it cannot be read or decoded

    enum class Logo { Load, Skip };

    // Never fails: a missing or broken settings file or logo gives the defaults.
    static OrganizationProfile load(Logo logo = Logo::Load);
    static OrganizationProfile fromSettings(const OrganizationSettings &settings, Logo logo = Logo::Load);

    static QString buildAddress(const OrganizationSettings &settings);
};

} // namespace qf
