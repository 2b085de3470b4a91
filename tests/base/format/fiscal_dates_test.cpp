#include "base/format/fiscal_dates.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QTimeZone>

namespace qf {
namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST(FiscalDates, YearStartAndEndAreMidnightLocal)
{
    EXPECT_EQ(fiscalYearStart(2025), at(2025, 1, 1));
    EXPECT_EQ(fiscalYearEnd(2025), at(2025, 12, 31));
    EXPECT_EQ(fiscalYearStart(2025).timeSpec(), Qt::LocalTime);
}

TEST(FiscalDates, LiesInYearUsesTheLocalYear)
{
    EXPECT_TRUE(liesInFiscalYear(at(2025, 1, 1), 2025));
    EXPECT_TRUE(liesInFiscalYear(at(2025, 12, 31, 23, 59), 2025));
    EXPECT_FALSE(liesInFiscalYear(at(2026, 1, 1), 2025));
    EXPECT_FALSE(liesInFiscalYear(QDateTime(), 2025));
    // 1 January 2026 03:00 UTC is New Year's Eve evening in Chicago.
    const QDateTime utc(QDate(2026, 1, 1), QTime(3, 0), QTimeZone::utc());
    EXPECT_TRUE(liesInFiscalYear(utc, 2025));
    EXPECT_FALSE(liesInFiscalYear(utc, 2026));
}

struct RuleCase {
    const char *name;
    QDateTime date;
    int year;
    QDateTime now;
    QDateTime safe;     // safeFiscalDate
    QDateTime within;   // dateWithinFiscalYear
    QDateTime clamped;  // clampedToFiscalYear
    QDateTime withTime; // initialDateWithTime
    QDateTime dateOnly; // initialDate
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class FiscalRuleTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(FiscalRuleTest, AppliesEveryRule)
{
    const RuleCase &c = GetParam();
    EXPECT_EQ(safeFiscalDate(c.date, c.year, c.now), c.safe);
    EXPECT_EQ(dateWithinFiscalYear(c.date, c.year), c.within);
    EXPECT_EQ(clampedToFiscalYear(c.date, c.year), c.clamped);
    EXPECT_EQ(initialDateWithTime(c.year, c.now), c.withTime);
    EXPECT_EQ(initialDate(c.year, c.now), c.dateOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FiscalRuleTest,
    ::testing::Values(
        // The afternoon of New Year's Eve: clamping drops the time, the safe date keeps it.
        RuleCase{"NewYearsEveAfternoon", at(2025, 12, 31, 15), 2025, at(2025, 12, 31, 15),
                 at(2025, 12, 31, 15), at(2025, 12, 31, 15), at(2025, 12, 31), at(2025, 12, 31, 15),
                 at(2025, 12, 31)},
        // Last year selected: a new record starts on 1 January of last year.
        RuleCase{"PastYearSelected", at(2025, 6, 10, 8), 2024, at(2025, 6, 10, 8), at(2024, 1, 1),
                 at(2024, 1, 1), at(2024, 12, 31), at(2024, 1, 1), at(2024, 1, 1)},
        // A date outside the year falls back to now when today is in the year.
        RuleCase{"DateOutsideCurrentYear", at(2024, 3, 1, 10), 2025, at(2025, 6, 10, 8, 30),
                 at(2025, 6, 10, 8, 30), at(2025, 1, 1), at(2025, 1, 1), at(2025, 6, 10, 8, 30),
                 at(2025, 6, 10)},
        RuleCase{"DateInYearKept", at(2025, 4, 2, 13, 5), 2025, at(2026, 2, 1), at(2025, 4, 2, 13, 5),
                 at(2025, 4, 2, 13, 5), at(2025, 4, 2, 13, 5), at(2025, 1, 1), at(2025, 1, 1)},
        RuleCase{"FirstMomentOfYear", at(2025, 1, 1), 2025, at(2025, 1, 1), at(2025, 1, 1), at(2025, 1, 1),
                 at(2025, 1, 1), at(2025, 1, 1), at(2025, 1, 1)},
        RuleCase{"FutureYearSelected", at(2027, 1, 1), 2026, at(2025, 12, 31, 23, 59), at(2026, 1, 1),
                 at(2026, 1, 1), at(2026, 12, 31), at(2026, 1, 1), at(2026, 1, 1)},
        RuleCase{"InvalidDate", QDateTime(), 2025, at(2025, 5, 5, 5, 5), at(2025, 5, 5, 5, 5), at(2025, 1, 1),
                 at(2025, 1, 1), at(2025, 5, 5, 5, 5), at(2025, 5, 5)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qf
