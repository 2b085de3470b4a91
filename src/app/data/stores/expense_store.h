#pragma once

#include "data/database/database_provider.h"

#include <optional>

namespace qf {

// The donations of one year summed per stored fund text (not yet trimmed:
// callers group by the fund name they show).
struct FundTextTotal {
    QString fund;
    double total = 0.0;
    bool operator==(const FundTextTotal &) const = default;
};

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
    // The writes store `activity`, when given, in their own transaction.
    QFuture<RowId> insertExpense(const ExpensesCompanion &expense, Activity activity = {}) const;
    // Replaces the row by its id, keeping the stored bank deposit link (only
    // deposits tie and untie expenses). An expense in a bank deposit keeps
    // its amount, fund and method (the deposit's total was built from them):
    // a change of any of them fails with depositedChangeMessage(). False (and
    // nothing recorded) when no row has its id.
    QFuture<bool> updateExpense(const Expense &expense, Activity activity = {}) const;
    // Fails with depositedDeleteMessage() for an expense in a bank deposit.
    QFuture<int> deleteExpense(RowId id, Activity activity = {}) const;
    // The bank deposit that holds the expense, if any.
    QFuture<std::optional<RowId>> depositIdForExpense(RowId expenseId) const;
    // "This expense is part of bank deposit DEP-000123 and cannot be deleted. Delete the deposit first."
    static QString depositedDeleteMessage(RowId depositId);
    static QString depositedChangeMessage(RowId depositId);
    // One fund's figures for the local year: donations whose trimmed fund
    // text is the fund's trimmed name (blank counts as "General"), expenses
    // by fund id. None when no fund has the id. Two narrow sums, however
    // long the history.
    QFuture<std::optional<FundBalance>> getFundYearBalance(RowId fundId, int year) const;
    // The year's donations summed per stored fund text, in one grouped read.
    LiveQuery<QList<FundTextTotal>> *watchDonationTotalsByFundForYear(QObject *owner, int year) const;
    QFuture<void> markExpenseBankDeposit(RowId depositId, RowId expenseId) const;
    LiveQuery<QList<ExpenseWithFund>> *watchExpensesWithFunds(QObject *owner) const;
    LiveQuery<QList<Expense>> *watchExpensesForYear(QObject *owner, int year) const;
    LiveQuery<QList<ExpenseWithFund>> *watchExpensesWithFundsForYear(QObject *owner, int year) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
