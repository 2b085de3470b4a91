/*
 * Checks what opening a database does to its file: creating the version 16 schema, upgrading files
 * of versions 1 to 15, seeding an administrator, copying a legacy file, and refusing files that
 * are too new or not SQLite. buildFixture() writes older files through its own SQLite connection,
 * and columnsOf() reads the result back for comparison with expectedTables(), the one reference
 * for columns. Files must be in place before a test's first database operation, since that
 * operation is expected to open and upgrade them. Stores then show that the data survived and that
 * the upgraded tables can be used.
 */
#include "data/database/database_file_check.h"
#include "data/database/database_test_support.h"
#include "data/security/password_hasher.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/import_store.h"
#include "data/stores/user_activity_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

using namespace qf;
using namespace qf::test;

namespace {

// name type notnull default pk, as PRAGMA table_info reports them.
QStringList columnsOf(AppDatabase &db, const QString &table)
{
    QStringList columns;
    const auto rows = await(db.customSelect(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)));
    for (const QVariantList &row : rows) {
        // The default arrives as SQL text, so strings keep their quotes: fund gives "fund TEXT 1
        // 'General' 0", while a column without a default gives "-" in that place.
        columns << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(row[1].toString(), row[2].toString(), row[3].toString(),
                            row[4].isNull() ? QStringLiteral("-") : row[4].toString(), row[5].toString());
    }
    return columns;
}

