#pragma once

#include "base/domain/user_roles.h"
#include "data/database/rows.h"
#include "ui/kit/badge.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qf {

// One account as the list shows it, formatted once per delivery.
struct UserDisplayRow {
    RowId id = 0;
    QString fullName;
    QString emailText; // trimmed e-mail, or "No email assigned"
    bool emailMissing = false;
    QString username;
    QString role; // as stored
    BadgeTone roleTone = BadgeTone::Grey;
    QString status; // "Activo" / "Inactivo"
    BadgeTone statusTone = BadgeTone::Green;
    bool active = true;
    bool primary = false;
};

struct UsersView {
    int total = 0;
    int active = 0;
    int inactive = 0;
    int admins = 0;
    QString recordsText; // "{n} registros"
    std::shared_ptr<const QList<UserDisplayRow>> rows;
};

// What the add and edit dialogs hand over (as typed).
struct UserForm {
    QString fullName;
    QString username;
    QString email;
    QString role;
    QString password;
};

// The Users page's rules, without widgets: the list, the figures, and every
// protection an administrator's change must pass.
class UsersPageModel final
{
public:
    static constexpr RowId kPrimaryAdminId = 1;

    static QStringList roles(); // "Admin", "Treasurer", "Data Entry"
    static QString adminRole() { return user_roles::admin(); }
    static bool isPrimary(const User &user) { return user.id == kPrimaryAdminId; }
    // The role the edit dialog preselects: the stored one when offered, else "Data Entry".
    static QString roleForEdit(const QString &stored);
    static BadgeTone roleTone(const QString &role);

    static UsersView view(const QList<User> &users);

    // The first problem of an add form, none when it may be saved. Names
    // that differ from another account's only in letter case are refused:
    // the password reset finds accounts ignoring case.
    static std::optional<QString> addProblem(const UserForm &form, const QList<User> &users);
    // The same for an edit of `user`; a blank password keeps the old one.
    static std::optional<QString> editProblem(const UserForm &form, const User &user,
                                              const QList<User> &users);
    // The role an edit stores: always "Admin" for the Primary Administrator.
    static QString editedRole(const UserForm &form, const User &user);

    // Refusals of the row actions, none when allowed.
    static std::optional<QString> deleteProblem(const User &user, const QList<User> &users);
    static std::optional<QString> activeChangeProblem(const User &user, bool active,
                                                      const QList<User> &users);

    static QString lastAdminMessage()
    {
        return QStringLiteral("At least one active administrator is required.");
    }

private:
    // Whether user is the only active "Admin" account among users.
    static bool isLastActiveAdmin(const User &user, const QList<User> &users);
    static std::optional<QString> usernameProblem(const QString &username, RowId ownId,
                                                  const QList<User> &users);
};

} // namespace qf
