/*
 * Serves the rows prepared by BudgetPageModel to two tables and paints the budget-against-actual
 * one. Each model answers a column and role with a ready string or flag and formats nothing
 * itself. BudgetActualDelegate reads the text, TotalRole and OverRole back through the index to
 * pick font, colour and alignment. The entries of each tableColumns() list must stay in the order
 * of that model's Column enum, since cell() finds its data by enum value.
 */
#include "ui/pages/budget/budget_table_models.h"

#include "ui/kit/row_actions_delegate.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QPainter>

namespace qf {

const QList<TableColumn> &BudgetLinesTableModel::tableColumns()
{
    // The last entry has no title, and its width is what RowActionsDelegate needs for two actions.
    static const QList<TableColumn> columns{
        {QStringLiteral("Category"), 3}, {QStringLiteral("Type"), 2},
        {QStringLiteral("Fund"), 2},     {QStringLiteral("Yearly Budget"), 2},
        {QStringLiteral("By Month"), 3}, {QString(), 0, RowActionsDelegate::actionsColumnWidth(2)},
    };
    return columns;
}

// tableColumns() is static, so it can be called here before the base class is constructed.
BudgetLinesTableModel::BudgetLinesTableModel(QObject *parent)
    : DisplayTableModel<BudgetLineRow>(tableColumns(), parent)
{}

// A column answers just the roles it knows. Any other pair, and the whole actions column, falls
// through to an empty QVariant.
QVariant BudgetLinesTableModel::cell(const BudgetLineRow &row, int column, int role) const
{
    switch (column) {
    case CategoryColumn:
        if (role == Qt::DisplayRole)
            return row.categoryText;
        break;
    case KindColumn:
        if (role == Qt::DisplayRole)
            return row.kindText;
        if (role == PillToneRole)
            return int(row.kindTone);
        break;
    case FundColumn:
        if (role == Qt::DisplayRole)
            return row.fundText;
        // Tests the line's own fund, because fundText already reads "All Funds" when that is
        // empty.
        if (role == MutedRole)
            return row.line.fund.isEmpty();
        break;
    case AnnualColumn:
        if (role == Qt::DisplayRole)
            return row.annualText;
        break;
    case MonthlyColumn:
        if (role == Qt::DisplayRole)
            return row.monthlyText;
        if (role == SecondaryTextRole)
            return row.spreadText;
        break;
    default:
        break;
    }
    return {};
}

const QList<TableColumn> &BudgetActualTableModel::tableColumns()
{
    static const QList<TableColumn> columns{
        {QStringLiteral("Line"), 5},
        {QStringLiteral("Month Budget"), 2},
        {QStringLiteral("Month Actual"), 2},
        {QStringLiteral("Difference"), 2},
        {QStringLiteral("%"), 2},
        {QStringLiteral("YTD Budget"), 2},
        {QStringLiteral("YTD Actual"), 2},
        {QStringLiteral("YTD Difference"), 2},
        {QStringLiteral("YTD %"), 2},
    };
    return columns;
}

BudgetActualTableModel::BudgetActualTableModel(QObject *parent)
    : DisplayTableModel<BudgetActualRow>(tableColumns(), parent)
{}

QVariant BudgetActualTableModel::cell(const BudgetActualRow &row, int column, int role) const
{
    // Answered before the column is looked at, since the delegate asks each cell it paints whether
    // its row is a total.
    if (role == TotalRole)
        return row.total;
    // Only the difference cells can be flagged, each by its own period: a row over for the month
    // but not for the year flags the month's difference alone.
    if (role == OverRole)
        return (column == MonthDifferenceColumn && row.monthOver) ||
               (column == YearDifferenceColumn && row.yearOver);
    // Total rows carry no secondary text and return an invalid QVariant, which tells "none" apart
    // from an empty string.
    if (column == LineColumn && role == SecondaryTextRole)
        return row.secondaryText.isEmpty() ? QVariant() : QVariant(row.secondaryText);
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case LineColumn:
        return row.lineText;
    case MonthBudgetColumn:
        return row.monthBudget;
    case MonthActualColumn:
        return row.monthActual;
    case MonthDifferenceColumn:
        return row.monthDifference;
    case MonthPercentColumn:
        return row.monthPercent;
    case YearBudgetColumn:
        return row.yearBudget;
    case YearActualColumn:
        return row.yearActual;
    case YearDifferenceColumn:
        return row.yearDifference;
    case YearPercentColumn:
        return row.yearPercent;
    default:
        return {};
    }
}

// The action list is empty: the base class is used here for its cell painting, not for row
// buttons.
BudgetActualDelegate::BudgetActualDelegate(QObject *parent)
    : RowActionsDelegate({}, -1, -1, parent)
{}

void BudgetActualDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index, const QRect &content) const
{
    const bool total = index.data(BudgetActualTableModel::TotalRole).toBool();
    // Ordinary line cells go to the base class, while the label of a total row is drawn below with
    // the figures so that it turns bold too.
    if (index.column() == BudgetActualTableModel::LineColumn && !total) {
        RowActionsDelegate::paintCell(painter, option, index, content);
        return;
    }
    // The font has to be set before fontMetrics() is read below, as bold text is wider and would
    // otherwise be measured too narrow.
    painter->setFont(AppTheme::font(14, total ? QFont::Bold : QFont::Normal));
    painter->setPen(index.data(BudgetActualTableModel::OverRole).toBool() ? colors::error
                                                                          : colors::textPrimary);
    const Qt::Alignment align = index.column() == BudgetActualTableModel::LineColumn
                                    ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignRight | Qt::AlignVCenter;
    const QString text = index.data().toString();
    painter->drawText(content, align,
                      painter->fontMetrics().elidedText(text, Qt::ElideLeft, content.width()));
}

} // namespace qf
