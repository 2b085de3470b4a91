// 18. Donation report after a write: from the commit of one saved donation
//     to the report's figures, breakdowns and first page recomputed from the
//     year query's next result, beside the raw C API stepping the same
//     indexed one-year join.

#include "bench_registry.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "data/database/app_database.h"
#include "data/stores/donation_store.h"
#include "ui/pages/reports/donations_report_model.h"

#include <QFuture>

#include <atomic>
#include <chrono>

namespace qf::bench {
namespace {

// Each pass inserts one donation through DonationStore and times from the insert's continuation to
// the end of the model update in the delivery callback. One model and one live query serve the
// whole run, so each pass leaves a row behind and later passes work on a slightly larger year. The
// raw join runs on a second, read-only connection to the same file, and its row count is checked
// against the model's. A mismatch or a standard exception ends the run through reportFailure.
constexpr int kReportAfterWrite = 18;

void donationReportAfterWrite(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    using SteadyClock = std::chrono::steady_clock;
    // Built before the try block so that the catch can still name the comparison it reports on.
    const ComparisonSpec comparison{
        kReportAfterWrite, QStringLiteral("Donation report after a write"), scale.label(), 1.5,
        QStringLiteral("raw C API stepping the indexed one-year join, same columns")};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("report_after_write"));
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        const QList<QVariantList> donor =
            database
                .customSelect(
                    QStringLiteral("SELECT id FROM donors WHERE active_donor = 1 ORDER BY id LIMIT 1"))
                .result();
        if (donor.isEmpty())
            throw std::runtime_error("the generated database has no active donor");
        const RowId donorId = donor.first().first().toLongLong();
        const int year = context.currentYear();
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawDonationsYearJoin floor(raw);

        // The report page's subscription and model, without the widgets.
        DonationsReportModel model(year, QDate(year, 6, 30));
        QObject owner;
        auto *query = DonationStore(database).watchDonationsWithDonorsForYear(&owner, year);
        SteadyClock::time_point computedAt;
        // The stamp follows setDonations(), so the measured time includes that call. The lambda
        // holds references to the model and to computedAt, so both must outlive the deliveries.
        query->onDelivered([&](const QList<DonationWithDonor> &rows) {
            model.setDonations(rows);
            computedAt = SteadyClock::now();
        });
        // Without this wait the initial load could arrive during the first pass and be taken for
        // the delivery caused by its write.
        waitUntil([&] { return query->deliveryCount() > 0; }, "the report's first delivery");

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            qint64 floorRows = 0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorRows = floor.run(year); }); };
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            DonationsCompanion donation;
            donation.donorId = donorId;
            donation.amount = 25.0;
            donation.fund = QStringLiteral("General");
            donation.method = QStringLiteral("Cash");
            donation.donationDate = QDateTime(QDate(year, 6, 14), QTime(10, 30));
            // Read before the insert starts; read later, it might already include the delivery
            // being waited for, and the wait would not end.
            const int before = query->deliveryCount();
            // Atomic because the continuation may run on another thread than this one.
            std::atomic<SteadyClock::rep> committedAt = 0;
            // Launch::Sync runs the continuation on the thread that completes the insert, or here
            // if it is already complete, so the stamp does not wait for the event loop.
            QFuture<void> stamped = DonationStore(database).insertDonation(donation).then(
                QtFuture::Launch::Sync,
                [&committedAt](RowId) { committedAt = SteadyClock::now().time_since_epoch().count(); });
            // Both conditions matter: the delivery sets computedAt and the continuation sets
            // committedAt, and the subtraction below reads both.
            waitUntil([&] { return query->deliveryCount() > before && stamped.isFinished(); },
                      "the report's delivery after the write");
            const double subject =
                std::chrono::duration<double>(
                    computedAt - SteadyClock::time_point(SteadyClock::duration(committedAt.load())))
                    .count();
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // A floor that ran first has not seen this pass's insert. With 1200 rows before the
            // write, an odd pass compares 1200 + 1 with the model's 1201, and an even pass 1201 +
            // 0.
            if (floorRows + (floorFirst ? 1 : 0) != model.view().count) {
                reportFailure(state, comparison,
                              QStringLiteral("the report counts %1 donations, the one-year join has %2")
                                  .arg(model.view().count)
                                  .arg(floorRows));
                return;
            }
        }
        state.counters["rows"] = double(model.view().count);
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerReports(const BenchContext &context, const ChurchScale &scale)
{
    // Manual time makes the library report the value given to SetIterationTime, leaving the floor
    // out. The fixed count also bounds the growth of the table to 12 or 30 rows.
    benchmark::RegisterBenchmark(
        benchmarkName(kReportAfterWrite, "donation report after a write", scale.label()).c_str(),
        donationReportAfterWrite, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(scale.name == QStringLiteral("L") ? 12 : 30);
}

} // namespace

QF_BENCH_REGISTRAR(registerReports)

} // namespace qf::bench
