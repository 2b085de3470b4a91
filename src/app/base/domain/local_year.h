#pragma once

// Which local calendar year a moment belongs to: the fiscal-year filter of
// every page and document, and the profile's "This Year". The year follows
// the computer's time zone, so every record lies in exactly one year whatever
// the zone (1 January 00:30 in Tokyo is still 31 December in UTC, and counts
// in the new year there).

#include <QDateTime>

namespace qf {

// Seconds since the epoch of 1 January `year`, 00:00 local time (its first
// moment, should a zone ever skip that midnight).
qint64 localYearStart(int year);

// True when the local date of `dateTime` (converted to local time first)
// falls in `year`; false when it is invalid.
bool liesInLocalYear(const QDateTime &dateTime, int year);

// liesInLocalYear for many moments of one year. A year holds a hundred
// thousand rows at a large church; converting each to a local date is the
// slow part, so only instants within two days of the year's local bounds are
// converted (no zone has ever moved its clock by more than a day at once).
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
