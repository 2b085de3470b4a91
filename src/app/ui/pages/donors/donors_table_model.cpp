/*
 * Defines the columns of the donor table and answers, role by role, what a cell shows. showView()
 * hands the prepared row texts and the indexes of the shown rows to the base class, and cell()
 * reads one prepared row from them. The accessible text and the muted state fall back on the
 * display text by calling cell() again, so they follow it when it changes.
 */
#include "ui/pages/donors/donors_table_model.h"

#include "ui/kit/badge.h"
#include "ui/pages/donors/donor_display.h"
#include "ui/pages/donors/donors_table_actions.h"

namespace qf {

// The order must match the Column enum, by which cell() tells columns apart. The last column takes
// no share of the width; its size follows from the number of row actions, so adding an action
// adjusts it.
QList<TableColumn> DonorsTableModel::tableColumns()
{
    return {
        {QStringLiteral("Name"), 3},
        {QStringLiteral("Family / Household"), 2},
        {QStringLiteral("Envelope"), 1},
        {QStringLiteral("Phone"), 2},
        {QStringLiteral("Status"), 2},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(int(donorRowActions().size()))},
    };
}

DonorsTableModel::DonorsTableModel(QObject *parent)
    : DisplayTableModel(tableColumns(), parent)
{}

// The row texts are shared and only the indexes are copied. They point into those texts, so both
// must come from the same view.
void DonorsTableModel::showView(const DonorsPageView &view)
{
    setRows(view.displays, std::make_shared<const QList<qsizetype>>(view.rows));
}

QVariant DonorsTableModel::cell(const DonorRowDisplay &row, int column, int role) const
{
    const bool noFamily = row.familyName.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case NameColumn:
            return row.name;
        case FamilyColumn:
            return noFamily ? donor_display::emptyMark() : row.familyName;
        case EnvelopeColumn:
            return row.envelope;
        case PhoneColumn:
            return row.phone;
        case StatusColumn:
            return row.active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        }
        return {};
    case Qt::AccessibleTextRole:
        // The name cell also carries the e-mail as its secondary text, so the two are joined here;
        // a blank e-mail is left out instead of being read as a dash.
        if (column == NameColumn)
            return row.email == donor_display::emptyMark() ? row.name
                                                           : row.name + QStringLiteral(", ") + row.email;
        if (column == ActionsColumn)
            return donorRowActionsSummary();
        return cell(row, column, Qt::DisplayRole);
    case Qt::ToolTipRole:
        return column == NameColumn ? QVariant(row.name) : QVariant();
    case LeadingTextRole:
        return column == NameColumn ? QVariant(row.initials) : QVariant();
    case SecondaryTextRole:
        return column == NameColumn ? QVariant(row.email) : QVariant();
    case PillToneRole:
        // A missing family name gets no pill, just the plain mark.
        if (column == FamilyColumn && !noFamily)
            return int(BadgeTone::Green);
        if (column == StatusColumn)
            return int(row.active ? BadgeTone::Green : BadgeTone::Red);
        return {};
    case MutedRole:
        // Compares the shown text with the mark, so a blank family, envelope or phone is muted
        // without a flag of its own.
        return cell(row, column, Qt::DisplayRole).toString() == donor_display::emptyMark();
    default:
        return {};
    }
}

} // namespace qf
