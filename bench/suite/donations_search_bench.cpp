// 11. Donations page search per keystroke: DonationsPageModel::setSearch over
//     the current fiscal year's donations (a hundred thousand at L), beside a
//     plain scan of the same searchable texts per donation, lower-cased and
//     joined once beforehand.

#include "bench_registry.h"

#include "base/domain/donor_names.h"
#include "data/database/app_database.h"
#include "data/stores/donation_store.h"
#include "event_wait.h"
#include "ui/pages/donations/donations_page_model.h"

#include <QObject>

#include <vector>

namespace qf::bench {
namespace {

constexpr int kDonationsSearch = 11;

// The two backspaces make the text shorter again, so the matches can grow as well as shrink. The
// list is built once and is not part of either timing.
const QStringList &keystrokes()
{
    // A family name typed one letter at a time, then two backspaces.
    static const QStringList typed = {
        QStringLiteral("j"),     QStringLiteral("jo"),     QStringLiteral("joh"),   QStringLiteral("john"),
        QStringLiteral("johns"), QStringLiteral("johnso"), QStringLiteral("johns"), QStringLiteral("john")};
    return typed;
}

// One key per donation: the least a keystroke can cost is one containment
// test per donation.
std::vector<QString> searchKeys(const QList<DonationWithDonor> &rows)
{
    // A missing field becomes an empty text, so it adds nothing that a search could match.
    auto lower = [](const OptionalText &text) { return text ? text->toLower() : QString(); };
    // Keeps a match from running across two fields. Without it, a name ending in "jo" followed by
    // a family name starting with "hn" would match "john".
    const QChar separator(0);
    std::vector<QString> keys;
    keys.reserve(size_t(rows.size()));
    for (const DonationWithDonor &row : rows) {
        const Donation &d = row.donation;
        // These fields have to agree with what the page searches, because the match counts of both
        // sides are compared after each keystroke.
        keys.push_back(donorFullName(row.donor->firstName, row.donor->lastName).toLower() + separator +
                       lower(row.donor->familyName) + separator + lower(row.donor->email) + separator +
                       lower(row.donor->envelopeNumber) + separator + lower(d.referenceNumber) + separator +
                       lower(d.notes) + separator +
                       (d.specialDonationName ? d.specialDonationName->trimmed().toLower() : QString()));
    }
    return keys;
}

// The keys are already lower-cased, so lowering the query once makes the test ignore case. A
// donation counts once however many of its fields match, and a blank query matches every key.
qsizetype plainScan(const std::vector<QString> &keys, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    qsizetype matches = 0;
    for (const QString &key : keys) {
        if (key.contains(needle))
            ++matches;
    }
    return matches;
}

void donationsSearch(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kDonationsSearch, QStringLiteral("Donations page search per keystroke"), scale.label(), 1.5,
        QStringLiteral("plain scan of one lower-cased search key per donation, built beforehand")};
    try {
        AppDatabase database(benchDatabaseOptions(context.database(scale)));
        QObject owner;
        auto *query = DonationStore(database).watchDonationsWithDonorsForYear(&owner, context.currentYear());
        waitUntil([&] { return query->deliveryCount() > 0; }, "the fiscal year's donations");
        // The rows are copied out before the query is cancelled, so the model and the keys work
        // from one fixed list. No value gives an empty list.
        const QList<DonationWithDonor> rows = query->value().value_or(QList<DonationWithDonor>());
        query->cancel();
        DonationsPageModel model(context.currentYear(), QDate(context.currentYear(), 12, 31));
        model.setDonations(rows);
        const std::vector<QString> keys = searchKeys(rows);

        PairedSamples samples;
        // Each keystroke adds its own pair of samples. The model keeps its search between them, so
        // after the first iteration "j" follows the "john" that ended the previous one.
        for (auto _ : state) {
            double typed = 0.0;
            for (const QString &text : keystrokes()) {
                qsizetype floorMatches = 0;
                const double floorSeconds = timeSeconds([&] { floorMatches = plainScan(keys, text); });
                const double subject = timeSeconds([&] { model.setSearch(text); });
                samples.add(subject, floorSeconds);
                typed += subject;
                // A different count means the two sides did not search the same texts, so the run
                // stops instead of comparing their times.
                if (model.view().count != floorMatches) {
                    reportFailure(state, comparison,
                                  QStringLiteral("\"%1\" matched %2 donations on the page, %3 in the scan")
                                      .arg(text)
                                      .arg(model.view().count)
                                      .arg(floorMatches));
                    return;
                }
            }
            // Reports the mean per keystroke, with the scans left out: eight keystrokes taking 40
            // ms together give 5 ms.
            state.SetIterationTime(typed / double(keystrokes().size()));
        }
        state.counters["donations"] = double(keys.size());
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Ten iterations at every scale, each typing eight texts, give 80 paired samples.
void registerDonationsSearch(const BenchContext &context, const ChurchScale &scale)
{
    benchmark::RegisterBenchmark(
        benchmarkName(kDonationsSearch, "donations page search per keystroke", scale.label()).c_str(),
        donationsSearch, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
}

} // namespace

QF_BENCH_REGISTRAR(registerDonationsSearch)

} // namespace qf::bench
