/*
 * Turns calls on the data gateway into jobs for the one database thread. One-time reads and writes
 * go through run(), which returns a future; standing queries go through watch(), which returns a
 * live query. The caller's thread at most tidies the arguments and copies them into the job; the
 * SQL runs later on the DbContext passed in, and an exception thrown there fails the future. Jobs
 * run one at a time on a shared connection, so a check and a write inside one job cannot be split
 * by another call, while two separate calls can.
 */
#include "database/app_database.h"

#include "database/app_database_jobs.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Transaction.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace qf {
namespace {

// These clauses use only the columns name and active, so they fit the category, expense category
// and fund tables alike. A table that lacks either column needs its own clause.
const QString kByName = QStringLiteral("ORDER BY name ASC");
const QString kActiveByName = QStringLiteral("WHERE active = 1 ORDER BY name ASC");

// Folds case and white space so that typing differences do not hide a duplicate: "  Anna   MARIA "
// and "anna maria" both become "anna maria". Text of white space alone becomes empty, which the
// duplicate search treats as "not given".
QString normalizedForDuplicates(const QString &text)
{
    return text.simplified().toLower();
}

} // namespace

// Only creates the worker with its options; the file is opened by the first job, so a bad path
// shows up as a failed future and not as an exception here.
AppDatabase::AppDatabase(AppDatabaseOptions options)
    : m_worker(std::make_unique<DatabaseWorker>(std::move(options)))
{}

// Defaulted here and not in the header because unique_ptr needs the complete DatabaseWorker type
// to destroy it, and the header only forward-declares that class.
AppDatabase::~AppDatabase() = default;

QFuture<void> AppDatabase::open()
{
    // An empty job is enough: run() calls ensureOpen() before every job, so the future resolves
    // once the database is open and fails with the reason if it cannot be opened.
    return run<void>([](DbContext &) {});
}

QString AppDatabase::databasePath() const
{
    return m_worker->databasePath();
}

void AppDatabase::waitForPendingWork()
{
    m_worker->waitForPendingWork();
}

QFuture<int> AppDatabase::schemaVersion()
{
    // Reads the number stored in the database file itself, not the kSchemaVersion constant the
    // program was built with.
    return run<int>([](DbContext &c) { return int(c.scalarInt(QStringLiteral("PRAGMA user_version"))); });
}

// ---- Donors ------------------------------------------------------------

QFuture<QList<Donor>> AppDatabase::getAllDonors()
{
    return run<QList<Donor>>([](DbContext &c) {
        // The last name only decides between equal first names: Anna Berg, Anna Cole, then Ben
        // Abel.
        return c.selectRows<Donor>(QStringLiteral("ORDER BY first_name ASC, last_name ASC"));
    });
}

LiveQuery<QList<Donor>> *AppDatabase::watchDonors(QObject *owner)
{
    // The table list must name each table the query reads. A table left out would let its changes
    // pass without a new delivery, and a misspelt name would do the same.
    return watch<QList<Donor>>(owner, {QStringLiteral("donors")}, [](DbContext &c) {
        return c.selectRows<Donor>(QStringLiteral("ORDER BY first_name ASC, last_name ASC"));
    });
}

QFuture<RowId> AppDatabase::insertDonor(const DonorsCompanion &donor)
{
    // The donor is captured by copy because the job runs after this method has returned, when the
    // caller's reference may no longer be valid. The other writes do the same.
    return run<RowId>([donor](DbContext &c) { return c.insert<Donor>(donor); });
}

QFuture<bool> AppDatabase::updateDonor(const Donor &donor)
{
    return run<bool>([donor](DbContext &c) { return c.replace(donor); });
}

QFuture<int> AppDatabase::deleteDonor(RowId id)
{
    // SQLite does not treat an id without a row as an error; the statement then simply deletes
    // nothing.
    return run<int>(
        [id](DbContext &c) { return c.execute(QStringLiteral("DELETE FROM donors WHERE id = ?"), {id}); });
}

