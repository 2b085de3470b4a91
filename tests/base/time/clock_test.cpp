/*
 * Checks that cutting a time to whole seconds keeps the instant and yields local time, and that a
 * fixed clock overrides the current time and day while its scope lives.
 */
#include "base/time/clock.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Chicago repeats 1:00–2:00 on 1 November 2026; the tests run in that zone.
TEST(Clock, WholeSecondsKeepsTheInstantInTheRepeatedAutumnHour)
{
    const struct {
        const char *name;
        qint64 utcMillis;
    } cases[] = {
        {"first 1:30 (CDT)",
         QDateTime(QDate(2026, 11, 1), QTime(6, 30, 15, 500), Qt::UTC).toMSecsSinceEpoch()},
        {"second 1:30 (CST)",
         QDateTime(QDate(2026, 11, 1), QTime(7, 30, 15, 500), Qt::UTC).toMSecsSinceEpoch()},
        {"ordinary noon", QDateTime(QDate(2026, 6, 1), QTime(17, 0, 0, 999), Qt::UTC).toMSecsSinceEpoch()},
    };
    for (const auto &c : cases) {
        const QDateTime instant = QDateTime::fromMSecsSinceEpoch(c.utcMillis);
        const QDateTime cut = Clock::wholeSeconds(instant);
        // Both 6:30:15.500 and 7:30:15.500 UTC read 1:30:15 in Chicago, so rebuilding the time
        // from local date and clock digits could shift one by an hour. Comparing seconds since the
        // epoch shows such a shift.
        EXPECT_EQ(cut.toSecsSinceEpoch(), c.utcMillis / 1000) << c.name;
        EXPECT_EQ(cut.time().msec(), 0) << c.name;
        EXPECT_EQ(cut.timeSpec(), Qt::LocalTime) << c.name;
    }
}

TEST(Clock, NowIsWholeSecondsAndAFixedClockWins)
{
    EXPECT_EQ(Clock::now().time().msec(), 0);
    const QDateTime fixed(QDate(2026, 12, 31), QTime(23, 59, 59));
    FixedClockScope scope(fixed);
    EXPECT_EQ(Clock::now(), fixed);
    EXPECT_EQ(Clock::today(), QDate(2026, 12, 31));
}

} // namespace
} // namespace qf
