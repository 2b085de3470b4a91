/*
 * Carries the wizard's answers into storage as one chain of futures. The password and recovery key
 * are hashed in the background; the lists, the account, the log entry and the settings file then
 * follow one at a time. Steps that start further asynchronous work return a future of their own,
 * and unwrap() makes the chain wait for that inner future before it goes on. The hashes are passed
 * along as step results, because a continuation sees just what the step before it returned.
 */
#include "modules/setup/setup_finisher.h"

#include "core/async/background_task.h"
#include "core/async/ui_continuation.h"
#include "core/security/password_hasher.h"
#include "core/session/current_user_session.h"
#include "core/time/clock.h"
#include "database/stores/setup_store.h"
#include "database/stores/user_activity_store.h"
#include "services/activity_log_service.h"
#include "services/recovery_key.h"

#include <QObject>

#include <stdexcept>

namespace qf {
namespace {

// Both results of the background step, held together so that one future can carry them. The
// password hash ends up in the account row, the recovery key's hash in the settings file.
struct Hashes {
    QString password;
    QString recoveryKey;
};

// Finds the account by username and updates it, or inserts a new one. Either way the future yields
// the administrator as a User with its id, which logCompletion then needs as the author. Running
// it again with the same username takes the update branch, so a retry adds no second account.
QFuture<User> saveAdministrator(QObject *owner, const SetupRequest &request, const QString &passwordHash)
{
    // Copied because the continuation runs after this function has returned, when the request
    // reference may no longer be valid.
    const auto admin = request.admin;
    return UserActivityStore()
        .getUserByUsername(admin.username)
        .then(uiContext(),
              guarded(
                  owner,
                  [owner, admin, passwordHash](const std::optional<User> &existing) {
                      if (existing) {
                          // The seeded "admin" (or an earlier attempt) keeps its id,
                          // username and creation time.
                          User updated = *existing;
                          updated.fullName = admin.fullName;
                          updated.email = admin.email;
                          updated.password = passwordHash;
                          // Role and active flag are set whatever the account held before, so an
                          // inactive account with this username becomes an active administrator.
                          updated.role = QStringLiteral("Admin");
                          updated.active = true;
                          // Hands on the local copy once the update is done, without reading the
                          // row again. Both branches of this lambda must return QFuture<User>,
                          // since its return type is deduced.
                          return UserActivityStore().updateUser(updated).then([updated] { return updated; });
                      }
                      UsersCompanion row;
                      row.fullName = admin.fullName;
                      row.username = admin.username;
                      row.email = OptionalText(admin.email);
                      row.password = passwordHash;
                      row.role = QStringLiteral("Admin");
                      row.active = true;
                      return UserActivityStore()
                          .insertUser(row)
                          .then(uiContext(),
                                guarded(owner,
                                        [](RowId id) {
                                            // The insert yields just the row id, so the complete
                                            // row is looked up by that id among the users.
                                            return UserActivityStore().getAllUsers().then(
                                                [id](const QList<User> &users) {
                                                    for (const User &user : users) {
                                                        if (user.id == id)
                                                            return user;
                                                    }
                                                    // Throwing fails the future, which keeps the later
                                                    // steps, the settings file among them, from running.
                                                    throw std::runtime_error(
                                                        "The new administrator account could not be read.");
                                                });
                                        }))
                          .unwrap();
                  }))
        .unwrap();
}

// Logs the completion as the new administrator. The entry takes its author
// when it is queued, so nobody stays signed in whatever happens to it.
QFuture<User> logCompletion(const User &administrator, const QString &organizationName)
{
    // Setting the user, queueing the entry and clearing the user happen in one go on the UI
    // thread. Waiting for the entry before clearing would leave the administrator signed in
    // meanwhile.
    auto &session = CurrentUserSession::instance();
    session.setCurrentUser(administrator);
    QFuture<void> logged = ActivityLogService::log(QStringLiteral("Initial Setup Completed"),
                                                   QStringLiteral("Organization: %1").arg(organizationName),
                                                   QStringLiteral("Setup"));
    session.setCurrentUser(std::nullopt);
    // If the log future fails, this continuation is skipped and the failure travels on, so the
    // settings file is not written.
    return logged.then([administrator] { return administrator; });
}

} // namespace

QFuture<User> SetupFinisher::run(QObject *owner, const SetupRequest &request)
{
    const QString password = request.admin.password;
    const QString key = request.recoveryKey;
    const SetupLists lists{request.donationCategories, request.expenseCategories, request.funds};
    // Nothing has been stored at this point, so a failure while hashing leaves the database and
    // the settings file as they were.
    return runInBackground([password, key] {
               return Hashes{PasswordHasher::hash(password), RecoveryKey::hash(key)};
           })
        .then(uiContext(),
              guarded(owner,
                      [lists](const Hashes &hashes) {
                          // The bool result is dropped and the hashes are returned in its place,
                          // because the next step needs them.
                          return SetupStore().applySetupLists(lists).then([hashes](bool) { return hashes; });
                      }))
        .unwrap()
        .then(uiContext(), guarded(owner,
                                   [owner, request](const Hashes &hashes) {
                                       return saveAdministrator(owner, request, hashes.password)
                                           .then([hashes](const User &administrator) {
                                               // The account step uses the password hash alone; the
                                               // pair keeps the recovery key's hash within reach of
                                               // the last step.
                                               return std::pair(administrator, hashes);
                                           });
                                   }))
        .unwrap()
        .then(uiContext(), guarded(owner,
                                   [request](const std::pair<User, Hashes> &done) {
                                       return logCompletion(done.first,
                                                            request.organization.organizationName.trimmed())
                                           .then([done](const User &) { return done; });
                                   }))
        .unwrap()
        .then(uiContext(), guarded(owner, [request](const std::pair<User, Hashes> &done) {
                  // Last: a settings file that says setup is complete is written
                  // only once the database holds the administrator, so a failed
                  // setup is retried from the wizard, never the login page.
                  OrganizationSettings settings =
                      SettingsFile::wizardSettings(request.organization, Clock::now());
                  // Added before the write, so the organization's details and the recovery key's
                  // hash reach the file in the same call.
                  settings.setText(RecoveryKey::settingsKey(), done.second.recoveryKey);
                  SettingsFile::write(settings);
                  return done.first;
              }));
}

} // namespace qf
