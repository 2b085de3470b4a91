#pragma once

#include "data/database/database_provider.h"

#include <optional>

namespace qf {

// Figures summed over the books: fund balances, lifetime giving and each
// donor's giving. All-years figures are SQL aggregates, so a long history is
// never read row by row.
class BalanceStore final
{
public:
    explicit BalanceStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // One entry per fund (by name), inactive funds included; donations count
    // toward the fund whose trimmed name equals their trimmed fund text.
    QFuture<QList<FundBalance>> getFundBalances(std::optional<int> year = std::nullopt) const;
    // All years; re-delivered when funds, donations or expenses change.
    LiveQuery<QList<FundBalance>> *watchFundBalances(QObject *owner) const;
    // Counting only the donations and expenses of the local year.
    LiveQuery<QList<FundBalance>> *watchFundBalancesForYear(QObject *owner, int year) const;
    // Sum of all donations of all years whose donor exists.
    LiveQuery<double> *watchLifetimeGiving(QObject *owner) const;
    // Per donor: sum and count of all their donations of all years.
    LiveQuery<QList<DonorGivingTotal>> *watchDonorGivingTotals(QObject *owner) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
