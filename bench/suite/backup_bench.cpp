// 8. A backup from the Backups page: BackupService::createBackup() (SQLite's
//    online backup through the program's connection, integrity_check on the
//    copy, owner-only mode, flush, rename into the list) beside what
//    `sqlite3 .backup` does with the same file: the online backup API from the
//    file into a new file in one step.

#include "bench_registry.h"

#include "core/services/backup_service.h"
#include "database/app_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace qf::bench {
namespace {

constexpr int kBackup = 8;

// Copies source into a new file at target with SQLite's backup API and throws unless the copy is
// complete.
void sqliteDotBackup(const QString &source, const QString &target)
{
    QFile::remove(target);
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    const int openedFrom =
        sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    const int openedTo = sqlite3_open(QFile::encodeName(target).constData(), &to);
    // Starts as an error, so a failed open or a failed init ends in the throw below.
    int rc = SQLITE_ERROR;
    if (openedFrom == SQLITE_OK && openedTo == SQLITE_OK) {
        if (sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main")) {
            // -1 copies all remaining pages in one call; SQLITE_DONE, not SQLITE_OK, then says
            // that the copy is complete.
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
    }
    // Both handles are closed whatever happened: SQLite can hand one out even when opening fails,
    // and closing a null one does nothing.
    sqlite3_close(from);
    sqlite3_close(to);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("the floor backup failed");
}

void backupDatabase(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kBackup, QStringLiteral("Backup of the %1 database").arg(scale.label()), scale.label(), 1.5,
        QStringLiteral("sqlite3 .backup of the same file (online backup API, one step)")};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("backup"));
        const QString folder = context.freshFolder(QStringLiteral("backups"));
        const QString floorTarget =
            QDir(context.freshFolder(QStringLiteral("backup_floor"))).filePath("copy.sqlite");
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            auto runFloor = [&] { return timeSeconds([&] { sqliteDotBackup(path, floorTarget); }); };
            // Only one of the two floor calls runs in an iteration: at 0 this one is skipped and
            // the floor follows the backup, at 1 it runs here and the later test is false. The
            // counter rises in that later test.
            double floorSeconds = iteration % 2 ? runFloor() : 0.0;
            QString made;
            const double subject = timeSeconds([&] {
                made = BackupService::createBackup(database, folder, QStringLiteral("bench"),
                                                   BackupKind::Manual, QDateTime::currentDateTime())
                           .result();
            });
            if (iteration++ % 2 == 0)
                floorSeconds = runFloor();
            // Same work: both copies hold the whole file.
            if (QFileInfo(made).size() != QFileInfo(floorTarget).size())
                throw std::runtime_error("the backup and the floor copy differ in size");
            // Outside the timed part; without it the folder would gain a whole copy of the
            // database per iteration.
            QFile::remove(made);
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Of the five iterations three run the backup first and two the floor, and each median is the
// third smallest time.
void registerBackup(const BenchContext &context, const ChurchScale &scale)
{
    benchmark::RegisterBenchmark(benchmarkName(kBackup, "backup", scale.label()).c_str(), backupDatabase,
                                 context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

QF_BENCH_REGISTRAR(registerBackup)

} // namespace qf::bench
