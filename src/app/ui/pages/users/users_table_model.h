#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/users/users_page_model.h"

namespace qf {

// The accounts list: name over e-mail, username, role and status pills, and
// the row buttons.
class UsersTableModel final : public DisplayTableModel<UserDisplayRow>
{
    Q_OBJECT
public:
    enum Column { Name, Username, Role, Status, Actions };
    enum CustomRole { PrimaryRole = FirstCustomRole };

    static QList<TableColumn> tableColumns();

    explicit UsersTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const UserDisplayRow &row, int column, int role) const override;
};

} // namespace qf
