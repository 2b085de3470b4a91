// 32. Sign-in to the dashboard's figures: a fresh run of the program (the
//     database opened at start, the login page shown a second before the
//     click), then the sign-in as the login page makes it (the account
//     looked up, its password checked on another thread, the "Login" entry
//     written) and the dashboard's live
//     query up to its first result. The goal is absolute; the floor beside it
//     is the dashboard's aggregates through the raw C API, for scale.

#include "bench_registry.h"
#include "dashboard_floor.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "data/database/app_database.h"
#include "data/security/password_hasher.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/user_activity_store.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace qf::bench {
namespace {

constexpr int kSignIn = 32;
constexpr double kGoalMs = 250.0;
constexpr int kTypingMs = 1000;

const QString kUser = QStringLiteral("treasurer");
const QString kPassword = QStringLiteral("a long pass phrase");

void signInToDashboard(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{kSignIn,
                                    QStringLiteral("Sign-in → dashboard figures"),
                                    scale.label(),
                                    0.0,
                                    QStringLiteral("the dashboard's aggregates through the raw C API"),
                                    QStringLiteral("≤ %1 ms").arg(kGoalMs)};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("sign_in"));
        {
            AppDatabase setup(benchDatabaseOptions(path));
            UsersCompanion user;
            user.fullName = QStringLiteral("Church Treasurer");
            user.username = kUser;
            user.password = PasswordHasher::hash(kPassword);
            user.role = QStringLiteral("Administrator");
            UserActivityStore(setup).insertUser(user).waitForFinished();
        }
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        const int year = context.currentYear();
        RawDashboardFloor floor(raw);

        PairedSamples samples;
        std::vector<double> checkSeconds;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            double floorGiving = 0.0;
            auto runFloor = [&] { floorSeconds = timeSeconds([&] { floorGiving = floor.run(year); }); };
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            // A new run of the program: the start-up has opened the database,
            // the login page shows and starts reading the gifts ahead, and
            // the sign-in comes once the user has typed a name and password
            // (a second here; any person takes longer).
            AppDatabase database(benchDatabaseOptions(path));
            database.open().waitForFinished();
            DashboardStore(database).prepareFigures();
            std::this_thread::sleep_for(std::chrono::milliseconds(kTypingMs));
            QObject owner;
            double giving = 0.0;
            double checked = 0.0;
            const double subject = timeSeconds([&] {
                const auto start = std::chrono::steady_clock::now();
                UserActivityStore users(database);
                const std::optional<User> found = users.getUserByUsername(kUser).result();
                if (!found)
                    throw std::runtime_error("the benchmark's account is missing");
                const bool matched = QtConcurrent::run([stored = found->password] {
                                         return PasswordHasher::verify(kPassword, stored).matched;
                                     }).result();
                if (!matched)
                    throw std::runtime_error("the benchmark's password did not match");
                checked = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                ActivityLogsCompanion entry;
                entry.userId = found->id;
                entry.userName = found->username;
                entry.module = QStringLiteral("Authentication");
                entry.action = QStringLiteral("Login");
                users.insertActivityLog(entry).waitForFinished();
                LiveQuery<DashboardFigures> *query = DashboardStore(database).watchFigures(&owner, year);
                waitUntil([&] { return query->deliveryCount() > 0; }, "the dashboard's first delivery");
                giving = query->value()->yearGiving;
            });
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            checkSeconds.push_back(checked);
            if (std::abs(giving - floorGiving) > 1e-6 * std::max(1.0, std::abs(floorGiving))) {
                reportFailure(state, comparison,
                              QStringLiteral("the dashboard's year giving %1 differs from the SQL sum's %2")
                                  .arg(giving)
                                  .arg(floorGiving));
                return;
            }
        }
        state.counters["time_ms"] = samples.subjectMedian() * 1000.0;
        state.counters["floor_ms"] = samples.floorMedian() * 1000.0;
        SummaryRow row;
        row.number = comparison.number;
        row.title = comparison.title;
        row.scale = comparison.scale;
        row.timeMs = samples.subjectMedian() * 1000.0;
        row.floorMs = samples.floorMedian() * 1000.0;
        row.ratio = samples.ratio();
        row.goal = comparison.goal;
        row.outcome = *row.timeMs <= kGoalMs ? Outcome::Met : Outcome::Missed;
        std::sort(checkSeconds.begin(), checkSeconds.end());
        row.note =
            QStringLiteral("floor: ") + comparison.floorName +
            QStringLiteral("; of the time, %1 ms (median) is the account lookup and the password check")
                .arg(checkSeconds[checkSeconds.size() / 2] * 1000.0, 0, 'f', 0);
        Summary::add(std::move(row));
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerSignIn(const BenchContext &context, const ChurchScale &scale)
{
    benchmark::RegisterBenchmark(
        benchmarkName(kSignIn, "sign-in to dashboard figures", scale.label()).c_str(), signInToDashboard,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(scale.name == QStringLiteral("L") ? 8 : 20);
}

} // namespace

QF_BENCH_REGISTRAR(registerSignIn)

} // namespace qf::bench
