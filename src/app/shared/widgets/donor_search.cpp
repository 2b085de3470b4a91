#include "shared/widgets/donor_search.h"

namespace qf {
namespace {

QString lower(const OptionalText &text)
{
    return text ? text->toLower() : QString();
}

// The first character, keeping a surrogate pair whole so an emoji or a
// non-BMP letter is never cut in half.
QString firstCharacter(const QString &word)
{
    if (word.size() >= 2 && word.at(0).isHighSurrogate())
        return word.left(2);
    return word.left(1);
}

} // namespace

QString donorDisplayName(const Donor &donor)
{
    const QString name = (donor.firstName + u' ' + donor.lastName).trimmed();
    return name.isEmpty() ? QStringLiteral("Unnamed Donor") : name;
}

QString donorInitials(const QString &name)
{
    const QStringList parts = name.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    if (parts.size() == 1)
        return firstCharacter(parts.first()).toUpper();
    return (firstCharacter(parts.first()) + firstCharacter(parts.last())).toUpper();
}

QString donorInitials(const Donor &donor)
{
    return donorInitials(donor.firstName + u' ' + donor.lastName);
}

bool donorMatchesSearch(const Donor &donor, const QString &search)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    const QString first = donor.firstName.toLower();
    const QString last = donor.lastName.toLower();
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
