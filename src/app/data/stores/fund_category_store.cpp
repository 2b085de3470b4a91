/*
 * Runs the queries behind three lists: funds, donation categories and expense categories. Plain
 * reads and writes go straight to Table, while the checked writes open a DbTransaction inside
 * AppDatabase::run, so that a check and the write that depends on it belong together. A donation
 * names its fund by text and its category by id, which is why fund checks go through fundName and
 * fund_key while category checks compare category_id. The checked writes add their activity entry
 * just before the commit, so a refused change leaves no entry.
 */
#include "data/stores/fund_category_store.h"

#include "base/domain/ledger_names.h"
#include "data/stores/table.h"

#include <algorithm>
#include <stdexcept>

namespace qf {
namespace {

const QString kByName = QStringLiteral("ORDER BY name ASC");
const QString kActiveByName = QStringLiteral("WHERE active = 1 ORDER BY name ASC");

// "DELETE FROM t" and one insert per name in one transaction. Every row of
// the new list gets the same creation time.
template <typename Row, typename MakeForm>
QFuture<void> replaceNames(AppDatabase &db, const QStringList &names, MakeForm makeForm)
{
    // The list and the form maker are captured by value because the work is handed to run and may
    // start after this call has returned.
    return db.run<void>([names, makeForm](DbContext &c) {
        DbTransaction transaction(c);
        // An empty `names` is accepted: the loop then does nothing and the table ends up empty.
        c.execute(QStringLiteral("DELETE FROM %1").arg(detail::tableName<Row>()));
        const QDateTime now = Clock::now();
        for (const QString &name : names) {
            auto form = makeForm(name);
            // Set after makeForm, so these two fields win over anything the form maker put there.
            form.active = true;
            form.createdAt = now;
            c.insert<Row>(form);
        }
        // A throw from one of the inserts skips this line, and the old list stays.
        transaction.commit();
    });
}

// Donations that count toward the fund keyed `name` (see fund_key in
// data/database/sql_functions.h: the balances' own rule, white space as Qt has it).
const QString kDonationsOfFund = QStringLiteral("fund_key(fund) = ?1");

// Expects a key already put through fundName. Only the stored side passes through fund_key, so a
// raw name with outer spaces would match nothing.
qint64 donationsOfFund(DbContext &c, const QString &key)
{
    // The condition names its parameter ?1, which leaves ?2 free for the new text in saveFund's
    // UPDATE, where the same condition is reused.
    return c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM donations WHERE ") + kDonationsOfFund, {key});
}

// For a write that may be refused: its entry goes in only with the change.
void recordActivity(DbContext &c, const Activity &activity)
{
    if (activity)
        c.insert<ActivityLog>(*activity);
}

} // namespace

QFuture<QList<Category>> FundCategoryStore::getAllCategories() const
{
    return Table<Category>(m_db).select(kByName);
}

QFuture<QList<Category>> FundCategoryStore::getActiveCategories() const
{
    return Table<Category>(m_db).select(kActiveByName);
}

LiveQuery<QList<Category>> *FundCategoryStore::watchCategories(QObject *owner) const
{
    return Table<Category>(m_db).watch(owner, kByName);
}

QFuture<RowId> FundCategoryStore::insertCategory(const CategoriesCompanion &category, Activity activity) const
{
    return Table<Category>(m_db).insert(category, std::move(activity));
}

QFuture<bool> FundCategoryStore::updateCategory(const Category &category, Activity activity) const
{
    return Table<Category>(m_db).update(category, std::move(activity));
}

// Removes the row without looking for donations that refer to it; deleteCategoryIfUnused makes
// that check first.
QFuture<int> FundCategoryStore::deleteCategory(RowId id) const
{
    return Table<Category>(m_db).remove(id);
}

QFuture<QList<ExpenseCategory>> FundCategoryStore::getActiveExpenseCategories() const
{
    return Table<ExpenseCategory>(m_db).select(kActiveByName);
}

LiveQuery<QList<ExpenseCategory>> *FundCategoryStore::watchActiveExpenseCategories(QObject *owner) const
{
    return Table<ExpenseCategory>(m_db).watch(owner, kActiveByName);
}

LiveQuery<QList<ExpenseCategory>> *FundCategoryStore::watchExpenseCategories(QObject *owner) const
{
    return Table<ExpenseCategory>(m_db).watch(owner, kByName);
}

QFuture<RowId> FundCategoryStore::insertExpenseCategory(const ExpenseCategoriesCompanion &category,
                                                        Activity activity) const
{
    return Table<ExpenseCategory>(m_db).insert(category, std::move(activity));
}

QFuture<bool> FundCategoryStore::updateExpenseCategory(const ExpenseCategory &category,
                                                       Activity activity) const
{
    return Table<ExpenseCategory>(m_db).update(category, std::move(activity));
}

QFuture<int> FundCategoryStore::deleteExpenseCategory(RowId id, Activity activity) const
{
    return Table<ExpenseCategory>(m_db).remove(id, std::move(activity));
}

QFuture<QList<Fund>> FundCategoryStore::getAllFunds() const
{
    return Table<Fund>(m_db).select(kByName);
}

QFuture<QList<Fund>> FundCategoryStore::getActiveFunds() const
{
    return Table<Fund>(m_db).select(kActiveByName);
}

LiveQuery<QList<Fund>> *FundCategoryStore::watchFunds(QObject *owner) const
{
    return Table<Fund>(m_db).watch(owner, kByName);
}

QFuture<RowId> FundCategoryStore::insertFund(const FundsCompanion &fund) const
{
    return Table<Fund>(m_db).insert(fund);
}

// Writes the row as given. The check for a taken name and the move of donations to a new name
// happen only in saveFund.
QFuture<bool> FundCategoryStore::updateFund(const Fund &fund, Activity activity) const
{
    return Table<Fund>(m_db).update(fund, std::move(activity));
}

// Does no usage check; deleteFundIfUnused is the variant that counts donations and expenses first.
QFuture<int> FundCategoryStore::deleteFund(RowId id) const
{
    return Table<Fund>(m_db).remove(id);
}

QFuture<FundSaveResult> FundCategoryStore::saveFund(const FundSave &save, Activity activity) const
{
    return m_db.run<FundSaveResult>([save, activity](DbContext &c) {
        DbTransaction transaction(c);
        FundSaveResult result;
        // The trimmed name is used for comparing and as the new text of moved donations; the fund
        // row itself stores the name as passed.
        const QString wanted = save.fund.name.trimmed();
        // All funds are read because the comparison runs in Qt, which folds case beyond the ASCII
        // letters SQLite's NOCASE covers. With id order, the lowest id is reported when several
        // funds hold the name.
        const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY id ASC"));
        const auto sameName = [&wanted](const Fund &fund) {
            return fund.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        };
        // A fund that keeps its own name is not refused, so duplicates stored
        // before names were unique can still be edited.
        const bool keepsName =
            !save.isNew && std::any_of(funds.cbegin(), funds.cend(), [&](const Fund &fund) {
                return fund.id == save.fund.id && sameName(fund);
            });
        // Say funds 3 and 7 are both stored as "Missions": saving fund 3 as "missions" counts as
        // keeping its name and skips the search. Renaming fund 3 to "Building" searches the other
        // funds and is refused if one has it.
        if (!keepsName) {
            for (const Fund &other : funds) {
                if (other.id != save.fund.id && sameName(other)) {
                    // Returning before the commit is the refusal: nothing is written, and `id`
                    // stays 0 while `takenBy` holds the clashing name.
                    result.takenBy = other.name.trimmed();
                    return result;
                }
            }
        }
        if (save.isNew) {
            FundsCompanion form;
            form.name = save.fund.name;
            form.description = save.fund.description;
            form.quickbooksAccount = save.fund.quickbooksAccount;
            form.createdAt = Clock::now();
            result.id = c.insert<Fund>(form);
        } else {
            // A false result means no row has this id. Throwing here leaves the transaction
            // uncommitted, so no donations move and no entry is stored.
            if (!c.replace<Fund>(save.fund))
                throw std::runtime_error("The fund no longer exists.");
            result.id = save.fund.id;
            if (save.moveDonationsFrom) {
                // ?1 is the old name as a key and ?2 the new text. Donations stored as "Missions"
                // and " Missions " both match the key "Missions", and both end up with the one
                // trimmed new name.
                c.execute(QStringLiteral("UPDATE donations SET fund = ?2 WHERE ") + kDonationsOfFund,
                          {fundName(*save.moveDonationsFrom), wanted});
            }
        }
        recordActivity(c, activity);
        transaction.commit();
        return result;
    });
}

QFuture<qint64> FundCategoryStore::countDonationsForFund(const QString &name) const
{
    // Uses the same key and count as deleteFundIfUnused, so a number shown beforehand follows the
    // rule that decides the delete.
    return m_db.run<qint64>([key = fundName(name)](DbContext &c) { return donationsOfFund(c, key); });
}

QFuture<UsageCheck> FundCategoryStore::deleteFundIfUnused(RowId id, Activity activity) const
{
    return m_db.run<UsageCheck>([id, activity](DbContext &c) {
        DbTransaction transaction(c);
        UsageCheck usage;
        // The stored name is needed as well as the id, since donations can only be found by fund
        // text.
        const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("WHERE id = ?"), {id});
        // For an unknown id the result has zero counts and `deleted` false, so zero counts alone
        // do not mean that a fund was removed.
        if (funds.isEmpty())
            return usage;
        usage.donations = donationsOfFund(c, fundName(funds.first().name));
        // Expenses point at the fund by id, so a rename never detaches them and no name comparison
        // is needed.
        usage.expenses = c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM expenses WHERE fund_id = ?"), {id});
        if (usage.donations == 0 && usage.expenses == 0)
            usage.deleted = c.removeById<Fund>(id) > 0;
        if (usage.deleted)
            recordActivity(c, activity);
        transaction.commit();
        return usage;
    });
}

