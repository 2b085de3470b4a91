/*
 * Reads and writes expenses, guards those tied to a bank deposit, and adds up donations and
 * expenses per fund and year. An expense carries its deposit link in its own row, and the link
 * counts only while that deposit exists; updating, deleting and the public lookup share this rule.
 * Donations name their fund by text while expenses refer to it by id, so the fund balance matches
 * the two sides differently. Sums are kept in whole cents and turned into amounts at the end.
 */
#include "data/stores/expense_store.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "base/format/document_names.h"
#include "data/stores/joined_queries.h"
#include "data/stores/table.h"

#include <stdexcept>

namespace qf {
namespace {

const QString kNewestFirst = QStringLiteral("ORDER BY expense_date DESC");

// The deposit an expense is tied to, when that deposit still exists.
std::optional<RowId> depositOf(DbContext &c, RowId expenseId)
{
    // The inner join drops an expense without a link as well as one whose deposit row is gone.
    // Reading the column alone would keep an expense locked by a deposit that nobody can delete
    // any more.
    const QList<QVariantList> rows = c.selectRaw(
        QStringLiteral("SELECT expenses.bank_deposit_id FROM expenses INNER JOIN bank_deposits ON "
                       "bank_deposits.id = expenses.bank_deposit_id WHERE expenses.id = ?"),
        {expenseId});
    if (rows.isEmpty() || rows.first().isEmpty())
        return std::nullopt;
    return rows.first().first().toLongLong();
}

// Every character Qt's trimming removes, so SQL's trim() agrees with fundName().
const QString kSpaceChars = QStringLiteral("char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, "
                                           "8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, "
                                           "8239, 8287, 12288)");

// The range is half open, for queries of the form date >= ? AND date < ?. For 2024 it runs from
// the local start of 2024 up to, but not including, the local start of 2025, so the last moment of
// 31 December is in and midnight on 1 January is out.
QVariantList yearBounds(int year)
{
    return {localYearStart(year), localYearStart(year + 1)};
}

} // namespace

QFuture<QList<Expense>> ExpenseStore::getAllExpenses() const
{
    return Table<Expense>(m_db).select(kNewestFirst);
}

LiveQuery<QList<Expense>> *ExpenseStore::watchExpenses(QObject *owner) const
{
    return Table<Expense>(m_db).watch(owner, kNewestFirst);
}

QFuture<RowId> ExpenseStore::insertExpense(const ExpensesCompanion &expense, Activity activity) const
{
    return Table<Expense>(m_db).insert(expense, std::move(activity));
}

QFuture<bool> ExpenseStore::updateExpense(const Expense &expense, Activity activity) const
{
    return m_db.run<bool>([expense, activity = std::move(activity)](DbContext &c) {
        // The check and the write share one transaction, so a deposit made
        // in between cannot slip past it.
        DbTransaction transaction(c);
        // An unknown id gives an empty list; the checks are then skipped and replace() returns
        // false.
        const QList<Expense> stored = c.selectRows<Expense>(QStringLiteral("WHERE id = ?"), {expense.id});
        Expense written = expense;
        if (!stored.isEmpty()) {
            const Expense &old = stored.first();
            // A dialog opened before the deposit was made still holds no link;
            // writing that back would free the expense for a second deposit.
            written.bankDepositId = old.bankDepositId;
            // A deposit's total has its cash expenses subtracted: donations of 500.00 less an
            // expense of 40.00 make 460.00. Raising that expense to 45.00 afterwards would leave
            // the stored total 5.00 too high, hence the lock on the amount. Fields not compared
            // here may still change.
            if (const std::optional<RowId> depositId = depositOf(c, expense.id)) {
                if (old.amount != expense.amount || old.fundId != expense.fundId ||
                    old.paymentMethod != expense.paymentMethod)
                    throw std::runtime_error(depositedChangeMessage(*depositId).toStdString());
            }
        }
        // Writes the adjusted copy, which carries the stored deposit link instead of the caller's.
        const bool replaced = c.replace(written);
        // A expense deleted meanwhile is not written, so nothing is recorded.
        if (replaced && activity)
            c.insert<ActivityLog>(*activity);
        // A throw above skips this, leaving neither the row nor its entry committed.
        transaction.commit();
        return replaced;
    });
}

QFuture<int> ExpenseStore::deleteExpense(RowId id, Activity activity) const
{
    return m_db.run<int>(
        [id](DbContext &c) {
            DbTransaction transaction(c);
            // Checked before the removal, so an expense that lowered an existing deposit's total
            // cannot vanish from under it.
            if (const std::optional<RowId> depositId = depositOf(c, id))
                throw std::runtime_error(depositedDeleteMessage(*depositId).toStdString());
            const int removed = c.removeById<Expense>(id);
            transaction.commit();
            return removed;
        },
        std::move(activity));
}

QFuture<std::optional<RowId>> ExpenseStore::depositIdForExpense(RowId expenseId) const
{
    // Answers by the same rule as the guards, so a caller can learn beforehand whether a change or
    // deletion would be refused.
    return m_db.run<std::optional<RowId>>([expenseId](DbContext &c) { return depositOf(c, expenseId); });
}

QString ExpenseStore::depositedDeleteMessage(RowId depositId)
{
    return QStringLiteral(
               "This expense is part of bank deposit %1 and cannot be deleted. Delete the deposit first.")
        .arg(depositNumber(depositId));
}

QString ExpenseStore::depositedChangeMessage(RowId depositId)
{
    return QStringLiteral("This expense is part of bank deposit %1: its amount, fund and method cannot be "
                          "changed. Delete the deposit first.")
        .arg(depositNumber(depositId));
}

// Gives no value when the fund does not exist; a fund without any entries in the year gives zeros
// instead.
QFuture<std::optional<FundBalance>> ExpenseStore::getFundYearBalance(RowId fundId, int year) const
{
    return m_db.run<std::optional<FundBalance>>([fundId, year](DbContext &c) -> std::optional<FundBalance> {
        const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("WHERE id = ?"), {fundId});
        if (funds.isEmpty())
            return std::nullopt;
        FundBalance balance;
        balance.fund = funds.first();
        // The fund's own name goes through fundName() too, so both sides of the later comparison
        // have the same form.
        const QString name = fundName(balance.fund.name);
        // SQL keeps only the year's donations whose text holds the name (and
        // the blank ones for "General"); the exact trimmed comparison follows
        // here, with Qt's notion of white space.
        const QString blank = name == QLatin1String("General")
                                  ? QStringLiteral(" OR trim(fund, %1) = ''").arg(kSpaceChars)
                                  : QString();
        // The instr() test is a coarse filter: for "Building" it also lets "Building Repairs"
        // through. Blank fund text does not contain "General", so that fund needs the extra OR
        // clause. The clause must stay inside the parentheses, or blank donations of other years
        // would be counted. The bound values follow the placeholders: the two dates, then the
        // name.
        SqlStatement donations =
            c.prepare(QStringLiteral("SELECT fund, TOTAL(whole_cents(amount)) FROM donations WHERE "
                                     "donation_date >= ? AND donation_date < ? AND (instr(fund, ?) > 0%1) "
                                     "GROUP BY fund")
                          .arg(blank),
                      yearBounds(year) + QVariantList{name});
        // Whole cents, as every total adds the amounts it lists.
        qint64 donated = 0;
        // Grouping is by exact text, so one fund may arrive as several rows. With "Building" at
        // 10000 cents, "Building " at 2500 and "Building Repairs" at 4000, the first two are added
        // to 12500 and the third is skipped.
        while (donations.step())
            if (fundName(donations.text(0)) == name)
                donated = addCents(donated, donations.int64(1));
        // Expenses match by id, so no name comparison is needed. The fund id is bound first here,
        // ahead of the dates, as its placeholder comes first. TOTAL gives 0 rather than NULL when
        // no expense matches.
        SqlStatement expenses =
            c.prepare(QStringLiteral("SELECT TOTAL(whole_cents(amount)) FROM expenses WHERE fund_id = ? AND "
                                     "expense_date >= ? AND expense_date < ?"),
                      QVariantList{fundId} + yearBounds(year));
        const qint64 spent = expenses.step() ? expenses.int64(0) : 0;
        balance.totalDonations = fromCents(donated);
        balance.totalExpenses = fromCents(spent);
        // Subtracted in cents before converting: 12500 donated and 4000 spent leave 8500, or
        // 85.00. The result is negative when more was spent than given.
        balance.balance = fromCents(donated - spent);
        return balance;
    });
}

