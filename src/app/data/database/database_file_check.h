#pragma once

#include <QString>

namespace qf {

// Checks a database file chosen by the user (a backup to restore, or the
// pending restore at start-up) before anything trusts it, without changing
// it: it must be a SQLite database that passes PRAGMA quick_check, have a
// schema version no newer than this program's, contain no triggers or views
// (this program defines none), and be what the program would make of it:
// a copy of its tables and indexes (without rows) is brought up to the
// current version by the program's own upgrade and must then have exactly
// the tables, columns and indexes of a new database.
// Throws std::runtime_error with a user-facing message when it does not.
void checkDatabaseFile(const QString &path);

// The same check; the reason for a refusal in a few words that follow a
// sentence ("it was made by a newer version of Quillmoor Finance"), or an
// empty text when the file is fit.
QString databaseFileProblem(const QString &path);

} // namespace qf
