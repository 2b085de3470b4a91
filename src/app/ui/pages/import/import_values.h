#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// The day order of dates like 3/4/2025. Year-first dates (2025-03-04) read
// the same under every order.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// "M/D/Y", "D/M/Y", "Y-M-D".
QString dateOrderName(DateOrder order);

// What the values of a date column say about their order: `ambiguous` when
// no value decides it (every day and month is 12 or less) and the user must
// choose.
struct DateOrderGuess {
    DateOrder order = DateOrder::MonthDayYear;
    bool ambiguous = false;
};
DateOrderGuess guessDateOrder(const QStringList &samples);

// A date with or without a time ("3/4/2025", "2025-03-04 14:30",
// "03/04/2025 2:30 PM", "2025-03-04T20:30:00Z", "Mar 4, 2025"). Without a
// time it is midnight; a time with Z or an offset is converted to local time.
// Two-digit years are 20xx (below 70) or 19xx.
std::optional<QDateTime> parseImportDate(const QString &text, DateOrder order);

enum class DecimalMark { Point, Comma };

// A comma as decimal mark ("25,00", "1.234,56") when the samples read so
// and never as a point; the point otherwise.
DecimalMark guessDecimalMark(const QStringList &samples);

// An amount as files write it: a currency sign or code ($, €, £, USD…),
// thousands separators in groups of three, a minus or parentheses for
// negatives. An amount with more than two decimals, or whose separators do
// not read one way only under the file's decimal mark ("12,50" with a point,
// "1,2,3"), is an error: `error` then says why and `value` is empty.
struct AmountReading {
    std::optional<double> value;
    QString error;
};
AmountReading parseImportAmount(const QString &text, DecimalMark mark);

} // namespace qf
