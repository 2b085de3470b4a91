/*
 * Holds the fixed texts of the reserved donor row and the test that recognises it. The test spells
 * both names out again instead of calling firstName() and lastName(), so a changed name must be
 * changed in both, or a row created with it would not be recognised.
 */
#include "base/domain/reserved_donor.h"

namespace qf::special_donor {

QString firstName()
{
    return QStringLiteral("Special Donation");
}

QString lastName()
{
    return QStringLiteral("Collective Offering");
}

QString familyName()
{
    return QStringLiteral("System");
}

QString envelopeNumber()
{
    return QStringLiteral("SYSTEM-SPECIAL-DONATION");
}

QString groupName()
{
    return QStringLiteral("System");
}

QString notes()
{
    return QStringLiteral("Internal system donor used for collective special donations.");
}

bool isSpecialDonor(QStringView first, QStringView last)
{
    // Both names must match: "special donation " with "collective offering" passes, "Special
    // Donation" with another last name does not.
    return first.trimmed().compare(u"Special Donation", Qt::CaseInsensitive) == 0 &&
           last.trimmed().compare(u"Collective Offering", Qt::CaseInsensitive) == 0;
}

QString moreThanOneMessage()
{
    return QStringLiteral("More than one special donation donor exists; keep only one "
                          "\"Special Donation Collective Offering\" donor.");
}

} // namespace qf::special_donor