// The version 16 columns written out by hand, so that the schema is compared with something other
// than itself. A schema change needs its counterpart here, in creation order: the test of a new
// database compares the order too, while the upgrade test sorts both sides. The map iterates by
// table name, so the order of the tables is checked separately.
const QMap<QString, QStringList> &expectedTables()
{
    // Built on the first call and returned by reference. Loops call expectedTables() once for
    // begin() and once for end(), which is valid only because both calls give the same map.
    static const QMap<QString, QStringList> tables = {
        {QStringLiteral("donors"),
         {"id INTEGER 1 - 1", "first_name TEXT 1 - 0", "last_name TEXT 1 - 0", "family_name TEXT 0 - 0",
          "envelope_number TEXT 0 - 0", "phone TEXT 0 - 0", "email TEXT 0 - 0", "address TEXT 0 - 0",
          "city TEXT 0 - 0", "state TEXT 0 - 0", "zip_code TEXT 0 - 0", "group_name TEXT 0 - 0",
          "notes TEXT 0 - 0", "active_donor INTEGER 1 1 0", "receive_statements INTEGER 1 1 0",
          "tax_deductible INTEGER 1 1 0", "created_at INTEGER 1 - 0", "import_batch_id INTEGER 0 - 0",
          "external_id TEXT 0 - 0"}},
        {QStringLiteral("categories"),
         {"id INTEGER 1 - 1", "name TEXT 1 - 0", "description TEXT 0 - 0", "active INTEGER 1 1 0",
          "created_at INTEGER 1 - 0"}},
        {QStringLiteral("expense_categories"),
         {"id INTEGER 1 - 1", "name TEXT 1 - 0", "description TEXT 0 - 0", "active INTEGER 1 1 0",
          "created_at INTEGER 1 - 0"}},
        {QStringLiteral("funds"),
         {"id INTEGER 1 - 1", "name TEXT 1 - 0", "description TEXT 0 - 0", "quickbooks_account TEXT 0 - 0",
          "active INTEGER 1 1 0", "created_at INTEGER 1 - 0"}},
        {QStringLiteral("users"),
         {"id INTEGER 1 - 1", "full_name TEXT 1 - 0", "username TEXT 1 - 0", "email TEXT 0 - 0",
          "password TEXT 1 - 0", "role TEXT 1 'Data Entry' 0", "active INTEGER 1 1 0",
          "created_at INTEGER 1 - 0"}},
        {QStringLiteral("activity_logs"),
         {"id INTEGER 1 - 1", "user_id INTEGER 0 - 0", "user_name TEXT 0 - 0", "user_role TEXT 0 - 0",
          "module TEXT 1 - 0", "action TEXT 1 - 0", "details TEXT 0 - 0", "created_at INTEGER 1 - 0"}},
        {QStringLiteral("donations"),
         {"id INTEGER 1 - 1", "donor_id INTEGER 1 - 0", "category_id INTEGER 0 - 0", "amount REAL 1 - 0",
          "fund TEXT 1 'General' 0", "method TEXT 1 'Cash' 0", "reference_number TEXT 0 - 0",
          "notes TEXT 0 - 0", "tax_deductible INTEGER 1 1 0", "receipt_generated INTEGER 1 0 0",
          "deposited INTEGER 1 0 0", "is_special_donation INTEGER 1 0 0", "special_donation_name TEXT 0 - 0",
          "donation_date INTEGER 1 - 0", "created_at INTEGER 1 - 0", "import_batch_id INTEGER 0 - 0",
          "external_id TEXT 0 - 0"}},
        {QStringLiteral("bank_deposits"),
         {"id INTEGER 1 - 1", "deposit_date INTEGER 1 - 0", "bank_account TEXT 1 - 0",
          "description TEXT 0 - 0", "total_amount REAL 1 0.0 0", "exported INTEGER 1 0 0",
          "created_at INTEGER 1 - 0"}},
        {QStringLiteral("bank_deposit_items"),
         {"id INTEGER 1 - 1", "bank_deposit_id INTEGER 1 - 0", "donation_id INTEGER 1 - 0",
          "created_at INTEGER 1 - 0"}},
        {QStringLiteral("expenses"),
         {"id INTEGER 1 - 1", "fund_id INTEGER 1 - 0", "bank_deposit_id INTEGER 0 - 0", "category TEXT 1 - 0",
          "payee TEXT 1 - 0", "amount REAL 1 - 0", "payment_method TEXT 1 'Cash' 0",
          "check_number TEXT 0 - 0", "notes TEXT 0 - 0", "expense_date INTEGER 1 - 0",
          "created_at INTEGER 1 - 0"}},
        {QStringLiteral("import_batches"),
         {"id INTEGER 1 - 1", "kind TEXT 1 - 0", "file_name TEXT 1 - 0", "gift_count INTEGER 1 0 0",
          "donor_count INTEGER 1 0 0", "total_amount REAL 1 0.0 0", "user_name TEXT 0 - 0",
          "undone_at INTEGER 0 - 0", "created_at INTEGER 1 - 0"}},
        {QStringLiteral("import_layouts"),
         {"id INTEGER 1 - 1", "header_key TEXT 1 - 0", "mapping TEXT 1 - 0", "created_at INTEGER 1 - 0"}},
        {QStringLiteral("budget_lines"),
         {"id INTEGER 1 - 1",      "fiscal_year INTEGER 1 - 0", "kind TEXT 1 - 0",
          "category TEXT 1 - 0",   "fund TEXT 0 - 0",           "annual_amount REAL 1 0.0 0",
          "monthly INTEGER 1 0 0", "month_01 REAL 1 0.0 0",     "month_02 REAL 1 0.0 0",
          "month_03 REAL 1 0.0 0", "month_04 REAL 1 0.0 0",     "month_05 REAL 1 0.0 0",
          "month_06 REAL 1 0.0 0", "month_07 REAL 1 0.0 0",     "month_08 REAL 1 0.0 0",
          "month_09 REAL 1 0.0 0", "month_10 REAL 1 0.0 0",     "month_11 REAL 1 0.0 0",
          "month_12 REAL 1 0.0 0", "created_at INTEGER 1 - 0"}},
        {QStringLiteral("pledges"),
         {"id INTEGER 1 - 1", "donor_id INTEGER 1 - 0", "fund TEXT 1 'General' 0",
          "fiscal_year INTEGER 1 - 0", "amount REAL 1 - 0", "frequency TEXT 0 - 0", "notes TEXT 0 - 0",
          "created_at INTEGER 1 - 0"}},
        {QStringLiteral("fund_opening_balances"),
         {"id INTEGER 1 - 1", "fund_id INTEGER 1 - 0", "amount REAL 1 - 0", "balance_date INTEGER 1 - 0",
          "created_at INTEGER 1 - 0"}},
    };
    return tables;
}

// Must run before the first database operation of a test, because seeding happens at opening. It
// returns void because ASSERT_TRUE needs that, and a failed assertion leaves only this helper, not
// the calling test. Unlike buildFixture(), it does not create the folder of the path.
void writeInstallationPassword(const QString &path, const QByteArray &json)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
}

