#include "data/stores/balance_store.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "data/database/gift_ledger.h"
#include "data/stores/joined_queries.h"
#include "data/stores/table.h"

#include <QHash>

namespace qf {
namespace {

// The donors are watched too: the held gifts follow a commit from the
// changes of both tables (their donor rows decide whether gifts count elsewhere).
QStringList balanceTables()
{
    return {detail::tableName<Fund>(), detail::tableName<Donation>(), detail::tableName<Expense>(),
            detail::tableName<Donor>(), QStringLiteral("fund_opening_balances")};
}

// A fund with an opening balance holds it beside what came in and went out
// (the openings are net of what was dated before their day).
QList<FundBalance> withOpenings(QList<FundBalance> balances, const QHash<RowId, qint64> &openings)
{
    for (FundBalance &balance : balances) {
        if (const auto it = openings.constFind(balance.fund.id); it != openings.cend())
            balance.balance = fromCents(addCents(toCents(balance.balance), *it));
    }
    return balances;
}

// A live query brings the held gifts up to date from its changes; a one-off
// read (no reader) uses them only when they are current already, as reading
// them all costs more than the SQL sums.
QList<FundBalance> fundBalancesAllYears(DbContext &c, GiftLedger &ledger, GiftLedger::ReaderState *reader)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    if (reader ? ledger.bringUpToDate(c, *reader, balanceTables()) : ledger.isCurrent(c)) {
        const QHash<QString, qint64> donations = ledger.centsByFund();
        SqlStatement expenseSums = c.prepare(
            QStringLiteral("SELECT fund_id, TOTAL(whole_cents(amount)) FROM expenses GROUP BY fund_id"));
        QHash<RowId, qint64> expenses;
        while (expenseSums.step()) {
            qint64 &cents = expenses[expenseSums.int64(0)];
            cents = addCents(cents, expenseSums.int64(1));
        }
        return withOpenings(fundBalancesFromSums(funds, donations, expenses), joined::fundOpenings(c));
    }
    const joined::FundSums sums = joined::allYearsFundSums(c);
    return withOpenings(fundBalancesFromSums(funds, sums.donations, sums.expenses), sums.openings);
}

QList<FundBalance> buildBalances(const QList<Fund> &funds, const QHash<QString, qint64> &donationsByFund,
                                 const QHash<RowId, qint64> &expensesByFund)
{
    return fundBalancesFromSums(funds, donationsByFund, expensesByFund);
}

} // namespace

// The sums are in whole cents (TOTAL(whole_cents(amount))), the way every
// total adds the amounts it lists.
QList<FundBalance> fundBalancesFromSums(const QList<Fund> &funds,
                                        const QHash<QString, qint64> &donationsByFund,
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

namespace {

// One year's sums are a quick indexed read: a live query uses the held gifts
// when they are there (read at the sign-in), and otherwise sums in SQL rather
// than wait for every gift to be read.
QList<FundBalance> fundBalancesForYear(DbContext &c, int year, GiftLedger &ledger,
                                       GiftLedger::ReaderState *reader)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    // The exact local year as stored seconds: a moment lies in year Y when it
    // is at or after Y's first local moment and before Y+1's. One grouped,
    // indexed read per table, however many funds there are.
    const QVariantList range{localYearStart(year), localYearStart(year + 1)};
    QHash<QString, qint64> donations;
    const bool held =
        reader && ledger.isHeld() ? ledger.bringUpToDate(c, *reader, balanceTables()) : ledger.isCurrent(c);
    if (held) {
        donations = ledger.centsByFund(std::pair{localYearStart(year), localYearStart(year + 1)});
    } else {
        if (reader)
            GiftLedger::noteReadWithout(c, *reader);
        SqlStatement donationSums =
            c.prepare(QStringLiteral("SELECT fund, TOTAL(whole_cents(amount)) FROM donations WHERE "
                                     "donation_date >= ? AND donation_date < ? GROUP BY fund"),
                      range);
        while (donationSums.step()) {
            qint64 &cents = donations[fundName(donationSums.text(0))];
            cents = addCents(cents, donationSums.int64(1));
        }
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
    // A one-off read uses the held gifts only when they are current already:
    // it has no changes of its own to bring them up to date with.
    std::shared_ptr<GiftLedger> ledger = m_db.giftLedger();
    return m_db.run<QList<FundBalance>>([year, ledger](DbContext &c) {
        if (year)
            return fundBalancesForYear(c, *year, *ledger, nullptr);
        return fundBalancesAllYears(c, *ledger, nullptr);
    });
}

LiveQuery<QList<FundBalance>> *BalanceStore::watchFundBalances(QObject *owner) const
{
    // One subscription over the three tables: the first result comes once,
    // then once per commit that touched any of them.
    auto reader = std::make_shared<GiftLedger::ReaderState>();
    std::shared_ptr<GiftLedger> ledger = m_db.giftLedger();
    return m_db.watch<QList<FundBalance>>(owner, balanceTables(), [ledger, reader](DbContext &c) {
        return fundBalancesAllYears(c, *ledger, reader.get());
    });
}

LiveQuery<QList<FundBalance>> *BalanceStore::watchFundBalancesForYear(QObject *owner, int year) const
{
    auto reader = std::make_shared<GiftLedger::ReaderState>();
    std::shared_ptr<GiftLedger> ledger = m_db.giftLedger();
    return m_db.watch<QList<FundBalance>>(owner, balanceTables(), [year, ledger, reader](DbContext &c) {
        return fundBalancesForYear(c, year, *ledger, reader.get());
    });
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
