// 12. The activity log page over a million entries, beside the raw indexed
//     query for the newest 200 rows (every column, newest first):
//     - opening: the page's first request until its model holds the rows and
//       the texts of the first screen of them are made (the rest are made
//       only when drawn);
//     - one new entry: from the commit of one log entry to the model showing
//       it on top (the watched highest id, then the entries above the held
//       one, then the merge).

#include "base/domain/user_roles.h"
#include "bench_context.h"
#include "bench_registry.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "data/database/app_database.h"
#include "data/stores/user_activity_store.h"
#include "ui/pages/activity_log/activity_log_page_model.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace qf::bench {
namespace {

// Times the activity log page's model against a raw read of the same table, once for filling a new
// model and once for taking in a single inserted entry. Both benchmarks start from the database
// that activityLogDatabase() builds on first use: opening reads it in place, while the insert
// benchmark writes to a copy, so the cached file keeps its million rows. Each pass times the
// program and RawNewestEntries separately, alternates which goes first, and hands both times to
// PairedSamples. A pass whose model fails its check is reported as a failure and ends the
// benchmark.
constexpr int kActivityLog = 12;
constexpr int kEntries = 1'000'000;
// The rows a maximized window shows at first.
constexpr int kFirstScreenRows = 15;
using SteadyClock = std::chrono::steady_clock;

// A log of a million entries over ten years, written once and reused: the
// schema from the program, the rows through one prepared insert.
QString activityLogDatabase(const BenchContext &context)
{
    // The name holds neither year nor seed, and an existing file is returned as it is. After
    // changing the rows written below, delete the file from the data folder, or the old rows stay
    // in use.
    const QString path = QDir(context.dataDir()).filePath(QStringLiteral("activity_log_1M.sqlite"));
    if (QFileInfo::exists(path))
        return path;
    // The file is built under the .partial name and renamed last, so an interrupted build leaves
    // nothing under the final name for the next run to pick up. A leftover partial file is removed
    // first.
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        // The activity_logs table must exist before the insert below can be prepared, hence the
        // wait. The block destroys this object before the raw connection takes over the file.
        AppDatabase database(benchDatabaseOptions(partial));
        database.open().waitForFinished();
    }
    {
        RawDatabase raw(partial, RawDatabase::Mode::ReadWrite);
        // Outside a transaction SQLite commits each INSERT on its own, which would mean a million
        // commits.
        raw.exec("BEGIN");
        RawStatement insert(raw, "INSERT INTO activity_logs (user_id, user_name, user_role, module, action, "
                                 "details, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
        const std::string modules[] = {"Donations", "Donors", "Expenses", "Bank Deposits", "Authentication"};
        // 1,000,000 entries 300 seconds apart span about 3,472 days, or nine and a half years.
        // Starting nine years before the current year, the last one falls around the middle of it.
        const std::int64_t start = localYearBounds(context.currentYear() - 9).first;
        for (int i = 0; i < kEntries; ++i) {
            // Every fiftieth entry, 20,000 in all, has no user: id, name and role are NULL
            // together. The others cycle through users 1 to 7. Entry 7, for example, gets user 1,
            // the treasurer role (7 % 3 is 1), module "Expenses" and the time start + 2,100.
            if (i % 50 == 0) {
                insert.bindNull(1);
                insert.bindNull(2);
                insert.bindNull(3);
            } else {
                insert.bind(1, std::int64_t(1 + i % 7));
                insert.bind(2, std::string("User ") + std::to_string(1 + i % 7));
                insert.bind(3, (i % 3 ? user_roles::treasurer() : user_roles::admin()).toStdString());
            }
            insert.bind(4, modules[i % 5]);
            insert.bind(5, std::string(i % 2 ? "Add Donation" : "Edit Donor"));
            insert.bindOptional(6, i % 4 ? "Recorded $25.00 for donor " + std::to_string(i % 2000)
                                         : std::string());
            // About one entry every five minutes, oldest first.
            insert.bind(7, start + std::int64_t(i) * 300);
            insert.run();
        }
        raw.exec("COMMIT");
    }
    QFile::rename(partial, path);
    return path;
}

// The statement is a member, so it is set up once outside the timed part and run again for each
// pass. The database passed in must outlive this object.
class RawNewestEntries final
{
public:
    // The id settles the order of entries with the same created_at. The limit has to equal
    // ActivityLogPageModel::kPageSize, or activityLogOpen() fails its row check.
    explicit RawNewestEntries(RawDatabase &db)
        : m_statement(db, "SELECT * FROM activity_logs ORDER BY created_at DESC, id DESC LIMIT 200")
    {}
    int run()
    {
        int rows = 0;
        while (m_statement.step()) {
            readAllColumns(m_statement.handle());
            ++rows;
        }
        // Rewinds the statement, so the next run() starts from the newest row again.
        m_statement.reset();
        return rows;
    }

private:
    RawStatement m_statement;
};

ActivityLogsCompanion newEntry(int n)
{
    ActivityLogsCompanion entry;
    entry.userName = QStringLiteral("Bench User");
    entry.userRole = user_roles::admin();
    entry.module = QStringLiteral("Donations");
    entry.action = QStringLiteral("Add Donation");
    entry.details = QStringLiteral("Bench entry %1").arg(n);
    // A year from now is later than any generated entry, so the new one sorts first by created_at.
    entry.createdAt = QDateTime::currentDateTime().addYears(1);
    return entry;
}

void activityLogOpen(benchmark::State &state, const BenchContext &context)
{
    const ComparisonSpec comparison{
        kActivityLog, QStringLiteral("Activity log page: open"), QStringLiteral("1M entries"), 1.5,
        QStringLiteral("raw C API stepping the newest 200 entries (every column)")};
    try {
        const QString path = activityLogDatabase(context);
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawNewestEntries floor(raw);
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            int floorRows = 0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorRows = floor.run(); }); };
            // Even passes time the page first and odd passes the floor, so neither side profits
            // every time from data the other has just brought into the cache.
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            ActivityLogPageModel model;
            qsizetype firstScreenText = 0;
            // result() blocks until the query has finished, so the wait for the database is part
            // of the time. Adding up the text lengths makes the model produce the texts; the
            // std::min keeps first() within the list when it holds fewer than 15 rows.
            const double subject = timeSeconds([&] {
                model.setFirstPage(UserActivityStore(database)
                                       .getActivityLogListPage(std::nullopt, ActivityLogPageModel::kPageSize)
                                       .result());
                for (const ActivityLogDisplayRow &row :
                     model.rows().first(std::min<qsizetype>(kFirstScreenRows, model.rows().size()))) {
                    firstScreenText +=
                        row.title().size() + row.author().size() + row.details().size() + row.when().size();
                }
            });
            benchmark::DoNotOptimize(firstScreenText);
            if (!floorFirst)
                runFloor();
            // Under UseManualTime() Google Benchmark counts just these seconds, which leaves out
            // the floor and the checks.
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            if (model.rows().size() != floorRows || floorRows != ActivityLogPageModel::kPageSize) {
                reportFailure(state, comparison,
                              QStringLiteral("the page holds %1 rows, the floor read %2")
                                  .arg(model.rows().size())
                                  .arg(floorRows));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void activityLogNewEntry(benchmark::State &state, const BenchContext &context)
{
    const ComparisonSpec comparison{
        kActivityLog, QStringLiteral("Activity log page: one new entry"), QStringLiteral("1M entries"), 1.5,
        QStringLiteral("raw C API stepping the newest 200 entries (every column)")};
    try {
        const QString source = activityLogDatabase(context);
        // QFile::copy() refuses to overwrite, so the target lies in a folder that is emptied on
        // each call.
        const QString path = QDir(context.freshFolder(QStringLiteral("activity_log_write")))
                                 .filePath(QStringLiteral("activity_log.sqlite"));
        if (!QFile::copy(source, path))
            throw std::runtime_error("could not copy the activity log database");
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        UserActivityStore store(database);

        // The page's own wiring, without its widgets: the first page, then
        // the watched highest id pulls what is new into the model.
        ActivityLogPageModel model;
        model.setFirstPage(
            store.getActivityLogListPage(std::nullopt, ActivityLogPageModel::kPageSize).result());
        // As the context of then(), it makes the merge run in its own thread, the one that also
        // reads mergedAt and merges below, so these can be plain variables.
        QObject owner;
        SteadyClock::time_point mergedAt;
        int merges = 0;
        auto *latest = store.watchLatestActivityLogId(&owner);
        latest->onDelivered([&](RowId id) {
            // A delivery with no id above the model's highest, such as the first one for an
            // unchanged log, starts no query and counts as no merge.
            if (id <= model.latestId())
                return;
            store.getActivityLogsAfterId(model.latestId())
                .then(&owner, [&](const QList<ActivityLog> &entries) {
                    model.mergeNew(entries);
                    mergedAt = SteadyClock::now();
                    ++merges;
                });
        });
        // Without this wait the first delivery could fall into the first timed pass.
        waitUntil([&] { return latest->deliveryCount() > 0; }, "the highest log id");

        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawNewestEntries floor(raw);
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floor.run(); }); };
            const bool floorFirst = iteration % 2;
            if (floorFirst)
                runFloor();
            const int before = merges;
            // With Launch::Sync the continuation can run in the thread that completes the insert,
            // hence the atomic. It holds the clock's tick count, turned back into a time point
            // below.
            std::atomic<SteadyClock::rep> committedAt = 0;
            QFuture<void> stamped =
                store.insertActivityLog(newEntry(iteration)).then(QtFuture::Launch::Sync, [&](RowId) {
                    committedAt = SteadyClock::now().time_since_epoch().count();
                });
            waitUntil([&] { return merges > before; }, "the new entry on the page");
            // The merge may be seen before the continuation has stored its time. Without this wait
            // committedAt could still be 0.
            stamped.waitForFinished();
            const double subject =
                std::chrono::duration<double>(
                    mergedAt - SteadyClock::time_point(SteadyClock::duration(committedAt.load())))
                    .count();
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // The text carries the pass number: pass 3 expects "Bench entry 3", so the entry of an
            // earlier pass left on top is noticed. That is why iteration goes up at the end of the
            // pass.
            if (model.rows().isEmpty() ||
                model.rows().first().details() != QStringLiteral("Bench entry %1").arg(iteration)) {
                reportFailure(state, comparison, QStringLiteral("the new entry is not on top"));
                return;
            }
            ++iteration;
        }
        latest->cancel();
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerActivityLog(const BenchContext &context, const ChurchScale &scale)
{
    // One size whatever the scale: run it once, with the small church.
    if (scale.name != QStringLiteral("S"))
        return;
    // A run with --scales=L alone therefore registers neither benchmark.
    benchmark::RegisterBenchmark(
        benchmarkName(kActivityLog, "activity log open", QStringLiteral("1M")).c_str(), activityLogOpen,
        context)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
    benchmark::RegisterBenchmark(
        benchmarkName(kActivityLog, "activity log new entry", QStringLiteral("1M")).c_str(),
        activityLogNewEntry, context)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
}

} // namespace

QF_BENCH_REGISTRAR(registerActivityLog)

} // namespace qf::bench
