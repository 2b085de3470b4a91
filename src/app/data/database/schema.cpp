/*
 * Keeps the layout of the SQLite database as lists of column names with their definition texts,
 * and builds from them both the CREATE TABLE statements and the ALTER TABLE statements. A new
 * database gets its tables straight in their current form, while an older one is led through
 * numbered steps starting from the version it has. Since both ways share the same definitions, a
 * table made by an early step already has the later columns, so column steps look before they add.
 * The expenses table is the exception, with upgrade SQL of its own. Indexes come separately and
 * need the tables in place.
 */
#include "data/database/schema.h"

#include "base/domain/user_roles.h"
#include "data/database/db_context.h"
#include "data/security/password_hasher.h"
#include "data/settings/installation_settings.h"

#include <QHash>
#include <QPair>

namespace qf::schema {
namespace {

using ColumnDef = QPair<QString, QString>; // name, definition after the name

// Builds the definition of a flag column. The CHECK has to name the column itself, which is why
// the name is passed in again beside the list entry: boolColumn("active", 1) gives INTEGER NOT
// NULL DEFAULT 1 CHECK ("active" IN (0, 1)). A name that differs from the entry's would make the
// check test another column. The default also lets the column be added to a table that already has
// rows.
QString boolColumn(const QString &name, int defaultValue)
{
    return QStringLiteral("INTEGER NOT NULL DEFAULT %1 CHECK (\"%2\" IN (0, 1))").arg(defaultValue).arg(name);
}

// AUTOINCREMENT keeps SQLite from giving the id of a deleted row to a new one, so an old id kept
// elsewhere, such as activity_logs.user_id, cannot come to mean a different row.
const QString kId = QStringLiteral("INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT");
// Has no default, so a column defined this way can only be part of a new table: SQLite refuses
// ALTER TABLE ADD COLUMN for a NOT NULL column without a non-null default.
const QString kText = QStringLiteral("TEXT NOT NULL");
// Nullable, so it can be added to a filled table; the rows already there then read as NULL.
const QString kOptionalText = QStringLiteral("TEXT NULL");
// Times are stored as integers, so sorting and range searches compare numbers. Like kText it has
// no default and cannot be used for a column added by an upgrade step.
const QString kDateTime = QStringLiteral("INTEGER NOT NULL");
// NULL marks a row that belongs to no import. The column must stay nullable without a default,
// because version 15 adds it to existing tables, and with foreign keys enforced SQLite accepts an
// added REFERENCES column only if its default is NULL.
const QString kImportBatchReference = QStringLiteral("INTEGER NULL REFERENCES import_batches (id)");

// Kept apart from the table map because the twelve month columns come from a loop, which an
// initializer list cannot hold.
QList<ColumnDef> budgetLineColumns()
{
    QList<ColumnDef> columns = {
        {QStringLiteral("id"), kId},
        {QStringLiteral("fiscal_year"), QStringLiteral("INTEGER NOT NULL")},
        {QStringLiteral("kind"), QStringLiteral("TEXT NOT NULL CHECK (\"kind\" IN ('Income', 'Expense'))")},
        {QStringLiteral("category"), kText},
        {QStringLiteral("fund"), kOptionalText},
        {QStringLiteral("annual_amount"), QStringLiteral("REAL NOT NULL DEFAULT 0.0")},
        {QStringLiteral("monthly"), boolColumn(QStringLiteral("monthly"), 0)}};
    // The number is padded to two digits with a zero, so month 1 gives month_01 and month 12 gives
    // month_12. Code that builds these names itself has to pad in the same way.
    for (int month = 1; month <= 12; ++month)
        columns.append({QStringLiteral("month_%1").arg(month, 2, 10, QLatin1Char('0')),
                        QStringLiteral("REAL NOT NULL DEFAULT 0.0")});
    // Appended after the loop so that created_at stays the last column, as in most of the other
    // tables.
    columns.append({QStringLiteral("created_at"), kDateTime});
    return columns;
}

// Maps a table name to its columns, in the order CREATE TABLE writes them. A change here reaches
// new tables only, since existing ones are skipped by IF NOT EXISTS; a new column therefore also
// needs a step in upgrade(), and a new table needs an entry in tableNames() as well. The hash has
// no fixed order, so nothing should loop over it to create tables.
const QHash<QString, QList<ColumnDef>> &definitions()
{
    // Built on the first call and then shared. It copies the constants above, which are set up
    // during program start, so it must not be reached from the static initialization of another
    // source file, where they might still be empty.
    static const QHash<QString, QList<ColumnDef>> defs = {
        {QStringLiteral("donors"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("first_name"), kText},
          {QStringLiteral("last_name"), kText},
          {QStringLiteral("family_name"), kOptionalText},
          {QStringLiteral("envelope_number"), kOptionalText},
          {QStringLiteral("phone"), kOptionalText},
          {QStringLiteral("email"), kOptionalText},
          {QStringLiteral("address"), kOptionalText},
          {QStringLiteral("city"), kOptionalText},
          {QStringLiteral("state"), kOptionalText},
          {QStringLiteral("zip_code"), kOptionalText},
          {QStringLiteral("group_name"), kOptionalText},
          {QStringLiteral("notes"), kOptionalText},
          {QStringLiteral("active_donor"), boolColumn(QStringLiteral("active_donor"), 1)},
          {QStringLiteral("receive_statements"), boolColumn(QStringLiteral("receive_statements"), 1)},
          {QStringLiteral("tax_deductible"), boolColumn(QStringLiteral("tax_deductible"), 1)},
          {QStringLiteral("created_at"), kDateTime},
          {QStringLiteral("import_batch_id"), kImportBatchReference},
          {QStringLiteral("external_id"), kOptionalText}}},
        {QStringLiteral("categories"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("name"), kText},
          {QStringLiteral("description"), kOptionalText},
          {QStringLiteral("active"), boolColumn(QStringLiteral("active"), 1)},
          {QStringLiteral("created_at"), kDateTime}}},
        {QStringLiteral("expense_categories"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("name"), kText},
          {QStringLiteral("description"), kOptionalText},
          {QStringLiteral("active"), boolColumn(QStringLiteral("active"), 1)},
          {QStringLiteral("created_at"), kDateTime}}},
        {QStringLiteral("funds"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("name"), kText},
          {QStringLiteral("description"), kOptionalText},
          {QStringLiteral("quickbooks_account"), kOptionalText},
          {QStringLiteral("active"), boolColumn(QStringLiteral("active"), 1)},
          {QStringLiteral("created_at"), kDateTime}}},
        {QStringLiteral("users"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("full_name"), kText},
          {QStringLiteral("username"), QStringLiteral("TEXT NOT NULL UNIQUE")},
          {QStringLiteral("email"), kOptionalText},
          {QStringLiteral("password"), kText},
          {QStringLiteral("role"), QStringLiteral("TEXT NOT NULL DEFAULT 'Data Entry'")},
          {QStringLiteral("active"), boolColumn(QStringLiteral("active"), 1)},
          {QStringLiteral("created_at"), kDateTime}}},
        {QStringLiteral("activity_logs"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("user_id"), QStringLiteral("INTEGER NULL")},
          {QStringLiteral("user_name"), kOptionalText},
          {QStringLiteral("user_role"), kOptionalText},
          {QStringLiteral("module"), kText},
          {QStringLiteral("action"), kText},
          {QStringLiteral("details"), kOptionalText},
          {QStringLiteral("created_at"), kDateTime}}},
        {QStringLiteral("donations"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("donor_id"), QStringLiteral("INTEGER NOT NULL REFERENCES donors (id)")},
          {QStringLiteral("category_id"), QStringLiteral("INTEGER NULL REFERENCES categories (id)")},
          {QStringLiteral("amount"), QStringLiteral("REAL NOT NULL")},
          {QStringLiteral("fund"), QStringLiteral("TEXT NOT NULL DEFAULT 'General'")},
          {QStringLiteral("method"), QStringLiteral("TEXT NOT NULL DEFAULT 'Cash'")},
          {QStringLiteral("reference_number"), kOptionalText},
          {QStringLiteral("notes"), kOptionalText},
          {QStringLiteral("tax_deductible"), boolColumn(QStringLiteral("tax_deductible"), 1)},
          {QStringLiteral("receipt_generated"), boolColumn(QStringLiteral("receipt_generated"), 0)},
          {QStringLiteral("deposited"), boolColumn(QStringLiteral("deposited"), 0)},
          {QStringLiteral("is_special_donation"), boolColumn(QStringLiteral("is_special_donation"), 0)},
          {QStringLiteral("special_donation_name"), kOptionalText},
          {QStringLiteral("donation_date"), kDateTime},
          {QStringLiteral("created_at"), kDateTime},
          {QStringLiteral("import_batch_id"), kImportBatchReference},
          {QStringLiteral("external_id"), kOptionalText}}},
        {QStringLiteral("bank_deposits"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("deposit_date"), kDateTime},
          {QStringLiteral("bank_account"), kText},
          {QStringLiteral("description"), kOptionalText},
          {QStringLiteral("total_amount"), QStringLiteral("REAL NOT NULL DEFAULT 0.0")},
          {QStringLiteral("exported"), boolColumn(QStringLiteral("exported"), 0)},
          {QStringLiteral("created_at"), kDateTime}}},
        {QStringLiteral("bank_deposit_items"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("bank_deposit_id"),
           QStringLiteral("INTEGER NOT NULL REFERENCES bank_deposits (id)")},
          {QStringLiteral("donation_id"), QStringLiteral("INTEGER NOT NULL REFERENCES donations (id)")},
          {QStringLiteral("created_at"), kDateTime}}},
        {QStringLiteral("expenses"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("fund_id"), QStringLiteral("INTEGER NOT NULL REFERENCES funds (id)")},
          {QStringLiteral("bank_deposit_id"), QStringLiteral("INTEGER NULL REFERENCES bank_deposits (id)")},
          {QStringLiteral("category"), kText},
          {QStringLiteral("payee"), kText},
          {QStringLiteral("amount"), QStringLiteral("REAL NOT NULL")},
          {QStringLiteral("payment_method"), QStringLiteral("TEXT NOT NULL DEFAULT 'Cash'")},
          {QStringLiteral("check_number"), kOptionalText},
          {QStringLiteral("notes"), kOptionalText},
          {QStringLiteral("expense_date"), kDateTime},
          {QStringLiteral("created_at"), kDateTime}}},
        // One row per import from a file, so an import can be undone as a whole.
        {QStringLiteral("import_batches"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("kind"), kText},
          {QStringLiteral("file_name"), kText},
          {QStringLiteral("gift_count"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")},
          {QStringLiteral("donor_count"), QStringLiteral("INTEGER NOT NULL DEFAULT 0")},
          {QStringLiteral("total_amount"), QStringLiteral("REAL NOT NULL DEFAULT 0.0")},
          {QStringLiteral("user_name"), kOptionalText},
          {QStringLiteral("undone_at"), QStringLiteral("INTEGER NULL")},
          {QStringLiteral("created_at"), kDateTime}}},
        // The column mapping last used for a file layout (its header row).
        {QStringLiteral("import_layouts"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("header_key"), QStringLiteral("TEXT NOT NULL UNIQUE")},
          {QStringLiteral("mapping"), kText},
          {QStringLiteral("created_at"), kDateTime}}},
        // The approved budget: one line per fiscal year, kind ("Income" for a
        // donation category, "Expense" for an expense category), category name
        // and fund name (NULL for every fund). A yearly figure is spread evenly
        // over the months unless `monthly` is set, when month_01..month_12 hold it.
        {QStringLiteral("budget_lines"), budgetLineColumns()},
        // A donor's commitment to give `amount` to a fund in a fiscal year.
        {QStringLiteral("pledges"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("donor_id"), QStringLiteral("INTEGER NOT NULL REFERENCES donors (id)")},
          {QStringLiteral("fund"), QStringLiteral("TEXT NOT NULL DEFAULT 'General'")},
          {QStringLiteral("fiscal_year"), QStringLiteral("INTEGER NOT NULL")},
          {QStringLiteral("amount"), QStringLiteral("REAL NOT NULL")},
          {QStringLiteral("frequency"), kOptionalText},
          {QStringLiteral("notes"), kOptionalText},
          {QStringLiteral("created_at"), kDateTime}}},
        // What a fund held on the day the church started keeping it here;
        // only the gifts and expenses from that day on are added to it.
        {QStringLiteral("fund_opening_balances"),
         {{QStringLiteral("id"), kId},
          {QStringLiteral("fund_id"), QStringLiteral("INTEGER NOT NULL UNIQUE REFERENCES funds (id)")},
          {QStringLiteral("amount"), QStringLiteral("REAL NOT NULL")},
          {QStringLiteral("balance_date"), kDateTime},
          {QStringLiteral("created_at"), kDateTime}}},
    };
    return defs;
}

