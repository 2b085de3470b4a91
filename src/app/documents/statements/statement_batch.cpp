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

#include <exception>

namespace qf {
namespace {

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
                                          StatementBatchProgress &progress,
                                          const StatementBatchOptions &options)
{
    StatementBatchOutcome outcome;
    outcome.folder = folder;
    int toWrite = 0;
    for (const StatementRequest &request : requests) {
        const int people = request.isHousehold() ? int(request.household.size()) : 1;
        toWrite += request.receivesStatements() ? 1 : 0;
        if (!request.receivesStatements())
            outcome.skipped += people;
    }
    progress.setTotal(toWrite);

    std::unique_ptr<PdfBook> book;
    if (options.combined && !requests.isEmpty()) {
        const QString name =
            StatementFileNames::combinedFileName(requests.first().year, requests.first().fund);
        book = std::make_unique<PdfBook>(
            QDir(folder).filePath(name),
            QStringLiteral("Contribution Statements %1").arg(requests.first().year));
    }

    // Every statement repeats the same labels and disclaimer: measured once.
    const PdfMeasurements measurements;
    int done = 0;
    for (const StatementRequest &request : requests) {
        if (!request.receivesStatements())
            continue;
        if (progress.cancelRequested()) {
            outcome.cancelled = true;
            break;
        }
        try {
            const QString path =
                StatementPdfService::writeStatement(request, resources, folder, &measurements);
            ++outcome.written;
            if (resources.mailingAddress && !StatementPdfService::hasAddressBlock(request, resources))
                ++outcome.withoutAddress;
            if (DocumentNotes::takeUndrawable(path))
                outcome.undrawable << QFileInfo(path).fileName();
        } catch (const std::exception &e) {
            outcome.failures.append(
                {request.heading().isEmpty() ? donorDisplayName({}, {}) : request.heading(),
                 QString::fromUtf8(e.what())});
            progress.setDone(++done);
            continue;
        }
        if (book && outcome.combinedError.isEmpty()) {
            try {
                book->append(StatementPdfService::document(request, resources), &measurements);
            } catch (const std::exception &e) {
                // The single files go on; the print file is given up.
                outcome.combinedError = QString::fromUtf8(e.what());
            }
        }
        progress.setDone(++done);
    }
    if (book && !outcome.cancelled && outcome.combinedError.isEmpty() && book->documentCount() > 0) {
        try {
            book->finish();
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
    return StatementResources::read(requests.isEmpty() ? 0 : requests.first().year)
        .then(QtFuture::Launch::Async, [requests, progress, options](const StatementResources &resources) {
            const QString folder = AppPaths::statementsDirectory();
            return run(requests, resources, folder, *progress, options);
        });
}

QString StatementBatch::progressText(int index, int total)
{
    return QStringLiteral("Writing statement %1 of %2…").arg(count(index), count(total));
}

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
