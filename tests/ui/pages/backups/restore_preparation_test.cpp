/*
 * Checks how a restore is prepared and how the next start applies it, using real database files.
 * prepare() either leaves a complete pending file beside the live database or throws and leaves
 * none; completePendingRestore() then swaps that file in or puts it aside. Tests reset m_database
 * before the second step, so that no connection is open during the swap, and create it again to
 * read the result. Files to restore are built from altered copies of the live database, from new
 * databases or from plain bytes.
 */
#include "backups_fixture.h"

#include "data/backups/backup_service.h"
#include "data/backups/restore_preparation.h"
#include "data/database/app_database.h"
#include "data/database/schema.h"
#include "ui/app/pending_restore.h"

#include <QFileInfo>

#include <functional>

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
        const QString path = m_backups + "/" + name;
        // The copy is finished before a second connection opens it. That connection closes on
        // return, so the caller gets a file nobody holds open.
        await(db().backupTo(path));
        SQLite::Database copy(path.toStdString(), SQLite::OPEN_READWRITE);
        copy.exec(sql);
        return path;
    }
    static QString scalar(const QString &path, const std::string &sql)
    {
        // Opens the file itself, so it also works while m_database is reset. A query that gives no
        // row throws.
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
        // Begins with the same words as a real SQLite header but is plain text, so looking at
        // those words is not enough to accept a file.
        file.write("SQLite format 3 — not really, just a text file\n");
    }
    const QString truncated = m_backups + "/truncated.sqlite";
    {
        QFile source(good);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first half keeps a valid header, so the file looks right until its missing pages
        // matter.
        file.write(source.read(source.size() / 2));
    }
    // One above the version this program knows. The tables are current, so the number alone must
    // cause the refusal.
    const QString newer = alteredCopy("newer.sqlite", "PRAGMA user_version = " +
                                                          std::to_string(AppDatabase::kSchemaVersion + 1));
    // A current database in every other way, but deleting from its users would add an account that
    // nobody asked for.
    const QString trigger =
        alteredCopy("trigger.sqlite", "CREATE TRIGGER keep AFTER DELETE ON users BEGIN "
                                      "INSERT INTO users (full_name, username, password, "
                                      "created_at) VALUES ('x', 'intruder', 'x', 0); END");
    // This view changes no data, yet it is refused too: the schema may hold nothing the program
    // does not expect.
    const QString view = alteredCopy("view.sqlite", "CREATE VIEW v AS SELECT 1");
    const QString noUsers = alteredCopy("no_users.sqlite", "DROP TABLE users");

    for (const QString &path : {notSqlite, truncated, newer, trigger, view, noUsers}) {
        try {
            // `true` asks for a safety backup, which is what gives the count at the end its
            // meaning.
            await(RestorePreparation::prepare(path, true));
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const RestoreRefused &e) {
            EXPECT_TRUE(
                QString::fromUtf8(e.what()).startsWith("This file is not a Quillmoor Finance backup: "))
                << e.what();
        }
        EXPECT_FALSE(QFile::exists(pendingPath())) << path.toStdString();
        // The working file must be gone as well, not just the finished one.
        EXPECT_FALSE(QFile::exists(pendingPath() + ".preparing"));
    }
    // The good backup and the six bad files. The list does not look inside them, so a safety
    // backup would show up as an eighth.
    EXPECT_EQ(BackupService::listBackups(m_backups).size(), 7) << "no safety backup for a refused file";
}