// Looks up the definition text for an ALTER TABLE. An unknown table ends in the same exception as
// an unknown column, because value() then returns an empty list and the loop has nothing to
// compare.
QString columnDefinition(const QString &table, const QString &column)
{
    for (const ColumnDef &def : definitions().value(table)) {
        if (def.first == column)
            return def.second;
    }
    // Reached only through a misspelt name in the code, not through the contents of a database,
    // hence a logic_error.
    throw std::logic_error("unknown column");
}

// Appends a column with its full definition unless the table already has it:
// a table created by an earlier step of the same upgrade is already current.
void addColumnIfMissing(DbContext &context, const QString &table, const QString &column)
{
    // This test is also false when the table itself does not exist, and the ALTER TABLE below then
    // fails. The step that creates the table has to come first.
    if (hasColumn(context, table, column))
        return;
    // For donations and deposited this gives ALTER TABLE "donations" ADD COLUMN "deposited"
    // INTEGER NOT NULL DEFAULT 0 CHECK ("deposited" IN (0, 1)), and rows already stored read as 0.
    // SQLite puts the new column last, so column positions in an upgraded file can differ from
    // those in a new one; read columns by name.
    context.execute(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" %3")
                        .arg(table, column, columnDefinition(table, column)));
}

// Does nothing if the table exists, even if its columns are older than the current definition;
// bringing those up to date is the work of addColumnIfMissing().
void createTable(DbContext &context, const QString &table)
{
    context.execute(createTableSql(table));
}

} // namespace

