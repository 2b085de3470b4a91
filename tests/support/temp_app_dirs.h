#pragma once

#include "base/platform/app_directories.h"

#include <QTemporaryDir>

namespace qf::test {

// Points the application-support and documents roots at a fresh temporary
// folder for the lifetime of the object.
class TempAppDirs
{
public:
    TempAppDirs();
    ~TempAppDirs();
    TempAppDirs(const TempAppDirs &) = delete;
    TempAppDirs &operator=(const TempAppDirs &) = delete;

    QString root() const { return m_dir.path(); }
    QString supportDir() const { return m_dir.path() + QStringLiteral("/support"); }
    QString documentsDir() const { return m_dir.path() + QStringLiteral("/documents"); }
    QString internalDir() const { return supportDir() + QStringLiteral("/Quillmoor Finance"); }

private:
    QTemporaryDir m_dir;
};

} // namespace qf::test
