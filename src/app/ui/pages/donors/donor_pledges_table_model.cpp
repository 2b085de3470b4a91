/*
 * Feeds the donor's pledge table: it filters the delivered pledges down to one donor, turns them
 * into display rows, answers the view's cell queries from those rows and paints the progress bar.
 * The money, progress and status cells come from the shared pledge look, so this code adds just
 * the fund cell and the column layout. The column list and the Column enum must keep the same
 * order, since cells are found by index.
 */
#include "ui/pages/donors/donor_pledges_table_model.h"

#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "ui/kit/pledge_look.h"

namespace qf {

QList<DonorPledgeRow> donorPledgeRows(const QList<PledgeProgress> &pledges, RowId donorId)
{
    QList<DonorPledgeRow> rows;
    for (const PledgeProgress &pledge : pledges) {
        if (pledge.pledge.donorId != donorId)
            continue;
        DonorPledgeRow row;
        // The cast assigns the shared figures to the base part of the row alone; the row's own
        // fields are set one by one below.
        static_cast<PledgeFigures &>(row) = PledgeLook::figuresOf(pledge);
        row.id = pledge.pledge.id;
        row.progress = pledge;
        row.fundText = pledge.pledge.fund;
        row.frequencyText = pledge.pledge.frequency;
        rows.append(row);
    }
    return rows;
}

const QList<TableColumn> &DonorPledgesTableModel::tableColumns()
{
    static const QList<TableColumn> columns{
        {QStringLiteral("Fund"), 3},
        {QStringLiteral("Pledged"), 2},
        {QStringLiteral("Given"), 2},
        {QStringLiteral("Remaining"), 2},
        {QStringLiteral("Progress"), 3},
        {QStringLiteral("Status"), 2},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(2)},
    };
    return columns;
}

DonorPledgesTableModel::DonorPledgesTableModel(QObject *parent)
    : DisplayTableModel<DonorPledgeRow>(tableColumns(), parent)
{}

// Pledged through Status map to a figure by offset, so Remaining, column 3, asks for Figure(2).
// The actions column, and fund roles not handled here, give an invalid QVariant.
QVariant DonorPledgesTableModel::cell(const DonorPledgeRow &row, int column, int role) const
{
    // The figures' columns stand in the figures' order.
    if (column >= PledgedColumn && column <= StatusColumn)
        return PledgeLook::figureCell(row, PledgeLook::Figure(column - PledgedColumn), role, FractionRole);
    switch (column) {
    case FundColumn:
        if (role == Qt::DisplayRole)
            return row.fundText;
        if (role == SecondaryTextRole && !row.frequencyText.isEmpty())
            return row.frequencyText;
        break;
    default:
        break;
    }
    return {};
}

void DonorPledgesTableDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index, const QRect &content) const
{
    if (index.column() != DonorPledgesTableModel::ProgressColumn) {
        RowActionsDelegate::paintCell(painter, option, index, content);
        return;
    }
    PledgeLook::paintProgress(painter, content, index.data(DonorPledgesTableModel::FractionRole).toDouble(),
                              index.data().toString());
}

} // namespace qf
