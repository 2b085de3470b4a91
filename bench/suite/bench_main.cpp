// qf_bench: the benchmark suite. Own options (the rest go to Google Benchmark):
//   --quick            the S scale only (under two minutes)
//   --scales=S,L       the scales to run (default S,L)
//   --data-dir=DIR     where generated databases live (default: build/…/data)
//   --seed=N           generator seed (default 1)
// Prints Google Benchmark's lines, then one table with every time, its floor,
// the ratio and the goal. Exits with 1 when a correctness check failed.

#include "bench_registry.h"

#include "base/platform/heap_policy.h"
#include "base/time/clock.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct SuiteOptions {
    QStringList scales = {QStringLiteral("S"), QStringLiteral("L")};
    QString dataDir = QStringLiteral(QF_BENCH_DEFAULT_DATA_DIR);
    std::uint64_t seed = 1;
    bool valid = true;
};

// Takes the suite's own options out of argv, leaving Google Benchmark's.
SuiteOptions takeSuiteOptions(int &argc, char **argv)
{
    SuiteOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QStringLiteral("--quick")) {
            options.scales = {QStringLiteral("S")};
        } else if (argument.startsWith(QStringLiteral("--scales="))) {
            options.scales = argument.mid(9).toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString &scale : options.scales)
                options.valid = options.valid && qf::bench::ChurchScale::byName(scale).has_value();
        } else if (argument.startsWith(QStringLiteral("--data-dir="))) {
            options.dataDir = argument.mid(11);
        } else if (argument.startsWith(QStringLiteral("--seed="))) {
            options.seed = argument.mid(7).toULongLong(&options.valid);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    // The program's own process settings, so subjects and floors run as the
    // program does.
    qf::applyHeapPolicy();
    // Widgets are measured offscreen, as in the tests: the same on every machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const SuiteOptions options = takeSuiteOptions(argc, argv);
    if (!options.valid || options.scales.isEmpty()) {
        std::fprintf(stderr, "qf_bench: --scales takes S and/or L, --seed a number.\n");
        return 2;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    try {
        const qf::bench::BenchContext context(options.dataDir, options.seed, qf::Clock::today().year());
        for (const QString &name : options.scales)
            qf::bench::runRegistrars(context, *qf::bench::ChurchScale::byName(name));
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qf_bench: %s\n", e.what());
        return 1;
    }
    qf::bench::Summary::print(stdout);
    return qf::bench::Summary::failedCount() > 0 ? 1 : 0;
}
