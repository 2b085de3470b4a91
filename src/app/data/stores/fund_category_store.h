#pragma once

#include "data/database/database_provider.h"

#include <QStringList>

#include <optional>

namespace qf {

// What stands in the way of deleting a fund or a donation category: the
// rows that still name it. `deleted` is true only when nothing did.
struct UsageCheck {
    qint64 donations = 0;
    qint64 expenses = 0;
    bool deleted = false;
};

// A fund to add (no id) or rewrite whole (with id). When `moveDonationsFrom`
// is set, donations whose fund text is that old name move to the new name in
// the same transaction as the rename.
struct FundSave {
    Fund fund;
    bool isNew = true;
    std::optional<QString> moveDonationsFrom;
};

// The outcome of saveFund: the fund's id, or the stored fund whose name is
// already taken (compared trimmed, ignoring letter case).
struct FundSaveResult {
    RowId id = 0;
    std::optional<QString> takenBy;
};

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
    QFuture<RowId> insertCategory(const CategoriesCompanion &category, Activity activity = {}) const;
    QFuture<bool> updateCategory(const Category &category, Activity activity = {}) const;
    QFuture<int> deleteCategory(RowId id) const;

    // ---- Expense categories
    QFuture<QList<ExpenseCategory>> getActiveExpenseCategories() const;
    LiveQuery<QList<ExpenseCategory>> *watchActiveExpenseCategories(QObject *owner) const;
    LiveQuery<QList<ExpenseCategory>> *watchExpenseCategories(QObject *owner) const;
    QFuture<RowId> insertExpenseCategory(const ExpenseCategoriesCompanion &category,
                                         Activity activity = {}) const;
    QFuture<bool> updateExpenseCategory(const ExpenseCategory &category, Activity activity = {}) const;
    QFuture<int> deleteExpenseCategory(RowId id, Activity activity = {}) const;

    // ---- Funds
    QFuture<QList<Fund>> getAllFunds() const;
    QFuture<QList<Fund>> getActiveFunds() const;
    LiveQuery<QList<Fund>> *watchFunds(QObject *owner) const;
    QFuture<RowId> insertFund(const FundsCompanion &fund) const;
    QFuture<bool> updateFund(const Fund &fund, Activity activity = {}) const;
    QFuture<int> deleteFund(RowId id) const;
    // Insert or rename in one transaction: refused (nothing written, not even
    // the activity entry) when another fund already has the name; see
    // FundSave for moving donations.
    QFuture<FundSaveResult> saveFund(const FundSave &save, Activity activity = {}) const;
    // Donations whose fund text (trimmed, blank as "General") is `name`.
    QFuture<qint64> countDonationsForFund(const QString &name) const;
    // Deletes the fund only when no donation names it and no expense refers to
    // it. The activity entry is stored with the delete, and only with it.
    QFuture<UsageCheck> deleteFundIfUnused(RowId id, Activity activity = {}) const;
    // Deletes the donation category only when no donation refers to it: its
    // id is never reused, so those donations would lose their category for good.
    QFuture<UsageCheck> deleteCategoryIfUnused(RowId id, Activity activity = {}) const;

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
