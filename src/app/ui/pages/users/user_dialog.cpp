#include "ui/pages/users/user_dialog.h"

#include "base/domain/user_roles.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/password_field.h"
#include "ui/theme/app_colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

namespace {

QLineEdit *textField(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    return edit;
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors::textSecondary.name()));
    return label;
}

FormDialog::Frame frameOf(const std::optional<User> &user)
{
    FormDialog::Frame frame;
    frame.name = user ? QStringLiteral("editUserDialog") : QStringLiteral("addUserDialog");
    frame.title = !user                              ? QStringLiteral("Add User")
                  : UsersPageModel::isPrimary(*user) ? QStringLiteral("Edit Primary Administrator")
                                                     : QStringLiteral("Edit User");
    frame.width = 540;
    frame.titleSize = 20;
    frame.margins = QMargins(28, 24, 28, 24);
    return frame;
}

} // namespace

UserDialog::UserDialog(const std::optional<User> &user, QWidget *parent)
    : FormDialog(frameOf(user), parent)
    , m_fullName(textField(QStringLiteral("fullNameField"), QStringLiteral("Full Name"), this))
    , m_username(textField(QStringLiteral("usernameField"), QStringLiteral("Username"), this))
    , m_email(textField(QStringLiteral("emailField"), QStringLiteral("Email"), this))
    , m_role(new AppDropdown(this))
    , m_password(new PasswordField({}, this))
{
    const bool primary = user && UsersPageModel::isPrimary(*user);
    QVBoxLayout *layout = frameLayout();

    if (primary) {
        auto *box = new QLabel(QStringLiteral("This is the Primary Administrator. This account cannot be "
                                              "deactivated, deleted, or downgraded."),
                               this);
        box->setObjectName(QStringLiteral("primaryAdminNotice"));
        box->setWordWrap(true);
        box->setStyleSheet(QStringLiteral("background: #EFF6FF; color: #1E40AF; border: 1px solid #BFDBFE;"
                                          "border-radius: 8px; padding: 10px;"));
        layout->addWidget(box);
    }

    m_role->setObjectName(QStringLiteral("roleDropdown"));
    m_role->setAccessibleName(QStringLiteral("Role"));
    m_role->setStringItems(UsersPageModel::roles());
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setAccessibleName(QStringLiteral("Password"));

    if (user) {
        m_fullName->setText(user->fullName);
        m_username->setText(user->username);
        m_email->setText(user->email.value_or(QString()));
        m_role->setValue(primary ? UsersPageModel::adminRole() : UsersPageModel::roleForEdit(user->role));
    } else {
        m_role->setValue(user_roles::dataEntry());
    }
    // The Primary Administrator's role is fixed: shown dimmed, not offered.
    m_role->setEnabled(!primary);

    layout->addWidget(new LabeledField(QStringLiteral("Full Name"), m_fullName, this));
    layout->addWidget(new LabeledField(QStringLiteral("Username"), m_username, this));
    layout->addWidget(new LabeledField(QStringLiteral("Email"), m_email, this));
    layout->addWidget(new LabeledField(QStringLiteral("Role"), m_role, this));
    layout->addWidget(new LabeledField(QStringLiteral("Password"), m_password, this));
    const QString hint = !user     ? QStringLiteral("This password will be used for local desktop login.")
                         : primary ? QStringLiteral("Primary Administrator role is protected. You may update "
                                                    "the name, username, email or password.")
                                   : QStringLiteral("Update the password only if it should change.");
    layout->addWidget(note(hint, this));

    m_problem = addErrorLine(QStringLiteral("userDialogProblem"));
    m_problem->setAccessibleName(QStringLiteral("Problem"));

    // Enter on a focused Cancel cancels.
    addCancelButton(QStringLiteral("cancelButton"), true);
    m_save = addBusyButton(user ? QStringLiteral("Update") : QStringLiteral("Save"),
                           QStringLiteral("saveUserButton"));
    m_save->setDefault(true);
    m_save->setProperty("variant", QStringLiteral("primary"));

    connect(m_save, &QPushButton::clicked, this, [this] { Q_EMIT submitted(form()); });
    // Never shorter than its fields: a squeezed dialog clips their borders.
    setMinimumHeight(layout->heightForWidth(width()) > 0 ? layout->heightForWidth(width())
                                                         : layout->sizeHint().height());
    m_fullName->setFocus();
}

UserForm UserDialog::form() const
{
    return {m_fullName->text(), m_username->text(), m_email->text(), m_role->shownText(), m_password->text()};
}

void UserDialog::showProblem(const QString &message)
{
    m_problem->setText(message);
    m_problem->setVisible(!message.isEmpty());
}

} // namespace qf
