// 19. "Generate All Statements" for the church's current year (every summary
//     statement with a logo, at S and at L), on the cores it may use (at most
//     eight), beside a bare QPdfWriter loop writing the same texts and image
//     into as many files on one core, divided by the cores the run used.
// 20. Statements page after a write: from the commit of one saved donation
//     to the page's grouped rows (the year's query plus the grouping by
//     donor), beside the raw C API stepping the same indexed one-year join.

#include "bench_context.h"
#include "bench_registry.h"
#include "event_wait.h"
#include "raw_floors.h"

#include "base/domain/donor_names.h"
#include "base/format/date_format.h"
#include "base/format/document_names.h"
#include "base/format/money_format.h"
#include "data/stores/donation_store.h"
#include "data/stores/giving_store.h"
#include "documents/engine/pdf_style.h"
#include "documents/statements/statement_batch.h"
#include "ui/pages/statements/statements_page_model.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace qf::bench {
namespace {

constexpr int kBatch = 19;
constexpr int kStatementsAfterWrite = 20;

// Every statement of the church's current year, as the page lists them.
QList<StatementRequest> churchRequests(const QString &path, int year)
{
    // The database, the owner and the query live only inside this call. What leaves it is the
    // finished list of requests, so nothing stays subscribed while the benchmark is timing.
    AppDatabase database(benchDatabaseOptions(path));
    database.open().waitForFinished();
    QObject owner;
    StatementsPageModel model(year);
    auto *query = GivingStore(database).watchStatementDonations(&owner, year);
    query->onDelivered([&model](const QList<DonationWithDonor> &rows) { model.setDonations(rows); });
    // The model has been given no donations until the query delivers, so the requests are read
    // only after a first delivery. Without this wait the list would be built from an empty year.
    waitUntil([&] { return query->deliveryCount() > 0; }, "the year's statements");
    // Cancelled before the model goes out of scope, because the delivery callback holds a
    // reference to it.
    query->cancel();
    return model.requests();
}

// Builds the letterhead, logo and disclaimer that both sides print. The program's side calls this
// inside its timed section, so shrinking the logo counts towards its time; the floor calls it
// before its timer starts and pays only for drawing the result.
StatementResources resources()
{
    StatementResources shared;
    shared.organization.details.organizationName = QStringLiteral("Grace Community Church");
    shared.organization.details.address = QStringLiteral("123 Main Street");
    shared.organization.details.city = QStringLiteral("Springfield");
    shared.organization.details.state = QStringLiteral("IL");
    shared.organization.details.zipCode = QStringLiteral("62701");
    shared.organization.details.taxId = QStringLiteral("12-3456789");
    // A phone photo of a logo: the run scales it once.
    QImage logo(2400, 2400, QImage::Format_RGB32);
    logo.fill(QColor(0x01, 0xAD, 0x81));
    shared.organization.logo = StatementPdfService::printedLogo(logo);
    shared.disclaimer =
        QStringLiteral("No goods or services were provided in exchange for these contributions, "
                       "other than intangible religious benefits, where applicable.");
    return shared;
}

// Folds a missing value and one made only of blanks into the same empty string, so callers need a
// single isEmpty() test to decide whether a line is printed.
QString present(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

// The floor: each statement's texts and the logo drawn one after another on
// one page, no layout, written to its own file.
void bareStatements(const QList<StatementRequest> &list, const StatementResources &shared,
                    const QString &folder)
{
    // Device units per point at the 1200 dpi set below: 1200 / 72 is about 16.67, so the 40 point
    // margin becomes about 667 units. Changing the resolution without this factor would move and
    // resize everything on the page.
    const double unit = 1200 / 72.0;
    for (const StatementRequest &request : list) {
        // The donor id is what keeps the file names apart, so the list must hold a donor at most
        // once; a second request for the same donor would write over the first file.
        QPdfWriter writer(QDir(folder).filePath(QStringLiteral("floor_%1.pdf").arg(request.donor.id)));
        writer.setResolution(1200);
        // Zero margins put the painter's origin at the corner of the sheet, so the 40 point
        // offsets below are measured from the paper's edge.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        // Declared after the writer and therefore destroyed before it: the painting ends, and the
        // PDF is completed, while the writer still exists.
        QPainter painter(&writer);
        painter.drawImage(QRectF(40 * unit, 40 * unit, 82 * unit, 82 * unit), shared.organization.logo);
        painter.setFont(PdfTextStyle::plain(12).font());
        double total = 0.0;
        for (const DonationWithDonor &row : request.donations)
            total += row.donation.amount;
        const QString name = donorFullName(request.donor.firstName, request.donor.lastName);
        QStringList texts{shared.organization.name().toUpper(),
                          shared.organization.addressLines(),
                          QStringLiteral("Tax ID / EIN: ") + shared.organization.taxId(),
                          QStringLiteral("Annual Contribution Statement"),
                          statementNumber(request.year, request.donor.id),
                          QStringLiteral("Donor"),
                          name};
        // A donor without a household or an envelope has no such line, as
        // in the statement (the floor read the empty optionals and, with
        // whatever memory earlier benchmarks had left, died on a bad size).
        if (const QString family = present(request.donor.familyName); !family.isEmpty())
            texts << QStringLiteral("Family / Household") << family;
        // Same rule as for the household. With both optional pairs present the page has 25 texts,
        // without them 21.
        if (const QString envelope = present(request.donor.envelopeNumber); !envelope.isEmpty())
            texts << QStringLiteral("Envelope Number") << QLatin1Char('#') + envelope;
        texts << QStringLiteral("Year") << QString::number(request.year)
              << QStringLiteral("Total Contributions") << formatMoney(total)
              << QStringLiteral("Number of Donations") << QString::number(request.donations.size())
              << QStringLiteral("Dear %1,").arg(name)
              << QStringLiteral("Thank you for your generous contributions during the year %1. This "
                                "statement summarizes the contributions recorded under your donor profile.")
                     .arg(request.year)
              << shared.disclaimer << QStringLiteral("Total") << formatMoney(total)
              << QStringLiteral("Please retain this statement for your records.")
              << shared.organization.name() << QStringLiteral("Page 1 of 1");
        // The logo ends at 40 + 82 = 122 points, so the first baseline at 150 lies below it. Steps
        // of 20 points put the 25th text at 150 + 24 × 20 = 630, still on a Letter page of 792
        // points.
        double y = 150;
        for (const QString &text : texts) {
            // Drawing at a point does no wrapping, which keeps text layout out of the floor's
            // cost.
            painter.drawText(QPointF(40 * unit, y * unit), text);
            y += 20;
        }
    }
}

// The suite runs pinned to one core; while it lives the calling thread (and
// the threads it starts) may run on every core of the machine, as the
// program does.
class EveryCore final
{
public:
    // Saves the current mask first and widens it afterwards. If the mask can't be read, the
    // constructor returns with m_widened still false, so the thread stays as it was and the
    // destructor has nothing to restore.
    EveryCore()
    {
        CPU_ZERO(&m_pinned);
        // Process id 0 means the calling thread. Threads it starts later inherit its mask, so they
        // have to be started while this object lives to get the wider one.
        if (sched_getaffinity(0, sizeof(m_pinned), &m_pinned) != 0)
            return;
        cpu_set_t all;
        CPU_ZERO(&all);
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        // CPU_SETSIZE is the capacity of the fixed-size set and bounds the loop on machines with
        // more processors than it can hold. With 8 processors online, bits 0 to 7 are set.
        for (long cpu = 0; cpu < online && cpu < CPU_SETSIZE; ++cpu)
            CPU_SET(cpu, &all);
        m_widened = sched_setaffinity(0, sizeof(all), &all) == 0;
    }
    ~EveryCore()
    {
        // Puts back the mask of the calling thread only, so the object must be destroyed on the
        // thread that created it.
        if (m_widened)
            sched_setaffinity(0, sizeof(m_pinned), &m_pinned);
    }
    // A copy would restore the mask a second time, possibly while the original still needs the
    // wide one.
    EveryCore(const EveryCore &) = delete;
    EveryCore &operator=(const EveryCore &) = delete;

private:
    cpu_set_t m_pinned;
    // True only once the wider mask is in force; it is what entitles the destructor to write
    // m_pinned back.
    bool m_widened = false;
};

// Times the program's batch against the bare loop in pairs. The request list is built once before
// the timing loop, while each iteration gets fresh output folders, so the file count checked at
// the end belongs to that iteration alone.
void statementsBatch(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    int cores = 0;
    {
        // The cores are counted under the same widened mask as the run itself, since the count is
        // the divisor for the floor. The inner scope pins the thread again before the measurements
        // begin.
        const EveryCore every;
        cores = StatementBatch::threadCount(std::numeric_limits<int>::max());
    }
    const ComparisonSpec comparison{
        kBatch, QStringLiteral("Generate All Statements, the year's summaries"), scale.label(), 1.3,
        QStringLiteral("bare QPdfWriter loop of the same texts and logo, one file each, on one core, "
                       "divided by the %1 cores the run used")
            .arg(cores)};
    try {
        const QList<StatementRequest> list = churchRequests(context.database(scale), context.currentYear());
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            const QString subjectFolder = context.freshFolder(QStringLiteral("statements_subject"));
            const QString floorFolder = context.freshFolder(QStringLiteral("statements_floor"));
            double floorSeconds = 0.0;
            // Runs without EveryCore, so the loop stays on the pinned core, and it prepares its
            // resources outside the timer.
            const auto runFloor = [&] {
                const StatementResources shared = resources();
                floorSeconds = timeSeconds([&] { bareStatements(list, shared, floorFolder); });
            };
            // The order alternates so that neither side regularly gains from a warm cache.
            // Iteration 0 runs the floor after the subject, iteration 1 before it, iteration 2
            // after it again. The counter is advanced only in the second test, so exactly one of
            // the two tests holds in each iteration.
            if (iteration % 2)
                runFloor();
            StatementBatchOutcome outcome;
            const double subject = timeSeconds([&] {
                // Lives inside the timed lambda, so the mask is narrow again before a floor that
                // follows.
                const EveryCore every;
                StatementBatchProgress progress;
                outcome = StatementBatch::run(list, resources(), subjectFolder, progress);
            });
            if (iteration++ % 2 == 0)
                runFloor();
            state.SetIterationTime(subject);
            // The floor is one thread's work: shared out over the run's cores.
            samples.add(subject, floorSeconds / cores);
            // Three things must agree: written and skipped statements add up to the requests, the
            // files on disk equal the written count, and no failure was recorded. A run that did
            // less work would otherwise look fast. The floor writes to its own folder and can't
            // disturb the count.
            const qsizetype files = QDir(subjectFolder).entryList(QDir::Files).size();
            if (outcome.written + outcome.skipped != list.size() || files != outcome.written ||
                !outcome.failures.isEmpty()) {
                reportFailure(
                    state, comparison,
                    QStringLiteral("the run wrote %1 of %2 statements").arg(files).arg(list.size()));
                return;
            }
            // The counters are overwritten in each iteration, so the report shows the values of
            // the last one.
            state.counters["statements"] = double(outcome.written);
            state.counters["skipped"] = double(outcome.skipped);
            state.counters["cores"] = double(cores);
            state.counters["floor_one_core_ms"] = floorSeconds * 1000.0;
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// The statements page's subscription and grouping without the widgets.
class StatementsYearWatch final
{
public:
    using Clock = std::chrono::steady_clock;

    // Leaves the object with a live query whose first delivery has already arrived, so the initial
    // load of the year is not part of a later measurement.
    StatementsYearWatch(const QString &path, int year)
        : m_model(year)
        , m_year(year)
    {
        m_database = std::make_unique<AppDatabase>(benchDatabaseOptions(path));
        m_database->open().waitForFinished();
        const QList<QVariantList> donor =
            m_database
                ->customSelect(
                    QStringLiteral("SELECT id FROM donors WHERE active_donor = 1 ORDER BY id LIMIT 1"))
                .result();
        // Throwing here ends construction, so the destructor, which uses m_query without a check,
        // does not run with a null pointer.
        if (donor.isEmpty())
            throw std::runtime_error("the generated database has no active donor");
        m_donorId = donor.first().first().toLongLong();
        m_query = GivingStore(*m_database).watchStatementDonations(&m_owner, year);
        // The time is stamped after the model has taken the rows, so the grouping by donor is part
        // of the measured interval.
        m_query->onDelivered([this](const QList<DonationWithDonor> &rows) {
            m_model.setDonations(rows);
            m_deliveredAt = Clock::now();
            m_rowCount = rows.size();
        });
        waitUntil([&] { return m_query->deliveryCount() > 0; }, "the first delivery");
    }
    // Stops the deliveries before the members that the callback writes to are destroyed.
    ~StatementsYearWatch() { m_query->cancel(); }

    qsizetype rowCount() const { return m_rowCount; }
    int donorRows() const { return m_model.view().donorCount; }

    // Inserts one donation and returns the seconds from its commit to the grouped rows. The time
    // spent on the insert before the commit is left out, because the start is stamped by the
    // continuation of the insert's future.
    double insertAndAwaitRows()
    {
        DonationsCompanion donation;
        donation.donorId = m_donorId;
        donation.amount = 25.0;
        donation.fund = QStringLiteral("General");
        donation.method = QStringLiteral("Cash");
        // 14 June lies inside the watched year, so the new donation belongs to the rows the page
        // shows.
        donation.donationDate = QDateTime(QDate(m_year, 6, 14), QTime(10, 30));
        // Read before the insert starts, so a delivery that arrives quickly still counts as a new
        // one.
        const int before = m_query->deliveryCount();
        m_committedAt = 0;
        // With Launch::Sync the continuation runs directly on the thread that completes the
        // insert, without waiting for this thread's event loop. That keeps the stamp close to the
        // commit and is why m_committedAt is atomic.
        QFuture<void> stamped =
            DonationStore(*m_database).insertDonation(donation).then(QtFuture::Launch::Sync, [this](RowId) {
                m_committedAt = Clock::now().time_since_epoch().count();
            });
        waitUntil([&] { return m_query->deliveryCount() > before; }, "the statements page's next rows");
        // The rows may arrive before the continuation has finished; the stamp is read only after
        // it has been stored.
        stamped.waitForFinished();
        const Clock::time_point committed{Clock::duration(m_committedAt.load())};
        return std::chrono::duration<double>(m_deliveredAt - committed).count();
    }

private:
    // Declared first and so destroyed last: the owner and the model are gone before the database
    // closes.
    std::unique_ptr<AppDatabase> m_database;
    QObject m_owner;
    LiveQuery<QList<DonationWithDonor>> *m_query = nullptr;
    StatementsPageModel m_model;
    int m_year = 0;
    RowId m_donorId = 0;
    qsizetype m_rowCount = 0;
    Clock::time_point m_deliveredAt;
    std::atomic<Clock::rep> m_committedAt = 0;
};

// Works on a copy because each iteration adds a donation. The raw connection opens the same file,
// so both sides read the year as it grows.
void statementsAfterWrite(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kStatementsAfterWrite, QStringLiteral("Statements page after a write"), scale.label(), 1.5,
        QStringLiteral("raw C API stepping the indexed one-year join, same columns")};
    try {
        const QString path = context.workingCopy(scale, QStringLiteral("statements_after_write"));
        StatementsYearWatch watch(path, context.currentYear());
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        RawDonationsYearJoin floor(raw);
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            double floorSeconds = 0.0;
            const auto runFloor = [&] {
                floorSeconds = timeSeconds([&] { (void)floor.run(context.currentYear()); });
            };
            // False for iteration 0, then alternating, so each side goes first about equally
            // often.
            const bool floorFirst = iteration++ % 2;
            if (floorFirst)
                runFloor();
            const double subject = watch.insertAndAwaitRows();
            if (!floorFirst)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
        }
        // A page without donors would mean that the subject grouped nothing, and its time would
        // say nothing about the page.
        if (watch.donorRows() == 0) {
            reportFailure(state, comparison, QStringLiteral("the page grouped no donors"));
            return;
        }
        state.counters["rows"] = double(watch.rowCount());
        state.counters["donors"] = double(watch.donorRows());
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerStatements(const BenchContext &context, const ChurchScale &scale)
{
    // The larger church gets fewer iterations, 12 in place of 30, to keep the run short.
    const bool large = scale.name == QStringLiteral("L");
    // At L one iteration writes some 14,000 statements twice (the program and its floor).
    benchmark::RegisterBenchmark(benchmarkName(kBatch, "generate all statements", scale.label()).c_str(),
                                 statementsBatch, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark(
        benchmarkName(kStatementsAfterWrite, "statements page after a write", scale.label()).c_str(),
        statementsAfterWrite, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 12 : 30);
}

} // namespace

QF_BENCH_REGISTRAR(registerStatements)

} // namespace qf::bench
