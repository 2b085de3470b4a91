#pragma once

// Internal to the stores: plain reads and writes of one table, named by its
// RowSchema, so no store types a table name for them.

#include "data/database/app_database_jobs.h"

namespace qf {

template <typename Row> class Table final
{
public:
    using Form = typename detail::RowSchema<Row>::Form;

    explicit Table(AppDatabase &db)
        : m_db(db)
    {}

    // Rows after `tail` (WHERE / ORDER BY clauses, values bound).
    QFuture<QList<Row>> select(const QString &tail, const QVariantList &arguments = {}) const
    {
        return m_db.run<QList<Row>>(
            [tail, arguments](DbContext &c) { return c.selectRows<Row>(tail, arguments); });
    }
    // The same, re-delivered after each commit that touched the table.
    LiveQuery<QList<Row>> *watch(QObject *owner, const QString &tail,
                                 const QVariantList &arguments = {}) const
    {
        return m_db.watch<QList<Row>>(owner, {detail::tableName<Row>()}, [tail, arguments](DbContext &c) {
            return c.selectRows<Row>(tail, arguments);
        });
    }
    // The writes take the activity entry that records them, if any (stored
    // in the same transaction, see AppDatabase::run).
    QFuture<RowId> insert(const Form &form, Activity activity = {}) const
    {
        return m_db.run<RowId>([form](DbContext &c) { return c.insert<Row>(form); }, std::move(activity));
    }
    // False when no row has its id.
    QFuture<bool> update(const Row &row, Activity activity = {}) const
    {
        return m_db.run<bool>([row](DbContext &c) { return c.replace(row); }, std::move(activity));
    }
    // The number of rows removed (0 or 1).
    QFuture<int> remove(RowId id, Activity activity = {}) const
    {
        return m_db.run<int>([id](DbContext &c) { return c.removeById<Row>(id); }, std::move(activity));
    }

private:
    AppDatabase &m_db;
};

} // namespace qf
