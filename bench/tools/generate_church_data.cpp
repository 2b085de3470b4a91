// qf_generate_data: writes a synthetic church database with the program's
// own schema, deterministic for a seed.
//
//   qf_generate_data --scale S|L [--years N] [--seed N] [--end-year YYYY] --out FILE

#include "church_data_generator.h"

#include "base/time/clock.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Turns the command line into a GeneratorOptions, passes it to generateChurchDatabase and prints
// the returned summary as one line on stdout. Numeric options are converted with ok flags, and a
// single test rejects bad input before the generator runs, so a usage error leaves an existing
// output file untouched. The exit code is 2 for rejected values, 1 when generation throws and 0 on
// success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a synthetic church database for the benchmarks."));
    parser.addHelpOption();
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("S or L."),
                                         QStringLiteral("scale"), QStringLiteral("S"));
    const QCommandLineOption yearsOption(QStringLiteral("years"),
                                         QStringLiteral("Years of history at the scale's yearly volume."),
                                         QStringLiteral("years"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Random seed."),
                                        QStringLiteral("seed"), QStringLiteral("1"));
    const QCommandLineOption endYearOption(QStringLiteral("end-year"),
                                           QStringLiteral("Last year of the history (default: this year)."),
                                           QStringLiteral("year"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Database file to write."),
                                       QStringLiteral("file"));
    parser.addOptions({scaleOption, yearsOption, seedOption, endYearOption, outOption});
    // Prints the help or a parse error and ends the process itself for --help or an unknown
    // option, so the code below sees only parsed options.
    parser.process(app);

    const std::optional<qf::bench::ChurchScale> scale =
        qf::bench::ChurchScale::byName(parser.value(scaleOption));
    // Starts false because the seed is always converted; the other two start true because their
    // conversions are skipped when the option is absent.
    bool seedOk = false;
    bool yearsOk = true;
    bool endYearOk = true;
    qf::bench::GeneratorOptions options;
    options.seed = parser.value(seedOption).toULongLong(&seedOk);
    // The default follows the calendar, so repeating a run in a later year needs an explicit
    // --end-year as well as the seed.
    options.endYear = parser.isSet(endYearOption) ? parser.value(endYearOption).toInt(&endYearOk)
                                                  : qf::Clock::today().year();
    // 0 stands for "not given", so an explicit --years 0 also keeps the preset's years.
    const int years = parser.isSet(yearsOption) ? parser.value(yearsOption).toInt(&yearsOk) : 0;
    if (!scale || !seedOk || !yearsOk || !endYearOk || years < 0 || !parser.isSet(outOption)) {
        std::fprintf(stderr,
                     "qf_generate_data: give --scale S or L, a numeric --seed, --years and --end-year, "
                     "and --out FILE (see --help).\n");
        return 2;
    }
    // The check above makes dereferencing scale valid. For example, --scale L --years 1 asks for
    // one year at L's volume, about 100,000 donations.
    options.scale = years > 0 ? scale->withYears(years) : *scale;

    try {
        const qf::bench::GeneratedSummary summary =
            qf::bench::generateChurchDatabase(parser.value(outOption), options);
        // The casts match %lld and %llx on platforms where the 64-bit types are plain long.
        std::printf("%s: %lld donors, %lld donations (%lld special, %lld undeposited), %lld expenses, "
                    "%lld deposits in %.1f s; checksum %016llx\n",
                    qPrintable(parser.value(outOption)), static_cast<long long>(summary.donors),
                    static_cast<long long>(summary.donations),
                    static_cast<long long>(summary.specialDonations),
                    static_cast<long long>(summary.undepositedDonations),
                    static_cast<long long>(summary.expenses), static_cast<long long>(summary.deposits),
                    summary.seconds, static_cast<unsigned long long>(summary.checksum));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qf_generate_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
