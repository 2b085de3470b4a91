#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qf {

// "3/5/2025": month/day/four-digit year without leading zeros. An invalid
// date gives an empty text.
QString formatDate(const QDate &date);

// The local calendar day of a date-time (stored values are UTC seconds),
// formatted as above.
QString formatDate(const QDateTime &dateTime);

// "3/5/2025 09:07": the local date as above, a space, hours 00-23 and minutes.
QString formatDateTime(const QDateTime &dateTime);

} // namespace qf
