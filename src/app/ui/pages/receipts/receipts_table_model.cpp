/*
 * Answers the table's questions about a cell from an already formatted row. Text roles are handled
 * first, by column; the remaining roles add initials, pill colours, muting and alignment, and an
 * empty QVariant leaves a cell without that extra.
 */
#include "ui/pages/receipts/receipts_table_model.h"

#include "ui/kit/badge.h"
#include "ui/kit/row_actions_delegate.h"

namespace qf {

ReceiptsTableModel::ReceiptsTableModel(QObject *parent)
    : DisplayTableModel<ReceiptRowDisplay>(tableColumns(), parent)
{}

QList<TableColumn> ReceiptsTableModel::tableColumns()
{
    // The order must match the Column enum, because cell() casts the column index to it. The last
    // column has no title and takes its width from the delegate, sized for two actions.
    return {
        {QStringLiteral("Donor"), 3},
        {QStringLiteral("Amount"), 2},
        {QStringLiteral("Category"), 2},
        {QStringLiteral("Fund"), 2},
        {QStringLiteral("Date"), 2},
        {QStringLiteral("Status"), 2},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(2)},
    };
}

QVariant ReceiptsTableModel::cell(const ReceiptRowDisplay &row, int column, int role) const
{
    const auto col = Column(column);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (col) {
        case DonorColumn:
            return row.donor;
        case AmountColumn:
            return row.amount;
        case CategoryColumn:
            return row.category.isEmpty() ? QStringLiteral("—") : row.category;
        case FundColumn:
            return row.fund;
        case DateColumn:
            return row.date;
        case StatusColumn:
            return row.generated ? QStringLiteral("Generated") : QStringLiteral("Pending");
        case ActionsColumn:
            return {};
        }
        return {};
    }
    switch (role) {
    case LeadingTextRole:
        return col == DonorColumn ? QVariant(row.initials) : QVariant();
    case PillToneRole:
        if (col == StatusColumn)
            return int(row.generated ? BadgeTone::Green : BadgeTone::Orange);
        // A gift without a category gets no pill; its dash is muted through MutedRole instead.
        if (col == CategoryColumn && !row.category.isEmpty())
            return int(BadgeTone::Accent);
        return {};
    case MutedRole:
        return col == CategoryColumn && row.category.isEmpty() ? QVariant(true) : QVariant();
    case Qt::TextAlignmentRole:
        // Amounts align right so that their digits line up down the column.
        return col == AmountColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

} // namespace qf
