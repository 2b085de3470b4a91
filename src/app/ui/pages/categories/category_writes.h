#pragma once

#include "data/stores/fund_category_store.h"
#include "ui/pages/categories/categories_page_model.h"
#include "ui/pages/categories/category_texts.h"

namespace qf {

// The writes of one category list, whichever table it is.
class CategoryWrites final
{
public:
    explicit CategoryWrites(CategoryKind kind)
        : m_kind(kind)
    {}

    QFuture<void> insert(const CategoryItem &item, Activity activity = {}) const;
    QFuture<void> update(const CategoryItem &item, Activity activity = {}) const;
    // Donation categories that donations still use are kept (see UsageCheck);
    // expense categories always go, as expenses keep their category's text.
    // Each write stores its activity entry with it (both or neither).
    QFuture<UsageCheck> remove(RowId id, Activity activity = {}) const;

private:
    CategoryKind m_kind;
};

} // namespace qf
