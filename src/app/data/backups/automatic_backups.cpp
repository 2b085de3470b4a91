/*
 * Decides whether a daily backup is due, makes it and remembers how it went. startForSignIn()
 * checks the setting, then runIfDue() looks in the folder for a backup of that day, creates one if
 * there is none and prunes the old ones. The outcome comes back through uiContext() to
 * AutomaticBackupStatus, which holds the failure text and emits changed().
 */
#include "data/backups/automatic_backups.h"

#include "base/async/ui_continuation.h"
#include "base/async/user_message.h"
#include "base/time/clock.h"
#include "data/backups/app_paths.h"
#include "data/backups/backup_service.h"
#include "data/database/database_provider.h"
#include "data/settings/settings_file.h"

#include <QFileInfo>

namespace qf {

bool AutomaticBackups::isEnabled()
{
    const std::optional<QVariant> value = SettingsFile::read().rawValue(QString::fromLatin1(kSettingKey));
    // Only a stored boolean false turns backups off; a missing key or a value of another type,
    // such as the text "false", counts as on.
    return !value || value->typeId() != QMetaType::Bool || value->toBool();
}

void AutomaticBackups::setEnabled(bool enabled)
{
    OrganizationSettings settings = SettingsFile::read();
    settings.setBool(QString::fromLatin1(kSettingKey), enabled);
    SettingsFile::write(settings);
    if (!enabled)
        AutomaticBackupStatus::instance().clear(); // no longer a task left undone
}

QFuture<QString> AutomaticBackups::runIfDue(AppDatabase &database, const QString &folder, const QString &slug,
                                            const QDateTime &now)
{
    if (BackupService::hasAutomaticBackupOn(folder, now.toLocalTime().date()))
        return QtFuture::makeReadyFuture(QString());
    return BackupService::createBackup(database, folder, slug, BackupKind::Automatic, now)
        .then([folder](const QString &path) {
            // Runs only after the new backup succeeded, so a failed one deletes nothing; with 15
            // automatic backups the oldest goes.
            BackupService::pruneAutomaticBackups(folder, kKeep);
            return path;
        });
}

void AutomaticBackups::startForSignIn()
{
    // One at a time: a second sign-in while the first backup runs would not
    // yet see its file and make another.
    static bool running = false;
    // The flag has no lock: call this on the UI thread, where the continuations reset it.
    if (running || !isEnabled())
        return;
    try {
        const QString slug = organizationBackupSlug(
            SettingsFile::readText(QString::fromLatin1(settings_keys::organizationName)));
        running = true;
        runIfDue(appDatabase(), AppPaths::backupsDirectory(), slug, Clock::now())
            .then(uiContext(),
                  [](const QString &made) {
                      running = false;
                      if (!made.isEmpty())
                          AutomaticBackupStatus::instance().clear();
                  })
            .onFailed(uiContext(), [](const std::exception &error) {
                running = false;
                AutomaticBackupStatus::instance().setFailure(userMessage(error));
            });
    } catch (const std::exception &error) {
        running = false;
        AutomaticBackupStatus::instance().setFailure(userMessage(error));
    }
}

AutomaticBackupStatus &AutomaticBackupStatus::instance()
{
    static AutomaticBackupStatus status;
    return status;
}

QString AutomaticBackupStatus::notice() const
{
    return m_failure.isEmpty() ? QString() : QStringLiteral("The automatic backup failed: %1").arg(m_failure);
}

void AutomaticBackupStatus::setFailure(const QString &error)
{
    // The same error again, or clearing an empty status, emits no signal.
    if (error == m_failure)
        return;
    m_failure = error;
    Q_EMIT changed();
}

} // namespace qf
