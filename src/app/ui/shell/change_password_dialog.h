#pragma once

#include "data/database/rows.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qf {

class BusyButton;

// "Change Password" for the signed-in user. Checks, in order: the current
// password (by the password rule), the new password's length, then that the
// confirmation matches; each value trimmed. On success the hash is stored
// with its "Password Changed" entry, the updated row becomes the current user
// and the dialog accepts. Messages go to the message bar of `messageContext`.
class ChangePasswordDialog final : public QDialog
{
    Q_OBJECT
public:
    ChangePasswordDialog(const User &user, QWidget *messageContext, QWidget *parent = nullptr);

    QLineEdit *currentField() const { return m_current; }
    QLineEdit *newField() const { return m_new; }
    QLineEdit *confirmField() const { return m_confirm; }
    QPushButton *saveButton() const;
    bool isSaving() const;
    // Refused while saving: Esc and the window's close button wait for the outcome.
    void reject() override;

Q_SIGNALS:
    void passwordChanged(const qf::User &updated);

private:
    void save();
    void store(const QString &hash);
    void finishWith(const QString &message);
    void setSaving(bool saving);

    User m_user;
    QWidget *m_messageContext;
    QLineEdit *m_current;
    QLineEdit *m_new;
    QLineEdit *m_confirm;
    QPushButton *m_cancel;
    BusyButton *m_save;
};

} // namespace qf
