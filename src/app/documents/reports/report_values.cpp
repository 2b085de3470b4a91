/*
 * Labels a donation row for one report column: special offerings by their name, without touching
 * row.donor, others by donor name.
 */
#include "documents/reports/report_values.h"

#include "base/domain/donor_names.h"

namespace qf::report_values {

QString donorOrType(const DonationWithDonor &row)
{
    if (row.donation.isSpecialDonation)
        return specialOfferingName(row.donation.specialDonationName.value_or(QString()));
    return donorFullName(row.donor->firstName, row.donor->lastName);
}

} // namespace qf::report_values
