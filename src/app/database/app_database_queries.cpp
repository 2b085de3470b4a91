// Joined queries, deposits, fund balances and the year-scoped additions.

#include "database/app_database.h"

#include "core/time/clock.h"
#include "database/app_database_jobs.h"
#include "database/local_year.h"

#include <SQLiteCpp/Transaction.h>

#include <QHash>

namespace qf {
namespace {

const QStringList kDonationTables = {QStringLiteral("donations"), QStringLiteral("donors")};
const QStringList kExpenseTables = {QStringLiteral("expenses"), QStringLiteral("funds")};
const QStringList kBalanceTables = {QStringLiteral("funds"), QStringLiteral("donations"),
                                    QStringLiteral("expenses")};

QList<DonationWithDonor> donationsWithDonors(DbContext &c, const QString &tail,
                                             const QVariantList &arguments = {})
{
    SQLite::Statement statement = c.prepare(
        QStringLiteral("SELECT %1, %2 FROM donations "
                       "INNER JOIN donors ON donors.id = donations.donor_id %3")
            .arg(detail::selectColumns<Donation>("donations"), detail::selectColumns<Donor>("donors"), tail),
        arguments);
    QList<DonationWithDonor> rows;
    while (statement.executeStep()) {
        int column = 0;
        Donation donation = DbContext::readRow<Donation>(statement, column);
        Donor donor = DbContext::readRow<Donor>(statement, column);
        rows.append({std::move(donation), std::move(donor)});
    }
    return rows;
}

QList<ExpenseWithFund> expensesWithFunds(DbContext &c, const QString &tail,
                                         const QVariantList &arguments = {})
{
    SQLite::Statement statement = c.prepare(
        QStringLiteral("SELECT %1, %2 FROM expenses INNER JOIN funds ON funds.id = expenses.fund_id %3")
            .arg(detail::selectColumns<Expense>("expenses"), detail::selectColumns<Fund>("funds"), tail),
        arguments);
    QList<ExpenseWithFund> rows;
    while (statement.executeStep()) {
        int column = 0;
        Expense expense = DbContext::readRow<Expense>(statement, column);
        Fund fund = DbContext::readRow<Fund>(statement, column);
        rows.append({std::move(expense), std::move(fund)});
    }
    return rows;
}

QVariantList yearArguments(int year)
{
    const LocalYearRange range = localYearRange(year);
    return {range.sqlFrom, range.sqlTo};
}

template <typename T, typename DateOf> QList<T> keepLocalYear(QList<T> rows, int year, DateOf dateOf)
{
    rows.removeIf([&](const T &row) { return !liesInLocalYear(dateOf(row), year); });
    return rows;
}

QList<DonationWithDonor> donationsWithDonorsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return keepLocalYear(donationsWithDonors(c,
                                             QStringLiteral("WHERE donations.donation_date >= ? AND "
                                                            "donations.donation_date < ? %1 "
                                                            "ORDER BY donations.donation_date DESC")
                                                 .arg(extraCondition),
                                             yearArguments(year)),
                         year, [](const DonationWithDonor &row) { return row.donation.donationDate; });
}

QList<ExpenseWithFund> expensesWithFundsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return keepLocalYear(expensesWithFunds(c,
                                           QStringLiteral("WHERE expenses.expense_date >= ? AND "
                                                          "expenses.expense_date < ? %1 "
                                                          "ORDER BY expenses.expense_date DESC")
                                               .arg(extraCondition),
                                           yearArguments(year)),
                         year, [](const ExpenseWithFund &row) { return row.expense.expenseDate; });
}

// Sums per trimmed fund text (donations) and per fund id (expenses), then one
// entry per fund in name order.
QList<FundBalance> buildBalances(const QList<Fund> &funds, const QHash<QString, double> &donationsByFund,
                                 const QHash<RowId, double> &expensesByFund)
{
    QList<FundBalance> balances;
    balances.reserve(funds.size());
    for (const Fund &fund : funds) {
        FundBalance balance;
        balance.fund = fund;
        balance.totalDonations = donationsByFund.value(fund.name.trimmed(), 0.0);
        balance.totalExpenses = expensesByFund.value(fund.id, 0.0);
        balance.balance = balance.totalDonations - balance.totalExpenses;
        balances.append(balance);
    }
    return balances;
}

