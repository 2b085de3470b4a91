// 3. Fund balances over all years: the program's getFundBalances() (through
//    its database thread) beside one statement joining the funds to the two
//    GROUP BY aggregates.

#include "bench_registry.h"
#include "raw_floors.h"

#include "data/database/app_database.h"
#include "data/stores/balance_store.h"
#include "data/stores/dashboard_store.h"

#include <cmath>

namespace qf::bench {
namespace {

// Times reading one income and one expense total per fund from a database that the loop does not
// change. Opening and prepareFigures are finished before the loop, so the timed part is the
// getFundBalances round trip. In each iteration the raw totals are read just before or just after
// it, and sameTotals compares the two lists before the next iteration starts. A difference ends
// the run as a failure, so unequal results give no comparison.
constexpr int kFundBalances = 3;

// Compares position by position, so both sides must list the funds in the same order. The length
// test comes first because the loop uses the positions of balances to index floor.
bool sameTotals(const QList<FundBalance> &balances, const QList<RawFundTotals::Row> &floor)
{
    if (balances.size() != floor.size())
        return false;
    // The margin scales with the SQL figure: 0.5 for a total of 500,000, and 0.000001 for totals
    // of 1 or less, so that a zero total does not demand bit-for-bit equality.
    auto close = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); };
    for (qsizetype i = 0; i < balances.size(); ++i) {
        if (balances[i].fund.id != floor[i].fundId ||
            !close(balances[i].totalDonations, floor[i].donations) ||
            !close(balances[i].totalExpenses, floor[i].expenses))
            return false;
    }
    return true;
}

void fundBalances(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kFundBalances, QStringLiteral("Fund balances, all years"), scale.label(), 1.5,
        QStringLiteral("funds joined to the GROUP BY sums of donations and expenses")};
    try {
        const QString path = context.database(scale);
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        // As after the sign-in, whose login page reads the gifts ahead.
        DashboardStore(database).prepareFigures().waitForFinished();
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawFundTotals floor(raw);

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            QList<FundBalance> balances;
            QList<RawFundTotals::Row> floorRows;
            double floorSeconds = 0.0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorRows = floor.run(); }); };
            // Both tests must see the same count, so the increment sits in the second. At 0 the
            // floor runs after the program, at 1 before it, and either way floorRows is filled by
            // the time the results are compared.
            if (iteration % 2)
                runFloor();
            const double subject =
                timeSeconds([&] { balances = BalanceStore(database).getFundBalances().result(); });
            if (iteration++ % 2 == 0)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            if (!sameTotals(balances, floorRows)) {
                reportFailure(state, comparison,
                              QStringLiteral("the program's balances differ from the SQL sums"));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerFundBalances(const BenchContext &context, const ChurchScale &scale)
{
    benchmark::RegisterBenchmark(
        benchmarkName(kFundBalances, "fund balances, all years", scale.label()).c_str(), fundBalances,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(scale.name == QStringLiteral("L") ? 15 : 60);
}

} // namespace

QF_BENCH_REGISTRAR(registerFundBalances)

} // namespace qf::bench
