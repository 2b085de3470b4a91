/*
 * Gives the folders for the program's output and makes sure each exists at the moment it is asked
 * for. The named getters pass a fixed name to ensureSubdirectory, which gets the root from
 * financeDocumentsDirectory; root and subfolder both pass through ensureFolder, so a path is
 * returned only once it is a real folder.
 */
#include "core/services/app_paths.h"

#include "core/platform/app_directories.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace qf {
namespace {

QString ensureFolder(const QString &path)
{
    // mkpath succeeds on an existing folder; a plain file in the way fails here.
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
        throw std::runtime_error(QStringLiteral("Could not create the folder %1.")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
    return path;
}

} // namespace

QString AppPaths::financeDocumentsDirectory()
{
    const QString documents = appDirectories().documents;
    // An empty base would make the path relative, and the folder would be created under the
    // working directory instead.
    if (documents.isEmpty())
        throw std::runtime_error("The documents directory could not be found.");
    return ensureFolder(QDir(documents).filePath(QStringLiteral("Quillmoor Finance")));
}

QString AppPaths::ensureSubdirectory(const QString &name)
{
    // With documents at /home/u/Documents, "Reports" gives /home/u/Documents/Quillmoor
    // Finance/Reports; the root is created and checked before the child.
    return ensureFolder(QDir(financeDocumentsDirectory()).filePath(name));
}

QString AppPaths::backupsDirectory()
{
    return ensureSubdirectory(QStringLiteral("Backups"));
}

QString AppPaths::reportsDirectory()
{
    return ensureSubdirectory(QStringLiteral("Reports"));
}

QString AppPaths::statementsDirectory()
{
    return ensureSubdirectory(QStringLiteral("Statements"));
}

QString AppPaths::depositsDirectory()
{
    return ensureSubdirectory(QStringLiteral("Deposits"));
}

QString AppPaths::quickBooksExportsDirectory()
{
    return ensureSubdirectory(QStringLiteral("QuickBooks Exports"));
}

QString AppPaths::receiptsDirectory()
{
    return ensureSubdirectory(QStringLiteral("Receipts"));
}

} // namespace qf
