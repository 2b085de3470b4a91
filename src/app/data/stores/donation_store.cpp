/*
 * Reads and writes donation rows, and keeps a donation that belongs to a bank deposit from being
 * deleted or changed in the fields the deposit's total rests on. That guard looks up the link in
 * bank_deposit_items within the same transaction as the write and throws before the row is
 * touched. The live lists differ in the filter they hand to the joined queries: a condition, its
 * arguments and a year, any of which may be left empty. Inserting, updating and deleting can carry
 * an activity entry along.
 */
#include "data/stores/donation_store.h"

#include "base/format/document_names.h"
#include "data/stores/joined_queries.h"
#include "data/stores/table.h"

#include <stdexcept>

namespace qf {
namespace {

// Donations that share a date come back in no fixed order, as nothing here breaks the tie.
const QString kNewestFirst = QStringLiteral("ORDER BY donation_date DESC");

// Takes the link from the deposit's item rows, not from the donation's own deposited flag, so the
// flag alone does not lock a donation. No item row means no deposit.
std::optional<RowId> depositOf(DbContext &c, RowId donationId)
{
    const QList<QVariantList> rows = c.selectRaw(
        QStringLiteral("SELECT bank_deposit_id FROM bank_deposit_items WHERE donation_id = ? LIMIT 1"),
        {donationId});
    if (rows.isEmpty() || rows.first().isEmpty())
        return std::nullopt;
    return rows.first().first().toLongLong();
}

} // namespace

QFuture<QList<Donation>> DonationStore::getAllDonations() const
{
    return Table<Donation>(m_db).select(kNewestFirst);
}

LiveQuery<QList<Donation>> *DonationStore::watchDonations(QObject *owner) const
{
    return watchKeyed(m_db, owner, joined::keyedDonations({}));
}

QFuture<RowId> DonationStore::insertDonation(const DonationsCompanion &donation, Activity activity) const
{
    return Table<Donation>(m_db).insert(donation, std::move(activity));
}

QFuture<bool> DonationStore::updateDonation(const Donation &donation, Activity activity) const
{
    return m_db.run<bool>([donation, activity = std::move(activity)](DbContext &c) {
        // The check and the write share one transaction, so a deposit made
        // in between cannot slip past it.
        DbTransaction transaction(c);
        // An unknown id gives an empty list; the deposit check is then skipped and replace() below
        // returns false.
        const QList<Donation> stored = c.selectRows<Donation>(QStringLiteral("WHERE id = ?"), {donation.id});
        Donation written = donation;
        if (!stored.isEmpty()) {
            const Donation &old = stored.first();
            // Only the deposit operations set the flag: a copy read before the
            // gift was deposited must not mark it undeposited again.
            written.deposited = old.deposited;
            // The new values are compared with the stored row, not with what the caller once read.
            // A gift of 50.00 in deposit 123 sent back as 60.00 throws here, while the same gift
            // with only a new date is written.
            if (const std::optional<RowId> depositId = depositOf(c, donation.id)) {
                if (old.amount != donation.amount || old.fund != donation.fund ||
                    old.method != donation.method)
                    throw std::runtime_error(depositedChangeMessage(*depositId).toStdString());
            }
        }
        // Writes the adjusted copy rather than the caller's, which is what keeps the stored flag.
        const bool replaced = c.replace(written);
        // A donation deleted meanwhile is not written, so nothing is recorded.
        if (replaced && activity)
            c.insert<ActivityLog>(*activity);
        // Reached only once the row and its entry have both gone through; a throw above leaves the
        // transaction uncommitted.
        transaction.commit();
        return replaced;
    });
}

// The activity goes to run() beside the lambda, so the lambda itself holds just the check and the
// removal.
QFuture<int> DonationStore::deleteDonation(RowId id, Activity activity) const
{
    return m_db.run<int>(
        [id](DbContext &c) {
            DbTransaction transaction(c);
            // This must come before the removal, or a deposit's item row would be left naming a
            // donation that is gone.
            if (const std::optional<RowId> depositId = depositOf(c, id))
                throw std::runtime_error(depositedDeleteMessage(*depositId).toStdString());
            const int removed = c.removeById<Donation>(id);
            transaction.commit();
            return removed;
        },
        std::move(activity));
}

QFuture<std::optional<RowId>> DonationStore::depositIdForDonation(RowId donationId) const
{
    return m_db.run<std::optional<RowId>>([donationId](DbContext &c) { return depositOf(c, donationId); });
}

QString DonationStore::depositedDeleteMessage(RowId depositId)
{
    // depositNumber() turns the id into the form users see, so 123 reads as DEP-000123.
    return QStringLiteral(
               "This donation is part of bank deposit %1 and cannot be deleted. Delete the deposit first.")
        .arg(depositNumber(depositId));
}

QString DonationStore::depositedChangeMessage(RowId depositId)
{
    return QStringLiteral("This donation is part of bank deposit %1: its amount, fund and method cannot be "
                          "changed. Delete the deposit first.")
        .arg(depositNumber(depositId));
}

// Sets the flag and nothing else: no item row is added or removed, so depositOf() answers the same
// before and after. An unknown id matches no row and changes nothing.
QFuture<void> DonationStore::markDonationDeposited(RowId donationId, bool deposited) const
{
    return m_db.run<void>([donationId, deposited](DbContext &c) {
        c.execute(QStringLiteral("UPDATE donations SET deposited = ? WHERE id = ?"), {deposited, donationId});
    });
}

// COUNT(*) yields a row even without matches, so a donor with no donations gives 0.
QFuture<int> DonationStore::countDonationsForDonor(RowId donorId) const
{
    return m_db.run<int>([donorId](DbContext &c) {
        return int(
            c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM donations WHERE donor_id = ?"), {donorId}));
    });
}

LiveQuery<QList<DonationWithDonor>> *DonationStore::watchDonationsWithDonors(QObject *owner) const
{
    return watchKeyed(m_db, owner, joined::keyedDonationsWithDonors({}));
}

// Goes by the deposited flag, whereas the update and delete checks go by the item rows.
LiveQuery<QList<DonationWithDonor>> *DonationStore::watchUndepositedDonationsWithDonors(QObject *owner,
                                                                                        int year) const
{
    return watchKeyed(
        m_db, owner, joined::keyedDonationsWithDonors({QStringLiteral("donations.deposited = 0"), {}, year}));
}

LiveQuery<QList<Donation>> *DonationStore::watchDonationsForYear(QObject *owner, int year) const
{
    return watchKeyed(m_db, owner, joined::keyedDonations({{}, {}, year}));
}

LiveQuery<QList<DonationWithDonor>> *DonationStore::watchDonationsWithDonorsForYear(QObject *owner,
                                                                                    int year) const
{
    return watchKeyed(m_db, owner, joined::keyedDonationsWithDonors({{}, {}, year}));
}

// The id is bound to the placeholder through the argument list, and the year stays empty so that
// no date limit applies.
LiveQuery<QList<DonationWithDonor>> *DonationStore::watchDonationsWithDonorsForDonor(QObject *owner,
                                                                                     RowId donorId) const
{
    return watchKeyed(m_db, owner,
                      joined::keyedDonationsWithDonors(
                          {QStringLiteral("donations.donor_id = ?"), {QVariant(donorId)}, {}}));
}

} // namespace qf
