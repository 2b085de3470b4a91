#include "ui/pages/users/users_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/security/password_hasher.h"
#include "data/session/current_user_session.h"
#include "data/stores/user_activity_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/users/user_dialog.h"
#include "ui/pages/users/users_page_model.h"
#include "ui/pages/users/users_table_delegate.h"
#include "ui/pages/users/users_table_model.h"
#include "ui/shell/finance_shell.h"
#include "ui/theme/app_colors.h"

#include <QPushButton>
#include <QTableView>

namespace qf {

namespace {

const QString kModule = QStringLiteral("Users");

// Where a save's outcome is told: a failure on the open dialog, which stays
// for another try; a success, or anything once the dialog has gone, on the page.
std::function<void(const QString &, bool)> dialogOrPage(QWidget *page, const QPointer<UserDialog> &dialog)
{
    return [page = QPointer<QWidget>(page), dialog](const QString &text, bool failure) {
        if (failure && dialog)
            dialog->showProblem(text);
        else if (page)
            PageMessageBar::showMessage(page, text);
    };
}

// Hashing is slow by design: off the UI thread. A blank password stays blank
// (the edit keeps the stored one).
QFuture<QString> hashIfTyped(const QString &password)
{
    return runInBackground(
        [password] { return password.isEmpty() ? QString() : PasswordHasher::hash(password); });
}

OptionalText optionalEmail(const QString &typed)
{
    const QString email = typed.trimmed();
    return email.isEmpty() ? OptionalText() : OptionalText(email);
}

} // namespace

UsersPage::UsersPage(QWidget *parent)
    : PageScaffold(QStringLiteral("usersPage"), QStringLiteral("Usuarios"),
                   QStringLiteral("Administre usuarios, roles y acceso al sistema."), parent)
    , m_list(new ListCard({QStringLiteral("user"), QStringLiteral("Cuentas de Usuario"),
                           QStringLiteral("manage_accounts"), QStringLiteral("No se encontraron usuarios."),
                           QString()},
                          this))
    , m_model(new UsersTableModel(this))
    , m_delegate(new UsersTableDelegate(this))
{
    QPushButton *add = addHeaderButton(QStringLiteral("person_add"), QStringLiteral("Agregar Usuario"),
                                       QStringLiteral("addUserButton"));
    addCardRow({
        {TotalCard, QStringLiteral("totalUsersCard"), QStringLiteral("Total Usuarios"),
         QStringLiteral("group"), colors::accent},
        {ActiveCard, QStringLiteral("activeUsersCard"), QStringLiteral("Usuarios Activos"),
         QStringLiteral("check_circle"), colors::success},
        {InactiveCard, QStringLiteral("inactiveUsersCard"), QStringLiteral("Usuarios Inactivos"),
         QStringLiteral("block"), colors::error},
        {AdminsCard, QStringLiteral("adminUsersCard"), QStringLiteral("Administradores"),
         QStringLiteral("admin_panel_settings"), QColor(0x25, 0x63, 0xEB)},
    });
    addContent(m_list, 1);

    QTableView *table = m_list->table();
    table->setModel(m_model);
    table->setAccessibleName(QStringLiteral("Cuentas de Usuario"));
    m_delegate->attach(table);
    sizeColumnsByWeight(table, UsersTableModel::tableColumns());

    connect(add, &QPushButton::clicked, this, &UsersPage::showAddUserDialog);
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &UsersPage::onRowAction);

    auto *users = UserActivityStore().watchUsers(this);
    users->onDelivered([this](const QList<User> &rows) { deliver(rows); });
    users->onFailed([this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load users: %1").arg(message));
    });
    showLoadingUntilDelivered({users}, {m_list});
}

void UsersPage::deliver(const QList<User> &users)
{
    m_users = users;
    const UsersView view = UsersPageModel::view(users);
    cardRow()->setValue(TotalCard, QString::number(view.total));
    cardRow()->setValue(ActiveCard, QString::number(view.active));
    cardRow()->setValue(InactiveCard, QString::number(view.inactive));
    cardRow()->setValue(AdminsCard, QString::number(view.admins));
    m_list->setRecordsText(view.recordsText);
    m_model->setRows(view.rows);
    m_list->showRows(view.total == 0);
}

