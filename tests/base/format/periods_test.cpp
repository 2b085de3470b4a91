/*
 * Pins down which calendar days a named period covers within a chosen fiscal year, and which
 * timestamps count as inside it. Shared periods carry today's month and day over into the fiscal
 * year, so they have days in past and future years too. Expense periods stay with the real today,
 * so month and week have no range when today lies in another year. The tables of cases go through
 * the range function first, then through the matching contains function at the edges of the range.
 * Today is passed in as an argument, so the range cases do not depend on the machine's date.
 */
#include "base/format/periods.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QTimeZone>

namespace qf {
namespace {

using P = SharedPeriod;

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// One row of the table: period, year and today go in, and first and last are the days expected
// back, both included.
struct SharedCase {
    const char *name;
    SharedPeriod period;
    int year;
    QDate today;
    QDate first;
    QDate last;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const SharedCase &c, std::ostream *os)
{
    *os << c.name;
}

class SharedPeriodRangeTest : public ::testing::TestWithParam<SharedCase>
{
};

// The probes are built from the expected days, not from the computed range, so an error in the
// range function cannot hide the same error in the contains function.
TEST_P(SharedPeriodRangeTest, CoversTheExpectedDays)
{
    const SharedCase &c = GetParam();
    const DayRange range = sharedPeriodRange(c.period, c.year, c.today);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);

    // Both ends are included, the days just outside are not, whatever the time of day.
    const QTime lateEvening(23, 59, 59);
    EXPECT_TRUE(sharedPeriodContains(c.period, QDateTime(c.first, QTime(0, 0)), c.year, c.today));
    EXPECT_TRUE(sharedPeriodContains(c.period, QDateTime(c.last, lateEvening), c.year, c.today));
    EXPECT_FALSE(
        sharedPeriodContains(c.period, QDateTime(c.first.addDays(-1), lateEvening), c.year, c.today));
    EXPECT_FALSE(sharedPeriodContains(c.period, QDateTime(c.last.addDays(1), QTime(0, 0)), c.year, c.today));
}

// The weekday is that of the anchor, not of today: 15 May 2025 is a Thursday, but its anchor 15
// May 2024 is a Wednesday, so the week runs from Monday 13 to Sunday 19 May 2024. A leap day has
// no counterpart in a common year and falls back to 28 February: 29 February 2024 viewed in 2025
// becomes Friday 28 February 2025, whose week is 24 February to 2 March. The quarter rows sit on
// both sides of a boundary, where 31 March still gives January to March and 1 April gives April to
// June.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedPeriodRangeTest,
    ::testing::Values(
        SharedCase{"AllFiscalYear", P::AllFiscalYear, 2025, d(2025, 5, 15), d(2025, 1, 1), d(2025, 12, 31)},
        // Fiscal year 2024 viewed on 15 May 2025: the anchor is 15 May 2024.
        SharedCase{"PastYearToday", P::Today, 2024, d(2025, 5, 15), d(2024, 5, 15), d(2024, 5, 15)},
        SharedCase{"PastYearToDate", P::YearToDate, 2024, d(2025, 5, 15), d(2024, 1, 1), d(2024, 5, 15)},
        SharedCase{"PastYearWeekOfWednesday", P::ThisWeek, 2024, d(2025, 5, 15), d(2024, 5, 13),
                   d(2024, 5, 19)},
        SharedCase{"SundayAnchorWeekStartsPrecedingMonday", P::ThisWeek, 2025, d(2025, 5, 18), d(2025, 5, 12),
                   d(2025, 5, 18)},
        SharedCase{"MondayAnchorWeek", P::ThisWeek, 2025, d(2025, 5, 12), d(2025, 5, 12), d(2025, 5, 18)},
        SharedCase{"LeapDayInCommonYearToday", P::Today, 2025, d(2024, 2, 29), d(2025, 2, 28),
                   d(2025, 2, 28)},
        SharedCase{"LeapDayInCommonYearWeek", P::ThisWeek, 2025, d(2024, 2, 29), d(2025, 2, 24),
                   d(2025, 3, 2)},
        SharedCase{"LeapDayInCommonYearMonth", P::ThisMonth, 2025, d(2024, 2, 29), d(2025, 2, 1),
                   d(2025, 2, 28)},
        SharedCase{"LeapDayInCommonYearToDate", P::YearToDate, 2025, d(2024, 2, 29), d(2025, 1, 1),
                   d(2025, 2, 28)},
        SharedCase{"LeapDayInLeapYear", P::Today, 2028, d(2024, 2, 29), d(2028, 2, 29), d(2028, 2, 29)},
        SharedCase{"FebruaryOfLeapYear", P::ThisMonth, 2024, d(2025, 2, 10), d(2024, 2, 1), d(2024, 2, 29)},
        SharedCase{"QuarterLastDayOfMarch", P::ThisQuarter, 2025, d(2025, 3, 31), d(2025, 1, 1),
                   d(2025, 3, 31)},
        SharedCase{"QuarterFirstDayOfApril", P::ThisQuarter, 2025, d(2025, 4, 1), d(2025, 4, 1),
                   d(2025, 6, 30)},
        SharedCase{"QuarterLastDayOfSeptember", P::ThisQuarter, 2025, d(2025, 9, 30), d(2025, 7, 1),
                   d(2025, 9, 30)},
        SharedCase{"QuarterFirstDayOfOctober", P::ThisQuarter, 2025, d(2025, 10, 1), d(2025, 10, 1),
                   d(2025, 12, 31)},
        // Weeks that straddle New Year are cut to the fiscal year.
        SharedCase{"WeekOfNewYearsDay", P::ThisWeek, 2026, d(2026, 1, 1), d(2026, 1, 1), d(2026, 1, 4)},
        SharedCase{"WeekOfNewYearsEve", P::ThisWeek, 2025, d(2025, 12, 31), d(2025, 12, 29), d(2025, 12, 31)},
        SharedCase{"NewYearsEveMonth", P::ThisMonth, 2025, d(2025, 12, 31), d(2025, 12, 1), d(2025, 12, 31)},
        SharedCase{"YearToDateOnNewYearsEve", P::YearToDate, 2025, d(2025, 12, 31), d(2025, 1, 1),
                   d(2025, 12, 31)},
        SharedCase{"YearToDateOnNewYearsDay", P::YearToDate, 2026, d(2026, 1, 1), d(2026, 1, 1),
                   d(2026, 1, 1)}),
    [](const auto &info) { return std::string(info.param.name); });

