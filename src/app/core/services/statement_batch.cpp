/*
 * Writes the yearly statements of many donors one after another and sums up the result in a
 * sentence or more. start() loads the categories and then calls run() in the background; run()
 * skips donors who receive no statements, reports progress through the shared progress object and
 * collects written files, failures and undrawable names in the outcome. summary() turns that
 * outcome into text for the user.
 */
#include "core/services/statement_batch.h"

#include "core/documents/document_notes.h"
#include "core/domain/donor_names.h"
#include "core/services/app_paths.h"
#include "database/stores/fund_category_store.h"

#include <QFileInfo>
#include <QLocale>

#include <exception>

namespace qf {
namespace {

// Fixed to US English so that 1234 reads "1,234" whatever the system locale is.
QString count(int n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString plural(int n, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count(n), n == 1 ? one : many);
}

} // namespace

StatementBatchOutcome StatementBatch::run(const QList<StatementRequest> &requests,
                                          const StatementResources &resources, const QString &folder,
                                          StatementBatchProgress &progress)
{
    StatementBatchOutcome outcome;
    outcome.folder = folder;
    // Counted ahead of the writing so the total is known from the start and leaves out skipped
    // donors.
    int toWrite = 0;
    for (const StatementRequest &request : requests)
        toWrite += request.donor.receiveStatements ? 1 : 0;
    outcome.skipped = int(requests.size()) - toWrite;
    progress.setTotal(toWrite);

    // Every statement repeats the same labels and disclaimer: measured once.
    const PdfMeasurements measurements;
    int done = 0;
    for (const StatementRequest &request : requests) {
        if (!request.donor.receiveStatements)
            continue;
        // Checked only between statements: one being written is finished, and files already
        // written stay in the folder. Requests not reached appear in neither the written count nor
        // the failures.
        if (progress.cancelRequested()) {
            outcome.cancelled = true;
            break;
        }
        // A failure is noted under the donor's name and the loop goes on, so one bad statement
        // does not stop the others.
        try {
            const QString path =
                StatementPdfService::writeStatement(request, resources, folder, &measurements);
            ++outcome.written;
            // The statement was already counted as written above; a name that could not be drawn
            // adds a remark, not a failure.
            if (DocumentNotes::takeUndrawable(path))
                outcome.undrawable << QFileInfo(path).fileName();
        } catch (const std::exception &e) {
            outcome.failures.append({donorDisplayName(request.donor.firstName, request.donor.lastName),
                                     QString::fromUtf8(e.what())});
        }
        // Failed statements count as done too, so the progress reaches the total unless the run is
        // cancelled.
        progress.setDone(++done);
    }
    return outcome;
}

QFuture<StatementBatchOutcome> StatementBatch::start(const QList<StatementRequest> &requests,
                                                     std::shared_ptr<StatementBatchProgress> progress)
{
    // The lambda holds its own copy of the requests and a share of the progress object, so both
    // last until the run ends even if the caller lets go. If loading the categories fails, the
    // lambda is not run and the returned future carries that error.
    return FundCategoryStore().getAllCategories().then(
        QtFuture::Launch::Async, [requests, progress](const QList<Category> &categories) {
            const QString folder = AppPaths::statementsDirectory();
            return run(requests, StatementResources::load(categories), folder, *progress);
        });
}

QString StatementBatch::progressText(int index, int total)
{
    return QStringLiteral("Writing statement %1 of %2…").arg(count(index), count(total));
}

// The first sentence is present even for zero statements; the others appear only when they apply.
// With 12 written and 1 skipped it gives "Wrote 12 statements. Skipped 1 donor that does not
// receive statements."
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
    // Only the first file is named, to keep the text short: three files give its name "and 2 other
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