// Fixes the order in which createAllTables() works and must name the same tables as definitions().
// A table may stand before one it refers to, as donors does before import_batches: SQLite looks
// for the referenced table when rows are written, not when the table is created.
const QStringList &tableNames()
{
    static const QStringList names = {QStringLiteral("donors"),
                                      QStringLiteral("categories"),
                                      QStringLiteral("expense_categories"),
                                      QStringLiteral("funds"),
                                      QStringLiteral("users"),
                                      QStringLiteral("activity_logs"),
                                      QStringLiteral("donations"),
                                      QStringLiteral("bank_deposits"),
                                      QStringLiteral("bank_deposit_items"),
                                      QStringLiteral("expenses"),
                                      QStringLiteral("import_batches"),
                                      QStringLiteral("import_layouts"),
                                      QStringLiteral("budget_lines"),
                                      QStringLiteral("pledges"),
                                      QStringLiteral("fund_opening_balances")};
    return names;
}

// Joins the column list into one statement; a table with only id and name would end in ("id"
// INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL). The table must be a key of
// definitions(): for another name the list is empty and the result is not a valid statement, with
// no exception raised here.
QString createTableSql(const QString &table)
{
    QStringList columns;
    for (const ColumnDef &def : definitions().value(table))
        columns << QStringLiteral("\"%1\" %2").arg(def.first, def.second);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (%2)")
        .arg(table, columns.join(QStringLiteral(", ")));
}

