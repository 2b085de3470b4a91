#pragma once

#include "data/database/rows.h"

#include <QString>

namespace qf {

// Text rules for showing a donor's fields, shared by the list, the profile
// and the dialogs. Names and initials: base/domain/donor_names.h.
namespace donor_display {

// "—" for a null or blank text, otherwise the trimmed text.
QString displayValue(const OptionalText &text);
QString displayValue(const QString &text);

// The em dash shown for a missing value.
QString emptyMark();

} // namespace donor_display

} // namespace qf
