#pragma once

#include "ui/pages/setup/setup_wizard_model.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class PasswordField;

// Step 1: the church's details, four rows of fields and a note about the logo.
class SetupOrganizationStep final : public QWidget
{
    Q_OBJECT
public:
    explicit SetupOrganizationStep(QWidget *parent = nullptr);

    SetupWizardModel::Organization values() const;
    // Fields by object name: organizationNameField, legalNameField, addressField,
    // cityField, stateField, zipCodeField, countryField, phoneField,
    // websiteField, taxIdField.
    QLineEdit *field(const QString &objectName) const;
};

// Step 2: the main administrator.
class SetupAdminStep final : public QWidget
{
    Q_OBJECT
public:
    explicit SetupAdminStep(QWidget *parent = nullptr);

    SetupWizardModel::Admin values() const;
    QLineEdit *fullNameField() const { return m_fullName; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *usernameField() const { return m_username; }
    PasswordField *passwordField() const { return m_password; }

private:
    QLineEdit *m_fullName;
    QLineEdit *m_email;
    QLineEdit *m_username;
    PasswordField *m_password;
};

// Shown over books already in use: an existing administrator's username and
// password, or the recovery key saved at the first setup.
class SetupProofStep final : public QWidget
{
    Q_OBJECT
public:
    explicit SetupProofStep(QWidget *parent = nullptr);

    SetupWizardModel::Proof values() const;
    // Without a key on record the recovery key cannot be chosen.
    void setRecoveryKeyOnRecord(bool onRecord);
    void setUseRecoveryKey(bool use);

    QPushButton *passwordChoice() const { return m_passwordChoice; }
    QPushButton *recoveryKeyChoice() const { return m_recoveryKeyChoice; }
    QLineEdit *usernameField() const { return m_username; }
    PasswordField *passwordField() const { return m_password; }
    PasswordField *recoveryKeyField() const { return m_recoveryKey; }

private:
    void showChoice();

    QPushButton *m_passwordChoice;
    QPushButton *m_recoveryKeyChoice;
    QButtonGroup *m_choices;
    QWidget *m_passwordFields;
    QWidget *m_recoveryKeyFields;
    QLineEdit *m_username;
    PasswordField *m_password;
    PasswordField *m_recoveryKey;
    QLabel *m_noKeyNote;
};

} // namespace qf
