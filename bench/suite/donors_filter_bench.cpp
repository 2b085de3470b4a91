// 9. Donors page filter per keystroke: DonorsPageModel::setSearchQuery over
//    every donor of the scale, beside a plain linear scan of the same five
//    texts per donor, lower-cased once beforehand.

#include "bench_registry.h"

#include "base/domain/reserved_donor.h"
#include "data/database/app_database.h"
#include "data/stores/donor_store.h"
#include "ui/pages/donors/donors_page_model.h"

#include <vector>

namespace qf::bench {
namespace {

constexpr int kDonorsFilter = 9;

const QStringList &keystrokes()
{
    // Typing a last name one letter at a time (the page may narrow the
    // previous result), then two backspaces (it may not).
    static const QStringList typed = {
        QStringLiteral("m"),     QStringLiteral("ma"),     QStringLiteral("mar"),   QStringLiteral("mart"),
        QStringLiteral("marti"), QStringLiteral("martin"), QStringLiteral("marti"), QStringLiteral("mart")};
    return typed;
}

// The searchable texts of every listed donor, lower-cased once, as one flat
// array: the least a keystroke can cost is one containment test per text.
struct SearchTexts {
    std::vector<QString> texts; // five per donor
    explicit SearchTexts(const QList<Donor> &donors)
    {
        auto lower = [](const OptionalText &text) { return text ? text->toLower() : QString(); };
        for (const Donor &donor : donors) {
            if (special_donor::isSpecialDonor(donor.firstName, donor.lastName))
                continue;
            texts.push_back((donor.firstName + QLatin1Char(' ') + donor.lastName).trimmed().toLower());
            texts.push_back(lower(donor.familyName));
            texts.push_back(lower(donor.envelopeNumber));
            texts.push_back(lower(donor.email));
            texts.push_back(lower(donor.phone));
        }
    }
};

qsizetype linearScan(const SearchTexts &search, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    qsizetype matches = 0;
    for (size_t i = 0; i < search.texts.size(); i += 5) {
        for (size_t field = 0; field < 5; ++field) {
            if (search.texts[i + field].contains(needle)) {
                ++matches;
                break;
            }
        }
    }
    return matches;
}

void donorsFilter(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kDonorsFilter, QStringLiteral("Donors page filter per keystroke"), scale.label(), 1.5,
        QStringLiteral("linear scan of the five search texts per donor, lower-cased once")};
    try {
        const QString path = context.database(scale);
        AppDatabase database(benchDatabaseOptions(path));
        const QList<Donor> donors = DonorStore(database).getAllDonors().result();
        DonorsPageModel model;
        model.setDonors(donors);
        const SearchTexts search(donors);

        PairedSamples samples;
        for (auto _ : state) {
            double typed = 0.0;
            for (const QString &query : keystrokes()) {
                qsizetype floorMatches = 0;
                const double floorSeconds = timeSeconds([&] { floorMatches = linearScan(search, query); });
                const double subject = timeSeconds([&] { model.setSearchQuery(query); });
                samples.add(subject, floorSeconds);
                typed += subject;
                if (model.view().rows.size() != floorMatches) {
                    reportFailure(state, comparison,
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
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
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
