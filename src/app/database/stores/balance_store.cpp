#include "database/stores/balance_store.h"

#include "core/domain/ledger_names.h"
#include "core/domain/local_year.h"
#include "database/stores/joined_queries.h"
#include "database/stores/table.h"

#include <QHash>

namespace qf {
namespace {

QStringList balanceTables()
{
    return {detail::tableName<Fund>(), detail::tableName<Donation>(), detail::tableName<Expense>()};
}

// Sums per fund key (trimmed text, blank as "General") (donations) and per fund id (expenses), then one
// entry per fund in name order.
QList<FundBalance> buildBalances(const QList<Fund> &funds, const QHash<QString, double> &donationsByFund,
                                 const QHash<RowId, double> &expensesByFund)
{
    QList<FundBalance> balances;
    balances.reserve(funds.size());
    for (const Fund &fund : funds) {
        FundBalance balance;
        balance.fund = fund;
        balance.totalDonations = donationsByFund.value(fundName(fund.name), 0.0);
        balance.totalExpenses = expensesByFund.value(fund.id, 0.0);
        balance.balance = balance.totalDonations - balance.totalExpenses;
        balances.append(balance);
    }
    return balances;
}

QList<FundBalance> fundBalancesAllYears(DbContext &c)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    // Aggregated in SQL so a long history is not read row by row; the fund
    // text is trimmed here to keep Qt's notion of white space.
    QHash<QString, double> donations;
    SqlStatement donationSums =
        c.prepare(QStringLiteral("SELECT fund, SUM(amount) FROM donations GROUP BY fund ORDER BY fund"));
    while (donationSums.step())
        donations[fundName(donationSums.text(0))] += donationSums.real(1);
    QHash<RowId, double> expenses;
    SqlStatement expenseSums =
        c.prepare(QStringLiteral("SELECT fund_id, SUM(amount) FROM expenses GROUP BY fund_id"));
    while (expenseSums.step())
        expenses[expenseSums.int64(0)] += expenseSums.real(1);
    return buildBalances(funds, donations, expenses);
}

QList<FundBalance> fundBalancesForYear(DbContext &c, int year)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    // The exact local year as stored seconds: a moment lies in year Y when it
    // is at or after Y's first local moment and before Y+1's. One grouped,
    // indexed read per table, however many funds there are.
    const QVariantList range{localYearStart(year), localYearStart(year + 1)};
    QHash<QString, double> donations;
    SqlStatement donationSums =
        c.prepare(QStringLiteral("SELECT fund, SUM(amount) FROM donations WHERE "
                                 "donation_date >= ? AND donation_date < ? GROUP BY fund"),
                  range);
    while (donationSums.step())
        donations[fundName(donationSums.text(0))] += donationSums.real(1);
    QHash<RowId, double> expenses;
    SqlStatement expenseSums =
        c.prepare(QStringLiteral("SELECT fund_id, SUM(amount) FROM expenses WHERE "
                                 "expense_date >= ? AND expense_date < ? GROUP BY fund_id"),
                  range);
    while (expenseSums.step())
        expenses[expenseSums.int64(0)] += expenseSums.real(1);
    return buildBalances(funds, donations, expenses);
}

} // namespace

QFuture<QList<FundBalance>> BalanceStore::getFundBalances(std::optional<int> year) const
{
    return m_db.run<QList<FundBalance>>(
        [year](DbContext &c) { return year ? fundBalancesForYear(c, *year) : fundBalancesAllYears(c); });
}

LiveQuery<QList<FundBalance>> *BalanceStore::watchFundBalances(QObject *owner) const
{
    // One subscription over the three tables: the first result comes once,
    // then once per commit that touched any of them.
    return m_db.watch<QList<FundBalance>>(owner, balanceTables(),
                                          [](DbContext &c) { return fundBalancesAllYears(c); });
}

LiveQuery<QList<FundBalance>> *BalanceStore::watchFundBalancesForYear(QObject *owner, int year) const
{
    return m_db.watch<QList<FundBalance>>(owner, balanceTables(),
                                          [year](DbContext &c) { return fundBalancesForYear(c, year); });
}

LiveQuery<double> *BalanceStore::watchLifetimeGiving(QObject *owner) const
{
    return m_db.watch<double>(owner, joined::donationTables(), [](DbContext &c) {
        SqlStatement statement =
            c.prepare(QStringLiteral("SELECT TOTAL(donations.amount) FROM donations INNER JOIN donors ON "
                                     "donors.id = donations.donor_id"));
        return statement.step() ? statement.real(0) : 0.0;
    });
}

LiveQuery<QList<DonorGivingTotal>> *BalanceStore::watchDonorGivingTotals(QObject *owner) const
{
    return m_db.watch<QList<DonorGivingTotal>>(owner, {detail::tableName<Donation>()}, [](DbContext &c) {
        SqlStatement statement = c.prepare(QStringLiteral(
            "SELECT donor_id, TOTAL(amount), COUNT(*) FROM donations GROUP BY donor_id ORDER BY donor_id"));
        QList<DonorGivingTotal> totals;
        while (statement.step())
            totals.append({statement.int64(0), statement.real(1), statement.int64(2)});
        return totals;
    });
}

} // namespace qf
