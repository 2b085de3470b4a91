/*
 * Checks which calendar year a moment belongs to when the year is measured in local time.
 * Hand-picked moments next to New Year are tried against the matching year and both neighbours,
 * through LocalYearTest and liesInLocalYear. A sweep then compares the same calls with the year
 * that QDateTime itself reports. The local zone is process-wide state, so a ScopedTimeZone has to
 * be in place before any local date-time or LocalYearTest is built.
 */
#include "base/domain/local_year.h"

#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cctype>
#include <ostream>

namespace qf {
namespace {

using test::ScopedTimeZone;

// Builds moments in UTC because the case tables are evaluated before a test sets its zone; a local
// date-time would depend on the machine. Seconds are zero, so a case that needs them adds them to
// the result.
qint64 utcSeconds(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()).toSecsSinceEpoch();
}

struct MomentCase {
    const char *name;
    const char *zone;
    qint64 moment; // seconds since the epoch
    int localYear;
};

void PrintTo(const MomentCase &c, std::ostream *os)
{
    *os << c.name;
}

class LocalYearMomentTest : public ::testing::TestWithParam<MomentCase>
{
};

TEST_P(LocalYearMomentTest, BelongsToItsLocalYearOnly)
{
    const MomentCase &c = GetParam();
    const ScopedTimeZone zone(c.zone);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(c.moment, QTimeZone::utc());
    const QDateTime local = QDateTime::fromSecsSinceEpoch(c.moment);
    // The neighbouring years catch a boundary that is off on either side. For 1 January 2026 03:00
    // UTC in Chicago, 2024 and 2026 must be refused and 2025 accepted.
    for (int year = c.localYear - 1; year <= c.localYear + 1; ++year) {
        const bool expected = year == c.localYear;
        // Built inside the zone's scope, because the bounds of a local year depend on the zone in
        // force.
        const LocalYearTest test(year);
        EXPECT_EQ(test.contains(c.moment), expected) << year;
        EXPECT_EQ(test.contains(local), expected) << year;
        EXPECT_EQ(test.contains(utc), expected) << year;
        // A date-time in another zone is converted to local time first.
        EXPECT_EQ(liesInLocalYear(utc, year), expected) << year;
        EXPECT_EQ(liesInLocalYear(local, year), expected) << year;
    }
}

// Each moment sits close to a local midnight, apart from the mid-year one. Kiritimati is 14 hours
// ahead, so 31 December 10:00 UTC is exactly its New Year; Honolulu is 10 hours behind, so 1
// January 09:00 UTC is still 23:00 on 31 December.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalYearMomentTest,
    ::testing::Values(
        // 1 January 03:00 UTC is New Year's Eve evening in Chicago.
        MomentCase{"NewYearsEveEveningWestOfUtc", "America/Chicago", utcSeconds(2026, 1, 1, 3), 2025},
        MomentCase{"LastSecondOfTheYearInChicago", "America/Chicago", utcSeconds(2026, 1, 1, 5, 59) + 59,
                   2025},
        MomentCase{"FirstMomentOfTheYearInChicago", "America/Chicago", utcSeconds(2026, 1, 1, 6), 2026},
        // Still 2024 in UTC, already 2025 in Tokyo.
        MomentCase{"NewYearsMidnightEastOfUtc", "Asia/Tokyo", utcSeconds(2024, 12, 31, 15), 2025},
        MomentCase{"JustBeforeMidnightEastOfUtc", "Asia/Tokyo", utcSeconds(2024, 12, 31, 14, 59), 2024},
        MomentCase{"FourteenHoursEast", "Pacific/Kiritimati", utcSeconds(2024, 12, 31, 10), 2025},
        MomentCase{"TenHoursWest", "Pacific/Honolulu", utcSeconds(2025, 1, 1, 9), 2024},
        MomentCase{"Utc", "UTC", utcSeconds(2025, 1, 1), 2025},
        MomentCase{"MidYearTakesTheFastPath", "America/Chicago", utcSeconds(2025, 7, 4, 12), 2025},
        // Samoa skipped 30 December 2011: the year ended a day early there.
        MomentCase{"SamoaAfterTheSkippedDay", "Pacific/Apia", utcSeconds(2011, 12, 30, 11), 2011},
        MomentCase{"SamoaNewYear2012", "Pacific/Apia", utcSeconds(2011, 12, 31, 11), 2012}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LocalYear, InvalidDateTimeLiesInNoYear)
{
    EXPECT_FALSE(liesInLocalYear(QDateTime(), 2025));
    EXPECT_FALSE(LocalYearTest(2025).contains(QDateTime()));
}

TEST(LocalYear, YearStartIsLocalMidnight)
{
    const ScopedTimeZone zone("America/Chicago");
    EXPECT_EQ(localYearStart(2025), utcSeconds(2025, 1, 1, 6));
    // Replaces Chicago while the first guard is still alive; the guards are destroyed in reverse
    // order. Midnight moves from 06:00 UTC on 1 January to 15:00 UTC on the day before.
    const ScopedTimeZone east("Asia/Tokyo");
    EXPECT_EQ(localYearStart(2025), utcSeconds(2024, 12, 31, 15));
}

class LocalYearSweepTest : public ::testing::TestWithParam<const char *>
{
};

// The fast path must never answer differently from the exact rule: every
// quarter hour over the week around each new year, in zones west and east of
// UTC and in zones that moved their date line.
TEST_P(LocalYearSweepTest, FastPathAgreesWithTheExactRule)
{
    const ScopedTimeZone zone(GetParam());
    for (int year : {1994, 1995, 2011, 2012, 2024, 2025}) {
        // Built once per year and reused for every moment of the sweep; index i stands for year -
        // 1 + i, which the inner loop relies on.
        const LocalYearTest tests[] = {LocalYearTest(year - 1), LocalYearTest(year), LocalYearTest(year + 1)};
        const qint64 from = utcSeconds(year, 12, 27);
        // Nine days in steps of 900 seconds give 864 moments, from 27 December up to but not
        // including 5 January UTC. That leaves room on both sides for zones up to 14 hours from
        // UTC.
        for (qint64 t = from; t < from + 9 * 86400; t += 900) {
            const QDateTime local = QDateTime::fromSecsSinceEpoch(t);
            for (int i = 0; i < 3; ++i) {
                const int candidate = year - 1 + i;
                // ASSERT ends the test at the first mismatch, so one wrong boundary does not print
                // thousands of failures.
                ASSERT_EQ(tests[i].contains(t), local.date().year() == candidate)
                    << GetParam() << " " << t << " " << candidate;
                ASSERT_EQ(liesInLocalYear(local, candidate), local.date().year() == candidate);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WestAndEastOfUtc, LocalYearSweepTest,
                         ::testing::Values("America/Chicago", "Pacific/Honolulu", "UTC", "Asia/Tokyo",
                                           "Pacific/Kiritimati", "Pacific/Apia", "Australia/Lord_Howe"),
                         [](const auto &info) {
                             std::string name = info.param;
                             // Test names may not contain a slash, so "America/Chicago" becomes
                             // "America_Chicago". The cast matters because std::isalnum is
                             // undefined for negative char values.
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace qf