// A database file as the program of schema version `version` left it.
void buildFixture(const QString &path, int version, bool v9HasSpecialColumn = false)
{
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // This connection is local, so it is closed on return and leaves no lock for the database
    // under test to meet.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Builds a flag column as SQL text: bool_("active", 1) gives active INTEGER NOT NULL DEFAULT 1
    // CHECK (active IN (0, 1)). The default is also what lets ALTER TABLE add the column, since
    // SQLite refuses a new NOT NULL column without one.
    const auto bool_ = [](const char *name, int def) {
        return std::string(name) + " INTEGER NOT NULL DEFAULT " + std::to_string(def) + " CHECK (" + name +
               " IN (0, 1))";
    };
    // The starting point of version 1. The blocks below are cumulative and must stay in rising
    // order, as later ones alter tables made by earlier ones. Version 4, for example, runs the
    // steps for 2, 3 and 4 and ends with donors, donations and categories. These statements
    // describe old files, so a new schema version adds a block and leaves the others alone.
    db.exec("CREATE TABLE donors (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL, "
            "last_name TEXT NOT NULL, family_name TEXT NULL, envelope_number TEXT NULL, phone TEXT NULL, "
            "email TEXT NULL, address TEXT NULL, city TEXT NULL, state TEXT NULL, zip_code TEXT NULL, "
            "group_name TEXT NULL, notes TEXT NULL, " +
            bool_("active_donor", 1) + ", " + bool_("receive_statements", 1) + ", " +
            bool_("tax_deductible", 1) + ", created_at INTEGER NOT NULL)");
    // The first row of an AUTOINCREMENT table gets id 1, which the donation below and the import
    // test use as their donor id.
    db.exec("INSERT INTO donors (first_name, last_name, created_at) VALUES ('Ada', 'Lovelace', 1700000000)");
    if (version >= 2) {
        db.exec(
            "CREATE TABLE donations (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, donor_id INTEGER NOT "
            "NULL "
            "REFERENCES donors (id), amount REAL NOT NULL, fund TEXT NOT NULL DEFAULT 'General', method TEXT "
            "NOT NULL DEFAULT 'Cash', reference_number TEXT NULL, notes TEXT NULL, " +
            bool_("tax_deductible", 1) + ", donation_date INTEGER NOT NULL, created_at INTEGER NOT NULL)");
        // Inserted before the later ALTER TABLE steps, so this row takes the defaults of the
        // columns they add, as a real old row would. The amount 42.5 has an exact binary form, so
        // tests can compare it with plain equality.
        db.exec("INSERT INTO donations (donor_id, amount, fund, donation_date, created_at) "
                "VALUES (1, 42.5, 'Building', 1700000000, 1700000000)");
    }
    if (version >= 3)
        db.exec("ALTER TABLE donations ADD COLUMN " + bool_("receipt_generated", 0));
    if (version >= 4) {
        db.exec("CREATE TABLE categories (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
                "description TEXT NULL, " +
                bool_("active", 1) + ", created_at INTEGER NOT NULL)");
        // Existing donations get NULL here, which is why the column has to be nullable.
        db.exec("ALTER TABLE donations ADD COLUMN category_id INTEGER NULL REFERENCES categories (id)");
    }
    // quickbooks_account is absent on purpose: it arrives with version 7, so files of versions 5
    // and 6 have funds without it.
    if (version >= 5)
        db.exec("CREATE TABLE funds (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
                "description TEXT NULL, " +
                bool_("active", 1) + ", created_at INTEGER NOT NULL)");
    if (version >= 6) {
        db.exec("ALTER TABLE donations ADD COLUMN " + bool_("deposited", 0));
        db.exec(
            "CREATE TABLE bank_deposits (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, deposit_date INTEGER "
            "NOT NULL, bank_account TEXT NOT NULL, description TEXT NULL, total_amount REAL NOT NULL DEFAULT "
            "0.0, " +
            bool_("exported", 0) + ", created_at INTEGER NOT NULL)");
        db.exec(
            "CREATE TABLE bank_deposit_items (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, bank_deposit_id "
            "INTEGER NOT NULL, donation_id INTEGER NOT NULL, created_at INTEGER NOT NULL)");
    }
    if (version >= 7)
        db.exec("ALTER TABLE funds ADD COLUMN quickbooks_account TEXT NULL");
    if (version >= 8)
        db.exec("CREATE TABLE users (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, full_name TEXT NOT NULL, "
                "username TEXT NOT NULL UNIQUE, email TEXT NULL, password TEXT NOT NULL, role TEXT NOT NULL "
                "DEFAULT 'Data Entry', " +
                bool_("active", 1) + ", created_at INTEGER NOT NULL)");
    if (version >= 9)
        db.exec(
            "CREATE TABLE activity_logs (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, user_id INTEGER "
            "NULL, "
            "user_name TEXT NULL, user_role TEXT NULL, module TEXT NOT NULL, action TEXT NOT NULL, details "
            "TEXT NULL, created_at INTEGER NOT NULL)");
    // Version 9 files exist in two shapes, with and without this column. The flag picks the shape
    // for version 9 and has no effect on other versions, because from 10 on the column is added
    // anyway.
    if (version >= 10 || (version == 9 && v9HasSpecialColumn))
        db.exec("ALTER TABLE donations ADD COLUMN " + bool_("is_special_donation", 0));
    if (version >= 11)
        db.exec("ALTER TABLE donations ADD COLUMN special_donation_name TEXT NULL");
    if (version >= 12)
        db.exec(
            "CREATE TABLE expenses (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, fund_id INTEGER NOT NULL, "
            "category TEXT NOT NULL, payee TEXT NOT NULL, amount REAL NOT NULL, payment_method TEXT NOT NULL "
            "DEFAULT 'Cash', check_number TEXT NULL, notes TEXT NULL, expense_date INTEGER NOT NULL, "
            "created_at INTEGER NOT NULL)");
    if (version >= 13)
        db.exec(
            "CREATE TABLE expense_categories (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT "
            "NULL, description TEXT NULL, " +
            bool_("active", 1) + ", created_at INTEGER NOT NULL)");
    // Version 14 differs from 13 by this one column, which lets a test build a version 13 file and
    // merely stamp it 14.
    if (version >= 14)
        db.exec("ALTER TABLE expenses ADD COLUMN bank_deposit_id INTEGER NULL REFERENCES bank_deposits(id)");
    if (version >= 15) {
        db.exec(
            "CREATE TABLE import_batches (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, kind TEXT NOT "
            "NULL, file_name TEXT NOT NULL, gift_count INTEGER NOT NULL DEFAULT 0, donor_count INTEGER NOT "
            "NULL DEFAULT 0, total_amount REAL NOT NULL DEFAULT 0.0, user_name TEXT NULL, undone_at "
            "INTEGER NULL, created_at INTEGER NOT NULL)");
        db.exec("CREATE TABLE import_layouts (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, header_key TEXT "
                "NOT NULL UNIQUE, mapping TEXT NOT NULL, created_at INTEGER NOT NULL)");
        // SQLite adds one column per ALTER TABLE, so each table needs two statements. Both columns
        // are nullable, because rows from before the import feature have no batch and no outside
        // id.
        for (const char *table : {"donors", "donations"}) {
            db.exec(std::string("ALTER TABLE ") + table +
                    " ADD COLUMN import_batch_id INTEGER NULL REFERENCES import_batches (id)");
            db.exec(std::string("ALTER TABLE ") + table + " ADD COLUMN external_id TEXT NULL");
        }
    }
    db.exec("PRAGMA user_version = " + std::to_string(version));
}

