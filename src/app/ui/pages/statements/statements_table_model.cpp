#include "ui/pages/statements/statements_table_model.h"

#include "ui/kit/badge.h"
#include "ui/kit/row_actions_delegate.h"

namespace qf {

StatementsTableModel::StatementsTableModel(QObject *parent)
    : DisplayTableModel<StatementRowDisplay>(tableColumns(), parent)
{}

QList<TableColumn> StatementsTableModel::tableColumns()
{
    return {
        {QStringLiteral("Donor"), 3},
        {QStringLiteral("Donations"), 1},
        {QStringLiteral("Top Category"), 2},
        {QStringLiteral("Top Fund"), 2},
        {QStringLiteral("Total"), 2},
        {QStringLiteral("Year"), 1},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(4)},
    };
}

QVariant StatementsTableModel::cell(const StatementRowDisplay &row, int column, int role) const
{
    const auto col = Column(column);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (col) {
        case DonorColumn:
            return row.name;
        case DonationsColumn:
            return QString::number(row.donations);
        case CategoryColumn:
            return row.topCategory;
        case FundColumn:
            return row.topFund;
        case TotalColumn:
            return row.total;
        case YearColumn:
            return QString::number(row.year);
        case ActionsColumn:
            return role == Qt::AccessibleTextRole
                       ? QVariant(row.detailed ? QStringLiteral("Detailed statement")
                                               : QStringLiteral("Summary statement"))
                       : QVariant();
        }
        return {};
    }
    switch (role) {
    case LeadingTextRole:
        return col == DonorColumn ? QVariant(row.initials) : QVariant();
    case PillToneRole:
        return col == CategoryColumn && row.categoryBadge ? QVariant(int(BadgeTone::Accent)) : QVariant();
    case MutedRole:
        return col == CategoryColumn && !row.categoryBadge ? QVariant(true) : QVariant();
    case DetailedRole:
        return col == ActionsColumn ? QVariant(row.detailed) : QVariant();
    case Qt::TextAlignmentRole:
        return col == TotalColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

} // namespace qf
