/*
 * Answers the table's questions about an expense row from texts that are already formatted,
 * choosing by role first and then by column. Text roles are handled in one block, and the
 * remaining roles add the second line, avatar mark, pill, muting and alignment where a column
 * needs them. An empty QVariant means the cell has nothing to say for that role.
 */
#include "ui/pages/expenses/expenses_table_model.h"

#include "ui/kit/badge.h"
#include "ui/kit/row_actions_delegate.h"

namespace qf {
namespace {

// For display only: muting and the pill test whether the row's own text is empty, not whether this
// dash is shown.
const QString kMissing = QStringLiteral("—");

} // namespace

ExpensesTableModel::ExpensesTableModel(QObject *parent)
    : DisplayTableModel<ExpenseRowDisplay>(tableColumns(), parent)
{}

QList<TableColumn> ExpensesTableModel::tableColumns()
{
    // The order must match the Column enum, because cell() casts the column number straight to it.
    return {
        {QStringLiteral("Payee / Details"), 6},
        {QStringLiteral("Check / Reference"), 2},
        {QStringLiteral("Deposit"), 2},
        {QStringLiteral("Amount"), 2},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(2)},
    };
}

QVariant ExpensesTableModel::cell(const ExpenseRowDisplay &row, int column, int role) const
{
    const auto col = Column(column);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (col) {
        case ExpenseColumn:
            // The details are drawn through SecondaryTextRole, so the accessible text joins them
            // on to let a screen reader announce both lines.
            return role == Qt::DisplayRole ? row.payee : row.payee + QStringLiteral(", ") + row.details;
        case ReferenceColumn:
            return row.reference.isEmpty() ? kMissing : row.reference;
        case DepositColumn:
            return row.deposit.isEmpty() ? kMissing : row.deposit;
        case AmountColumn:
            return row.amount;
        case ActionsColumn:
            return {};
        }
        return {};
    }
    switch (role) {
    case SecondaryTextRole:
        return col == ExpenseColumn ? QVariant(row.details) : QVariant();
    case LeadingTextRole:
        // The payments mark in the avatar circle.
        return col == ExpenseColumn ? QVariant(QStringLiteral("$")) : QVariant();
    case PillToneRole:
        // The pill depends on a deposit being present; without one the dash stays plain and is
        // muted below.
        return col == DepositColumn && !row.deposit.isEmpty() ? QVariant(int(BadgeTone::Green)) : QVariant();
    case MutedRole:
        return (col == ReferenceColumn && row.reference.isEmpty()) ||
                       (col == DepositColumn && row.deposit.isEmpty())
                   ? QVariant(true)
                   : QVariant();
    case Qt::TextAlignmentRole:
        return col == AmountColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

} // namespace qf
