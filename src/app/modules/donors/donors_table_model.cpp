/*
 * Serves the page model's current view to a Qt table without copying any donors. setView() swaps
 * the view pointer inside a model reset, donorAt() maps a table row to a donor through the view's
 * filtered rows, and data() formats that donor for the requested column and role. Without a view
 * the table has its columns but no rows.
 */
#include "modules/donors/donors_table_model.h"

#include "modules/donors/donor_display.h"

namespace qf {

DonorsTableModel::DonorsTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void DonorsTableModel::setView(const DonorsPageView *view)
{
    // A reset is cheapest here: the view paints only the visible rows and
    // every row has the same fixed height.
    beginResetModel();
    // The pointer changes between the two reset calls, so attached views drop their old indexes
    // before they ask for rows of the new view.
    m_view = view;
    endResetModel();
}

// The result points into the current view, so use it before the view changes. Null means no view
// or a row outside the filtered list.
const Donor *DonorsTableModel::donorAt(int row) const
{
    if (!m_view || row < 0 || row >= m_view->rows.size())
        return nullptr;
    return &m_view->rowDonor(row);
}

int DonorsTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() || !m_view ? 0 : int(m_view->rows.size());
}

int DonorsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DonorsTableModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, so donorAt() returns null for it and the check below yields an
    // empty value.
    const Donor *donor = donorAt(index.row());
    if (!donor || index.column() < 0 || index.column() >= ColumnCount)
        return {};
    // The texts are rebuilt on each call and nothing is cached, so only the donor itself has to be
    // current.
    const DonorRowDisplay row = DonorsPageModel::rowDisplay(*donor);
    const auto column = Column(index.column());

    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (column) {
        case NameColumn:
            return role == Qt::DisplayRole ? row.name : row.name + QStringLiteral(", ") + row.email;
        case FamilyColumn:
            return row.familyName.isEmpty() ? donor_display::emptyMark() : row.familyName;
        case EnvelopeColumn:
            return row.envelope;
        case PhoneColumn:
            return row.phone;
        case StatusColumn:
            return row.active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        case ActionsColumn:
            // The cell has no display text because its buttons are painted; the accessible text
            // names them for screen readers.
            return role == Qt::DisplayRole
                       ? QVariant()
                       : QVariant(QStringLiteral("View donor profile, Edit donor, Delete donor"));
        case ColumnCount:
            break;
        }
        return {};
    case Qt::ToolTipRole:
        if (column == NameColumn)
            return row.name;
        return {};
    case InitialsRole:
        return column == NameColumn ? QVariant(row.initials) : QVariant();
    case SecondaryTextRole:
        return column == NameColumn ? QVariant(row.email) : QVariant();
    case PillRole:
        // Without a family name the cell shows the empty mark as plain text, so it reports no
        // pill; the status column reports one for every donor.
        return (column == FamilyColumn && !row.familyName.isEmpty()) || column == StatusColumn;
    case ActiveRole:
        return row.active;
    default:
        return {};
    }
}

QVariant DonorsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (Column(section)) {
    case NameColumn:
        return QStringLiteral("Name");
    case FamilyColumn:
        return QStringLiteral("Family / Household");
    case EnvelopeColumn:
        return QStringLiteral("Envelope");
    case PhoneColumn:
        return QStringLiteral("Phone");
    case StatusColumn:
        return QStringLiteral("Status");
    case ActionsColumn:
        return QString(); // icon buttons only
    case ColumnCount:
        break;
    }
    return {};
}

} // namespace qf
