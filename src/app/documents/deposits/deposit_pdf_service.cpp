/*
 * Turns a deposit and its two lists into a PDF on disk and passes the path on. The opening call
 * builds on the generating call, which runs the synchronous writer in the background, so every way
 * of producing the report ends in the same routine. No state is kept here between calls; only
 * notes about undrawable text are left with DocumentNotes, under the path of the file.
 */
#include "documents/deposits/deposit_pdf_service.h"

#include "data/backups/app_paths.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_file_opener.h"
#include "documents/engine/document_file.h"
#include "documents/engine/document_notes.h"
#include "documents/letterhead/organization_profile.h"

#include <QDir>

namespace qf {

QString DepositPdfService::writeDepositPdf(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                           const QList<DonationWithDonor> &donations)
{
    // The deposit report carries no logo, so the image is not even read.
    const OrganizationProfile organization = OrganizationProfile::load(OrganizationProfile::Logo::Skip);
    QStringList undrawable;
    const QByteArray bytes =
        DepositDocuments::pdf(expenses, deposit, donations, organization).toPdf(nullptr, &undrawable);
    const QString path = QDir(AppPaths::depositsDirectory())
                             .filePath(DepositDocuments::fileBaseName(deposit) + QStringLiteral(".pdf"));
    // Writing throws on failure, so the note below is recorded only for a file that was replaced.
    // An empty list is passed on as well, since it clears the note of an earlier export.
    writeDocumentFile(path, bytes);
    DocumentNotes::recordUndrawable(path, undrawable);
    return path;
}

QFuture<QString> DepositPdfService::generateDepositPdf(const QList<ExpenseWithFund> &expenses,
                                                       const BankDeposit &deposit,
                                                       const QList<DonationWithDonor> &donations)
{
    // The lambda captures copies, because the caller's lists may be gone by the time it runs.
    return deposit_files::inBackground([=] { return writeDepositPdf(expenses, deposit, donations); });
}

QFuture<QString> DepositPdfService::openDepositPdf(const QList<ExpenseWithFund> &expenses,
                                                   const BankDeposit &deposit,
                                                   const QList<DonationWithDonor> &donations)
{
    return deposit_files::openWhenReady(generateDepositPdf(expenses, deposit, donations));
}

QFuture<QString> DepositPdfService::openDepositsFolder()
{
    return deposit_files::openWhenReady(
        deposit_files::inBackground([] { return AppPaths::depositsDirectory(); }));
}

} // namespace qf
