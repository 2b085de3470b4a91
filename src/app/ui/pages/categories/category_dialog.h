#pragma once

#include "ui/pages/categories/categories_page_model.h"
#include "ui/pages/categories/category_texts.h"

#include "ui/kit/named_item_dialog.h"

#include <optional>

class QCheckBox;

namespace qf {

// Add ("Create") or edit ("Save") one donation or expense category.
class CategoryDialog final : public NamedItemDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 520;

    CategoryDialog(CategoryKind kind, std::optional<CategoryItem> item, QWidget *page);

private:
    void save() override;

    CategoryKind m_kind;
    const CategoryTexts &m_texts;
    std::optional<CategoryItem> m_item;
    QCheckBox *m_active;
};

} // namespace qf
