/*
 * Sends each write to the donation or the expense table according to m_kind. The store's differing
 * results are brought to one type per operation, so callers handle both kinds alike.
 */
#include "ui/pages/categories/category_writes.h"

#include "base/time/clock.h"

namespace qf {

QFuture<void> CategoryWrites::insert(const CategoryItem &item, Activity activity) const
{
    if (m_kind == CategoryKind::Donation) {
        CategoriesCompanion form;
        form.name = item.name;
        form.description = item.description;
        form.active = item.active;
        // The creation time is set at the moment of writing; the id and createdAt of the passed
        // item are not used.
        form.createdAt = Clock::now();
        // The new row's id is dropped so that insert and update both return a plain QFuture<void>.
        return FundCategoryStore().insertCategory(form, std::move(activity)).then([](RowId) {});
    }
    ExpenseCategoriesCompanion form;
    form.name = item.name;
    form.description = item.description;
    form.active = item.active;
    form.createdAt = Clock::now();
    return FundCategoryStore().insertExpenseCategory(form, std::move(activity)).then([](RowId) {});
}

QFuture<void> CategoryWrites::update(const CategoryItem &item, Activity activity) const
{
    if (m_kind == CategoryKind::Donation)
        return FundCategoryStore().updateCategory(item.toCategory(), std::move(activity)).then([](bool) {});
    return FundCategoryStore()
        .updateExpenseCategory(item.toExpenseCategory(), std::move(activity))
        .then([](bool) {});
}

QFuture<UsageCheck> CategoryWrites::remove(RowId id, Activity activity) const
{
    if (m_kind == CategoryKind::Donation)
        return FundCategoryStore().deleteCategoryIfUnused(id, std::move(activity));
    return FundCategoryStore().deleteExpenseCategory(id, std::move(activity)).then([](int removed) {
        UsageCheck usage;
        // Puts the number of removed rows into the form the donation branch returns: 1 becomes
        // deleted true, 0 becomes false.
        usage.deleted = removed > 0;
        return usage;
    });
}

} // namespace qf
