/*
 * Trims the organization's fields and passes the address ones to postalAddressLines() for layout.
 */
#include "base/domain/organization_details.h"

#include "base/domain/postal_address.h"

namespace qf {

OrganizationDetails OrganizationDetails::trimmed() const
{
    // Filled by position, so this list must follow the field order of the struct; every field is a
    // QString, so two swapped lines would still compile.
    return {organizationName.trimmed(),
            legalName.trimmed(),
            address.trimmed(),
            city.trimmed(),
            state.trimmed(),
            zipCode.trimmed(),
            country.trimmed(),
            phone.trimmed(),
            email.trimmed(),
            website.trimmed(),
            taxId.trimmed()};
}

QString organizationAddressLines(const OrganizationDetails &details)
{
    return postalAddressLines(details.address, details.city, details.state, details.zipCode, details.country);
}

} // namespace qf
