#pragma once

#include <QDateTime>

namespace qf {

// The fiscal year is the calendar year `year`. All date-times here are local;
// a date-time in another time zone or offset is converted to local time first. `now`
// is the caller's Clock::now(), passed in so the rules stay pure.

// 1 January of `year` at 00:00.
QDateTime fiscalYearStart(int year);

// 31 December of `year` at 00:00 (the date, not the end of that day).
QDateTime fiscalYearEnd(int year);

// True when the local date of `dateTime` falls in `year`; false when invalid.
bool liesInFiscalYear(const QDateTime &dateTime, int year);

// `date` if it lies in the year; otherwise `now` if today lies in the year;
// otherwise the fiscal year start.
QDateTime safeFiscalDate(const QDateTime &date, int year, const QDateTime &now);

// `date` if it lies in the year; otherwise the fiscal year start.
QDateTime dateWithinFiscalYear(const QDateTime &date, int year);

// Before the start: the start; after the end (any time past 31 December
// 00:00): the end; otherwise `date`. An invalid date gives the start.
QDateTime clampedToFiscalYear(const QDateTime &date, int year);

// For a new record: `now` if today lies in the year; otherwise the start.
QDateTime initialDateWithTime(int year, const QDateTime &now);

// For a new record: today at 00:00 if today lies in the year; otherwise the start.
QDateTime initialDate(int year, const QDateTime &now);

} // namespace qf
