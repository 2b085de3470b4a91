/*
 * Makes, publishes, lists and prunes database backups. A backup starts with startTempFile, which
 * clears old leftovers and picks a path in the private folder; the database copies itself there,
 * and publishBackup checks, protects and flushes the copy before linking it into the visible
 * folder. createBackup runs that last part on the thread pool, while createBackupHere does it on
 * the calling thread. Pruning and the daily check both build on listBackups and go by file names
 * to tell automatic backups from others.
 */
#include "core/services/backup_service.h"

#include "core/async/user_message.h"
#include "core/services/app_paths.h"
#include "core/time/clock.h"
#include "database/database_provider.h"
#include "database/settings_file.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace qf {
namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QString inProgressFolder(const QString &folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(BackupService::kInProgressFolder));
    if (!QDir().mkpath(path))
        fail(QStringLiteral("Could not create the folder %1.").arg(path));
    // Others cannot reach a copy while it is still being written or checked.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Leftovers of a backup that died on the way; an hour is far longer than any
// backup in progress takes.
void clearLeftovers(const QString &privateFolder)
{
    const QDateTime cutoff = QDateTime::currentDateTime().addSecs(-3600);
    const QFileInfoList entries = QDir(privateFolder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // Younger files stay, because another backup may be writing its own copy here right now. A
        // removal that fails is ignored and tried again by the next backup.
        if (entry.lastModified() < cutoff)
            QFile::remove(entry.absoluteFilePath());
    }
}

void checkIntegrity(const QString &path)
{
    try {
        // Opened read-only, so the check cannot change the copy it judges.
        SQLite::Database copy(path.toStdString(), SQLite::OPEN_READONLY);
        // The check visits every index entry's row: with pages mapped and a
        // cache that holds the file it reads each page once instead of
        // re-reading them through the default 2 MB cache (about half the time
        // on ten years of data).
        copy.exec("PRAGMA mmap_size = 1073741824");
        // A negative cache_size counts KiB rather than pages: 262144 KiB is 256 MiB.
        copy.exec("PRAGMA cache_size = -262144");
        // SQLite answers with the single row "ok" or with rows of problems, of which the first is
        // read here. The error thrown by fail is a plain std::runtime_error, so the handler below
        // lets it through unchanged.
        const std::string result = copy.execAndGet("PRAGMA integrity_check").getString();
        if (result != "ok")
            fail(QStringLiteral("The backup copy failed its integrity check (%1).")
                     .arg(QString::fromStdString(result)));
    } catch (const SQLite::Exception &e) {
        fail(QStringLiteral("The backup copy could not be checked: %1").arg(userMessage(e)));
    }
}

QString currentSlug()
{
    return organizationBackupSlug(
        SettingsFile::readText(QString::fromLatin1(settings_keys::organizationName)));
}

// Atomic because steps are reached on worker threads while the hook may be set from another one.
std::atomic<backup_steps::Hook> stepHook{nullptr};

} // namespace

void backup_steps::setHook(Hook hook)
{
    stepHook.store(hook);
}

void backup_steps::reach(const char *step)
{
    // Loaded once into a local, so a hook reset between the test and the call cannot lead to a
    // call through null.
    if (const Hook hook = stepHook.load())
        hook(step);
}

QList<BackupFile> BackupService::listBackups(const QString &folder)
{
    QList<BackupFile> files;
    // Only files directly in the folder are taken, so copies inside the in-progress subfolder do
    // not appear.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive))
            continue;
        files.append({entry.absoluteFilePath(), entry.fileName(), entry.size(), entry.lastModified()});
    }
    // The order matters beyond display, since pruning keeps the first entries. For equal
    // modification times the greater name comes first, so "..._101501.sqlite" stands before
    // "..._101500.sqlite".
    std::stable_sort(files.begin(), files.end(), [](const BackupFile &a, const BackupFile &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.fileName > b.fileName;
    });
    return files;
}

void BackupService::secureAndFlush(const QString &path)
{
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        fail(QStringLiteral("Could not protect the file %1.").arg(path));
    // A read-only descriptor is enough for fsync, which flushes the file's data whichever
    // descriptor wrote it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Could not open the file %1.").arg(path));
    // The result is kept in a variable so that the descriptor is closed before a failure throws.
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed)
        fail(QStringLiteral("Could not write the file %1 to disk.").arg(path));
}

