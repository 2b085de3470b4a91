/*
 * Makes the texts that stand for a donor on screen and recognizes the reserved donor row. Display
 * names and initials come from the shared donor search helpers; both displayValue() overloads end
 * in emptyMark() when there is no text.
 */
#include "modules/donors/donor_display.h"

#include "shared/widgets/donor_search.h"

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
    // Trimming the joined text also removes the joining space when one name is empty: "" and "Lee"
    // give "Lee".
    return (donor.firstName + QLatin1Char(' ') + donor.lastName).trimmed();
}

QString displayName(const Donor &donor)
{
    return donorDisplayName(donor);
}

QString initials(const QString &name)
{
    return donorInitials(name);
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
