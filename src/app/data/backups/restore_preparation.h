#pragma once

#include "data/backups/backup_service.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <stdexcept>

namespace qf {

class AppDatabase;

// A chosen file that is not fit to restore; its message is the whole text
// for the user ("This file is not a Quillmoor Finance backup: …").
class RestoreRefused final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The activity-log entry written into the prepared file, so the restart
// that swaps it in does not erase the record of the restore.
struct RestoreLogEntry {
    std::optional<qint64> userId;
    QString userName;
    QString userRole;
    QString details;
    qint64 createdAt = 0; // Unix seconds
};

// A prepared restore that the next start will apply.
struct WaitingRestore {
    QString backupFileName; // empty when the pending file does not say
    QDateTime preparedAt;
};

struct PreparedRestore {
    QString backupFileName;
    QString safetyBackupFileName; // empty without a safety backup
    bool usersPreserved = false;
};

// Prepares a restore that the next start completes: the chosen backup is
// checked, the live database's users are read, an optional "pre_restore"
// backup is made, and the pending file is written under a temporary name,
// given today's users and the log entry, checked, and renamed into place.
// Nothing is left behind when a step fails.
class RestorePreparation final
{
public:
    // The users as the pending file receives them: id, full_name, username,
    // email, password, role, active.
    using Users = QList<QVariantList>;

    // Throws RestoreRefused with the user's text when `path` is not a backup
    // of this program (see checkDatabaseFile).
    static void checkBackupFile(const QString &path);

    // Reads the users of the live database through its connection; blocks, so
    // never on the UI or database thread. A failure throws (a restore must then
    // not go on); an empty list only when the database has no users table.
    static Users readCurrentUsers(AppDatabase &database);

    // Writes the pending file at `pendingPath` from `backupPath`: a temporary
    // file beside it first, renamed into place only when complete. `users`
    // replace the backup's when not empty.
    static void writePendingFile(const QString &backupPath, const QString &pendingPath, const Users &users,
                                 const RestoreLogEntry &entry);

    // "Prepared restore: {name}[ | Safety backup: {safety}] | Current users preserved: Yes."
    static QString logDetails(const QString &backupFileName, const QString &safetyBackupFileName,
                              bool usersPreserved);

    // The whole preparation on the real folders, off the UI thread.
    static QFuture<PreparedRestore> prepare(const QString &backupPath, bool safetyBackup);

    // Internal folder / quillmoor_finance_pending_restore.sqlite.
    static QString pendingRestorePath();
    // Internal folder / quillmoor_finance_previous.sqlite: the database as it
    // was before the last completed restore.
    static QString previousDatabasePath();

    // The restore prepared earlier, if one waits; reads the pending file, so
    // never on the UI thread.
    static std::optional<WaitingRestore> waitingRestore();
    // Deletes the pending file so that the next start restores nothing; gives
    // the name of the backup it was prepared from (empty when unknown).
    // Throws when the file cannot be deleted.
    static QString cancelWaitingRestore();
    // The previous database as an entry of the backups list, if it exists.
    static std::optional<BackupFile> previousDatabase();
};

} // namespace qf
