#pragma once

#include "data/database/database_provider.h"

#include <optional>

namespace qf {

// Bank deposits: a deposit takes undeposited donations (and cash expenses,
// which it subtracts) and marks them; deleting it gives them back.
class DepositStore final
{
public:
    explicit DepositStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    // Newest first; with a fiscal year, only the deposits dated in that local year.
    LiveQuery<QList<BankDeposit>> *watchBankDeposits(QObject *owner,
                                                     std::optional<int> fiscalYear = std::nullopt) const;
    // All in one transaction: the deposit (total = donations − cash expenses,
    // added in whole cents), one item per donation, the donations marked
    // deposited and the expenses tied to the deposit. Fails, storing nothing,
    // when a donation is already deposited or an expense already in a deposit
    // (or either is gone). The activity entry, if any, is part of it.
    QFuture<RowId> createBankDeposit(const QString &bankAccount, const QDateTime &depositDate,
                                     const QString &description, const QList<ExpenseWithFund> &cashExpenses,
                                     const QList<DonationWithDonor> &donations, Activity activity = {}) const;
    // Undoes createBankDeposit in one transaction; resolves to the number of
    // deposits removed. The activity entry is stored with it only when a
    // deposit was removed: deleting one already gone records nothing.
    QFuture<int> deleteBankDeposit(RowId depositId, Activity activity = {}) const;
    QFuture<void> markBankDepositExported(RowId depositId, Activity activity = {}) const;
    QFuture<QList<DonationWithDonor>> getDonationsForDeposit(RowId depositId) const;
    QFuture<QList<ExpenseWithFund>> getCashExpensesForDeposit(RowId depositId) const;
    // Cash expenses of the local year not yet in a deposit.
    QFuture<QList<ExpenseWithFund>> getAvailableCashExpensesForDeposit(int year) const;
    // The same, live: read again only after a write to expenses, funds or deposits.
    LiveQuery<QList<ExpenseWithFund>> *watchAvailableCashExpensesForDeposit(QObject *owner, int year) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
