#include "backups_fixture.h"

#include "data/backups/backup_service.h"

#include <QFileInfo>

#include <SQLiteCpp/Database.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qf::test {
namespace {

// Stand-ins for the calls of file systems that lack them, counting how
// often the publishing fell through to each.
std::atomic<int> linkCalls{0};
// Atomic, so the count holds whichever thread the backup makes its calls on.
std::atomic<int> renameNoReplaceCalls{0};

int noHardLinks(const char *, const char *)
{
    ++linkCalls;
    errno = EPERM; // what FAT and exFAT answer
    return -1;
}

// Unlike EPERM, EIO says nothing about missing link support, so it must end the backup instead of
// starting a fallback.
int brokenLink(const char *, const char *)
{
    ++linkCalls;
    errno = EIO;
    return -1;
}

// Makes the real system call: with RENAME_NOREPLACE the kernel refuses an existing target with
// EEXIST instead of overwriting it.
int realRenameNoReplace(const char *from, const char *to)
{
    ++renameNoReplaceCalls;
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int noRenameNoReplace(const char *, const char *)
{
    ++renameNoReplaceCalls;
    errno = EINVAL; // a kernel or file system without RENAME_NOREPLACE
    return -1;
}

int noFileModes(const char *, mode_t)
{
    errno = EPERM; // FAT mounted without "quiet"
    return -1;
}

class BackupPublishTest : public BackupsTest
{
protected:
    void SetUp() override
    {
        BackupsTest::SetUp();
        linkCalls = 0;
        renameNoReplaceCalls = 0;
    }
    void TearDown() override
    {
        setBackupFileCalls({});
        BackupsTest::TearDown();
    }

    // Waits for the backup and returns its path; a failed backup arrives here as an exception.
    QString backUp(const QDateTime &now)
    {
        return await(BackupService::createBackup(db(), m_backups, "church", BackupKind::Manual, now));
    }
    static int donors(const QString &path)
    {
        SQLite::Database copy(path.toStdString(), SQLite::OPEN_READONLY);
        return copy.execAndGet("SELECT count(*) FROM donors").getInt();
    }
};

TEST_F(BackupPublishTest, WithoutHardLinksBackupsStillGetNamesOfTheirOwnAndReplaceNothing)
{
    struct FileSystem {
        const char *what;
        BackupFileCalls calls;
        bool renamesWithoutReplacing;
    };
    const QList<FileSystem> fileSystems = {
        {"no hard links (FAT, exFAT)", {&noHardLinks, &realRenameNoReplace, &noFileModes}, true},
        {"no hard links and no RENAME_NOREPLACE", {&noHardLinks, &noRenameNoReplace, &noFileModes}, false},
    };
    const QDateTime now(QDate(2025, 1, 31), QTime(14, 25, 1));
    for (const FileSystem &fileSystem : fileSystems) {
        SCOPED_TRACE(fileSystem.what);
        // Each round starts with no backups, so the same names come up again. The donors stay in
        // the database, which is why the counts below are compared with each other and not with
        // fixed numbers.
        QDir(m_backups).removeRecursively();
        setBackupFileCalls(fileSystem.calls);
        linkCalls = 0;
        addDonor(QStringLiteral("Ada"));
        const QString first = backUp(now);
        // A file already holding the next name (a copy the user put there)
        // is kept as it is.
        const QString userFile = m_backups + "/church_backup_20250131_142501_2.sqlite";
        {
            QFile file(userFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        addDonor(QStringLiteral("Grace"));
        const QString second = backUp(now);

        EXPECT_EQ(QFileInfo(first).fileName(), "church_backup_20250131_142501.sqlite");
        // Both backups carry the same second: the first took the plain name and the user's file
        // holds _2, so _3 is the next free one.
        EXPECT_EQ(QFileInfo(second).fileName(), "church_backup_20250131_142501_3.sqlite");
        EXPECT_EQ(donors(second), donors(first) + 1);
        QFile kept(userFile);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "mine");
        EXPECT_EQ(linkCalls, 2) << "one try per backup: a file system without links stays without";
        EXPECT_TRUE(QDir(m_backups + "/.in_progress").isEmpty()) << "no leftovers";
        // Two backups and the user's file, which is listed by its name although its content is no
        // database.
        EXPECT_EQ(BackupService::listBackups(m_backups).size(), 3);
    }
    // Not reset between rounds: two rounds of two backups give at least four calls, and a name
    // already taken may cost another.
    EXPECT_GE(renameNoReplaceCalls, 4);
}

TEST_F(BackupPublishTest, ALinkThatFailsForAnotherReasonFailsTheBackupAndLeavesNothing)
{
    setBackupFileCalls({&brokenLink, &realRenameNoReplace, nullptr});
    addDonor(QStringLiteral("Ada"));
    try {
        backUp(QDateTime(QDate(2025, 1, 31), QTime(14, 25, 1)));
        // Reached only if no exception came, which would mean the failed link went unnoticed.
        ADD_FAILURE() << "the backup was reported as made";
    } catch (const std::exception &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith("Could not save the backup in "))
            << error.what();
        EXPECT_TRUE(QString::fromUtf8(error.what()).endsWith(QString::fromLocal8Bit(std::strerror(EIO))))
            << error.what();
    }
    EXPECT_EQ(renameNoReplaceCalls, 0) << "an I/O error is no reason to try another way";
    EXPECT_TRUE(BackupService::listBackups(m_backups).isEmpty());
    EXPECT_TRUE(QDir(m_backups + "/.in_progress").isEmpty());
}

} // namespace
} // namespace qf::test
