#include "ui/app/pending_restore.h"

#include "base/platform/app_directories.h"
#include "data/backups/app_paths.h"
#include "data/backups/backup_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qf {
namespace {

const QString kSideSuffixes[] = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool removeSideFiles(const QString &database, RestoreFileOps &ops)
{
    for (const QString &suffix : kSideSuffixes) {
        const QString side = database + suffix;
        if (ops.exists(side) && !ops.remove(side))
            return false;
    }
    return true;
}

// A pending restore left in the documents directory by an earlier version is
// moved to the internal folder so that it is applied exactly once, wherever a
// start may die on the way.
void adoptLegacyPendingRestore(const RestorePaths &paths, RestoreFileOps &ops)
{
    const QString incoming = paths.pending + QStringLiteral(".incoming");
    if (ops.exists(incoming)) {
        // The legacy file is deleted only once its copy is complete and flushed:
        // without it the copy is whole and waits to be published; with it the
        // copy may be partial and is made again.
        if (!ops.exists(paths.legacyPending) && !ops.exists(paths.pending))
            ops.rename(incoming, paths.pending);
        else
            ops.remove(incoming);
    }
    if (ops.exists(paths.pending) || !ops.exists(paths.legacyPending))
        return;
    if (ops.rename(paths.legacyPending, paths.pending)) {
        ops.syncDirectory(folderOf(paths.pending));
        ops.syncDirectory(folderOf(paths.legacyPending)); // the legacy file must stay gone
        return;
    }
    // Different file systems: copy, delete the original, then publish the copy.
    if (!ops.copyAndFlush(paths.legacyPending, incoming)) {
        ops.remove(incoming);
        return;
    }
    // A legacy file that cannot be deleted would be restored again at every
    // start, wiping out each day's work; better not to restore it at all.
    if (!ops.remove(paths.legacyPending)) {
        ops.remove(incoming);
        return;
    }
    ops.syncDirectory(folderOf(paths.legacyPending));
    if (ops.rename(incoming, paths.pending))
        ops.syncDirectory(folderOf(paths.pending));
}

// Puts the complete staging copy in place of the live file. The pending file
// is already gone, so whatever happens here the restore cannot be applied a
// second time over later work; a step that fails leaves the staging copy for
// the next start to finish from.
void publishStagedRestore(const RestorePaths &paths, RestoreFileOps &ops)
{
    const QString folder = folderOf(paths.live);
    if (ops.exists(paths.live)) {
        // The live file leaves with everything SQLite still keeps beside it;
        // a hot journal or log left behind would be replayed into the restored file.
        if (!ops.settleDatabase(paths.live) || !removeSideFiles(paths.previous, ops) ||
            !ops.rename(paths.live, paths.previous))
            return;
    }
    // Side files without their database (from a run that died mid-swap) must not
    // meet the restored file either.
    if (!removeSideFiles(paths.live, ops) || !ops.rename(paths.staging(), paths.live))
        return;
    ops.syncDirectory(folder);
    // A note that an earlier start could not apply it is no longer true.
    if (ops.exists(paths.rejectedReason()))
        ops.remove(paths.rejectedReason());
}

void swapInPendingRestore(const RestorePaths &paths, RestoreFileOps &ops)
{
    const QString folder = folderOf(paths.live);
    const QString staging = paths.staging();
    if (!ops.exists(paths.pending)) {
        // A staging copy without its pending file is complete (the pending file
        // goes only after the copy is flushed): an earlier start died or failed
        // while putting it in place.
        if (ops.exists(staging))
            publishStagedRestore(paths, ops);
        return;
    }

    // An earlier version moved the restored file into place and died before it
    // could delete the pending file; swapping again would push the database
    // the user had before the restore out of the previous-database slot.
    if (ops.exists(paths.live) && ops.sameContents(paths.live, paths.pending)) {
        ops.remove(paths.pending);
        return;
    }

    // A pending file that is not a whole database of this program (damaged,
    // from a newer version, carrying foreign triggers, a table or column short
    // of what its upgrade needs) would become a live database nobody can sign
    // in to. It is put aside with the reason, and the start
    // goes on with the live database.
    const QString problem = ops.databaseProblem(paths.pending);
    if (!problem.isEmpty()) {
        ops.remove(paths.rejected());
        if (!ops.rename(paths.pending, paths.rejected()))
            ops.remove(paths.pending);
        ops.writeNote(paths.rejectedReason(), problem);
        ops.syncDirectory(folder);
        return;
    }

    if (!ops.copyAndFlush(paths.pending, staging)) {
        ops.remove(staging);
        return;
    }
    // The pending file goes before the live file is touched. A pending file that
    // cannot be deleted would otherwise be restored again at a later start, over
    // the work done since; such a restore is not applied at all, and the user is told.
    if (!ops.remove(paths.pending)) {
        ops.remove(staging);
        ops.writeNote(paths.rejectedReason(),
                      QStringLiteral("its file could not be removed after use, so it would be restored again "
                                     "over later work"));
        return;
    }
    ops.syncDirectory(folder);
    publishStagedRestore(paths, ops);
}

} // namespace

RestorePaths RestorePaths::resolve()
{
    const QDir internal(internalAppDirectory());
    RestorePaths paths;
    paths.live = internal.filePath(QStringLiteral("quillmoor_finance.sqlite"));
    paths.pending = internal.filePath(QStringLiteral("quillmoor_finance_pending_restore.sqlite"));
    paths.previous = internal.filePath(QStringLiteral("quillmoor_finance_previous.sqlite"));
    paths.legacyPending =
        QDir(appDirectories().documents).filePath(QStringLiteral("quillmoor_finance_pending_restore.sqlite"));
    return paths;
}

void completePendingRestore(const RestorePaths &paths, RestoreFileOps &ops)
{
    try {
        adoptLegacyPendingRestore(paths, ops);
        swapInPendingRestore(paths, ops);
    } catch (...) {
        // Start-up continues with whatever files are in place; see the header.
    }
}

void completePendingRestoreIfNeeded()
{
    try {
        SystemRestoreFileOps ops;
        completePendingRestore(RestorePaths::resolve(), ops);
    } catch (...) {
    }
}

void clearInterruptedWork(const RestorePaths &paths, const QString &backupsFolder)
{
    try {
        QFile::remove(paths.pending + QStringLiteral(".preparing"));
        if (backupsFolder.isEmpty())
            return;
        const QDir inProgress(
            QDir(backupsFolder).filePath(QString::fromLatin1(BackupService::kInProgressFolder)));
        for (const QFileInfo &entry : inProgress.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(entry.absoluteFilePath());
    } catch (...) {
    }
}

void clearInterruptedWorkIfNeeded()
{
    try {
        QString backups;
        try {
            backups = AppPaths::backupsDirectory();
        } catch (const std::exception &) {
            // No Backups folder to clear; the pending leftover still goes.
        }
        clearInterruptedWork(RestorePaths::resolve(), backups);
    } catch (...) {
    }
}

QString takeRejectedRestoreMessage()
{
    try {
        const QString notePath = RestorePaths::resolve().rejectedReason();
        QFile note(notePath);
        if (!note.exists() || !note.open(QIODevice::ReadOnly))
            return {};
        const QString reason = QString::fromUtf8(note.readAll()).trimmed();
        note.close();
        QFile::remove(notePath);
        return QStringLiteral("The prepared restore was not applied because %1.").arg(reason);
    } catch (...) {
        return {};
    }
}

} // namespace qf
