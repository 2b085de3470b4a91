/*
 * Supplies the raw SQLite side of the benchmarks: column lists, local year bounds, and two classes
 * that each keep one prepared statement. A run steps its statement to the end, reads the columns
 * of each row, and resets it so that the same object can run again.
 */
#include "raw_floors.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QStringList>

namespace qf::bench {
namespace {

QByteArray donationsYearJoinSql()
{
    return QStringLiteral("SELECT %1, %2 FROM donations INNER JOIN donors ON donors.id = donations.donor_id "
                          "WHERE donations.donation_date >= ? AND donations.donation_date < ? "
                          "ORDER BY donations.donation_date DESC")
        .arg(prefixedColumns(Donation::table()), prefixedColumns(Donor::table()))
        .toUtf8();
}

} // namespace

// For a table "donations" with columns id and amount this gives "donations.id, donations.amount".
// The prefix is needed in the join, where both tables have an id.
QString prefixedColumns(const TableInfo &table)
{
    QStringList names;
    for (const QString &column : table.columns)
        names << table.name + QLatin1Char('.') + column;
    return names.join(QStringLiteral(", "));
}

std::pair<qint64, qint64> localYearBounds(int year)
{
    // The second value is an exclusive end, and taking both from the calendar makes the length
    // right: 2024 spans 366 days.
    return {QDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch(),
            QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch()};
}

void readAllColumns(sqlite3_stmt *statement)
{
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
        // Each value is read in its stored type, so SQLite converts nothing; nulls and blobs are
        // not fetched. DoNotOptimize keeps the compiler from dropping the unused reads.
        switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, i));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
            break;
        case SQLITE_TEXT:
            benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            benchmark::DoNotOptimize(sqlite3_column_bytes(statement, i));
            break;
        default:
            break;
        }
    }
}

RawDonationsYearJoin::RawDonationsYearJoin(RawDatabase &db)
    : m_statement(db, donationsYearJoinSql().constData())
{}

qint64 RawDonationsYearJoin::run(int year)
{
    const auto [from, to] = localYearBounds(year);
    m_statement.bind(1, std::int64_t(from));
    m_statement.bind(2, std::int64_t(to));
    qint64 rows = 0;
    while (m_statement.step()) {
        readAllColumns(m_statement.handle());
        ++rows;
    }
    m_statement.reset();
    return rows;
}

// Each table is summed before the join. Joined directly, a fund with 3 donations and 2 expenses
// would give 6 rows and inflated sums. The left joins with COALESCE keep funds without entries, at
// 0.0.
RawFundTotals::RawFundTotals(RawDatabase &db)
    : m_statement(db,
                  "SELECT funds.id, COALESCE(d.total, 0.0), COALESCE(e.total, 0.0) FROM funds "
                  "LEFT JOIN (SELECT fund, TOTAL(amount) AS total FROM donations GROUP BY fund) AS d "
                  "ON d.fund = funds.name "
                  "LEFT JOIN (SELECT fund_id, TOTAL(amount) AS total FROM expenses GROUP BY fund_id) AS e "
                  "ON e.fund_id = funds.id ORDER BY funds.name ASC")
{}

QList<RawFundTotals::Row> RawFundTotals::run()
{
    QList<Row> rows;
    while (m_statement.step()) {
        sqlite3_stmt *s = m_statement.handle();
        rows.append({sqlite3_column_int64(s, 0), sqlite3_column_double(s, 1), sqlite3_column_double(s, 2)});
    }
    m_statement.reset();
    return rows;
}

} // namespace qf::bench