// Reads the columns the open file really has, not those in definitions(). For a missing table
// SQLite returns no rows, so the answer is false rather than an error; ensureIndexes() relies on
// this.
bool hasColumn(DbContext &context, const QString &table, const QString &column)
{
    // table_info takes no parameters; the names come from this file only.
    SqlStatement statement = context.prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (statement.step()) {
        // A table_info row starts with the column's number, followed by its name, so the name is
        // at index 1. The comparison is case-sensitive.
        if (statement.text(1) == column)
            return true;
    }
    return false;
}

bool hasTable(DbContext &context, const QString &table)
{
    return context.scalarInt(
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
               {table}) > 0;
}

// Creates tables only; indexes and the first user need ensureIndexes() and seedDefaultAdminUser()
// afterwards. Running it again is harmless to existing tables, which are left as they are.
void createAllTables(DbContext &context)
{
    for (const QString &table : tableNames())
        createTable(context, table);
}

// Brings a file from schema version `from` up to version 16. The tests are separate ifs, not a
// chain, so each later step runs too: from 13 the steps for 14, 15 and 16 run, and from 16 none
// does. Steps must stay in ascending order, and a new one goes at the end with the next number. No
// step creates donors, so the file must already have it. The function opens no transaction and
// does not record the version reached.
void upgrade(DbContext &context, int from)
{
    // Creates donations with today's columns. Starting from version 1, the later column steps for
    // this table therefore find their columns present and do nothing.
    if (from < 2)
        createTable(context, QStringLiteral("donations"));
    if (from < 3)
        addColumnIfMissing(context, QStringLiteral("donations"), QStringLiteral("receipt_generated"));
    // Creates categories before the column that refers to it. category_id is nullable, so
    // donations made before categories existed keep NULL.
    if (from < 4) {
        createTable(context, QStringLiteral("categories"));
        addColumnIfMissing(context, QStringLiteral("donations"), QStringLiteral("category_id"));
    }
    if (from < 5)
        createTable(context, QStringLiteral("funds"));
    // Existing donations get deposited = 0 from the column default, so they count as not yet
    // deposited after the upgrade.
    if (from < 6) {
        addColumnIfMissing(context, QStringLiteral("donations"), QStringLiteral("deposited"));
        createTable(context, QStringLiteral("bank_deposits"));
        createTable(context, QStringLiteral("bank_deposit_items"));
    }
    if (from < 7)
        addColumnIfMissing(context, QStringLiteral("funds"), QStringLiteral("quickbooks_account"));
    // The table has to exist before the seeding, which counts its rows first.
    if (from < 8) {
        createTable(context, QStringLiteral("users"));
        seedDefaultAdminUser(context);
    }
    if (from < 9)
        createTable(context, QStringLiteral("activity_logs"));
    if (from < 10)
        addColumnIfMissing(context, QStringLiteral("donations"), QStringLiteral("is_special_donation"));
    if (from < 11)
        addColumnIfMissing(context, QStringLiteral("donations"), QStringLiteral("special_donation_name"));
    // Uses its own SQL instead of createTable() for the sake of the column order. The table made
    // here already has bank_deposit_id, so the step for version 14 changes only expenses tables
    // that existed before without it.
    if (from < 12)
        ensureExpensesTable(context);
    if (from < 13)
        createTable(context, QStringLiteral("expense_categories"));
    if (from < 14)
        ensureExpenseBankDepositColumn(context);
    // import_batches comes first because the import_batch_id columns added below refer to it.
    if (from < 15) {
        createTable(context, QStringLiteral("import_batches"));
        createTable(context, QStringLiteral("import_layouts"));
        // Both columns are nullable, so donors and donations entered before this version get NULL
        // and belong to no import.
        for (const char *table : {"donors", "donations"}) {
            addColumnIfMissing(context, QLatin1String(table), QStringLiteral("import_batch_id"));
            addColumnIfMissing(context, QLatin1String(table), QStringLiteral("external_id"));
        }
    }
    // Only whole tables are added here, so existing rows are not touched. donors and funds, which
    // they refer to, are there by this point.
    if (from < 16) {
        createTable(context, QStringLiteral("budget_lines"));
        createTable(context, QStringLiteral("pledges"));
        createTable(context, QStringLiteral("fund_opening_balances"));
    }
}

