// 31. Memory after opening every page: a fresh process (this suite started
//     again for this benchmark alone) signs in, opens the finance shell on
//     the church's database and opens each page of the menu in turn, letting
//     each load, then reads its own resident set (VmRSS in /proc/self/status).
//     Beside it the same process that opened no page (the floor).
//     QF_BENCH_MEMORY_TRACE=1 prints the resident set after each page.

#include "bench_registry.h"
#include "event_wait.h"

#include "base/platform/app_directories.h"
#include "data/database/database_provider.h"
#include "data/session/current_user_session.h"
#include "ui/app/navigation.h"
#include "ui/app/page_navigator.h"
#include "ui/kit/loading_state.h"
#include "ui/shell/finance_shell.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace qf::bench {
namespace {

// One benchmark body plays two roles here, decided by an environment variable. In the parent role,
// memoryAfterPages starts this same executable twice, once to visit the pages and once to stop
// after the first screen, and turns the two printed lines into counters and a summary row. In the
// child role it enters probe, which builds the database, session and shell in that order, measures
// itself, prints one line and ends the process. The text of that line is the contract between the
// roles: probe writes it and runProbe cuts it apart by fixed prefix lengths.
constexpr int kMemory = 31;
constexpr double kGoalMb = 350.0;
// Set only in the child's environment. Its value is the mode, a colon and the scale's label, and
// it tells memoryAfterPages to act as the probe.
const char *const kProbeVariable = "QF_BENCH_MEMORY_PROBE";

// Gives nullopt when the file can't be opened or holds no VmRSS line, as on a system without
// /proc.
std::optional<double> residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The kernel gives the figure in kB after a six-character prefix. "VmRSS:   204800 kB" is
    // trimmed to "204800 kB", its first word is 204800, and dividing by 1024 gives 200 MB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return std::nullopt;
}

// Searches the whole widget tree below root. isVisible() is false for a widget whose ancestor is
// hidden, so a loading state on a page that isn't showing doesn't hold up settle.
bool loading(const QWidget *root)
{
    const QList<LoadingState *> states = root->findChildren<LoadingState *>();
    return std::any_of(states.cbegin(), states.cend(),
                       [](const LoadingState *state) { return state->isVisible(); });
}

