#include "data/stores/balance_store.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "data/stores/joined_queries.h"
#include "data/stores/table.h"

#include <QHash>

namespace qf {
namespace {

QStringList balanceTables()
{
    return {detail::tableName<Fund>(), detail::tableName<Donation>(), detail::tableName<Expense>(),
            QStringLiteral("fund_opening_balances")};
}

// Sums per fund key (trimmed text, blank as "General") (donations) and per fund id (expenses), then one
// entry per fund in name order. The sums are in whole cents (TOTAL(whole_cents(amount))), the way
// every total adds the amounts it lists.
QList<FundBalance> buildBalances(const QList<Fund> &funds, const QHash<QString, qint64> &donationsByFund,
                                 const QHash<RowId, qint64> &expensesByFund)
{
    QList<FundBalance> balances;
    balances.reserve(funds.size());
    for (const Fund &fund : funds) {
        FundBalance balance;
        balance.fund = fund;
        const qint64 donated = donationsByFund.value(fundName(fund.name), 0);
        const qint64 spent = expensesByFund.value(fund.id, 0);
        balance.totalDonations = fromCents(donated);
        balance.totalExpenses = fromCents(spent);
        balance.balance = fromCents(donated - spent);
        balances.append(balance);
    }
    return balances;
}

QList<FundBalance> fundBalancesAllYears(DbContext &c)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    const joined::FundSums sums = joined::allYearsFundSums(c);
    QList<FundBalance> balances = buildBalances(funds, sums.donations, sums.expenses);
    for (FundBalance &balance : balances)
        balance.balance = fromCents(sums.balance(balance.fund.id, balance.fund.name));
    return balances;
}

QList<FundBalance> fundBalancesForYear(DbContext &c, int year)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    // The exact local year as stored seconds: a moment lies in year Y when it
    // is at or after Y's first local moment and before Y+1's. One grouped,
    // indexed read per table, however many funds there are.
    const QVariantList range{localYearStart(year), localYearStart(year + 1)};
    QHash<QString, qint64> donations;
    SqlStatement donationSums =
        c.prepare(QStringLiteral("SELECT fund, TOTAL(whole_cents(amount)) FROM donations WHERE "
                                 "donation_date >= ? AND donation_date < ? GROUP BY fund"),
                  range);
    while (donationSums.step()) {
        qint64 &cents = donations[fundName(donationSums.text(0))];
        cents = addCents(cents, donationSums.int64(1));
    }
    QHash<RowId, qint64> expenses;
    SqlStatement expenseSums =
        c.prepare(QStringLiteral("SELECT fund_id, TOTAL(whole_cents(amount)) FROM expenses WHERE "
                                 "expense_date >= ? AND expense_date < ? GROUP BY fund_id"),
                  range);
    while (expenseSums.step()) {
        qint64 &cents = expenses[expenseSums.int64(0)];
        cents = addCents(cents, expenseSums.int64(1));
    }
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
            c.prepare(QStringLiteral("SELECT TOTAL(whole_cents(donations.amount)) FROM donations INNER JOIN "
                                     "donors ON donors.id = donations.donor_id"));
        return statement.step() ? fromCents(statement.int64(0)) : 0.0;
    });
}

LiveQuery<QList<DonorGivingTotal>> *BalanceStore::watchDonorGivingTotals(QObject *owner) const
{
    return m_db.watch<QList<DonorGivingTotal>>(owner, {detail::tableName<Donation>()}, [](DbContext &c) {
        SqlStatement statement = c.prepare(QStringLiteral(
            "SELECT donor_id, TOTAL(whole_cents(amount)), COUNT(*) FROM donations GROUP BY donor_id "
            "ORDER BY donor_id"));
        QList<DonorGivingTotal> totals;
        while (statement.step())
            totals.append({statement.int64(0), fromCents(statement.int64(1)), statement.int64(2)});
        return totals;
    });
}

} // namespace qf
