#pragma once

#include "database/database_provider.h"

namespace qf {

// Donations, alone or joined with their donors. Year-scoped reads select the
// local calendar year (see database/local_year.h), newest first.
class DonationStore final
{
public:
    explicit DonationStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    QFuture<QList<Donation>> getAllDonations() const;
    LiveQuery<QList<Donation>> *watchDonations(QObject *owner) const;
    QFuture<RowId> insertDonation(const DonationsCompanion &donation) const;
    QFuture<bool> updateDonation(const Donation &donation) const;
    QFuture<int> deleteDonation(RowId id) const;
    QFuture<void> markDonationDeposited(RowId donationId, bool deposited) const;
    // How many donations of any year name this donor (a donor with any is
    // not deleted).
    QFuture<int> countDonationsForDonor(RowId donorId) const;

    // Every donation joined with its donor, newest first (all years: costly on
    // a long history; pages of one fiscal year use the ForYear form).
    LiveQuery<QList<DonationWithDonor>> *watchDonationsWithDonors(QObject *owner) const;
    LiveQuery<QList<DonationWithDonor>> *watchUndepositedDonationsWithDonors(QObject *owner, int year) const;
    // Exactly the rows of the all-years query whose date lies in the local year.
    LiveQuery<QList<Donation>> *watchDonationsForYear(QObject *owner, int year) const;
    LiveQuery<QList<DonationWithDonor>> *watchDonationsWithDonorsForYear(QObject *owner, int year) const;
    // One donor's donations of every year (donor profile), newest first.
    LiveQuery<QList<DonationWithDonor>> *watchDonationsWithDonorsForDonor(QObject *owner,
                                                                          RowId donorId) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
