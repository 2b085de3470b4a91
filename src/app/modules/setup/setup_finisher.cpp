#include "modules/setup/setup_finisher.h"

#include "core/async/background_task.h"
#include "core/async/ui_continuation.h"
#include "core/security/password_hasher.h"
#include "core/session/current_user_session.h"
#include "core/time/clock.h"
#include "database/database_provider.h"
#include "services/activity_log_service.h"
#include "services/recovery_key.h"

#include <QObject>
#include <QPair>
#include <QPointer>

#include <memory>
#include <stdexcept>

namespace qf {
namespace {

using Statements = QList<QPair<QString, QVariantList>>;

struct Hashes {
    QString password;
    QString recoveryKey;
};

// "DELETE FROM table;" and one insert per value, so the list is replaced all
// or nothing. created_at has no SQL default, so it is written here.
Statements replaceListStatements(const QString &table, const QString &insert, const QStringList &values,
                                 const std::function<QVariantList(const QString &, qint64)> &arguments)
{
    Statements statements{{QStringLiteral("DELETE FROM %1;").arg(table), {}}};
    const qint64 now = Clock::now().toSecsSinceEpoch();
    for (const QString &value : values)
        statements.append({insert, arguments(value, now)});
    return statements;
}

Statements donationCategoryStatements(const QStringList &values)
{
    return replaceListStatements(
        QStringLiteral("categories"),
        QStringLiteral("INSERT INTO categories (name, description, active, created_at) VALUES (?, ?, 1, ?);"),
        values, [](const QString &value, qint64 now) {
            return QVariantList{value, QStringLiteral("%1 contribution category.").arg(value), now};
        });
}

Statements expenseCategoryStatements(const QStringList &values)
{
    return replaceListStatements(
        QStringLiteral("expense_categories"),
        QStringLiteral(
            "INSERT INTO expense_categories (name, description, active, created_at) VALUES (?, ?, 1, ?);"),
        values, [](const QString &value, qint64 now) {
            return QVariantList{value, QStringLiteral("%1 expense category.").arg(value), now};
        });
}

Statements fundStatements(const QStringList &values)
{
    return replaceListStatements(
        QStringLiteral("funds"),
        QStringLiteral("INSERT INTO funds (name, description, quickbooks_account, "
                       "active, created_at) VALUES (?, ?, ?, 1, ?);"),
        values, [](const QString &value, qint64 now) {
            return QVariantList{value, QStringLiteral("%1 church fund.").arg(value), value, now};
        });
}

QFuture<User> saveAdministrator(const QPointer<QObject> &owner, const SetupRequest &request,
                                const QString &passwordHash)
{
    AppDatabase &db = appDatabase();
    const auto admin = request.admin;
    return db.getUserByUsername(admin.username)
        .then(uiContext(),
              [&db, admin, passwordHash, owner](const std::optional<User> &existing) -> QFuture<User> {
                  requireOwner(owner);
                  if (existing) {
                      // The seeded "admin" (or an earlier attempt) keeps its id,
                      // username and creation time.
                      User updated = *existing;
                      updated.fullName = admin.fullName;
                      updated.email = admin.email;
                      updated.password = passwordHash;
                      updated.role = QStringLiteral("Admin");
                      updated.active = true;
                      return db.updateUser(updated).then([updated](bool) { return updated; });
                  }
                  UsersCompanion row;
                  row.fullName = admin.fullName;
                  row.username = admin.username;
                  row.email = OptionalText(admin.email);
                  row.password = passwordHash;
                  row.role = QStringLiteral("Admin");
                  row.active = true;
                  return db.insertUser(row)
                      .then(uiContext(),
                            [&db, owner](RowId id) {
                                requireOwner(owner);
                                return db.getAllUsers().then([id](const QList<User> &users) {
                                    for (const User &user : users) {
                                        if (user.id == id)
                                            return user;
                                    }
                                    throw std::runtime_error(
                                        "The new administrator account could not be read.");
                                });
                            })
                      .unwrap();
              })
        .unwrap();
}

// Logs the completion as the new administrator. The entry takes its author
// when it is queued, so nobody stays signed in whatever happens to it.
QFuture<User> logCompletion(const User &administrator, const QString &organizationName)
{
    auto &session = CurrentUserSession::instance();
    session.setCurrentUser(administrator);
    QFuture<void> logged = ActivityLogService::log(QStringLiteral("Initial Setup Completed"),
                                                   QStringLiteral("Organization: %1").arg(organizationName),
                                                   QStringLiteral("Setup"));
    session.setCurrentUser(std::nullopt);
    return logged.then([administrator] { return administrator; });
}

} // namespace

QFuture<User> SetupFinisher::run(QObject *ownerObject, const SetupRequest &request)
{
    const QPointer<QObject> owner(ownerObject);
    const QString password = request.admin.password;
    const QString key = request.recoveryKey;
    return runInBackground([password, key] {
               return Hashes{PasswordHasher::hash(password), RecoveryKey::hash(key)};
           })
        .then(uiContext(),
              [owner, request](const Hashes &hashes) {
                  requireOwner(owner);
                  OrganizationSettings settings =
                      SettingsFile::wizardSettings(request.organization, Clock::now());
                  settings.setText(RecoveryKey::settingsKey(), hashes.recoveryKey);
                  SettingsFile::write(settings);
                  return appDatabase()
                      .customStatementsInTransaction(donationCategoryStatements(request.donationCategories))
                      .then([hashes] { return hashes; });
              })
        .unwrap()
        .then(uiContext(),
              [owner, request](const Hashes &hashes) {
                  requireOwner(owner);
                  return appDatabase()
                      .customStatementsInTransaction(expenseCategoryStatements(request.expenseCategories))
                      .then([hashes] { return hashes; });
              })
        .unwrap()
        .then(uiContext(),
              [owner, request](const Hashes &hashes) {
                  requireOwner(owner);
                  return appDatabase()
                      .customStatementsInTransaction(fundStatements(request.funds))
                      .then([hashes] { return hashes; });
              })
        .unwrap()
        .then(uiContext(),
              [owner, request](const Hashes &hashes) {
                  requireOwner(owner);
                  return saveAdministrator(owner, request, hashes.password);
              })
        .unwrap()
        .then(uiContext(),
              [owner, request](const User &administrator) {
                  requireOwner(owner);
                  return logCompletion(administrator, request.organization.organizationName.trimmed());
              })
        .unwrap();
}

} // namespace qf
