#pragma once

#include "data/database/database_provider.h"

#include <QDate>
#include <QHash>
#include <QList>

namespace qf {

// What a fund held on the day the church started keeping it here. From that
// day on a fund's balance is this amount plus its gifts and less its expenses
// dated on or after the day; what came before is in the amount already.
struct FundOpeningBalance {
    RowId fundId = 0;
    double amount = 0.0;
    QDate date;
    bool operator==(const FundOpeningBalance &) const = default;
};

// One fund over a period, in whole cents. `opening` is the balance at the
// period's start (the opening balance itself when its day lies inside the
// period, then only the figures from that day on count).
struct FundPeriodBalance {
    Fund fund;
    qint64 opening = 0;
    qint64 income = 0;
    qint64 expenses = 0;
    qint64 closing() const;
};

class OpeningBalanceStore final
{
public:
    explicit OpeningBalanceStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // By fund id.
    QFuture<QHash<RowId, FundOpeningBalance>> getOpeningBalances() const;
    LiveQuery<QHash<RowId, FundOpeningBalance>> *watchOpeningBalances(QObject *owner) const;
    // Sets (or replaces) the fund's opening balance.
    QFuture<void> setOpeningBalance(const FundOpeningBalance &balance, Activity activity = {}) const;
    QFuture<int> clearOpeningBalance(RowId fundId, Activity activity = {}) const;

    // Every fund over the days first..last (local days, both included), by name.
    QFuture<QList<FundPeriodBalance>> getFundBalancesForPeriod(const QDate &first, const QDate &last) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
