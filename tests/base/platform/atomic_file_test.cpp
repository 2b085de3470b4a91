/*
 * Exercises replacing a file as a whole: the bytes go to a file aside, which takes the target's
 * name on commit. The one-step replace and the held object with its separate write and commit are
 * both covered. After success or failure the tests look at the target's content and at the
 * folder's full listing, so a forgotten part file is noticed. Refused writes run in a child
 * process under a file size limit.
 */
#include "base/platform/atomic_file.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

namespace qf {
namespace {

// A file that cannot be opened yields a marker text, so a missing file is not mistaken for an
// empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The mask drops the file type and keeps the permission and special bits. A failed stat gives 0,
// which cannot pass for the expected 0600.
mode_t modeOf(const QString &path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every name in the folder, hidden ones included.
QStringList entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(AtomicFile, ReplacesWholeAndOwnerOnlyWhateverTheOldModeAndUmask)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(put(path, "an older and much longer content"));
    // Readable by everyone, so a replacement that copied the old file's mode would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // Under this mask a file created with the usual 0666 would end up as 0644. The mask belongs to
    // the whole process, so it is put back right after the call.
    const mode_t previousMask = ::umask(022);
    AtomicFile::replace(path, "new");
    ::umask(previousMask);
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(entries(dir), QStringList{"settings.json"});
}

TEST(AtomicFile, HeldFileReplacesOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("church_logo.png"));
    ASSERT_TRUE(put(path, "old logo"));
    {
        // The inner block ends the object's life without a commit, which has to remove the file
        // aside and leave the target alone.
        AtomicFile pending(path);
        pending.write("new logo");
        EXPECT_EQ(contents(path), "old logo") << "written aside, not in place";
        // Never committed (the settings that name it failed): dropped.
    }
    EXPECT_EQ(contents(path), "old logo");
    EXPECT_EQ(entries(dir), QStringList{"church_logo.png"});

    AtomicFile pending(path);
    // A commit before any write throws, yet the object stays usable: the write and commit that
    // follow go through.
    EXPECT_THROW(pending.commit(), std::runtime_error) << "nothing written yet";
    pending.write("new logo");
    pending.commit();
    EXPECT_EQ(contents(path), "new logo");
    EXPECT_EQ(entries(dir), QStringList{"church_logo.png"});
}

// The real file sits in another folder. Renaming over the link's own name would turn the link into
// a plain file and leave the real one with its old content.
TEST(AtomicFile, ALinkIsWrittenThroughNotReplaced)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("synced/settings.json"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("synced"))));
    ASSERT_TRUE(put(real, "old"));
    const QString link = dir.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(QFile::link(real, link));
    AtomicFile::replace(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "new");
}

// The disk refuses bytes: nothing at all, or the first few and then no more
// (a write that stops part-way). Either way the old file stays as it was, no
// part file is left, and the error says so. Before, QSaveFile reported
// success here and renamed a short file over the good one.
struct RefusedCase {
    const char *name;
    // The largest file size in bytes the child may write: 0 refuses the first byte, 100 stops the
    // 4096-byte write part-way.
    long long limit;
    AtomicFile::Sync sync;
    bool oldFileExists;
};

class AtomicFileRefused : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(AtomicFileRefused, KeepsTheOldFileAndReportsTheFailure)
{
    const RefusedCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    const QByteArray old = "{\n  \"organizationName\": \"Grace Church\"\n}";
    if (c.oldFileExists) {
        ASSERT_TRUE(put(path, old));
    }
    const QByteArray bigger(4096, 'x');

    // The limit holds for a whole process, so the write happens in a child. Its returned text, or
    // the exception it threw, comes back as the outcome, while the folder on disk can be inspected
    // from here.
    const QString outcome = test::inChildWithFileSizeLimit(c.limit, [&] {
        AtomicFile::replace(path, bigger, c.sync);
        return QStringLiteral("written");
    });

    // The reason at the end is the system's own text for exceeding the size limit, and the path is
    // the requested target, not the file aside.
    EXPECT_EQ(
        outcome,
        QStringLiteral("exception: Could not write %1: File too large").arg(QDir::toNativeSeparators(path)));
    if (c.oldFileExists) {
        EXPECT_EQ(contents(path), old);
        EXPECT_EQ(entries(dir), QStringList{"settings.json"});
    } else {
        // With no earlier file the folder must be empty again: neither a short target nor a part
        // file may remain.
        EXPECT_TRUE(entries(dir).isEmpty()) << entries(dir).join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, AtomicFileRefused,
    ::testing::Values(RefusedCase{"NoByteDurable", 0, AtomicFile::Sync::Durable, true},
                      RefusedCase{"PartWayDurable", 100, AtomicFile::Sync::Durable, true},
                      RefusedCase{"PartWayNoWait", 100, AtomicFile::Sync::NoWait, true},
                      RefusedCase{"PartWayNewFile", 100, AtomicFile::Sync::Durable, false}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(AtomicFile, ARefusedRenameLeavesTheFolderAsItWas)
{
    QTemporaryDir dir;
    // A folder where the file should go: the bytes are written, the rename fails.
    const QString blocked = dir.filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("settings.json")));
    EXPECT_THROW(AtomicFile::replace(blocked, "{}"), std::runtime_error);
    // The one entry left is the blocking folder itself, so the file written aside was removed
    // after the failed rename.
    EXPECT_EQ(entries(dir), QStringList{"settings.json"});

    // The parent folder is not created on the caller's behalf. The error names the target the
    // caller asked for.
    const QString missing = dir.filePath(QStringLiteral("gone/settings.json"));
    try {
        AtomicFile::replace(missing, "{}");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Could not write %1: No such file or directory")
                                                   .arg(QDir::toNativeSeparators(missing)));
    }
}

} // namespace
} // namespace qf
