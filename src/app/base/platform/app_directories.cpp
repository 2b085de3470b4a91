/*
 * Finds the root folders and creates the program's internal folder under one of them. An override,
 * when set, wins over the desktop's location for each root separately. The roots are looked up
 * again on each call, so a new override takes effect at the next one.
 */
#include "base/platform/app_directories.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

#include <stdexcept>

namespace qf {
namespace {

// Guards g_override. It is not recursive, so code holding it must not call appDirectories().
QMutex g_mutex;
AppDirectories g_override;

} // namespace

AppDirectories appDirectories()
{
    QMutexLocker lock(&g_mutex);
    AppDirectories dirs;
    dirs.applicationSupport = !g_override.applicationSupport.isEmpty()
                                  ? g_override.applicationSupport
                                  : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    dirs.documents = !g_override.documents.isEmpty()
                         ? g_override.documents
                         : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The desktop may report no documents location; the home folder then supplies one.
    if (dirs.documents.isEmpty())
        dirs.documents = QDir::homePath() + QStringLiteral("/Documents");
    return dirs;
}

void setAppDirectoriesOverride(const AppDirectories &dirs)
{
    QMutexLocker lock(&g_mutex);
    g_override = dirs;
}

QString internalAppDirectory()
{
    const QString root = appDirectories().applicationSupport;
    if (root.isEmpty())
        throw std::runtime_error("The application-support directory could not be found.");
    const QString path = QDir(root).filePath(QStringLiteral("Quillmoor Finance"));
    if (!QFileInfo::exists(path)) {
        if (!QDir().mkpath(path))
            throw std::runtime_error(
                QStringLiteral("Could not create the folder %1.").arg(path).toStdString());
        // Permissions are set only on a newly created folder; an existing one keeps its own.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return path;
}

} // namespace qf
