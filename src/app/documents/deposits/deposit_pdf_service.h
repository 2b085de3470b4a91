#pragma once

#include "data/database/rows.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace qf {

// Writes a deposit's report "DEP-{id6}.pdf" into the Deposits folder
// (replacing an earlier one atomically) and opens it; opens that folder on
// request. The organization's details are read from the settings file
// afresh each time. Building and writing run on a thread-pool thread; the
// futures carry the path or fail with a text fit for the user.
class DepositPdfService final
{
public:
    static QFuture<QString> generateDepositPdf(const QList<ExpenseWithFund> &expenses,
                                               const BankDeposit &deposit,
                                               const QList<DonationWithDonor> &donations);
    static QFuture<QString> openDepositPdf(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                           const QList<DonationWithDonor> &donations);
    // Resolves (and creates) the Deposits folder, then opens it; carries its path.
    static QFuture<QString> openDepositsFolder();

    // generateDepositPdf's work on the calling thread (any but the UI's).
    static QString writeDepositPdf(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                   const QList<DonationWithDonor> &donations);
};

} // namespace qf