// Repeats the columns of the expenses entry in definitions() by hand, where bank_deposit_id
// follows fund_id instead. The two must be kept alike in everything but that order, and a column
// added to one is not added to the other.
void ensureExpensesTable(DbContext &context)
{
    // bank_deposit_id stands after payment_method here, as in the files of
    // earlier versions; an existing table is left as it is.
    context.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS \"expenses\" ("
                                   "\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                   "\"fund_id\" INTEGER NOT NULL REFERENCES funds (id), "
                                   "\"category\" TEXT NOT NULL, "
                                   "\"payee\" TEXT NOT NULL, "
                                   "\"amount\" REAL NOT NULL, "
                                   "\"payment_method\" TEXT NOT NULL DEFAULT 'Cash', "
                                   "\"bank_deposit_id\" INTEGER NULL REFERENCES bank_deposits (id), "
                                   "\"check_number\" TEXT NULL, "
                                   "\"notes\" TEXT NULL, "
                                   "\"expense_date\" INTEGER NOT NULL, "
                                   "\"created_at\" INTEGER NOT NULL)"));
}

// Needs the expenses table to exist: without it hasColumn() returns false and the ALTER TABLE
// fails. Expenses already stored get NULL, which links them to no deposit.
void ensureExpenseBankDepositColumn(DbContext &context)
{
    if (!hasColumn(context, QStringLiteral("expenses"), QStringLiteral("bank_deposit_id")))
        context.execute(QStringLiteral(
            "ALTER TABLE expenses ADD COLUMN bank_deposit_id INTEGER NULL REFERENCES bank_deposits(id)"));
}

