/*
 * Creates, deletes and lists bank deposits, and finds the gifts and cash expenses that belong to
 * one or could still go into one. A gift is tied to its deposit by a bank_deposit_items row plus
 * its deposited flag, an expense by its own bank_deposit_id. createBankDeposit sets these marks
 * and deleteBankDeposit clears them, both inside a transaction, so a deposit and its marks change
 * together. Reads run as database jobs, one-off or live.
 */
#include "data/stores/deposit_store.h"

#include "data/stores/joined_queries.h"
#include "data/stores/table.h"

#include "base/domain/cents.h"

#include <stdexcept>

namespace qf {
namespace {

// Ids as a JSON array, bound as one parameter and read with json_each.
QString idList(const QList<RowId> &ids)
{
    // Ids 3 and 8 give [3,8]. An empty list gives [], which json_each reads as no rows.
    QString list = QStringLiteral("[");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            list += QLatin1Char(',');
        list += QString::number(ids.at(i));
    }
    return list + QLatin1Char(']');
}

} // namespace

LiveQuery<QList<BankDeposit>> *DepositStore::watchBankDeposits(QObject *owner,
                                                               std::optional<int> fiscalYear) const
{
    return m_db.watch<QList<BankDeposit>>(
        owner, {detail::tableName<BankDeposit>()}, [fiscalYear](DbContext &c) {
            // Without a year the whole table is returned, newest deposit first.
            if (!fiscalYear)
                return c.selectRows<BankDeposit>(QStringLiteral("ORDER BY deposit_date DESC"));
            // The range in SQL narrows the rows, and keepLocalYear then goes by the deposit date
            // of the rows returned.
            return joined::keepLocalYear(
                c.selectRows<BankDeposit>(
                    QStringLiteral("WHERE deposit_date >= ? AND deposit_date < ? ORDER BY deposit_date DESC"),
                    joined::yearArguments(*fiscalYear)),
                *fiscalYear, [](const BankDeposit &row) { return row.depositDate; });
        });
}

QFuture<RowId> DepositStore::createBankDeposit(const QString &bankAccount, const QDateTime &depositDate,
                                               const QString &description,
                                               const QList<ExpenseWithFund> &cashExpenses,
                                               const QList<DonationWithDonor> &donations,
                                               Activity activity) const
{
    // The stored total is what the deposit's lines show added up, in whole
    // cents, so the deposit agrees with its slip and its export to the cent.
    const double total = fromCents(
        subtractCents(sumCents(donations, [](const DonationWithDonor &row) { return row.donation.amount; }),
                      sumCents(cashExpenses, [](const ExpenseWithFund &row) { return row.expense.amount; })));
    // The ids keep the order of the rows passed in, which later becomes the order of the deposit's
    // items.
    QList<RowId> donationIds;
    for (const DonationWithDonor &row : donations)
        donationIds << row.donation.id;
    QList<RowId> expenseIds;
    for (const ExpenseWithFund &row : cashExpenses)
        expenseIds << row.expense.id;
    const QString trimmedDescription = description.trimmed();
    const QString donationList = idList(donationIds);
    const QString expenseList = idList(expenseIds);

    // The job runs after this method may have returned, so it captures by value: the reference
    // parameters, such as the account and the date, could be gone by then.
    const std::function<RowId(DbContext &)> job = [=](DbContext &c) {
        DbTransaction transaction(c);
        // One time for the deposit and its items, so their created_at values agree.
        const QDateTime now = Clock::now();
        BankDepositsCompanion deposit;
        deposit.depositDate = depositDate;
        deposit.bankAccount = bankAccount;
        // A description of nothing but spaces is stored as no description.
        deposit.description =
            trimmedDescription.isEmpty() ? OptionalText() : OptionalText(trimmedDescription);
        deposit.totalAmount = total;
        deposit.exported = false;
        deposit.createdAt = now;
        // The deposit goes in before its lines because both the item rows and the expenses need
        // its id.
        const RowId depositId = c.insert<BankDeposit>(deposit);
        // Only rows still undeposited are taken, and every one must be: a
        // second click or a second window can never put a gift (or an
        // expense) into two deposits. Each list is marked in one statement
        // (a deposit may hold thousands of gifts); a count short of the list
        // means a row was gone, already taken or listed twice, and throwing
        // rolls the whole deposit back.
        if (!donationIds.isEmpty()) {
            // The number of rows changed is compared with the number of ids. For gifts 3, 8 and 12
            // with 8 already deposited, two rows change instead of three, and the throw leaves the
            // transaction uncommitted.
            if (c.execute(QStringLiteral("UPDATE donations SET deposited = 1 "
                                         "WHERE deposited = 0 AND id IN (SELECT value FROM json_each(?))"),
                          {donationList}) != donationIds.size())
                throw std::runtime_error(
                    "A selected donation was deleted or is already in a deposit. Nothing was saved.");
            // In the order the gifts were listed.
            c.execute(
                QStringLiteral("INSERT INTO bank_deposit_items (bank_deposit_id, donation_id, created_at) "
                               "SELECT ?, value, ? FROM json_each(?) ORDER BY key"),
                {depositId, detail::toSqlValue(now), donationList});
        }
        // Setting bank_deposit_id both links the expense and marks it as taken, so expenses need
        // no item rows. With no expenses the statement is skipped.
        if (!expenseIds.isEmpty() &&
            c.execute(
                QStringLiteral("UPDATE expenses SET bank_deposit_id = ? "
                               "WHERE bank_deposit_id IS NULL AND id IN (SELECT value FROM json_each(?))"),
                {depositId, expenseList}) != expenseIds.size())
            throw std::runtime_error(
                "A selected cash expense was deleted or is already in a deposit. Nothing was saved.");
        // Reached only when both counts matched; leaving earlier by a throw saves nothing.
        transaction.commit();
        return depositId;
    };
    return m_db.run<RowId>(job, std::move(activity));
}

