/*
 * Turns a stored deposit and its donation and expense rows into finished text, and supplies the
 * wording for the dialog's buttons, activity entries and result messages. The functions are static
 * and work only from their arguments, so they open no file and change no deposit. actions() gives
 * the order in which to walk the actions, and texts(), activityDetails() and doneMessage() are
 * then asked about one action at a time. A new action therefore needs an entry in actions() and a
 * look at each of the three switches.
 */
#include "ui/pages/deposits/deposit_details_model.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "documents/deposits/deposit_values.h"

#include <QFileInfo>

namespace qf {

DepositDetailsView DepositDetailsModel::view(const BankDeposit &deposit,
                                             const QList<DonationWithDonor> &donations,
                                             const QList<ExpenseWithFund> &expenses)
{
    DepositDetailsView view;
    view.depositDate = formatDate(deposit.depositDate);
    view.bankAccount = deposit.bankAccount;
    view.depositTotal = formatMoney(deposit.totalAmount);
    view.description = deposit_values::descriptionOrDash(deposit);
    // Both texts are set even when the lists have rows, so a filled text here does not mean that
    // the table is empty.
    view.donationsEmptyText = QStringLiteral("No donations found for this deposit.");
    view.expensesEmptyText = QStringLiteral("No cash expenses were applied to this deposit.");

    view.donations.reserve(donations.size());
    for (const DonationWithDonor &row : donations) {
        const Donation &d = row.donation;
        // The four cells must stay in the order of DepositDetailsTableModel::donationColumns(),
        // with the amount kept apart as the fifth column. A fund of only spaces counts as blank
        // and shows "General", while any other fund is shown as stored, untrimmed.
        view.donations.push_back({{donorDisplayName(row.donor->firstName, row.donor->lastName),
                                   d.fund.trimmed().isEmpty() ? QStringLiteral("General") : d.fund, d.method,
                                   formatDate(d.donationDate)},
                                  formatMoney(d.amount)});
    }
    view.expenses.reserve(expenses.size());
    for (const ExpenseWithFund &row : expenses) {
        const Expense &e = row.expense;
        // Same shape as a donation row, in the order of expenseColumns(). The amount is negated
        // first because cash expenses reduce the deposit: an expense of 20.00 is formatted as
        // -20.00.
        view.expenses.push_back({{e.payee, row.fund.name, e.category, formatDate(e.expenseDate)},
                                 formatMoneySignFirst(deposit_values::negated(e.amount))});
    }

    // The store writes the total as the items' whole cents added up, and the
    // items are added here the same way, so only items that have gone since
    // (or a total written by hand) make the two differ.
    const DepositFigures figures = DepositFigures::of(expenses, donations);
    // Comparing whole cents keeps rounding noise in the stored double from raising the note. A
    // stored 125.50 against items netting 12050 cents gives a note with 125.50 and 120.50; when
    // both sides are equal totalNote stays empty.
    if (toCents(deposit.totalAmount) != figures.netCents()) {
        view.totalNote =
            QStringLiteral("Stored total %1 differs from its items %2")
                .arg(formatMoney(deposit.totalAmount), formatMoney(fromCents(figures.netCents())));
    }
    return view;
}

const QList<DepositDetailsAction> &DepositDetailsModel::actions()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The list is not derived from the enum: an enumerator left out here is missing
    // for whoever walks it.
    static const QList<DepositDetailsAction> all{DepositDetailsAction::Pdf,
                                                 DepositDetailsAction::Excel,
                                                 DepositDetailsAction::Csv,
                                                 DepositDetailsAction::Iif,
                                                 DepositDetailsAction::QuickBooksFolder,
                                                 DepositDetailsAction::DepositsFolder};
    return all;
}