std::optional<User> UsersPage::userById(RowId id) const
{
    for (const User &user : m_users) {
        if (user.id == id)
            return user;
    }
    return std::nullopt;
}

void UsersPage::onRowAction(int row, int actionId)
{
    const UserDisplayRow *shown = m_model->rowAt(row);
    if (!shown)
        return;
    switch (actionId) {
    case UsersTableDelegate::ToggleActive:
        setUserActive(shown->id, !shown->active);
        break;
    case UsersTableDelegate::Edit:
        showEditUserDialog(shown->id);
        break;
    case UsersTableDelegate::Delete:
        confirmDeleteUser(shown->id);
        break;
    default:
        break;
    }
}

void UsersPage::showAddUserDialog()
{
    auto *dialog = new UserDialog(std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    connect(dialog, &UserDialog::submitted, this, &UsersPage::saveNewUser);
    dialog->open();
}

void UsersPage::saveNewUser(const UserForm &form)
{
    QPointer<UserDialog> dialog = m_dialog;
    if (!dialog)
        return;
    if (auto problem = UsersPageModel::addProblem(form, m_users)) {
        dialog->showProblem(*problem);
        return;
    }
    dialog->showProblem({});
    dialog->setBusy(true);
    UsersCompanion user;
    user.fullName = form.fullName.trimmed();
    user.username = form.username.trimmed();
    user.email = optionalEmail(form.email);
    user.role = UsersPageModel::roleForEdit(form.role);
    user.active = true;
    const Activity entry = ActivityLogService::entry(
        QStringLiteral("Create User"),
        QStringLiteral("Created user: %1 (%2)").arg(form.username.trimmed(), user.role.value()), kModule);
    ActionStep::write(this,
                      hashIfTyped(form.password.trimmed())
                          .then(uiContext(),
                                [user, entry](const QString &hash) mutable {
                                    user.password = hash;
                                    return UserActivityStore().addUserAccount(user, entry);
                                })
                          .unwrap(),
                      ActionOutcome<RowId>{QStringLiteral("Could not create user"),
                                           [](RowId) { return QStringLiteral("User created successfully."); },
                                           [dialog](RowId) {
                                               if (dialog)
                                                   dialog->accept();
                                           },
                                           [dialog](const QString &) {
                                               if (dialog)
                                                   dialog->setBusy(false);
                                           },
                                           dialogOrPage(this, dialog)});
}

void UsersPage::showEditUserDialog(RowId id)
{
    const std::optional<User> user = userById(id);
    if (!user)
        return;
    auto *dialog = new UserDialog(*user, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    connect(dialog, &UserDialog::submitted, this, [this, id](const UserForm &form) {
        // The row as delivered now, not as it was when the dialog opened.
        if (const std::optional<User> current = userById(id))
            saveEditedUser(*current, form);
        else if (m_dialog)
            m_dialog->showProblem(QStringLiteral("Could not update user: This account no longer exists."));
    });
    dialog->open();
}

void UsersPage::saveEditedUser(const User &user, const UserForm &form)
{
    QPointer<UserDialog> dialog = m_dialog;
    if (!dialog)
        return;
    if (auto problem = UsersPageModel::editProblem(form, user, m_users)) {
        dialog->showProblem(*problem);
        return;
    }
    dialog->showProblem({});
    dialog->setBusy(true);
    const bool primary = UsersPageModel::isPrimary(user);
    UserAccountChange change;
    change.id = user.id;
    change.fullName = form.fullName.trimmed();
    change.username = form.username.trimmed();
    change.email = optionalEmail(form.email);
    change.role = UsersPageModel::editedRole(form, user);
    if (primary)
        change.active = true;
    const QString details = primary
                                ? QStringLiteral("Updated Primary Administrator: %1").arg(*change.username)
                                : QStringLiteral("Updated user: %1 (%2)").arg(*change.username, *change.role);
    const Activity entry = ActivityLogService::entry(QStringLiteral("Edit User"), details, kModule);
    ActionStep::write(
        this,
        hashIfTyped(form.password.trimmed())
            .then(uiContext(),
                  [change, entry](const QString &hash) mutable {
                      if (!hash.isEmpty())
                          change.passwordHash = hash;
                      return UserActivityStore().changeUserAccount(change, entry);
                  })
            .unwrap(),
        ActionOutcome<User>{QStringLiteral("Could not update user"),
                            [](const User &) { return QStringLiteral("User updated successfully."); },
                            [dialog](const User &updated) {
                                if (dialog)
                                    dialog->accept();
                                // The signed-in account follows at once; a lowered role
                                // can take this page away, so this comes after the message.
                                if (isSignedIn(updated.id))
                                    CurrentUserSession::instance().setCurrentUser(updated);
                            },
                            [dialog](const QString &) {
                                if (dialog)
                                    dialog->setBusy(false);
                            },
                            dialogOrPage(this, dialog)});
}

void UsersPage::setUserActive(RowId id, bool active)
{
    const std::optional<User> user = userById(id);
    if (!user)
        return;
    if (auto problem = UsersPageModel::activeChangeProblem(*user, active, m_users)) {
        showMessage(*problem);
        return;
    }
    if (!active && isSignedIn(id)) {
        QuestionDialog question(
            QStringLiteral("Deactivate your own account?"),
            QStringLiteral("You will be signed out and cannot sign in again until another "
                           "administrator activates your account."),
            QStringLiteral("Deactivate"), QuestionDialog::Tone::Danger, this);
        if (question.exec() != QDialog::Accepted)
            return;
    }
    UserAccountChange change;
    change.id = id;
    change.active = active;
    applyChange(change, active ? QStringLiteral("Activate User") : QStringLiteral("Deactivate User"),
                QStringLiteral("User: %1").arg(user->username),
                active ? QStringLiteral("User activated.") : QStringLiteral("User deactivated."),
                QStringLiteral("Could not update user"));
}

void UsersPage::applyChange(const UserAccountChange &change, const QString &action, const QString &details,
                            const QString &done, const QString &failurePrefix)
{
    ActionStep::write(
        this,
        UserActivityStore().changeUserAccount(change, ActivityLogService::entry(action, details, kModule)),
        ActionOutcome<User>{failurePrefix,
                            [done](const User &) { return done; },
                            [this](const User &updated) {
                                if (isSignedIn(updated.id)) {
                                    if (updated.active)
                                        CurrentUserSession::instance().setCurrentUser(updated);
                                    else
                                        signOutAfterOwnChange();
                                }
                            },
                            {},
                            {}});
}

void UsersPage::confirmDeleteUser(RowId id)
{
    const std::optional<User> user = userById(id);
    if (!user)
        return;
    if (auto problem = UsersPageModel::deleteProblem(*user, m_users)) {
        showMessage(*problem);
        return;
    }
    const bool self = isSignedIn(id);
    QString text = QStringLiteral("This will permanently delete \"%1\".").arg(user->fullName);
    if (self)
        text += QStringLiteral(" This is your own account: you will be signed out.");
    auto *question = new QuestionDialog(QStringLiteral("Delete user?"), text, QStringLiteral("Delete"),
                                        QuestionDialog::Tone::Danger, this);
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setObjectName(QStringLiteral("deleteUserDialog"));
    const QString username = user->username;
    connect(question, &QDialog::accepted, this, [this, id, username, self] {
        ActionStep::write(
            this,
            UserActivityStore().removeUserAccount(
                id, ActivityLogService::entry(QStringLiteral("Delete User"),
                                              QStringLiteral("Deleted user: %1").arg(username), kModule)),
            ActionOutcome<void>{QStringLiteral("Could not delete user"),
                                [](std::monostate) { return QStringLiteral("User deleted."); },
                                [this, self](std::monostate) {
                                    if (self)
                                        signOutAfterOwnChange();
                                },
                                {},
                                {}});
    });
    question->open();
}

bool UsersPage::isSignedIn(RowId id)
{
    const auto &current = CurrentUserSession::instance().currentUser();
    return current && current->id == id;
}

void UsersPage::signOutAfterOwnChange()
{
    if (FinanceShell *shell = FinanceShell::of(this))
        shell->logout();
    else
        CurrentUserSession::instance().setCurrentUser(std::nullopt);
}

void UsersPage::showMessage(const QString &message)
{
    PageMessageBar::showMessage(this, message);
}

} // namespace qf
