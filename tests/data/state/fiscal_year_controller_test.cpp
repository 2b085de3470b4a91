/*
 * Pins the clock to chosen local moments and checks which year a controller selects, when it
 * signals a change and which dates it gives for that year. One test uses the shared instance; the
 * others build their own controllers with an explicit year, so they leave that instance alone.
 */
#include "base/time/clock.h"
#include "data/state/fiscal_year_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace qf;

namespace {

QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

TEST(FiscalYearControllerTest, StartsAtTheCurrentYearAndKeepsItPastMidnight)
{
    // The clock is pinned before instance() is called, since the expected 2025 has to come from it
    // and not from the machine's date.
    FixedClockScope clock(local(2025, 12, 31, 23, 59));
    FiscalYearController &controller = FiscalYearController::instance();
    EXPECT_EQ(controller.selectedYear(), 2025);
    Clock::setFixed(local(2026, 1, 1, 0, 1));
    EXPECT_EQ(controller.selectedYear(), 2025);
}

TEST(FiscalYearControllerTest, SetYearNotifiesOnlyOnChange)
{
    FiscalYearController controller(2025);
    QSignalSpy changed(&controller, &FiscalYearController::selectedYearChanged);
    controller.setYear(2025);
    EXPECT_EQ(changed.count(), 0);
    controller.setYear(2024);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2024);
    EXPECT_EQ(controller.selectedYear(), 2024);
}

TEST(FiscalYearControllerTest, DateRulesUseSelectedYearAndClock)
{
    FixedClockScope clock(local(2025, 12, 31, 15, 0));
    FiscalYearController thisYear(2025);
    EXPECT_EQ(thisYear.fiscalYearStart(), local(2025, 1, 1));
    EXPECT_EQ(thisYear.fiscalYearEnd(), local(2025, 12, 31));
    // The year's end is midnight at the start of 31 December, so 15:00 that day is already past it
    // and clamping drops the time. safeFiscalDate() keeps it.
    EXPECT_EQ(thisYear.clampedToFiscalYear(Clock::now()), local(2025, 12, 31));
    EXPECT_EQ(thisYear.safeFiscalDate(Clock::now()), local(2025, 12, 31, 15, 0));
    // A date outside the year falls back to now if the selected year is the clock's year, and to 1
    // January otherwise, as for 2024 below.
    EXPECT_EQ(thisYear.safeFiscalDate(local(2023, 5, 5)), local(2025, 12, 31, 15, 0));
    EXPECT_EQ(thisYear.initialDate(), local(2025, 12, 31));
    EXPECT_EQ(thisYear.initialDateWithTime(), local(2025, 12, 31, 15, 0));

    FiscalYearController lastYear(2024);
    EXPECT_EQ(lastYear.initialDate(), local(2024, 1, 1));
    EXPECT_EQ(lastYear.initialDateWithTime(), local(2024, 1, 1));
    EXPECT_EQ(lastYear.safeFiscalDate(local(2023, 5, 5)), local(2024, 1, 1));
    EXPECT_EQ(lastYear.dateWithinFiscalYear(local(2024, 5, 5, 8, 0)), local(2024, 5, 5, 8, 0));
    EXPECT_EQ(lastYear.dateWithinFiscalYear(local(2025, 5, 5)), local(2024, 1, 1));
    EXPECT_EQ(lastYear.clampedToFiscalYear(local(2023, 12, 31, 23, 0)), local(2024, 1, 1));
    EXPECT_TRUE(lastYear.liesInSelectedYear(local(2024, 12, 31, 23, 59)));
    EXPECT_FALSE(lastYear.liesInSelectedYear(local(2025, 1, 1)));
}