// Must run after the tables are created or upgraded, since the indexes made without a test fail if
// their table or column is missing. It can be run repeatedly, but IF NOT EXISTS compares names
// only: an index whose columns change here needs a new name, or the old one dropped, to take
// effect in existing files.
void ensureIndexes(DbContext &context)
{
    context.execute(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS idx_donations_donation_date ON donations (donation_date)"));
    // SQLite does not index a REFERENCES column by itself, so without this finding one donor's
    // donations would read the whole table.
    context.execute(
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_donations_donor_id ON donations (donor_id)"));
    context.execute(
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_expenses_expense_date ON expenses (expense_date)"));
    // Covers the all-years fund balances (GROUP BY fund over every donation),
    // re-run after each donation is saved: ~0.1 s instead of ~1 s at a
    // million donations.
    context.execute(
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_donations_fund_amount ON donations (fund, amount)"));
    // The activity log page reads the newest entries a page at a time; ties in
    // time go by id, so both are in the index.
    context.execute(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS idx_activity_logs_created_at_id ON activity_logs (created_at, id)"));
    // The deposits page and the deposit details: the year's undeposited
    // donations, a deposit's items and a deposit's cash expenses.
    context.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_donations_deposited_donation_date "
                                   "ON donations (deposited, donation_date)"));
    context.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_bank_deposit_items_bank_deposit_id "
                                   "ON bank_deposit_items (bank_deposit_id)"));
    context.execute(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS idx_expenses_bank_deposit_id ON expenses (bank_deposit_id)"));
    // An import skips gifts whose transaction id came in before, and an undo
    // finds a batch's rows; most rows have neither, so the indexes are partial.
    // A file whose tables only look like ours (the restore check opens such
    // files to name what differs) may lack the columns: it then gets no index
    // here and the check names the missing column.
    if (hasColumn(context, QStringLiteral("donations"), QStringLiteral("external_id")))
        context.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_donations_external_id "
                                       "ON donations (external_id) WHERE external_id IS NOT NULL"));
    // The test also covers a file that has no donations table, as hasColumn() is false there too.
    // SQLite can use a partial index only if the query rules out NULL, which a search for one
    // batch id does.
    if (hasColumn(context, QStringLiteral("donations"), QStringLiteral("import_batch_id")))
        context.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_donations_import_batch_id "
                                       "ON donations (import_batch_id) WHERE import_batch_id IS NOT NULL"));
    // The budget page and every report read one fiscal year's lines and pledges.
    if (hasTable(context, QStringLiteral("budget_lines")))
        context.execute(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_budget_lines_fiscal_year ON budget_lines (fiscal_year)"));
    // fiscal_year comes first, so the index serves a search by year alone or by year and donor,
    // but not a direct search by donor alone.
    if (hasTable(context, QStringLiteral("pledges")))
        context.execute(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_pledges_fiscal_year ON pledges (fiscal_year, donor_id)"));
    if (hasColumn(context, QStringLiteral("donors"), QStringLiteral("import_batch_id")))
        context.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_donors_import_batch_id "
                                       "ON donors (import_batch_id) WHERE import_batch_id IS NOT NULL"));
}

// Adds a first administrator to an empty users table if an initial password is available. Needs
// the users table to exist; calling it again after a user was added changes nothing.
void seedDefaultAdminUser(DbContext &context)
{
    // Counts inactive users as well, so a database whose accounts are all switched off gets no new
    // administrator, and an existing admin account is not overwritten.
    if (context.scalarInt(QStringLiteral("SELECT count(*) FROM users")) > 0)
        return;
    const std::optional<QString> password = initialAdminPassword();
    if (!password)
        return; // no built-in password: the setup wizard creates the administrator
    // The password is hashed before it goes into the record, so the plain text is not written to
    // the table. The role is set explicitly because the column's own default is 'Data Entry'.
    UsersCompanion admin;
    admin.fullName = QStringLiteral("System Administrator");
    admin.username = QStringLiteral("admin");
    admin.email = OptionalText();
    admin.password = PasswordHasher::hash(*password);
    admin.role = user_roles::admin();
    admin.active = true;
    context.insert<User>(admin);
}

} // namespace qf::schema
