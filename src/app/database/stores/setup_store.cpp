/*
 * Counts what a database already holds and writes the setup wizard's three name lists into their
 * tables. One template does the writing for all three: each call supplies a lambda that turns a
 * name into that table's form, and the template fills in the fields they share. A single
 * keep-or-replace decision, taken at the start of the transaction, governs all three lists, so
 * they are either all rebuilt or all extended, and a failure undoes the whole change.
 */
#include "database/stores/setup_store.h"

#include "core/time/clock.h"
#include "database/app_database_jobs.h"
#include "database/stores/table.h"

#include <SQLiteCpp/Transaction.h>

#include <QSet>

namespace qf {
namespace {

QString nameKey(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

// Writes one list: replaced whole, or only the missing names added.
template <typename Row, typename MakeForm>
void applyList(DbContext &c, const QStringList &names, bool keepExisting, MakeForm makeForm)
{
    // Holds the keys of names already stored or just added, so a repeat within the list is skipped
    // in replace mode too: of "Tithes" and " tithes" only the first is inserted, spelled as given.
    QSet<QString> present;
    if (keepExisting) {
        for (const Row &row : c.selectRows<Row>(QString()))
            present.insert(nameKey(row.name));
    } else {
        c.execute(QStringLiteral("DELETE FROM %1").arg(detail::tableName<Row>()));
    }
    // Every name of the list gets the same creation time.
    const QDateTime now = Clock::now();
    for (const QString &name : names) {
        if (present.contains(nameKey(name)))
            continue;
        present.insert(nameKey(name));
        auto form = makeForm(name);
        form.active = true;
        form.createdAt = now;
        c.insert<Row>(form);
    }
}

} // namespace

QFuture<ExistingData> SetupStore::existingData() const
{
    return m_db.run<ExistingData>([](DbContext &c) {
        ExistingData data;
        data.users = c.scalarInt(QStringLiteral("SELECT count(*) FROM users"));
        data.donations = c.scalarInt(QStringLiteral("SELECT count(*) FROM donations"));
        data.expenses = c.scalarInt(QStringLiteral("SELECT count(*) FROM expenses"));
        return data;
    });
}

QFuture<bool> SetupStore::applySetupLists(const SetupLists &lists) const
{
    return m_db.run<bool>([lists](DbContext &c) {
        SQLite::Transaction transaction(c.db());
        // Read before the first list is written, inside the same transaction. User accounts don't
        // count here: a database with users but no donations or expenses still has its lists
        // replaced.
        const bool keep = c.scalarInt(QStringLiteral("SELECT EXISTS (SELECT 1 FROM donations) OR "
                                                     "EXISTS (SELECT 1 FROM expenses)")) != 0;
        applyList<Category>(c, lists.donationCategories, keep, [](const QString &name) {
            CategoriesCompanion form;
            form.name = name;
            form.description = OptionalText(QStringLiteral("%1 contribution category.").arg(name));
            return form;
        });
        applyList<ExpenseCategory>(c, lists.expenseCategories, keep, [](const QString &name) {
            ExpenseCategoriesCompanion form;
            form.name = name;
            form.description = OptionalText(QStringLiteral("%1 expense category.").arg(name));
            return form;
        });
        applyList<Fund>(c, lists.funds, keep, [](const QString &name) {
            FundsCompanion form;
            form.name = name;
            form.description = OptionalText(QStringLiteral("%1 church fund.").arg(name));
            form.quickbooksAccount = OptionalText(name);
            return form;
        });
        transaction.commit();
        return keep;
    });
}

} // namespace qf
