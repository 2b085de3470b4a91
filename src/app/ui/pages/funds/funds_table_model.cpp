/*
 * Answers the funds table's requests for data from rows whose texts and tones are already
 * prepared. The constructor hands the column layout to the base class, and cell() then picks one
 * value of a row by column and role. The balance cell also offers its lines as a list, so they can
 * be drawn separately.
 */
#include "ui/pages/funds/funds_table_model.h"

#include "ui/kit/row_actions_delegate.h"

namespace qf {

const QList<TableColumn> &FundsTableModel::tableColumns()
{
    // The entries must keep the order of the Column enum, because cell() switches on that index.
    static const QList<TableColumn> columns{
        {QStringLiteral("Fund"), 3},
        {QStringLiteral("Balance"), 3},
        {QStringLiteral("QuickBooks Account"), 3},
        {QStringLiteral("Status"), 2},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(3, 1)},
    };
    return columns;
}

FundsTableModel::FundsTableModel(QObject *parent)
    : DisplayTableModel<FundRow>(tableColumns(), parent)
{}

QVariant FundsTableModel::cell(const FundRow &row, int column, int role) const
{
    // Tested before the column, so even the actions column, which has no case below, gives the
    // active flag.
    if (role == SwitchStateRole)
        return row.fund.active;
    switch (column) {
    case FundColumn:
        if (role == Qt::DisplayRole)
            return row.fund.name;
        if (role == SecondaryTextRole)
            return row.description;
        break;
    case BalanceColumn:
        // Joins three parts with commas, or four for a negative fund, whose pill wording comes
        // last.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QStringList{row.incomeText, row.expensesText, row.balanceText}.join(QStringLiteral(", ")) +
                   (row.negative ? QStringLiteral(", ") + QString::fromUtf8(FundsPageModel::kNegativePill)
                                 : QString());
        if (role == BalanceLinesRole)
            return QStringList{row.incomeText, row.expensesText, row.balanceText};
        if (role == NegativeRole)
            return row.negative;
        break;
    case AccountColumn:
        if (role == Qt::DisplayRole)
            return row.accountText;
        if (role == PillToneRole)
            return int(row.accountTone);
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

} // namespace qf
