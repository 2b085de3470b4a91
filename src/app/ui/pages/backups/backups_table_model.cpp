/*
 * Serves backup rows to a table view: tableColumns() gives the base class its headings and widths,
 * and cell() answers each role from text the row already holds formatted.
 */
#include "ui/pages/backups/backups_table_model.h"

#include "ui/kit/row_actions_delegate.h"

namespace qf {

BackupsTableModel::BackupsTableModel(QObject *parent)
    : DisplayTableModel<BackupDisplayRow>(tableColumns(), parent)
{}

QList<TableColumn> BackupsTableModel::tableColumns()
{
    // The order must match enum Column, since cell() picks its text by that index; the 4 matches
    // the four Action values.
    return {{QStringLiteral("File"), 5},
            {QStringLiteral("Kind"), 2},
            {QStringLiteral("Size"), 1},
            {QStringLiteral("Created"), 2},
            {QStringLiteral("Actions"), 0, RowActionsDelegate::actionsColumnWidth(4)}};
}

QVariant BackupsTableModel::cell(const BackupDisplayRow &row, int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
        switch (column) {
        case FileColumn:
            return row.fileName;
        case KindColumn:
            return row.kindText;
        case SizeColumn:
            return row.sizeText;
        case CreatedColumn:
            return row.createdText;
        default:
            return {};
        }
    }
    if (role == PillToneRole && column == KindColumn)
        return row.kindTone;
    return {};
}

} // namespace qf