// The strings fill DepositActionTexts by position: button, objectName, activityAction,
// failurePrefix. All four have the same type, so a swapped pair would still compile.
DepositActionTexts DepositDetailsModel::texts(DepositDetailsAction action)
{
    switch (action) {
    case DepositDetailsAction::Pdf:
        return {QStringLiteral("Open PDF"), QStringLiteral("openPdfButton"),
                QStringLiteral("Open Deposit PDF"), QStringLiteral("Could not write the deposit PDF")};
    case DepositDetailsAction::Excel:
        return {QStringLiteral("Open Excel"), QStringLiteral("openExcelButton"),
                QStringLiteral("Open Deposit Excel"),
                QStringLiteral("Could not write the deposit Excel file")};
    case DepositDetailsAction::Csv:
        return {QStringLiteral("Open CSV"), QStringLiteral("openCsvButton"),
                QStringLiteral("Open Deposit CSV"), QStringLiteral("Could not write the deposit CSV")};
    case DepositDetailsAction::Iif:
        return {QStringLiteral("Open IIF"), QStringLiteral("openIifButton"),
                QStringLiteral("Export QuickBooks IIF"),
                QStringLiteral("Could not export the QuickBooks IIF file")};
    case DepositDetailsAction::QuickBooksFolder:
        return {QStringLiteral("QB Folder"), QStringLiteral("quickBooksFolderButton"),
                QStringLiteral("Open QuickBooks Folder"),
                QStringLiteral("Could not open the QuickBooks folder")};
    case DepositDetailsAction::DepositsFolder:
        return {QStringLiteral("Open Folder"), QStringLiteral("openFolderButton"),
                QStringLiteral("Open Deposits Folder"), QStringLiteral("Could not open the deposits folder")};
    }
    // Reached only by a value without a case, which gets four empty strings. Having no default
    // label lets a compiler warn when a new enumerator is not handled.
    return {};
}

QString DepositDetailsModel::activityDetails(DepositDetailsAction action, const BankDeposit &deposit)
{
    // The texts below carry the dollar sign themselves, so the total has to come without one. The
    // two folder actions do not use it.
    const QString total = formatPlainAmount(deposit.totalAmount);
    switch (action) {
    case DepositDetailsAction::Pdf:
        return QStringLiteral("Opened PDF for deposit $%1").arg(total);
    case DepositDetailsAction::Excel:
        return QStringLiteral("Opened Excel for deposit $%1").arg(total);
    case DepositDetailsAction::Csv:
        return QStringLiteral("Opened CSV for deposit $%1").arg(total);
    case DepositDetailsAction::Iif:
        return QStringLiteral("Exported IIF for deposit $%1").arg(total);
    case DepositDetailsAction::QuickBooksFolder:
        return QStringLiteral("Opened QuickBooks export folder.");
    case DepositDetailsAction::DepositsFolder:
        return QStringLiteral("Opened deposits folder.");
    }
    return {};
}

// Only the file name of the path is shown, so "/data/out/a.csv" reads "a.csv"; the two folder
// actions ignore the path. Pdf, Excel and Csv share the default branch, and a new enumerator would
// silently land there too.
QString DepositDetailsModel::doneMessage(DepositDetailsAction action, const QString &path)
{
    switch (action) {
    case DepositDetailsAction::QuickBooksFolder:
        return QStringLiteral("Opened the QuickBooks Exports folder.");
    case DepositDetailsAction::DepositsFolder:
        return QStringLiteral("Opened the Deposits folder.");
    case DepositDetailsAction::Iif:
        // Nothing is marked here. The text states it as done, so ask for it only after the export
        // has been recorded.
        return QStringLiteral("Exported %1; the deposit is marked exported.").arg(QFileInfo(path).fileName());
    default:
        return QStringLiteral("Saved and opened %1.").arg(QFileInfo(path).fileName());
    }
}

QString DepositDetailsModel::alreadyExportedQuestion()
{
    return QStringLiteral("This deposit was already exported. Importing it again records it twice in "
                          "QuickBooks. Export again?");
}

} // namespace qf
