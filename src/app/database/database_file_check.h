#pragma once

#include <QString>

namespace qf {

// Checks a database file chosen by the user (a backup to restore) on a
// short-lived read-only connection with the same safety settings as the main
// one, before anything trusts it: it must be a SQLite database that passes
// PRAGMA quick_check, hold the tables of this program (donors, donations,
// funds…), and have a schema version no newer than this program's, and contain no
// triggers or views (this program defines none).
// Throws std::runtime_error with a user-facing message when it does not;
// never changes the file.
void checkDatabaseFile(const QString &path);

// The same check; the reason for a refusal in a few words that follow a
// sentence ("it was made by a newer version of Quillmoor Finance"), or an
// empty text when the file is fit.
QString databaseFileProblem(const QString &path);

} // namespace qf
