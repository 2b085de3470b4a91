#pragma once

#include <QDate>
#include <QFuture>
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
    // enabled and due. Never fails; a failed automatic backup shows in the
    // Backups page's age warning.
    static void startForSignIn();
};

} // namespace qf
