/*
 * Serves a replaceable list of donation history rows as a flat, read-only table. setRows() swaps
 * the whole list, data() picks a field by column number and headerData() picks the title with the
 * same number, so both orders must match.
 */
#include "ui/pages/donors/donation_history_table_model.h"

namespace qf {

namespace {

// Also sizes the title array; a new column needs a title and a case in data() as well.
constexpr int kColumns = 5;

} // namespace

DonationHistoryTableModel::DonationHistoryTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void DonationHistoryTableModel::setRows(const QList<DonationHistoryRow> &rows)
{
    // The list may change only between these two calls, so that views drop their old indexes.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int DonationHistoryTableModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DonationHistoryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant DonationHistoryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Tooltips repeat the cell text, which keeps a cut-off value readable.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    const DonationHistoryRow &row = m_rows.at(index.row());
    switch (index.column()) {
    case 0:
        return row.date;
    case 1:
        return row.category;
    case 2:
        return row.fund;
    case 3:
        return row.method;
    case 4:
        return row.amount;
    default:
        return {};
    }
}

QVariant DonationHistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const titles[kColumns] = {"Date", "Category", "Fund", "Method", "Amount"};
    return section >= 0 && section < kColumns ? QString::fromLatin1(titles[section]) : QVariant();
}

} // namespace qf
