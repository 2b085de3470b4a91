#include "data/backups/backup_service.h"

#include "base/async/user_message.h"
#include "base/time/clock.h"
#include "data/backups/app_paths.h"
#include "data/database/database_provider.h"
#include "data/settings/settings_file.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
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
        if (entry.lastModified() < cutoff)
            QFile::remove(entry.absoluteFilePath());
    }
}

void checkIntegrity(const QString &path)
{
    try {
        SQLite::Database copy(path.toStdString(), SQLite::OPEN_READONLY);
        for (const char *pragma : BackupService::kCheckPragmas)
            copy.exec(pragma);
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

std::atomic<backup_steps::Hook> stepHook{nullptr};

int systemRenameNoReplace(const char *from, const char *to)
{
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    errno = ENOSYS;
    return -1;
#endif
}

std::mutex fileCallsMutex;
BackupFileCalls fileCallsInUse;

BackupFileCalls fileCalls()
{
    BackupFileCalls calls;
    {
        std::lock_guard lock(fileCallsMutex);
        calls = fileCallsInUse;
    }
    if (!calls.link)
        calls.link = &::link;
    if (!calls.renameNoReplace)
        calls.renameNoReplace = &systemRenameNoReplace;
    if (!calls.chmod)
        calls.chmod = &::chmod;
    return calls;
}

// What a file system answers when it cannot do a call at all, as opposed to
// refusing it this once. FAT and exFAT have no hard links (EPERM) and no
// modes per file (EPERM unless mounted "quiet"); RENAME_NOREPLACE is missing
// from older kernels (ENOSYS) and from some file systems (EINVAL).
bool cannotAtAll(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}
bool hasNoHardLinks(int error)
{
    return error == EPERM || cannotAtAll(error);
}
bool hasNoFileModes(int error)
{
    return error == EPERM || cannotAtAll(error);
}
bool hasNoRenameNoReplace(int error)
{
    return error == EINVAL || cannotAtAll(error);
}

[[noreturn]] void failToSave(const QString &target, int error)
{
    fail(QStringLiteral("Could not save the backup in %1: %2")
             .arg(QFileInfo(target).absolutePath(), QString::fromLocal8Bit(std::strerror(error))));
}

enum class Placed { Done, NameTaken };

// Gives `tempPath` the name `target`, never replacing a file of that name:
// a hard link where the file system has them; else a rename that refuses to
// replace; else, as the last resort, a check for the name and a rename.
Placed placeUnderName(const BackupFileCalls &calls, const QString &tempPath, const QString &target,
                      bool &linksWork)
{
    const QByteArray from = QFile::encodeName(tempPath);
    const QByteArray to = QFile::encodeName(target);
    if (linksWork) {
        if (calls.link(from.constData(), to.constData()) == 0) {
            backup_steps::reach("backup linked");
            QFile::remove(tempPath);
            return Placed::Done;
        }
        const int error = errno;
        if (error == EEXIST)
            return Placed::NameTaken;
        if (!hasNoHardLinks(error))
            failToSave(target, error);
        linksWork = false;
    }
    if (calls.renameNoReplace(from.constData(), to.constData()) == 0) {
        backup_steps::reach("backup linked");
        return Placed::Done;
    }
    const int error = errno;
    if (error == EEXIST)
        return Placed::NameTaken;
    if (!hasNoRenameNoReplace(error))
        failToSave(target, error);
    // Backups of one kind are made one at a time (the busy page, the single
    // automatic run, the single-instance lock), so nothing takes the name
    // between this look and the rename.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return Placed::NameTaken;
    if (::rename(from.constData(), to.constData()) != 0)
        failToSave(target, errno);
    backup_steps::reach("backup linked");
    return Placed::Done;
}

} // namespace

void setBackupFileCalls(const BackupFileCalls &calls)
{
    std::lock_guard lock(fileCallsMutex);
    fileCallsInUse = calls;
}

void BackupProgress::copied(int pages, int totalPages)
{
    m_percent.store(totalPages > 0 ? int(qint64(pages) * 100 / totalPages) : 100);
}

void backup_steps::setHook(Hook hook)
{
    stepHook.store(hook);
}

void backup_steps::reach(const char *step)
{
    if (const Hook hook = stepHook.load())
        hook(step);
}

QList<BackupFile> BackupService::listBackups(const QString &folder)
{
    QList<BackupFile> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (!entry.fileName().endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive))
            continue;
        files.append({entry.absoluteFilePath(), entry.fileName(), entry.size(), entry.lastModified()});
    }
    std::stable_sort(files.begin(), files.end(), [](const BackupFile &a, const BackupFile &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.fileName > b.fileName;
    });
    return files;
}

