#pragma once

#include "data/database/rows.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace qf {

// Writes a deposit's "DEP-{id6}.csv" and "DEP-{id6}.xlsx" into the Deposits
// folder, replacing an earlier file of the same name atomically. Holds no
// state. The futures carry the written file's path or fail with a text fit
// for the user; the file is built and written on a thread-pool thread. The
// open variants then hand the file to the default application.
class DepositExportService final
{
public:
    static QFuture<QString> exportCsv(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                      const QList<DonationWithDonor> &donations);
    static QFuture<QString> exportExcel(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                        const QList<DonationWithDonor> &donations);
    static QFuture<QString> openCsv(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                    const QList<DonationWithDonor> &donations);
    static QFuture<QString> openExcel(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                      const QList<DonationWithDonor> &donations);

    // The same work on the calling thread (any but the UI's); returns the path.
    static QString writeCsv(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                            const QList<DonationWithDonor> &donations);
    static QString writeExcel(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                              const QList<DonationWithDonor> &donations);
};

} // namespace qf
