/*
 * Exercises the backup service from names to files on disk: slugs and names are built, copies are
 * made, checked and published, the folder is listed, and the automatic daily backup runs and
 * prunes. Most tests pass a fixed time, so the expected file names are exact. Calls that return a
 * pending result are awaited, while the sign-in test at the end has to poll the folder, because
 * startForSignIn gives nothing to wait on. The on/off setting, the database and the backup folder
 * are the state these tests share with the code they call.
 */
#include "backups_fixture.h"

#include "data/backups/automatic_backups.h"
#include "data/backups/backup_service.h"

#include <QFileInfo>

#include <SQLiteCpp/Database.h>

namespace qf::test {
namespace {

TEST(BackupNamesTest, SanitizedSlugs)
{
    // Spaces and underscores in a row become one underscore, hyphens stay, and dots, slashes,
    // brackets and É are dropped. "../../etc/passwd" therefore ends as "etcpasswd" and cannot lead
    // out of the backup folder. When nothing usable is left, as with "***", a fixed name stands in
    // so that the slug is never empty.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("Iglesia Marrowgate Inc."), QStringLiteral("Iglesia_Marrowgate_Inc")},
        {QStringLiteral("  "), QStringLiteral("quillmoor_finance")},
        {QStringLiteral("Église  Saint-Jean__  (Nord)"), QStringLiteral("glise_Saint-Jean_Nord")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etcpasswd")},
        {QStringLiteral("***"), QStringLiteral("quillmoor_finance")},
    };
    for (const auto &[name, slug] : cases)
        EXPECT_EQ(organizationBackupSlug(name), slug) << name.toStdString();
}

TEST(BackupNamesTest, NamesCarryKindTimestampAndNumber)
{
    const QString stamp = backupTimestamp(QDateTime(QDate(2025, 1, 31), QTime(14, 25, 1)));
    EXPECT_EQ(stamp, "20250131_142501");
    EXPECT_EQ(backupFileName("x", BackupKind::Manual, stamp), "x_backup_20250131_142501.sqlite");
    // The number appears in the name only when one is given; the manual name above has none.
    EXPECT_EQ(backupFileName("x", BackupKind::PreRestore, stamp, 3),
              "x_pre_restore_20250131_142501_3.sqlite");
    EXPECT_EQ(backupKindOfFileName("x_auto_20250131_142501_2.sqlite"), BackupKind::Automatic);
    EXPECT_EQ(backupKindOfFileName("x_pre_restore_20250131_142501.SQLITE"), BackupKind::PreRestore);
    EXPECT_EQ(backupKindOfFileName("OLD.sqlite"), std::nullopt);
}

using BackupServiceTest = BackupsTest;

TEST_F(BackupServiceTest, TwoBackupsInOneSecondGetTheirOwnOwnerOnlyCheckedFiles)
{
    addDonor(QStringLiteral("Ada"));
    // One fixed time for both backups forces the clash of names that the _2 suffix has to resolve.
    const QDateTime now(QDate(2025, 1, 31), QTime(14, 25, 1));
    const QString first =
        await(BackupService::createBackup(db(), m_backups, "church", BackupKind::Manual, now));
    addDonor(QStringLiteral("Grace"));
    const QString second =
        await(BackupService::createBackup(db(), m_backups, "church", BackupKind::Manual, now));

    EXPECT_EQ(QFileInfo(first).fileName(), "church_backup_20250131_142501.sqlite");
    EXPECT_EQ(QFileInfo(second).fileName(), "church_backup_20250131_142501_2.sqlite");
    for (const QString &path : {first, second}) {
        // Masks out the owner's bits, so the comparison fails only if the group can read or write
        // or others can read.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup),
                  QFile::Permissions())
            << "others cannot read " << path.toStdString();
        SQLite::Database copy(path.toStdString(), SQLite::OPEN_READONLY);
        // SQLite answers with the single row "ok" when it finds no damage.
        EXPECT_EQ(copy.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
    // The first backup was made before Grace was added, so two donors prove that the second is a
    // fresh copy and not the first one under a new name.
    SQLite::Database copy(second.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(copy.execAndGet("SELECT count(*) FROM donors").getInt(), 2) << "the second one is newer";
    EXPECT_TRUE(QDir(m_backups + "/.in_progress").isEmpty()) << "no leftovers";
}

TEST_F(BackupServiceTest, ACopyThatFailsItsCheckNeverReachesTheList)
{
    // Follows the same order as a real backup: startTempFile gives the path, the copy is written
    // there, and publishBackup checks it before it gets a final name.
    const QString temp = BackupService::startTempFile(m_backups);
    {
        QFile file(temp);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x')); // a torn, unreadable copy
    }
    // 4096 times "x" has no SQLite header, so the check must throw. The temporary file has to go
    // as well, or failed copies would pile up.
    EXPECT_THROW(
        BackupService::publishBackup(temp, m_backups, "church", BackupKind::Manual, "20250131_142501"),
        std::runtime_error);
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(BackupService::listBackups(m_backups).isEmpty());
}

TEST_F(BackupServiceTest, ListHoldsSqliteFilesOfAnyCaseNewestModificationFirst)
{
    // Sets the modification time to the given number of seconds ago, because the order of the list
    // depends on it.
    auto write = [this](const QString &name, int ageSeconds) {
        QFile file(m_backups + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush(); // a later flush would move the time again
        file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                         QFileDevice::FileModificationTime);
    };
    write("a_backup_20990101_000000.sqlite", 300); // newest name, older file
    write("OLD.SQLITE", 10);
    write("notes.db", 0);
    // The file in the subfolder has a matching extension and a fresh time, so it would come first
    // if the listing went into folders.
    QDir().mkpath(m_backups + "/.in_progress");
    write(".in_progress/half.sqlite", 0);

    QStringList names;
    for (const BackupFile &file : BackupService::listBackups(m_backups))
        names << file.fileName;
    // OLD.SQLITE was changed 10 seconds ago and the other file 300 seconds ago, so it leads
    // despite the year 2099 in the other name. notes.db is left out for its extension.
    EXPECT_EQ(names, QStringList({"OLD.SQLITE", "a_backup_20990101_000000.sqlite"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(BackupService::listBackups(m_backups + "/absent").isEmpty());
}

TEST_F(BackupServiceTest, AutomaticBackupsRunOncePerDayAndKeepTheNewestOnly)
{
    // Fifteen earlier automatic backups and two made otherwise.
    for (int day = 1; day <= 15; ++day) {
        const QString name = backupFileName("church", BackupKind::Automatic,
                                            backupTimestamp(QDateTime(QDate(2025, 1, day), QTime(9, 0))));
        QFile file(m_backups + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file stays empty on purpose: with nothing left to flush, closing it does not move
        // the time just set.
        file.setFileTime(QDateTime(QDate(2025, 1, day), QTime(9, 0)), QFileDevice::FileModificationTime);
    }
    for (const char *name :
         {"church_backup_20240101_090000.sqlite", "church_pre_restore_20240101_090000.sqlite"}) {
        QFile file(m_backups + "/" + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setFileTime(QDateTime(QDate(2024, 1, 1), QTime(9, 0)), QFileDevice::FileModificationTime);
    }

    const QDateTime now(QDate(2025, 2, 1), QTime(8, 30));
    const QString made = await(AutomaticBackups::runIfDue(db(), m_backups, "church", now));
    EXPECT_EQ(QFileInfo(made).fileName(), "church_auto_20250201_083000.sqlite");
    // An hour later is 09:30 on the same day, so the backup of 08:30 still counts and the result
    // is an empty path.
    EXPECT_EQ(await(AutomaticBackups::runIfDue(db(), m_backups, "church", now.addSecs(3600))), QString())
        << "the second sign-in of the day makes none";

    QStringList automatic;
    QStringList others;
    for (const BackupFile &file : BackupService::listBackups(m_backups))
        (backupKindOfFileName(file.fileName) == BackupKind::Automatic ? automatic : others) << file.fileName;
    // Fifteen earlier backups and the new one make sixteen; dropping those of 1 and 2 January
    // leaves fourteen.
    EXPECT_EQ(automatic.size(), AutomaticBackups::kKeep);
    EXPECT_FALSE(automatic.contains("church_auto_20250101_090000.sqlite")) << "the oldest went";
    EXPECT_FALSE(automatic.contains("church_auto_20250102_090000.sqlite"));
    // Both date from 2024 and are older than every automatic backup here, so pruning by age alone
    // would have taken them first.
    EXPECT_EQ(others.size(), 2) << "manual and pre-restore backups are never pruned";
}

TEST_F(BackupServiceTest, AutomaticBackupsAreOnUntilTurnedOff)
{
    // Nothing has been set yet, so this reads the default.
    EXPECT_TRUE(AutomaticBackups::isEnabled());
    AutomaticBackups::setEnabled(false);
    EXPECT_FALSE(AutomaticBackups::isEnabled());
    AutomaticBackups::setEnabled(true);
    EXPECT_TRUE(AutomaticBackups::isEnabled());
}

} // namespace
} // namespace qf::test

namespace qf::test {
namespace {

// The fixture alias from the block above is in reach, since unnamed namespaces at the same place
// in one source file are the same namespace.
TEST_F(BackupServiceTest, SignInMakesTheDailyBackupOnlyWhenTurnedOn)
{
    AutomaticBackups::setEnabled(false);
    AutomaticBackups::startForSignIn();
    // That no file appears cannot be waited for, so a fixed pause gives a run started by mistake
    // time to show itself.
    QTest::qWait(300);
    EXPECT_TRUE(BackupService::listBackups(m_backups).isEmpty());

    AutomaticBackups::setEnabled(true);
    AutomaticBackups::startForSignIn();
    // The backup is made after startForSignIn returns, so the folder is polled for up to 20
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return BackupService::listBackups(m_backups).size() == 1; }, 20000));
    EXPECT_EQ(backupKindOfFileName(BackupService::listBackups(m_backups).first().fileName),
              BackupKind::Automatic);
    // The file can be listed before its run is over. Without this pause the second sign-in could
    // meet a run still in progress, and the check below would say nothing about the rule of one a
    // day.
    QTest::qWait(100); // the run ends on the UI thread
    AutomaticBackups::startForSignIn();
    QTest::qWait(300);
    EXPECT_EQ(BackupService::listBackups(m_backups).size(), 1) << "one a day";
}

} // namespace
} // namespace qf::test
