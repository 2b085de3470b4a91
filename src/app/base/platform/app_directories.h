#pragma once

#include <QString>

namespace qf {

// Where the program keeps its files. The application-support and documents
// directories come from the desktop (QStandardPaths) unless a test has
// pointed them at temporary folders.
struct AppDirectories {
    QString applicationSupport; // parent of the internal "Quillmoor Finance" folder
    QString documents;          // the user's documents directory
};

AppDirectories appDirectories();

// Tests (and only tests) redirect both roots; an empty value restores the default.
void setAppDirectoriesOverride(const AppDirectories &dirs);

// applicationSupport / "Quillmoor Finance", created with its parents and
// owner-only permissions when missing (it holds donor data and password
// hashes). Throws std::runtime_error naming the path when it cannot be created.
QString internalAppDirectory();

} // namespace qf