// Reads the raw bytes for before-and-after comparisons. A file that cannot be opened gives an
// empty array, the same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Adds nothing to DatabaseTest, but gives these tests their own suite name.
class SchemaTest : public DatabaseTest
{
};

TEST_F(SchemaTest, NewDatabaseHasEveryTableExactlyAndVersion16)
{
    EXPECT_EQ(await(db().schemaVersion()), 16);
    // The name filter drops SQLite's own tables, such as sqlite_sequence, which AUTOINCREMENT
    // brings along. Ordering by rowid gives the order of creation, so the list below checks that
    // order as well.
    const auto tables = await(db().customSelect(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")));
    QStringList names;
    for (const auto &row : tables)
        names << row[0].toString();
    EXPECT_EQ(names,
              (QStringList{"donors", "categories", "expense_categories", "funds", "users", "activity_logs",
                           "donations", "bank_deposits", "bank_deposit_items", "expenses", "import_batches",
                           "import_layouts", "budget_lines", "pledges", "fund_opening_balances"}));
    // Compared unsorted, so a column in the wrong place fails here even if its definition is
    // right.
    for (auto it = expectedTables().begin(); it != expectedTables().end(); ++it)
        EXPECT_EQ(columnsOf(db(), it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(db().databasePath(), databasePath());
}

TEST_F(SchemaTest, ConstraintsHold)
{
    // Boolean CHECK, unique user name byte for byte, AUTOINCREMENT never reuses ids.
    EXPECT_NE(failureOf(db().customStatement(
                  QStringLiteral("INSERT INTO categories (name, active, created_at) VALUES ('x', 2, 0)"))),
              "");
    // Three inserts show the rule: "admin" is stored, "Admin" is stored beside it because the
    // comparison is case-sensitive, and the second "Admin" fails as a duplicate.
    UsersCompanion user;
    user.fullName = QStringLiteral("A");
    user.username = QStringLiteral("admin");
    user.password = QStringLiteral("h");
    await(UserActivityStore(db()).insertUser(user));
    user.username = QStringLiteral("Admin");
    EXPECT_NO_THROW(await(UserActivityStore(db()).insertUser(user)));
    EXPECT_NE(failureOf(UserActivityStore(db()).insertUser(user)), "");

    // The deleted fund had the highest id, which a plain INTEGER PRIMARY KEY would hand out again.
    // Only AUTOINCREMENT makes the second id greater than the first, so an old reference cannot
    // come to mean a new fund.
    FundsCompanion fund;
    fund.name = QStringLiteral("General");
    const RowId first = await(FundCategoryStore(db()).insertFund(fund));
    await(FundCategoryStore(db()).deleteFund(first));
    EXPECT_GT(await(FundCategoryStore(db()).insertFund(fund)), first);
}

TEST_F(SchemaTest, IndexesForYearQueriesExist)
{
    // The expected list is in alphabetical order to match ORDER BY name, so a new index must be
    // entered at its sorted place. Index names need the idx_ prefix to be seen here.
    const auto rows = await(db().customSelect(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY name")));
    QStringList names;
    for (const auto &row : rows)
        names << row[0].toString();
    EXPECT_EQ(names, (QStringList{"idx_activity_logs_created_at_id", "idx_bank_deposit_items_bank_deposit_id",
                                  "idx_budget_lines_fiscal_year", "idx_donations_deposited_donation_date",
                                  "idx_donations_donation_date", "idx_donations_donor_id",
                                  "idx_donations_external_id", "idx_donations_fund_amount",
                                  "idx_donations_import_batch_id", "idx_donors_import_batch_id",
                                  "idx_expenses_bank_deposit_id", "idx_expenses_expense_date",
                                  "idx_pledges_fiscal_year"}));
}

TEST_F(SchemaTest, NoInstallationPasswordMeansNoSeededUser)
{
    // Reading the users is the first operation, so it also opens and creates the database; with no
    // installation file present, that opening has to leave the table empty.
    EXPECT_TRUE(await(UserActivityStore(db()).getAllUsers()).isEmpty());
}

TEST_F(SchemaTest, InstallationPasswordSeedsOneHashedAdmin)
{
    // The spaces around the password are deliberate: the check below uses the text without them,
    // so it passes only if seeding trims the value before hashing it.
    writeInstallationPassword(installationFile(), R"({"initialAdminPassword": "  s3cret-Pass  "})");
    const QList<User> users = await(UserActivityStore(db()).getAllUsers());
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].username, "admin");
    EXPECT_EQ(users[0].fullName, "System Administrator");
    EXPECT_EQ(users[0].role, "Admin");
    EXPECT_TRUE(users[0].active);
    EXPECT_FALSE(users[0].email.has_value());
    // The stored text must be a hash, and verify() must match it, which together show that the
    // password is neither kept in plain form nor hashed with its spaces.
    EXPECT_TRUE(PasswordHasher::isHash(users[0].password));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("s3cret-Pass"), users[0].password).matched);

    // A second opening does not seed again.
    reopen();
    EXPECT_EQ(await(UserActivityStore(db()).getAllUsers()).size(), 1);
}

TEST_F(SchemaTest, BlankInstallationPasswordSeedsNobody)
{
    // Trimming leaves nothing of this value, and an empty result must count as no password instead
    // of seeding an account with an empty one.
    writeInstallationPassword(installationFile(), R"({"initialAdminPassword": "   "})");
    EXPECT_TRUE(await(UserActivityStore(db()).getAllUsers()).isEmpty());
}

TEST_F(SchemaTest, UpgradeFromVersion7SeedsAdminOnlyWithInstallationPassword)
{
    // Version 7 is the last one without a users table, so the upgrade has to create the table and
    // seed it. The opposite case, an upgrade without an installation file, is covered by
    // UpgradeTest.
    buildFixture(databasePath(), 7);
    writeInstallationPassword(installationFile(), R"({"initialAdminPassword": "changeme1"})");
    const QList<User> users = await(UserActivityStore(db()).getAllUsers());
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].username, "admin");
    EXPECT_EQ(users[0].role, "Admin");
}

