// 13. Expenses: saving one expense with the negative-balance check (database
//     part: the selected fund's year figure, then the insert) beside a bare
//     INSERT plus the one-fund sums through the C API; and the expenses page
//     after a write, from the commit of one saved expense to the page model
//     rebuilt from the next delivery, beside the raw C API stepping the same
//     one-year join of expenses with their funds.

#include "bench_context.h"
#include "bench_registry.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "base/time/clock.h"
#include "data/database/app_database.h"
#include "data/stores/expense_store.h"
#include "ui/pages/expenses/expense_form.h"
#include "ui/pages/expenses/expenses_page_model.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace qf::bench {
namespace {

// Times two paths over a working copy of the generated database and pairs each timed run with raw
// SQLite work on the same file. saveWithCheck waits on the database futures and measures the whole
// save. pageAfterWrite lets the save run, turns the event loop until the live query delivers, and
// measures from the commit stamp to the rebuilt model. Both open the program's database before the
// raw connection, change which side goes first from one iteration to the next, and compare the two
// results before going on. A mismatch or an exception ends the benchmark through reportFailure
// instead of reportComparison.
constexpr int kExpenses = 13;
using SteadyClock = std::chrono::steady_clock;

// Both keys are needed because donations refer to a fund by its name, while expenses refer to it
// by id.
struct FundPick {
    RowId id = 0;
    QString name;
};

// The fund with the most donations, so the check sums the largest figure.
FundPick busiestFund(AppDatabase &database)
{
    // Donations carry the fund's name, so the join is on text. The inner join drops funds without
    // donations, so an empty result means that no donation matches a fund name, which can happen
    // even when funds exist.
    const QList<QVariantList> rows =
        database
            .customSelect(
                QStringLiteral("SELECT funds.id, funds.name FROM funds INNER JOIN donations ON "
                               "donations.fund = funds.name GROUP BY funds.id ORDER BY COUNT(*) DESC "
                               "LIMIT 1"))
            .result();
    if (rows.isEmpty())
        throw std::runtime_error("the generated database has no fund with donations");
    return {rows.first().value(0).toLongLong(), rows.first().value(1).toString()};
}

// Builds the row the program saves in both benchmarks. The raw INSERT in saveWithCheck binds the
// same category, payee, amount, method and date by hand, so a value changed here has to be changed
// there too, or the two sides no longer write equal rows.
ExpensesCompanion benchExpense(RowId fundId, const QDateTime &date)
{
    ExpensesCompanion form;
    form.fundId = fundId;
    form.category = QStringLiteral("Utilities");
    form.payee = QStringLiteral("Benchmark Power Co.");
    form.amount = 12.5;
    form.paymentMethod = QStringLiteral("Check");
    form.expenseDate = date;
    return form;
}

// The raw side does its two sums and its own insert on a second connection to the same file, so an
// iteration adds two expenses: 40 iterations leave 80 more rows. Since only expenses are added,
// the donation sum compared at the end is the same whichever side ran first.
void saveWithCheck(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kExpenses, QStringLiteral("Saving one expense with the balance check (database part)"), scale.label(),
        3.0, QStringLiteral("a bare INSERT plus the one-fund year sums through the C API")};
    try {
        const int year = context.currentYear();
        const QString path = context.workingCopy(scale, QStringLiteral("save_expense"));
        AppDatabase database(benchDatabaseOptions(path));
        // Waiting here keeps the opening work out of the first timed save and has the file ready
        // before the raw connection opens it.
        database.open().waitForFinished();
        const FundPick fund = busiestFund(database);
        RawDatabase raw(path, RawDatabase::Mode::ReadWrite);
        // Journal mode and sync level decide what a commit costs, so the raw connection takes both
        // from the program's connection. With other settings the two inserts would be timed under
        // different durability rules.
        for (const char *pragma : {"journal_mode", "synchronous"}) {
            const QString value =
                database.customSelect(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)))
                    .result()
                    .value(0)
                    .value(0)
                    .toString();
            if (value.isEmpty() ||
                !std::all_of(value.begin(), value.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                throw std::runtime_error(std::string("unexpected PRAGMA ") + pragma + " value");
            raw.exec(QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(pragma), value).toUtf8().constData());
        }
        // The unary + keeps the floor on the year's date range, as the program
        // reads it: on the fund index SQLite walks the fund's whole history.
        RawStatement donationSum(raw, "SELECT TOTAL(amount) FROM donations WHERE donation_date >= ? AND "
                                      "donation_date < ? AND +fund = ?");
        RawStatement expenseSum(raw, "SELECT TOTAL(amount) FROM expenses WHERE fund_id = ? AND "
                                     "expense_date >= ? AND expense_date < ?");
        RawStatement insert(raw, "INSERT INTO expenses (fund_id, category, payee, amount, payment_method, "
                                 "expense_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
        const QDateTime date(QDate(year, 6, 14), QTime(10, 30));
        // The SQL takes from as included and to as excluded, so a row stamped exactly at to is not
        // counted and two adjoining years cannot share one.
        const auto [from, to] = localYearBounds(year);
        const QByteArray fundName = fund.name.toUtf8();

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorIncome = 0.0;
            auto runFloor = [&] {
                return timeSeconds([&] {
                    donationSum.bind(1, std::int64_t(from));
                    donationSum.bind(2, std::int64_t(to));
                    donationSum.bind(3, std::string(fundName.constData(), size_t(fundName.size())));
                    // An aggregate without GROUP BY yields one row even when nothing matches, and
                    // TOTAL then gives 0.0 rather than NULL, so a fund without gifts in the year
                    // still sets floorIncome from a real row.
                    if (donationSum.step())
                        floorIncome = sqlite3_column_double(donationSum.handle(), 0);
                    // Resetting ends the SELECT and its read transaction before the INSERT below
                    // starts to write on the same connection. It also readies the statement for
                    // the next iteration's bindings.
                    donationSum.reset();
                    expenseSum.bind(1, std::int64_t(fund.id));
                    expenseSum.bind(2, std::int64_t(from));
                    expenseSum.bind(3, std::int64_t(to));
                    if (expenseSum.step())
                        benchmark::DoNotOptimize(sqlite3_column_double(expenseSum.handle(), 0));
                    expenseSum.reset();
                    insert.bind(1, std::int64_t(fund.id));
                    insert.bind(2, std::string("Utilities"));
                    insert.bind(3, std::string("Benchmark Power Co."));
                    insert.bind(4, 12.5);
                    insert.bind(5, std::string("Check"));
                    insert.bind(6, std::int64_t(date.toSecsSinceEpoch()));
                    insert.bind(7, std::int64_t(Clock::now().toSecsSinceEpoch()));
                    insert.run();
                });
            };
            // The count is tested before it grows: iteration 0 runs the program first, iteration 1
            // the floor. Changing places shares out the gain from file pages the other side has
            // just touched, which would otherwise favour the one that came second.
            const bool floorFirst = iteration++ % 2;
            double floorSeconds = floorFirst ? runFloor() : 0.0;
            std::optional<FundBalance> balance;
            // Both futures are waited for inside the clock, so the time holds the round trips to
            // the database as well as the SQL. The check's answer goes to DoNotOptimize because
            // nothing else reads it.
            const double subject = timeSeconds([&] {
                balance = ExpenseStore(database).getFundYearBalance(fund.id, year).result();
                const BalanceCheck check = expense_form::checkBalance(*balance, 12.5, nullptr, year);
                benchmark::DoNotOptimize(check.asks);
                ExpenseStore(database).insertExpense(benchExpense(fund.id, date)).result();
            });
            if (!floorFirst)
                floorSeconds = runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // Same work: the program's income for the fund is the plain sum of
            // its exact name (the generated funds carry no stray spaces).
            if (!balance ||
                std::abs(balance->totalDonations - floorIncome) > 1e-6 * std::max(1.0, floorIncome)) {
                // The tolerance grows with the sum: an income of 200,000 may differ by 0.2, one of
                // 1 or less by 0.000001. It absorbs the rounding of doubles added in another
                // order. A missing balance is shown as -1.
                reportFailure(state, comparison,
                              QStringLiteral("fund income: the program has %1, the plain sum %2")
                                  .arg(balance ? balance->totalDonations : -1.0)
                                  .arg(floorIncome));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Both column lists go in through one arg call, which fills the two markers in a single pass, so
// text from the first list cannot be mistaken for a marker of the second.
QByteArray expensesYearJoinSql()
{
    return QStringLiteral("SELECT %1, %2 FROM expenses INNER JOIN funds ON funds.id = expenses.fund_id "
                          "WHERE expenses.expense_date >= ? AND expenses.expense_date < ? "
                          "ORDER BY expenses.expense_date DESC")
        .arg(prefixedColumns(Expense::table()), prefixedColumns(Fund::table()))
        .toUtf8();
}

// Leaves the insert's own duration out of the measured span. The raw connection is read-only here,
// so an iteration adds one expense, and that single row is what the count comparison at the end
// allows for.
void pageAfterWrite(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{kExpenses, QStringLiteral("Expenses page after a write"), scale.label(),
                                    1.5,
                                    QStringLiteral("raw C API stepping the indexed one-year join of expenses "
                                                   "with funds, same columns")};
    try {
        const int year = context.currentYear();
        const QString path = context.workingCopy(scale, QStringLiteral("expenses_after_write"));
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        const FundPick fund = busiestFund(database);

        ExpensesPageModel model(year, QDate(year, 6, 30));
        QObject owner;
        SteadyClock::time_point shownAt;
        auto *query = ExpenseStore(database).watchExpensesWithFundsForYear(&owner, year);
        // The callback runs while waitUntil turns the event loop, so this thread both writes and
        // reads shownAt. The stamp is taken after setExpenses, which puts the model's rebuild
        // inside the measured span.
        query->onDelivered([&](const QList<ExpenseWithFund> &rows) {
            model.setExpenses(rows);
            shownAt = SteadyClock::now();
        });
        // The first delivery carries the state before any insert. Taking it before the loop keeps
        // it from passing for the answer to the first write.
        waitUntil([&] { return query->deliveryCount() > 0; }, "the expenses page's first result");

        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawStatement floorJoin(raw, expensesYearJoinSql().constData());
        const auto [from, to] = localYearBounds(year);
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            qint64 floorRows = 0;
            double floorSeconds = 0.0;
            auto runFloor = [&] {
                floorSeconds = timeSeconds([&] {
                    floorJoin.bind(1, std::int64_t(from));
                    floorJoin.bind(2, std::int64_t(to));
                    while (floorJoin.step()) {
                        readAllColumns(floorJoin.handle());
                        ++floorRows;
                    }
                    floorJoin.reset();
                });
            };
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            // The mark is set before the insert starts, so the wait below ends on a later
            // delivery: with 3 seen so far, it ends at 4.
            const int before = query->deliveryCount();
            // With Launch::Sync the continuation runs on the thread that finishes the insert, or
            // on this one if the insert is already done, so another thread may write the stamp.
            // The atomic holds the clock's plain tick count, which is turned back into a
            // time_point for the subtraction.
            std::atomic<SteadyClock::rep> committedAt = 0;
            QFuture<void> stamped =
                ExpenseStore(database)
                    .insertExpense(benchExpense(fund.id, QDateTime(QDate(year, 6, 14), QTime(10, 30))))
                    .then(QtFuture::Launch::Sync,
                          [&](RowId) { committedAt = SteadyClock::now().time_since_epoch().count(); });
            waitUntil([&] { return query->deliveryCount() > before; }, "the expenses page's next result");
            // The delivery can reach this thread before the continuation has stored its stamp.
            // Waiting makes sure committedAt is set before it is read, and that the lambda is done
            // with its reference before the variable ends with the iteration.
            stamped.waitForFinished();
            const double subject =
                std::chrono::duration<double>(
                    shownAt - SteadyClock::time_point(SteadyClock::duration(committedAt.load())))
                    .count();
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // The program's year rule and the local-year SQL range list the same expenses.
            if (floorRows + (floorFirst ? 1 : 0) != model.view().count) {
                // A floor that ran first counted before this iteration's insert, so one is added
                // to it: 200 joined rows plus 1 match a page showing 201. A floor that ran second
                // has already seen the new row.
                reportFailure(state, comparison,
                              QStringLiteral("the page lists %1 expenses, the one-year join has %2")
                                  .arg(model.view().count)
                                  .arg(floorRows));
                return;
            }
        }
        state.counters["rows"] = double(model.view().count);
        query->cancel();
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Manual time makes the reported figure the program's side alone, as given to SetIterationTime;
// the floor's time goes into the paired samples. The fixed iteration counts also fix how many rows
// a run adds: the page benchmark saves 30 expenses, or 15 at scale L.
void registerExpenses(const BenchContext &context, const ChurchScale &scale)
{
    const bool large = scale.name == QStringLiteral("L");
    benchmark::RegisterBenchmark(
        benchmarkName(kExpenses, "saving one expense with the check", scale.label()).c_str(), saveWithCheck,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 20 : 40);
    benchmark::RegisterBenchmark(
        benchmarkName(kExpenses, "expenses page after a write", scale.label()).c_str(), pageAfterWrite,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 15 : 30);
}

} // namespace

QF_BENCH_REGISTRAR(registerExpenses)

} // namespace qf::bench
