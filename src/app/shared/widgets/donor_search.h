#pragma once

#include "database/rows.h"

#include <QList>
#include <QString>

namespace qf {

// First name, a space and last name, trimmed; "Unnamed Donor" when empty.
QString donorDisplayName(const Donor &donor);
// "?" for no name parts, one initial for one part, else first and last part's
// initials, upper-cased; a character outside the BMP is kept whole.
QString donorInitials(const QString &name);
// The initials of the donor's own name: a donor without a name gets "?", not
// the initials of "Unnamed Donor".
QString donorInitials(const Donor &donor);
// True when the trimmed, lower-cased search text is empty or contained in the
// donor's "first last", "last first", family name, e-mail, envelope number or phone.
bool donorMatchesSearch(const Donor &donor, const QString &search);
// The donors that match, in their given order.
QList<Donor> filterDonors(const QList<Donor> &donors, const QString &search);

} // namespace qf
