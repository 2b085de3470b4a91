#pragma once

#include "data/backups/backup_names.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <sys/types.h>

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

// The system calls that give a checked copy its name. Tests put others in
// to play a file system without hard links or file modes (FAT, exFAT); a
// member left empty is the system's own call.
struct BackupFileCalls {
    int (*link)(const char *from, const char *to) = nullptr;
    // A rename that never replaces `to`: EEXIST when `to` exists, EINVAL or
    // ENOSYS where the system or the file system cannot do it.
    int (*renameNoReplace)(const char *from, const char *to) = nullptr;
    int (*chmod)(const char *path, mode_t mode) = nullptr;
};
void setBackupFileCalls(const BackupFileCalls &calls);

// How far a backup has come: written by the threads that make it, read by
// whoever shows it (the Backups page looks a few times a second).
class BackupProgress final
{
public:
    enum class Phase { Copying, Checking };

    Phase phase() const { return Phase(m_phase.load()); }
    // Of the copy, 0 to 100.
    int percent() const { return m_percent.load(); }

    void copied(int pages, int totalPages);
    void checking() { m_phase.store(int(Phase::Checking)); }

private:
    std::atomic<int> m_phase{int(Phase::Copying)};
    std::atomic<int> m_percent{0};
};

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
    // Run on the copy's own connection before its integrity_check. The check
    // visits every index entry's row: with pages mapped and a cache that
    // holds the file it reads each page once instead of re-reading them
    // through the default 2 MB cache (about half the time on ten years of
    // data).
    static constexpr const char *kCheckPragmas[] = {"PRAGMA mmap_size = 1073741824",
                                                    "PRAGMA cache_size = -262144"};

    // The ".sqlite" files (any letter case) directly in `folder`, newest
    // modification first; an absent folder gives an empty list.
    static QList<BackupFile> listBackups(const QString &folder);

    // Backs up `database` into `folder` under the kind's name for `now`
    // ("_2", "_3", … when that name is taken). The work runs off the calling
    // thread; the future gives the new file's path or fails with a message
    // fit for the user. `progress`, when given, follows the copy and the check.
    static QFuture<QString> createBackup(AppDatabase &database, const QString &folder, const QString &slug,
                                         BackupKind kind, const QDateTime &now,
                                         std::shared_ptr<BackupProgress> progress = {});
    // The same, waiting for the result on the calling thread (a worker
    // thread: never the UI or the database thread).
    static QString createBackupHere(AppDatabase &database, const QString &folder, const QString &slug,
                                    BackupKind kind, const QDateTime &now);
    // The same into the Backups folder, named after the organization.
    static QFuture<QString> createBackup(BackupKind kind, std::shared_ptr<BackupProgress> progress = {});

    // Moves a complete, closed copy at `tempPath` into `folder` under the
    // first free name from `slug`, `kind`, `timestamp`; checks it first and
    // removes it when anything fails. Returns the published path.
    static QString publishBackup(const QString &tempPath, const QString &folder, const QString &slug,
                                 BackupKind kind, const QString &timestamp);

    // Deletes the automatic backups beyond the newest `keep` (by the time in
    // their names); others are never touched. Returns the deleted file names.
    static QStringList pruneAutomaticBackups(const QString &folder, int keep);
    // True when `folder` holds an automatic backup whose name says it was
    // made on `day` (local).
    static bool hasAutomaticBackupOn(const QString &folder, const QDate &day);

    // A fresh temporary path in the folder's private in-progress folder.
    static QString startTempFile(const QString &folder);
    // Makes a file readable and writable by its owner only (where the file
    // system keeps modes per file), and flushes it.
    static void secureAndFlush(const QString &path);
    // Makes the entries of a folder durable after a rename.
    static void syncFolder(const QString &folder);
};

} // namespace qf
