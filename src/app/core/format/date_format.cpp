/*
 * Formats dates and times as month/day/year text, with an empty text for invalid input. Times are
 * converted to local time before the date is taken, so the printed day can differ from the UTC
 * day. A local time of 9:07 on March 5, 2024 gives "3/5/2024 09:07".
 */
#include "core/format/date_format.h"

namespace qf {

namespace {

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Built by hand: the fixed format must not follow the system locale.
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/') +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

QString formatDate(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    return formatDate(dateTime.toLocalTime().date());
}

QString formatDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDateTime local = dateTime.toLocalTime();
    const QTime time = local.time();
    return formatDate(local.date()) + QLatin1Char(' ') + twoDigits(time.hour()) + QLatin1Char(':') +
           twoDigits(time.minute());
}

} // namespace qf
