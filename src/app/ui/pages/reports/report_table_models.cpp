/*
 * Turns formatted donation and expense rows into table cells. The base class asks cell for a row,
 * a column and a role, and each model answers with the row's text, a right alignment for amounts,
 * or an empty variant for what it does not supply. The titles from tableColumns and the Column
 * enum must keep the same order, because the column number alone links them.
 */
#include "ui/pages/reports/report_table_models.h"

#include "base/domain/donor_names.h"

namespace qf {
namespace {

// Amounts get right and vertically centred flags as a plain int (2 | 128 = 130); other columns get
// an empty variant, which leaves the alignment to the view.
QVariant alignment(bool amount)
{
    return amount ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
}

} // namespace

DonationReportTableModel::DonationReportTableModel(QObject *parent)
    : DisplayTableModel<DonationReportRow>(tableColumns(), parent)
{}

QList<TableColumn> DonationReportTableModel::tableColumns()
{
    return {{QStringLiteral("Donor / Type"), 3}, {QStringLiteral("Category"), 2},
            {QStringLiteral("Fund"), 2},         {QStringLiteral("Method"), 2},
            {QStringLiteral("Date"), 2},         {QStringLiteral("Amount"), 2}};
}

// Screen readers get the same text as the screen, since both roles share the switch.
QVariant DonationReportTableModel::cell(const DonationReportRow &row, int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (Column(column)) {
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
        return {};
    }
    // Only the donor column has leading text: a heart for a special row, otherwise the initials of
    // the name.
    if (role == LeadingTextRole && column == DonorColumn)
        return row.special ? QStringLiteral("♥") : donorInitials(row.name);
    if (role == Qt::TextAlignmentRole)
        return alignment(column == AmountColumn);
    return {};
}

ExpenseReportTableModel::ExpenseReportTableModel(QObject *parent)
    : DisplayTableModel<ExpenseReportRow>(tableColumns(), parent)
{}

QList<TableColumn> ExpenseReportTableModel::tableColumns()
{
    return {{QStringLiteral("Payee"), 3},  {QStringLiteral("Fund"), 2}, {QStringLiteral("Category"), 2},
            {QStringLiteral("Method"), 2}, {QStringLiteral("Date"), 2}, {QStringLiteral("Amount"), 2}};
}

// Column numbers differ from the donations table: 1 is the fund here but the category there, so a
// number must be read with this class's own enum.
QVariant ExpenseReportTableModel::cell(const ExpenseReportRow &row, int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (Column(column)) {
        case PayeeColumn:
            return row.payee;
        case FundColumn:
            return row.fund;
        case CategoryColumn:
            return row.category;
        case MethodColumn:
            return row.method;
        case DateColumn:
            return row.date;
        case AmountColumn:
            return row.amount;
        }
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return alignment(column == AmountColumn);
    return {};
}

} // namespace qf