// Lets the page load: its reads finish on the database thread and their
// deliveries (and whatever reads those start) reach the page, until it
// shows no loading state.
void settle(const QWidget *root)
{
    waitUntil(
        [root] {
            // The order matters: the database's pending work ends first, then the events posted to
            // this thread are delivered, and only then is the page asked whether it still loads.
            appDatabase().waitForPendingWork();
            QCoreApplication::sendPostedEvents();
            return !loading(root);
        },
        "the page's figures");
    // A page without a loading state may still have follow-up work, so six more rounds drain the
    // database and run the event loop for 40 ms each, about 240 ms in all.
    for (int round = 0; round < 6; ++round) {
        appDatabase().waitForPendingWork();
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
        // Carries out pending deleteLater() requests, so that objects already given up don't count
        // in the resident set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The child's work: prints "rss_mb=<n> pages=<n>" and ends the process.
[[noreturn]] void probe(const BenchContext &context, const ChurchScale &scale, bool openPages)
{
    // The folder and the directory override come before the database and the shell, so what those
    // look up afterwards resolves inside the benchmark's own folder.
    const QString root = context.freshFolder(QStringLiteral("memory_%1").arg(scale.label()));
    setAppDirectoriesOverride({root + QStringLiteral("/support"), root + QStringLiteral("/documents")});
    int pages = 0;
    {
        const ScopedAppDatabase database(
            benchDatabaseOptions(context.workingCopy(scale, QStringLiteral("memory"))));
        // Waits for the open to finish, so the shell is built on a database that is ready.
        appDatabase().open().waitForFinished();
        User user;
        user.id = 1;
        user.username = QStringLiteral("treasurer");
        user.fullName = QStringLiteral("Bench Treasurer");
        user.role = QStringLiteral("Admin");
        user.active = true;
        // Puts the user straight into the session instead of going through a login page. This must
        // precede createFinanceShell, which is made for a signed-in user.
        CurrentUserSession::instance().setCurrentUser(user);
        auto *navigator = new PageNavigator;
        navigator->resize(1440, 900);
        FinanceShell *shell = navigation::createFinanceShell();
        navigator->replaceAll(shell);
        navigator->show();
        // Both modes run up to here, so the floor already includes the database, the session, the
        // shell and its first screen.
        settle(shell);
        if (openPages) {
            for (int i = 0; i < shell->allowedPages().size(); ++i) {
                // Each entry settles before the next is selected; otherwise a page could be left
                // behind with its reads unfinished and its data missing from the figure.
                shell->selectEntry(i);
                settle(shell);
                if (qEnvironmentVariableIsSet("QF_BENCH_MEMORY_TRACE"))
                    std::fprintf(stderr, "%s: %.0f MB\n", qPrintable(shell->selectedLabel()),
                                 residentMb().value_or(-1.0));
                ++pages;
            }
        }
        // Read inside the scope, while the shell and the database are still alive and their memory
        // still counts.
        const std::optional<double> rss = residentMb();
        std::printf("rss_mb=%.1f pages=%d\n", rss.value_or(-1.0), pages);
        // std::_Exit doesn't flush stdio buffers, so without this the parent could find no result
        // line in the pipe.
        std::fflush(stdout);
    }
    // Nothing else of the suite runs in this process.
    std::_Exit(0);
}

// The child's line as numbers. A page count of zero is what the caller takes as a run that opened
// nothing.
struct ProbeResult {
    double rssMb = 0.0;
    int pages = 0;
};

ProbeResult runProbe(const ChurchScale &scale, const BenchContext &context, bool openPages)
{
    // A process of its own for each figure keeps memory used by other benchmarks, or by the other
    // mode, out of the reading.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kProbeVariable),
                       (openPages ? QStringLiteral("pages:") : QStringLiteral("bare:")) + scale.label());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--data-dir=") + context.dataDir(), QStringLiteral("--scales=") + scale.name,
                 QStringLiteral("--benchmark_filter=^%1 memory").arg(kMemory)});
    // Allows ten minutes. The exit code is read only once the child has finished, and the child's
    // error output goes into the message.
    if (!child.waitForFinished(600'000) || child.exitCode() != 0)
        throw std::runtime_error("the memory probe failed: " + child.readAllStandardError().toStdString());
    std::fputs(child.readAllStandardError().constData(), stderr);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    // Looks for the prefix instead of reading from the start, since the child may print other text
    // before its result.
    const qsizetype at = out.indexOf(QStringLiteral("rss_mb="));
    if (at < 0)
        throw std::runtime_error("the memory probe printed no resident set");
    // "rss_mb=312.4 pages=14" splits at the space into two fields; dropping 7 and 6 characters
    // leaves 312.4 and 14.
    const QStringList fields = out.mid(at).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    ProbeResult result;
    result.rssMb = fields.value(0).mid(7).toDouble();
    result.pages = fields.value(1).mid(6).toInt();
    return result;
}

void memoryAfterPages(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    // probe never returns, so a child whose mode matches goes no further than these two tests and
    // starts no children itself.
    const QString probeMode = qEnvironmentVariable(kProbeVariable);
    if (probeMode == QStringLiteral("pages:") + scale.label())
        probe(context, scale, true);
    if (probeMode == QStringLiteral("bare:") + scale.label())
        probe(context, scale, false);

    const QString goal = QStringLiteral("≤ %1 MB").arg(kGoalMb, 0, 'f', 0);
    const ComparisonSpec comparison{
        kMemory, QStringLiteral("Memory after opening every page"), scale.label(), 0.0, QString(), goal};
    try {
        ProbeResult pages;
        ProbeResult bare;
        for (auto _ : state) {
            pages = runProbe(scale, context, true);
            bare = runProbe(scale, context, false);
            // A nominal second, because manual timing needs a value; the result of this benchmark
            // is in the counters, not in its time.
            state.SetIterationTime(1.0);
        }
        if (pages.pages == 0) {
            reportFailure(state, comparison, QStringLiteral("the probe opened no page"));
            return;
        }
        state.counters["rss_mb"] = pages.rssMb;
        state.counters["floor_rss_mb"] = bare.rssMb;
        state.counters["pages"] = pages.pages;
        SummaryRow row;
        row.number = kMemory;
        row.title = QStringLiteral("Memory after opening every page (resident MB)");
        row.scale = scale.label();
        row.goal = goal;
        // The limit itself still meets the goal: 350.0 MB is met, 350.1 MB is missed.
        row.outcome = pages.rssMb > kGoalMb ? Outcome::Missed : Outcome::Met;
        row.note = QStringLiteral("%1 MB after %2 pages; floor: the same process signed in on the dashboard "
                                  "without opening the others, %3 MB")
                       .arg(pages.rssMb, 0, 'f', 0)
                       .arg(pages.pages)
                       .arg(bare.rssMb, 0, 'f', 0);
        Summary::add(std::move(row));
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// One iteration is enough, as each already starts two whole processes.
void registerMemory(const BenchContext &context, const ChurchScale &scale)
{
    benchmark::RegisterBenchmark(benchmarkName(kMemory, "memory after every page", scale.label()).c_str(),
                                 memoryAfterPages, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

QF_BENCH_REGISTRAR(registerMemory)

} // namespace qf::bench
