/*
 * Matches typed text against donors already held in memory and keeps nothing between calls.
 * lookUpDonor() tries whole envelope numbers first and falls back to filterDonors(), which asks
 * donorMatchesSearch() about each donor.
 */
#include "ui/kit/donor_search.h"

namespace qf {
namespace {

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
    // Both name orders are joined by one space, so "smith j" finds John Smith through "last
    // first". An absent optional field becomes empty text, which cannot contain the non-empty
    // needle.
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

DonorLookup lookUpDonor(const QList<Donor> &donors, const QString &typed)
{
    const QString text = typed.trimmed();
    QList<Donor> matches;
    for (const Donor &donor : donors)
        if (donor.envelopeNumber && donor.envelopeNumber->trimmed().compare(text, Qt::CaseInsensitive) == 0)
            matches.append(donor);
    // An exact envelope number wins over longer ones that contain it ("2" and "21").
    if (matches.isEmpty())
        matches = filterDonors(donors, text);
    if (matches.size() == 1)
        return {matches.first(), {}};
    // Also reached when several donors share the exact envelope number: the search is skipped and
    // the note counts them. The typed text is filled in last, so a "%2" inside it is not taken for
    // a placeholder.
    return {
        std::nullopt,
        matches.isEmpty()
            ? QStringLiteral("No donor matches \"%1\".").arg(text)
            : QStringLiteral("%1 donors match \"%2\"; type more or pick one.").arg(matches.size()).arg(text)};
}

} // namespace qf
