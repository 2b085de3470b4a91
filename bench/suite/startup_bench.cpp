// 7. Start to login page, as a whole process on a set-up data folder: the
//    real program, ended by a preloaded hook once the login page has painted
//    (probes/first_paint_hook.cpp), beside a bare Qt program that shows one
//    window, ended by the same hook once it has painted. Both offscreen.

#include "bench_registry.h"

#include "base/platform/app_directories.h"
#include "base/time/clock.h"
#include "data/settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace qf::bench {
namespace {

// Prepares one data folder and then times two external programs, from process start to exit,
// against that same folder. While the folder is being filled, this process redirects its own
// application directories into it; the child processes find it through the environment that
// ProcessTimer builds. Each program runs once untimed before the loop, and the loop then
// alternates which one starts first. The small database is used whatever the scale, so the
// benchmark is registered for one scale only.
constexpr int kStartup = 7;

// The children receive support as XDG_DATA_HOME and home as HOME, so these paths must agree with
// the ones used while the folder is filled.
struct DataFolder {
    QString support;
    QString home;
};

// What a church that finished the setup wizard has on disk: the settings file
// written by the program's own rule, and its database.
DataFolder prepareDataFolder(const BenchContext &context)
{
    const QString root = context.freshFolder(QStringLiteral("startup"));
    DataFolder folder{root + QStringLiteral("/support"), root + QStringLiteral("/home")};
    // mkpath also creates the missing parents, so home itself exists afterwards.
    QDir().mkpath(folder.home + QStringLiteral("/Documents"));
    // Has to come before internalAppDirectory() and writeWizardSettings(), which would otherwise
    // work on the directories of the user running the benchmark.
    setAppDirectoriesOverride({folder.support, folder.home + QStringLiteral("/Documents")});
    try {
        const QString internal = internalAppDirectory();
        OrganizationDetails input;
        input.organizationName = QStringLiteral("Grace Community Church");
        input.legalName = QStringLiteral("Grace Community Church of Springfield");
        input.city = QStringLiteral("Springfield");
        input.state = QStringLiteral("IL");
        input.country = QStringLiteral("United States");
        SettingsFile::writeWizardSettings(input, Clock::now());
        // QFile::copy returns false if the target already exists, so this relies on the fresh
        // folder holding no database yet.
        if (!QFile::copy(context.database(ChurchScale::small()),
                         QDir(internal).filePath(QStringLiteral("quillmoor_finance.sqlite"))))
            throw std::runtime_error("could not copy the database into the data folder");
    } catch (...) {
        // The override would otherwise stay in force after a failure and affect later benchmarks
        // in this process. The bare throw passes the original exception on to startToLogin().
        setAppDirectoriesOverride({});
        throw;
    }
    setAppDirectoriesOverride({});
    return folder;
}

// Keeps one program and its environment, and starts a new process on each run(). The environment
// is fixed at construction, so repeated runs start under the same conditions.
class ProcessTimer final
{
public:
    ProcessTimer(QString program, const QString &firstPage, const DataFolder &folder)
        : m_program(std::move(program))
    {
        // Starts from the inherited environment, and the inserts below replace variables of the
        // same name. An LD_PRELOAD set by the caller is therefore overwritten, not extended.
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QF_BENCH_FIRST_PAINT_HOOK));
        m_environment.insert(QStringLiteral("QF_FIRST_PAGE"), firstPage);
        m_environment.insert(QStringLiteral("HOME"), folder.home);
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.support);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.home + QStringLiteral("/.config"));
        // Font caches stay shared: a cold fontconfig cache is not start-up.
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                             QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        // Only a default: a platform already chosen in the calling environment is kept, for both
        // programs alike.
        if (!m_environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // Seconds from start to exit; throws when the program fails.
    double run()
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setProgram(m_program);
        const double seconds = timeSeconds([&] {
            process.start();
            process.waitForFinished(60'000);
        });
        // Both tests are needed, because a crash shows in the exit status, while a program that
        // ends by itself with an error shows only in its exit code.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw std::runtime_error(QStringLiteral("%1 failed (exit %2): %3")
                                         .arg(QFileInfo(m_program).fileName())
                                         .arg(process.exitCode())
                                         .arg(QString::fromUtf8(process.readAllStandardError()).trimmed())
                                         .toStdString());
        return seconds;
    }

private:
    QString m_program;
    QProcessEnvironment m_environment;
};

void startToLogin(benchmark::State &state, const BenchContext &context)
{
    // The scale is fixed at "S" because prepareDataFolder() copies the small database.
    const ComparisonSpec comparison{kStartup, QStringLiteral("Start to login page (whole process)"),
                                    QStringLiteral("S"), 1.3,
                                    QStringLiteral("a bare Qt program that shows one window and exits")};
    try {
        const DataFolder folder = prepareDataFolder(context);
        ProcessTimer program(QStringLiteral(QF_BENCH_PROGRAM), QStringLiteral("loginPage"), folder);
        ProcessTimer bare(QStringLiteral(QF_BENCH_BARE_WINDOW), QString(), folder);
        program.run(); // warm the page cache for both
        bare.run();
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double subject = 0.0;
            double floorSeconds = 0.0;
            // Pass 0 starts the real program first and pass 1 the bare one, so neither side always
            // gains from running second.
            if (iteration++ % 2) {
                floorSeconds = bare.run();
                subject = program.run();
            } else {
                subject = program.run();
                floorSeconds = bare.run();
            }
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerStartup(const BenchContext &context, const ChurchScale &scale)
{
    // Registration is called with a scale, but this benchmark does not depend on it; without the
    // early return the same one would be registered again for each further scale.
    if (scale.name != firstScaleName())
        return;
    // Twelve passes give six in each order, so the alternation comes out even.
    benchmark::RegisterBenchmark(
        benchmarkName(kStartup, "start to login page", QStringLiteral("process")).c_str(), startToLogin,
        context)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(12);
}

} // namespace

QF_BENCH_REGISTRAR(registerStartup)

} // namespace qf::bench
