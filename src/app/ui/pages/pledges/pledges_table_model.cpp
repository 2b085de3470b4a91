#include "ui/pages/pledges/pledges_table_model.h"

#include "ui/kit/pledge_look.h"

namespace qf {

const QList<TableColumn> &PledgesTableModel::tableColumns()
{
    static const QList<TableColumn> columns{
        {QStringLiteral("Donor"), 3},     {QStringLiteral("Fund"), 2},
        {QStringLiteral("Pledged"), 2},   {QStringLiteral("Given"), 2},
        {QStringLiteral("Remaining"), 2}, {QStringLiteral("Progress"), 3},
        {QStringLiteral("Status"), 2},    {QString(), 0, RowActionsDelegate::actionsColumnWidth(2)},
    };
    return columns;
}

PledgesTableModel::PledgesTableModel(QObject *parent)
    : DisplayTableModel<PledgeRow>(tableColumns(), parent)
{}

QVariant PledgesTableModel::cell(const PledgeRow &row, int column, int role) const
{
    // The figures' columns stand in the figures' order.
    if (column >= PledgedColumn && column <= StatusColumn)
        return PledgeLook::figureCell(row, PledgeLook::Figure(column - PledgedColumn), role, FractionRole);
    switch (column) {
    case DonorColumn:
        if (role == Qt::DisplayRole)
            return row.donorText;
        if (role == SecondaryTextRole && !row.frequencyText.isEmpty())
            return row.frequencyText;
        break;
    case FundColumn:
        if (role == Qt::DisplayRole)
            return row.fundText;
        break;
    default:
        break;
    }
    return {};
}

void PledgesTableDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index, const QRect &content) const
{
    if (index.column() != PledgesTableModel::ProgressColumn) {
        RowActionsDelegate::paintCell(painter, option, index, content);
        return;
    }
    PledgeLook::paintProgress(painter, content, index.data(PledgesTableModel::FractionRole).toDouble(),
                              index.data().toString());
}

} // namespace qf
