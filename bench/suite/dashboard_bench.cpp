// 16. Dashboard, first delivery: from subscribing to the dashboard's live
//     query to its first result, beside the same aggregates stepped through
//     the raw C API.
// 17. Dashboard after a write: from the commit of one saved donation to the
//     dashboard's next result, beside the same aggregates.

#include "bench_registry.h"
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

constexpr int kFirstDelivery = 16;

#define DONOR_EXISTS "EXISTS (SELECT 1 FROM donors WHERE donors.id = donations.donor_id)"
constexpr int kAfterWrite = 17;

// The dashboard's statements, as the program runs them, through the C API:
// what SQLite alone needs for the figures.
class RawDashboard final
{
public:
    explicit RawDashboard(RawDatabase &db)
        : m_db(db)
    {}

    // Returns the year's giving, for checking that both did the same work.
    double run(int year)
    {
        const auto [from, to] = localYearBounds(year);
        const auto [previous, ignored] = localYearBounds(year - 1);
        double giving = 0.0;
        auto each = [](RawStatement &s, auto &&row) {
            while (s.step())
                row(s.handle());
            s.reset();
        };
        RawStatement categories(m_db, "SELECT id, name FROM categories");
        each(categories, [](sqlite3_stmt *s) { readAllColumns(s); });
        RawStatement groups(m_db, "SELECT fund, category_id, method, TOTAL(amount), COUNT(*), MAX(amount), "
                                  "TOTAL(CASE WHEN deposited = 0 THEN amount ELSE 0 END), "
                                  "SUM(CASE WHEN deposited = 0 THEN 1 ELSE 0 END) FROM donations "
                                  "WHERE donation_date >= ? AND donation_date < ? AND " DONOR_EXISTS
                                  " GROUP BY fund, category_id, method");
        bindRange(groups, from, to);
        each(groups, [&](sqlite3_stmt *s) {
            readAllColumns(s);
            giving += sqlite3_column_double(s, 3);
        });
        std::string steps;
        for (int i = 1; i < 24; ++i)
            steps += i == 1 ? "(donation_date >= ?)" : " + (donation_date >= ?)";
        RawStatement months(m_db,
                            ("SELECT " + steps +
                             ", TOTAL(amount) FROM donations WHERE donation_date >= ? AND donation_date < ? "
                             "AND " DONOR_EXISTS " GROUP BY 1")
                                .c_str());
        for (int i = 1; i < 24; ++i)
            months.bind(i, std::int64_t(QDateTime(QDate(i < 12 ? year - 1 : year, i % 12 + 1, 1), QTime(0, 0))
                                            .toSecsSinceEpoch()));
        months.bind(24, std::int64_t(previous));
        months.bind(25, std::int64_t(to));
        each(months, [](sqlite3_stmt *s) { readAllColumns(s); });
        RawStatement lifetime(m_db, "SELECT TOTAL(amount) FROM donations WHERE " DONOR_EXISTS);
        each(lifetime, [](sqlite3_stmt *s) { readAllColumns(s); });
        for (const char *order : {"donation_date DESC, id DESC", "amount DESC, id ASC"}) {
            // The six gifts first, then their donors: the program's order of work.
            RawStatement list(m_db,
                              QStringLiteral("SELECT %1, %2 FROM (SELECT * FROM donations WHERE "
                                             "donation_date >= ? AND donation_date < ? AND " DONOR_EXISTS
                                             " ORDER BY %3 LIMIT 6) AS donations INNER JOIN donors ON "
                                             "donors.id = donations.donor_id")
                                  .arg(prefixedColumns(Donation::table()), prefixedColumns(Donor::table()),
                                       QLatin1String(order))
                                  .toUtf8()
                                  .constData());
            bindRange(list, from, to);
            each(list, [](sqlite3_stmt *s) { readAllColumns(s); });
        }
        RawStatement expenses(
            m_db, "SELECT funds.name, expenses.category, TOTAL(expenses.amount) FROM expenses "
                  "INNER JOIN funds ON funds.id = expenses.fund_id WHERE expenses.expense_date >= ? "
                  "AND expenses.expense_date < ? GROUP BY expenses.fund_id, expenses.category");
        bindRange(expenses, from, to);
        each(expenses, [](sqlite3_stmt *s) { readAllColumns(s); });
        RawStatement recentExpenses(
            m_db,
            QStringLiteral("SELECT %1, %2 FROM expenses INNER JOIN funds ON funds.id = expenses.fund_id "
                           "WHERE expenses.expense_date >= ? AND expenses.expense_date < ? "
                           "ORDER BY expenses.expense_date DESC, expenses.id DESC LIMIT 6")
                .arg(prefixedColumns(Expense::table()), prefixedColumns(Fund::table()))
                .toUtf8()
                .constData());
        bindRange(recentExpenses, from, to);
        each(recentExpenses, [](sqlite3_stmt *s) { readAllColumns(s); });
        for (const char *sql :
             {"SELECT * FROM funds ORDER BY name", "SELECT fund, TOTAL(amount) FROM donations GROUP BY fund",
              "SELECT fund_id, TOTAL(amount) FROM expenses GROUP BY fund_id",
              "SELECT COUNT(*), TOTAL(CASE WHEN active_donor != 0 THEN 1 ELSE 0 END) FROM donors",
              "SELECT (SELECT MIN(donation_date) FROM donations), (SELECT MAX(donation_date) FROM donations)",
              "SELECT (SELECT MIN(expense_date) FROM expenses), (SELECT MAX(expense_date) FROM expenses)",
              "SELECT (SELECT MIN(deposit_date) FROM bank_deposits), (SELECT MAX(deposit_date) FROM "
              "bank_deposits)"}) {
            RawStatement statement(m_db, sql);
            each(statement, [](sqlite3_stmt *s) { readAllColumns(s); });
        }
        RawStatement deposits(m_db, "SELECT TOTAL(total_amount), COUNT(*) FROM bank_deposits "
                                    "WHERE deposit_date >= ? AND deposit_date < ?");
        bindRange(deposits, from, to);
        each(deposits, [](sqlite3_stmt *s) { readAllColumns(s); });
        return giving;
    }

private:
    static void bindRange(RawStatement &statement, qint64 from, qint64 to)
    {
        statement.bind(1, std::int64_t(from));
        statement.bind(2, std::int64_t(to));
    }