// Without the cut the week would run to Sunday 4 January and include 29 December, so a 2025
// timestamp would show up under fiscal year 2026.
TEST(SharedPeriod, WeekCutAtNewYearNeverMatchesTheOtherYear)
{
    // Anchor Thursday 1 January 2026: its week starts Monday 29 December 2025.
    EXPECT_FALSE(
        sharedPeriodContains(P::ThisWeek, QDateTime(d(2025, 12, 29), QTime(12, 0)), 2026, d(2026, 1, 1)));
    // The part of the same week that lies in 2026 still matches, so the cut shortens the week and
    // does not drop it.
    EXPECT_TRUE(
        sharedPeriodContains(P::ThisWeek, QDateTime(d(2026, 1, 2), QTime(12, 0)), 2026, d(2026, 1, 1)));
}

// Relies on the process running in the Chicago time zone; in UTC the same instant would fall on 16
// May and the first two expectations would swap.
TEST(SharedPeriod, ComparesTheLocalCalendarDay)
{
    // 16 May 2024 03:00 UTC is the evening of 15 May in Chicago.
    const QDateTime utc(d(2024, 5, 16), QTime(3, 0), QTimeZone::utc());
    // Today 15 May 2025 in year 2024 gives the anchor 15 May 2024, which is the local day of the
    // instant.
    EXPECT_TRUE(sharedPeriodContains(P::Today, utc, 2024, d(2025, 5, 15)));
    // The anchor is now 16 May 2024, the instant's date in UTC. A comparison that skipped the
    // conversion to local time would match here.
    EXPECT_FALSE(sharedPeriodContains(P::Today, utc, 2024, d(2025, 5, 16)));
    // An invalid timestamp belongs to no period, not even to the whole year.
    EXPECT_FALSE(sharedPeriodContains(P::AllFiscalYear, QDateTime(), 2024, d(2025, 5, 15)));
}

// The names are both what is displayed and what is parsed back, so a changed spelling or order has
// to be changed here too.
TEST(SharedPeriod, NamesInMenuOrderAndUnknownMeansWholeYear)
{
    const QStringList expected{QStringLiteral("All Fiscal Year"), QStringLiteral("Today"),
                               QStringLiteral("This Week"),       QStringLiteral("This Month"),
                               QStringLiteral("This Quarter"),    QStringLiteral("Year to Date")};
    EXPECT_EQ(sharedPeriodNames(), expected);
    // Going from name to value and back must return the same name, which also shows that none of
    // the listed names drops into the fallback.
    for (const QString &name : expected)
        EXPECT_EQ(sharedPeriodName(sharedPeriodFromName(name)), name);
    EXPECT_EQ(sharedPeriodFromName(QStringLiteral("Last Decade")), P::AllFiscalYear);
    // The lookup is case-sensitive: "today" is not "Today" and therefore falls back to the whole
    // year.
    EXPECT_EQ(sharedPeriodFromName(QStringLiteral("today")), P::AllFiscalYear);
}

