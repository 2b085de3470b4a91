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
        const PledgeStatus state = pledge.status();
        DonorPledgeRow row;
        row.id = pledge.pledge.id;
        row.progress = pledge;
        row.fundText = pledge.pledge.fund;
        row.frequencyText = pledge.pledge.frequency;
        row.pledgedText = formatMoney(fromCents(pledge.pledgedCents));
        row.givenText = formatMoney(fromCents(pledge.givenCents));
        row.remainingText = formatMoney(fromCents(pledge.remainingCents()));
        row.fraction = pledge.fraction();
        row.percentText = PledgeLook::percentText(row.fraction);
        row.statusText = pledgeStatusName(state);
        row.statusTone = PledgeLook::statusTone(state);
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

QVariant DonorPledgesTableModel::cell(const DonorPledgeRow &row, int column, int role) const
{
    switch (column) {
    case FundColumn:
        if (role == Qt::DisplayRole)
            return row.fundText;
        if (role == SecondaryTextRole && !row.frequencyText.isEmpty())
            return row.frequencyText;
        break;
    case PledgedColumn:
        if (role == Qt::DisplayRole)
            return row.pledgedText;
        break;
    case GivenColumn:
        if (role == Qt::DisplayRole)
            return row.givenText;
        break;
    case RemainingColumn:
        if (role == Qt::DisplayRole)
            return row.remainingText;
        break;
    case ProgressColumn:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row.percentText;
        if (role == FractionRole)
            return row.fraction;
        break;
    case StatusColumn:
        if (role == Qt::DisplayRole)
            return row.statusText;
        if (role == PillToneRole)
            return int(row.statusTone);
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