QFuture<int> DepositStore::deleteBankDeposit(RowId depositId, Activity activity) const
{
    // The activity is captured by the job and not handed to run, because whether it is logged
    // depends on a row having been removed.
    return m_db.run<int>([depositId, activity = std::move(activity)](DbContext &c) {
        DbTransaction transaction(c);
        // This has to come before the item rows are deleted: it finds the gifts through them, and
        // afterwards the subselect would be empty and the gifts would stay marked as deposited.
        c.execute(QStringLiteral("UPDATE donations SET deposited = 0 WHERE id IN "
                                 "(SELECT donation_id FROM bank_deposit_items WHERE bank_deposit_id = ?)"),
                  {depositId});
        c.execute(QStringLiteral("DELETE FROM bank_deposit_items WHERE bank_deposit_id = ?"), {depositId});
        // Clearing the link makes the expenses available for another deposit again.
        c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = NULL WHERE bank_deposit_id = ?"),
                  {depositId});
        const int removed = c.execute(QStringLiteral("DELETE FROM bank_deposits WHERE id = ?"), {depositId});
        // For an id without a deposit the count is 0: nothing is logged and the caller gets 0. The
        // log entry is written inside the transaction, so it is saved with the deletion or not at
        // all.
        if (removed > 0 && activity)
            c.insert<ActivityLog>(*activity);
        transaction.commit();
        return removed;
    });
}

QFuture<void> DepositStore::markBankDepositExported(RowId depositId, Activity activity) const
{
    return m_db.run<void>(
        [depositId](DbContext &c) {
            // Marking a deposit a second time changes nothing further, and an id without a deposit
            // updates no row.
            c.execute(QStringLiteral("UPDATE bank_deposits SET exported = 1 WHERE id = ?"), {depositId});
        },
        std::move(activity));
}

QFuture<QList<DonationWithDonor>> DepositStore::getDonationsForDeposit(RowId depositId) const
{
    return m_db.run<QList<DonationWithDonor>>([depositId](DbContext &c) {
        // Starts from the item rows and joins the gifts to them, so an item whose donation no
        // longer exists adds nothing to the list.
        return joined::donationsWithDonors(c,
                                           QStringLiteral("FROM bank_deposit_items "
                                                          "INNER JOIN donations ON donations.id = "
                                                          "bank_deposit_items.donation_id "
                                                          "WHERE bank_deposit_items.bank_deposit_id = ? "
                                                          "ORDER BY donations.donation_date DESC"),
                                           {depositId});
    });
}

QFuture<QList<ExpenseWithFund>> DepositStore::getCashExpensesForDeposit(RowId depositId) const
{
    return m_db.run<QList<ExpenseWithFund>>([depositId](DbContext &c) {
        // Expenses carry the deposit's id themselves, so no join through the item rows is needed
        // here.
        return joined::expensesWithFunds(
            c, QStringLiteral("WHERE expenses.bank_deposit_id = ? ORDER BY expenses.expense_date DESC"),
            {depositId});
    });
}

namespace {

QList<ExpenseWithFund> availableCashExpenses(DbContext &c, int year)
{
    // The text begins with AND because it continues the year condition of the helper. A null
    // bank_deposit_id is the same test createBankDeposit makes before taking an expense, and
    // lower() lets "Cash" and "CASH" match.
    return joined::expensesWithFundsForYear(
        c, QStringLiteral("AND expenses.bank_deposit_id IS NULL AND lower(expenses.payment_method) = 'cash'"),
        year);
}

} // namespace

QFuture<QList<ExpenseWithFund>> DepositStore::getAvailableCashExpensesForDeposit(int year) const
{
    // Shares its query with the live version below, so both offer the same expenses.
    return m_db.run<QList<ExpenseWithFund>>([year](DbContext &c) { return availableCashExpenses(c, year); });
}

LiveQuery<QList<ExpenseWithFund>> *DepositStore::watchAvailableCashExpensesForDeposit(QObject *owner,
                                                                                      int year) const
{
    // The deposits table is added to the expense tables so that the list is also read again when a
    // deposit is created or deleted.
    QStringList tables = joined::expenseTables();
    tables << detail::tableName<BankDeposit>();
    return m_db.watch<QList<ExpenseWithFund>>(
        owner, tables, [year](DbContext &c) { return availableCashExpenses(c, year); });
}

} // namespace qf