// Like the shared row, except that an empty expected value means the period has no days at all in
// that year.
struct ExpenseCase {
    const char *name;
    ExpensePeriod period;
    int year;
    QDate today;
    std::optional<DayRange> expected;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const ExpenseCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExpensePeriodRangeTest : public ::testing::TestWithParam<ExpenseCase>
{
};

TEST_P(ExpensePeriodRangeTest, CoversTheExpectedDays)
{
    const ExpenseCase &c = GetParam();
    const std::optional<DayRange> range = expensePeriodRange(c.period, c.year, c.today);
    // A fatal check, because the lines below dereference both optionals once the computed one is
    // known to hold a range.
    ASSERT_EQ(range.has_value(), c.expected.has_value());
    // With no range, neither today nor the first day of the same month in the fiscal year may
    // match. For the past-year rows these are 15 May 2025 and 1 May 2024, so matching by month
    // number alone would be caught.
    if (!range) {
        EXPECT_FALSE(expensePeriodContains(c.period, QDateTime(c.today, QTime(12, 0)), c.year, c.today));
        EXPECT_FALSE(expensePeriodContains(
            c.period, QDateTime(QDate(c.year, c.today.month(), 1), QTime(12, 0)), c.year, c.today));
        return;
    }
    EXPECT_EQ(range->first, c.expected->first);
    EXPECT_EQ(range->last, c.expected->last);
    EXPECT_TRUE(expensePeriodContains(c.period, QDateTime(range->first, QTime(0, 0)), c.year, c.today));
    EXPECT_TRUE(expensePeriodContains(c.period, QDateTime(range->last, QTime(23, 59)), c.year, c.today));
    EXPECT_FALSE(
        expensePeriodContains(c.period, QDateTime(range->last.addDays(1), QTime(0, 0)), c.year, c.today));
}

// Today is not carried into the fiscal year here: 15 May 2025 with year 2024 gives nothing for
// month and week. Sunday 3 January 2027 belongs to the week that began on Monday 28 December 2026,
// and the cut to the fiscal year leaves 1 to 3 January.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpensePeriodRangeTest,
    ::testing::Values(ExpenseCase{"FiscalYearPast", ExpensePeriod::FiscalYear, 2024, d(2025, 5, 15),
                                  DayRange{d(2024, 1, 1), d(2024, 12, 31)}},
                      ExpenseCase{"MonthPastYearMatchesNothing", ExpensePeriod::ThisMonth, 2024,
                                  d(2025, 5, 15), std::nullopt},
                      ExpenseCase{"WeekPastYearMatchesNothing", ExpensePeriod::ThisWeek, 2024, d(2025, 5, 15),
                                  std::nullopt},
                      ExpenseCase{"MonthCurrentYear", ExpensePeriod::ThisMonth, 2024, d(2024, 2, 29),
                                  DayRange{d(2024, 2, 1), d(2024, 2, 29)}},
                      ExpenseCase{"WeekOnSunday", ExpensePeriod::ThisWeek, 2027, d(2027, 1, 3),
                                  DayRange{d(2027, 1, 1), d(2027, 1, 3)}},
                      ExpenseCase{"WeekMidYear", ExpensePeriod::ThisWeek, 2025, d(2025, 5, 15),
                                  DayRange{d(2025, 5, 12), d(2025, 5, 18)}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ExpensePeriod, NamesAndUnknownMeansFiscalYear)
{
    EXPECT_EQ(expensePeriodNames(), (QStringList{QStringLiteral("Fiscal Year"), QStringLiteral("This Month"),
                                                 QStringLiteral("This Week")}));
    EXPECT_EQ(expensePeriodFromName(QStringLiteral("This Week")), ExpensePeriod::ThisWeek);
    EXPECT_EQ(expensePeriodName(ExpensePeriod::ThisMonth), QStringLiteral("This Month"));
    // The shared periods' name for the whole year is unknown to this list and reaches FiscalYear
    // through the fallback.
    EXPECT_EQ(expensePeriodFromName(QStringLiteral("All Fiscal Year")), ExpensePeriod::FiscalYear);
}

} // namespace
} // namespace qf
