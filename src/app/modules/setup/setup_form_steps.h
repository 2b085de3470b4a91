#pragma once

#include "modules/setup/setup_wizard_model.h"

#include <QWidget>

class QLineEdit;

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

} // namespace qf
