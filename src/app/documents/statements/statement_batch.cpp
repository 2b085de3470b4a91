/*
 * Writes the statements of one run, either in a loop on the calling thread or through writer
 * threads that draw indexes from a shared WriterQueue. start() plans, reads the resources and
 * continues into run(), which picks the number of writers, gathers the results into a
 * StatementBatchOutcome and appends written statements to the optional print file in request
 * order. Only the thread inside run() touches the print file and the outcome; the queue's mutex
 * guards the results until the writers have been waited for. The text functions turn progress,
 * plans and outcomes into sentences for the user.
 */
#include "documents/statements/statement_batch.h"

#include "base/domain/donor_names.h"
#include "data/backups/app_paths.h"
#include "data/stores/fund_category_store.h"
#include "documents/engine/document_notes.h"
#include "documents/engine/pdf_book.h"
#include "documents/statements/statement_file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace qf {
namespace {

// Groups thousands the same way under any system locale: 1480 gives "1,480".
QString count(int n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

// Only exactly 1 takes the singular, so 0 reads "0 statements".
QString plural(int n, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count(n), n == 1 ? one : many);
}

// What became of one statement of the run.
struct Written {
    // Waiting marks a slot no writer has filled yet; await() and the final count in run() both
    // rely on it.
    enum class State { Waiting, Written, Failed };
    State state = State::Waiting;
    bool withoutAddress = false;
    QString undrawable; // the file's name when some text could not be drawn
    StatementBatchFailure failure;
};

// A std::exception becomes a Failed result, so one bad statement does not end the run; anything
// else thrown passes on to the caller.
Written writeOne(const StatementRequest &request, const StatementResources &resources, const QString &folder,
                 const PdfMeasurements &measurements)
{
    Written result;
    try {
        const QString path = StatementPdfService::writeStatement(request, resources, folder, &measurements);
        result.state = Written::State::Written;
        // True only when the resources ask for a mailing address and this request has no block to
        // print.
        result.withoutAddress =
            resources.mailingAddress && !StatementPdfService::hasAddressBlock(request, resources);
        if (DocumentNotes::takeUndrawable(path))
            result.undrawable = QFileInfo(path).fileName();
    } catch (const std::exception &e) {
        result.state = Written::State::Failed;
        result.failure = {request.heading().isEmpty() ? donorDisplayName({}, {}) : request.heading(),
                          QString::fromUtf8(e.what())};
    }
    return result;
}

// The statements to write, handed out in their order to writer threads, and
// what became of each. Every statement a writer takes is finished, so the
// written ones are always the first so many of the list.
class WriterQueue final
{
public:
    // Keeps references to its arguments, so they must outlive the queue. The results get their
    // full size here and never grow, which keeps the pointers handed out by await() valid.
    WriterQueue(const QList<const StatementRequest *> &requests, const StatementResources &resources,
                const QString &folder, StatementBatchProgress &progress, bool countProgress)
        : m_requests(requests)
        , m_resources(resources)
        , m_folder(folder)
        , m_progress(progress)
        , m_countProgress(countProgress)
        , m_results(size_t(requests.size()))
    {}

    // One writer thread's loop, with its own writer and measurements.
    void work()
    {
        try {
            const PdfMeasurements measurements;
            for (;;) {
                // Checked only before a statement is taken, so a taken one is still finished. The
                // run counts as cancelled only if some statement was left untaken: a cancel that
                // comes after the last one was handed out changes nothing.
                if (m_progress.cancelRequested() || m_stop.load()) {
                    if (m_next.load() < size())
                        m_cancelled.store(true);
                    break;
                }
                // The atomic add gives each index to exactly one writer. Near the end m_next can
                // pass size(), with 10 statements and 4 writers up to 14, so the index is checked
                // before use.
                const size_t k = m_next.fetch_add(1);
                if (k >= size())
                    break;
                // The slow writing happens outside the lock; only storing the result needs it, so
                // writers do not hold each other up.
                Written result = writeOne(*m_requests[qsizetype(k)], m_resources, m_folder, measurements);
                {
                    const std::lock_guard lock(m_mutex);
                    m_results[k] = std::move(result);
                }
                m_finished.notify_all();
                if (m_countProgress)
                    m_progress.advance();
            }
        } catch (...) {
            // Nothing may escape a thread; the run gives it to its caller.
            const std::lock_guard lock(m_mutex);
            // The first exception is kept for run() to rethrow; m_stop then makes the other
            // writers leave before their next statement.
            if (!m_error)
                m_error = std::current_exception();
            m_stop.store(true);
        }
        {
            // Lowered under the mutex and also after an exception; otherwise await() could miss
            // the change and sleep forever on a slot nobody will fill.
            const std::lock_guard lock(m_mutex);
            --m_writersLeft;
        }
        m_finished.notify_all();
    }

