#pragma once

#include "data/database/rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// One row of the details' tables: the texts of the columns before the
// amount, then the amount as shown.
struct DepositDetailsRow {
    QStringList cells;
    QString amount;
};

// Everything the deposit details dialog shows, from the deposit and the two
// lists loaded with it.
struct DepositDetailsView {
    QString depositDate;
    QString bankAccount;
    QString depositTotal; // the stored total
    QString description;  // trimmed, "—" when blank
    // "Stored total $X differs from its items $Y" when the two differ in
    // whole cents (rows deleted before deposited rows were locked).
    QString totalNote;
    QList<DepositDetailsRow> donations;
    QList<DepositDetailsRow> expenses;
    QString donationsEmptyText;
    QString expensesEmptyText;
};

// The actions of the dialog's buttons, in button order.
enum class DepositDetailsAction { Pdf, Excel, Csv, Iif, QuickBooksFolder, DepositsFolder };

struct DepositActionTexts {
    QString button;         // "Open PDF"
    QString objectName;     // "openPdfButton"
    QString activityAction; // "Open Deposit PDF"
    QString failurePrefix;  // "Could not write the deposit PDF"
};

class DepositDetailsModel final
{
public:
    static DepositDetailsView view(const BankDeposit &deposit, const QList<DonationWithDonor> &donations,
                                   const QList<ExpenseWithFund> &expenses);

    static const QList<DepositDetailsAction> &actions();
    static DepositActionTexts texts(DepositDetailsAction action);
    // The activity entry's details: "Opened PDF for deposit $125.50" and the like.
    static QString activityDetails(DepositDetailsAction action, const BankDeposit &deposit);
    // The dialog's message line after the action has completed.
    static QString doneMessage(DepositDetailsAction action, const QString &path);

    static QString alreadyExportedQuestion();
};

} // namespace qf
