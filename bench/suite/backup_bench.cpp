// 8. A backup from the Backups page: BackupService::createBackup() (SQLite's
//    online backup through the program's connection, integrity_check on the
//    copy, owner-only mode, flush, rename into the list) beside the least that
//    gives the same guarantee: what `sqlite3 .backup` does with the same file
//    (the online backup API from the file into a new file in one step), then
//    `PRAGMA integrity_check` on the copy with the pragmas the program uses.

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

void sqliteDotBackup(const QString &source, const QString &target)
{
    QFile::remove(target);
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    const int openedFrom =
        sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    const int openedTo = sqlite3_open(QFile::encodeName(target).constData(), &to);
    int rc = SQLITE_ERROR;
    if (openedFrom == SQLITE_OK && openedTo == SQLITE_OK) {
        if (sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main")) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
    }
    sqlite3_close(from);
    sqlite3_close(to);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("the floor backup failed");
}

void sqliteIntegrityCheck(const QString &path)
{
    sqlite3 *copy = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &copy, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(copy);
        throw std::runtime_error("the floor could not open its copy");
    }
    for (const char *pragma : BackupService::kCheckPragmas)
        sqlite3_exec(copy, pragma, nullptr, nullptr, nullptr);
    std::string result;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        result = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(copy);
    if (result != "ok")
        throw std::runtime_error("the floor copy failed its integrity check");
}

void backupDatabase(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kBackup, QStringLiteral("Backup of the %1 database").arg(scale.label()), scale.label(), 1.2,
        QStringLiteral("sqlite3 .backup of the same file, then integrity_check on the copy")};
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
            auto runFloor = [&] {
                return timeSeconds([&] {
                    sqliteDotBackup(path, floorTarget);
                    sqliteIntegrityCheck(floorTarget);
                });
            };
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
            QFile::remove(made);
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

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
