#pragma once

#include "data/database/rows.h"

#include <QDateTime>
#include <QString>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qf::test {

// A donor row with the names given and every optional field null.
inline Donor makeDonor(RowId id, const QString &first, const QString &last)
{
    Donor donor;
    donor.id = id;
    donor.firstName = first;
    donor.lastName = last;
    donor.createdAt = QDateTime(QDate(2024, 1, 2), QTime(9, 30));
    return donor;
}

inline Donor specialDonor(RowId id)
{
    Donor donor = makeDonor(id, QStringLiteral("Special Donation"), QStringLiteral("Collective Offering"));
    donor.familyName = QStringLiteral("System");
    donor.envelopeNumber = QStringLiteral("SYSTEM-SPECIAL-DONATION");
    donor.groupName = QStringLiteral("System");
    donor.activeDonor = false;
    return donor;
}

} // namespace qf::test
