#pragma once

// The floors: what SQLite alone costs for the work a benchmark asks of the
// program, through the C API with prepared statements.

#include "raw_sqlite.h"

#include "data/database/rows.h"

#include <QString>

#include <memory>

namespace qf::bench {

// "<prefix>.<column>, …" for every column of the table, in table order.
QString prefixedColumns(const TableInfo &table);

// Seconds since 1970 of local midnight on 1 January of `year` and of the next year.
std::pair<qint64, qint64> localYearBounds(int year);

// Steps "donations joined with donors, newest first" for one local year,
// reading every column of both rows, as the program's year query returns them.
class RawDonationsYearJoin final
{
public:
    explicit RawDonationsYearJoin(RawDatabase &db);
    // Returns the number of rows.
    qint64 run(int year);

private:
    RawStatement m_statement;
};

// Funds with their donation and expense totals in one statement: the two
// GROUP BY aggregates joined to the funds.
class RawFundTotals final
{
public:
    explicit RawFundTotals(RawDatabase &db);
    struct Row {
        qint64 fundId = 0;
        double donations = 0.0;
        double expenses = 0.0;
    };
    QList<Row> run();

private:
    RawStatement m_statement;
};

// Reads every column of the current row the way a row reader would.
void readAllColumns(sqlite3_stmt *statement);

} // namespace qf::bench
