/*
 * Tests the two stages of a restore: prepare turns a chosen backup into a pending file beside the
 * live database, and completePendingRestore swaps that file in at the next start. The pending file
 * combines the backup's data with the users of the live database. A restart is imitated by
 * resetting m_database, running the start-up step and building the database again, because the
 * swap needs the files closed. Refusals are judged by what they leave behind: no pending file, and
 * live data as it was.
 */
#include "backups_fixture.h"

#include "core/services/backup_service.h"
#include "core/services/restore_preparation.h"
#include "database/app_database.h"
#include "main/pending_restore.h"

#include <QFileInfo>

#include <SQLiteCpp/Database.h>

namespace qf::test {
namespace {

class RestorePreparationTest : public BackupsTest
{
protected:
    QString backupNow()
    {
        return await(BackupService::createBackup(db(), m_backups, "church", BackupKind::Manual,
                                                 QDateTime::currentDateTime()));
    }
    // A copy of the live database changed by `sql` (run on its own connection).
    QString alteredCopy(const QString &name, const std::string &sql)
    {
        // The copy lands in the backups folder, so each call adds one to the number of listed
        // files.
        const QString path = m_backups + "/" + name;
        await(db().backupTo(path));
        SQLite::Database copy(path.toStdString(), SQLite::OPEN_READWRITE);
        copy.exec(sql);
        return path;
    }
    static QString scalar(const QString &path, const std::string &sql)
    {
        SQLite::Database file(path.toStdString(), SQLite::OPEN_READONLY);
        return QString::fromStdString(file.execAndGet(sql).getString());
    }
};

TEST_F(RestorePreparationTest, RefusedFilesChangeNothing)
{
    const QString good = backupNow();
    const QString notSqlite = m_backups + "/not_sqlite.sqlite";
    {
        QFile file(notSqlite);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // It begins like a real header, but SQLite has a zero byte after the "3" where this text
        // has a space. Comparing only the visible letters would let it through.
        file.write("SQLite format 3 — not really, just a text file\n");
    }
    const QString truncated = m_backups + "/truncated.sqlite";
    {
        QFile source(good);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first half keeps a valid header, so the damage shows only when the rest of the file
        // is looked at.
        file.write(source.read(source.size() / 2));
    }
    const QString newer = alteredCopy("newer.sqlite", "PRAGMA user_version = " +
                                                          std::to_string(AppDatabase::kSchemaVersion + 1));
    // Such a file is readable and whole, yet deleting a user from it would fire the trigger and
    // add an account nobody created.
    const QString trigger =
        alteredCopy("trigger.sqlite", "CREATE TRIGGER keep AFTER DELETE ON users BEGIN "
                                      "INSERT INTO users (full_name, username, password, "
                                      "created_at) VALUES ('x', 'intruder', 'x', 0); END");
    const QString view = alteredCopy("view.sqlite", "CREATE VIEW v AS SELECT 1");
    const QString noUsers = alteredCopy("no_users.sqlite", "DROP TABLE users");

    for (const QString &path : {notSqlite, truncated, newer, trigger, view, noUsers}) {
        try {
            // The second argument asks for a safety backup, so the count at the end can show that
            // none was made.
            await(RestorePreparation::prepare(path, true));
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const RestoreRefused &e) {
            EXPECT_TRUE(
                QString::fromUtf8(e.what()).startsWith("This file is not a Quillmoor Finance backup: "))
                << e.what();
        }
        EXPECT_FALSE(QFile::exists(pendingPath())) << path.toStdString();
        EXPECT_FALSE(QFile::exists(pendingPath() + ".preparing"));
    }
    // The good backup and the six refused files make seven.
    EXPECT_EQ(BackupService::listBackups(m_backups).size(), 7) << "no safety backup for a refused file";
}

TEST_F(RestorePreparationTest, RoundTripKeepsTodaysUsersAndTheBackupsData)
{
    addUser("treasurer", "hash-1");
    addDonor("Ada");
    const QString backup = backupNow();
    // Grace and newclerk exist only in the live database. The restore must lose the first and keep
    // the second, which shows which side each table comes from.
    addDonor("Grace");
    addUser("newclerk", "hash-2");

    const PreparedRestore prepared = await(RestorePreparation::prepare(backup, true));
    EXPECT_TRUE(prepared.usersPreserved);
    EXPECT_TRUE(prepared.safetyBackupFileName.contains("_pre_restore_"));
    EXPECT_TRUE(QFile::exists(m_backups + "/" + prepared.safetyBackupFileName));
    EXPECT_EQ(QFileInfo(pendingPath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());

    EXPECT_EQ(scalar(pendingPath(), "SELECT group_concat(first_name) FROM donors"), "Ada");
    EXPECT_EQ(
        scalar(pendingPath(), "SELECT group_concat(username || ':' || password) FROM users ORDER BY id"),
        "treasurer:hash-1,newclerk:hash-2");
    EXPECT_TRUE(
        scalar(pendingPath(), "SELECT details FROM activity_logs WHERE action = 'Prepare Restore Backup'")
            .endsWith(" | Current users preserved: Yes."))
        << "the record of the restore survives the restart";
    // The live log has this one entry, so the same record is in both databases and neither backup
    // added one of its own.
    EXPECT_EQ(column("SELECT action FROM activity_logs"), QStringList{"Prepare Restore Backup"});

    // The restart: no connection open, the start-up swaps the file in.
    m_database.reset();
    SystemRestoreFileOps ops;
    completePendingRestore(RestorePaths::resolve(), ops);
    EXPECT_FALSE(QFile::exists(pendingPath()));
    m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
    EXPECT_EQ(column("SELECT first_name FROM donors"), QStringList{"Ada"});
    EXPECT_EQ(column("SELECT password FROM users WHERE username = 'newclerk'"), QStringList{"hash-2"})
        << "the user added after the backup can still sign in";
}

TEST_F(RestorePreparationTest, UnreadableCurrentUsersRefuseTheRestore)
{
    const QString backup = backupNow();
    // The backup was taken before this change and is sound. Only the live users can't be read any
    // more, because the password column has another name.
    await(db().customStatement(QStringLiteral("ALTER TABLE users RENAME COLUMN password TO secret")));
    // No safety backup is asked for, so the failure can't come from making one.
    EXPECT_THROW(await(RestorePreparation::prepare(backup, false)), std::runtime_error);
    EXPECT_FALSE(QFile::exists(pendingPath())) << "never the backup's old accounts by accident";
}

TEST_F(RestorePreparationTest, StartUpPutsARefusedPendingFileAsideAndSaysWhy)
{
    addDonor("Ada");
    const QString live = livePath();
    // Closes the live database first, as the start-up step works before any connection is open.
    m_database.reset();
    {
        QFile file(pendingPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'g'));
    }
    SystemRestoreFileOps ops;
    completePendingRestore(RestorePaths::resolve(), ops);

    EXPECT_FALSE(QFile::exists(pendingPath()));
    // The refused file is moved and not deleted, so it can still be examined.
    EXPECT_TRUE(QFile::exists(RestorePaths::resolve().rejected()));
    EXPECT_EQ(scalar(live, "SELECT group_concat(first_name) FROM donors"), "Ada") << "the live data stays";
    const QString message = takeRejectedRestoreMessage();
    EXPECT_TRUE(message.startsWith("The prepared restore was not applied because it cannot be read"))
        << message.toStdString();
    // Taking the message clears it, and a second call gets an empty string.
    EXPECT_EQ(takeRejectedRestoreMessage(), QString()) << "said once";
    // db() would dereference a null pointer after the reset above, so the fixture gets its
    // database back.
    m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
}

} // namespace
} // namespace qf::test