QList<FundBalance> fundBalancesAllYears(DbContext &c)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    // Aggregated in SQL so a long history is not read row by row; the fund
    // text is trimmed here to keep Qt's notion of white space.
    QHash<QString, double> donations;
    SQLite::Statement donationSums =
        c.prepare(QStringLiteral("SELECT fund, SUM(amount) FROM donations GROUP BY fund ORDER BY fund"));
    while (donationSums.executeStep())
        donations[detail::columnText(donationSums.getColumn(0)).trimmed()] +=
            donationSums.getColumn(1).getDouble();
    QHash<RowId, double> expenses;
    SQLite::Statement expenseSums =
        c.prepare(QStringLiteral("SELECT fund_id, SUM(amount) FROM expenses GROUP BY fund_id"));
    while (expenseSums.executeStep())
        expenses[expenseSums.getColumn(0).getInt64()] += expenseSums.getColumn(1).getDouble();
    return buildBalances(funds, donations, expenses);
}

QList<FundBalance> fundBalancesForYear(DbContext &c, int year)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    const QVariantList range = yearArguments(year);
    QHash<QString, double> donations;
    SQLite::Statement donationRows = c.prepare(
        QStringLiteral("SELECT fund, amount, donation_date FROM donations WHERE donation_date >= ? AND "
                       "donation_date < ? ORDER BY donation_date DESC"),
        range);
    while (donationRows.executeStep()) {
        if (liesInLocalYear(QDateTime::fromSecsSinceEpoch(donationRows.getColumn(2).getInt64()), year))
            donations[detail::columnText(donationRows.getColumn(0)).trimmed()] +=
                donationRows.getColumn(1).getDouble();
    }
    QHash<RowId, double> expenses;
    SQLite::Statement expenseRows = c.prepare(
        QStringLiteral("SELECT fund_id, amount, expense_date FROM expenses WHERE expense_date >= ? AND "
                       "expense_date < ? ORDER BY expense_date DESC"),
        range);
    while (expenseRows.executeStep()) {
        if (liesInLocalYear(QDateTime::fromSecsSinceEpoch(expenseRows.getColumn(2).getInt64()), year))
            expenses[expenseRows.getColumn(0).getInt64()] += expenseRows.getColumn(1).getDouble();
    }
    return buildBalances(funds, donations, expenses);
}

} // namespace

LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchDonationsWithDonors(QObject *owner)
{
    return watch<QList<DonationWithDonor>>(owner, kDonationTables, [](DbContext &c) {
        return donationsWithDonors(c, QStringLiteral("ORDER BY donations.donation_date DESC"));
    });
}

LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchUndepositedDonationsWithDonors(QObject *owner,
                                                                                      int year)
{
    return watch<QList<DonationWithDonor>>(owner, kDonationTables, [year](DbContext &c) {
        return donationsWithDonorsForYear(c, QStringLiteral("AND donations.deposited = 0"), year);
    });
}

LiveQuery<QList<ExpenseWithFund>> *AppDatabase::watchExpensesWithFunds(QObject *owner)
{
    return watch<QList<ExpenseWithFund>>(owner, kExpenseTables, [](DbContext &c) {
        return expensesWithFunds(c, QStringLiteral("ORDER BY expenses.expense_date DESC"));
    });
}

// ---- Bank deposits ---------------------------------------------------------

LiveQuery<QList<BankDeposit>> *AppDatabase::watchBankDeposits(QObject *owner, std::optional<int> fiscalYear)
{
    return watch<QList<BankDeposit>>(owner, {QStringLiteral("bank_deposits")}, [fiscalYear](DbContext &c) {
        if (!fiscalYear)
            return c.selectRows<BankDeposit>(QStringLiteral("ORDER BY deposit_date DESC"));
        return keepLocalYear(
            c.selectRows<BankDeposit>(
                QStringLiteral("WHERE deposit_date >= ? AND deposit_date < ? ORDER BY deposit_date DESC"),
                yearArguments(*fiscalYear)),
            *fiscalYear, [](const BankDeposit &row) { return row.depositDate; });
    });
}

