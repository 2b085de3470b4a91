/*
 * Checks the month/day/year text used for dates and the 24-hour time that may follow it. Values
 * are converted to local time before formatting, and the digits do not depend on the default
 * locale. Invalid input gives an empty text.
 */
#include "base/format/date_format.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

namespace qf {
namespace {

TEST(DateFormat, MonthDayYearWithoutLeadingZeros)
{
    EXPECT_EQ(formatDate(QDate(2025, 3, 5)), QStringLiteral("3/5/2025"));
    EXPECT_EQ(formatDate(QDate(2025, 12, 31)), QStringLiteral("12/31/2025"));
    EXPECT_EQ(formatDate(QDate(2024, 2, 29)), QStringLiteral("2/29/2024"));
    // The year is padded to at least four digits, unlike month and day; a five-digit year is not
    // cut.
    EXPECT_EQ(formatDate(QDate(987, 1, 9)), QStringLiteral("1/9/0987"));
    EXPECT_EQ(formatDate(QDate(1, 10, 1)), QStringLiteral("10/1/0001"));
    EXPECT_EQ(formatDate(QDate(9999, 12, 31)), QStringLiteral("12/31/9999"));
    EXPECT_EQ(formatDate(QDate(12345, 6, 7)), QStringLiteral("6/7/12345"));
    EXPECT_EQ(formatDate(QDate()), QString());
}

TEST(DateFormat, DateTimeUsesTwoDigitHoursAndMinutes)
{
    // Seconds are dropped, not rounded: 09:07:59 stays 09:07.
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2025, 3, 5), QTime(9, 7, 59))),
              QStringLiteral("3/5/2025 09:07"));
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2025, 11, 30), QTime(23, 59))),
              QStringLiteral("11/30/2025 23:59"));
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2025, 1, 1), QTime(0, 0))), QStringLiteral("1/1/2025 00:00"));
    EXPECT_EQ(formatDateTime(QDateTime()), QString());
}

// Stored values are UTC seconds; pages show the local (America/Chicago in
// tests) day and time, so an evening donation must not move to the next day.
TEST(DateFormat, StoredUtcValuesAreShownInLocalTime)
{
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(1735700400, QTimeZone::utc()); // 2025-01-01 03:00 UTC
    // The whole date-time is passed in; taking the date from the UTC value first would give
    // 1/1/2025.
    EXPECT_EQ(formatDate(utc), QStringLiteral("12/31/2024"));
    EXPECT_EQ(formatDateTime(utc), QStringLiteral("12/31/2024 21:00"));
}

TEST(DateFormat, IgnoresTheDefaultLocale)
{
    // Holds the current default locale, which is shared by the process, so that it can be put back
    // before later tests run.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString text = formatDateTime(QDateTime(QDate(2025, 3, 5), QTime(9, 7)));
    QLocale::setDefault(previous);
    EXPECT_EQ(text, QStringLiteral("3/5/2025 09:07"));
}

} // namespace
} // namespace qf
