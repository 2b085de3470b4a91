#include "base/domain/local_year.h"

namespace qf {

namespace {

constexpr qint64 kDay = 24 * 60 * 60;

} // namespace

qint64 localYearStart(int year)
{
    // startOfDay: where a zone skipped midnight, the year starts at its first valid moment.
    return QDate(year, 1, 1).startOfDay().toSecsSinceEpoch();
}

bool liesInLocalYear(const QDateTime &dateTime, int year)
{
    return dateTime.isValid() && dateTime.toLocalTime().date().year() == year;
}

LocalYearTest::LocalYearTest(int year)
    : m_year(year)
    , m_surelyFrom(localYearStart(year) + 2 * kDay)
    , m_surelyTo(localYearStart(year + 1) - 2 * kDay)
{}

} // namespace qf
