#pragma once

#include "database/database_provider.h"

#include <QStringList>

namespace qf {

// The three lists a church keeps: funds, donation categories and expense
// categories. Lists come by name; "active" reads leave out inactive rows.
class FundCategoryStore final
{
public:
    explicit FundCategoryStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // ---- Donation categories
    QFuture<QList<Category>> getAllCategories() const;
    QFuture<QList<Category>> getActiveCategories() const;
    LiveQuery<QList<Category>> *watchCategories(QObject *owner) const;
    QFuture<RowId> insertCategory(const CategoriesCompanion &category) const;
    QFuture<bool> updateCategory(const Category &category) const;
    QFuture<int> deleteCategory(RowId id) const;

    // ---- Expense categories
    QFuture<QList<ExpenseCategory>> getActiveExpenseCategories() const;
    LiveQuery<QList<ExpenseCategory>> *watchActiveExpenseCategories(QObject *owner) const;
    LiveQuery<QList<ExpenseCategory>> *watchExpenseCategories(QObject *owner) const;
    QFuture<RowId> insertExpenseCategory(const ExpenseCategoriesCompanion &category) const;
    QFuture<bool> updateExpenseCategory(const ExpenseCategory &category) const;
    QFuture<int> deleteExpenseCategory(RowId id) const;

    // ---- Funds
    QFuture<QList<Fund>> getAllFunds() const;
    QFuture<QList<Fund>> getActiveFunds() const;
    LiveQuery<QList<Fund>> *watchFunds(QObject *owner) const;
    QFuture<RowId> insertFund(const FundsCompanion &fund) const;
    QFuture<bool> updateFund(const Fund &fund) const;
    QFuture<int> deleteFund(RowId id) const;

    // ---- Whole lists (the setup wizard)
    // Each empties its table and inserts one active row per name, in order,
    // all in one transaction: the list is replaced completely or not at all.
    // Descriptions read "<name> contribution category.", "<name> expense
    // category." and "<name> church fund." (a fund's QuickBooks account is its
    // name).
    QFuture<void> replaceCategoryNames(const QStringList &names) const;
    QFuture<void> replaceExpenseCategoryNames(const QStringList &names) const;
    QFuture<void> replaceFundNames(const QStringList &names) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
