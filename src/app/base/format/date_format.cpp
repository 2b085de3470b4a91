#include "base/format/date_format.h"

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
    // Reports format a date per row, so the usual years are written straight
    // into one small buffer.
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1 || year > 9999)
        return QString::number(month) + QLatin1Char('/') + QString::number(day) + QLatin1Char('/') +
               QString::number(year).rightJustified(4, QLatin1Char('0'));
    char text[10];
    char *out = text;
    const auto putNumber = [&out](int value) {
        if (value >= 10)
            *out++ = char('0' + value / 10);
        *out++ = char('0' + value % 10);
    };
    putNumber(month);
    *out++ = '/';
    putNumber(day);
    *out++ = '/';
    *out++ = char('0' + year / 1000);
    *out++ = char('0' + year / 100 % 10);
    *out++ = char('0' + year / 10 % 10);
    *out++ = char('0' + year % 10);
    return QString::fromLatin1(text, out - text);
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