QFuture<RowId> AppDatabase::createBankDeposit(const QString &bankAccount, const QDateTime &depositDate,
                                              const QString &description,
                                              const QList<ExpenseWithFund> &cashExpenses,
                                              const QList<DonationWithDonor> &donations)
{
    double total = 0.0;
    for (const DonationWithDonor &row : donations)
        total += row.donation.amount;
    double expensesTotal = 0.0;
    for (const ExpenseWithFund &row : cashExpenses)
        expensesTotal += row.expense.amount;
    total -= expensesTotal;

    QList<RowId> donationIds;
    for (const DonationWithDonor &row : donations)
        donationIds << row.donation.id;
    QList<RowId> expenseIds;
    for (const ExpenseWithFund &row : cashExpenses)
        expenseIds << row.expense.id;
    const QString trimmedDescription = description.trimmed();

    return run<RowId>([=](DbContext &c) {
        SQLite::Transaction transaction(c.db());
        const QDateTime now = Clock::now();
        BankDepositsCompanion deposit;
        deposit.depositDate = depositDate;
        deposit.bankAccount = bankAccount;
        deposit.description =
            trimmedDescription.isEmpty() ? OptionalText() : OptionalText(trimmedDescription);
        deposit.totalAmount = total;
        deposit.exported = false;
        deposit.createdAt = now;
        const RowId depositId = c.insert<BankDeposit>(deposit);
        for (RowId donationId : donationIds) {
            BankDepositItemsCompanion item;
            item.bankDepositId = depositId;
            item.donationId = donationId;
            item.createdAt = now;
            c.insert<BankDepositItem>(item);
            c.execute(QStringLiteral("UPDATE donations SET deposited = ? WHERE id = ?"), {true, donationId});
        }
        for (RowId expenseId : expenseIds)
            c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = ? WHERE id = ?"),
                      {depositId, expenseId});
        transaction.commit();
        return depositId;
    });
}

QFuture<int> AppDatabase::deleteBankDeposit(RowId depositId)
{
    return run<int>([depositId](DbContext &c) {
        const QList<BankDepositItem> items =
            c.selectRows<BankDepositItem>(QStringLiteral("WHERE bank_deposit_id = ?"), {depositId});
        SQLite::Transaction transaction(c.db());
        for (const BankDepositItem &item : items)
            c.execute(QStringLiteral("UPDATE donations SET deposited = ? WHERE id = ?"),
                      {false, item.donationId});
        c.execute(QStringLiteral("DELETE FROM bank_deposit_items WHERE bank_deposit_id = ?"), {depositId});
        c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = NULL WHERE bank_deposit_id = ?"),
                  {depositId});
        const int removed = c.execute(QStringLiteral("DELETE FROM bank_deposits WHERE id = ?"), {depositId});
        transaction.commit();
        return removed;
    });
}

QFuture<void> AppDatabase::markBankDepositExported(RowId depositId)
{
    return run<void>([depositId](DbContext &c) {
        c.execute(QStringLiteral("UPDATE bank_deposits SET exported = 1 WHERE id = ?"), {depositId});
    });
}

QFuture<QList<DonationWithDonor>> AppDatabase::getDonationsForDeposit(RowId depositId)
{
    return run<QList<DonationWithDonor>>([depositId](DbContext &c) {
        SQLite::Statement statement = c.prepare(
            QStringLiteral("SELECT %1, %2 FROM bank_deposit_items "
                           "INNER JOIN donations ON donations.id = bank_deposit_items.donation_id "
                           "INNER JOIN donors ON donors.id = donations.donor_id "
                           "WHERE bank_deposit_items.bank_deposit_id = ? "
                           "ORDER BY donations.donation_date DESC")
                .arg(detail::selectColumns<Donation>("donations"), detail::selectColumns<Donor>("donors")),
            {depositId});
        QList<DonationWithDonor> rows;
        while (statement.executeStep()) {
            int column = 0;
            Donation donation = DbContext::readRow<Donation>(statement, column);
            Donor donor = DbContext::readRow<Donor>(statement, column);
            rows.append({std::move(donation), std::move(donor)});
        }
        return rows;
    });
}

QFuture<QList<ExpenseWithFund>> AppDatabase::getCashExpensesForDeposit(RowId depositId)
{
    return run<QList<ExpenseWithFund>>([depositId](DbContext &c) {
        return expensesWithFunds(
            c, QStringLiteral("WHERE expenses.bank_deposit_id = ? ORDER BY expenses.expense_date DESC"),
            {depositId});
    });
}

