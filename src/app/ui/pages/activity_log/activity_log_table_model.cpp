/*
 * Serves the log's rows to the view, the delegate and screen readers, making each text when it is
 * asked for. The page replaces, prepends or appends rows here after its own state has changed.
 * Each change to m_rows is enclosed in the matching begin and end calls, which keep the view's
 * indexes right.
 */
#include "ui/pages/activity_log/activity_log_table_model.h"

namespace qf {

QList<TableColumn> ActivityLogTableModel::tableColumns()
{
    // The order must match the Column enum, as data() picks a column by its number.
    return {{QStringLiteral("Activity"), 5, 0}, {QStringLiteral("Date"), 0, 150}};
}

ActivityLogTableModel::ActivityLogTableModel(QObject *parent)
    : DisplayTableModelBase(tableColumns(), parent)
{}

void ActivityLogTableModel::setRows(const QList<ActivityLogDisplayRow> &rows)
{
    // A reset makes the view drop its selection and current row, so setRows is for a first fill or
    // a changed order.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void ActivityLogTableModel::prepend(const QList<ActivityLogDisplayRow> &rows)
{
    if (rows.isEmpty())
        return;
    // The last row is inclusive: three new rows are 0 to 2. The empty case has returned already,
    // as it would give the range 0 to -1.
    beginInsertRows({}, 0, int(rows.size()) - 1);
    m_rows = rows + m_rows;
    endInsertRows();
}

void ActivityLogTableModel::append(const QList<ActivityLogDisplayRow> &rows)
{
    if (rows.isEmpty())
        return;
    // The old count is the first new row: 50 rows added to 200 become 200 to 249.
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows += rows;
    endInsertRows();
}

const ActivityLogDisplayRow *ActivityLogTableModel::rowAt(int row) const
{
    // The pointer leads into m_rows, so use it before the next change to the rows.
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int ActivityLogTableModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children; answering with the row count for a valid parent would make
    // it look like a tree.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ActivityLogTableModel::data(const QModelIndex &index, int role) const
{
    const ActivityLogDisplayRow *row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    // Made per call: only the rows drawn (or read aloud) ever ask.
    if (index.column() == Entry) {
        switch (role) {
        case Qt::DisplayRole:
            return row->title();
        case SecondaryTextRole:
            return row->author();
        case DetailsRole:
            return row->details();
        case Qt::ToolTipRole: {
            // The whole entry, as the row cuts long lines. Rich text, so a
            // long text wraps; escaped, as names and details are typed.
            QString tip = QStringLiteral("<p style='white-space:pre-wrap'><b>%1</b><br>%2")
                              .arg(row->title().toHtmlEscaped(), row->author().toHtmlEscaped());
            // Added after the placeholders are filled, so a "%1" typed in the details stays as it
            // is.
            if (row->hasDetails())
                tip += QStringLiteral("<br>") + row->details().toHtmlEscaped();
            return tip + QStringLiteral("</p>");
        }
        case Qt::AccessibleTextRole:
            // The texts go into one arg() call, which fills the places in a single pass; with
            // chained calls, a "%2" typed in an action would be replaced too.
            return row->hasDetails()
                       ? QStringLiteral("%1, %2, %3").arg(row->title(), row->author(), row->details())
                       : QStringLiteral("%1, %2").arg(row->title(), row->author());
        default:
            return {};
        }
    }
    if (index.column() == When) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row->when();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == MutedRole)
            return true;
    }
    return {};
}

} // namespace qf
