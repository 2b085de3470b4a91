/*
 * Turns stored accounts into the rows and figures of the accounts list, and decides whether an
 * add, edit, delete or activation change may go ahead. No state is kept: each answer comes from
 * the arguments, so a verdict is only as current as the list of users passed in. The checks stop
 * at the first problem and return its text, or nullopt when there is none; saving is left to the
 * caller. Edit, delete and deactivation share one test for the last active administrator.
 */
#include "ui/pages/users/users_page_model.h"

#include "base/domain/password_rules.h"

namespace qf {

QStringList UsersPageModel::roles()
{
    return user_roles::all();
}

// The match is exact, so a stored "treasurer" is not found and becomes "Data Entry". editedRole()
// relies on this too, which keeps an unknown role from being stored by an edit.
QString UsersPageModel::roleForEdit(const QString &stored)
{
    return roles().contains(stored) ? stored : user_roles::dataEntry();
}

BadgeTone UsersPageModel::roleTone(const QString &role)
{
    if (role == user_roles::admin())
        return BadgeTone::Blue;
    if (role == user_roles::treasurer())
        return BadgeTone::Accent;
    return BadgeTone::Grey;
}

UsersView UsersPageModel::view(const QList<User> &users)
{
    UsersView result;
    // Filled through a mutable pointer here, then handed over as a pointer to const, so copies of
    // the view share one list that readers cannot change.
    auto rows = std::make_shared<QList<UserDisplayRow>>();
    rows->reserve(users.size());
    for (const User &user : users) {
        UserDisplayRow row;
        row.id = user.id;
        row.fullName = user.fullName;
        // A null e-mail and one of spaces only both end up empty here, so both count as missing.
        const QString email = user.email.value_or(QString()).trimmed();
        row.emailMissing = email.isEmpty();
        row.emailText = row.emailMissing ? QStringLiteral("No email assigned") : email;
        row.username = user.username;
        row.role = user.role;
        row.roleTone = roleTone(user.role);
        row.active = user.active;
        row.status = user.active ? QStringLiteral("Activo") : QStringLiteral("Inactivo");
        row.statusTone = user.active ? BadgeTone::Green : BadgeTone::Red;
        row.primary = isPrimary(user);
        rows->append(row);
        ++result.total;
        if (user.active)
            ++result.active;
        if (user.role == adminRole())
            ++result.admins;
    }
    result.inactive = result.total - result.active;
    result.recordsText = QStringLiteral("%1 registros").arg(result.total);
    result.rows = std::move(rows);
    return result;
}

std::optional<QString> UsersPageModel::usernameProblem(const QString &username, RowId ownId,
                                                       const QList<User> &users)
{
    // Only the stored name is trimmed here; callers pass theirs already trimmed. With "Ana "
    // stored for another account, "ana" is refused, while the account with ownId may keep its own
    // name.
    for (const User &other : users) {
        if (other.id != ownId && other.username.trimmed().compare(username, Qt::CaseInsensitive) == 0)
            return QStringLiteral("The username \"%1\" is already in use.").arg(username);
    }
    return std::nullopt;
}

std::optional<QString> UsersPageModel::addProblem(const UserForm &form, const QList<User> &users)
{
    const QString password = form.password.trimmed();
    if (form.fullName.trimmed().isEmpty() || form.username.trimmed().isEmpty() || password.isEmpty())
        return QStringLiteral("Full name, username and password are required.");
    if (password.size() < password_rules::kMinimumLength)
        return password_rules::tooShortMessage();
    // Worded as the store's refusal of a taken name would be shown.
    if (auto problem = usernameProblem(form.username.trimmed(), 0, users))
        return QStringLiteral("Could not create user: %1").arg(*problem);
    return std::nullopt;
}

std::optional<QString> UsersPageModel::editProblem(const UserForm &form, const User &user,
                                                   const QList<User> &users)
{
    if (form.fullName.trimmed().isEmpty() || form.username.trimmed().isEmpty())
        return QStringLiteral("Full name and username are required.");
    const QString password = form.password.trimmed();
    if (!password.isEmpty() && password.size() < password_rules::kMinimumLength)
        return password_rules::tooShortMessage();
    if (auto problem = usernameProblem(form.username.trimmed(), user.id, users))
        return QStringLiteral("Could not update user: %1").arg(*problem);
    // Matters only when the edit takes the admin role away; renaming the last active administrator
    // passes.
    if (user.role == adminRole() && editedRole(form, user) != adminRole() && isLastActiveAdmin(user, users))
        return lastAdminMessage();
    return std::nullopt;
}

QString UsersPageModel::editedRole(const UserForm &form, const User &user)
{
    return isPrimary(user) ? adminRole() : roleForEdit(form.role);
}

std::optional<QString> UsersPageModel::deleteProblem(const User &user, const QList<User> &users)
{
    if (isPrimary(user))
        return QStringLiteral("The Primary Administrator cannot be deleted.");
    if (isLastActiveAdmin(user, users))
        return lastAdminMessage();
    return std::nullopt;
}

std::optional<QString> UsersPageModel::activeChangeProblem(const User &user, bool active,
                                                           const QList<User> &users)
{
    // Activating can never reduce the number of active administrators, so it needs no check.
    if (active)
        return std::nullopt;
    if (isPrimary(user))
        return QStringLiteral("The Primary Administrator cannot be deactivated.");
    if (isLastActiveAdmin(user, users))
        return lastAdminMessage();
    return std::nullopt;
}

// An inactive administrator is never the last active one. With A active and B inactive, both
// "Admin", A is protected but B may be deleted.
bool UsersPageModel::isLastActiveAdmin(const User &user, const QList<User> &users)
{
    if (!user.active || user.role != adminRole())
        return false;
    for (const User &other : users) {
        if (other.id != user.id && other.active && other.role == adminRole())
            return false;
    }
    return true;
}

} // namespace qf
