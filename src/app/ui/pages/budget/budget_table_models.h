#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/pages/budget/budget_page_model.h"

namespace qf {

// The year's budget lines.
class BudgetLinesTableModel final : public DisplayTableModel<BudgetLineRow>
{
    Q_OBJECT
public:
    enum Column { CategoryColumn, KindColumn, FundColumn, AnnualColumn, MonthlyColumn, ActionsColumn };
    static const QList<TableColumn> &tableColumns();
    explicit BudgetLinesTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const BudgetLineRow &row, int column, int role) const override;
};

// Budget against actual for the chosen month and the year to date.
class BudgetActualTableModel final : public DisplayTableModel<BudgetActualRow>
{
    Q_OBJECT
public:
    enum Column {
        LineColumn,
        MonthBudgetColumn,
        MonthActualColumn,
        MonthDifferenceColumn,
        MonthPercentColumn,
        YearBudgetColumn,
        YearActualColumn,
        YearDifferenceColumn,
        YearPercentColumn,
    };
    enum Role {
        TotalRole = FirstCustomRole, // bool: an income, expense or net total, drawn bold
        OverRole,                    // bool: the difference goes the wrong way, drawn red
    };
    static const QList<TableColumn> &tableColumns();
    explicit BudgetActualTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const BudgetActualRow &row, int column, int role) const override;
};

// Draws the figures right-aligned, the totals bold and an unfavourable
// difference red.
class BudgetActualDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    explicit BudgetActualDelegate(QObject *parent = nullptr);

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRect &content) const override;
};

} // namespace qf