void BackupService::secureAndFlush(const QString &path)
{
    // Where the file system keeps no modes per file (FAT, exFAT), the folder's
    // mount decides who may read it, and the backup is still made.
    if (fileCalls().chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) != 0 &&
        !hasNoFileModes(errno))
        fail(QStringLiteral("Could not protect the file %1.").arg(path));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(QStringLiteral("Could not open the file %1.").arg(path));
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed)
        fail(QStringLiteral("Could not write the file %1 to disk.").arg(path));
}

void BackupService::syncFolder(const QString &folder)
{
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
        checkIntegrity(tempPath);
        backup_steps::reach("backup checked");
        secureAndFlush(tempPath);
        backup_steps::reach("backup flushed");
        // Two backups of the same second each get a name of their own ("_2",
        // "_3", …): publishing never replaces an existing file.
        const BackupFileCalls calls = fileCalls();
        bool linksWork = true;
        for (int number = 1; number < 1000; ++number) {
            const QString target = QDir(folder).filePath(backupFileName(slug, kind, timestamp, number));
            if (placeUnderName(calls, tempPath, target, linksWork) == Placed::Done) {
                syncFolder(folder);
                backup_steps::reach("backup published");
                return target;
            }
        }
        fail(QStringLiteral("Too many backups were made in the same second."));
    } catch (...) {
        QFile::remove(tempPath);
        throw;
    }
}

namespace {

// A step inside SQLite's page copy, for the crash tests.
void reachCopying(int copiedPages, int totalPages)
{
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
    return QDir(privateFolder)
        .filePath(QStringLiteral("%1.tmp").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

QFuture<QString> BackupService::createBackup(AppDatabase &database, const QString &folder,
                                             const QString &slug, BackupKind kind, const QDateTime &now,
                                             std::shared_ptr<BackupProgress> progress)
{
    const QString timestamp = backupTimestamp(now);
    QString tempPath;
    try {
        tempPath = startTempFile(folder);
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
    }
    // The integrity check reads the whole copy: it runs on the thread pool,
    // so neither the window nor the database connection waits for it.
    auto copied = [progress](int pages, int totalPages) {
        if (progress)
            progress->copied(pages, totalPages);
        reachCopying(pages, totalPages);
    };
    return database.backupTo(tempPath, copied).then(QtFuture::Launch::Async, [=] {
        if (progress)
            progress->checking();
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

QFuture<QString> BackupService::createBackup(BackupKind kind, std::shared_ptr<BackupProgress> progress)
{
    QString folder;
    try {
        folder = AppPaths::backupsDirectory();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
    }
    return createBackup(appDatabase(), folder, currentSlug(), kind, Clock::now(), std::move(progress));
}

namespace {

struct AutomaticBackup {
    BackupFile file;
    BackupNameParts name;
};

// By the time in their names: touching or copying a file changes its
// modification time, not what it holds.
QList<AutomaticBackup> automaticBackupsNewestFirst(const QString &folder)
{
    QList<AutomaticBackup> automatic;
    for (const BackupFile &file : BackupService::listBackups(folder)) {
        const std::optional<BackupNameParts> name = parseBackupFileName(file.fileName);
        if (name && name->kind == BackupKind::Automatic)
            automatic.append({file, *name});
    }
    std::stable_sort(
        automatic.begin(), automatic.end(),
        [](const AutomaticBackup &a, const AutomaticBackup &b) { return a.name.isNewerThan(b.name); });
    return automatic;
}

} // namespace

QStringList BackupService::pruneAutomaticBackups(const QString &folder, int keep)
{
    QStringList deleted;
    const QList<AutomaticBackup> automatic = automaticBackupsNewestFirst(folder);
    for (qsizetype i = std::max(keep, 0); i < automatic.size(); ++i) {
        if (QFile::remove(automatic[i].file.path))
            deleted << automatic[i].file.fileName;
    }
    return deleted;
}

bool BackupService::hasAutomaticBackupOn(const QString &folder, const QDate &day)
{
    const QList<AutomaticBackup> automatic = automaticBackupsNewestFirst(folder);
    return std::any_of(automatic.begin(), automatic.end(),
                       [&](const AutomaticBackup &backup) { return backup.name.day == day; });
}

} // namespace qf