// Finds the donor with the lowest id that shares the full name, the email or the envelope number.
// The comparison is done here and not in SQL so that both sides pass through the same folding;
// SQLite's built-in lower() changes only ASCII letters, while QString also handles the others. The
// price is that all donors are read on each call.
QFuture<std::optional<Donor>>
AppDatabase::findDuplicateDonor(const QString &email, const QString &envelopeNumber, const QString &firstName,
                                const QString &lastName, std::optional<RowId> ignoreDonorId)
{
    const QString wantedEmail = normalizedForDuplicates(email);
    const QString wantedEnvelope = normalizedForDuplicates(envelopeNumber);
    const QString wantedFirst = normalizedForDuplicates(firstName);
    const QString wantedLast = normalizedForDuplicates(lastName);
    return run<std::optional<Donor>>([=](DbContext &c) -> std::optional<Donor> {
        const QList<Donor> donors = c.selectRows<Donor>(QStringLiteral("ORDER BY id ASC"));
        for (const Donor &donor : donors) {
            // Lets a donor being edited keep its own values; without the skip it would be reported
            // as a duplicate of itself.
            if (ignoreDonorId && donor.id == *ignoreDonorId)
                continue;
            // Both names must be given and both must match, so a shared surname alone is no
            // duplicate, and a form with only a first name is never matched by name.
            const bool sameName = !wantedFirst.isEmpty() && !wantedLast.isEmpty() &&
                                  normalizedForDuplicates(donor.firstName) == wantedFirst &&
                                  normalizedForDuplicates(donor.lastName) == wantedLast;
            // The check for an empty wanted value is essential: a donor without an email is
            // compared as empty text, so a blank field would otherwise match the first such donor.
            // The envelope number below follows the same rule.
            const bool sameEmail = !wantedEmail.isEmpty() &&
                                   normalizedForDuplicates(donor.email.value_or(QString())) == wantedEmail;
            const bool sameEnvelope =
                !wantedEnvelope.isEmpty() &&
                normalizedForDuplicates(donor.envelopeNumber.value_or(QString())) == wantedEnvelope;
            // One match is enough. With the email of donor 3 and the envelope number of donor 7,
            // the result is donor 3, because rows come in id order.
            if (sameName || sameEmail || sameEnvelope)
                return donor;
        }
        return std::nullopt;
    });
}