QFuture<QList<ExpenseWithFund>> AppDatabase::getAvailableCashExpensesForDeposit(int year)
{
    return run<QList<ExpenseWithFund>>([year](DbContext &c) {
        return expensesWithFundsForYear(
            c,
            QStringLiteral(
                "AND expenses.bank_deposit_id IS NULL AND lower(expenses.payment_method) = 'cash'"),
            year);
    });
}

// ---- Fund balances -----------------------------------------------------------

QFuture<QList<FundBalance>> AppDatabase::getFundBalances(std::optional<int> year)
{
    return run<QList<FundBalance>>(
        [year](DbContext &c) { return year ? fundBalancesForYear(c, *year) : fundBalancesAllYears(c); });
}

LiveQuery<QList<FundBalance>> *AppDatabase::watchFundBalances(QObject *owner)
{
    // One subscription over the three tables: the first result comes once,
    // then once per commit that touched any of them.
    return watch<QList<FundBalance>>(owner, kBalanceTables,
                                     [](DbContext &c) { return fundBalancesAllYears(c); });
}

// ---- Year-scoped and aggregate additions ---------------------------------------

LiveQuery<QList<Donation>> *AppDatabase::watchDonationsForYear(QObject *owner, int year)
{
    return watch<QList<Donation>>(owner, {QStringLiteral("donations")}, [year](DbContext &c) {
        return keepLocalYear(
            c.selectRows<Donation>(
                QStringLiteral("WHERE donation_date >= ? AND donation_date < ? ORDER BY donation_date DESC"),
                yearArguments(year)),
            year, [](const Donation &row) { return row.donationDate; });
    });
}

LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchDonationsWithDonorsForYear(QObject *owner, int year)
{
    return watch<QList<DonationWithDonor>>(
        owner, kDonationTables, [year](DbContext &c) { return donationsWithDonorsForYear(c, {}, year); });
}

LiveQuery<QList<Expense>> *AppDatabase::watchExpensesForYear(QObject *owner, int year)
{
    return watch<QList<Expense>>(owner, {QStringLiteral("expenses")}, [year](DbContext &c) {
        return keepLocalYear(
            c.selectRows<Expense>(
                QStringLiteral("WHERE expense_date >= ? AND expense_date < ? ORDER BY expense_date DESC"),
                yearArguments(year)),
            year, [](const Expense &row) { return row.expenseDate; });
    });
}

LiveQuery<QList<ExpenseWithFund>> *AppDatabase::watchExpensesWithFundsForYear(QObject *owner, int year)
{
    return watch<QList<ExpenseWithFund>>(
        owner, kExpenseTables, [year](DbContext &c) { return expensesWithFundsForYear(c, {}, year); });
}

LiveQuery<QList<FundBalance>> *AppDatabase::watchFundBalancesForYear(QObject *owner, int year)
{
    return watch<QList<FundBalance>>(owner, kBalanceTables,
                                     [year](DbContext &c) { return fundBalancesForYear(c, year); });
}

LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchDonationsWithDonorsForDonor(QObject *owner,
                                                                                   RowId donorId)
{
    return watch<QList<DonationWithDonor>>(owner, kDonationTables, [donorId](DbContext &c) {
        return donationsWithDonors(
            c, QStringLiteral("WHERE donations.donor_id = ? ORDER BY donations.donation_date DESC"),
            {donorId});
    });
}

LiveQuery<double> *AppDatabase::watchLifetimeGiving(QObject *owner)
{
    return watch<double>(owner, kDonationTables, [](DbContext &c) {
        SQLite::Statement statement =
            c.prepare(QStringLiteral("SELECT TOTAL(donations.amount) FROM donations INNER JOIN donors ON "
                                     "donors.id = donations.donor_id"));
        return statement.executeStep() ? statement.getColumn(0).getDouble() : 0.0;
    });
}

LiveQuery<QList<DonorGivingTotal>> *AppDatabase::watchDonorGivingTotals(QObject *owner)
{
    return watch<QList<DonorGivingTotal>>(owner, {QStringLiteral("donations")}, [](DbContext &c) {
        SQLite::Statement statement = c.prepare(QStringLiteral(
            "SELECT donor_id, TOTAL(amount), COUNT(*) FROM donations GROUP BY donor_id ORDER BY donor_id"));
        QList<DonorGivingTotal> totals;
        while (statement.executeStep())
            totals.append({statement.getColumn(0).getInt64(), statement.getColumn(1).getDouble(),
                           statement.getColumn(2).getInt64()});
        return totals;
    });
}

} // namespace qf
