/*
 * Creates both folders before the override names them, and puts an empty override back on
 * destruction.
 */
#include "support/temp_app_dirs.h"

#include <QDir>

namespace qf::test {

TempAppDirs::TempAppDirs()
{
    QDir().mkpath(supportDir());
    QDir().mkpath(documentsDir());
    setAppDirectoriesOverride({supportDir(), documentsDir()});
}

TempAppDirs::~TempAppDirs()
{
    setAppDirectoriesOverride({});
}

} // namespace qf::test
