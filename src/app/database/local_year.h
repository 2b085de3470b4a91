#pragma once

// Internal: the local calendar year as a range of stored seconds.
//
// SQL narrows by [sqlFrom, sqlTo), the exact local year widened by a day on
// each side (cheap, indexed, safe against any zone rule); rows are then kept
// with LocalYearTest, the exact rule, so every record belongs to exactly one
// fiscal year whatever the time zone.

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

// liesInLocalYear for stored seconds. A year holds a hundred thousand rows at
// a large church; converting each to a local date is the slow part, so only
// instants within two days of the year's local bounds are converted (no zone
// has ever moved its clock by more than a day at once).
class LocalYearTest final
{
public:
    explicit LocalYearTest(int year);

    bool contains(qint64 secondsSinceEpoch) const
    {
        if (secondsSinceEpoch >= m_surelyFrom && secondsSinceEpoch < m_surelyTo)
            return true;
        return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).date().year() == m_year;
    }
    bool contains(const QDateTime &dateTime) const
    {
        return dateTime.isValid() && contains(dateTime.toSecsSinceEpoch());
    }

private:
    int m_year = 0;
    qint64 m_surelyFrom = 0;
    qint64 m_surelyTo = 0;
};

} // namespace qf
