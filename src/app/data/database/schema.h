#pragma once

// Internal: table definitions, the create and upgrade hooks, the repairs run
// at every opening, and the seeding of the first administrator.

#include <QString>
#include <QStringList>

namespace qf {

class DbContext;

namespace schema {

// The tables in the order the database declares and creates them.
const QStringList &tableNames();
// CREATE TABLE IF NOT EXISTS for one table, exactly as its rows define it.
QString createTableSql(const QString &table);

bool hasColumn(DbContext &context, const QString &table, const QString &column);
bool hasTable(DbContext &context, const QString &table);

void createAllTables(DbContext &context);
// The version steps, each run when `from` is below its number.
void upgrade(DbContext &context, int from);
// Run at every opening, after create or upgrade.
void ensureExpensesTable(DbContext &context);
void ensureExpenseBankDepositColumn(DbContext &context);
// Indexes for year-scoped reads; idempotent, no table definition changes.
void ensureIndexes(DbContext &context);
// Inserts "admin" only when users is empty and the installation supplies an
// initial administrator password; the password is stored as a hash.
void seedDefaultAdminUser(DbContext &context);

} // namespace schema
} // namespace qf
