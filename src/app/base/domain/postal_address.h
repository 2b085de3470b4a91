#pragma once

#include <QString>

namespace qf {

// A postal address as the donor profile and the documents' letterhead show
// it: the street, then the non-blank parts of city, state and ZIP code joined
// by ", ", then the country; each part trimmed, blank lines left out, one
// line each. Empty when every part is blank.
QString postalAddressLines(const QString &street, const QString &city, const QString &state,
                           const QString &zipCode, const QString &country = {});

} // namespace qf
