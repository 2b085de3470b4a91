#include "modules/donors/donor_display.h"

#include <QStringList>

namespace qf::donor_display {

bool isSystemSpecialDonationDonor(const Donor &donor)
{
    // Compared without copies: the check runs over every donor on each delivery.
    return QStringView(donor.firstName).trimmed().compare(u"special donation", Qt::CaseInsensitive) == 0 &&
           QStringView(donor.lastName).trimmed().compare(u"collective offering", Qt::CaseInsensitive) == 0;
}

QString fullName(const Donor &donor)
{
    return (donor.firstName + QLatin1Char(' ') + donor.lastName).trimmed();
}

QString displayName(const Donor &donor)
{
    const QString name = fullName(donor);
    return name.isEmpty() ? QStringLiteral("Unnamed Donor") : name;
}

namespace {

// The first character, keeping a surrogate pair whole so an emoji or a
// non-BMP letter is never cut in half.
QString firstCharacter(const QString &word)
{
    if (word.size() >= 2 && word.at(0).isHighSurrogate())
        return word.left(2);
    return word.left(1);
}

} // namespace

QString initials(const QString &name)
{
    const QStringList parts = name.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    if (parts.size() == 1)
        return firstCharacter(parts.first()).toUpper();
    return (firstCharacter(parts.first()) + firstCharacter(parts.last())).toUpper();
}

QString displayValue(const OptionalText &text)
{
    return text ? displayValue(*text) : emptyMark();
}

QString displayValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? emptyMark() : trimmed;
}

QString emptyMark()
{
    return QStringLiteral("—");
}

} // namespace qf::donor_display
