#pragma once

#include "data/database/database_provider.h"

#include <optional>

namespace qf {

// Donations, alone or joined with their donors. Year-scoped reads select the
// local calendar year (see data/database/year_range.h), newest first.
class DonationStore final
{
public:
    explicit DonationStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    QFuture<QList<Donation>> getAllDonations() const;
    LiveQuery<QList<Donation>> *watchDonations(QObject *owner) const;
    // The writes store `activity`, when given, in their own transaction.
    QFuture<RowId> insertDonation(const DonationsCompanion &donation, Activity activity = {}) const;
    // Replaces the row by its id. A donation in a bank deposit keeps its
    // amount, fund and method (the deposit's total is built from them): a
    // change of any of them fails with depositedChangeMessage(). The stored
    // `deposited` flag is kept whatever the copy says. False (and nothing
    // recorded) when no row has its id.
    QFuture<bool> updateDonation(const Donation &donation, Activity activity = {}) const;
    // Fails with depositedDeleteMessage() for a donation in a bank deposit.
    QFuture<int> deleteDonation(RowId id, Activity activity = {}) const;
    // The bank deposit that holds the donation, if any.
    QFuture<std::optional<RowId>> depositIdForDonation(RowId donationId) const;
    // "This donation is part of bank deposit DEP-000123 and cannot be deleted. Delete the deposit first."
    static QString depositedDeleteMessage(RowId depositId);
    static QString depositedChangeMessage(RowId depositId);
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