// Returns the fund text exactly as stored, so "Building" and "Building " are separate entries and
// a blank text stays blank; merging them is left to the caller. It watches the donations table
// alone, the one it reads. A year without donations gives an empty list.
LiveQuery<QList<FundTextTotal>> *ExpenseStore::watchDonationTotalsByFundForYear(QObject *owner,
                                                                                int year) const
{
    return m_db.watch<QList<FundTextTotal>>(owner, {detail::tableName<Donation>()}, [year](DbContext &c) {
        SqlStatement statement =
            c.prepare(QStringLiteral("SELECT fund, TOTAL(whole_cents(amount)) FROM donations WHERE "
                                     "donation_date >= ? AND donation_date < ? GROUP BY fund"),
                      yearBounds(year));
        QList<FundTextTotal> totals;
        while (statement.step())
            totals.append({statement.text(0), fromCents(statement.int64(1))});
        return totals;
    });
}

// Writes the link directly, since updateExpense() always keeps the stored one and cannot set it.
// An unknown expense id changes nothing.
QFuture<void> ExpenseStore::markExpenseBankDeposit(RowId depositId, RowId expenseId) const
{
    return m_db.run<void>([depositId, expenseId](DbContext &c) {
        c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = ? WHERE id = ?"),
                  {depositId, expenseId});
    });
}

// Watches the whole table list of the join, so that a change outside expenses, such as a renamed
// fund, refreshes the rows too.
LiveQuery<QList<ExpenseWithFund>> *ExpenseStore::watchExpensesWithFunds(QObject *owner) const
{
    return m_db.watch<QList<ExpenseWithFund>>(owner, joined::expenseTables(), [](DbContext &c) {
        return joined::expensesWithFunds(c, QStringLiteral("ORDER BY expenses.expense_date DESC"));
    });
}

// The SQL range narrows the rows, then keepLocalYear() tests each row's own date against the year
// and has the last word. The order set by SQL is that of the rows handed to it.
LiveQuery<QList<Expense>> *ExpenseStore::watchExpensesForYear(QObject *owner, int year) const
{
    return m_db.watch<QList<Expense>>(owner, {detail::tableName<Expense>()}, [year](DbContext &c) {
        return joined::keepLocalYear(
            c.selectRows<Expense>(
                QStringLiteral("WHERE expense_date >= ? AND expense_date < ? ORDER BY expense_date DESC"),
                joined::yearArguments(year)),
            year, [](const Expense &row) { return row.expenseDate; });
    });
}

LiveQuery<QList<ExpenseWithFund>> *ExpenseStore::watchExpensesWithFundsForYear(QObject *owner, int year) const
{
    return m_db.watch<QList<ExpenseWithFund>>(owner, joined::expenseTables(), [year](DbContext &c) {
        // The empty argument adds no further condition, leaving the year as the limit.
        return joined::expensesWithFundsForYear(c, {}, year);
    });
}

} // namespace qf
