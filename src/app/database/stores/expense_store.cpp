/*
 * Stores expenses and serves them newest first, alone or paired with their funds. Single-table
 * work goes through Table<Expense>, and the paired and year-scoped reads use the helpers in
 * joined. The watch methods name the tables their query reads, so that list has to grow with the
 * query.
 */
#include "database/stores/expense_store.h"

#include "database/stores/joined_queries.h"
#include "database/stores/table.h"

namespace qf {
namespace {

const QString kNewestFirst = QStringLiteral("ORDER BY expense_date DESC");

} // namespace

QFuture<QList<Expense>> ExpenseStore::getAllExpenses() const
{
    return Table<Expense>(m_db).select(kNewestFirst);
}

LiveQuery<QList<Expense>> *ExpenseStore::watchExpenses(QObject *owner) const
{
    return Table<Expense>(m_db).watch(owner, kNewestFirst);
}

QFuture<RowId> ExpenseStore::insertExpense(const ExpensesCompanion &expense) const
{
    return Table<Expense>(m_db).insert(expense);
}

QFuture<bool> ExpenseStore::updateExpense(const Expense &expense) const
{
    return Table<Expense>(m_db).update(expense);
}

QFuture<int> ExpenseStore::deleteExpense(RowId id) const
{
    return Table<Expense>(m_db).remove(id);
}

// Writes only the deposit link, so the other columns keep what they hold even if the caller's copy
// of the expense is old.
QFuture<void> ExpenseStore::markExpenseBankDeposit(RowId depositId, RowId expenseId) const
{
    return m_db.run<void>([depositId, expenseId](DbContext &c) {
        c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = ? WHERE id = ?"),
                  {depositId, expenseId});
    });
}

LiveQuery<QList<ExpenseWithFund>> *ExpenseStore::watchExpensesWithFunds(QObject *owner) const
{
    // Both tables are named because each row also carries fund columns, such as the fund's name.
    return m_db.watch<QList<ExpenseWithFund>>(owner, joined::expenseTables(), [](DbContext &c) {
        return joined::expensesWithFunds(c, QStringLiteral("ORDER BY expenses.expense_date DESC"));
    });
}

LiveQuery<QList<Expense>> *ExpenseStore::watchExpensesForYear(QObject *owner, int year) const
{
    return m_db.watch<QList<Expense>>(owner, {detail::tableName<Expense>()}, [year](DbContext &c) {
        // The SQL bounds cut the rows down first, including the lower bound and excluding the
        // upper; keepLocalYear then decides on each remaining row by its expenseDate.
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
        // The empty text adds no condition, so the year alone selects the rows.
        return joined::expensesWithFundsForYear(c, {}, year);
    });
}

} // namespace qf
