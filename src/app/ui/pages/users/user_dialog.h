#pragma once

#include "ui/kit/form_dialog.h"
#include "ui/pages/users/users_page_model.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace qf {

class AppDropdown;
class BusyButton;
class PasswordField;

// "Add User" and "Edit User": the account's fields, its role and a password.
// The page checks and stores what it hands over; the dialog stays open with
// the message when that fails.
class UserDialog final : public FormDialog
{
    Q_OBJECT
public:
    // No user: the add dialog. A user: the edit dialog, pre-filled (never the
    // stored password).
    explicit UserDialog(const std::optional<User> &user, QWidget *parent = nullptr);

    UserForm form() const;
    void showProblem(const QString &message);
    // While busy its buttons are off and Esc or the close button cannot
    // dismiss it: the save goes on, and its outcome is told here.
    void setBusy(bool busy) { setSaving(busy); }

    QLineEdit *fullNameEdit() const { return m_fullName; }
    QLineEdit *usernameEdit() const { return m_username; }
    QLineEdit *emailEdit() const { return m_email; }
    AppDropdown *roleDropdown() const { return m_role; }
    PasswordField *passwordEdit() const { return m_password; }
    BusyButton *saveButton() const { return m_save; }
    QLabel *problemLabel() const { return m_problem; }

Q_SIGNALS:
    void submitted(const UserForm &form);

private:
    QLineEdit *m_fullName;
    QLineEdit *m_username;
    QLineEdit *m_email;
    AppDropdown *m_role;
    PasswordField *m_password;
    QLabel *m_problem = nullptr;
    BusyButton *m_save = nullptr;
};

} // namespace qf
