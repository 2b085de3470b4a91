#include "modules/setup/setup_finisher.h"

#include "core/session/current_user_session.h"
#include "core/time/clock.h"
#include "database/database_provider.h"
#include "modules/auth/background_task.h"
#include "modules/auth/recovery_key.h"
#include "services/activity_log_service.h"
#include "services/password_hasher.h"

#include <QObject>
#include <QPair>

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

QFuture<User> saveAdministrator(QObject *context, const SetupRequest &request, const QString &passwordHash)
{
    AppDatabase &db = appDatabase();
    const auto admin = request.admin;
    return db.getUserByUsername(admin.username)
        .then(context,
              [&db, admin, passwordHash, context](const std::optional<User> &existing) -> QFuture<User> {
                  if (existing) {
                      // The seeded "admin" (or an earlier attempt) keeps its id,
                      // username and creation time.
                      User updated = *existing;
                      updated.fullName = admin.fullName;
                      updated.email = admin.email;
                      updated.password = passwordHash;
                      updated.role = QStringLiteral("Admin");
                      updated.active = true;
                      return db.updateUser(updated).then(context, [updated](bool) { return updated; });
                  }
                  UsersCompanion row;
                  row.fullName = admin.fullName;
                  row.username = admin.username;
                  row.email = OptionalText(admin.email);
                  row.password = passwordHash;
                  row.role = QStringLiteral("Admin");
                  row.active = true;
                  return db.insertUser(row)
                      .then(context,
                            [&db, context](RowId id) {
                                return db.getAllUsers().then(context, [id](const QList<User> &users) {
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
QFuture<User> logCompletion(QObject *context, const User &administrator, const QString &organizationName)
{
    auto &session = CurrentUserSession::instance();
    session.setCurrentUser(administrator);
    QFuture<void> logged = ActivityLogService::log(QStringLiteral("Initial Setup Completed"),
                                                   QStringLiteral("Organization: %1").arg(organizationName),
                                                   QStringLiteral("Setup"));
    session.setCurrentUser(std::nullopt);
    return logged.then(context, [administrator] { return administrator; });
}

} // namespace

QFuture<User> SetupFinisher::run(QObject *context, const SetupRequest &request)
{
    const QString password = request.admin.password;
    const QString key = request.recoveryKey;
    return runInBackground([password, key] {
               return Hashes{PasswordHasher::hash(password), RecoveryKey::hash(key)};
           })
        .then(context,
              [context, request](const Hashes &hashes) {
                  OrganizationSettings settings =
                      SettingsFile::wizardSettings(request.organization, Clock::now());
                  settings.setText(RecoveryKey::settingsKey(), hashes.recoveryKey);
                  SettingsFile::write(settings);

                  AppDatabase &db = appDatabase();
                  return db
                      .customStatementsInTransaction(donationCategoryStatements(request.donationCategories))
                      .then(context,
                            [&db, request] {
                                return db.customStatementsInTransaction(
                                    expenseCategoryStatements(request.expenseCategories));
                            })
                      .unwrap()
                      .then(context,
                            [&db, request] {
                                return db.customStatementsInTransaction(fundStatements(request.funds));
                            })
                      .unwrap()
                      .then(context,
                            [context, request, hashes] {
                                return saveAdministrator(context, request, hashes.password);
                            })
                      .unwrap()
                      .then(context,
                            [context, request](const User &administrator) {
                                return logCompletion(context, administrator,
                                                     request.organization.organizationName.trimmed());
                            })
                      .unwrap();
              })
        .unwrap();
}

} // namespace qf
