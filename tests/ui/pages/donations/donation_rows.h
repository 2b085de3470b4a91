/*
 * Builds donors and donations in memory, so a test can feed a model without a database.
 */
#pragma once

#include "data/database/rows.h"

#include <QDateTime>

namespace qf::test {

inline Donor donor(const QString &first, const QString &last, const QString &envelope = {})
{
    Donor d;
    // Equal names give equal ids, from 1 to 100000, so repeated calls stand for the same donor.
    d.id = qHash(first + last) % 100000 + 1;
    d.firstName = first;
    d.lastName = last;
    if (!envelope.isEmpty())
        d.envelopeNumber = envelope;
    return d;
}

// A donation on a local day at 10:00.
inline DonationWithDonor gift(RowId id, const QDate &day, double amount,
                              const Donor &who = donor("Ann", "Lee"))
{
    Donation d;
    d.id = id;
    d.donorId = who.id;
    d.amount = amount;
    d.donationDate = QDateTime(day, QTime(10, 0));
    return {d, who};
}

} // namespace qf::test