    RawDatabase &m_db;
};

bool sameGiving(double program, double floor)
{
    return std::abs(program - floor) <= 1e-6 * std::max(1.0, std::abs(floor));
}

void dashboardFirstDelivery(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{kFirstDelivery, QStringLiteral("Dashboard, first delivery"),
                                    scale.label(), 1.5,
                                    QStringLiteral("the same aggregates through the raw C API")};
    try {
        const QString path = context.database(scale);
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawDashboard floor(raw);
        const int year = context.currentYear();

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            double floorGiving = 0.0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorGiving = floor.run(year); }); };
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            QObject owner;
            double giving = 0.0;
            const double subject = timeSeconds([&] {
                LiveQuery<DashboardFigures> *query = DashboardStore(database).watchFigures(&owner, year);
                waitUntil([&] { return query->deliveryCount() > 0; }, "the dashboard's first delivery");
                giving = query->value()->yearGiving;
            });
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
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

void dashboardAfterWrite(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    using Clock = std::chrono::steady_clock;
    const ComparisonSpec comparison{kAfterWrite, QStringLiteral("Dashboard after a write"), scale.label(),
                                    1.5, QStringLiteral("the same aggregates through the raw C API")};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("dashboard_after_write"));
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
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawDashboard floor(raw);
        const int year = context.currentYear();

        QObject owner;
        LiveQuery<DashboardFigures> *query = DashboardStore(database).watchFigures(&owner, year);
        Clock::time_point deliveredAt;
        query->onDelivered([&](const DashboardFigures &) { deliveredAt = Clock::now(); });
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
            donation.amount = 25.0;
            donation.fund = QStringLiteral("General");
            donation.method = QStringLiteral("Cash");
            donation.donationDate = QDateTime(QDate(year, 6, 14), QTime(10, 30));
            const int before = query->deliveryCount();
            std::atomic<Clock::rep> committedAt = 0;
            QFuture<void> stamped = DonationStore(database).insertDonation(donation).then(
                QtFuture::Launch::Sync,
                [&committedAt](RowId) { committedAt = Clock::now().time_since_epoch().count(); });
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
