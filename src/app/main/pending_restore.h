#pragma once

#include "main/restore_file_ops.h"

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
};

// Swaps a pending restore in place of the live database. Run only by the lock
// holder and before any connection is open. Never throws; a step that fails
// ends the restore with the files in a state the next start can finish from:
// the live database is never lost and never half-written.
void completePendingRestore(const RestorePaths &paths, RestoreFileOps &ops);

// The same on the real file system and the real folders.
void completePendingRestoreIfNeeded();

} // namespace qf
