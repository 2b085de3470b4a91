/*
 * Turns a deposit and its two lists into a CSV file or workbook in the deposits folder. The write
 * methods build the bytes and store them on the calling thread, the export methods run those on a
 * background thread, and the open methods chain the opening of the file onto an export. Each layer
 * only adds to the one below, so all three ways produce the same file.
 */
#include "documents/deposits/deposit_export_service.h"

#include "data/backups/app_paths.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_file_opener.h"
#include "documents/engine/document_file.h"
#include "documents/engine/document_notes.h"

#include <QDir>

namespace qf {
namespace {

// The name depends only on the deposit and the extension, which is passed without its dot: deposit
// 12 with "csv" gives "DEP-000012.csv". Exporting again therefore writes to the same path.
QString writeDepositFile(const BankDeposit &deposit, const QString &extension, const QByteArray &bytes)
{
    const QString path =
        QDir(AppPaths::depositsDirectory())
            .filePath(DepositDocuments::fileBaseName(deposit) + QLatin1Char('.') + extension);
    writeDocumentFile(path, bytes);
    return path;
}

} // namespace

QString DepositExportService::writeCsv(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                       const QList<DonationWithDonor> &donations)
{
    return writeDepositFile(deposit, QStringLiteral("csv"),
                            DepositDocuments::csv(expenses, deposit, donations));
}

QString DepositExportService::writeExcel(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                         const QList<DonationWithDonor> &donations)
{
    bool shortened = false;
    const QByteArray bytes = DepositDocuments::xlsx(expenses, deposit, donations, &shortened);
    const QString path = writeDepositFile(deposit, QStringLiteral("xlsx"), bytes);
    // Recorded only after the write, so a failed write leaves no note for its path. The flag is
    // passed on when false too.
    DocumentNotes::recordShortenedTexts(path, shortened);
    return path;
}

QFuture<QString> DepositExportService::exportCsv(const QList<ExpenseWithFund> &expenses,
                                                 const BankDeposit &deposit,
                                                 const QList<DonationWithDonor> &donations)
{
    // Captures by value: the references may be gone by the time the background thread runs.
    return deposit_files::inBackground([=] { return writeCsv(expenses, deposit, donations); });
}

QFuture<QString> DepositExportService::exportExcel(const QList<ExpenseWithFund> &expenses,
                                                   const BankDeposit &deposit,
                                                   const QList<DonationWithDonor> &donations)
{
    return deposit_files::inBackground([=] { return writeExcel(expenses, deposit, donations); });
}

QFuture<QString> DepositExportService::openCsv(const QList<ExpenseWithFund> &expenses,
                                               const BankDeposit &deposit,
                                               const QList<DonationWithDonor> &donations)
{
    // A failed export skips the opening step, and its error reaches the caller through the
    // returned future.
    return deposit_files::openWhenReady(exportCsv(expenses, deposit, donations));
}

QFuture<QString> DepositExportService::openExcel(const QList<ExpenseWithFund> &expenses,
                                                 const BankDeposit &deposit,
                                                 const QList<DonationWithDonor> &donations)
{
    return deposit_files::openWhenReady(exportExcel(expenses, deposit, donations));
}

} // namespace qf
