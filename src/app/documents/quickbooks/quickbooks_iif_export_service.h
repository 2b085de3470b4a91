#pragma once

#include "data/database/rows.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace qf {

struct QuickBooksAccounts;

// Writes one bank deposit as a QuickBooks import file "DEP-{id6}.iif" into
// the QuickBooks Exports folder, replacing an earlier one atomically. The
// accounts come from the settings file (read afresh) and the funds' own
// QuickBooks accounts. The futures carry the written path or fail with a
// text fit for the user; the file is built and written off the UI thread.
class QuickBooksIifExportService final
{
public:
    static QFuture<QString> exportDeposit(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                          const QList<DonationWithDonor> &donations);
    // Resolves (and creates) the QuickBooks Exports folder, then opens it.
    static QFuture<QString> openExportsFolder();

    // The settings' accounts and the funds' map, read now.
    static QuickBooksAccounts accounts(const QList<Fund> &funds);
    // exportDeposit's work on the calling thread, given every fund.
    static QString writeIif(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                            const QList<DonationWithDonor> &donations, const QList<Fund> &funds);
};

} // namespace qf
