#include "backups_fixture.h"

#include "data/backups/backup_service.h"
#include "data/backups/restore_preparation.h"
#include "data/database/database_file_check.h"
#include "ui/app/pending_restore.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <SQLiteCpp/Database.h>

#include <csignal>

namespace qf::test {
namespace {

// A child run of this test program makes a backup or prepares a restore in
// the folders the parent names and is killed (SIGKILL) when it reaches the
// named step. The parent then looks at what a real crash left on disk.
const char *const kRoot = "QF_KILL_ROOT";
const char *const kStep = "QF_KILL_STEP";
const char *const kMode = "QF_KILL_MODE";
const char *const kBackup = "QF_KILL_BACKUP";

QString killStep;

void killAtStep(const char *step)
{
    if (killStep == QLatin1String(step))
        ::raise(SIGKILL);
}

int count(const QString &path, const char *sql)
{
    SQLite::Database file(path.toStdString(), SQLite::OPEN_READONLY);
    return file.execAndGet(sql).getInt();
}

std::string integrity(const QString &path)
{
    SQLite::Database file(path.toStdString(), SQLite::OPEN_READONLY);
    return file.execAndGet("PRAGMA integrity_check").getString();
}

TEST(BackupKillChild, Run)
{
    const QString root = qEnvironmentVariable(kRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "only run as the child of a kill test";
    setAppDirectoriesOverride({root + "/support", root + "/documents"});
    ScopedAppDatabase database(internalAppDirectory());
    // Committed before the work starts: it must survive the kill.
    await(database.database().customStatement(
        QStringLiteral("INSERT INTO donors (first_name, last_name, created_at) VALUES ('Child', 'Row', 0)")));
    killStep = qEnvironmentVariable(kStep);
    backup_steps::setHook(&killAtStep);
    if (qEnvironmentVariable(kMode) == QLatin1String("backup"))
        await(BackupService::createBackup(BackupKind::Manual));
    else
        await(RestorePreparation::prepare(qEnvironmentVariable(kBackup), true));
    backup_steps::setHook(nullptr);
    ADD_FAILURE() << "the step " << killStep.toStdString() << " was never reached";
}

class BackupKillTest : public BackupsTest,
                       public testing::WithParamInterface<std::pair<const char *, const char *>>
{
};

TEST_P(BackupKillTest, ACrashAtAnyStepLeavesNoTornFileAndLosesNothing)
{
    const auto [mode, step] = GetParam();
    addUser("treasurer", "hash");
    for (int i = 0; i < 50; ++i)
        addDonor(QStringLiteral("Donor %1").arg(i));
    // Long notes spread the donors over more pages than SQLite copies in one
    // slice, so a crash can land in the middle of the copy.
    await(db().customStatement(QStringLiteral("UPDATE donors SET notes = hex(randomblob(6000))")));
    const QString backup = await(BackupService::createBackup(db(), m_backups, "church", BackupKind::Manual,
                                                             QDateTime::currentDateTime().addDays(-1)));
    addDonor(QStringLiteral("After the backup"));
    m_database.reset(); // the child is the only one using the files now

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRoot, m_dirs.root());
    environment.insert(kStep, step);
    environment.insert(kMode, mode);
    environment.insert(kBackup, backup);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=BackupKillChild.Run"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    // The live database: whole, with every committed row.
    EXPECT_EQ(integrity(livePath()), "ok");
    EXPECT_EQ(count(livePath(), "SELECT count(*) FROM donors"), 52);
    // The list: only complete, checked files.
    for (const BackupFile &file : BackupService::listBackups(m_backups))
        EXPECT_EQ(integrity(file.path), "ok") << file.fileName.toStdString();

    // The next start applies a complete pending file or none.
    const bool pending = QFile::exists(pendingPath());
    const bool published =
        QString::fromLatin1(step) == "pending renamed" || QString::fromLatin1(step) == "restore logged";
    EXPECT_EQ(pending, published) << "the pending file appears whole, at its rename";
    if (pending) {
        EXPECT_NO_THROW(checkDatabaseFile(pendingPath()));
    }
    // The next start, holding the lock, clears what the killed work left.
    const QString preparing = pendingPath() + ".preparing";
    const QDir inProgress(m_backups + "/" + BackupService::kInProgressFolder);
    const auto leftovers = [&] {
        QStringList files = inProgress.entryList(QDir::Files | QDir::Hidden);
        if (QFile::exists(preparing))
            files << preparing;
        return files;
    };
    const QString stepName = QString::fromLatin1(step);
    if (stepName == "backup copied" || stepName == "pending copied") {
        EXPECT_FALSE(leftovers().isEmpty()) << "the kill left work half done";
    }
    clearInterruptedWork(RestorePaths::resolve(), m_backups);
    EXPECT_EQ(leftovers(), QStringList());

    SystemRestoreFileOps ops;
    completePendingRestore(RestorePaths::resolve(), ops);
    EXPECT_FALSE(QFile::exists(pendingPath()));
    EXPECT_EQ(integrity(livePath()), "ok");
    EXPECT_EQ(count(livePath(), "SELECT count(*) FROM donors"), pending ? 50 : 52)
        << (pending ? "the backup's data" : "the live data");
    EXPECT_EQ(count(livePath(), "SELECT count(*) FROM users WHERE username = 'treasurer'"), 1);
    m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BackupKillTest,
    testing::Values(std::pair{"backup", "backup copying"}, std::pair{"backup", "backup copied"},
                    std::pair{"backup", "backup checked"}, std::pair{"backup", "backup flushed"},
                    std::pair{"backup", "backup linked"}, std::pair{"backup", "backup published"},
                    std::pair{"restore", "restore checked"}, std::pair{"restore", "pending copied"},
                    std::pair{"restore", "pending users written"}, std::pair{"restore", "pending flushed"},
                    std::pair{"restore", "pending renamed"}, std::pair{"restore", "restore logged"}));

} // namespace
} // namespace qf::test
