/*
 * Finishes the setup wizard as a chain of futures: hash the new password and recovery key in the
 * background, save the administrator and lists to the database, then write the settings file. The
 * proof is assembled before the chain starts and travels with it. Each step takes its input from
 * the one before, so a failure skips everything after it.
 */
#include "ui/pages/setup/setup_finisher.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/security/password_hasher.h"
#include "data/security/recovery_key.h"

#include <QFile>
#include <QObject>
#include <QRegularExpression>

namespace qf {
namespace {

// Carries both results of the background step together, since the database step needs the password
// hash and the settings step the other one.
struct Hashes {
    QString password;
    QString recoveryKey;
};

} // namespace

QString SetupFinisher::recoveryKeyHashOnRecord()
{
    const QString stored = RecoveryKey::storedHash();
    if (!stored.isEmpty())
        return stored;
    QFile file(SettingsFile::filePath());
    // A file that cannot be opened counts as having no hash on record.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Matches the quoted key, a colon and a complete quoted value, with optional blanks around the
    // colon. A value cut off before its closing quote, or containing a backslash, does not match.
    static const QRegularExpression pattern(
        QStringLiteral("\"%1\"\\s*:\\s*\"([^\"\\\\]+)\"").arg(RecoveryKey::settingsKey()));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(file.readAll()));
    const QString found = match.hasMatch() ? match.captured(1) : QString();
    // Text found in a damaged file could be anything, so it is returned only if it has the form of
    // a password hash.
    return PasswordHasher::isHash(found) ? found : QString();
}

SetupProof SetupFinisher::proofOf(const QString &username, const QString &password,
                                  const QString &recoveryKey)
{
    SetupProof proof;
    proof.recoveryKey = RecoveryKey::normalized(recoveryKey);
    // A recovery key takes precedence: when one is given, the username and password are not copied
    // into the proof.
    if (proof.usesRecoveryKey()) {
        proof.recoveryKeyHash = recoveryKeyHashOnRecord();
    } else {
        proof.username = username.trimmed();
        proof.password = password.trimmed();
    }
    return proof;
}

QFuture<User> SetupFinisher::run(QObject *owner, const SetupRequest &request)
{
    // Copied out so that the background task owns its data and does not depend on the caller's
    // request staying alive.
    const QString password = request.admin.password;
    const QString key = request.recoveryKey;
    const SetupLists lists{request.donationCategories, request.expenseCategories, request.funds};
    const SetupProof proof = proofOf(request.proofUsername, request.proofPassword, request.proofRecoveryKey);
    return runInBackground([password, key] {
               return Hashes{PasswordHasher::hash(password), RecoveryKey::hash(key)};
           })
        .then(uiContext(), guarded(owner,
                                   [lists, request, proof](const Hashes &hashes) {
                                       const SetupAdministrator admin{
                                           request.admin.fullName, request.admin.username,
                                           request.admin.email, hashes.password, request.admin.password};
                                       // The store attributes the entry to the administrator it saves.
                                       const ActivityLogsCompanion completion = ActivityLogService::entry(
                                           QStringLiteral("Initial Setup Completed"),
                                           QStringLiteral("Organization: %1")
                                               .arg(request.organization.organizationName.trimmed()),
                                           QStringLiteral("Setup"));
                                       // The store returns a future of its own, which is why
                                       // unwrap() follows. The pair takes the hashes past the
                                       // database step, as the last step still needs one.
                                       return SetupStore()
                                           .saveSetup(lists, admin, proof, completion)
                                           .then([hashes](const User &administrator) {
                                               return std::pair(administrator, hashes);
                                           });
                                   }))
        .unwrap()
        .then(uiContext(), guarded(owner, [request](const std::pair<User, Hashes> &done) {
                  // Last: a settings file that says setup is complete is written
                  // only once the database holds the administrator, so a failed
                  // setup is retried from the wizard, never the login page.
                  OrganizationSettings settings =
                      SettingsFile::wizardSettings(request.organization, Clock::now());
                  // Until this file is written, it keeps the previous key's hash, which
                  // recoveryKeyHashOnRecord goes on finding when a failed setup is retried.
                  settings.setText(RecoveryKey::settingsKey(), done.second.recoveryKey);
                  SettingsFile::write(settings);
                  return done.first;
              }));
}

} // namespace qf
