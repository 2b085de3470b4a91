// 14. Bank deposits page.
//     Select-all and totals: BankDepositsPageModel::setAllShownSelected over
//     the year's undeposited donations (the selection is a set of ids and the
//     totals are added once per change), beside a plain sum over the same
//     ids: a hash set of them built, then the amounts of the rows it holds
//     added in cents.
//     A 500-gift deposit, database part: createBankDeposit awaited, beside the
//     same statements (the guarded marks included) in one C API transaction
//     on the same file and modes. Its live queries re-delivered once each is
//     benchmark 4's row.

#include "bench_registry.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "base/domain/cents.h"
#include "base/time/clock.h"
#include "data/database/app_database.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "ui/pages/deposits/bank_deposits_page_model.h"

#include <QSet>

namespace qf::bench {
namespace {

// Benchmark number shared by both comparisons below and by their registered names.
constexpr int kDeposits = 14;
constexpr int kDepositSize = 500;

// Waits until the database is open, so no timed section below pays for opening it.
std::unique_ptr<AppDatabase> openDatabase(const QString &path)
{
    auto database = std::make_unique<AppDatabase>(benchDatabaseOptions(path));
    database->open().waitForFinished();
    return database;
}

// Takes a one-time list out of a live query: it waits for the first delivery, since the value is
// dereferenced without a test, and returns the rows by value before the local owner is destroyed.
QList<DonationWithDonor> undeposited(AppDatabase &database, int year)
{
    QObject owner;
    auto *query = DonationStore(database).watchUndepositedDonationsWithDonors(&owner, year);
    waitUntil([&] { return query->deliveryCount() > 0; }, "the undeposited donations");
    return *query->value();
}

void selectAllAndTotals(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kDeposits, QStringLiteral("Deposits page: select all + totals"), scale.label(), 1.5,
        QStringLiteral("a hash set of the same ids built, then the amounts it holds added in cents")};
    try {
        std::unique_ptr<AppDatabase> database = openDatabase(context.database(scale));
        const int year = context.currentYear();
        const QList<DonationWithDonor> rows = undeposited(*database, year);
        // With no rows both sides would total zero and agree, so the comparison would pass without
        // having measured any work.
        if (rows.isEmpty())
            throw std::runtime_error("the generated year has no undeposited donations");
        BankDepositsPageModel model(year, QDate(year, 12, 31));
        model.setDonations(rows);

        // Gathered outside the timing, so the plain sum pays only for building its set and adding
        // the amounts.
        QList<RowId> shownIds;
        for (const DonationWithDonor &row : rows)
            shownIds.append(row.donation.id);

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            qint64 floorCents = 0;
            auto runFloor = [&] {
                return timeSeconds([&] {
                    QSet<RowId> ids;
                    for (RowId id : shownIds)
                        ids.insert(id);
                    qint64 total = 0;
                    for (const DonationWithDonor &row : rows)
                        if (ids.contains(row.donation.id))
                            total = addCents(total, toCents(row.donation.amount));
                    // Carries the sum out of the timed lambda, both for the check below and so
                    // that the loop has a result the compiler must keep.
                    floorCents = total;
                });
            };
            // The counter gives 0, 1, 0, 1: the first iteration times the model first, the second
            // the plain sum first. Neither side always runs on rows the other has just read.
            const bool floorFirst = iteration++ % 2;
            double floorSeconds = floorFirst ? runFloor() : 0.0;
            const double subject = timeSeconds([&] { model.setAllShownSelected(true); });
            if (!floorFirst)
                floorSeconds = runFloor();
            // Both sides must have done the same work for the times to be comparable. The count is
            // checked besides the cents because a missed gift of zero cents would leave the total
            // unchanged.
            if (model.view().selectedCents != floorCents || model.view().selectedCount != rows.size()) {
                reportFailure(
                    state, comparison,
                    QStringLiteral("the page selected %1 gifts for %2 cents, the plain sum is %3 cents")
                        .arg(model.view().selectedCount)
                        .arg(model.view().selectedCents)
                        .arg(floorCents));
                return;
            }
            // Clears the selection outside the timing and after the check has read the view.
            // Without it, each later iteration would select rows that are already selected.
            model.setAllShownSelected(false);
            // The benchmark is registered with manual time, so this figure is the iteration's
            // time; the plain sum, the check and the clearing do not count.
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        state.counters["rows"] = double(rows.size());
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Times the program's deposit and the raw one in turn on the same working copy and the same 500
// gifts. Each side's deposit is removed outside its timed section, because the next guarded mark
// must find the gifts undeposited again.
void depositDatabasePart(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kDeposits, QStringLiteral("500-gift deposit (database part)"), scale.label(), 2.0,
        QStringLiteral("the same statements in one C API transaction, same journal mode")};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("deposits_page"));
        std::unique_ptr<AppDatabase> database = openDatabase(path);
        const QList<DonationWithDonor> available = undeposited(*database, context.currentYear());
        // Taking the first 500 requires a list at least that long, so a shorter one ends the run
        // here.
        if (available.size() < kDepositSize)
            throw std::runtime_error("the generated year has fewer than 500 undeposited donations");
        const QList<DonationWithDonor> chosen = available.first(kDepositSize);

