// 8. A backup from the Backups page: BackupService::createBackup() (SQLite's
//    online backup through the program's connection, integrity_check on the
//    copy, owner-only mode, flush, rename into the list) beside the least that
//    gives the same guarantee: what `sqlite3 .backup` does with the same file
//    (the online backup API from the file into a new file in one step), then
//    `PRAGMA integrity_check` on the copy with the pragmas the program uses.
//    Beside it, the window while the Backups page makes the same backup: the
//    longest gap of the UI thread's event loop (a 5 ms timer) from the click
//    to the page's outcome, and the busy line's phases.

#include "bench_registry.h"

#include "base/platform/app_directories.h"
#include "data/backups/app_paths.h"
#include "data/backups/backup_service.h"
#include "data/database/app_database.h"
#include "data/database/database_provider.h"
#include "ui/pages/backups/backups_page.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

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
            QDir(context.freshFolder(QStringLiteral("backup_floor"))).filePath(QStringLiteral("copy.sqlite"));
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

constexpr double kMaxStallMs = 50.0;

// Runs the event loop, as the window does, until `done` or `timeoutMs`.
template <typename Done> bool spinUntil(Done done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

void backupWindow(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kBackup,       QStringLiteral("Longest window stall, backup of %1").arg(scale.label()),
        scale.label(), 0.0,
        QString(),     QStringLiteral("≤ %1 ms stall").arg(kMaxStallMs, 0, 'f', 0)};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("backup_window"));
        const QString root = context.freshFolder(QStringLiteral("backup_window"));
        setAppDirectoriesOverride({root + QStringLiteral("/support"), root + QStringLiteral("/documents")});
        struct RestoreDirectories {
            ~RestoreDirectories() { setAppDirectoriesOverride({}); }
        } restoreDirectories;
        ScopedAppDatabase database(benchDatabaseOptions(path));
        database.database().open().waitForFinished();
        AppTheme::install(*qApp);

        BackupsPage page;
        page.resize(1440, 900);
        page.show();
        if (!spinUntil([&] { return !page.model().isLoading(); }, 10000))
            throw std::runtime_error("the Backups page never listed its folder");
        auto *busyLine = page.findChild<QLabel *>(QStringLiteral("backupProgress"));
        if (!busyLine)
            throw std::runtime_error("the Backups page has no busy line");
        const QString folder = AppPaths::backupsDirectory();

        double longestStallMs = 0.0;
        std::vector<double> durations;
        QSet<QString> phases;
        static const QRegularExpression partCopied(QStringLiteral("^Copying… ([1-9]|[1-9][0-9])%$"));
        for (auto _ : state) {
            // Until the list shows the new backup: the outcome and the reload it
            // asks for (which can end before the outcome is announced).
            bool finished = false;
            bool listed = false;
            const QMetaObject::Connection done =
                QObject::connect(&page, &BackupsPage::actionFinished, [&] { finished = true; });
            const QMetaObject::Connection reloaded =
                QObject::connect(&page, &BackupsPage::listReloaded, [&] { listed = true; });
            QElapsedTimer sinceTick;
            QTimer ticks;
            double stallMs = 0.0;
            QObject::connect(&ticks, &QTimer::timeout, [&] {
                stallMs = std::max(stallMs, double(sinceTick.nsecsElapsed()) / 1e6);
                sinceTick.restart();
                const QString text = busyLine->text();
                if (partCopied.match(text).hasMatch())
                    phases << QStringLiteral("copying");
                else if (text == QStringLiteral("Checking the copy…"))
                    phases << QStringLiteral("checking");
            });
            QElapsedTimer took;
            took.start();
            sinceTick.start();
            ticks.start(5);
            page.createBackup();
            const bool ended = spinUntil([&] { return finished && listed; }, 600000);
            ticks.stop();
            const double seconds = double(took.nsecsElapsed()) / 1e9;
            QObject::disconnect(done);
            QObject::disconnect(reloaded);
            if (!ended)
                throw std::runtime_error("the backup never finished");
            const QList<BackupFile> made = BackupService::listBackups(folder);
            if (made.size() != 1)
                throw std::runtime_error("the page did not make exactly one backup");
            QFile::remove(made.first().path);
            longestStallMs = std::max(longestStallMs, stallMs);
            durations.push_back(seconds);
            state.SetIterationTime(seconds);
        }
        // Same work: the busy line went through both phases.
        if (!phases.contains(QStringLiteral("copying")) || !phases.contains(QStringLiteral("checking")))
            throw std::runtime_error("the busy line did not show both the copy and the check");

        std::sort(durations.begin(), durations.end());
        state.counters["stall_ms"] = longestStallMs;
        state.counters["backup_ms"] = durations[durations.size() / 2] * 1000.0;
        SummaryRow row;
        row.number = comparison.number;
        row.title = comparison.title;
        row.scale = comparison.scale;
        row.timeMs = longestStallMs;
        row.goal = comparison.goal;
        row.outcome = longestStallMs <= kMaxStallMs ? Outcome::Met : Outcome::Missed;
        row.note = QStringLiteral("time: the longest gap of the UI thread's 5 ms timer while the page made "
                                  "the backup (median %1 ms), over every iteration")
                       .arg(durations[durations.size() / 2] * 1000.0, 0, 'f', 0);
        Summary::add(std::move(row));
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerBackup(const BenchContext &context, const ChurchScale &scale)
{
    // A backup of the small file takes some 30 ms, of which one slow flush of
    // a shared disk can take several: more pairs keep it from moving the
    // median.
    const bool large = scale.label() == QLatin1String("L");
    benchmark::RegisterBenchmark(benchmarkName(kBackup, "backup", scale.label()).c_str(), backupDatabase,
                                 context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 5 : 21);
    // At the small scale the whole backup takes less than one look of the
    // busy line: the window has nothing to wait through there.
    if (!large)
        return;
    benchmark::RegisterBenchmark(benchmarkName(kBackup, "backup window", scale.label()).c_str(), backupWindow,
                                 context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

QF_BENCH_REGISTRAR(registerBackup)

} // namespace qf::bench