void BackupService::syncFolder(const QString &folder)
{
    // Best effort: publishBackup calls this when the backup already has its name, so a folder that
    // cannot be opened does not turn a finished backup into a failure.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString BackupService::publishBackup(const QString &tempPath, const QString &folder, const QString &slug,
                                     BackupKind kind, const QString &timestamp)
{
    try {
        backup_steps::reach("backup copied");
        // Check and flush come before the link: once a name shows in the list, its content has
        // passed the check and been flushed to disk.
        checkIntegrity(tempPath);
        backup_steps::reach("backup checked");
        secureAndFlush(tempPath);
        backup_steps::reach("backup flushed");
        // link() never replaces an existing file, so two backups of the same
        // second each get a name of their own ("_2", "_3", …).
        for (int number = 1; number < 1000; ++number) {
            const QString target = QDir(folder).filePath(backupFileName(slug, kind, timestamp, number));
            // A hard link gives the same data a second name in one step, so a half-written file
            // cannot appear under the target. It needs both names on one file system, which holds
            // for the private folder inside the target folder. The owner-only permissions come
            // along, as they belong to the file and not to the name.
            if (::link(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) == 0) {
                backup_steps::reach("backup linked");
                // Removes only the temporary name; the data lives on under the target.
                QFile::remove(tempPath);
                syncFolder(folder);
                backup_steps::reach("backup published");
                return target;
            }
            // Only a taken name is worth another number. Other errors end the loop at once, with
            // errno telling the user why.
            if (errno != EEXIST)
                fail(QStringLiteral("Could not save the backup in %1: %2")
                         .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
        }
        fail(QStringLiteral("Too many backups were made in the same second."));
    } catch (...) {
        // Removes the copy right away on failure instead of leaving it to clearLeftovers an hour
        // or more later.
        QFile::remove(tempPath);
        throw;
    }
}

namespace {

// A step inside SQLite's page copy, for the crash tests.
void reachCopying(int copiedPages, int totalPages)
{
    // Reported only while pages remain; the complete copy is announced by publishBackup as "backup
    // copied".
    if (copiedPages < totalPages)
        backup_steps::reach("backup copying");
}

} // namespace

QString BackupService::startTempFile(const QString &folder)
{
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Could not create the folder %1.").arg(folder));
    const QString privateFolder = inProgressFolder(folder);
    clearLeftovers(privateFolder);
    // A fresh UUID per call keeps two backups running at once from writing to the same file. Only
    // the path is made here, not the file.
    return QDir(privateFolder)
        .filePath(QStringLiteral("%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

QFuture<QString> BackupService::createBackup(AppDatabase &database, const QString &folder,
                                             const QString &slug, BackupKind kind, const QDateTime &now)
{
    // Taken from now before the copy starts, so the name does not depend on how long the work
    // takes.
    const QString timestamp = backupTimestamp(now);
    QString tempPath;
    try {
        tempPath = startTempFile(folder);
    } catch (...) {
        // Handed on as a failed future, so callers find a folder error in the same place as a
        // failed copy.
        return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
    }
    // The integrity check reads the whole copy: it runs on the thread pool,
    // so neither the window nor the database connection waits for it.
    return database.backupTo(tempPath, reachCopying).then(QtFuture::Launch::Async, [=] {
        // Runs only when the copy succeeded; otherwise the future carries on the failure of
        // backupTo. The strings are captured by value, because the caller's references may be gone
        // by then.
        return publishBackup(tempPath, folder, slug, kind, timestamp);
    });
}

QString BackupService::createBackupHere(AppDatabase &database, const QString &folder, const QString &slug,
                                        BackupKind kind, const QDateTime &now)
{
    const QString tempPath = startTempFile(folder);
    database.backupTo(tempPath, reachCopying).waitForFinished(); // rethrows the backup's failure
    return publishBackup(tempPath, folder, slug, kind, backupTimestamp(now));
}

QFuture<QString> BackupService::createBackup(BackupKind kind)
{
    QString folder;
    try {
        folder = AppPaths::backupsDirectory();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
    }
    return createBackup(appDatabase(), folder, currentSlug(), kind, Clock::now());
}

QStringList BackupService::pruneAutomaticBackups(const QString &folder, int keep)
{
    QStringList deleted;
    int kept = 0;
    for (const BackupFile &file : listBackups(folder)) {
        if (backupKindOfFileName(file.fileName) != BackupKind::Automatic)
            continue;
        // Files come newest first and only automatic ones are counted: with keep 14 and 16
        // automatic backups, the two oldest are deleted, however many manual ones lie between.
        if (kept < keep) {
            ++kept;
            continue;
        }
        // A file that cannot be removed is left out of the result and is tried again at the next
        // pruning.
        if (QFile::remove(file.path))
            deleted << file.fileName;
    }
    return deleted;
}

bool BackupService::hasAutomaticBackupOn(const QString &folder, const QDate &day)
{
    // Goes by the date in the name, as in "_auto_20240105_", not by the modification time, which
    // copying a file may change.
    const QString stamp = QStringLiteral("_auto_%1_").arg(day.toString(QStringLiteral("yyyyMMdd")));
    const QList<BackupFile> files = listBackups(folder);
    return std::any_of(files.begin(), files.end(), [&](const BackupFile &file) {
        return file.fileName.contains(stamp, Qt::CaseInsensitive);
    });
}

} // namespace qf
