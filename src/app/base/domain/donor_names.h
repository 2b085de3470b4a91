#pragma once

#include <QString>

namespace qf {

// How a donor and a special donation are named on every page and document.
// The rules take the row's fields, not the row (rows live in a higher layer).

// First name, one space, last name, trimmed as a whole (inner spaces kept);
// empty when both are blank. The report files print this as it is.
QString donorFullName(const QString &firstName, const QString &lastName);

// donorFullName(), or "Unnamed Donor" when it is empty: the lists, the
// profile, the picker and the dialogs.
QString donorDisplayName(const QString &firstName, const QString &lastName);

// Split the trimmed name at spaces, dropping empty parts: none gives "?", one
// gives its first character, more give the first characters of the first and
// the last part; upper-cased. A character outside the BMP is kept whole.
QString donorInitials(const QString &name);
// The initials of the donor's own name: a donor without a name gets "?", not
// the initials of "Unnamed Donor".
QString donorInitials(const QString &firstName, const QString &lastName);

// A special donation's name trimmed, or "Special Donation" when it is blank.
QString specialDonationName(const QString &name);
// specialDonationName() followed by " · Special Offering": the donor column
// of the report files.
QString specialOfferingName(const QString &name);

} // namespace qf
