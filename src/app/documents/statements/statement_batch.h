#pragma once

#include "documents/statements/statement_pdf_service.h"

#include <QFuture>
#include <QStringList>

#include <atomic>
#include <memory>

namespace qf {

// Where a run of many statements stands, shared between the thread that
// writes and the window that shows it. The window polls it; nothing waits.
class StatementBatchProgress final
{
public:
    int done() const { return m_done.load(); }
    int total() const { return m_total.load(); }
    // The donors who asked for no statements; known with the total.
    int skipped() const { return m_skipped.load(); }
    bool planned() const { return m_planned.load(); }
    void requestCancel() { m_cancel.store(true); }
    bool cancelRequested() const { return m_cancel.load(); }

    void setPlan(int total, int skipped)
    {
        m_total.store(total);
        m_skipped.store(skipped);
        m_planned.store(true);
    }
    void setTotal(int total) { m_total.store(total); }
    void setDone(int done) { m_done.store(done); }
    // One more statement finished (written or failed), from any writer thread.
    int advance() { return m_done.fetch_add(1) + 1; }

private:
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    std::atomic<int> m_skipped{0};
    std::atomic<bool> m_planned{false};
    std::atomic<bool> m_cancel{false};
};

// What a run will do, known before it starts.
struct StatementBatchPlan {
    int statements = 0; // files to write
    int skipped = 0;    // donors who do not receive statements
};

struct StatementBatchFailure {
    QString donorName;
    QString error;
};

struct StatementBatchOptions {
    // Besides the single files, one file of every statement for printing
    // on both sides ("Contribution_Statements_{year}.pdf").
    bool combined = false;
    // How many statements are written at once, each on its own thread; 0
    // takes one per core the process may use, at most eight.
    int threads = 0;
};

struct StatementBatchOutcome {
    int written = 0;
    int skipped = 0;        // donors who asked for no statements
    int withoutAddress = 0; // written without the mailing address block that was asked for
    QString combinedFile;   // the print file's name, when one was written
    int combinedPages = 0;
    QString combinedError; // why the print file could not be written
    QList<StatementBatchFailure> failures;
    QStringList undrawable; // file names whose texts some character could not be drawn in
    bool cancelled = false;
    QString folder;
};

// Every listed donor's statement in one run: the settings, logo and
// categories are read once, a donor who does not receive statements is
// counted and skipped, one failed write is noted and the run goes on, and
// Cancel stops before the next statement. With the print file asked for,
// every written statement also goes into it, each starting on an odd page;
// a cancelled run leaves no print file, since it would lack statements.
// Several threads write at once, each taking the next statement in order with
// its own writer and measurements, so the files are the ones one thread
// writes; the outcome lists failures in the order of the requests, and a
// cancelled run has written the statements before some point and none after.
class StatementBatch final
{
public:
    // A year's run leaves the rest of a big machine free for other work.
    static constexpr int kMostThreads = 8;

    static StatementBatchPlan plan(const QList<StatementRequest> &requests);
    // The writers a run of `statements` files uses when `requested` is 0:
    // one per core this thread may run on, at most kMostThreads.
    static int threadCount(int statements, int requested = 0);

    // On the calling thread, into `folder`.
    static StatementBatchOutcome run(const QList<StatementRequest> &requests,
                                     const StatementResources &resources, const QString &folder,
                                     StatementBatchProgress &progress,
                                     const StatementBatchOptions &options = {});

    // Reads the categories, then writes on a thread-pool thread into the
    // Statements folder. Fails only when the run cannot start (the folder or
    // the categories cannot be had). The progress holds the plan on return.
    static QFuture<StatementBatchOutcome> start(const QList<StatementRequest> &requests,
                                                std::shared_ptr<StatementBatchProgress> progress,
                                                const StatementBatchOptions &options = {});

    // "Writing statement 132 of 1,480…"
    static QString progressText(int index, int total);
    // "1,480 statements will be written. 12 donors do not receive statements."
    static QString planText(const StatementBatchPlan &plan);
    // "Wrote 12 statements. 2 donors do not receive statements." and the like.
    static QString summary(const StatementBatchOutcome &outcome);
};

} // namespace qf
