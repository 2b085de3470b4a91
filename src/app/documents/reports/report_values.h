#pragma once

#include "data/database/rows.h"

#include <QString>

namespace qf {

// The values the report files derive from donation rows that no shared rule
// covers as a whole; the names come from base/domain/donor_names.h.
namespace report_values {

// The "Donor / Type" column: specialOfferingName() of a special donation
// ("Special Donation · Special Offering" without a name), otherwise the
// donor's full name as it is (empty for a donor without a name).
QString donorOrType(const DonationWithDonor &row);

} // namespace report_values

} // namespace qf