        RawDatabase raw(path, RawDatabase::Mode::ReadWrite);
        for (const char *pragma : {"journal_mode", "synchronous"}) {
            const QString value =
                database->customSelect(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)))
                    .result()
                    .value(0)
                    .value(0)
                    .toString();
            if (value.isEmpty() ||
                !std::all_of(value.begin(), value.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                throw std::runtime_error(std::string("unexpected PRAGMA ") + pragma + " value");
            raw.exec(QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(pragma), value).toUtf8().constData());
        }
        // Prepared once before the loop and reused, which keeps parsing out of the timing.
        // Literals take no parameter number: 1 is the date, 2 the total and 3 the creation time.
        RawStatement depositRow(raw,
                                "INSERT INTO bank_deposits (deposit_date, bank_account, description, "
                                "total_amount, exported, created_at) VALUES (?, 'Checking', NULL, ?, 0, ?)");
        // The guard makes the update change no row when the gift is already deposited, which the
        // change count reveals below.
        RawStatement mark(raw, "UPDATE donations SET deposited = 1 WHERE id = ? AND deposited = 0");
        RawStatement item(raw, "INSERT INTO bank_deposit_items (bank_deposit_id, donation_id, created_at) "
                               "VALUES (?, ?, ?)");
        RawStatement unmark(raw, "UPDATE donations SET deposited = 0 WHERE id = ?");

        PairedSamples samples;
        for (auto _ : state) {
            RowId depositId = 0;
            const double subject = timeSeconds([&] {
                depositId =
                    DepositStore(*database)
                        .createBankDeposit(QStringLiteral("Checking"), Clock::now(), QString(), {}, chosen)
                        .result();
            });
            // Must finish before the raw side starts: that side marks the same gifts and needs the
            // write lock on the same file.
            DepositStore(*database).deleteBankDeposit(depositId).waitForFinished();

            const double floorSeconds = timeSeconds([&] {
                const std::int64_t now = Clock::now().toSecsSinceEpoch();
                // One transaction covers 1 deposit, 500 marks and 500 items. Without it, each of
                // those 1001 statements would commit on its own.
                raw.exec("BEGIN");
                depositRow.bind(1, now);
                depositRow.bind(2, 0.0);
                depositRow.bind(3, now);
                depositRow.run();
                // Read before any item is inserted, since each item insert replaces the
                // connection's last row id.
                const std::int64_t rawDeposit = raw.lastInsertId();
                for (const DonationWithDonor &row : chosen) {
                    mark.bind(1, std::int64_t(row.donation.id));
                    mark.run();
                    // Holds the count of the mark just run; the item insert below would overwrite
                    // it. Zero means the guard found the gift already deposited, and the exception
                    // ends the run as a reported failure.
                    if (sqlite3_changes(raw.handle()) != 1)
                        throw std::runtime_error("the floor found a gift already deposited");
                    item.bind(1, rawDeposit);
                    item.bind(2, std::int64_t(row.donation.id));
                    item.bind(3, now);
                    item.run();
                }
                raw.exec("COMMIT");
            });
            // Items go first because both deletes find the deposit by its highest id. If deposit
            // 42 were removed before its items, the subquery would return an older deposit, such
            // as 41, and delete that one's items.
            raw.exec("BEGIN");
            raw.exec(
                "DELETE FROM bank_deposit_items WHERE bank_deposit_id = (SELECT MAX(id) FROM bank_deposits)");
            raw.exec("DELETE FROM bank_deposits WHERE id = (SELECT MAX(id) FROM bank_deposits)");
            // The chosen gifts all came from the undeposited list, so setting the mark to 0
            // restores their starting state.
            for (const DonationWithDonor &row : chosen) {
                unmark.bind(1, std::int64_t(row.donation.id));
                unmark.run();
            }
            raw.exec("COMMIT");
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// The large scale runs half as many iterations, 30 against 60 and 5 against 10. Both benchmarks
// use manual time, so each completed iteration has to set its own time.
void registerDepositsPage(const BenchContext &context, const ChurchScale &scale)
{
    const bool large = scale.name == QStringLiteral("L");
    benchmark::RegisterBenchmark(benchmarkName(kDeposits, "deposits select all", scale.label()).c_str(),
                                 selectAllAndTotals, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 30 : 60);
    benchmark::RegisterBenchmark(
        benchmarkName(kDeposits, "500-gift deposit database part", scale.label()).c_str(),
        depositDatabasePart, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 5 : 10);
}

} // namespace

QF_BENCH_REGISTRAR(registerDepositsPage)

} // namespace qf::bench
