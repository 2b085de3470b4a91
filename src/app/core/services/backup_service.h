#pragma once

#include "core/services/backup_names.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

namespace qf {

class AppDatabase;

// One file of the Backups folder as the list shows it.
struct BackupFile {
    QString path;
    QString fileName;
    qint64 size = 0;
    QDateTime modified;
};

// Named points of a backup and of a restore preparation. The fault tests
// kill a child process (SIGKILL) at each of them; nothing else sets a hook.
namespace backup_steps {
using Hook = void (*)(const char *step);
void setHook(Hook hook);
void reach(const char *step);
} // namespace backup_steps

// Backups of the live database into the Backups folder. A backup is taken
// through the database's own connection with SQLite's online backup (never a
// copy of the file under a writer), into a private folder beside the list,
// checked with integrity_check, made readable by its owner only and flushed;
// only then does it get its name in the list. A crash or a full disk on the
// way leaves no file in the list, only leftovers in the private folder that
// the next backup clears.
class BackupService final
{
public:
    // Only files that reached the list; the private folder holds the rest.
    static constexpr char kInProgressFolder[] = ".in_progress";

    // The ".sqlite" files (any letter case) directly in `folder`, newest
    // modification first; an absent folder gives an empty list.
    static QList<BackupFile> listBackups(const QString &folder);

    // Backs up `database` into `folder` under the kind's name for `now`
    // ("_2", "_3", … when that name is taken). The work runs off the calling
    // thread; the future gives the new file's path or fails with a message
    // fit for the user.
    static QFuture<QString> createBackup(AppDatabase &database, const QString &folder, const QString &slug,
                                         BackupKind kind, const QDateTime &now);
    // The same, waiting for the result on the calling thread (a worker
    // thread: never the UI or the database thread).
    static QString createBackupHere(AppDatabase &database, const QString &folder, const QString &slug,
                                    BackupKind kind, const QDateTime &now);
    // The same into the Backups folder, named after the organization.
    static QFuture<QString> createBackup(BackupKind kind);

    // Moves a complete, closed copy at `tempPath` into `folder` under the
    // first free name from `slug`, `kind`, `timestamp`; checks it first and
    // removes it when anything fails. Returns the published path.
    static QString publishBackup(const QString &tempPath, const QString &folder, const QString &slug,
                                 BackupKind kind, const QString &timestamp);

    // Deletes the automatic backups beyond the newest `keep`; others are never
    // touched. Returns the deleted file names.
    static QStringList pruneAutomaticBackups(const QString &folder, int keep);
    // True when `folder` holds an automatic backup made on `day` (local).
    static bool hasAutomaticBackupOn(const QString &folder, const QDate &day);

    // A fresh temporary path in the folder's private in-progress folder.
    static QString startTempFile(const QString &folder);
    // Makes a file readable and writable by its owner only, and flushes it.
    static void secureAndFlush(const QString &path);
    // Makes the entries of a folder durable after a rename.
    static void syncFolder(const QString &folder);
};

} // namespace qf
