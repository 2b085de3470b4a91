#include "ui/pages/pledges/pledges_table_model.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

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

void PledgesTableDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index, const QRect &content) const
{
    if (index.column() != PledgesTableModel::ProgressColumn) {
        RowActionsDelegate::paintCell(painter, option, index, content);
        return;
    }
    const double fraction = std::clamp(index.data(PledgesTableModel::FractionRole).toDouble(), 0.0, 1.0);
    painter->setFont(AppTheme::font(13, QFont::DemiBold));
    const QString text = index.data().toString();
    const int textWidth = painter->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8;
    const QRect bar(content.left(), content.center().y() - 4, qMax(0, content.width() - textWidth), 8);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors::border);
    painter->drawRoundedRect(bar, 4, 4);
    if (fraction > 0.0) {
        QRect filled = bar;
        filled.setWidth(qMax(8, int(bar.width() * fraction)));
        painter->setBrush(fraction >= 1.0 ? colors::success : colors::accent);
        painter->drawRoundedRect(filled, 4, 4);
    }
    painter->setPen(colors::textPrimary);
    painter->drawText(QRect(bar.right() + 8, content.top(), textWidth, content.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace qf
