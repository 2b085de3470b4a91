/*
 * Serves the rows of DepositDetailsModel::view() to a table, for donations and expenses alike. The
 * two column lists differ only in their titles; which one is passed to the constructor must match
 * the rows that are loaded.
 */
#include "ui/pages/deposits/deposit_details_table_model.h"

#include <QBrush>

namespace qf {

DepositDetailsTableModel::DepositDetailsTableModel(QList<TableColumn> columns, QColor amountColor,
                                                   QObject *parent)
    : DisplayTableModel<DepositDetailsRow>(std::move(columns), parent)
    , m_amountColor(amountColor)
{}

QList<TableColumn> DepositDetailsTableModel::donationColumns()
{
    return {{QStringLiteral("Donor"), 3},
            {QStringLiteral("Fund"), 2},
            {QStringLiteral("Method"), 2},
            {QStringLiteral("Date"), 2},
            {QStringLiteral("Amount"), 2}};
}

QList<TableColumn> DepositDetailsTableModel::expenseColumns()
{
    return {{QStringLiteral("Payee"), 3},
            {QStringLiteral("Fund"), 2},
            {QStringLiteral("Category"), 2},
            {QStringLiteral("Date"), 2},
            {QStringLiteral("Amount"), 2}};
}

QVariant DepositDetailsTableModel::cell(const DepositDetailsRow &row, int column, int role) const
{
    // The amount comes right after the cells: with four cells, columns 0 to 3 are texts and column
    // 4 is the amount. value() returns an empty string for an index out of range, so a short row
    // does not crash.
    const bool amount = column == row.cells.size();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return amount ? row.amount : row.cells.value(column);
    case Qt::ForegroundRole:
        return amount ? QVariant(QBrush(m_amountColor)) : QVariant();
    default:
        return {};
    }
}

} // namespace qf