    // Must be called before the writers start and before await(): with the count still 0, await()
    // would take the run for ended and return null.
    void setWriters(int writers) { m_writersLeft = writers; }

    // Waits for the k-th statement; null when the run stopped before it.
    const Written *await(size_t k)
    {
        std::unique_lock lock(m_mutex);
        // Wakes when this slot is filled or when the last writer has left, whichever comes first.
        m_finished.wait(lock,
                        [&] { return m_results[k].state != Written::State::Waiting || m_writersLeft == 0; });
        // The slot is looked at again because both conditions may hold: a statement finished
        // before the last writer left is still returned.
        return m_results[k].state == Written::State::Waiting ? nullptr : &m_results[k];
    }

    size_t size() const { return m_results.size(); }
    const Written &result(size_t k) const { return m_results[k]; }
    bool cancelled() const { return m_cancelled.load(); }
    // Reads without the lock, as result() does, so both are for use after the threads have been
    // waited for.
    std::exception_ptr error() const { return m_error; }

private:
    const QList<const StatementRequest *> &m_requests;
    const StatementResources &m_resources;
    const QString &m_folder;
    StatementBatchProgress &m_progress;
    // True when the writers advance the progress themselves; false when run() does it after the
    // print file has the statement.
    const bool m_countProgress;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_finished;
    std::vector<Written> m_results;
    // Guarded by m_mutex, like m_results and m_error while writers run.
    int m_writersLeft = 0;
    std::exception_ptr m_error;
};

// A failed statement goes only into the failures, so written and failures together make up the
// statements that were tried.
void addTo(StatementBatchOutcome &outcome, const Written &result)
{
    if (result.state == Written::State::Failed) {
        outcome.failures.append(result.failure);
        return;
    }
    ++outcome.written;
    if (result.withoutAddress)
        ++outcome.withoutAddress;
    if (!result.undrawable.isEmpty())
        outcome.undrawable << result.undrawable;
}

} // namespace

// Statements count files, while skipped counts people: a household of 3 that receives none adds 3
// to skipped, but one that receives them adds a single statement.
StatementBatchPlan StatementBatch::plan(const QList<StatementRequest> &requests)
{
    StatementBatchPlan plan;
    for (const StatementRequest &request : requests) {
        if (request.receivesStatements())
            ++plan.statements;
        else
            plan.skipped += request.isHousehold() ? int(request.household.size()) : 1;
    }
    return plan;
}

int StatementBatch::threadCount(int statements, int requested)
{
    // idealThreadCount counts the cores this thread may run on, so a run
    // pinned to some cores uses those.
    const int wanted = requested > 0 ? requested : QThread::idealThreadCount();
    // On 12 cores with nothing requested, 5 statements get 5 writers and 1,480 get 8. No
    // statements still give 1, which sends run() through its plain loop with nothing to do. An
    // explicit request is held to the same limits.
    return std::clamp(std::min(wanted, statements), 1, kMostThreads);
}

