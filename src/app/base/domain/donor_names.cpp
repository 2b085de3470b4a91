/*
 * Builds display texts from raw name fields. The full name is the base: the display name puts a
 * placeholder in for an empty one, and the two-field initials split it, so both agree on what
 * counts as blank. The offering name likewise builds on the donation name and inherits its
 * fallback.
 */
#include "base/domain/donor_names.h"

#include <QStringList>

namespace qf {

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

QString donorFullName(const QString &firstName, const QString &lastName)
{
    // Trimming after the join also removes the separator when one side is blank: "" and "Lee" give
    // "Lee".
    return (firstName + QLatin1Char(' ') + lastName).trimmed();
}

QString donorDisplayName(const QString &firstName, const QString &lastName)
{
    const QString name = donorFullName(firstName, lastName);
    return name.isEmpty() ? QStringLiteral("Unnamed Donor") : name;
}

QString donorInitials(const QString &name)
{
    const QStringList parts = name.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("?");
    if (parts.size() == 1)
        return firstCharacter(parts.first()).toUpper();
    // Middle parts are skipped: "ann van dyk" gives "AD".
    return (firstCharacter(parts.first()) + firstCharacter(parts.last())).toUpper();
}

QString donorInitials(const QString &firstName, const QString &lastName)
{
    return donorInitials(donorFullName(firstName, lastName));
}

QString specialDonationName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Special Donation") : trimmed;
}

QString specialOfferingName(const QString &name)
{
    return specialDonationName(name) + QStringLiteral(" · Special Offering");
}

} // namespace qf
