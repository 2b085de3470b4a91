/*
 * Sends each write of a category list to the table its CategoryKind selects, so callers deal with
 * one CategoryItem and one set of futures. The results of inserts and updates are dropped, but a
 * failed store future still reaches the caller.
 */
#include "modules/categories/category_writes.h"

#include "core/time/clock.h"

namespace qf {

QFuture<void> CategoryWrites::insert(const CategoryItem &item) const
{
    if (m_kind == CategoryKind::Donation) {
        CategoriesCompanion form;
        form.name = item.name;
        form.description = item.description;
        form.active = item.active;
        form.createdAt = Clock::now();
        return FundCategoryStore().insertCategory(form).then([](RowId) {});
    }
    ExpenseCategoriesCompanion form;
    form.name = item.name;
    form.description = item.description;
    form.active = item.active;
    form.createdAt = Clock::now();
    return FundCategoryStore().insertExpenseCategory(form).then([](RowId) {});
}

QFuture<void> CategoryWrites::update(const CategoryItem &item) const
{
    if (m_kind == CategoryKind::Donation)
        return FundCategoryStore().updateCategory(item.toCategory()).then([](bool) {});
    return FundCategoryStore().updateExpenseCategory(item.toExpenseCategory()).then([](bool) {});
}

QFuture<UsageCheck> CategoryWrites::remove(RowId id) const
{
    if (m_kind == CategoryKind::Donation)
        return FundCategoryStore().deleteCategoryIfUnused(id);
    // The expense store reports a count of removed rows, so it is turned into the donation
    // branch's result type: 1 gives deleted = true, 0 gives false.
    return FundCategoryStore().deleteExpenseCategory(id).then([](int removed) {
        UsageCheck usage;
        usage.deleted = removed > 0;
        return usage;
    });
}

} // namespace qf
