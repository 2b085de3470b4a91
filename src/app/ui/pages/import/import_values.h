#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// `text` without the spaces around it; a text of a file usually has none,
// which is told without a call.
inline QStringView trimmedView(QStringView text)
{
    if (text.isEmpty())
        return text;
    const char16_t first = text.front().unicode();
    const char16_t last = text.back().unicode();
    if (first > u' ' && first < 0x7F && last > u' ' && last < 0x7F)
        return text;
    return text.trimmed();
}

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

// A date and time of a file as local wall-clock parts. A review of many
// rows keeps these rather than a QDateTime, which costs a time-zone lookup
// each.
struct ImportDateTime {
    QDate date;      // the local day
    int seconds = 0; // since local midnight
    // The instant, when the file named a zone: its local reading alone can
    // be ambiguous in the hour the clocks go back.
    std::optional<qint64> utcSeconds;

    bool isValid() const { return date.isValid(); }
    // The local moment. A time the clocks skip (2:30 on the night they go
    // forward) is taken as the clock reads it by then, on the same day.
    QDateTime toDateTime() const;
    bool operator==(const ImportDateTime &) const = default;
};

// A date with or without a time ("3/4/2025", "2025-03-04 14:30",
// "03/04/2025 2:30 PM", "2025-03-04T20:30:00Z", "Mar 4, 2025"). Without a
// time it is midnight; a time with Z or an offset is converted to local time.
// Two-digit years are 20xx (below 70) or 19xx.
std::optional<ImportDateTime> readImportDate(QStringView text, DateOrder order);
// The same as a moment (readImportDate(...).toDateTime()).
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
// The same in whole cents; empty (and `error` set when asked) when it is
// not an amount.
std::optional<qint64> readImportCents(QStringView text, DecimalMark mark, QString *error = nullptr);

} // namespace qf
