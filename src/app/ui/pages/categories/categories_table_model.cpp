/*
 * Gives the category table its columns and answers, for each cell and role, with the name,
 * description, status text or badge tone. Combinations it does not know yield an empty QVariant.
 */
#include "ui/pages/categories/categories_table_model.h"

#include "ui/kit/row_actions_delegate.h"

namespace qf {

const QList<TableColumn> &CategoriesTableModel::tableColumns()
{
    static const QList<TableColumn> columns{
        {QStringLiteral("Category"), 4},
        {QStringLiteral("Status"), 2},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(3, 1)},
    };
    return columns;
}

CategoriesTableModel::CategoriesTableModel(QObject *parent)
    : DisplayTableModel<CategoryRow>(tableColumns(), parent)
{}

QVariant CategoriesTableModel::cell(const CategoryRow &row, int column, int role) const
{
    // Answered before the column is looked at, so the actions column can also learn whether the
    // row's category is active.
    if (role == SwitchStateRole)
        return row.item.active;
    if (column == CategoryColumn) {
        if (role == Qt::DisplayRole)
            return row.item.name;
        if (role == SecondaryTextRole)
            return row.description;
    } else if (column == StatusColumn) {
        if (role == Qt::DisplayRole)
            return row.statusText;
        if (role == PillToneRole)
            return int(row.statusTone);
    }
    return {};
}

} // namespace qf
