/*
 * Declares the table model that shows CategoryRow entries and answers for single cells through
 * cell().
 */
#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/categories/categories_page_model.h"

namespace qf {

// One tab's category list.
class CategoriesTableModel final : public DisplayTableModel<CategoryRow>
{
    Q_OBJECT
public:
    // These values serve as column indexes, so they must keep the order of the entries in
    // tableColumns().
    enum Column { CategoryColumn, StatusColumn, ActionsColumn };

    static const QList<TableColumn> &tableColumns();

    explicit CategoriesTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const CategoryRow &row, int column, int role) const override;
};

} // namespace qf
