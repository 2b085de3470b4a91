// 21-23. Importing a 50,000-row gifts file (an online giving export of a
//        year: transaction ids, envelopes and e-mails of the church's donors,
//        some new givers, quoted memos, "$1,250.00" amounts) into the S church:
//        21 reading it, 22 matching and reviewing it (the stored gifts of its
//        days read for the duplicate check), both beside libcsv parsing the
//        same bytes alone; 23 committing it, beside prepared inserts of the
//        same rows in one transaction through the C API.

#include "bench_registry.h"
#include "raw_sqlite.h"

#include "base/time/clock.h"
#include "data/database/app_database.h"
#include "data/stores/import_store.h"
#include "ui/pages/import/import_review.h"
#include "ui/pages/import/import_rows_table_model.h"

#include <csv.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace qf::bench {
namespace {

// Runs three stages of a CSV import on a generated file, each as a benchmark with its own
// preparation. prepare writes the file, reads it into a table and guesses the column mapping; the
// stages then time reading the file again, building and listing the review, or committing a plan
// made from a review. Reading and reviewing store no gifts and are set against a bare parse of the
// file. Committing adds gifts in each round and is set against raw inserts of the same ones.
// Failed count checks throw, and the catch blocks turn that into a reported failure.
constexpr int kReading = 21;
constexpr int kReviewing = 22;
constexpr int kCommitting = 23;
constexpr int kFileRows = 50'000;

struct GiverRow {
    std::int64_t id = 0;
    std::string first;
    std::string last;
    std::string email;
    std::string envelope;
};

// Doubles the quotes inside the field before wrapping it, so "Nana" in a memo is written as
// ""Nana"", and a comma or line break stays part of the field.
QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The export, written once per run beside the data.
QString writeGiftsFile(const BenchContext &context, const ChurchScale &scale)
{
    const QString path =
        QDir(context.freshFolder(QStringLiteral("import"))).filePath(QStringLiteral("giving.csv"));
    RawDatabase raw(context.database(scale), RawDatabase::Mode::ReadOnly);
    // coalesce turns a missing e-mail or envelope into an empty string, since SQLite hands out a
    // null pointer for NULL and a std::string cannot be built from one. The IS NULL test is needed
    // because comparing NULL with <> is not true in SQL, so donors without an envelope would drop
    // out.
    RawStatement donors(
        raw, "SELECT id, first_name, last_name, coalesce(email, ''), coalesce(envelope_number, '') "
             "FROM donors WHERE envelope_number <> 'SYSTEM-SPECIAL-DONATION' OR envelope_number IS NULL");
    QList<GiverRow> givers;
    while (donors.step()) {
        // The std::string members copy the text here, before the next step makes SQLite's pointers
        // invalid.
        sqlite3_stmt *s = donors.handle();
        givers.append({sqlite3_column_int64(s, 0), reinterpret_cast<const char *>(sqlite3_column_text(s, 1)),
                       reinterpret_cast<const char *>(sqlite3_column_text(s, 2)),
                       reinterpret_cast<const char *>(sqlite3_column_text(s, 3)),
                       reinterpret_cast<const char *>(sqlite3_column_text(s, 4))});
    }
    // With an equal seed the draws repeat. A row takes four of them, for giver, cents, day and
    // hour; a new giver's row draws a stored giver too and ignores it.
    QRandomGenerator random(context.seed());
    const QStringList funds = {QStringLiteral("General"), QStringLiteral("Building Fund"),
                               QStringLiteral("Missions Fund"), QStringLiteral("Youth Camp")};
    const QStringList methods = {QStringLiteral("Visa"), QStringLiteral("ACH"), QStringLiteral("Mastercard"),
                                 QStringLiteral("Apple Pay")};
    QString text =
        QStringLiteral("Transaction ID,Date,Envelope,Email,First Name,Last Name,Amount,Fund,Payment "
                       "Method,Memo\r\n");
    text.reserve(kFileRows * 110);
    const QDate first(context.currentYear() - 1, 1, 1);
    for (int i = 0; i < kFileRows; ++i) {
        // Rows 7, 57, 107 and so on belong to new givers, 1,000 of the 50,000. Their number i %
        // 700 takes just 14 values, as row 707 gives Giver7 again, so a few new people share many
        // gifts, 71 or 72 each.
        const bool newGiver = i % 50 == 7;
        // The index is drawn below givers.size(), so the church must have at least one donor that
        // the query above lets through.
        const GiverRow &giver = givers.at(int(random.bounded(givers.size())));
        const QString firstName = newGiver ? QStringLiteral("New") : QString::fromStdString(giver.first);
        const QString lastName =
            newGiver ? QStringLiteral("Giver%1").arg(i % 700) : QString::fromStdString(giver.last);
        const QString email = newGiver ? QStringLiteral("giver%1@example.org").arg(i % 700)
                                       : QString::fromStdString(giver.email);
        // Half the rows name the envelope, the others only the e-mail.
        const QString envelope = newGiver || i % 2 ? QString() : QString::fromStdString(giver.envelope);
        // Amounts run from 5.00 to 1,504.99. The L in the marker below applies the default
        // locale's digit grouping, and the cents are padded to two digits, so 125,005 cents become
        // $1,250.05 where the locale groups with commas. That comma is why the amount is quoted
        // later.
        const int cents = 500 + int(random.bounded(150'000));
        const QString amount =
            QStringLiteral("$%L1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        const QDateTime when(first.addDays(int(random.bounded(365))), QTime(int(random.bounded(24)), 15));
        // One row in nine gets a memo with both quotes and a line break, so a record can span two
        // lines of the file and rows cannot be found by counting line ends.
        const QString memo =
            i % 9 == 0 ? quoted(QStringLiteral("In memory of \"Nana\",\nwith love")) : QString();
        // Only the amount and the memo are quoted, so the other values must hold no comma, quote
        // or line break. The second arg call fills its nine markers in one pass, which keeps a
        // percent sign in a name from being taken for a marker.
        text += QStringLiteral("ch_%1,%2,%3,%4,%5,%6,%7,%8,%9,%10\r\n")
                    .arg(i)
                    .arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), envelope, email, firstName,
                         lastName, quoted(amount), funds.at(i % funds.size()), methods.at(i % methods.size()),
                         memo);
    }
    // Opened without the Text flag, so the line endings reach the disk as written on any platform.
    // The file closes when this function returns, before prepare reads it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("could not write the gifts file");
    return path;
}

// The floor of reading: libcsv over the file's bytes, counting fields and rows.
qint64 parseWithLibcsvAlone(const QString &path)
{
    // Loading the file counts as part of the floor, because readCsvFile starts from a path as
    // well.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("could not read the gifts file");
    const QByteArray bytes = file.readAll();
    csv_parser parser;
    csv_init(&parser, 0);
    // The first entry counts fields, the second rows. The callbacks capture nothing, so that they
    // convert to the C function pointers libcsv takes, and they reach the counts through the data
    // argument.
    qint64 counts[2] = {0, 0};
    csv_parse(
        &parser, bytes.constData(), size_t(bytes.size()),
        [](void *, size_t, void *data) { ++static_cast<qint64 *>(data)[0]; },
        [](int, void *data) { ++static_cast<qint64 *>(data)[1]; }, counts);
    // csv_fini hands over a last record that lacks a line end, which is why it gets the same
    // callbacks. The file written here ends each row with one, so the total stays at the header
    // plus 50,000 rows.
    csv_fini(
        &parser, [](void *, size_t, void *data) { ++static_cast<qint64 *>(data)[0]; },
        [](int, void *data) { ++static_cast<qint64 *>(data)[1]; }, counts);
    csv_free(&parser);
    return counts[1];
}

struct Prepared {
    QString path;
    std::shared_ptr<const CsvTable> table;
    ImportMapping mapping;
};

// The steps build on each other: the table is read from the written file and the mapping guessed
// from the table. This runs before the timed loops, and as the file has been read once here, no
// timed read is the first.
Prepared prepare(const BenchContext &context, const ChurchScale &scale)
{
    Prepared prepared;
    prepared.path = writeGiftsFile(context, scale);
    prepared.table = std::make_shared<const CsvTable>(readCsvFile(prepared.path));
    prepared.mapping = guessMapping(ImportKind::Gifts, *prepared.table);
    return prepared;
}

void reading(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{kReading, QStringLiteral("Reading a 50,000-row gifts file"),
                                    QStringLiteral("50k rows"), 2.0,
                                    QStringLiteral("libcsv alone parsing the same bytes")};
    try {
        const Prepared prepared = prepare(context, scale);
        PairedSamples samples;
        for (auto _ : state) {
            qint64 rows = 0;
            const double floor = timeSeconds([&] { rows = parseWithLibcsvAlone(prepared.path); });
            // Declared outside the timed lambda, so freeing the 50,000 records at the end of the
            // round is not measured.
            CsvTable table;
            const double subject = timeSeconds([&] { table = readCsvFile(prepared.path); });
            // The header and every record, memos with line breaks kept whole.
            if (table.records.size() != kFileRows || rows != kFileRows + 1)
                throw std::runtime_error("the file did not read as 50,000 records");
            state.SetIterationTime(subject);
            samples.add(subject, floor);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void reviewing(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kReviewing, QStringLiteral("Matching and reviewing a 50,000-row gifts file"),
        QStringLiteral("50k rows"), 2.0, QStringLiteral("libcsv alone parsing the same bytes")};
    try {
        const Prepared prepared = prepare(context, scale);
        // A copy: opening it brings an older generated file to this schema.
        AppDatabase database(
            benchDatabaseOptions(context.workingCopy(scale, QStringLiteral("import-review"))));
        database.open().waitForFinished();
        PairedSamples samples;
        for (auto _ : state) {
            const double floor = timeSeconds([&] { parseWithLibcsvAlone(prepared.path); });
            int shown = 0;
            int imported = 0;
            // The reference is loaded anew in each round, and the lambda given to
            // buildImportReview blocks until the stored gifts of its span arrive, so both reads
            // count as part of the review. The review and its displays are local to the lambda, so
            // letting go of them is timed too.
            const double subject = timeSeconds([&] {
                const ImportReference reference = ImportStore(database).loadReference().result();
                const auto review = std::make_shared<const ImportReview>(buildImportReview(
                    *prepared.table, prepared.mapping, reference, {}, -1, {}, [&](const DateSpan &span) {
                        return ImportStore(database).loadStoredGifts(span.first, span.last).result();
                    }));
                const auto displays = reviewDisplays(review);
                shown = int(filterReviewRows(*displays, ReviewFilter::All, {})->size());
                imported = review->importedRows();
            });
            // The unfiltered list must show all 50,000 rows, and at least 45,000 of them must be
            // marked for import. The slack leaves room for rows the review does not import.
            if (shown != kFileRows || imported < kFileRows * 9 / 10)
                throw std::runtime_error(
                    QStringLiteral("the review kept %1 of %2 rows").arg(imported).arg(shown).toStdString());
            state.SetIterationTime(subject);
            samples.add(subject, floor);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void committing(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{kCommitting, QStringLiteral("Committing a 50,000-gift import"),
                                    QStringLiteral("50k rows"), 1.5,
                                    QStringLiteral("prepared inserts of the same rows in one transaction")};
    try {
        const Prepared prepared = prepare(context, scale);
        const QString path = context.workingCopy(scale, QStringLiteral("import"));
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        // Matching and planning are done once here, so the loop times the commit alone. The date
        // span is worked out first because loadReference takes it, and buildImportReview then gets
        // no loader callback.
        const DateSpan span = giftDateSpan(*prepared.table, prepared.mapping);
        const ImportReference reference = ImportStore(database).loadReference(span.first, span.last).result();
        const ImportPlan base =
            planFromReview(buildImportReview(*prepared.table, prepared.mapping, reference, {}));
        // This connection shares the working copy with the program, so both sides insert into the
        // same table. A negative cache_size counts in KiB, which makes the value below 64 MiB.
        RawDatabase raw(path, RawDatabase::Mode::ReadWrite);
        // The program's own page cache, so both write through the same amount of memory.
        raw.exec("PRAGMA cache_size = -65536");
        RawStatement insert(
            raw, "INSERT INTO donations (donor_id, category_id, amount, fund, method, "
                 "reference_number, notes, donation_date, created_at, import_batch_id, external_id) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            ++iteration;
            // Transaction ids of their own per round: a file imported before is skipped.
            ImportPlan plan = base;
            // The plan starts from base in each round, so the endings do not pile up: an id ch_12
            // becomes ch_12-r1, then ch_12-r2. Looping by non-const reference gives the plan its
            // own copy of the list and leaves base as it was.
            for (ImportGift &gift : plan.gifts)
                gift.externalId =
                    QStringLiteral("%1-r%2").arg(gift.externalId.value_or(QString())).arg(iteration);
            plan.logEntry.module = QStringLiteral("Import");
            plan.logEntry.action = QStringLiteral("Import Gifts");
            ImportOutcome outcome;
            const double subject =
                timeSeconds([&] { outcome = ImportStore(database).commitImport(plan).result(); });
            // A skipped gift would leave the floor writing more rows than the program did, so the
            // counts must agree before the floor starts.
            if (outcome.giftsStored != plan.gifts.size())
                throw std::runtime_error("the import did not store every gift");
            // The floor's values are ready before its clock starts: only SQLite's work is timed.
            struct FloorRow {
                // The rows below are filled by position, so a member moved here must be moved
                // there as well; the five strings would swap without a compile error.
                std::int64_t donor;
                std::optional<std::int64_t> category;
                double amount;
                std::string fund, method, reference, notes, externalId;
                std::int64_t date;
            };
            std::vector<FloorRow> rows;
            rows.reserve(plan.gifts.size());
            // The ids get a further ending, as in ch_12-r2-floor, so that they differ from those
            // the program has just stored in the same table. as_const keeps the loop from
            // detaching the list.
            for (const ImportGift &gift : std::as_const(plan.gifts))
                rows.push_back(
                    {gift.donorId.value_or(2),
                     gift.categoryId ? std::optional<std::int64_t>(*gift.categoryId) : std::nullopt,
                     gift.amount, gift.fund.toStdString(), gift.method.toStdString(),
                     gift.referenceNumber.value_or(QString()).toStdString(),
                     gift.notes.value_or(QString()).toStdString(),
                     (gift.externalId.value_or(QString()) + QStringLiteral("-floor")).toStdString(),
                     gift.date.toSecsSinceEpoch()});
            const std::int64_t now = Clock::now().toSecsSinceEpoch();
            // The floor cannot change places with the program here, because it binds the batch id
            // that the commit returned. Each round stores the plan's gifts twice, so the table
            // grows as the rounds go on.
            const double floor = timeSeconds([&] {
                // Without the explicit transaction each INSERT would commit on its own, and the
                // floor would time one commit per gift instead of a single one.
                raw.exec("BEGIN");
                for (const FloorRow &row : rows) {
                    insert.bind(1, row.donor);
                    // Bindings survive a reset in SQLite, so a gift without a category has to bind
                    // NULL; otherwise it would keep the category of the row before it.
                    if (row.category)
                        insert.bind(2, *row.category);
                    else
                        insert.bindNull(2);
                    insert.bind(3, row.amount);
                    insert.bind(4, row.fund);
                    insert.bind(5, row.method);
                    insert.bindOptional(6, row.reference);
                    insert.bindOptional(7, row.notes);
                    insert.bind(8, row.date);
                    insert.bind(9, now);
                    insert.bind(10, std::int64_t(outcome.batchId));
                    insert.bind(11, row.externalId);
                    insert.run();
                }
                raw.exec("COMMIT");
            });
            state.SetIterationTime(subject);
            samples.add(subject, floor);
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// The gifts file has 50,000 rows whatever the scale, so the three benchmarks are registered for
// the first scale alone. The iteration counts are fixed, which bounds the growth of the table:
// five commit rounds add ten times the plan's gifts, half of them from the floor.
void registerImport(const BenchContext &context, const ChurchScale &scale)
{
    if (scale.name != firstScaleName())
        return;
    benchmark::RegisterBenchmark(
        benchmarkName(kReading, "import: reading 50k rows", QStringLiteral("50k")).c_str(), reading, context,
        scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark(
        benchmarkName(kReviewing, "import: matching and reviewing 50k rows", QStringLiteral("50k")).c_str(),
        reviewing, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(8);
    benchmark::RegisterBenchmark(
        benchmarkName(kCommitting, "import: committing 50k gifts", QStringLiteral("50k")).c_str(), committing,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

QF_BENCH_REGISTRAR(registerImport)

} // namespace qf::bench
