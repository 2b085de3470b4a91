// 16. Dashboard, first delivery: from subscribing to the dashboard's live
//     query to its first result, beside the same aggregates stepped through
//     the raw C API.
// 17. Dashboard after a write: from the commit of one saved donation to the
//     dashboard's next result, beside the same aggregates.

#include "bench_registry.h"
#include "dashboard_floor.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "data/database/app_database.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/donation_store.h"

#include <QFuture>

#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

namespace qf::bench {
namespace {

// Passed to both the ComparisonSpec and benchmarkName, so the summary row and the benchmark's own
// line carry the same number.
constexpr int kFirstDelivery = 16;

constexpr int kAfterWrite = 17;

// Compares with a relative tolerance, since the two sides may add the same doubles in a different
// order. The tolerance is one millionth of the floor, but never below 1e-6: a floor of 250,000
// allows 0.25, a floor of 0 allows 0.000001. One missing gift of 25.00 is therefore noticed as
// long as the year's total stays below 25 million.
bool sameGiving(double program, double floor)
{
    return std::abs(program - floor) <= 1e-6 * std::max(1.0, std::abs(floor));
}

// Subscribes anew in each pass and times from the watchFigures call until a result has arrived.
// Opening the database and preparing the figures happen once, before the loop, so neither is
// counted.
void dashboardFirstDelivery(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{kFirstDelivery, QStringLiteral("Dashboard, first delivery"),
                                    scale.label(), 1.5,
                                    QStringLiteral("the same aggregates through the raw C API")};
    try {
        const QString path = context.database(scale);
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        // As after the sign-in, whose login page reads the gifts ahead.
        DashboardStore(database).prepareFigures().waitForFinished();
        // The floor reads the same file over its own connection. RawDashboardFloor keeps a
        // reference to raw, so raw has to be declared first and destroyed last.
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawDashboardFloor floor(raw);
        const int year = context.currentYear();

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            double floorGiving = 0.0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorGiving = floor.run(year); }); };
            // The order alternates so that neither side always profits from what the other has
            // just read: pass 0 runs the dashboard first, pass 1 the floor first, and so on.
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            // Declared outside the timed lambda, so its destruction at the end of the pass is not
            // part of the measured time.
            QObject owner;
            double giving = 0.0;
            const double subject = timeSeconds([&] {
                LiveQuery<DashboardFigures> *query = DashboardStore(database).watchFigures(&owner, year);
                // value() is dereferenced on the next line, so the wait for a first delivery has
                // to come before it.
                waitUntil([&] { return query->deliveryCount() > 0; }, "the dashboard's first delivery");
                giving = query->value()->yearGiving;
            });
            if (!floorFirst)
                runFloor();
            // The benchmark is registered with UseManualTime, so this call supplies the time it
            // reports; the floor's time goes only into the samples.
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // Checked after the timing, so the comparison costs neither side anything. The return
            // skips reportComparison, which would otherwise add a second row for the same
            // benchmark.
            if (!sameGiving(giving, floorGiving)) {
                reportFailure(state, comparison,
                              QStringLiteral("the dashboard's year giving %1 differs from the SQL sums' %2")
                                  .arg(giving)
                                  .arg(floorGiving));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Keeps one subscription alive over all passes and lets each pass insert a gift. The time runs
// from the insert's completion to the delivery that follows it, so the insert itself is left out.
void dashboardAfterWrite(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    using Clock = std::chrono::steady_clock;
    const ComparisonSpec comparison{kAfterWrite, QStringLiteral("Dashboard after a write"), scale.label(),
                                    1.5, QStringLiteral("the same aggregates through the raw C API")};
    try {
        // Each pass adds a donation, hence a working copy here and not the database that the
        // first-delivery benchmark opens.
        const QString path = context.workingCopy(scale, QStringLiteral("dashboard_after_write"));
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        // As after the sign-in, whose login page reads the gifts ahead.
        DashboardStore(database).prepareFigures().waitForFinished();
        // The gift needs a donor that exists, because the floor counts only donations whose donor
        // row is present. The fixed order picks the same donor in every run on the same data.
        const QList<QVariantList> donor =
            database
                .customSelect(
                    QStringLiteral("SELECT id FROM donors WHERE active_donor = 1 ORDER BY id LIMIT 1"))
                .result();
        // first() needs a non-empty list. The exception ends in the catch below and becomes a
        // failed row.
        if (donor.isEmpty())
            throw std::runtime_error("the generated database has no active donor");
        const RowId donorId = donor.first().first().toLongLong();
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawDashboardFloor floor(raw);
        const int year = context.currentYear();

        QObject owner;
        LiveQuery<DashboardFigures> *query = DashboardStore(database).watchFigures(&owner, year);
        Clock::time_point deliveredAt;
        // Each delivery overwrites deliveredAt, so after a wait it holds the time of the latest
        // one.
        query->onDelivered([&](const DashboardFigures &) { deliveredAt = Clock::now(); });
        // Takes the subscription's initial result out of the way; otherwise the first pass could
        // mistake it for the answer to its own write.
        waitUntil([&] { return query->deliveryCount() > 0; }, "the dashboard's first delivery");

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            double floorGiving = 0.0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorGiving = floor.run(year); }); };
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();

