/*
 * Turns donation and expense rows into PDF, workbook or CSV files in the Reports folder and can
 * open the result. The public export calls fix a format and pass to exportDonations or
 * exportExpenses, which move the work to a pool thread. There the write functions build the bytes
 * through ReportDocuments and end in writeReport, which saves them and yields the path. The open
 * calls chain openWhenWritten onto the matching export, so opening happens only after a successful
 * write. Nothing is kept between calls; all data travels in arguments and captured copies.
 */
#include "documents/reports/report_export_service.h"

#include "base/async/ui_continuation.h"
#include "base/domain/ledger_names.h"
#include "base/platform/platform_services.h"
#include "base/time/clock.h"
#include "data/backups/app_paths.h"
#include "data/stores/fund_category_store.h"
#include "documents/engine/document_file.h"
#include "documents/engine/document_notes.h"
#include "documents/letterhead/organization_profile.h"
#include "documents/reports/report_documents.h"

#include <QDir>

namespace qf {

QString ReportExportService::extensionOf(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf:
        return QStringLiteral("pdf");
    case ReportFormat::Excel:
        return QStringLiteral("xlsx");
    case ReportFormat::Csv:
        return QStringLiteral("csv");
    }
    // Reached only by a value outside the three enumerators. The result is then a null string, and
    // a file name built from it ends in a bare dot.
    return {};
}

// Shared last step of the report writers, including the budget, pledge and fund balance exports.
// The file is written before the note is recorded, so an exception from the write leaves neither a
// note nor a returned path.
QString ReportExportService::writeReport(const QString &fileName, const QByteArray &bytes,
                                         bool shortenedTexts)
{
    const QString path = QDir(AppPaths::reportsDirectory()).filePath(fileName);
    writeDocumentFile(path, bytes);
    DocumentNotes::recordShortenedTexts(path, shortenedTexts);
    return path;
}

QString ReportExportService::donationsFileName(ReportFormat format, int year)
{
    return QStringLiteral("financial_report_%1.%2").arg(year).arg(extensionOf(format));
}

QString ReportExportService::expensesFileName(ReportFormat format, int year)
{
    return QStringLiteral("expenses_report_%1.%2").arg(year).arg(extensionOf(format));
}

// Runs start to finish on the calling thread, including the settings read and the file write,
// which is why exportDonations calls it from a pool thread.
QString ReportExportService::writeDonationsReport(ReportFormat format,
                                                  const QList<DonationWithDonor> &donations,
                                                  const QList<Category> &categories, int year)
{
    // The id-to-name map is built once here, so the builders can look up each row's category
    // without searching the list again.
    const ReportDocuments::CategoryNames names = categoryNameMap(categories);
    QByteArray bytes;
    bool shortened = false;
    switch (format) {
    case ReportFormat::Pdf:
        bytes =
            ReportDocuments::donationsPdf(donations, names, year, OrganizationProfile::load(), Clock::today())
                .toPdf();
        break;
    case ReportFormat::Excel:
        bytes = ReportDocuments::donationsXlsx(donations, names, &shortened);
        break;
    case ReportFormat::Csv:
        bytes = ReportDocuments::donationsCsv(donations, names);
        break;
    }
    return writeReport(donationsFileName(format, year), bytes, shortened);
}

QString ReportExportService::writeExpensesReport(ReportFormat format, const QList<ExpenseWithFund> &expenses,
                                                 int year)
{
    QByteArray bytes;
    // Only the Excel branch can set this; for the other formats writeReport receives false.
    bool shortened = false;
    switch (format) {
    case ReportFormat::Pdf:
        bytes =
            ReportDocuments::expensesPdf(expenses, year, OrganizationProfile::load(), Clock::today()).toPdf();
        break;
    case ReportFormat::Excel:
        bytes = ReportDocuments::expensesXlsx(expenses, &shortened);
        break;
    case ReportFormat::Csv:
        bytes = ReportDocuments::expensesCsv(expenses);
        break;
    }
    return writeReport(expensesFileName(format, year), bytes, shortened);
}