StatementBatchOutcome StatementBatch::run(const QList<StatementRequest> &requests,
                                          const StatementResources &resources, const QString &folder,
                                          StatementBatchProgress &progress,
                                          const StatementBatchOptions &options)
{
    StatementBatchOutcome outcome;
    outcome.folder = folder;
    const StatementBatchPlan planned = plan(requests);
    outcome.skipped = planned.skipped;
    progress.setPlan(planned.statements, planned.skipped);
    // Resets only the count, not the cancel flag: a progress that was already cancelled stops the
    // run before its first statement.
    progress.setDone(0);

    // Points into requests, which must stay unchanged until the writers are done.
    QList<const StatementRequest *> toWrite;
    toWrite.reserve(planned.statements);
    for (const StatementRequest &request : requests)
        if (request.receivesStatements())
            toWrite << &request;

    std::unique_ptr<PdfBook> book;
    if (options.combined && !requests.isEmpty()) {
        // Year and fund come from the first request alone, so the name and title fit the whole
        // file only when the requests share them.
        const QString name =
            StatementFileNames::combinedFileName(requests.first().year, requests.first().fund);
        book = std::make_unique<PdfBook>(
            QDir(folder).filePath(name),
            QStringLiteral("Contribution Statements %1").arg(requests.first().year));
    }
    // Every statement repeats the same labels and disclaimer: measured once
    // per thread.
    const PdfMeasurements measurements;
    // After the first error this does nothing more, so combinedError keeps that first reason and
    // the half-filled book is not finished below.
    const auto addToBook = [&](const StatementRequest &request) {
        if (!book || !outcome.combinedError.isEmpty())
            return;
        try {
            book->append(StatementPdfService::document(request, resources), &measurements);
        } catch (const std::exception &e) {
            // The single files go on; the print file is given up.
            outcome.combinedError = QString::fromUtf8(e.what());
        }
    };

    const int writers = threadCount(int(toWrite.size()), options.threads);
    if (writers == 1) {
        for (const StatementRequest *request : std::as_const(toWrite)) {
            if (progress.cancelRequested()) {
                outcome.cancelled = true;
                break;
            }
            const Written result = writeOne(*request, resources, folder, measurements);
            addTo(outcome, result);
            // A failed statement has no single file, so it is left out of the print file too, but
            // it still counts as progress.
            if (result.state == Written::State::Written)
                addToBook(*request);
            progress.advance();
        }
    } else {
        // The print file is painted here, in order, while the writers go on;
        // the progress then counts statements that are in it too.
        WriterQueue queue(toWrite, resources, folder, progress, !book);
        // Set before any thread starts, since each writer lowers this count when it leaves.
        queue.setWriters(writers);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int n = 0; n < writers; ++n) {
            threads.emplace_back(QThread::create([&queue] { queue.work(); }));
            threads.back()->start();
        }
        if (book) {
            // Waits for the results by index, not as they finish, so the book follows the request
            // order even when statement 5 is ready before statement 4. Null means the writers left
            // before this one, and then nothing later is written either.
            for (size_t k = 0; k < queue.size(); ++k) {
                const Written *result = queue.await(k);
                if (!result)
                    break;
                if (result->state == Written::State::Written)
                    addToBook(*toWrite[qsizetype(k)]);
                progress.advance();
            }
        }
        // Every thread must have ended before the queue is read without its lock, and before the
        // queue and the thread objects are destroyed.
        for (const std::unique_ptr<QThread> &thread : threads)
            thread->wait();
        if (queue.error())
            std::rethrow_exception(queue.error());
        // Indexes are handed out in order and finished once taken, so the first waiting slot ends
        // the written part. Counting here, not in the writers, keeps failures in request order.
        for (size_t k = 0; k < queue.size() && queue.result(k).state != Written::State::Waiting; ++k)
            addTo(outcome, queue.result(k));
        outcome.cancelled = queue.cancelled();
    }

    // Without any appended statement, for example when every one failed, no print file is finished
    // or named.
    if (book && !outcome.cancelled && outcome.combinedError.isEmpty() && book->documentCount() > 0) {
        try {
            book->finish();
            // Set only after finish() has succeeded, so summary() finds either a file name or an
            // error, not both.
            outcome.combinedFile = QFileInfo(book->path()).fileName();
            outcome.combinedPages = book->pageCount();
        } catch (const std::exception &e) {
            outcome.combinedError = QString::fromUtf8(e.what());
        }
    }
    return outcome;
}