QFuture<UsageCheck> FundCategoryStore::deleteCategoryIfUnused(RowId id, Activity activity) const
{
    return m_db.run<UsageCheck>([id, activity](DbContext &c) {
        DbTransaction transaction(c);
        UsageCheck usage;
        usage.donations =
            c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM donations WHERE category_id = ?"), {id});
        // Only donations are counted, so `expenses` stays 0. An unknown id also passes this test,
        // but then no row is removed, `deleted` stays false and no entry is written.
        if (usage.donations == 0)
            usage.deleted = c.removeById<Category>(id) > 0;
        if (usage.deleted)
            recordActivity(c, activity);
        transaction.commit();
        return usage;
    });
}

QFuture<void> FundCategoryStore::replaceCategoryNames(const QStringList &names) const
{
    // The form maker fills in only what differs between the lists; replaceNames adds the active
    // flag and the creation time.
    return replaceNames<Category>(m_db, names, [](const QString &name) {
        CategoriesCompanion form;
        form.name = name;
        form.description = OptionalText(QStringLiteral("%1 contribution category.").arg(name));
        return form;
    });
}

QFuture<void> FundCategoryStore::replaceExpenseCategoryNames(const QStringList &names) const
{
    return replaceNames<ExpenseCategory>(m_db, names, [](const QString &name) {
        ExpenseCategoriesCompanion form;
        form.name = name;
        form.description = OptionalText(QStringLiteral("%1 expense category.").arg(name));
        return form;
    });
}

// Donations find their fund by text, so those naming a fund that is also in the new list still
// match it after the swap.
QFuture<void> FundCategoryStore::replaceFundNames(const QStringList &names) const
{
    return replaceNames<Fund>(m_db, names, [](const QString &name) {
        FundsCompanion form;
        form.name = name;
        form.description = OptionalText(QStringLiteral("%1 church fund.").arg(name));
        form.quickbooksAccount = OptionalText(name);
        return form;
    });
}

} // namespace qf
