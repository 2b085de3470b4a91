#pragma once

#include "database/database_provider.h"

namespace qf {

// Expenses, alone or joined with their funds, newest first. Year-scoped reads
// select the local calendar year.
class ExpenseStore final
{
public:
    explicit ExpenseStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    QFuture<QList<Expense>> getAllExpenses() const;
    LiveQuery<QList<Expense>> *watchExpenses(QObject *owner) const;
    QFuture<RowId> insertExpense(const ExpensesCompanion &expense) const;
    QFuture<bool> updateExpense(const Expense &expense) const;
    QFuture<int> deleteExpense(RowId id) const;
    QFuture<void> markExpenseBankDeposit(RowId depositId, RowId expenseId) const;
    LiveQuery<QList<ExpenseWithFund>> *watchExpensesWithFunds(QObject *owner) const;
    LiveQuery<QList<Expense>> *watchExpensesForYear(QObject *owner, int year) const;
    LiveQuery<QList<ExpenseWithFund>> *watchExpensesWithFundsForYear(QObject *owner, int year) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
