#pragma once

#include <QString>

namespace qf {

// The visible folder tree under the user's documents directory that holds
// every file the program writes for the user: documents / "Quillmoor Finance"
// / "Reports", "Statements", ... Each call resolves the documents directory
// afresh and creates the folder with its missing parents, so a folder removed
// by hand between two exports comes back. Safe on any thread. Throws
// std::runtime_error naming the folder when it cannot be created.
class AppPaths final
{
public:
    static QString financeDocumentsDirectory();
    static QString backupsDirectory();
    static QString reportsDirectory();
    static QString statementsDirectory();
    static QString depositsDirectory();
    static QString quickBooksExportsDirectory();
    static QString receiptsDirectory();

private:
    static QString ensureSubdirectory(const QString &name);
};

} // namespace qf