// The list is captured by value. QList shares its data until one side changes it, so the copy is
// cheap, and later edits by the page do not reach the report being built.
QFuture<QString> ReportExportService::exportDonations(ReportFormat format,
                                                      const QList<DonationWithDonor> &donations, int year)
{
    // Inactive categories are named too, so old donations keep their category.
    return FundCategoryStore().getAllCategories().then(
        QtFuture::Launch::Async, [format, donations, year](const QList<Category> &categories) {
            return writeDonationsReport(format, donations, categories, year);
        });
}

QFuture<QString> ReportExportService::exportExpenses(ReportFormat format,
                                                     const QList<ExpenseWithFund> &expenses, int year)
{
    // Expense rows already carry their fund and category texts, so there is nothing to read first.
    // The ready future serves only as a starting point for the chain; Launch::Async is what moves
    // the work to the pool, as a plain continuation on a finished future would run at once on the
    // caller's thread.
    return QtFuture::makeReadyFuture().then(QtFuture::Launch::Async, [format, expenses, year] {
        return writeExpensesReport(format, expenses, year);
    });
}

// The continuation takes the path itself, so it does not run when the export failed: nothing is
// opened and the error passes on to the caller.
QFuture<QString> ReportExportService::openWhenWritten(QFuture<QString> written)
{
    // No owner to guard: the file is written, so it is opened whoever asked.
    return written.then(uiContext(), [](const QString &path) {
        // Without a share service the opening is skipped, and the future still delivers the path
        // of the written file.
        if (ShareService *share = PlatformServices::instance().share())
            share->openPath(path);
        return path;
    });
}

QFuture<QString> ReportExportService::exportPdf(const QList<DonationWithDonor> &donations, int year)
{
    return exportDonations(ReportFormat::Pdf, donations, year);
}

QFuture<QString> ReportExportService::exportExcel(const QList<DonationWithDonor> &donations, int year)
{
    return exportDonations(ReportFormat::Excel, donations, year);
}

QFuture<QString> ReportExportService::exportCsv(const QList<DonationWithDonor> &donations, int year)
{
    return exportDonations(ReportFormat::Csv, donations, year);
}

QFuture<QString> ReportExportService::exportExpensesPdf(const QList<ExpenseWithFund> &expenses, int year)
{
    return exportExpenses(ReportFormat::Pdf, expenses, year);
}

QFuture<QString> ReportExportService::exportExpensesExcel(const QList<ExpenseWithFund> &expenses, int year)
{
    return exportExpenses(ReportFormat::Excel, expenses, year);
}

QFuture<QString> ReportExportService::exportExpensesCsv(const QList<ExpenseWithFund> &expenses, int year)
{
    return exportExpenses(ReportFormat::Csv, expenses, year);
}

// Like the other open calls, this returns the future from openWhenWritten, which finishes only
// after the open request has been made on the UI thread.
QFuture<QString> ReportExportService::openPdf(const QList<DonationWithDonor> &donations, int year)
{
    return openWhenWritten(exportPdf(donations, year));
}

QFuture<QString> ReportExportService::openExcel(const QList<DonationWithDonor> &donations, int year)
{
    return openWhenWritten(exportExcel(donations, year));
}

QFuture<QString> ReportExportService::openCsv(const QList<DonationWithDonor> &donations, int year)
{
    return openWhenWritten(exportCsv(donations, year));
}

QFuture<QString> ReportExportService::openExpensesPdf(const QList<ExpenseWithFund> &expenses, int year)
{
    return openWhenWritten(exportExpensesPdf(expenses, year));
}

QFuture<QString> ReportExportService::openExpensesExcel(const QList<ExpenseWithFund> &expenses, int year)
{
    return openWhenWritten(exportExpensesExcel(expenses, year));
}

QFuture<QString> ReportExportService::openExpensesCsv(const QList<ExpenseWithFund> &expenses, int year)
{
    return openWhenWritten(exportExpensesCsv(expenses, year));
}

} // namespace qf