// The parameter is the schema version of the file to start from. It needs a class of its own
// because TEST_P takes its values through WithParamInterface.
class UpgradeTest : public DatabaseTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(UpgradeTest, ReachesVersion16WithEveryColumnAndKeepsData)
{
    const int version = GetParam();
    // The old file must be there before schemaVersion() below, which is the first operation and
    // therefore runs the upgrade.
    buildFixture(databasePath(), version);
    EXPECT_EQ(await(db().schemaVersion()), 16);
    for (auto it = expectedTables().begin(); it != expectedTables().end(); ++it) {
        QStringList actual = columnsOf(db(), it.key());
        QStringList expected = it.value();
        // Added columns are appended, so compare without order.
        actual.sort();
        // Sorting hides only the order. A missing, extra or differently defined column still
        // changes the list and fails.
        expected.sort();
        EXPECT_EQ(actual, expected) << "table " << it.key().toStdString() << " from version " << version;
    }
    const QList<Donor> donors = await(DonorStore(db()).getAllDonors());
    ASSERT_EQ(donors.size(), 1);
    EXPECT_EQ(donors[0].firstName, "Ada");
    // A version 1 file has no donations table, so there is no earlier gift to look for.
    if (version >= 2) {
        const QList<Donation> donations = await(DonationStore(db()).getAllDonations());
        ASSERT_EQ(donations.size(), 1);
        EXPECT_EQ(donations[0].amount, 42.5);
        EXPECT_EQ(donations[0].fund, "Building");
        // Files of versions 2 to 5 had no deposited column, and is_special_donation came with
        // version 10. For those files, false shows that the upgrade filled the old row with the
        // default.
        EXPECT_FALSE(donations[0].deposited);
        EXPECT_FALSE(donations[0].isSpecialDonation);
        EXPECT_EQ(donations[0].donationDate.toSecsSinceEpoch(), 1700000000);
    }
    // No installation file was written, so even upgrades from versions 1 to 7, which create the
    // users table, must not add an account.
    EXPECT_TRUE(await(UserActivityStore(db()).getAllUsers()).isEmpty());
}

