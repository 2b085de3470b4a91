// 4. Saving one donation, database part: insertDonation() awaited from the UI
//    thread beside a single autocommit INSERT through the C API on the same
//    file, in the journal and synchronous modes the program runs with.
//    Then a 500-donation bank deposit: every live query subscribed to the
//    touched tables must be re-delivered exactly once.

#include "bench_registry.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "base/time/clock.h"
#include "data/database/app_database.h"
#include "data/database/app_database_jobs.h"
#include "data/stores/balance_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/joined_queries.h"

#include <QObject>

#include <array>

namespace qf::bench {
namespace {

// Compares writes made through the stores with the same kind of writes on a raw second connection
// to the same working copy. The single-save run alternates which side goes first and leaves its
// rows in the table. The deposit run holds four live queries in DepositListeners, and each pass
// takes their delivery counts, writes, waits for the results and compares the counts again. It
// then removes what it wrote, so that the same 500 donations can be deposited in the next pass.
// Both connections write to one file, so each side finishes its write before the other begins.
constexpr int kSave = 4;
constexpr int kDepositSize = 500;

// Waits for the open to finish, which keeps its cost out of the timed sections.
std::unique_ptr<AppDatabase> openDatabase(const QString &path)
{
    auto database = std::make_unique<AppDatabase>(benchDatabaseOptions(path));
    database->open().waitForFinished();
    return database;
}

// The floor must run in the modes the program's own connection uses.
void copyConnectionModes(AppDatabase &database, RawDatabase &raw)
{
    // In SQLite the synchronous setting belongs to a connection and is not stored in the file, so
    // a new raw connection would start with its own default.
    for (const char *pragma : {"journal_mode", "synchronous"}) {
        const QList<QVariantList> rows =
            database.customSelect(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma))).result();
        const QString value = rows.value(0).value(0).toString();
        // Only a plain word or number goes into the statement.
        if (value.isEmpty() ||
            !std::all_of(value.begin(), value.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            throw std::runtime_error(std::string("unexpected PRAGMA ") + pragma + " value");
        raw.exec(QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(pragma), value).toUtf8().constData());
    }
}

void saveOneDonation(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kSave, QStringLiteral("Saving one donation (database part)"), scale.label(), 3.0,
        QStringLiteral("one autocommit INSERT through the C API, same journal mode")};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("save"));
        std::unique_ptr<AppDatabase> database = openDatabase(path);
        RawDatabase raw(path, RawDatabase::Mode::ReadWrite);
        copyConnectionModes(*database, raw);
        // Prepared once outside the loop, so the floor pays for binding and stepping but not for
        // parsing the SQL each time.
        RawStatement insert(
            raw, "INSERT INTO donations (donor_id, amount, fund, method, donation_date, created_at) "
                 "VALUES (?, ?, ?, ?, ?, ?)");
        const QDateTime date(QDate(context.currentYear(), 6, 14), QTime(10, 30));

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            DonationsCompanion donation;
            donation.donorId = RowId(2);
            donation.amount = 40.0;
            donation.fund = QStringLiteral("General");
            donation.method = QStringLiteral("Check");
            donation.donationDate = date;
            // Uses the same donor, amount, fund, method and date as the donation above, so both
            // sides insert equivalent rows. With no BEGIN around it, the statement commits on its
            // own, and that commit is part of the time.
            auto runFloor = [&] {
                return timeSeconds([&] {
                    insert.bind(1, std::int64_t(2));
                    insert.bind(2, 40.0);
                    insert.bind(3, std::string("General"));
                    insert.bind(4, std::string("Check"));
                    insert.bind(5, std::int64_t(date.toSecsSinceEpoch()));
                    insert.bind(6, std::int64_t(Clock::now().toSecsSinceEpoch()));
                    insert.run();
                });
            };
            // Pass 0 gets 0.0 here and runs the floor after the subject; pass 1 runs it here and
            // skips it below. The counter goes up only in the second test, so both tests see the
            // same value and the floor runs once per pass.
            double floorSeconds = iteration % 2 ? runFloor() : 0.0;
            // result() blocks until the insert's future is finished, so the time covers the whole
            // wait of the calling thread and not just the queuing of the work.
            const double subject =
                timeSeconds([&] { DonationStore(*database).insertDonation(donation).result(); });
            if (iteration++ % 2 == 0)
                floorSeconds = runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// The queries a treasurer has open around a deposit: the donations page, the
