/*
 * Checks that asking for the internal folder creates it at the expected temporary location, with
 * no read or write permission for group or others.
 */
#include "base/platform/app_directories.h"
#include "support/temp_app_dirs.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace qf {

TEST(AppDirectoriesTest, InternalFolderIsCreatedOwnerOnly)
{
    test::TempAppDirs dirs;
    const QString path = internalAppDirectory();
    EXPECT_EQ(path, dirs.internalDir());
    const QFileInfo info(path);
    ASSERT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

} // namespace qf
