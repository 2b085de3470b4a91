#pragma once

#include "data/database/rows.h"

#include <QList>
#include <QString>

#include <optional>

namespace qf {

// The donor picker's search. Names and initials: base/domain/donor_names.h.

// True when the trimmed, lower-cased search text is empty or contained in the
// donor's "first last", "last first", family name, e-mail, envelope number or phone.
bool donorMatchesSearch(const Donor &donor, const QString &search);
// The donors that match, in their given order.
QList<Donor> filterDonors(const QList<Donor> &donors, const QString &search);

// What a typed envelope number or name stands for: the one donor whose
// envelope number is exactly the trimmed text (any letter case), else the one
// donor the search finds. Otherwise no donor and the note that says why:
// "No donor matches "{text}"." or "{n} donors match "{text}"; type more or
// pick one.".
struct DonorLookup {
    std::optional<Donor> donor;
    QString note;
};
DonorLookup lookUpDonor(const QList<Donor> &donors, const QString &typed);

} // namespace qf