// deposits page's undeposited list, the fund balances, the dashboard's year.
class DepositListeners final
{
public:
    // `fullReRun`: the donation lists read again in full after each commit,
    // as before results were patched, for comparison.
    DepositListeners(AppDatabase &database, int year, bool fullReRun = false)
        : m_database(database)
    {
        // Both branches must fill m_queries in the same order: year list, undeposited list, fund
        // balances, plain donations. counts() and the "query N" notes identify a query by its
        // position alone.
        if (fullReRun) {
            using Joined = QList<DonationWithDonor>;
            const joined::DonationList yearList{{}, {}, year};
            // The first field carries an SQL condition, which is what narrows the year's list to
            // donations not yet deposited.
            const joined::DonationList undepositedList{QStringLiteral("donations.deposited = 0"), {}, year};
            // The assignment inside the braces stores the same pointer twice: as a base pointer in
            // the array for counting, and with its full type in m_undeposited so that its rows can
            // be read.
            m_queries = {database.watch<Joined>(
                             &m_owner, joined::donationTables(),
                             [yearList](DbContext &c) { return joined::donationsWithDonors(c, yearList); }),
                         m_undeposited = database.watch<Joined>(&m_owner, joined::donationTables(),
                                                                [undepositedList](DbContext &c) {
                                                                    return joined::donationsWithDonors(
                                                                        c, undepositedList);
                                                                }),
                         BalanceStore(database).watchFundBalances(&m_owner),
                         database.watch<QList<Donation>>(
                             &m_owner, {detail::tableName<Donation>()},
                             [yearList](DbContext &c) { return joined::donations(c, yearList); })};
        } else {
            m_queries = {DonationStore(database).watchDonationsWithDonorsForYear(&m_owner, year),
                         m_undeposited =
                             DonationStore(database).watchUndepositedDonationsWithDonors(&m_owner, year),
                         BalanceStore(database).watchFundBalances(&m_owner),
                         DonationStore(database).watchDonationsForYear(&m_owner, year)};
        }
        // Returning only after the first results are in means undeposited() has a list to give,
        // and the first counts() snapshot does not miss an initial load still on its way.
        settle();
    }

    // Falls back to an empty list while the query has no value, which the caller's size check then
    // treats as too few donations.
    QList<DonationWithDonor> undeposited() const
    {
        return m_undeposited->value().value_or(QList<DonationWithDonor>());
    }

    // Take a snapshot before starting a write, and pass it to awaitOneEachSince() afterwards.
    // Taken after the write, it could already include the new delivery, and the wait would never
    // be satisfied.
    std::array<int, 4> counts() const
    {
        std::array<int, 4> counts{};
        for (size_t i = 0; i < m_queries.size(); ++i)
            counts[i] = m_queries[i]->deliveryCount();
        return counts;
    }

    // Waits for at least one new delivery per query, then settles so that surplus ones can arrive
    // too. It does not itself check for exactly one; the caller does that by comparing counts()
    // before and after.
    void awaitOneEachSince(const std::array<int, 4> &before)
    {
        waitUntil(
            [&] {
                for (size_t i = 0; i < m_queries.size(); ++i) {
                    if (m_queries[i]->deliveryCount() <= before[i])
                        return false;
                }
                return true;
            },
            "every live query's next result");
        settle();
    }

