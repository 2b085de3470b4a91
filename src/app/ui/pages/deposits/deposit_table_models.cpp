/*
 * Supplies the three tables of the deposits page, each mapping a formatted row to columns through
 * its own Column enum. tableColumns() must list its columns in the order of that enum, since
 * cell() casts the column number straight to it. The cells also answer the roles that
 * DepositTableDelegate reads: check state, colour, semi-bold and alignment. An invalid QVariant
 * means "nothing special", and the delegate then leaves the cell to its base class.
 */
#include "ui/pages/deposits/deposit_table_models.h"

#include "ui/kit/badge.h"
#include "ui/pages/deposits/deposit_table_delegate.h"
#include "ui/theme/app_colors.h"

namespace qf {
namespace {

// Stored as an int because DepositTableDelegate::paintCell() reads the alignment back with
// toInt().
QVariant rightAligned()
{
    return int(Qt::AlignRight | Qt::AlignVCenter);
}

// Also an int: the delegate compares toInt() with Qt::Checked to decide whether to draw the tick.
QVariant checkState(bool selected)
{
    return int(selected ? Qt::Checked : Qt::Unchecked);
}

// The words that stand for the painted box where a reader needs text, such as a screen reader.
QString tickText(bool selected)
{
    return selected ? QStringLiteral("Selected") : QStringLiteral("Not selected");
}

} // namespace

UndepositedDonationsTableModel::UndepositedDonationsTableModel(QObject *parent)
    : DisplayTableModel<UndepositedRowDisplay>(tableColumns(), parent)
{}

QList<TableColumn> UndepositedDonationsTableModel::tableColumns()
{
    // The box column has no title and takes its width from the delegate that paints it.
    return {
        {QString(), 0, DepositTableDelegate::kBoxColumnWidth},
        {QStringLiteral("Donor / Type"), 3},
        {QStringLiteral("Category"), 2},
        {QStringLiteral("Fund"), 2},
        {QStringLiteral("Method"), 2},
        {QStringLiteral("Date"), 2},
        {QStringLiteral("Amount"), 2},
    };
}

QVariant UndepositedDonationsTableModel::cell(const UndepositedRowDisplay &row, int column, int role) const
{
    const auto col = Column(column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (col) {
        case BoxColumn:
            // The box is painted, so the display text stays empty and only the accessible text
            // says whether the row is selected.
            return role == Qt::AccessibleTextRole ? QVariant(tickText(row.selected)) : QVariant();
        case DonorColumn:
            return row.name;
        case CategoryColumn:
            return row.category;
        case FundColumn:
            return row.fund;
        case MethodColumn:
            return row.method;
        case DateColumn:
            return row.date;
        case AmountColumn:
            return row.amount;
        }
        // Reached when the column number matches no enumerator; the cast above does not check it.
        return {};
    case Qt::CheckStateRole:
        return col == BoxColumn ? checkState(row.selected) : QVariant();
    case Qt::ForegroundRole:
        // A colour here also makes the delegate draw the text itself, which is why the alignment
        // for the same column is answered below.
        return col == AmountColumn ? QVariant(colors::success) : QVariant();
    case DepositTableDelegate::StrongRole:
        // Only special rows get a semi-bold name; for the others the role stays invalid and the
        // name is drawn the usual way.
        return col == DonorColumn && row.special ? QVariant(true) : QVariant();
    case Qt::TextAlignmentRole:
        return col == AmountColumn ? rightAligned() : QVariant();
    default:
        return {};
    }
}

CashExpensesTableModel::CashExpensesTableModel(QObject *parent)
    : DisplayTableModel<CashExpenseRowDisplay>(tableColumns(), parent)
{}

QList<TableColumn> CashExpensesTableModel::tableColumns()
{
    return {
        {QString(), 0, DepositTableDelegate::kBoxColumnWidth},
        {QStringLiteral("Payee"), 3},
        {QStringLiteral("Fund"), 2},
        {QStringLiteral("Category"), 2},
        {QStringLiteral("Date"), 2},
        {QStringLiteral("Amount"), 2},
    };
}

// Works like the donations table but without StrongRole, so the amount is the only text here that
// asks for special drawing. Its error colour sets money taken out of the deposit apart from the
// donations' success colour.
QVariant CashExpensesTableModel::cell(const CashExpenseRowDisplay &row, int column, int role) const
{
    const auto col = Column(column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (col) {
        case BoxColumn:
            return role == Qt::AccessibleTextRole ? QVariant(tickText(row.selected)) : QVariant();
        case PayeeColumn:
            return row.payee;
        case FundColumn:
            return row.fund;
        case CategoryColumn:
            return row.category;
        case DateColumn:
            return row.date;
        case AmountColumn:
            return row.amount;
        }
        return {};
    case Qt::CheckStateRole:
        return col == BoxColumn ? checkState(row.selected) : QVariant();
    case Qt::ForegroundRole:
        return col == AmountColumn ? QVariant(colors::error) : QVariant();
    case Qt::TextAlignmentRole:
        return col == AmountColumn ? rightAligned() : QVariant();
    default:
        return {};
    }
}

DepositHistoryTableModel::DepositHistoryTableModel(QObject *parent)
    : DisplayTableModel<DepositRowDisplay>(tableColumns(), parent)
{}

QList<TableColumn> DepositHistoryTableModel::tableColumns()
{
    // The last column has no title and is made wide enough for two row buttons.
    return {
        {QStringLiteral("Date"), 2},          {QStringLiteral("Bank Account"), 3},
        {QStringLiteral("Description"), 3},   {QStringLiteral("Total"), 2},
        {QStringLiteral("Export Status"), 2}, {QString(), 0, RowActionsDelegate::actionsColumnWidth(2)},
    };
}

// This table has no box column, so it answers no check state. It gives no alignment either, and
// DepositTableDelegate falls back to left aligned for the coloured total.
QVariant DepositHistoryTableModel::cell(const DepositRowDisplay &row, int column, int role) const
{
    const auto col = Column(column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (col) {
        case DateColumn:
            return row.date;
        case AccountColumn:
            return row.bankAccount;
        case DescriptionColumn:
            return row.description;
        case TotalColumn:
            return row.total;
        case StatusColumn:
            return row.exported ? QStringLiteral("Exported") : QStringLiteral("Pending");
        case ActionsColumn:
            // The column holds buttons, so it has no text of its own.
            return {};
        }
        return {};
    case DisplayTableModelBase::PillToneRole:
        // The tone must follow the same flag as the status text above: green goes with "Exported",
        // orange with "Pending".
        if (col == StatusColumn)
            return int(row.exported ? BadgeTone::Green : BadgeTone::Orange);
        return {};
    case Qt::ForegroundRole:
        return col == TotalColumn ? QVariant(colors::success) : QVariant();
    case DisplayTableModelBase::MutedRole:
        // The placeholder is recognised by its text, so this literal must stay the same character
        // as the one put in for a blank description. A description that really is a single dash is
        // muted as well.
        return col == DescriptionColumn && row.description == QStringLiteral("—") ? QVariant(true)
                                                                                  : QVariant();
    default:
        return {};
    }
}

} // namespace qf
