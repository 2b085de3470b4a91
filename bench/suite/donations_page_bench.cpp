// 1. Donations page after a write: from the commit of one saved donation to
//    the page query's next result (the current fiscal year), beside the raw
//    C API stepping the same indexed one-year join with the same columns. The
//    query patches the saved row into its last result, so it must cost a
//    small part of reading the year.
// 2. The same cost with a one-year history and with the full history: it
//    must follow the year, not the history.

#include "bench_registry.h"
#include "donations_watch.h"
#include "raw_floors.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qf::bench {
namespace {

constexpr int kAfterWrite = 1;
constexpr int kHistory = 2;

void donationsPageAfterWrite(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kAfterWrite, QStringLiteral("Donations page after a write"), scale.label(), 0.15,
        QStringLiteral("raw C API stepping the indexed one-year join, same columns")};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("after_write"));
        DonationsYearWatch watch(path, context.currentYear());
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawDonationsYearJoin floor(raw);
        // The same query re-read in full after each write, as it was before
        // results were patched: shown beside the figure, not compared.
        DonationsYearWatch fullReRun(context.workingCopy(scale, QStringLiteral("after_write_full")),
                                     context.currentYear(), DonationsYearWatch::Delivery::FullReRun);
        std::vector<double> fullSeconds;

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            // Alternate the order so neither side always finds a warmer cache.
            double floorSeconds = 0.0;
            qint64 floorRows = 0;
            auto runFloor = [&] {
                floorSeconds = timeSeconds([&] { floorRows = floor.run(context.currentYear()); });
            };
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            const double subject = watch.insertAndAwaitDelivery();
            if (!floorFirst)
                runFloor();
            state.PauseTiming();
            fullSeconds.push_back(fullReRun.insertAndAwaitDelivery());
            state.ResumeTiming();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // The program's year rule and the exact local-year SQL range must
            // give the same rows, or the comparison compares different work.
            // A floor that ran first has not seen this iteration's donation.
            if (floorRows + (floorFirst ? 1 : 0) != watch.rowCount()) {
                reportFailure(state, comparison,
                              QStringLiteral("the page received %1 rows, the one-year join has %2")
                                  .arg(watch.rowCount())
                                  .arg(floorRows));
                return;
            }
        }
        state.counters["rows"] = double(watch.rowCount());
        std::nth_element(fullSeconds.begin(), fullSeconds.begin() + qsizetype(fullSeconds.size() / 2),
                         fullSeconds.end());
        const double fullMedianMs = fullSeconds.empty() ? 0.0 : fullSeconds[fullSeconds.size() / 2] * 1000.0;
        state.counters["full_rerun_ms"] = fullMedianMs;
        std::fprintf(stderr,
                     "1 donations page after a write (%s): full re-run of the year %.1f ms (median)\n",
                     qPrintable(scale.label()), fullMedianMs);
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void historyIndependence(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ChurchScale oneYear = scale.withYears(1);
    const ComparisonSpec comparison{
        kHistory, QStringLiteral("Page after a write: full history vs 1 year"),
        QStringLiteral("%1 vs %2").arg(scale.label(), oneYear.label()), 1.2,
        QStringLiteral("the same measurement on a one-year history of equal yearly volume")};
    try {
        DonationsYearWatch full(context.workingCopy(scale, QStringLiteral("history_full")),
                                context.currentYear());
        DonationsYearWatch single(context.workingCopy(oneYear, QStringLiteral("history_single")),
                                  context.currentYear());
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double fullSeconds = 0.0;
            double singleSeconds = 0.0;
            if (iteration++ % 2) {
                singleSeconds = single.insertAndAwaitDelivery();
                fullSeconds = full.insertAndAwaitDelivery();
            } else {
                fullSeconds = full.insertAndAwaitDelivery();
                singleSeconds = single.insertAndAwaitDelivery();
            }
            state.SetIterationTime(fullSeconds);
            samples.add(fullSeconds, singleSeconds);
        }
        state.counters["rows_full"] = double(full.rowCount());
        state.counters["rows_1y"] = double(single.rowCount());
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerDonationsPage(const BenchContext &context, const ChurchScale &scale)
{
    const bool large = scale.name == QStringLiteral("L");
    benchmark::RegisterBenchmark(
        benchmarkName(kAfterWrite, "donations page after a write", scale.label()).c_str(),
        donationsPageAfterWrite, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 15 : 40);
    benchmark::RegisterBenchmark(
        benchmarkName(kHistory, "page after a write, history vs 1 year", scale.label()).c_str(),
        historyIndependence, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 12 : 30);
}

} // namespace

QF_BENCH_REGISTRAR(registerDonationsPage)

} // namespace qf::bench