// The end of Range is exclusive, so this runs versions 1 to 15. When the schema version rises,
// raise the end with it and give buildFixture() a step for version 16.
INSTANTIATE_TEST_SUITE_P(EveryOlderVersion, UpgradeTest, ::testing::Range(1, 16));

TEST_F(SchemaTest, OlderBackupsPassTheRestoreCheckAndTakeAnImportOnceUpgraded)
{
    // A backup is checked in its old form, before any upgrade, so the check has to accept files
    // that lack later tables: version 1 holds only donors. Each version gets its own file name, so
    // no fixture is built over another.
    for (const int version : {1, 9, 13, 14, 15}) {
        const QString backup = m_dirs.root() + QStringLiteral("/backup_v%1.sqlite").arg(version);
        buildFixture(backup, version);
        EXPECT_NO_THROW(checkDatabaseFile(backup)) << "version " << version;
    }
    // Version 14 is the last one without the import tables and columns, so the import below works
    // only if the upgrade has added them.
    buildFixture(databasePath(), 14);
    ImportPlan plan;
    plan.kind = QStringLiteral("Gifts");
    plan.fileName = QStringLiteral("week.csv");
    ImportGift gift;
    // The donor that buildFixture() inserted.
    gift.donorId = RowId(1);
    gift.amount = 20.0;
    gift.fund = QStringLiteral("Building");
    gift.method = QStringLiteral("Online");
    gift.externalId = OptionalText(QStringLiteral("T-1"));
    gift.date = QDateTime(QDate(2025, 3, 2), QTime(10, 0));
    plan.gifts = {gift};
    plan.logEntry.module = QStringLiteral("Import");
    plan.logEntry.action = QStringLiteral("Import Gifts");
    const ImportOutcome outcome = await(ImportStore(db()).commitImport(plan));
    EXPECT_EQ(outcome.giftsStored, 1);
    // One gift from the fixture and one from the import.
    EXPECT_EQ(await(DonationStore(db()).getAllDonations()).size(), 2);
    ActivityLogsCompanion undo;
    undo.module = QStringLiteral("Import");
    undo.action = QStringLiteral("Undo Import");
    // The batch id from the import's outcome ties the undo to the gifts of that import.
    await(ImportStore(db()).undoImport(outcome.batchId, undo));
    const QList<Donation> left = await(DonationStore(db()).getAllDonations());
    ASSERT_EQ(left.size(), 1); // the gift the file had before the upgrade
    EXPECT_EQ(left[0].amount, 42.5);
    // The upgrade adds import_batch_id without a value, so the older gift belongs to no batch and
    // the undo has to pass it by.
    EXPECT_FALSE(left[0].importBatchId.has_value());
}

