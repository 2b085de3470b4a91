// Read-only statements are kept once prepared and used again. A kept
// statement must hold no lock on the file, give each nested use its own, and
// follow the schema when it changes.

#include "data/database/app_database_jobs.h"
#include "data/database/database_test_support.h"
#include "data/database/db_context.h"

#include <SQLiteCpp/Database.h>

namespace qf::test {
namespace {

class ReadStatementsTest : public DatabaseTest
{
};

const QString kCountDonors = QStringLiteral("SELECT count(*) FROM donors WHERE first_name = ?");

TEST_F(ReadStatementsTest, AKeptStatementHoldsNoLockAndTakesNewValues)
{
    await(db().customStatement(
        QStringLiteral("INSERT INTO donors (first_name, last_name, created_at) VALUES ('Ann', 'Lee', 0)")));
    // Stop after the first row, as a query with LIMIT or an early return does.
    const auto countFor = [&](const QString &name) {
        return await(db().run<qint64>([name](DbContext &c) { return c.scalarInt(kCountDonors, {name}); }));
    };
    EXPECT_EQ(countFor(QStringLiteral("Ann")), 1);

    // Another connection can take the file for writing: the kept statement
    // was reset, so no read lock is left on it.
    {
        SQLite::Database other(databasePath().toStdString(), SQLite::OPEN_READWRITE);
        other.exec("BEGIN EXCLUSIVE");
        other.exec("INSERT INTO donors (first_name, last_name, created_at) VALUES ('Ann', 'Okafor', 0)");
        other.exec("COMMIT");
    }
    EXPECT_EQ(countFor(QStringLiteral("Ann")), 2);
    EXPECT_EQ(countFor(QStringLiteral("Bo")), 0) << "the old value is not kept bound";
}

TEST_F(ReadStatementsTest, TheSameTextNestedRunsTwoStatements)
{
    for (const char *name : {"Ann", "Bo", "Cy"})
        await(db().customStatement(
            QStringLiteral("INSERT INTO donors (first_name, last_name, created_at) VALUES (?, 'Lee', 0)"),
            {QString::fromLatin1(name)}));
    const QString sql = QStringLiteral("SELECT first_name FROM donors ORDER BY first_name");
    const QStringList pairs = await(db().run<QStringList>([sql](DbContext &c) {
        QStringList seen;
        for (int round = 0; round < 2; ++round) { // the second round uses the kept one
            SqlStatement outer = c.prepare(sql);
            while (outer.step()) {
                SqlStatement inner = c.prepare(sql);
                QStringList names;
                while (inner.step())
                    names << inner.text(0);
                seen << outer.text(0) + ':' + names.join(',');
            }
        }
        return seen;
    }));
    EXPECT_EQ(pairs, QStringList({"Ann:Ann,Bo,Cy", "Bo:Ann,Bo,Cy", "Cy:Ann,Bo,Cy", "Ann:Ann,Bo,Cy",
                                  "Bo:Ann,Bo,Cy", "Cy:Ann,Bo,Cy"}));
}

TEST_F(ReadStatementsTest, AKeptStatementFollowsASchemaChange)
{
    const QString sql = QStringLiteral("SELECT * FROM donors LIMIT 1");
    const auto columns = [&] {
        return await(db().run<int>([sql](DbContext &c) { return c.prepare(sql).columnCount(); }));
    };
    const int before = columns();
    await(db().customStatement(QStringLiteral("ALTER TABLE donors ADD COLUMN nickname TEXT")));
    EXPECT_EQ(columns(), before + 1);
}

} // namespace
} // namespace qf::test
