#pragma once

// Internal: the local calendar year as a range of stored seconds.
//
// SQL narrows by [sqlFrom, sqlTo), the exact local year widened by a day on
// each side (cheap, indexed, safe against any zone rule); rows are then kept
// with liesInLocalYear, the exact rule, so every record belongs to exactly
// one fiscal year whatever the time zone.

#include <QDateTime>

namespace qf {

struct LocalYearRange {
    qint64 sqlFrom = 0;
    qint64 sqlTo = 0;
};

LocalYearRange localYearRange(int year);

inline bool liesInLocalYear(const QDateTime &dateTime, int year)
{
    return dateTime.date().year() == year;
}

} // namespace qf