            DonationsCompanion donation;
            donation.donorId = donorId;
            // The check at the end of the pass adds the same 25.0 when the floor ran first, so the
            // two must change together. With 1,000 given so far, such a floor returns 1,000 while
            // the dashboard shows 1,025.
            donation.amount = 25.0;
            donation.fund = QStringLiteral("General");
            donation.method = QStringLiteral("Cash");
            // Any date inside the year would do; outside it the gift would not enter the year's
            // giving and the check would fail.
            donation.donationDate = QDateTime(QDate(year, 6, 14), QTime(10, 30));
            // Read before the insert starts: read afterwards, it could already include the
            // delivery being waited for.
            const int before = query->deliveryCount();
            std::atomic<Clock::rep> committedAt = 0;
            // Launch::Sync runs the stamp directly where the insert finishes, without waiting for
            // an event loop. That may be another thread, hence the atomic, which holds the clock's
            // bare tick count.
            QFuture<void> stamped = DonationStore(database).insertDonation(donation).then(
                QtFuture::Launch::Sync,
                [&committedAt](RowId) { committedAt = Clock::now().time_since_epoch().count(); });
            // The delivery alone is not enough: until the continuation has run, committedAt is
            // still 0 and the difference would be meaningless. The continuation also refers to
            // this pass's local variable, so it must be done before the pass ends.
            waitUntil([&] { return query->deliveryCount() > before && stamped.isFinished(); },
                      "the dashboard's delivery after the write");
            const double subject = std::chrono::duration<double>(
                                       deliveredAt - Clock::time_point(Clock::duration(committedAt.load())))
                                       .count();
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // A floor that ran first has not seen this iteration's gift.
            if (!sameGiving(query->value()->yearGiving, floorGiving + (floorFirst ? 25.0 : 0.0))) {
                reportFailure(state, comparison, QStringLiteral("the dashboard and the SQL sums disagree"));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerDashboard(const BenchContext &context, const ChurchScale &scale)
{
    // Both counts are even, so each order of floor and dashboard gets half the passes: 5 and 5 at
    // scale L, 15 and 15 otherwise.
    const bool large = scale.name == QStringLiteral("L");
    benchmark::RegisterBenchmark(
        benchmarkName(kFirstDelivery, "dashboard first delivery", scale.label()).c_str(),
        dashboardFirstDelivery, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 10 : 30);
    benchmark::RegisterBenchmark(benchmarkName(kAfterWrite, "dashboard after a write", scale.label()).c_str(),
                                 dashboardAfterWrite, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 10 : 30);
}

} // namespace

QF_BENCH_REGISTRAR(registerDashboard)

} // namespace qf::bench
