/*
 * Runs the queries behind one year's dashboard figures on a raw SQLite connection and returns the
 * year's giving, so that a caller can check it against the program's figure. Each statement is
 * built, bound where it has parameters, stepped to its last row with every row handed to
 * readAllColumns, and then reset. Nothing is kept between runs except the reference to the
 * database, so building the statements is part of the time a caller measures. Date ranges include
 * their start and exclude their end.
 */
#pragma once

#include "raw_floors.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <string>

namespace qf::bench {

// Leaves out donations whose donor row is missing. It is a macro so that it joins the neighbouring
// string literals at compile time; as one use passes through QString::arg, it must not contain a
// marker such as %1.
#define DONOR_EXISTS "EXISTS (SELECT 1 FROM donors WHERE donors.id = donations.donor_id)"

// The dashboard's statements, as the program runs them, through the C API:
// what SQLite alone needs for the figures.
class RawDashboardFloor final
{
public:
    // Keeps only a reference, so db has to outlive this object.
    explicit RawDashboardFloor(RawDatabase &db)
        : m_db(db)
    {}

    // Returns the year's giving, for checking that both did the same work.
    double run(int year)
    {
        const auto [from, to] = localYearBounds(year);
        // Only the start of the previous year is needed, as the monthly totals cover both years in
        // one range.
        const auto [previous, ignored] = localYearBounds(year - 1);
        double giving = 0.0;
        // SQLite computes rows as they are stepped, so stopping early would leave out part of the
        // work being measured.
        auto each = [](RawStatement &s, auto &&row) {
            while (s.step())
                row(s.handle());
            s.reset();
        };
        RawStatement categories(m_db, "SELECT id, name FROM categories");
        each(categories, [](sqlite3_stmt *s) { readAllColumns(s); });
        RawStatement groups(m_db, "SELECT fund, category_id, method, TOTAL(amount), COUNT(*), MAX(amount), "
                                  "TOTAL(CASE WHEN deposited = 0 THEN amount ELSE 0 END), "
                                  "SUM(CASE WHEN deposited = 0 THEN 1 ELSE 0 END) FROM donations "
                                  "WHERE donation_date >= ? AND donation_date < ? AND " DONOR_EXISTS
                                  " GROUP BY fund, category_id, method");
        bindRange(groups, from, to);
        each(groups, [&](sqlite3_stmt *s) {
            readAllColumns(s);
            // Columns count from 0, so 3 is TOTAL(amount). Every donation in the range falls into
            // exactly one group, so the group totals add up to the year's giving.
            giving += sqlite3_column_double(s, 3);
        });
        // Builds a month number from 23 comparisons, each worth 0 or 1: the sum counts the month
        // starts a gift has reached, from 0 for January of the previous year to 23 for December of
        // this one. A gift of 10 March this year passes 11 starts in the previous year and 3 in
        // this one, giving 14. GROUP BY 1 then groups by that number.
        std::string steps;
        for (int i = 1; i < 24; ++i)
            steps += i == 1 ? "(donation_date >= ?)" : " + (donation_date >= ?)";
        RawStatement months(m_db,
                            ("SELECT " + steps +
                             ", TOTAL(amount) FROM donations WHERE donation_date >= ? AND donation_date < ? "
                             "AND " DONOR_EXISTS " GROUP BY 1")
                                .c_str());
        // Parameter i is the local start of month i, counted from January of the previous year as
        // 0: i = 1 is its February, 11 its December, 12 this year's January (12 % 12 + 1 = 1) and
        // 23 this year's December.
        for (int i = 1; i < 24; ++i)
            months.bind(i, std::int64_t(QDateTime(QDate(i < 12 ? year - 1 : year, i % 12 + 1, 1), QTime(0, 0))
                                            .toSecsSinceEpoch()));
        // The range follows the 23 month starts, hence 24 and 25; bindRange cannot be used here,
        // as it binds 1 and 2.
        months.bind(24, std::int64_t(previous));
        months.bind(25, std::int64_t(to));
        each(months, [](sqlite3_stmt *s) { readAllColumns(s); });
        RawStatement lifetime(m_db, "SELECT TOTAL(amount) FROM donations WHERE " DONOR_EXISTS);
        each(lifetime, [](sqlite3_stmt *s) { readAllColumns(s); });
        // The newest and the largest gifts; the id settles ties, so the choice of six is fixed.
        // The subquery is again named donations so that the join condition still resolves.
        for (const char *order : {"donation_date DESC, id DESC", "amount DESC, id ASC"}) {
            // The six gifts first, then their donors: the program's order of work.
            RawStatement list(m_db,
                              QStringLiteral("SELECT %1, %2 FROM (SELECT * FROM donations WHERE "
                                             "donation_date >= ? AND donation_date < ? AND " DONOR_EXISTS
                                             " ORDER BY %3 LIMIT 6) AS donations INNER JOIN donors ON "
                                             "donors.id = donations.donor_id")
                                  .arg(prefixedColumns(Donation::table()), prefixedColumns(Donor::table()),
                                       QLatin1String(order))
                                  .toUtf8()
                                  .constData());
            bindRange(list, from, to);
            each(list, [](sqlite3_stmt *s) { readAllColumns(s); });
        }
        RawStatement expenses(
            m_db, "SELECT funds.name, expenses.category, TOTAL(expenses.amount) FROM expenses "
                  "INNER JOIN funds ON funds.id = expenses.fund_id WHERE expenses.expense_date >= ? "
                  "AND expenses.expense_date < ? GROUP BY expenses.fund_id, expenses.category");
        bindRange(expenses, from, to);
        each(expenses, [](sqlite3_stmt *s) { readAllColumns(s); });
        RawStatement recentExpenses(
            m_db,
            QStringLiteral("SELECT %1, %2 FROM expenses INNER JOIN funds ON funds.id = expenses.fund_id "
                           "WHERE expenses.expense_date >= ? AND expenses.expense_date < ? "
                           "ORDER BY expenses.expense_date DESC, expenses.id DESC LIMIT 6")
                .arg(prefixedColumns(Expense::table()), prefixedColumns(Fund::table()))
                .toUtf8()
                .constData());
        bindRange(recentExpenses, from, to);
        each(recentExpenses, [](sqlite3_stmt *s) { readAllColumns(s); });
        // These take no parameters and cover all years. MIN and MAX stand in separate subqueries
        // because SQLite can answer a lone one from an index, where there is one, but not both in
        // a single SELECT.
        for (const char *sql :
             {"SELECT * FROM funds ORDER BY name", "SELECT fund, TOTAL(amount) FROM donations GROUP BY fund",
              "SELECT fund_id, TOTAL(amount) FROM expenses GROUP BY fund_id",
              "SELECT COUNT(*), TOTAL(CASE WHEN active_donor != 0 THEN 1 ELSE 0 END) FROM donors",
              "SELECT (SELECT MIN(donation_date) FROM donations), (SELECT MAX(donation_date) FROM donations)",
              "SELECT (SELECT MIN(expense_date) FROM expenses), (SELECT MAX(expense_date) FROM expenses)",
              "SELECT (SELECT MIN(deposit_date) FROM bank_deposits), (SELECT MAX(deposit_date) FROM "
              "bank_deposits)"}) {
            RawStatement statement(m_db, sql);
            each(statement, [](sqlite3_stmt *s) { readAllColumns(s); });
        }
        RawStatement deposits(m_db, "SELECT TOTAL(total_amount), COUNT(*) FROM bank_deposits "
                                    "WHERE deposit_date >= ? AND deposit_date < ?");
        bindRange(deposits, from, to);
        each(deposits, [](sqlite3_stmt *s) { readAllColumns(s); });
        return giving;
    }

private:
    // Expects the start and end of the range to be the statement's first two parameters, in that
    // order.
    static void bindRange(RawStatement &statement, qint64 from, qint64 to)
    {
        statement.bind(1, std::int64_t(from));
        statement.bind(2, std::int64_t(to));
    }

    RawDatabase &m_db;
};

#undef DONOR_EXISTS

} // namespace qf::bench
