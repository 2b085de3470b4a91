/*
 * Finds donors by case-insensitive substring, testing one donor at a time and copying the matches
 * into a new list.
 */
#include "shared/widgets/donor_search.h"

namespace qf {
namespace {

// A missing value becomes an empty string, which cannot contain the non-empty needle, so it never
// matches.
QString lower(const OptionalText &text)
{
    return text ? text->toLower() : QString();
}

} // namespace

bool donorMatchesSearch(const Donor &donor, const QString &search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    const QString first = donor.firstName.toLower();
    const QString last = donor.lastName.toLower();
    // Joining the names both ways lets "ann le" and "lee an" both find Ann Lee.
    const QString fields[] = {first + u' ' + last, last + u' ' + first,         lower(donor.familyName),
                              lower(donor.email),  lower(donor.envelopeNumber), lower(donor.phone)};
    for (const QString &field : fields) {
        if (field.contains(needle))
            return true;
    }
    return false;
}

QList<Donor> filterDonors(const QList<Donor> &donors, const QString &search)
{
    QList<Donor> matches;
    for (const Donor &donor : donors) {
        if (donorMatchesSearch(donor, search))
            matches.append(donor);
    }
    return matches;
}

} // namespace qf
