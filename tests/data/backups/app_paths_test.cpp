/*
 * Checks where the program puts the user's documents: one finance folder under the documents
 * directory, with a subfolder for each kind of output. Resolving a path also creates the folder,
 * so the tests compare the returned path and then look at the disk. Temporary app directories
 * stand in for the user's own. Permissions and a file blocking the way are covered separately.
 */
#include "data/backups/app_paths.h"
#include "support/temp_app_dirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

namespace qf {
namespace {

// Pairs a resolver with the subfolder name it must produce; the same name also labels the case.
struct FolderCase {
    QString (*resolve)();
    const char *name;
};

void PrintTo(const FolderCase &c, std::ostream *out)
{
    *out << c.name;
}

class AppPathsFolders : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(AppPathsFolders, CreatesTheFolderAndItsParentUnderDocuments)
{
    test::TempAppDirs dirs;
    const FolderCase c = GetParam();
    const QString expected =
        dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/") + QString::fromUtf8(c.name);
    // Nothing exists beforehand, so both levels seen later were made by the resolver.
    EXPECT_FALSE(QFileInfo::exists(dirs.documentsDir() + QStringLiteral("/Quillmoor Finance")));

    EXPECT_EQ(c.resolve(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());

    // Resolving again keeps what the folder holds; removing it by hand does no harm.
    QFile kept(expected + QStringLiteral("/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    EXPECT_EQ(c.resolve(), expected);
    EXPECT_TRUE(QFileInfo::exists(kept.fileName()));
    // The next call must create the folder again, which fails if the resolver merely remembers
    // that it did so once.
    ASSERT_TRUE(QDir(expected).removeRecursively());
    EXPECT_EQ(c.resolve(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

INSTANTIATE_TEST_SUITE_P(All, AppPathsFolders,
                         ::testing::Values(FolderCase{&AppPaths::backupsDirectory, "Backups"},
                                           FolderCase{&AppPaths::reportsDirectory, "Reports"},
                                           FolderCase{&AppPaths::statementsDirectory, "Statements"},
                                           FolderCase{&AppPaths::depositsDirectory, "Deposits"},
                                           FolderCase{&AppPaths::quickBooksExportsDirectory,
                                                      "QuickBooks Exports"},
                                           FolderCase{&AppPaths::receiptsDirectory, "Receipts"}),
                         [](const ::testing::TestParamInfo<FolderCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in such
                             // names, so the space in one of the folder names is removed.
                             return QString::fromUtf8(info.param.name).remove(QLatin1Char(' ')).toStdString();
                         });

TEST(AppPaths, FinanceDocumentsFolderIsTheParent)
{
    test::TempAppDirs dirs;
    EXPECT_EQ(AppPaths::financeDocumentsDirectory(),
              dirs.documentsDir() + QStringLiteral("/Quillmoor Finance"));
}

// Permission and special bits without the file type, or 0 when stat fails, which matches none of
// the modes expected below.
mode_t modeOf(const QString &path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The program's folders hold donors' names and gifts: created owner-only
// whatever the umask. The documents directory above them is the user's and
// keeps the usual mode; a folder that already exists keeps its own.
TEST(AppPaths, FoldersAreCreatedOwnerOnly)
{
    test::TempAppDirs dirs;
    // With the documents directory gone as well, the first resolver has to create three levels,
    // and the modes of all three can be compared.
    ASSERT_TRUE(QDir(dirs.documentsDir()).removeRecursively());
    // Turns the usual 0777 for new folders into 0755, so 0700 cannot come from the mask.
    const mode_t previousMask = ::umask(022);
    const QString receipts = AppPaths::receiptsDirectory();
    // Comes after the first resolver, so the finance folder already exists with the program's mode
    // and this call adds just the reports folder, with the usual 0755.
    ASSERT_TRUE(QDir().mkpath(dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/Reports")));
    const QString reports = AppPaths::reportsDirectory();
    ::umask(previousMask);
    EXPECT_EQ(modeOf(dirs.documentsDir()), mode_t(0755));
    EXPECT_EQ(modeOf(AppPaths::financeDocumentsDirectory()), mode_t(0700));
    EXPECT_EQ(modeOf(receipts), mode_t(0700));
    EXPECT_EQ(modeOf(reports), mode_t(0755)) << "made by hand before: left as it is";
}

TEST(AppPaths, AFileInTheWayFailsWithThePath)
{
    test::TempAppDirs dirs;
    ASSERT_TRUE(QDir().mkpath(dirs.documentsDir() + QStringLiteral("/Quillmoor Finance")));
    // An ordinary file takes the folder's name, so the folder cannot be created.
    QFile blocker(dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/Reports"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        AppPaths::reportsDirectory();
        FAIL() << "expected an error";
    } catch (const std::runtime_error &e) {
        // The message must contain the path, so that the user can find what is in the way.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Quillmoor Finance/Reports")))
            << e.what();
    }
}

} // namespace
} // namespace qf
