/*
 * Converts a year to epoch seconds in the local zone, as bounds for SQL and for the row test.
 */
#include "database/local_year.h"

namespace qf {
namespace {

constexpr qint64 kDay = 24 * 60 * 60;

qint64 localNewYear(int year)
{
    return QDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace

LocalYearRange localYearRange(int year)
{
    return {localNewYear(year) - kDay, localNewYear(year + 1) + kDay};
}

// For 2024, dates from 3 January through 29 December pass without conversion.
LocalYearTest::LocalYearTest(int year)
    : m_year(year)
    , m_surelyFrom(localNewYear(year) + 2 * kDay)
    , m_surelyTo(localNewYear(year + 1) - 2 * kDay)
{}

} // namespace qf
