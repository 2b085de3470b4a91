/*
 * Reads and writes donations through the shared database, either directly as table rows or through
 * the joined helpers that add each donor. The get and write methods return a future for one run,
 * while the watch methods return a live query that runs again after a commit touches one of its
 * tables. The query lambdas capture ids and years by value because they run later, and repeatedly,
 * on the context they are given.
 */
#include "database/stores/donation_store.h"

#include "database/stores/joined_queries.h"
#include "database/stores/table.h"

namespace qf {
namespace {

// Shared by the one-time and the live read so both give the same order; donations with equal dates
// have no fixed order among themselves.
const QString kNewestFirst = QStringLiteral("ORDER BY donation_date DESC");

} // namespace

QFuture<QList<Donation>> DonationStore::getAllDonations() const
{
    return Table<Donation>(m_db).select(kNewestFirst);
}

LiveQuery<QList<Donation>> *DonationStore::watchDonations(QObject *owner) const
{
    return Table<Donation>(m_db).watch(owner, kNewestFirst);
}

QFuture<RowId> DonationStore::insertDonation(const DonationsCompanion &donation) const
{
    return Table<Donation>(m_db).insert(donation);
}

QFuture<bool> DonationStore::updateDonation(const Donation &donation) const
{
    return Table<Donation>(m_db).update(donation);
}

QFuture<int> DonationStore::deleteDonation(RowId id) const
{
    return Table<Donation>(m_db).remove(id);
}

QFuture<void> DonationStore::markDonationDeposited(RowId donationId, bool deposited) const
{
    return m_db.run<void>([donationId, deposited](DbContext &c) {
        // The bool is bound as 1 or 0, which the undeposited query compares with 0. An unknown id
        // changes no row and raises no error, since the row count is dropped.
        c.execute(QStringLiteral("UPDATE donations SET deposited = ? WHERE id = ?"), {deposited, donationId});
    });
}

QFuture<int> DonationStore::countDonationsForDonor(RowId donorId) const
{
    return m_db.run<int>([donorId](DbContext &c) {
        return int(
            c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM donations WHERE donor_id = ?"), {donorId}));
    });
}

LiveQuery<QList<DonationWithDonor>> *DonationStore::watchDonationsWithDonors(QObject *owner) const
{
    return m_db.watch<QList<DonationWithDonor>>(owner, joined::donationTables(), [](DbContext &c) {
        return joined::donationsWithDonors(
            c, QStringLiteral("FROM donations ORDER BY donations.donation_date DESC"));
    });
}

LiveQuery<QList<DonationWithDonor>> *DonationStore::watchUndepositedDonationsWithDonors(QObject *owner,
                                                                                        int year) const
{
    return m_db.watch<QList<DonationWithDonor>>(owner, joined::donationTables(), [year](DbContext &c) {
        // The fragment starts with AND because it extends the year condition; the unfiltered year
        // query below passes an empty one.
        return joined::donationsWithDonorsForYear(c, QStringLiteral("AND donations.deposited = 0"), year);
    });
}

LiveQuery<QList<Donation>> *DonationStore::watchDonationsForYear(QObject *owner, int year) const
{
    // Watches only the donations table, as no donor column is read. SQL narrows and sorts the rows
    // by a half-open range, then keepLocalYear decides by each row's donationDate.
    return m_db.watch<QList<Donation>>(owner, {detail::tableName<Donation>()}, [year](DbContext &c) {
        return joined::keepLocalYear(
            c.selectRows<Donation>(
                QStringLiteral("WHERE donation_date >= ? AND donation_date < ? ORDER BY donation_date DESC"),
                joined::yearArguments(year)),
            year, [](const Donation &row) { return row.donationDate; });
    });
}

LiveQuery<QList<DonationWithDonor>> *DonationStore::watchDonationsWithDonorsForYear(QObject *owner,
                                                                                    int year) const
{
    return m_db.watch<QList<DonationWithDonor>>(owner, joined::donationTables(), [year](DbContext &c) {
        return joined::donationsWithDonorsForYear(c, {}, year);
    });
}

LiveQuery<QList<DonationWithDonor>> *DonationStore::watchDonationsWithDonorsForDonor(QObject *owner,
                                                                                     RowId donorId) const
{
    return m_db.watch<QList<DonationWithDonor>>(owner, joined::donationTables(), [donorId](DbContext &c) {
        // This helper takes the query from FROM onwards, so the filter and the order are both
        // given here.
        return joined::donationsWithDonors(
            c,
            QStringLiteral(
                "FROM donations WHERE donations.donor_id = ? ORDER BY donations.donation_date DESC"),
            {donorId});
    });
}

} // namespace qf