// A file as a version of the program before the current one left it: donors
// (as every version had them) and whatever `sql` adds.
QString olderFile(const QString &path, int version, const std::string &sql = {})
{
    SQLite::Database file(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Uses the current definition of donors for each version, so `version` and `sql` are all that
    // differ between these files.
    file.exec(schema::createTableSql(QStringLiteral("donors")).toStdString());
    file.exec("INSERT INTO donors (first_name, last_name, created_at) VALUES ('Old', 'Timer', 0)");
    if (!sql.empty())
        file.exec(sql);
    // Until this is set, a new SQLite file has version 0.
    file.exec("PRAGMA user_version = " + std::to_string(version));
    return path;
}

// Every candidate is judged twice: when the restore is prepared, and again by
// the start-up when it finds the file pending (one prepared by an older build
// that did not check it so well).
TEST_F(RestorePreparationTest, OnlyWhatUpgradesToTheCurrentSchemaIsRestored)
{
    addUser("treasurer", "hash-1");
    addDonor("Live");
    // `build` is a function so that each file is made when its turn comes, from the live database
    // as it is then. An empty `refusal` selects the accepting half of the loop.
    struct Candidate {
        const char *name;
        std::function<QString()> build;
        QString refusal; // the reason after "…backup: ", empty when accepted
    };
    // A file with donors only is refused as version 5 or 12 but accepted as version 1: the version
    // it claims decides which tables it must have. Each accepted file holds a donor named "Old",
    // which the loop looks for after the restore.
    const QList<Candidate> candidates = {
        {"current file, donations without a column",
         [this] {
             return alteredCopy("no_column.sqlite",
                                "ALTER TABLE donations DROP COLUMN special_donation_name");
         },
         "its donations table has no special_donation_name column"},
        {"version 5 with donors only", [this] { return olderFile(m_backups + "/v5.sqlite", 5); },
         "its tables are not those of a version 5 database, so it cannot be brought up to date"},
        {"version 12 with donors only", [this] { return olderFile(m_backups + "/v12.sqlite", 12); },
         "its tables are not those of a version 12 database, so it cannot be brought up to date"},
        {"version 0 with someone else's donors",
         [this] {
             // The version is never set and stays 0, and the table shares only its name with the
             // program's own.
             const QString path = m_backups + "/foreign.sqlite";
             SQLite::Database file(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             file.exec("CREATE TABLE donors (id INTEGER PRIMARY KEY, x TEXT)");
             return path;
         },
         "its donors table has no active_donor column"},
        {"users of the wrong shape",
         [this] {
             return alteredCopy("odd_users.sqlite",
                                "DROP TABLE users; CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT)");
         },
         "its users table has no active column"},
        {"a table of someone else's",
         [this] { return alteredCopy("extra.sqlite", "CREATE TABLE notes (id INTEGER PRIMARY KEY)"); },
         "it has a table notes that this program does not use"},
        {"current file without the pledges table",
         [this] { return alteredCopy("no_pledges.sqlite", "DROP TABLE pledges"); },
         "it has no pledges table"},
        {"version 15, before budgets, pledges and opening balances",
         [this] {
             // Dropping the three tables and lowering the number turns a current copy into an
             // older one, which the upgrade has to complete again.
             return alteredCopy(
                 "v15.sqlite",
                 "DROP TABLE budget_lines; DROP TABLE pledges; DROP TABLE fund_opening_balances; "
                 "INSERT INTO donors (first_name, last_name, created_at) VALUES ('Old', 'Timer', 0); "
                 "PRAGMA user_version = 15");
         },
         {}},
        {"version 1, donors only", [this] { return olderFile(m_backups + "/v1.sqlite", 1); }, {}},
        {"version 13 of an earlier build, without the newer indexes",
         [this] {
             // The indexes go first, because SQLite refuses to drop a column that an index still
             // uses.
             const QString path =
                 alteredCopy("v13.sqlite", "DROP INDEX idx_donations_fund_amount; "
                                           "DROP INDEX idx_expenses_bank_deposit_id; "
                                           "ALTER TABLE expenses DROP COLUMN bank_deposit_id; "
                                           "PRAGMA user_version = 13");
             SQLite::Database file(path.toStdString(), SQLite::OPEN_READWRITE);
             file.exec("INSERT INTO donors (first_name, last_name, created_at) VALUES ('Old', 'Timer', 0)");
             return path;
         },
         {}},
    };

    for (const Candidate &candidate : candidates) {
        SCOPED_TRACE(candidate.name);
        const QString path = candidate.build();
        // Counted after build(), which itself puts a file in the backups folder. Any increase
        // later can only be a safety backup.
        const qsizetype backupsBefore = BackupService::listBackups(m_backups).size();
        if (!candidate.refusal.isEmpty()) {
            try {
                await(RestorePreparation::prepare(path, true));
                ADD_FAILURE() << "accepted";
            } catch (const RestoreRefused &e) {
                // The whole text is compared, so a file refused for a different reason than the
                // one listed fails here.
                EXPECT_EQ(QString::fromUtf8(e.what()),
                          "This file is not a Quillmoor Finance backup: " + candidate.refusal + ".");
            } catch (const std::exception &e) {
                ADD_FAILURE() << "failed instead of being refused: " << e.what();
            }
            EXPECT_FALSE(QFile::exists(pendingPath()));
            EXPECT_EQ(BackupService::listBackups(m_backups).size(), backupsBefore) << "no safety backup";

            // At start-up: put aside, and the live data stays.
            m_database.reset();
            // Goes around prepare(), so the start-up has to find the fault by itself. QFile::copy
            // does not overwrite, so no pending file may be left from before.
            ASSERT_TRUE(QFile::copy(path, pendingPath()));
            SystemRestoreFileOps ops;
            completePendingRestore(RestorePaths::resolve(), ops);
            EXPECT_FALSE(QFile::exists(pendingPath()));
            // The reason is the same as in prepare(); only the words around it differ.
            EXPECT_EQ(takeRejectedRestoreMessage(),
                      "The prepared restore was not applied because " + candidate.refusal + ".");
            m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
            EXPECT_EQ(column("SELECT first_name FROM donors"), QStringList{"Live"});
            // Clears the file that was put aside, so the next refused candidate starts without
            // one.
            QFile::remove(RestorePaths::resolve().rejected());
            continue;
        }

        await(RestorePreparation::prepare(path, false));
        m_database.reset();
        // Read while the database is closed, so these bytes can replace the restored file at the
        // end of this round.
        const QByteArray live = [this] {
            QFile file(livePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        SystemRestoreFileOps ops;
        completePendingRestore(RestorePaths::resolve(), ops);
        EXPECT_FALSE(QFile::exists(pendingPath())) << "applied";
        EXPECT_EQ(takeRejectedRestoreMessage(), QString());
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        // The file came in with a lower version, so this shows that it was upgraded and not just
        // copied into place.
        EXPECT_EQ(await(db().schemaVersion()), AppDatabase::kSchemaVersion);
        // Not an exact list: the altered copies hold "Live" as well, while the version 1 file has
        // "Old" alone.
        EXPECT_TRUE(column("SELECT first_name FROM donors").contains("Old"));
        // The version 1 file has no users table at all, so its treasurer can only have come from
        // the live database.
        EXPECT_EQ(column("SELECT username FROM users"), QStringList{"treasurer"});
        // The version 13 copy lost this column and the version 1 file never had the table, so the
        // upgrade must have added it.
        EXPECT_EQ(column("SELECT count(*) FROM pragma_table_info('expenses') WHERE name = 'bank_deposit_id'"),
                  QStringList{"1"});

        // Back to the live data for the next candidate.
        m_database.reset();
        QFile::remove(livePath());
        QFile restored(livePath());
        ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
        restored.write(live);
        // Closed by hand because `restored` lives until the end of the block, while the next line
        // opens the same file as a database.
        restored.close();
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
    }
}

TEST_F(RestorePreparationTest, RoundTripKeepsTodaysUsersAndTheBackupsData)
{
    // One donor and one user come before the backup and one of each after it. The restore must
    // bring back Ada without Grace, but keep both treasurer and newclerk.
    addUser("treasurer", "hash-1");
    addDonor("Ada");
    const QString backup = backupNow();
    addDonor("Grace");
    addUser("newclerk", "hash-2");

    const PreparedRestore prepared = await(RestorePreparation::prepare(backup, true));
    EXPECT_TRUE(prepared.usersPreserved);
    EXPECT_TRUE(prepared.safetyBackupFileName.contains("_pre_restore_"));
    EXPECT_TRUE(QFile::exists(m_backups + "/" + prepared.safetyBackupFileName));
    // The file holds the users' password values, so neither the group nor others may read it. The
    // mask leaves only those two bits, and both must be off.
    EXPECT_EQ(QFileInfo(pendingPath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());

    EXPECT_EQ(scalar(pendingPath(), "SELECT group_concat(first_name) FROM donors"), "Ada");
    EXPECT_EQ(
        scalar(pendingPath(), "SELECT group_concat(username || ':' || password) FROM users ORDER BY id"),
        "treasurer:hash-1,newclerk:hash-2");
    // Read from the pending file, which becomes the live database at the restart.
    EXPECT_TRUE(
        scalar(pendingPath(), "SELECT details FROM activity_logs WHERE action = 'Prepare Restore Backup'")
            .endsWith(" | Current users preserved: Yes."))
        << "the record of the restore survives the restart";
    // The live database has the entry too, and it is the only one: neither backupNow() nor the
    // safety backup adds its own.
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
    // The backup was made before this change and is a good file. What fails is reading today's
    // users, because the password column has gone.
    await(db().customStatement(QStringLiteral("ALTER TABLE users RENAME COLUMN password TO secret")));
    // await() rethrows the exception stored in the future, which is how it reaches this check.
    EXPECT_THROW(await(RestorePreparation::prepare(backup, false)), std::runtime_error);
    EXPECT_FALSE(QFile::exists(pendingPath())) << "never the backup's old accounts by accident";
}

TEST_F(RestorePreparationTest, StartUpPutsARefusedPendingFileAsideAndSaysWhy)
{
    addDonor("Ada");
    const QString live = livePath();
    m_database.reset();
    {
        QFile file(pendingPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Enough bytes to look like a file with content, but not a database.
        file.write(QByteArray(8192, 'g'));
    }
    SystemRestoreFileOps ops;
    completePendingRestore(RestorePaths::resolve(), ops);

    EXPECT_FALSE(QFile::exists(pendingPath()));
    // The refused file is kept under another name instead of being deleted.
    EXPECT_TRUE(QFile::exists(RestorePaths::resolve().rejected()));
    // scalar() opens the file directly, because column() needs m_database, which is reset here.
    EXPECT_EQ(scalar(live, "SELECT group_concat(first_name) FROM donors"), "Ada") << "the live data stays";
    // Taking the message also clears it, so it has to be kept in a variable for the checks below.
    const QString message = takeRejectedRestoreMessage();
    EXPECT_TRUE(message.startsWith("The prepared restore was not applied because it cannot be read"))
        << message.toStdString();
    EXPECT_EQ(takeRejectedRestoreMessage(), QString()) << "said once";
    m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
}

} // namespace
} // namespace qf::test
