/*
 * Answers a table view's questions about donation rows that are already formatted. cell() maps a
 * row, column and role to text, badge tone, alignment or an empty value, and headerData() handles
 * the Amount heading's alignment and leaves the rest to the base class. Columns are matched by
 * position, so the Column enum and the list in tableColumns() must keep the same order.
 */
#include "ui/pages/donations/donations_table_model.h"

#include "ui/kit/badge.h"
#include "ui/kit/row_actions_delegate.h"

namespace qf {
namespace {

// The switch has no default label, so a compiler can warn when a new method tone is added without
// a colour.
BadgeTone toneOf(MethodTone tone)
{
    switch (tone) {
    case MethodTone::Cash:
        return BadgeTone::Green;
    case MethodTone::Check:
        return BadgeTone::Blue;
    case MethodTone::Card:
        return BadgeTone::Orange;
    case MethodTone::Online:
        return BadgeTone::Violet;
    case MethodTone::Other:
        break;
    }
    return BadgeTone::Grey;
}

const QString kMissing = QStringLiteral("—");

} // namespace

DonationsTableModel::DonationsTableModel(QObject *parent)
    : DisplayTableModel<DonationRowDisplay>(tableColumns(), parent)
{}

QList<TableColumn> DonationsTableModel::tableColumns()
{
    // The last column has no title and takes its width from the delegate, for two actions per row.
    return {
        {QStringLiteral("Donor / Type"), 3},
        {QStringLiteral("Category"), 2},
        {QStringLiteral("Fund"), 2},
        {QStringLiteral("Method"), 2},
        {QStringLiteral("Date"), 2},
        {QStringLiteral("Amount"), 2},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(2)},
    };
}

QVariant DonationsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section == AmountColumn)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return DisplayTableModel::headerData(section, orientation, role);
}

QVariant DonationsTableModel::cell(const DonationRowDisplay &row, int column, int role) const
{
    const auto col = Column(column);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (col) {
        case DonorColumn:
            // The view gets the second line through its own role, so the accessible text joins
            // both: "Camp, Special Donation · Collective Offering".
            return role == Qt::DisplayRole || row.secondary.isEmpty()
                       ? row.name
                       : row.name + QStringLiteral(", ") + row.secondary;
        case CategoryColumn:
            return row.category.isEmpty() ? kMissing : row.category;
        case FundColumn:
            return row.fund;
        case MethodColumn:
            return row.method;
        case DateColumn:
            return row.date;
        case AmountColumn:
            return row.amount;
        case ActionsColumn:
            return {};
        }
        return {};
    }
    switch (role) {
    case SecondaryTextRole:
        return col == DonorColumn && !row.secondary.isEmpty() ? QVariant(row.secondary) : QVariant();
    case LeadingTextRole:
        return col == DonorColumn ? QVariant(row.initials) : QVariant();
    // Blank values get no pill. An empty category is shown as a dash instead, and MutedRole marks
    // it as muted.
    case PillToneRole:
        if (col == MethodColumn && !row.method.isEmpty())
            return QVariant(int(toneOf(row.methodTone)));
        if (col == CategoryColumn && !row.category.isEmpty())
            return QVariant(int(BadgeTone::Accent));
        return {};
    case MutedRole:
        return col == CategoryColumn && row.category.isEmpty() ? QVariant(true) : QVariant();
    case Qt::TextAlignmentRole:
        return col == AmountColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

} // namespace qf
