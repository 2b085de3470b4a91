#pragma once

#include "ui/app/restore_file_ops.h"

#include <QString>

namespace qf {

struct RestorePaths {
    QString live;          // internal folder / quillmoor_finance.sqlite
    QString pending;       // internal folder / quillmoor_finance_pending_restore.sqlite
    QString previous;      // internal folder / quillmoor_finance_previous.sqlite
    QString legacyPending; // documents directory / quillmoor_finance_pending_restore.sqlite

    // Resolves (and creates) the internal folder; throws when that fails.
    static RestorePaths resolve();
    // The complete copy of the pending file, written beside the live file.
    QString staging() const { return live + QStringLiteral(".restoring"); }
    // Where a pending file that failed the check is put aside, and why.
    QString rejected() const { return pending.chopped(7) + QStringLiteral(".rejected.sqlite"); }
    QString rejectedReason() const { return pending.chopped(7) + QStringLiteral(".rejected.txt"); }
};

// Swaps a pending restore in place of the live database. Run only by the lock
// holder and before any connection is open. Never throws; a step that fails
// ends the restore with the files in a state the next start can finish from:
// the live database is never lost and never half-written.
void completePendingRestore(const RestorePaths &paths, RestoreFileOps &ops);

// The same on the real file system and the real folders.
void completePendingRestoreIfNeeded();

// Removes what preparations and backups killed on the way left behind: the
// pending file still being written ("….preparing") and the private copies in
// the Backups folder's in-progress folder. Only the lock holder may call it,
// before any page runs: then nothing can still be writing them. Never throws.
void clearInterruptedWork(const RestorePaths &paths, const QString &backupsFolder);

// The same on the real folders.
void clearInterruptedWorkIfNeeded();

// After sign-in: why the last start did not apply a prepared restore
// ("The prepared restore was not applied because …"), once; empty when it did or
// there was none.
QString takeRejectedRestoreMessage();

} // namespace qf