QFuture<StatementBatchOutcome> StatementBatch::start(const QList<StatementRequest> &requests,
                                                     std::shared_ptr<StatementBatchProgress> progress,
                                                     const StatementBatchOptions &options)
{
    // The plan is set before the resources are read, so a window can show the totals at once;
    // run() sets the same values again.
    const StatementBatchPlan planned = plan(requests);
    progress->setPlan(planned.statements, planned.skipped);
    // The continuation holds its own copies of the requests, the options and the shared progress,
    // so the caller may let go of them. An empty list reads with year 0, as it has no request to
    // take one from.
    return StatementResources::read(requests.isEmpty() ? 0 : requests.first().year)
        .then(QtFuture::Launch::Async, [requests, progress, options](const StatementResources &resources) {
            const QString folder = AppPaths::statementsDirectory();
            return run(requests, resources, folder, *progress, options);
        });
}

// The index is shown as given, so it must already count from 1.
QString StatementBatch::progressText(int index, int total)
{
    return QStringLiteral("Writing statement %1 of %2…").arg(count(index), count(total));
}

// With nobody skipped the second sentence is left out. Verb and noun both follow the count: "1
// donor does", "2 donors do".
QString StatementBatch::planText(const StatementBatchPlan &plan)
{
    QString text =
        QStringLiteral("%1 will be written.")
            .arg(plural(plan.statements, QStringLiteral("statement"), QStringLiteral("statements")));
    if (plan.skipped > 0)
        text += QStringLiteral(" %1 %2 not receive statements.")
                    .arg(plural(plan.skipped, QStringLiteral("donor"), QStringLiteral("donors")),
                         plan.skipped == 1 ? QStringLiteral("does") : QStringLiteral("do"));
    return text;
}

// Only the "Wrote" sentence is always there; each other one appears when its count or text is set.
// 12 written and 1 skipped give "Wrote 12 statements. Skipped 1 donor that does not receive
// statements."
QString StatementBatch::summary(const StatementBatchOutcome &outcome)
{
    QStringList parts;
    parts << QStringLiteral("Wrote %1.")
                 .arg(plural(outcome.written, QStringLiteral("statement"), QStringLiteral("statements")));
    if (outcome.skipped > 0)
        parts << QStringLiteral("Skipped %1 that %2 not receive statements.")
                     .arg(plural(outcome.skipped, QStringLiteral("donor"), QStringLiteral("donors")),
                          outcome.skipped == 1 ? QStringLiteral("does") : QStringLiteral("do"));
    if (!outcome.failures.isEmpty())
        parts << QStringLiteral("%1 could not be written.")
                     .arg(plural(int(outcome.failures.size()), QStringLiteral("statement"),
                                 QStringLiteral("statements")));
    if (outcome.withoutAddress > 0)
        parts << QStringLiteral("%1 %2 no mailing address.")
                     .arg(plural(outcome.withoutAddress, QStringLiteral("statement"),
                                 QStringLiteral("statements")),
                          outcome.withoutAddress == 1 ? QStringLiteral("has") : QStringLiteral("have"));
    if (!outcome.combinedFile.isEmpty())
        parts << QStringLiteral("All of them are in %1 (%2) for printing.")
                     .arg(outcome.combinedFile,
                          plural(outcome.combinedPages, QStringLiteral("page"), QStringLiteral("pages")));
    else if (!outcome.combinedError.isEmpty())
        parts << QStringLiteral("The print file could not be written: %1").arg(outcome.combinedError);
    // Names only the first file and counts the rest, so three files read as the first "and 2 other
    // statements".
    if (outcome.undrawable.size() == 1)
        parts << QStringLiteral("Some names could not be drawn in %1.").arg(outcome.undrawable.first());
    else if (outcome.undrawable.size() > 1)
        parts << QStringLiteral("Some names could not be drawn in %1 and %2.")
                     .arg(outcome.undrawable.first(),
                          plural(int(outcome.undrawable.size()) - 1, QStringLiteral("other statement"),
                                 QStringLiteral("other statements")));
    if (outcome.cancelled)
        parts << QStringLiteral("Cancelled before the end.");
    return parts.join(QLatin1Char(' '));
}

} // namespace qf
