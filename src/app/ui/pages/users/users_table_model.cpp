/*
 * Answers the table view's and the delegate's questions about one account row, using values that
 * UsersPageModel::view() has already formatted. Roles that concern the whole row are settled
 * first, then the column decides; a combination not handled yields an empty QVariant.
 */
#include "ui/pages/users/users_table_model.h"

#include "ui/kit/row_actions_delegate.h"

namespace qf {

// The order must match the Column enum, because cell() and the delegate address columns by those
// numbers.
QList<TableColumn> UsersTableModel::tableColumns()
{
    // Both of the first headings read "Usuario": the person, then the sign-in name.
    return {
        {QStringLiteral("Usuario"), 4, 0},
        {QStringLiteral("Usuario"), 2, 0},
        {QStringLiteral("Rol"), 2, 0},
        {QStringLiteral("Estado"), 2, 0},
        {QString(), 0, RowActionsDelegate::actionsColumnWidth(3, 1)},
    };
}

UsersTableModel::UsersTableModel(QObject *parent)
    : DisplayTableModel<UserDisplayRow>(tableColumns(), parent)
{}

QVariant UsersTableModel::cell(const UserDisplayRow &row, int column, int role) const
{
    // Answered before the column is looked at, so the switch state can be read from any index of
    // the row.
    if (role == SwitchStateRole)
        return row.active;
    if (role == SwitchDisabledRole)
        return row.primary;
    // The tooltip is for the primary account's action cell; other rows fall through to the empty
    // result.
    if (role == Qt::ToolTipRole && column == Actions && row.primary)
        return QStringLiteral("Primary Administrator cannot be disabled");
    switch (column) {
    case Name:
        if (role == Qt::DisplayRole)
            return row.fullName;
        if (role == SecondaryTextRole)
            return row.emailText;
        if (role == PrimaryRole)
            return row.primary;
        // Icon and badge are only painted, so the spoken text has to carry "Primary" and the
        // e-mail itself.
        if (role == Qt::AccessibleTextRole)
            return row.primary ? QStringLiteral("%1, Primary, %2").arg(row.fullName, row.emailText)
                               : QStringLiteral("%1, %2").arg(row.fullName, row.emailText);
        break;
    case Username:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row.username;
        break;
    case Role:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row.role;
        // The enum travels as an int inside the QVariant, so the reader has to convert it back to
        // BadgeTone.
        if (role == PillToneRole)
            return int(row.roleTone);
        break;
    case Status:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row.status;
        if (role == PillToneRole)
            return int(row.statusTone);
        break;
    default:
        break;
    }
    return {};
}

} // namespace qf
