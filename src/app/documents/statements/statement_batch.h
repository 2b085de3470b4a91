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
    void requestCancel() { m_cancel.store(true); }
    bool cancelRequested() const { return m_cancel.load(); }

    void setTotal(int total) { m_total.store(total); }
    void setDone(int done) { m_done.store(done); }

private:
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    std::atomic<bool> m_cancel{false};
};

struct StatementBatchFailure {
    QString donorName;
    QString error;
};

struct StatementBatchOptions {
    // Besides the single files, one file of every statement for printing
    // on both sides ("Contribution_Statements_{year}.pdf").
    bool combined = false;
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
class StatementBatch final
{
public:
    // On the calling thread, into `folder`.
    static StatementBatchOutcome run(const QList<StatementRequest> &requests,
                                     const StatementResources &resources, const QString &folder,
                                     StatementBatchProgress &progress,
                                     const StatementBatchOptions &options = {});

    // Reads the categories, then writes on a thread-pool thread into the
    // Statements folder. Fails only when the run cannot start (the folder or
    // the categories cannot be had).
    static QFuture<StatementBatchOutcome> start(const QList<StatementRequest> &requests,
                                                std::shared_ptr<StatementBatchProgress> progress,
                                                const StatementBatchOptions &options = {});

    // "Writing statement 132 of 1,480…"
    static QString progressText(int index, int total);
    // "Wrote 12 statements. 2 donors do not receive statements." and the like.
    static QString summary(const StatementBatchOutcome &outcome);
};

} // namespace qf
