/*
 * Keeps one opening balance per fund and works out what each fund held, received and spent over a
 * span of days. A balance's day is stored as the second its local day starts and turned back into
 * a date on reading. The period figures come from sums over half-open spans of time, and the place
 * of the opening day before, inside or after the period decides which spans count. Amounts are
 * added as whole cents.
 */
#include "data/stores/opening_balance_store.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "data/stores/table.h"

#include <limits>
#include <stdexcept>

namespace qf {
namespace {

QHash<RowId, FundOpeningBalance> readOpeningBalances(DbContext &c)
{
    QHash<RowId, FundOpeningBalance> balances;
    SqlStatement statement =
        c.prepare(QStringLiteral("SELECT fund_id, amount, balance_date FROM fund_opening_balances"));
    while (statement.step()) {
        const RowId fundId = statement.int64(0);
        // Undoes dayStart: the stored second becomes a local date again and the time of day is
        // dropped.
        balances.insert(
            fundId, {fundId, statement.real(1), QDateTime::fromSecsSinceEpoch(statement.int64(2)).date()});
    }
    return balances;
}

// startOfDay gives the first moment that exists on that day, so a clock change that skips midnight
// still yields a valid time.
qint64 dayStart(const QDate &day)
{
    return day.startOfDay().toSecsSinceEpoch();
}

// Gifts by fund key and expenses by fund id dated in [from, to), in whole cents.
struct Flows {
    // Filled under fund_key() from SQL but looked up with fundName(), so the two must give the
    // same text for a fund.
    QHash<QString, qint64> donations;
    QHash<RowId, qint64> expenses;
    qint64 of(const Fund &fund) const
    {
        // A fund without entries counts as 0, and the result is negative when more was spent than
        // given.
        return subtractCents(donations.value(fundName(fund.name)), expenses.value(fund.id));
    }
};

// The start is included and the end is not, so spans that meet share no entry and leave none out.
// Equal bounds give empty sums.
Flows flowsBetween(DbContext &c, qint64 from, qint64 to)
{
    Flows flows;
    SqlStatement donations =
        c.prepare(QStringLiteral("SELECT fund_key(fund), TOTAL(whole_cents(amount)) FROM donations WHERE "
                                 "donation_date >= ? AND donation_date < ? GROUP BY 1"),
                  {from, to});
    while (donations.step()) {
        qint64 &cents = flows.donations[donations.text(0)];
        cents = addCents(cents, donations.int64(1));
    }
    SqlStatement expenses =
        c.prepare(QStringLiteral("SELECT fund_id, TOTAL(whole_cents(amount)) FROM expenses WHERE "
                                 "expense_date >= ? AND expense_date < ? GROUP BY 1"),
                  {from, to});
    while (expenses.step()) {
        qint64 &cents = flows.expenses[expenses.int64(0)];
        cents = addCents(cents, expenses.int64(1));
    }
    return flows;
}

QList<FundPeriodBalance> readPeriod(DbContext &c, const QDate &first, const QDate &last)
{
    const qint64 start = dayStart(first);
    // The start of the day after the last one, so the last day counts in full: for 1 to 31 January
    // this is the start of 1 February.
    const qint64 end = dayStart(last.addDays(1));
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    const QHash<RowId, FundOpeningBalance> openings = readOpeningBalances(c);
    // The lowest possible bound takes in the whole history before the period.
    const Flows before = flowsBetween(c, std::numeric_limits<qint64>::min(), start);
    const Flows during = flowsBetween(c, start, end);
    QList<FundPeriodBalance> result;
    for (const Fund &fund : funds) {
        FundPeriodBalance row;
        row.fund = fund;
        const auto opening = openings.constFind(fund.id);
        // The 0 is not used as a date, since the next test checks for a missing opening first.
        const qint64 openedAt = opening != openings.cend() ? dayStart(opening->date) : 0;
        // An opening dated after the period is treated like a missing one.
        if (opening == openings.cend() || openedAt >= end) {
            // No opening balance yet: the history entered is all there is.
            row.opening = before.of(fund);
            row.income = during.donations.value(fundName(fund.name));
            row.expenses = during.expenses.value(fund.id);
        } else if (openedAt <= start) {
            // Brings the opening amount forward to the period's start. With 500.00 on 1 March, a
            // period from 1 April, and March gifts of 200.00 and expenses of 50.00, the opening is
            // 50000 + 15000 = 65000. If the opening day is the first day, the span is empty and
            // the amount stands alone.
            const qint64 between = flowsBetween(c, openedAt, start).of(fund);
            row.opening = addCents(toCents(opening->amount), between);
            row.income = during.donations.value(fundName(fund.name));
            row.expenses = during.expenses.value(fund.id);
        } else {
            // The opening day lies inside the period, so earlier entries are left out; the amount
            // includes them already. For April with 500.00 on the 10th, a gift on the 5th is not
            // counted but one of 40.00 on the 10th is: opening 50000, income 4000.
            const Flows after = flowsBetween(c, openedAt, end);
            row.opening = toCents(opening->amount);
            row.income = after.donations.value(fundName(fund.name));
            row.expenses = after.expenses.value(fund.id);
        }
        result.append(row);
    }
    return result;
}

} // namespace

qint64 FundPeriodBalance::closing() const
{
    return subtractCents(addCents(opening, income), expenses);
}

QFuture<QHash<RowId, FundOpeningBalance>> OpeningBalanceStore::getOpeningBalances() const
{
    return m_db.run<QHash<RowId, FundOpeningBalance>>(readOpeningBalances);
}

LiveQuery<QHash<RowId, FundOpeningBalance>> *OpeningBalanceStore::watchOpeningBalances(QObject *owner) const
{
    // Names just the table that readOpeningBalances reads; funds and gifts play no part in the
    // result.
    return m_db.watch<QHash<RowId, FundOpeningBalance>>(owner, {QStringLiteral("fund_opening_balances")},
                                                        readOpeningBalances);
}

QFuture<void> OpeningBalanceStore::setOpeningBalance(const FundOpeningBalance &balance,
                                                     Activity activity) const
{
    return m_db.run<void>(
        [balance](DbContext &c) {
            // Both checks come before the write, so a refused balance changes nothing.
            if (!balance.date.isValid())
                throw std::runtime_error("Choose the date of the opening balance.");
            if (c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM funds WHERE id = ?"), {balance.fundId}) == 0)
                throw std::runtime_error("The fund no longer exists.");
            // A second balance for the same fund replaces the amount and date but keeps the first
            // created_at, which the update part leaves out. ON CONFLICT relies on fund_id being
            // unique in the table.
            c.execute(
                QStringLiteral("INSERT INTO fund_opening_balances (fund_id, amount, balance_date, "
                               "created_at) VALUES (?1, ?2, ?3, ?4) ON CONFLICT (fund_id) DO UPDATE SET "
                               "amount = ?2, balance_date = ?3"),
                {balance.fundId, wholeCents(balance.amount), dayStart(balance.date),
                 Clock::now().toSecsSinceEpoch()});
        },
        std::move(activity));
}

// Once the row is gone, the period figures treat the fund as having no opening, so its whole
// entered history counts again.
QFuture<int> OpeningBalanceStore::clearOpeningBalance(RowId fundId, Activity activity) const
{
    return m_db.run<int>(
        [fundId](DbContext &c) {
            return c.execute(QStringLiteral("DELETE FROM fund_opening_balances WHERE fund_id = ?"), {fundId});
        },
        std::move(activity));
}

QFuture<QList<FundPeriodBalance>> OpeningBalanceStore::getFundBalancesForPeriod(const QDate &first,
                                                                                const QDate &last) const
{
    return m_db.run<QList<FundPeriodBalance>>(
        [first, last](DbContext &c) { return readPeriod(c, first, last); });
}

} // namespace qf
