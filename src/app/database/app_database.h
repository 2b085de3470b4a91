#pragma once

#include "database/live_query.h"
#include "database/rows.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace qf {

class DatabaseWorker;
class DbContext;

// Where the database lives. Empty values are resolved when the database first
// opens: the internal application folder, the documents directory, and the
// installation settings file shipped beside the program.
struct AppDatabaseOptions {
    QString databasePath;       // default: internalAppDirectory() / "quillmoor_finance.sqlite"
    QString legacyDatabasePath; // default: documents / "quillmoor_finance.sqlite"
};

// The gateway to all data. One connection runs on its own thread and is opened
// lazily by the first operation; every operation returns a QFuture that
// resolves on completion or fails with a std::runtime_error whose what() is fit
// for the user. Continue on the UI thread with
//     db.getAllFunds().then(this, [this](const QList<Fund> &funds) { … })
//                     .onFailed(this, [this](const std::exception &e) { … });
// Watch operations return a LiveQuery owned by `owner` (see live_query.h).
//
// Year filters select the local calendar year everywhere (1 January 00:00 to
// 1 January 00:00 of the next year in the computer's time zone), so a record
// belongs to exactly one fiscal year on every page.
class AppDatabase final
{
public:
    static constexpr int kSchemaVersion = 14;

    explicit AppDatabase(AppDatabaseOptions options = {});
    ~AppDatabase(); // stops the thread and closes the connection
    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;

    // Opens the database now (it opens by itself on first use anyway).
    QFuture<void> open();
    // The resolved path of the database file (empty before resolution).
    QString databasePath() const;
    QFuture<int> schemaVersion();
    // Blocks until every operation queued so far has finished (without
    // opening the database when nothing did). Used at process exit so a
    // write queued last is not lost.
    void waitForPendingWork();

    // ---- Donors -------------------------------------------------------
    QFuture<QList<Donor>> getAllDonors();
    LiveQuery<QList<Donor>> *watchDonors(QObject *owner);
    QFuture<RowId> insertDonor(const DonorsCompanion &donor);
    QFuture<bool> updateDonor(const Donor &donor);
    QFuture<int> deleteDonor(RowId id);
    QFuture<std::optional<Donor>> findDuplicateDonor(const QString &email, const QString &envelopeNumber,
                                                     const QString &firstName, const QString &lastName,
                                                     std::optional<RowId> ignoreDonorId = std::nullopt);
    QFuture<std::optional<Donor>> getSpecialDonationDonor();
    QFuture<Donor> getOrCreateSpecialDonationDonor();

    // ---- Donation categories, expense categories, funds -----------------
    QFuture<QList<Category>> getAllCategories();
    QFuture<QList<Category>> getActiveCategories();
    LiveQuery<QList<Category>> *watchCategories(QObject *owner);
    QFuture<RowId> insertCategory(const CategoriesCompanion &category);
    QFuture<bool> updateCategory(const Category &category);
    QFuture<int> deleteCategory(RowId id);

    QFuture<QList<ExpenseCategory>> getActiveExpenseCategories();
    LiveQuery<QList<ExpenseCategory>> *watchActiveExpenseCategories(QObject *owner);
    LiveQuery<QList<ExpenseCategory>> *watchExpenseCategories(QObject *owner);
    QFuture<RowId> insertExpenseCategory(const ExpenseCategoriesCompanion &category);
    QFuture<bool> updateExpenseCategory(const ExpenseCategory &category);
    QFuture<int> deleteExpenseCategory(RowId id);

    QFuture<QList<Fund>> getAllFunds();
    QFuture<QList<Fund>> getActiveFunds();
    LiveQuery<QList<Fund>> *watchFunds(QObject *owner);
    QFuture<RowId> insertFund(const FundsCompanion &fund);
    QFuture<bool> updateFund(const Fund &fund);
    QFuture<int> deleteFund(RowId id);

    // ---- Donations ----------------------------------------------------
    QFuture<QList<Donation>> getAllDonations();
    LiveQuery<QList<Donation>> *watchDonations(QObject *owner);
    QFuture<RowId> insertDonation(const DonationsCompanion &donation);
    QFuture<bool> updateDonation(const Donation &donation);
    QFuture<int> deleteDonation(RowId id);
    QFuture<void> markDonationDeposited(RowId donationId, bool deposited);
    // Every donation joined with its donor, newest first (all years: costly on
    // a long history; pages of one fiscal year use the ForYear form).
    LiveQuery<QList<DonationWithDonor>> *watchDonationsWithDonors(QObject *owner);
    LiveQuery<QList<DonationWithDonor>> *watchUndepositedDonationsWithDonors(QObject *owner, int year);

