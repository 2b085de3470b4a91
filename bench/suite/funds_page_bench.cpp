// 10. Funds page after a write: from the commit of one saved donation to the
//     funds page's next result (each fund's income and expenses for the
//     current fiscal year), beside the raw C API stepping the two grouped
//     one-year sums (donations by fund text, expenses by fund id).

#include "bench_context.h"
#include "bench_registry.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "data/database/app_database.h"
#include "data/stores/balance_store.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/donation_store.h"

#include <QHash>

#include <atomic>
#include <chrono>
#include <cmath>

namespace qf::bench {
namespace {

// Measures how long a saved donation takes to reach a watcher of the year's fund balances, counted
// from the commit rather than from the call. The live query is set up and answered once before the
// loop. Each iteration then inserts one gift of 25.0, turns the event loop until a newer delivery
// arrives, and subtracts the commit stamp from the delivery stamp. RawFundYearSums runs on a
// separate read-only connection, before and after the write in turn, and the sums taken after it
// also check the delivered incomes.
constexpr int kFundsAfterWrite = 10;
using SteadyClock = std::chrono::steady_clock;

// The grouped year query the page's figures rest on.
class RawFundYearSums final
{
public:
    explicit RawFundYearSums(RawDatabase &db)
        : m_donations(db, "SELECT fund, TOTAL(amount) FROM donations WHERE donation_date >= ? AND "
                          "donation_date < ? GROUP BY fund")
        , m_expenses(db, "SELECT fund_id, TOTAL(amount) FROM expenses WHERE expense_date >= ? AND "
                         "expense_date < ? GROUP BY fund_id")
    {}

    // Steps both statements to the end but returns the donation sums alone, which are what the
    // caller compares. The expense sums are read and dropped so that their cost stays in the
    // floor. A fund without gifts in the year has no key in the result.
    QHash<QString, double> run(int year)
    {
        const auto [from, to] = localYearBounds(year);
        QHash<QString, double> byFund;
        for (RawStatement *statement : {&m_donations, &m_expenses}) {
            statement->bind(1, std::int64_t(from));
            statement->bind(2, std::int64_t(to));
            while (statement->step()) {
                // SQLite's text pointer is valid only until the statement moves on, so fromUtf8
                // copies it into the key at once.
                if (statement == &m_donations)
                    byFund.insert(QString::fromUtf8(reinterpret_cast<const char *>(
                                      sqlite3_column_text(statement->handle(), 0))),
                                  sqlite3_column_double(statement->handle(), 1));
                else
                    (void)sqlite3_column_double(statement->handle(), 1);
            }
            statement->reset();
        }
        return byFund;
    }

private:
    // Both statements belong to the connection given to the constructor, so that connection has to
    // outlive this object. The caller declares it first, which destroys it last.
    RawStatement m_donations;
    RawStatement m_expenses;
};

void fundsPageAfterWrite(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kFundsAfterWrite, QStringLiteral("Funds page after a write"), scale.label(), 1.5,
        QStringLiteral("raw C API stepping the grouped one-year sums of donations and expenses")};
    try {
        const int year = context.currentYear();
        const QString path = context.workingCopy(scale, QStringLiteral("funds_after_write"));
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        // As after the sign-in, whose login page reads the gifts ahead.
        DashboardStore(database).prepareFigures().waitForFinished();
        // The donation needs the id of an existing donor. Taking the lowest one makes runs over
        // equal data use the same donor.
        const QList<QVariantList> donor =
            database.customSelect(QStringLiteral("SELECT id FROM donors ORDER BY id LIMIT 1")).result();
        if (donor.isEmpty())
            throw std::runtime_error("the generated database has no donor");

        QObject owner;
        QList<FundBalance> delivered;
        SteadyClock::time_point deliveredAt;
        auto *query = BalanceStore(database).watchFundBalancesForYear(&owner, year);
        // The list is stored before the time is taken, so the stamp marks balances that are ready
        // to read. This runs on the waiting thread inside waitUntil, which is why the loop can
        // read both variables without a lock.
        query->onDelivered([&](const QList<FundBalance> &balances) {
            delivered = balances;
            deliveredAt = SteadyClock::now();
        });
        waitUntil([&] { return query->deliveryCount() > 0; }, "the funds page's first result");

        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawFundYearSums floor(raw);
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            QHash<QString, double> floorSums;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorSums = floor.run(year); }); };
            // Iterations 0, 2 and 4 run the floor after the write, 1, 3 and 5 before it. The check
            // further down uses the former, so 20 of 40 iterations are checked, or 8 of 15.
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();

            DonationsCompanion donation;
            donation.donorId = donor.first().first().toLongLong();
            donation.amount = 25.0;
            donation.fund = QStringLiteral("General");
            donation.method = QStringLiteral("Cash");
            donation.donationDate = QDateTime(QDate(year, 6, 14), QTime(10, 30));
            const int before = query->deliveryCount();
            // The stamp may be written by the thread that completes the insert, hence the atomic.
            std::atomic<SteadyClock::rep> committedAt = 0;
            QFuture<void> stamped =
                DonationStore(database).insertDonation(donation).then(QtFuture::Launch::Sync, [&](RowId) {
                    committedAt = SteadyClock::now().time_since_epoch().count();
                });
            waitUntil([&] { return query->deliveryCount() > before; }, "the funds page's next result");
            // The new balances may arrive before the stamp is stored, so the subtraction waits for
            // the continuation. It writes to a variable of this iteration, which must not end
            // earlier.
            stamped.waitForFinished();
            const double subject =
                std::chrono::duration<double>(
                    deliveredAt - SteadyClock::time_point(SteadyClock::duration(committedAt.load())))
                    .count();
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);

            // Same work: every fund's income equals the grouped sum of its name.
            if (!floorFirst) {
                // Sums taken before the write would lack the new gift: with General at 1,000 the
                // page delivers 1,025, while such a floor still holds 1,000.
                for (const FundBalance &balance : delivered) {
                    // A fund missing from the grouped result had no donations in the year, so an
                    // income of 0.0 is expected of it.
                    const double expected = floorSums.value(balance.fund.name, 0.0);
                    if (std::abs(balance.totalDonations - expected) > 1e-6 * std::max(1.0, expected)) {
                        reportFailure(state, comparison,
                                      QStringLiteral("fund %1: the page has %2, the grouped sum %3")
                                          .arg(balance.fund.name)
                                          .arg(balance.totalDonations)
                                          .arg(expected));
                        return;
                    }
                }
            }
        }
        query->cancel();
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerFundsPage(const BenchContext &context, const ChurchScale &scale)
{
    benchmark::RegisterBenchmark(
        benchmarkName(kFundsAfterWrite, "funds page after a write", scale.label()).c_str(),
        fundsPageAfterWrite, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(scale.name == QStringLiteral("L") ? 15 : 40);
}

} // namespace

QF_BENCH_REGISTRAR(registerFundsPage)

} // namespace qf::bench
