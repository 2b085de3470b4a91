#include "database/local_year.h"

namespace qf {

LocalYearRange localYearRange(int year)
{
    constexpr qint64 kDay = 24 * 60 * 60;
    const qint64 start = QDateTime(QDate(year, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 end = QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    return {start - kDay, end + kDay};
}

} // namespace qf
