/*
 * Gives the boundary date-times of a calendar year and brings date-times that fall outside it back
 * inside. One membership test decides for the fallback functions, while clamping compares with the
 * two boundaries instead. The results are in local time.
 */
#include "base/format/fiscal_dates.h"

#include "base/domain/local_year.h"

namespace qf {

QDateTime fiscalYearStart(int year)
{
    // startOfDay: midnight may not exist on a day that begins with a
    // daylight-saving jump; the day then starts at its first valid moment.
    return QDate(year, 1, 1).startOfDay();
}

QDateTime fiscalYearEnd(int year)
{
    return QDate(year, 12, 31).startOfDay();
}

bool liesInFiscalYear(const QDateTime &dateTime, int year)
{
    return liesInLocalYear(dateTime, year);
}

QDateTime safeFiscalDate(const QDateTime &date, int year, const QDateTime &now)
{
    if (liesInFiscalYear(date, year))
        return date.toLocalTime();
    return initialDateWithTime(year, now);
}

QDateTime dateWithinFiscalYear(const QDateTime &date, int year)
{
    if (liesInFiscalYear(date, year))
        return date.toLocalTime();
    return fiscalYearStart(year);
}

// Unlike dateWithinFiscalYear, this gives up the time of day on the last day: 31 December 15:00
// comes back as 31 December 00:00.
QDateTime clampedToFiscalYear(const QDateTime &date, int year)
{
    const QDateTime start = fiscalYearStart(year);
    if (!date.isValid() || date < start)
        return start;
    const QDateTime end = fiscalYearEnd(year);
    if (date > end)
        return end;
    return date.toLocalTime();
}

QDateTime initialDateWithTime(int year, const QDateTime &now)
{
    if (liesInFiscalYear(now, year))
        return now.toLocalTime();
    return fiscalYearStart(year);
}

QDateTime initialDate(int year, const QDateTime &now)
{
    // Local conversion must precede date(), because a UTC value near midnight can carry the
    // neighbouring day.
    if (liesInFiscalYear(now, year))
        return now.toLocalTime().date().startOfDay();
    return fiscalYearStart(year);
}

} // namespace qf
