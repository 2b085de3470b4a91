#pragma once

// Makes the activity log refuse every new entry, the way a full or damaged
// log would, so a test can see what an action does when it cannot be recorded.

#include "data/database/app_database.h"

#include <QString>

namespace qf::test {

inline const QString kLogRefusal = QStringLiteral("The log is full.");

inline void refuseLogEntries(AppDatabase &db)
{
    db.customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                      "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
        .waitForFinished();
}

inline void acceptLogEntries(AppDatabase &db)
{
    db.customStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse_log")).waitForFinished();
}

} // namespace qf::test
