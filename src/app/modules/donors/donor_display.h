#pragma once

#include "database/rows.h"

#include <QString>

namespace qf {

// Text rules for showing a donor, shared by the list, the profile and the dialogs.
namespace donor_display {

// The reserved row that carries collective special donations; the donors
// page never lists, counts or finds it.
bool isSystemSpecialDonationDonor(const Donor &donor);

// First name, one space, last name, trimmed.
QString fullName(const Donor &donor);
// fullName(), or "Unnamed Donor" when it is empty.
QString displayName(const Donor &donor);

// "?" without a word; one word gives its first letter; otherwise the first
// letters of the first and the last word, upper-cased.
QString initials(const QString &name);

// "—" for a null or blank text, otherwise the trimmed text.
QString displayValue(const OptionalText &text);
QString displayValue(const QString &text);

// The em dash shown for a missing value.
QString emptyMark();

} // namespace donor_display

} // namespace qf
