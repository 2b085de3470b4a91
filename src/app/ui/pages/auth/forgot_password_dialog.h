#pragma once

#include "data/database/rows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qf {

class BusyButton;
class PasswordField;

// "Reset Password" from the sign-in screen. Besides the account's username
// and e-mail it asks for the recovery key shown at the end of setup, checked
// before any account is looked up: neither a username nor an e-mail address
// is a secret. Without a stored key it only explains where to reset instead.
// Outcomes are toasts on `toastContext` (the login page).
class ForgotPasswordDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit ForgotPasswordDialog(QWidget *toastContext, QWidget *parent = nullptr);

    // False when settings.json holds no recovery key: the dialog then only explains.
    bool canReset() const { return m_canReset; }
    QLineEdit *usernameField() const { return m_username; }
    QLineEdit *emailField() const { return m_email; }
    PasswordField *recoveryKeyField() const { return m_recoveryKey; }
    PasswordField *newPasswordField() const { return m_newPassword; }
    PasswordField *confirmPasswordField() const { return m_confirmPassword; }
    QPushButton *updateButton() const;
    bool isUpdating() const { return m_updating; }

    void resetPassword();
    // Refused while updating: Esc and the window's close button wait for the outcome.
    void reject() override;

private:
    void setUpdating(bool updating);
    void store(const User &updated);

    QWidget *m_toastContext;
    bool m_canReset;
    bool m_updating = false;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_email = nullptr;
    PasswordField *m_recoveryKey = nullptr;
    PasswordField *m_newPassword = nullptr;
    PasswordField *m_confirmPassword = nullptr;
    QPushButton *m_cancel = nullptr;
    BusyButton *m_update = nullptr;
};

} // namespace qf
