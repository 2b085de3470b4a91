#pragma once

#include "data/database/database_provider.h"

#include <optional>

namespace qf {

// Donors, including the one internal donor that collective special
// donations are recorded under.
class DonorStore final
{
public:
    explicit DonorStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // By first name, then last name.
    QFuture<QList<Donor>> getAllDonors() const;
    LiveQuery<QList<Donor>> *watchDonors(QObject *owner) const;
    // The writes store `activity`, when given, in their own transaction.
    QFuture<RowId> insertDonor(const DonorsCompanion &donor, Activity activity = {}) const;
    // False (and nothing recorded) when the donor no longer exists.
    QFuture<bool> updateDonor(const Donor &donor, Activity activity = {}) const;
    QFuture<int> deleteDonor(RowId id, Activity activity = {}) const;
    // The first donor (by id) with the same first and last name, e-mail or
    // envelope number, compared trimmed, space-collapsed and case-blind;
    // empty values never match.
    QFuture<std::optional<Donor>> findDuplicateDonor(const QString &email, const QString &envelopeNumber,
                                                     const QString &firstName, const QString &lastName,
                                                     std::optional<RowId> ignoreDonorId = std::nullopt) const;
    QFuture<std::optional<Donor>> getSpecialDonationDonor() const;
    QFuture<Donor> getOrCreateSpecialDonationDonor() const;

private:
    AppDatabase &m_db;
};

} // namespace qf
