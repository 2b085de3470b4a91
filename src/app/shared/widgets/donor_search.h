#pragma once

#include "database/rows.h"

#include <QList>
#include <QString>

namespace qf {

// The donor picker's search. Names and initials: core/domain/donor_names.h.

// True when the trimmed, lower-cased search text is empty or contained in the
// donor's "first last", "last first", family name, e-mail, envelope number or phone.
bool donorMatchesSearch(const Donor &donor, const QString &search);
// The donors that match, in their given order.
QList<Donor> filterDonors(const QList<Donor> &donors, const QString &search);

} // namespace qf
