// 33. Each page's first delivery: from subscribing every live query (and the
//     one-off read) a page starts when it is created, to all of them holding
//     their first result. The database is as after the sign-in (its login
//     page has read the gifts ahead); each iteration starts the page anew on
//     the same connection, as returning to a page does. The goal is absolute.
//     (The Activity Log is row 12: the generated churches keep no entries.)

#include "bench_registry.h"
#include "event_wait.h"

#include "data/database/app_database.h"
#include "data/stores/balance_store.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/giving_store.h"

#include <QCoreApplication>
#include <QFuture>

#include <algorithm>
#include <functional>
#include <vector>

namespace qf::bench {
namespace {

// Each page is described by a starter function that subscribes its queries and launches its reads,
// so one timing routine serves them all. pages() lists the starters, registerPageFirstDelivery
// makes one benchmark per page and scale, and pageFirstDelivery runs a starter and spins the event
// loop until the queries have delivered and the reads are done. The database is opened and its
// figures prepared before timing begins. A fresh owner object in each iteration ties the queries'
// lifetime to that iteration.
constexpr int kPageFirstDelivery = 33;
constexpr double kGoalMs = 150.0;

// What a page starts: its live queries, owned by the page, and its one-off
// reads, each done once it has finished.
struct PageStart {
    // Plain pointers that PageStart doesn't delete: they belong to the owner passed to the starter
    // and are valid only while it lives.
    std::vector<LiveQueryBase *> queries;
    // Each function answers whether its read is done, which hides the differing result types of
    // the reads.
    std::vector<std::function<bool()>> reads;
};

using PageStarter = std::function<PageStart(AppDatabase &, QObject *, int year)>;

// Done once the read has finished; its continuation on this thread wakes
// the waiting event loop then (a finished future posts nothing by itself).
template <typename T> std::function<bool()> finished(QFuture<T> future)
{
    // The continuation runs in the application object's thread, so it reaches the waiting loop as
    // an event there. Testing this second future, not the original, means the read counts as done
    // only after that event was handled.
    QFuture<void> arrived = future.then(QCoreApplication::instance(), [](const T &) {});
    // The lambda holds its own copy of the future, so the test stays valid after this function and
    // the starter have returned.
    return [arrived] { return arrived.isFinished(); };
}

// The name goes into the benchmark's name and the summary title; the starter does the work that is
// timed.
struct Page {
    const char *name;
    PageStarter start;
};

// The stores are temporaries that are gone when a starter returns, while the queries live on with
// the owner. A page's entry should list the same queries and reads as the page itself starts, or
// the figure no longer speaks for it.
std::vector<Page> pages()
{
    return {
        {"Donations",
         [](AppDatabase &db, QObject *owner, int year) {
             // The only entry that has one-off reads beside its live queries; finished() turns
             // both futures, of different types, into the same kind of test.
             return PageStart{
                 {DonationStore(db).watchDonationsWithDonorsForYear(owner, year),
                  FundCategoryStore(db).watchCategories(owner)},
                 {finished(DonorStore(db).getAllDonors()), finished(FundCategoryStore(db).getActiveFunds())}};
         }},
        {"Donors",
         [](AppDatabase &db, QObject *owner, int) {
             // The year parameter is left unnamed because neither query here is limited to a year.
             return PageStart{
                 {DonorStore(db).watchDonors(owner), FundCategoryStore(db).watchCategories(owner)}, {}};
         }},
        {"Receipts",
         [](AppDatabase &db, QObject *owner, int year) {
             return PageStart{{GivingStore(db).watchReceiptDonations(owner, year),
                               FundCategoryStore(db).watchCategories(owner)},
                              {}};
         }},
        {"Statements",
         [](AppDatabase &db, QObject *owner, int year) {
             return PageStart{{GivingStore(db).watchStatementDonations(owner, year),
                               DonorStore(db).watchDonors(owner),
                               FundCategoryStore(db).watchCategories(owner)},
                              {}};
         }},
        {"Reports",
         [](AppDatabase &db, QObject *owner, int year) {
             return PageStart{{DonationStore(db).watchDonationsWithDonorsForYear(owner, year),
                               ExpenseStore(db).watchExpensesWithFundsForYear(owner, year),
                               FundCategoryStore(db).watchActiveExpenseCategories(owner),
                               FundCategoryStore(db).watchCategories(owner)},
                              {}};
         }},
        {"Bank Deposits",
         [](AppDatabase &db, QObject *owner, int year) {
             return PageStart{{DepositStore(db).watchBankDeposits(owner, year),
                               DonationStore(db).watchUndepositedDonationsWithDonors(owner, year),
                               DepositStore(db).watchAvailableCashExpensesForDeposit(owner, year),
                               FundCategoryStore(db).watchCategories(owner)},
                              {}};
         }},
        {"Expenses",
         [](AppDatabase &db, QObject *owner, int year) {
             return PageStart{{ExpenseStore(db).watchExpensesWithFundsForYear(owner, year),
                               ExpenseStore(db).watchDonationTotalsByFundForYear(owner, year),
                               FundCategoryStore(db).watchActiveExpenseCategories(owner),
                               FundCategoryStore(db).watchFunds(owner)},
                              {}};
         }},
        {"Funds",
         [](AppDatabase &db, QObject *owner, int year) {
             // With a single query, the page's time is simply the time to that query's first
             // result.
             return PageStart{{BalanceStore(db).watchFundBalancesForYear(owner, year)}, {}};
         }},
        {"Dashboard",
         [](AppDatabase &db, QObject *owner, int year) {
             // This one asks for the figures that pageFirstDelivery has already had prepared
             // before its first iteration.
             return PageStart{{DashboardStore(db).watchFigures(owner, year)}, {}};
         }},
    };
}

void pageFirstDelivery(benchmark::State &state, const BenchContext &context, const ChurchScale &scale,
                       const Page &page)
{
    const ComparisonSpec comparison{kPageFirstDelivery,
                                    QStringLiteral("%1 page, first delivery").arg(QLatin1String(page.name)),
                                    scale.label(),
                                    0.0,
                                    {},
                                    QStringLiteral("≤ %1 ms").arg(kGoalMs)};
    try {
        // One connection serves all iterations of this page. Opening it stays outside the timing,
        // so the result shows the cost of starting a page and not of starting the program.
        AppDatabase database(benchDatabaseOptions(context.database(scale)));
        database.open().waitForFinished();
        // Waited for here, so that the preparation neither falls into the first iteration's time
        // nor competes with its queries.
        DashboardStore(database).prepareFigures().waitForFinished();
        const int year = context.currentYear();
        // Kept beside the times given to the framework, because the summary reports their median.
        std::vector<double> times;
        for (auto _ : state) {
            // Declared outside the timed block: the queries it owns are destroyed at the end of
            // the iteration, after the clock has stopped, and the next iteration starts with none
            // of them left.
            QObject owner;
            const double seconds = timeSeconds([&] {
                // Subscribing is inside the timing, so work the stores do on this thread before
                // returning counts too.
                const PageStart started = page.start(database, &owner, year);
                waitUntil(
                    [&] {
                        // One delivery per query is enough, as later ones would be updates. For a
                        // page without one-off reads the second all_of runs over an empty list and
                        // is true at once.
                        return std::all_of(started.queries.begin(), started.queries.end(),
                                           [](LiveQueryBase *q) { return q->deliveryCount() > 0; }) &&
                               std::all_of(started.reads.begin(), started.reads.end(),
                                           [](const auto &done) { return done(); });
                    },
                    "the page's first deliveries");
            });
            state.SetIterationTime(seconds);
            times.push_back(seconds);
        }
        std::sort(times.begin(), times.end());
        // Seconds become milliseconds here. With 15 samples the index is 7, the eighth of the
        // sorted times; with 5 it is 2, the third. A middle value of 0.042 s is reported as 42 ms,
        // and one slow iteration doesn't shift it.
        const double medianMs = times[times.size() / 2] * 1000.0;
        state.counters["time_ms"] = medianMs;
        SummaryRow row;
        row.number = comparison.number;
        row.title = comparison.title;
        row.scale = comparison.scale;
        row.timeMs = medianMs;
        row.goal = comparison.goal;
        // The limit counts as met, so a median of exactly 150 ms passes.
        row.outcome = medianMs <= kGoalMs ? Outcome::Met : Outcome::Missed;
        row.note = QStringLiteral("from the page's subscriptions to all of their first results (median)");
        Summary::add(std::move(row));
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Scale L runs 5 iterations and the other scales 15. Both are odd, so the median is a time that
// was really measured.
void registerPageFirstDelivery(const BenchContext &context, const ChurchScale &scale)
{
    for (const Page &page : pages()) {
        const std::string name = std::string("page first delivery, ") + page.name;
        // The lambda captures copies, since it runs after this function has returned, when the
        // list from pages() and the loop's reference are gone.
        benchmark::RegisterBenchmark(benchmarkName(kPageFirstDelivery, name.c_str(), scale.label()).c_str(),
                                     [context, scale, page](benchmark::State &state) {
                                         pageFirstDelivery(state, context, scale, page);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(scale.name == QStringLiteral("L") ? 5 : 15);
    }
}

} // namespace

QF_BENCH_REGISTRAR(registerPageFirstDelivery)

} // namespace qf::bench
