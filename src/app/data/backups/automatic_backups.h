#pragma once

#include <QDate>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

namespace qf {

class AppDatabase;

// One automatic backup a day, made at the first sign-in of the day, keeping
// the newest kKeep automatic backups; backups made by hand or before a
// restore are never deleted here. On unless the settings file says
// "automaticBackups": false.
class AutomaticBackups final
{
public:
    static constexpr int kKeep = 14;
    static constexpr char kSettingKey[] = "automaticBackups";

    static bool isEnabled();
    // Throws std::runtime_error when the settings file cannot be written.
    static void setEnabled(bool enabled);

    // What one sign-in does: when no automatic backup of `today` exists in
    // `folder`, makes one and prunes the old ones. Gives the new file's path,
    // or an empty text when nothing was due.
    static QFuture<QString> runIfDue(AppDatabase &database, const QString &folder, const QString &slug,
                                     const QDateTime &now);

    // Called at each sign-in: runs the daily backup in the background when
    // enabled and due. Never fails; how it went is kept in
    // AutomaticBackupStatus, which the Backups page and the dashboard show.
    static void startForSignIn();
};

// How this run's latest automatic backup went, for the pages that warn about
// a failure. Lives on the UI thread. Kept in memory only: a failed day has no
// automatic backup, so the next sign-in (today or after a restart) tries
// again and sets it afresh.
class AutomaticBackupStatus final : public QObject
{
    Q_OBJECT
public:
    static AutomaticBackupStatus &instance();

    // The error's text; empty when the latest one worked or none ran.
    QString failure() const { return m_failure; }
    // "The automatic backup failed: {error}", or empty.
    QString notice() const;

    void setFailure(const QString &error);
    void clear() { setFailure({}); }

Q_SIGNALS:
    void changed();

private:
    QString m_failure;
};

} // namespace qf
