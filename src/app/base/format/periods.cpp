/*
 * Translates period names to enum values and back, and turns a period into a range of whole days.
 * The range functions build a week, month or quarter around one day. The two contains functions
 * then compare a date-time's local day with that range. Shared periods move today into the chosen
 * year first, whereas expense periods use today as it is and so can have no range at all.
 */
#include "base/format/periods.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qf {

namespace {

// One table serves both directions and the list of names, so its order is the list order. The
// first entry is also the fallback of sharedPeriodName and must stay AllFiscalYear to agree with
// sharedPeriodFromName.
constexpr std::array kSharedPeriods{
    std::pair{SharedPeriod::AllFiscalYear, "All Fiscal Year"},
    std::pair{SharedPeriod::Today, "Today"},
    std::pair{SharedPeriod::ThisWeek, "This Week"},
    std::pair{SharedPeriod::ThisMonth, "This Month"},
    std::pair{SharedPeriod::ThisQuarter, "This Quarter"},
    std::pair{SharedPeriod::YearToDate, "Year to Date"},
};

// The same rules hold here: list order, with the fallback entry first.
constexpr std::array kExpensePeriods{
    std::pair{ExpensePeriod::FiscalYear, "Fiscal Year"},
    std::pair{ExpensePeriod::ThisMonth, "This Month"},
    std::pair{ExpensePeriod::ThisWeek, "This Week"},
};

DayRange wholeYear(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

DayRange weekOf(const QDate &day)
{
    // A Wednesday is 3, so the step is 1 - 3 = -2 days; a Sunday goes back 6 and stays in the week
    // that it ends.
    const QDate monday = day.addDays(1 - day.dayOfWeek()); // dayOfWeek: Monday 1 .. Sunday 7
    return {monday, monday.addDays(6)};
}

DayRange monthOf(const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    // Stepping back from the first of the next month finds the month's length, leap years
    // included: 1 February 2024 gives 1 March, then 29 February.
    return {first, first.addMonths(1).addDays(-1)};
}

DayRange quarterOf(const QDate &day)
{
    // Integer division finds the quarter's first month: August gives (8 - 1) / 3 = 2, then 2 * 3 +
    // 1 = 7, July.
    const QDate first(day.year(), (day.month() - 1) / 3 * 3 + 1, 1);
    return {first, first.addMonths(3).addDays(-1)};
}

// The days of `range` that fall in `year`. A range wholly outside the year
// comes back empty (first after last), so it contains nothing.
DayRange cutToYear(const DayRange &range, int year)
{
    const DayRange yearRange = wholeYear(year);
    // The week around 1 January 2025 runs from 30 December 2024 to 5 January 2025 and is cut to
    // 1-5 January.
    return {std::max(range.first, yearRange.first), std::min(range.last, yearRange.last)};
}

QDate localDay(const QDateTime &when)
{
    // An invalid date-time becomes a null date, which DayRange::contains rejects.
    return when.isValid() ? when.toLocalTime().date() : QDate();
}

} // namespace

QStringList sharedPeriodNames()
{
    QStringList names;
    for (const auto &[period, name] : kSharedPeriods)
        names << QString::fromLatin1(name);
    return names;
}

QString sharedPeriodName(SharedPeriod period)
{
    for (const auto &[candidate, name] : kSharedPeriods) {
        if (candidate == period)
            return QString::fromLatin1(name);
    }
    return QString::fromLatin1(kSharedPeriods.front().second);
}

SharedPeriod sharedPeriodFromName(const QString &name)
{
    // The match is exact, including case and spaces.
    for (const auto &[period, candidate] : kSharedPeriods) {
        if (name == QLatin1String(candidate))
            return period;
    }
    return SharedPeriod::AllFiscalYear;
}

QDate periodAnchorDay(int year, const QDate &today)
{
    // 29 February has no place in a common year; the last day of February stands in.
    if (today.month() == 2 && today.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, today.month(), today.day());
}

DayRange sharedPeriodRange(SharedPeriod period, int year, const QDate &today)
{
    const QDate anchor = periodAnchorDay(year, today);
    switch (period) {
    case SharedPeriod::AllFiscalYear:
        return wholeYear(year);
    case SharedPeriod::Today:
        return {anchor, anchor};
    case SharedPeriod::ThisWeek:
        // Only a week can cross a year boundary, so months and quarters need no cut. The week is
        // the one around the anchor, whose weekday usually differs from today's.
        return cutToYear(weekOf(anchor), year);
    case SharedPeriod::ThisMonth:
        return monthOf(anchor);
    case SharedPeriod::ThisQuarter:
        return quarterOf(anchor);
    case SharedPeriod::YearToDate:
        return {QDate(year, 1, 1), anchor};
    }
    return wholeYear(year);
}

bool sharedPeriodContains(SharedPeriod period, const QDateTime &when, int year, const QDate &today)
{
    return sharedPeriodRange(period, year, today).contains(localDay(when));
}

QStringList expensePeriodNames()
{
    QStringList names;
    for (const auto &[period, name] : kExpensePeriods)
        names << QString::fromLatin1(name);
    return names;
}

QString expensePeriodName(ExpensePeriod period)
{
    for (const auto &[candidate, name] : kExpensePeriods) {
        if (candidate == period)
            return QString::fromLatin1(name);
    }
    return QString::fromLatin1(kExpensePeriods.front().second);
}

ExpensePeriod expensePeriodFromName(const QString &name)
{
    for (const auto &[period, candidate] : kExpensePeriods) {
        if (name == QLatin1String(candidate))
            return period;
    }
    return ExpensePeriod::FiscalYear;
}

std::optional<DayRange> expensePeriodRange(ExpensePeriod period, int year, const QDate &today)
{
    // This must come before the check on the current year, since the whole-year period also
    // applies to past and future years.
    if (period == ExpensePeriod::FiscalYear)
        return wholeYear(year);
    // The current month and week exist only in the current year; a past or
    // future fiscal year shows nothing for them.
    if (today.year() != year)
        return std::nullopt;
    if (period == ExpensePeriod::ThisMonth)
        return monthOf(today);
    return cutToYear(weekOf(today), year);
}

bool expensePeriodContains(ExpensePeriod period, const QDateTime &when, int year, const QDate &today)
{
    const std::optional<DayRange> range = expensePeriodRange(period, year, today);
    // A missing range counts as no match.
    return range && range->contains(localDay(when));
}

} // namespace qf
