// 9. Donors page filter per keystroke: DonorsPageModel::setSearchQuery over
//    every donor of the scale, beside a plain linear scan of the donor rows
//    with case-insensitive containment on the same five fields.

#include "bench_registry.h"

#include "database/app_database.h"
#include "modules/donors/donors_page_model.h"

namespace qf::bench {
namespace {

constexpr int kDonorsFilter = 9;

const QStringList &keystrokes()
{
    // Typing a last name, one letter at a time.
    static const QStringList typed = {QStringLiteral("m"),     QStringLiteral("ma"),
                                      QStringLiteral("mar"),   QStringLiteral("mart"),
                                      QStringLiteral("marti"), QStringLiteral("martin")};
    return typed;
}

bool isSpecialDonor(const Donor &donor)
{
    return donor.firstName == QStringLiteral("Special Donation") &&
           donor.lastName == QStringLiteral("Collective Offering");
}

qsizetype linearScan(const QList<Donor> &donors, const QString &query)
{
    const QString needle = query.trimmed();
    auto has = [&](const OptionalText &text) { return text && text->contains(needle, Qt::CaseInsensitive); };
    qsizetype matches = 0;
    for (const Donor &donor : donors) {
        if (isSpecialDonor(donor))
            continue;
        const QString fullName = (donor.firstName + QLatin1Char(' ') + donor.lastName).trimmed();
        if (needle.isEmpty() || fullName.contains(needle, Qt::CaseInsensitive) || has(donor.familyName) ||
            has(donor.envelopeNumber) || has(donor.email) || has(donor.phone))
            ++matches;
    }
    return matches;
}

void donorsFilter(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec spec{kDonorsFilter, QStringLiteral("Donors page filter per keystroke"),
                              scale.label(), 1.5,
                              QStringLiteral("linear scan of the donor rows, case-insensitive containment")};
    try {
        const QString path = context.database(scale);
        AppDatabaseOptions options;
        options.databasePath = path;
        options.legacyDatabasePath = path + QStringLiteral(".no-legacy");
        AppDatabase database(options);
        const QList<Donor> donors = database.getAllDonors().result();
        DonorsPageModel model;
        model.setDonors(donors);

        PairedSamples samples;
        for (auto _ : state) {
            double typed = 0.0;
            for (const QString &query : keystrokes()) {
                qsizetype floorMatches = 0;
                const double floorSeconds = timeSeconds([&] { floorMatches = linearScan(donors, query); });
                const double subject = timeSeconds([&] { model.setSearchQuery(query); });
                samples.add(subject, floorSeconds);
                typed += subject;
                if (model.view().rows.size() != floorMatches) {
                    reportFailure(state, spec,
                                  QStringLiteral("\"%1\" matched %2 donors on the page, %3 in the scan")
                                      .arg(query)
                                      .arg(model.view().rows.size())
                                      .arg(floorMatches));
                    return;
                }
            }
            state.SetIterationTime(typed / double(keystrokes().size()));
        }
        state.counters["donors"] = double(donors.size());
        reportComparison(state, spec, samples);
    } catch (const std::exception &e) {
        reportFailure(state, spec, QString::fromUtf8(e.what()));
    }
}

void registerDonorsFilter(const BenchContext &context, const ChurchScale &scale)
{
    benchmark::RegisterBenchmark(
        benchmarkName(kDonorsFilter, "donors page filter per keystroke", scale.label()).c_str(), donorsFilter,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20);
}

} // namespace

QF_BENCH_REGISTRAR(registerDonorsFilter)

} // namespace qf::bench