TEST_F(SchemaTest, Version9WithSpecialColumnIsNotAlteredForIt)
{
    // Adding a column that exists is an error in SQLite, so the upgrade cannot rely on version 9
    // alone and must allow for the column being there.
    buildFixture(databasePath(), 9, /*v9HasSpecialColumn=*/true);
    EXPECT_EQ(await(db().schemaVersion()), 16);
    const QStringList columns = columnsOf(db(), QStringLiteral("donations"));
    // The filter matches part of a string, but special_donation_name lacks the "is_" and is not
    // counted, so 1 means that the column is there exactly once.
    EXPECT_EQ(columns.filter(QStringLiteral("is_special_donation")).size(), 1);
    // Columns are appended, so the tail shows what the upgrade added last, in order: the version
    // 11 name, then the two import columns of version 15.
    EXPECT_EQ(columns.mid(columns.size() - 3),
              (QStringList{"special_donation_name TEXT 0 - 0", "import_batch_id INTEGER 0 - 0",
                           "external_id TEXT 0 - 0"}));
}

TEST_F(SchemaTest, Version14WithoutExpenseDepositColumnGainsItAtOpening)
{
    // The tables of version 13 under the number 14 make a file whose version promises a column it
    // lacks. An upgrade guided by the number alone would skip the step that adds it. The inner
    // block closes the raw connection before the database opens the file.
    buildFixture(databasePath(), 13);
    {
        SQLite::Database raw(databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("PRAGMA user_version = 14");
    }
    EXPECT_TRUE(columnsOf(db(), QStringLiteral("expenses")).contains("bank_deposit_id INTEGER 0 - 0"));
}

TEST_F(SchemaTest, NewerVersionIsRefusedAndLeftUntouched)
{
    buildFixture(databasePath(), 13);
    {
        SQLite::Database raw(databasePath().toStdString(), SQLite::OPEN_READWRITE);
        // Taken from the constant, so the file stays one version too new when the schema version
        // rises.
        raw.exec("PRAGMA user_version = " + std::to_string(AppDatabase::kSchemaVersion + 1));
    }
    // Read after the raw connection has closed, so the bytes include the new version number and
    // differ later only if opening the file changes it.
    const QByteArray before = fileBytes(databasePath());
    EXPECT_EQ(failureOf(DonorStore(db()).getAllDonors()),
              "This database was created by a newer version of Quillmoor Finance.");
    // Every later operation fails the same way; the file keeps its bytes.
    FundsCompanion fund;
    fund.name = QStringLiteral("X");
    EXPECT_EQ(failureOf(FundCategoryStore(db()).insertFund(fund)),
              "This database was created by a newer version of Quillmoor Finance.");
    EXPECT_EQ(fileBytes(databasePath()), before);
}

TEST_F(SchemaTest, FileThatIsNotSqliteFailsAndIsLeftUntouched)
{
    // QFile does not create folders, and no database operation has run yet in this test.
    QDir().mkpath(m_dirs.internalDir());
    // The text is 46 bytes long, so 100 copies make 4600 bytes, well past the 100-byte header of
    // an SQLite file. The file is thus refused for its content, not for being empty or short.
    const QByteArray junk = QByteArray("These are not the donors you are looking for.\n").repeated(100);
    {
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    const std::string error = failureOf(DonorStore(db()).getAllDonors());
    EXPECT_NE(error.find("is not a Quillmoor Finance database"), std::string::npos) << error;
    EXPECT_EQ(fileBytes(databasePath()), junk);
}

TEST_F(SchemaTest, LegacyDatabaseIsCopiedOnceAndUsed)
{
    // The database object goes first, so that the one made by reopen() is the first to meet the
    // legacy file.
    m_db.reset();
    const QString legacy = QDir(m_dirs.documentsDir()).filePath(QStringLiteral("quillmoor_finance.sqlite"));
    buildFixture(legacy, 13);
    reopen();
    // The single donor comes from the fixture, so the data was taken over from the legacy file and
    // not started afresh.
    EXPECT_EQ(await(DonorStore(db()).getAllDonors()).size(), 1);
    EXPECT_TRUE(QFile::exists(databasePath()));
    EXPECT_TRUE(QFile::exists(legacy));

    // The internal copy is the one used from now on.
    DonorsCompanion donor;
    donor.firstName = QStringLiteral("Grace");
    donor.lastName = QStringLiteral("Hopper");
    await(DonorStore(db()).insertDonor(donor));
    reopen();
    // The legacy file still holds one donor. Had this opening copied it again, the count would be
    // back at 1.
    EXPECT_EQ(await(DonorStore(db()).getAllDonors()).size(), 2);
    // Opened read-only, so the check cannot itself change the file. Its one donor shows that the
    // insert went to the copy.
    SQLite::Database raw(legacy.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(raw.execAndGet("SELECT count(*) FROM donors").getInt(), 1);
}

TEST_F(SchemaTest, ConnectionRunsDefensiveWithUntrustedSchemaAndRollbackJournal)
{
    EXPECT_EQ(await(db().customSelect(QStringLiteral("PRAGMA trusted_schema")))[0][0].toInt(), 0);
    // "delete" is SQLite's rollback journal, which is removed after each transaction, so the data
    // does not depend on a separate write-ahead log file.
    EXPECT_EQ(await(db().customSelect(QStringLiteral("PRAGMA journal_mode")))[0][0].toString(), "delete");
    // With enforcement off, the REFERENCES clauses in the schema do not stop a delete or insert;
    // code that needs such a rule has to keep it itself.
    EXPECT_EQ(await(db().customSelect(QStringLiteral("PRAGMA foreign_keys")))[0][0].toInt(), 0);
    // Defensive mode refuses writes to the schema table.
    await(db().customStatement(QStringLiteral("PRAGMA writable_schema = ON")));
    // writable_schema alone would allow this delete, so the failure shows that defensive mode is
    // in force.
    EXPECT_NE(failureOf(db().customStatement(QStringLiteral("DELETE FROM sqlite_master"))), "");
}

TEST_F(SchemaTest, SeveralOperationsStartedTogetherShareOneOpening)
{
    // The futures are gathered before any is awaited, so the later calls do not wait for the first
    // one to finish opening the file.
    QList<QFuture<QList<Donor>>> futures;
    for (int i = 0; i < 8; ++i)
        futures << DonorStore(db()).getAllDonors();
    for (auto &future : futures)
        EXPECT_TRUE(await(future).isEmpty());
    EXPECT_EQ(await(db().schemaVersion()), 16);
}

TEST_F(SchemaTest, TheSqliteCommandLineToolReadsTheFile)
{
    // Opens the database explicitly, since no other operation here would create the file for the
    // tool to read.
    await(db().open());
    m_db.reset(); // closes the connection
    QProcess sqlite;
    // The tool runs the arguments after the path as commands in turn. The version comes last so
    // that it ends the output.
    sqlite.start(QStringLiteral("sqlite3"),
                 {databasePath(), QStringLiteral(".schema"), QStringLiteral("PRAGMA user_version;")});
    // A machine without the tool skips the test instead of failing it.
    if (!sqlite.waitForStarted(5000))
        GTEST_SKIP() << "sqlite3 is not installed";
    ASSERT_TRUE(sqlite.waitForFinished(10000));
    const QString output = QString::fromUtf8(sqlite.readAllStandardOutput());
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    for (const QString &table : expectedTables().keys())
        EXPECT_TRUE(output.contains(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\"").arg(table)))
            << table.toStdString();
    // The leading line break makes sure that 16 is the whole last line and not the end of a longer
    // number.
    EXPECT_TRUE(output.trimmed().endsWith(QLatin1String("\n16")));
}

TEST_F(SchemaTest, RowTypesDescribeTheirTablesInColumnOrder)
{
    const QList<TableInfo> infos = {Donor::table(),    Category::table(),    ExpenseCategory::table(),
                                    Fund::table(),     User::table(),        ActivityLog::table(),
                                    Donation::table(), BankDeposit::table(), BankDepositItem::table(),
                                    Expense::table()};
    for (const TableInfo &info : infos) {
        QStringList columns;
        // Keeps the part before the first space, so "amount REAL 1 - 0" becomes "amount".
        for (const QString &column : columnsOf(db(), info.name))
            columns << column.section(QLatin1Char(' '), 0, 0);
        // Not sorted, so a row type must list its columns in the order of a newly created table; a
        // column added to one has to take the same place in the other.
        EXPECT_EQ(info.columns, columns) << info.name.toStdString();
        EXPECT_EQ(info.primaryKey, "id");
    }
}
