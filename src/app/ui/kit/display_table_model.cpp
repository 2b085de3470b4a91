/*
 * Answers a view's questions about columns and header titles from the column list taken at
 * construction, so a typed subclass adds rows and cells alone.
 */
#include "ui/kit/display_table_model.h"

namespace qf {

DisplayTableModelBase::DisplayTableModelBase(QList<TableColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{}

int DisplayTableModelBase::columnCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DisplayTableModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

} // namespace qf