namespace {

// These two names are the only thing that identifies the special donor. If they change here, or
// the stored row is renamed, the row is no longer found and the next get-or-create call adds a new
// one.
const QString kSpecialFirstName = QStringLiteral("Special Donation");
const QString kSpecialLastName = QStringLiteral("Collective Offering");

// Must be called from within a job, since it uses the connection directly. Both callers share it,
// so they agree on which row counts as the special donor.
std::optional<Donor> findSpecialDonor(DbContext &c)
{
    const QList<Donor> rows = c.selectRows<Donor>(QStringLiteral("WHERE first_name = ? AND last_name = ?"),
                                                  {kSpecialFirstName, kSpecialLastName});
    // Refuses to choose between several rows, as collective gifts could otherwise be spread over
    // different donors. The message reaches the caller through the failed future.
    if (rows.size() > 1)
        throw std::runtime_error("More than one special donation donor exists; keep only one "
                                 "\"Special Donation Collective Offering\" donor.");
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace

QFuture<std::optional<Donor>> AppDatabase::getSpecialDonationDonor()
{
    return run<std::optional<Donor>>([](DbContext &c) { return findSpecialDonor(c); });
}

// Lookup and insert share one job, so two calls made in quick succession yield one donor: the
// second job starts after the first has inserted the row and finds it. Splitting this into two
// calls would lose that.
QFuture<Donor> AppDatabase::getOrCreateSpecialDonationDonor()
{
    return run<Donor>([](DbContext &c) {
        if (std::optional<Donor> existing = findSpecialDonor(c))
            return *existing;
        DonorsCompanion form;
        form.firstName = kSpecialFirstName;
        form.lastName = kSpecialLastName;
        form.familyName = OptionalText(QStringLiteral("System"));
        form.envelopeNumber = OptionalText(QStringLiteral("SYSTEM-SPECIAL-DONATION"));
        form.groupName = OptionalText(QStringLiteral("System"));
        form.notes =
            OptionalText(QStringLiteral("Internal system donor used for collective special donations."));
        // Turned off explicitly so that the internal donor does not count as an active person who
        // receives statements.
        form.activeDonor = false;
        form.receiveStatements = false;
        form.taxDeductible = false;
        const RowId id = c.insert<Donor>(form);
        // Reads the row back so that the caller gets what was stored, including the columns the
        // form above leaves unset.
        const QList<Donor> rows = c.selectRows<Donor>(QStringLiteral("WHERE id = ?"), {id});
        if (rows.isEmpty())
            throw std::runtime_error("The special donation donor could not be read back.");
        return rows.first();
    });
}

// ---- Categories, expense categories, funds -----------------------------

QFuture<QList<Category>> AppDatabase::getAllCategories()
{
    return run<QList<Category>>([](DbContext &c) { return c.selectRows<Category>(kByName); });
}

QFuture<QList<Category>> AppDatabase::getActiveCategories()
{
    return run<QList<Category>>([](DbContext &c) { return c.selectRows<Category>(kActiveByName); });
}

LiveQuery<QList<Category>> *AppDatabase::watchCategories(QObject *owner)
{
    return watch<QList<Category>>(owner, {QStringLiteral("categories")},
                                  [](DbContext &c) { return c.selectRows<Category>(kByName); });
}

QFuture<RowId> AppDatabase::insertCategory(const CategoriesCompanion &category)
{
    return run<RowId>([category](DbContext &c) { return c.insert<Category>(category); });
}

QFuture<bool> AppDatabase::updateCategory(const Category &category)
{
    return run<bool>([category](DbContext &c) { return c.replace(category); });
}

QFuture<int> AppDatabase::deleteCategory(RowId id)
{
    return run<int>([id](DbContext &c) {
        return c.execute(QStringLiteral("DELETE FROM categories WHERE id = ?"), {id});
    });
}

QFuture<QList<ExpenseCategory>> AppDatabase::getActiveExpenseCategories()
{
    return run<QList<ExpenseCategory>>(
        [](DbContext &c) { return c.selectRows<ExpenseCategory>(kActiveByName); });
}

LiveQuery<QList<ExpenseCategory>> *AppDatabase::watchActiveExpenseCategories(QObject *owner)
{
    // Deactivating a category is a write to this table, so the next delivery comes without it;
    // watchExpenseCategories keeps showing it.
    return watch<QList<ExpenseCategory>>(owner, {QStringLiteral("expense_categories")}, [](DbContext &c) {
        return c.selectRows<ExpenseCategory>(kActiveByName);
    });
}

LiveQuery<QList<ExpenseCategory>> *AppDatabase::watchExpenseCategories(QObject *owner)
{
    return watch<QList<ExpenseCategory>>(owner, {QStringLiteral("expense_categories")},
                                         [](DbContext &c) { return c.selectRows<ExpenseCategory>(kByName); });
}

QFuture<RowId> AppDatabase::insertExpenseCategory(const ExpenseCategoriesCompanion &category)
{
    return run<RowId>([category](DbContext &c) { return c.insert<ExpenseCategory>(category); });
}

QFuture<bool> AppDatabase::updateExpenseCategory(const ExpenseCategory &category)
{
    return run<bool>([category](DbContext &c) { return c.replace(category); });
}

QFuture<int> AppDatabase::deleteExpenseCategory(RowId id)
{
    return run<int>([id](DbContext &c) {
        return c.execute(QStringLiteral("DELETE FROM expense_categories WHERE id = ?"), {id});
    });
}

QFuture<QList<Fund>> AppDatabase::getAllFunds()
{
    return run<QList<Fund>>([](DbContext &c) { return c.selectRows<Fund>(kByName); });
}

QFuture<QList<Fund>> AppDatabase::getActiveFunds()
{
    return run<QList<Fund>>([](DbContext &c) { return c.selectRows<Fund>(kActiveByName); });
}

LiveQuery<QList<Fund>> *AppDatabase::watchFunds(QObject *owner)
{
    return watch<QList<Fund>>(owner, {QStringLiteral("funds")},
                              [](DbContext &c) { return c.selectRows<Fund>(kByName); });
}

QFuture<RowId> AppDatabase::insertFund(const FundsCompanion &fund)
{
    return run<RowId>([fund](DbContext &c) { return c.insert<Fund>(fund); });
}

QFuture<bool> AppDatabase::updateFund(const Fund &fund)
{
    return run<bool>([fund](DbContext &c) { return c.replace(fund); });
}

QFuture<int> AppDatabase::deleteFund(RowId id)
{
    return run<int>(
        [id](DbContext &c) { return c.execute(QStringLiteral("DELETE FROM funds WHERE id = ?"), {id}); });
}

// ---- Donations -----------------------------------------------------------

QFuture<QList<Donation>> AppDatabase::getAllDonations()
{
    // Newest first. Donations with the same date have no fixed order among themselves, as no
    // second sort column is given.
    return run<QList<Donation>>(
        [](DbContext &c) { return c.selectRows<Donation>(QStringLiteral("ORDER BY donation_date DESC")); });
}

LiveQuery<QList<Donation>> *AppDatabase::watchDonations(QObject *owner)
{
    return watch<QList<Donation>>(owner, {QStringLiteral("donations")}, [](DbContext &c) {
        return c.selectRows<Donation>(QStringLiteral("ORDER BY donation_date DESC"));
    });
}

QFuture<RowId> AppDatabase::insertDonation(const DonationsCompanion &donation)
{
    return run<RowId>([donation](DbContext &c) { return c.insert<Donation>(donation); });
}

QFuture<bool> AppDatabase::updateDonation(const Donation &donation)
{
    return run<bool>([donation](DbContext &c) { return c.replace(donation); });
}

QFuture<int> AppDatabase::deleteDonation(RowId id)
{
    return run<int>(
        [id](DbContext &c) { return c.execute(QStringLiteral("DELETE FROM donations WHERE id = ?"), {id}); });
}

QFuture<void> AppDatabase::markDonationDeposited(RowId donationId, bool deposited)
{
    return run<void>([donationId, deposited](DbContext &c) {
        // Touches only this column, so other edits to the donation are kept. An unknown id changes
        // nothing and the future still resolves.
        c.execute(QStringLiteral("UPDATE donations SET deposited = ? WHERE id = ?"), {deposited, donationId});
    });
}

// ---- Expenses --------------------------------------------------------------

QFuture<QList<Expense>> AppDatabase::getAllExpenses()
{
    return run<QList<Expense>>(
        [](DbContext &c) { return c.selectRows<Expense>(QStringLiteral("ORDER BY expense_date DESC")); });
}

LiveQuery<QList<Expense>> *AppDatabase::watchExpenses(QObject *owner)
{
    return watch<QList<Expense>>(owner, {QStringLiteral("expenses")}, [](DbContext &c) {
        return c.selectRows<Expense>(QStringLiteral("ORDER BY expense_date DESC"));
    });
}

QFuture<RowId> AppDatabase::insertExpense(const ExpensesCompanion &expense)
{
    return run<RowId>([expense](DbContext &c) { return c.insert<Expense>(expense); });
}

QFuture<bool> AppDatabase::updateExpense(const Expense &expense)
{
    return run<bool>([expense](DbContext &c) { return c.replace(expense); });
}

QFuture<int> AppDatabase::deleteExpense(RowId id)
{
    return run<int>(
        [id](DbContext &c) { return c.execute(QStringLiteral("DELETE FROM expenses WHERE id = ?"), {id}); });
}

// The deposit comes first and the expense second, matching the placeholders. Both are plain row
// ids, so the compiler does not notice swapped arguments.
QFuture<void> AppDatabase::markExpenseBankDeposit(RowId depositId, RowId expenseId)
{
    return run<void>([depositId, expenseId](DbContext &c) {
        c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = ? WHERE id = ?"),
                  {depositId, expenseId});
    });
}

// ---- Users and activity log ---------------------------------------------

QFuture<QList<User>> AppDatabase::getAllUsers()
{
    return run<QList<User>>(
        [](DbContext &c) { return c.selectRows<User>(QStringLiteral("ORDER BY full_name ASC")); });
}

LiveQuery<QList<User>> *AppDatabase::watchUsers(QObject *owner)
{
    return watch<QList<User>>(owner, {QStringLiteral("users")}, [](DbContext &c) {
        return c.selectRows<User>(QStringLiteral("ORDER BY full_name ASC"));
    });
}

QFuture<std::optional<User>> AppDatabase::getUserByUsername(const QString &username)
{
    // Only the argument is trimmed: " anna " finds the stored "anna", but a name stored with
    // spaces around it is not found.
    const QString wanted = username.trimmed();
    return run<std::optional<User>>([wanted](DbContext &c) -> std::optional<User> {
        const QList<User> rows = c.selectRows<User>(QStringLiteral("WHERE username = ?"), {wanted});
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first();
    });
}

QFuture<RowId> AppDatabase::insertUser(const UsersCompanion &user)
{
    return run<RowId>([user](DbContext &c) { return c.insert<User>(user); });
}

QFuture<bool> AppDatabase::updateUser(const User &user)
{
    return run<bool>([user](DbContext &c) { return c.replace(user); });
}

QFuture<int> AppDatabase::deleteUser(RowId id)
{
    return run<int>(
        [id](DbContext &c) { return c.execute(QStringLiteral("DELETE FROM users WHERE id = ?"), {id}); });
}

QFuture<RowId> AppDatabase::insertActivityLog(const ActivityLogsCompanion &entry)
{
    return run<RowId>([entry](DbContext &c) { return c.insert<ActivityLog>(entry); });
}

LiveQuery<QList<ActivityLog>> *AppDatabase::watchActivityLogs(QObject *owner)
{
    // There is no limit, so each delivery reads the whole log again.
    return watch<QList<ActivityLog>>(owner, {QStringLiteral("activity_logs")}, [](DbContext &c) {
        return c.selectRows<ActivityLog>(QStringLiteral("ORDER BY created_at DESC"));
    });
}

// ---- Backups -----------------------------------------------------------------

QFuture<void> AppDatabase::backupTo(const QString &targetPath)
{
    return run<void>([targetPath](DbContext &c) {
        QDir().mkpath(QFileInfo(targetPath).absolutePath());
        // Written beside the target and renamed over it only when complete.
        const QString partial = targetPath + QStringLiteral(".partial");
        // Clears what an interrupted backup may have left; SQLite would otherwise open that file
        // as an existing database.
        QFile::remove(partial);
        try {
            // The order of declaration matters: the backup object is destroyed before the
            // connection it writes to. Both are gone when the block ends, so the file is closed
            // before it is removed or renamed, which Windows requires.
            SQLite::Database target(partial.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            SQLite::Backup backup(target, c.db());
            // A step of -1 asks for all remaining pages at once, so no other job can write between
            // two parts of the copy.
            backup.executeStep(-1);
        } catch (const SQLite::Exception &e) {
            QFile::remove(partial);
            throw std::runtime_error(QStringLiteral("Could not write the backup %1: %2")
                                         .arg(targetPath, QString::fromUtf8(e.what()))
                                         .toStdString());
        }
        std::error_code error;
        // The partial file lies in the target's own folder, which keeps the rename on one volume.
        // The error_code form does not throw, so the cleanup below still runs; on failure an older
        // backup of that name stays in place.
        std::filesystem::rename(partial.toStdString(), targetPath.toStdString(), error); // atomic replace
        if (error) {
            QFile::remove(partial);
            throw std::runtime_error(
                QStringLiteral("Could not write the backup %1.").arg(targetPath).toStdString());
        }
    });
}

// ---- Raw statements --------------------------------------------------------

QFuture<void> AppDatabase::customStatement(const QString &sql, const QVariantList &arguments)
{
    return run<void>([sql, arguments](DbContext &c) { c.execute(sql, arguments); });
}

QFuture<void>
AppDatabase::customStatementsInTransaction(const QList<QPair<QString, QVariantList>> &statements)
{
    return run<void>([statements](DbContext &c) {
        // Rolls back in its destructor unless committed. If the third of five statements throws,
        // the first two are undone and the error fails the future. The statements must not begin
        // or end a transaction themselves.
        SQLite::Transaction transaction(c.db());
        for (const auto &[sql, arguments] : statements)
            c.execute(sql, arguments);
        transaction.commit();
    });
}

QFuture<QList<QVariantList>> AppDatabase::customSelect(const QString &sql, const QVariantList &arguments)
{
    return run<QList<QVariantList>>([sql, arguments](DbContext &c) { return c.selectRaw(sql, arguments); });
}

} // namespace qf
