#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace qf {

class BusyButton;
class PasswordField;

// The sign-in screen. A successful sign-in makes the account the current
// user, logs "Login" and emits signedIn(); the navigation shows the shell.
class LoginPage final : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);

    QLineEdit *usernameField() const { return m_username; }
    PasswordField *passwordField() const { return m_password; }
    QPushButton *signInButton() const;
    QPushButton *forgotPasswordLink() const { return m_forgot; }
    bool isSigningIn() const { return m_signingIn; }

    void login();
    void openForgotPasswordDialog();

Q_SIGNALS:
    void signedIn();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setSigningIn(bool signingIn);
    void fail(const QString &message);

    QLineEdit *m_username;
    PasswordField *m_password;
    QPushButton *m_forgot;
    BusyButton *m_signIn;
    bool m_signingIn = false;
    bool m_upgradeStarted = false;
};

} // namespace qf
