/*
 * Feeds live, year-scoped donation lists to the statement and receipt pages through shared joined
 * queries, and sets the receipt flag of one donation without rewriting its row.
 */
#include "data/stores/giving_store.h"

#include "data/stores/joined_queries.h"

namespace qf {

LiveQuery<QList<DonationWithDonor>> *GivingStore::watchStatementDonations(QObject *owner, int year) const
{
    return m_db.watch<QList<DonationWithDonor>>(owner, joined::donationTables(), [year](DbContext &c) {
        return joined::donationsWithDonorsForYear(c, QStringLiteral("AND donations.is_special_donation = 0"),
                                                  year);
    });
}

LiveQuery<QList<DonationWithDonor>> *GivingStore::watchReceiptDonations(QObject *owner, int year) const
{
    return m_db.watch<QList<DonationWithDonor>>(owner, joined::donationTables(), [year](DbContext &c) {
        return joined::donationsWithDonorsForYear(c, {}, year);
    });
}

QFuture<bool> GivingStore::markReceiptGenerated(RowId donationId, Activity activity) const
{
    return m_db.run<bool>(
        [donationId](DbContext &c) {
            // SQLite counts a matched row even when the flag was already 1, so a repeated call
            // still returns true.
            return c.execute(QStringLiteral("UPDATE donations SET receipt_generated = 1 WHERE id = ?"),
                             {donationId}) > 0;
        },
        std::move(activity));
}

} // namespace qf
