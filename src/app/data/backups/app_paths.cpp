#include "data/backups/app_paths.h"

#include "base/platform/app_directories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace qf {
namespace {

[[noreturn]] void folderFailed(const QString &path)
{
    throw std::runtime_error(
        QStringLiteral("Could not create the folder %1.").arg(QDir::toNativeSeparators(path)).toStdString());
}

// The program's own folders are created owner-only: they hold statements,
// receipts and backups with donors' names and gifts. A folder that already
// exists keeps the mode it has; what the program writes into it is
// owner-only anyway.
QString ensureFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return path;
    // The documents directory above is the user's, made with the usual mode
    // if it is missing.
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        folderFailed(path);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // mkdir also fails when another thread made it first; a file in the way fails below.
    if (QDir().mkdir(path, ownerOnly))
        QFile::setPermissions(path, ownerOnly); // the umask may have taken bits away
    if (!QFileInfo(path).isDir())
        folderFailed(path);
    return path;
}

} // namespace

QString AppPaths::financeDocumentsDirectory()
{
    const QString documents = appDirectories().documents;
    if (documents.isEmpty())
        throw std::runtime_error("The documents directory could not be found.");
    return ensureFolder(QDir(documents).filePath(QStringLiteral("Quillmoor Finance")));
}

QString AppPaths::ensureSubdirectory(const QString &name)
{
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
