#pragma once

#include "data/database/database_provider.h"

namespace qf {

// What the statements and receipts pages read and write: one fiscal year's
// gifts with their donors, and the receipt flag of one gift. The reads keep
// to the local calendar year (see data/database/year_range.h), newest first, so a
// page never pays for the whole history after a write.
class GivingStore final
{
public:
    explicit GivingStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // The year's gifts of individual donors: collective special donations
    // belong on no one's statement, so they are left out in SQL.
    LiveQuery<QList<DonationWithDonor>> *watchStatementDonations(QObject *owner, int year) const;
    // Every gift of the year, special donations included.
    LiveQuery<QList<DonationWithDonor>> *watchReceiptDonations(QObject *owner, int year) const;
    // Sets only the receipt flag of that gift, so a change made to the row
    // since the page read it (a deposit, an edit) stays. False when no row
    // has the id. The activity entry, if any, is stored with the flag.
    QFuture<bool> markReceiptGenerated(RowId donationId, Activity activity = {}) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