    // Lets any further (unwanted) deliveries arrive: a round trip through the
    // database thread queues behind every refresh it has scheduled.
    void settle()
    {
        // This holds up the constructor until each query has delivered once. On later calls the
        // condition is already true, and the round trip below does the work.
        waitUntil(
            [&] {
                return std::all_of(m_queries.begin(), m_queries.end(),
                                   [](auto *q) { return q->deliveryCount() > 0; });
            },
            "the first results");
        m_database.customSelect(QStringLiteral("SELECT 1")).waitForFinished();
        // waitForFinished() blocks without running the event loop, so results already posted to
        // this thread are handled only here.
        QCoreApplication::processEvents();
    }

private:
    // Held by reference, so the AppDatabase must outlive the listeners; depositDeliveries()
    // declares it first for that order of destruction.
    AppDatabase &m_database;
    QObject m_owner;
    // Points to the same query as m_queries[1]; neither pointer is deleted by this class.
    LiveQuery<QList<DonationWithDonor>> *m_undeposited = nullptr;
    std::array<LiveQueryBase *, 4> m_queries{};
};

void depositDeliveries(benchmark::State &state, const BenchContext &context, const ChurchScale &scale,
                       bool fullReRun)
{
    const QString title = fullReRun ? QStringLiteral("500-donation deposit, lists re-read in full (before)")
                                    : QStringLiteral("500-donation deposit: live queries re-delivered");
    // Used only by the catch below. A successful run fills its own SummaryRow, because its goal is
    // a number of deliveries and not a time ratio.
    const ComparisonSpec comparison{kSave, title, scale.label(), 0.0, QString(), QStringLiteral("once each")};
    try {
        const QString path = context.workingCopy(scale, fullReRun ? QStringLiteral("deposit_full")
                                                                  : QStringLiteral("deposit"));
        std::unique_ptr<AppDatabase> database = openDatabase(path);
        DepositListeners listeners(*database, context.currentYear(), fullReRun);
        const QList<DonationWithDonor> available = listeners.undeposited();
        // first(kDepositSize) needs that many rows, and a smaller deposit would not match the
        // title of the result.
        if (available.size() < kDepositSize)
            throw std::runtime_error("the generated year has fewer than 500 undeposited donations");
        // Picked once and reused in each pass, which works because the end of every pass sets
        // deposited back to 0 on these rows.
        const QList<DonationWithDonor> chosen = available.first(kDepositSize);

        RawDatabase raw(path, RawDatabase::Mode::ReadWrite);
        copyConnectionModes(*database, raw);
        RawStatement depositRow(
            raw, "INSERT INTO bank_deposits (deposit_date, bank_account, description, "
                 "total_amount, exported, created_at) VALUES (?, 'Checking Account', ?, ?, 0, ?)");
        RawStatement item(raw, "INSERT INTO bank_deposit_items (bank_deposit_id, donation_id, created_at) "
                               "VALUES (?, ?, ?)");
        // The flag is a parameter so that one prepared statement serves both the floor, which
        // binds 1, and the undo, which binds 0.
        RawStatement mark(raw, "UPDATE donations SET deposited = ? WHERE id = ?");

        PairedSamples samples;
        QStringList extraDeliveries;
        for (auto _ : state) {
            const std::array<int, 4> before = listeners.counts();
            RowId depositId = 0;
            // The time runs from the call to createBankDeposit() until all four queries have
            // delivered and settled, so it also contains the extra round trip in settle().
            const double subject = timeSeconds([&] {
                depositId = DepositStore(*database)
                                .createBankDeposit(QStringLiteral("Checking Account"), Clock::now(),
                                                   QStringLiteral("Benchmark deposit"), {}, chosen)
                                .result();
                listeners.awaitOneEachSince(before);
            });
            const std::array<int, 4> after = listeners.counts();
            for (size_t i = 0; i < after.size(); ++i) {
                // Counts of 3 before and 5 after for the second query are noted as "query 2 got
                // 2". The notes add up over all passes, so a single surplus delivery marks the
                // whole run.
                if (after[i] - before[i] != 1)
                    extraDeliveries << QStringLiteral("query %1 got %2").arg(i + 1).arg(after[i] - before[i]);
            }
            // The deletion triggers deliveries of its own. Waiting for them here, outside the
            // timed part, keeps them out of the next pass's counts.
            const std::array<int, 4> beforeDelete = listeners.counts();
            DepositStore(*database).deleteBankDeposit(depositId).result();
            listeners.awaitOneEachSince(beforeDelete);

            // The same writes in one transaction on a plain connection, then undone.
            const double floorSeconds = timeSeconds([&] {
                raw.exec("BEGIN");
                depositRow.bind(1, std::int64_t(Clock::now().toSecsSinceEpoch()));
                depositRow.bind(2, std::string("Benchmark deposit"));
                // The floor stores 0.0 as the total and does not add up the 500 amounts.
                depositRow.bind(3, 0.0);
                depositRow.bind(4, std::int64_t(Clock::now().toSecsSinceEpoch()));
                depositRow.run();
                // Must be read before the loop, since each item inserted there changes the
                // connection's last insert id.
                const std::int64_t rawDeposit = raw.lastInsertId();
                // Two statements per donation make 1000 writes, plus the deposit row, all under
                // one commit.
                for (const DonationWithDonor &row : chosen) {
                    item.bind(1, rawDeposit);
                    item.bind(2, std::int64_t(row.donation.id));
                    item.bind(3, std::int64_t(Clock::now().toSecsSinceEpoch()));
                    item.run();
                    mark.bind(1, std::int64_t(1));
                    mark.bind(2, std::int64_t(row.donation.id));
                    mark.run();
                }
                raw.exec("COMMIT");
            });
            raw.exec("BEGIN");
            // The items go first because MAX(id) finds the deposit only while its row exists. With
            // the two deletions swapped, the subquery would point to an older deposit or to none.
            raw.exec(
                "DELETE FROM bank_deposit_items WHERE bank_deposit_id = (SELECT MAX(id) FROM bank_deposits)");
            raw.exec("DELETE FROM bank_deposits WHERE id = (SELECT MAX(id) FROM bank_deposits)");
            for (const DonationWithDonor &row : chosen) {
                mark.bind(1, std::int64_t(0));
                mark.bind(2, std::int64_t(row.donation.id));
                mark.run();
            }
            raw.exec("COMMIT");
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        state.counters["floor_ms"] = samples.floorMedian() * 1000.0;
        state.counters["ratio"] = samples.ratio();

        SummaryRow row;
        row.number = kSave;
        row.title = title;
        row.scale = scale.label();
        row.timeMs = samples.subjectMedian() * 1000.0;
        row.floorMs = samples.floorMedian() * 1000.0;
        row.ratio = samples.ratio();
        row.goal = fullReRun ? QString() : QStringLiteral("once each");
        // Surplus deliveries count as Missed in both variants. Without them, the full re-read is
        // only Info because it has no goal of its own, and the patched variant is Met.
        row.outcome = !extraDeliveries.isEmpty() ? Outcome::Missed : fullReRun ? Outcome::Info : Outcome::Met;
        row.note =
            QStringLiteral("time: deposit saved and its 4 live queries re-delivered; floor: the same "
                           "writes in one C API transaction") +
            (extraDeliveries.isEmpty() ? QString() : QStringLiteral("; ") + extraDeliveries.join(u", "));
        Summary::add(std::move(row));
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerSaveDonation(const BenchContext &context, const ChurchScale &scale)
{
    const bool large = scale.name == QStringLiteral("L");
    benchmark::RegisterBenchmark(benchmarkName(kSave, "saving one donation", scale.label()).c_str(),
                                 saveOneDonation, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 30 : 60);
    // Registers the deposit twice, with patched and with fully re-read lists. Each variant uses
    // its own working copy, so neither sees the other's writes.
    for (const bool fullReRun : {false, true}) {
        benchmark::RegisterBenchmark(
            benchmarkName(kSave, fullReRun ? "500-donation deposit, full re-run" : "500-donation deposit",
                          scale.label())
                .c_str(),
            depositDeliveries, context, scale, fullReRun)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(large ? 3 : 5);
    }
}

} // namespace

QF_BENCH_REGISTRAR(registerSaveDonation)

} // namespace qf::bench