    // ---- Expenses -----------------------------------------------------
    QFuture<QList<Expense>> getAllExpenses();
    LiveQuery<QList<Expense>> *watchExpenses(QObject *owner);
    QFuture<RowId> insertExpense(const ExpensesCompanion &expense);
    QFuture<bool> updateExpense(const Expense &expense);
    QFuture<int> deleteExpense(RowId id);
    QFuture<void> markExpenseBankDeposit(RowId depositId, RowId expenseId);
    LiveQuery<QList<ExpenseWithFund>> *watchExpensesWithFunds(QObject *owner);

    // ---- Bank deposits ------------------------------------------------
    LiveQuery<QList<BankDeposit>> *watchBankDeposits(QObject *owner,
                                                     std::optional<int> fiscalYear = std::nullopt);
    QFuture<RowId> createBankDeposit(const QString &bankAccount, const QDateTime &depositDate,
                                     const QString &description, const QList<ExpenseWithFund> &cashExpenses,
                                     const QList<DonationWithDonor> &donations);
    QFuture<int> deleteBankDeposit(RowId depositId);
    QFuture<void> markBankDepositExported(RowId depositId);
    QFuture<QList<DonationWithDonor>> getDonationsForDeposit(RowId depositId);
    QFuture<QList<ExpenseWithFund>> getCashExpensesForDeposit(RowId depositId);
    QFuture<QList<ExpenseWithFund>> getAvailableCashExpensesForDeposit(int year);

    // ---- Fund balances ------------------------------------------------
    // One entry per fund (by name), inactive funds included; donations count
    // toward the fund whose trimmed name equals their trimmed fund text.
    QFuture<QList<FundBalance>> getFundBalances(std::optional<int> year = std::nullopt);
    // All years; re-delivered when funds, donations or expenses change.
    LiveQuery<QList<FundBalance>> *watchFundBalances(QObject *owner);

    // ---- Users and activity log -----------------------------------------
    QFuture<QList<User>> getAllUsers();
    LiveQuery<QList<User>> *watchUsers(QObject *owner);
    QFuture<std::optional<User>> getUserByUsername(const QString &username);
    QFuture<RowId> insertUser(const UsersCompanion &user);
    QFuture<bool> updateUser(const User &user);
    QFuture<int> deleteUser(RowId id);
    QFuture<RowId> insertActivityLog(const ActivityLogsCompanion &entry);
    LiveQuery<QList<ActivityLog>> *watchActivityLogs(QObject *owner);

    // ---- Year-scoped and aggregate additions (indexed; for pages of one year)
    // Exactly the rows of the all-years query whose date lies in the local year.
    LiveQuery<QList<Donation>> *watchDonationsForYear(QObject *owner, int year);
    LiveQuery<QList<DonationWithDonor>> *watchDonationsWithDonorsForYear(QObject *owner, int year);
    LiveQuery<QList<Expense>> *watchExpensesForYear(QObject *owner, int year);
    LiveQuery<QList<ExpenseWithFund>> *watchExpensesWithFundsForYear(QObject *owner, int year);
    // Fund balances counting only the donations and expenses of the local year.
    LiveQuery<QList<FundBalance>> *watchFundBalancesForYear(QObject *owner, int year);
    // One donor's donations of every year (donor profile), newest first.
    LiveQuery<QList<DonationWithDonor>> *watchDonationsWithDonorsForDonor(QObject *owner, RowId donorId);
    // Sum of all donations of all years whose donor exists (lifetime giving).
    LiveQuery<double> *watchLifetimeGiving(QObject *owner);
    // Per donor: sum and count of all their donations of all years.
    LiveQuery<QList<DonorGivingTotal>> *watchDonorGivingTotals(QObject *owner);

    // ---- Backups ------------------------------------------------------------
    // Writes a consistent copy of the database to `targetPath` with SQLite's
    // online backup, between two jobs of the connection (never a half-done
    // transaction); the target appears only once complete, replacing an
    // older file of that name.
    QFuture<void> backupTo(const QString &targetPath);

    // ---- Raw statements (maintenance, tests) ----------------------------
    // Values are always bound as parameters. Live queries over the tables the
    // statement writes are re-delivered after it commits.
    QFuture<void> customStatement(const QString &sql, const QVariantList &arguments = {});
    // Runs all statements in one transaction: all or nothing.
    QFuture<void> customStatementsInTransaction(const QList<QPair<QString, QVariantList>> &statements);
    QFuture<QList<QVariantList>> customSelect(const QString &sql, const QVariantList &arguments = {});

private:
    template <typename T> QFuture<T> run(std::function<T(DbContext &)> job);
    template <typename T>
    LiveQuery<T> *watch(QObject *owner, QStringList tables, std::function<T(DbContext &)> query);

    std::unique_ptr<DatabaseWorker> m_worker;
};

} // namespace qf
