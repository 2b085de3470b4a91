/*
 * Turns one bank deposit with its donations and expenses into an IIF file on disk, and opens the
 * folder that holds such files. exportDeposit asks the store for the funds, then passes them to
 * writeIif on a pool thread, which gathers the accounts, builds the bytes and writes them before
 * it returns the path. Nothing is kept between calls, so a changed account setting takes effect
 * with the next export.
 */
#include "documents/quickbooks/quickbooks_iif_export_service.h"

#include "data/backups/app_paths.h"
#include "data/settings/settings_file.h"
#include "data/stores/fund_category_store.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_file_opener.h"
#include "documents/engine/document_file.h"

#include <QDir>

namespace qf {

QuickBooksAccounts QuickBooksIifExportService::accounts(const QList<Fund> &funds)
{
    const OrganizationSettings settings = SettingsFile::read();
    return QuickBooksAccounts::from(settings.text(QLatin1String(settings_keys::quickbooksBankAccount)),
                                    settings.text(QLatin1String(settings_keys::quickbooksIncomeAccount)),
                                    settings.text(QLatin1String(settings_keys::quickbooksExpenseAccount)),
                                    funds);
}

QString QuickBooksIifExportService::writeIif(const QList<ExpenseWithFund> &expenses,
                                             const BankDeposit &deposit,
                                             const QList<DonationWithDonor> &donations,
                                             const QList<Fund> &funds)
{
    const QByteArray bytes = DepositDocuments::iif(expenses, deposit, donations, accounts(funds));
    const QString path = QDir(AppPaths::quickBooksExportsDirectory())
                             .filePath(DepositDocuments::fileBaseName(deposit) + QStringLiteral(".iif"));
    // The path is returned only after the write has succeeded. An exception thrown here ends up in
    // the future when the call came through exportDeposit.
    writeDocumentFile(path, bytes);
    return path;
}

QFuture<QString> QuickBooksIifExportService::exportDeposit(const QList<ExpenseWithFund> &expenses,
                                                           const BankDeposit &deposit,
                                                           const QList<DonationWithDonor> &donations)
{
    // Captures by value: the caller's lists and deposit may be gone by the time the funds arrive.
    return FundCategoryStore().getAllFunds().then(QtFuture::Launch::Async, [=](const QList<Fund> &funds) {
        return writeIif(expenses, deposit, donations, funds);
    });
}

QFuture<QString> QuickBooksIifExportService::openExportsFolder()
{
    return deposit_files::openWhenReady(
        deposit_files::inBackground([] { return AppPaths::quickBooksExportsDirectory(); }));
}

} // namespace qf
