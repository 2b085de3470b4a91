#pragma once

#include "data/database/database_provider.h"

#include <QHash>

#include <optional>

namespace qf {

// Each fund's balance from its sums in whole cents: donations by fund key
// (fundName of the gift's fund text), expenses by fund id; one entry per fund
// in the order given. Every fund balance the program shows is made here.
QList<FundBalance> fundBalancesFromSums(const QList<Fund> &funds,
                                        const QHash<QString, qint64> &donationsByFund,
                                        const QHash<RowId, qint64> &expensesByFund);

// Figures summed over the books: fund balances, lifetime giving and each
// donor's giving. All-years gift sums come from the gifts held on the database
// thread (database/gift_ledger.h), so a long history is not scanned per read.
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
