#pragma once

#include "data/database/rows.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/users/user_dialog.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace qf {

class ListCard;
class UsersTableDelegate;
class UsersTableModel;
struct UserAccountChange;
struct UserForm;

// "Usuarios": the local accounts, their roles and whether they may sign in.
class UsersPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { TotalCard, ActiveCard, InactiveCard, AdminsCard };

    explicit UsersPage(QWidget *parent = nullptr);

    ListCard *list() const { return m_list; }
    UsersTableModel *tableModel() const { return m_model; }
    UsersTableDelegate *delegate() const { return m_delegate; }
    const QList<User> &users() const { return m_users; }
    // The dialog open now (tests, screenshots), or nullptr.
    UserDialog *openDialog() const { return m_dialog; }

    void showAddUserDialog();
    void showEditUserDialog(RowId id);
    void confirmDeleteUser(RowId id);
    void setUserActive(RowId id, bool active);

private:
    void deliver(const QList<User> &users);
    std::optional<User> userById(RowId id) const;
    void onRowAction(int row, int actionId);
    void saveNewUser(const UserForm &form);
    void saveEditedUser(const User &user, const UserForm &form);
    // Stores the change, writes its entry and, for the signed-in account,
    // refreshes the session or signs out.
    void applyChange(const UserAccountChange &change, const QString &action, const QString &details,
                     const QString &done, const QString &failurePrefix);
    static bool isSignedIn(RowId id);
    void signOutAfterOwnChange();
    void showMessage(const QString &message);

    ListCard *m_list;
    UsersTableModel *m_model;
    UsersTableDelegate *m_delegate;
    QList<User> m_users;
    QPointer<UserDialog> m_dialog;
};

} // namespace qf
