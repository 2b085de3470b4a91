#pragma once

#include <QString>

namespace qf {

// The church's details as the setup wizard and the settings page collect
// them and the settings file stores them (one key each, in this order).
struct OrganizationDetails {
    QString organizationName;
    QString legalName;
    QString address; // the street line
    QString city;
    QString state;
    QString zipCode;
    QString country;
    QString phone;
    QString email;
    QString website;
    QString taxId;

    // Every field without surrounding white space: what the file stores.
    OrganizationDetails trimmed() const;

    bool operator==(const OrganizationDetails &) const = default;
};

// The organization's postalAddressLines(): street, "City, State, Zip", country.
QString organizationAddressLines(const OrganizationDetails &details);

} // namespace qf
