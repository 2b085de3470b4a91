/*
 * Carries out the file steps of a restore with POSIX calls, Qt files and SQLite. Copying,
 * renaming, removing and syncing report success as a bool, so the caller decides whether to go on
 * or clean up. The caller is expected to sync the directory after a rename or removal that must
 * survive a power cut.
 */
#include "ui/app/restore_file_ops.h"

#include "base/platform/atomic_file.h"
#include "data/database/database_file_check.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace qf {
namespace {

// 1 << 20 is 1,048,576 bytes. Reading in pieces keeps memory use flat for a large database: a file
// of 2.5 MiB needs three reads.
constexpr qint64 kChunk = 1 << 20;

const char *const kSideSuffixes[] = {"-journal", "-wal", "-shm"};

bool anySideFileExists(const QString &path)
{
    for (const char *suffix : kSideSuffixes) {
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return true;
    }
    return false;
}

} // namespace

bool SystemRestoreFileOps::exists(const QString &path)
{
    return QFileInfo::exists(path);
}

// A false result can leave a partial target behind, which the caller has to remove.
bool SystemRestoreFileOps::copyAndFlush(const QString &from, const QString &to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    target.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty() && source.error() != QFile::NoError)
            return false;
        if (target.write(chunk) != chunk.size())
            return false;
    }
    if (!target.flush())
        return false;
    // flush only hands Qt's buffer to the kernel; fsync waits for the disk. The caller deletes the
    // original after this, so the copy must already be durable.
    return ::fsync(target.handle()) == 0;
}

bool SystemRestoreFileOps::rename(const QString &from, const QString &to)
{
    // POSIX rename replaces an existing target in one step, where QFile::rename would refuse. It
    // fails between file systems, and the caller then falls back to copying.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool SystemRestoreFileOps::remove(const QString &path)
{
    // A file that is already missing counts as removed, so callers can ask for the end state
    // without checking first.
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

bool SystemRestoreFileOps::syncDirectory(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A file that cannot be opened counts as different. Equal sizes are checked first, which is cheap
// and lets the loop watch the end of one file only.
bool SystemRestoreFileOps::sameContents(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    if (first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk))
            return false;
    }
    return true;
}

bool SystemRestoreFileOps::settleDatabase(const QString &path)
{
    if (!anySideFileExists(path))
        return true;
    sqlite3 *db = nullptr;
    // Reading the schema makes SQLite roll back a hot journal or recover the
    // log; closing the last connection checkpoints and deletes the log.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    // Closing comes before the result is tested, because SQLite can return a handle even when
    // opening fails.
    const bool closed = sqlite3_close(db) == SQLITE_OK;
    if (rc != SQLITE_OK || !closed)
        return false;
    // What is left now is no longer hot (a persisted journal, a shared-memory index).
    const bool journalGone = remove(path + QStringLiteral("-journal"));
    const bool shmGone = remove(path + QStringLiteral("-shm"));
    // A log that is still there may hold changes not yet in the database, so it is reported as a
    // failure and not deleted.
    return journalGone && shmGone && !QFileInfo::exists(path + QStringLiteral("-wal"));
}

void RestoreFileOps::writeNote(const QString &path, const QString &text)
{
    try {
        AtomicFile::replace(path, text.toUtf8());
    } catch (const std::runtime_error &) {
        // Best effort: the note only explains a refusal that has already happened.
    }
}

QString SystemRestoreFileOps::databaseProblem(const QString &path)
{
    return databaseFileProblem(path);
}

} // namespace qf
