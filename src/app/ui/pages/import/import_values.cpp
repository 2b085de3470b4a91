/*
 * Reads the dates and amounts of an import file from text. Dates and amounts each have a quick
 * reader for the common forms, and what it does not recognise goes on to a slower full rule. The
 * guess functions look at sample values to suggest the date order and decimal mark that the
 * readers then take as parameters. Amounts are kept as whole cents in a qint64, and a date carries
 * its local day and seconds, plus the exact UTC moment when the text named a zone.
 */
#include "ui/pages/import/import_values.h"

#include "base/domain/cents.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace qf {
namespace {

// Groups 1 to 3 are the date parts in written order, 4 to 6 the hour, minute and second, 7 the
// AM/PM mark and 8 the zone. withTime and readImportDate use these numbers, so a new group must
// not shift them. Fractions of a second are matched but not captured, so they are dropped.
const QRegularExpression &numericDate()
{
    // date, then an optional time with seconds, fraction, AM/PM and zone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{1,4})[/.\-](\d{1,2})[/.\-](\d{1,4})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)"
        R"(\s*([AaPp]\.?[Mm]\.?)?\s*(Z|[+\-]\d{2}:?\d{2}|UTC|GMT)?)?$)"));
    return pattern;
}

// Two-digit years pivot at 70: 69 becomes 2069 and 70 becomes 1970. Longer years are taken as
// written.
int fullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    return year < 70 ? 2000 + year : 1900 + year;
}

// Adds the time groups of a numericDate match to a date the caller has already put in order. An
// impossible date or time gives nullopt, never a date with its time left out.
std::optional<ImportDateTime> withTime(const QDate &date, const QRegularExpressionMatch &m)
{
    if (!date.isValid())
        return std::nullopt;
    if (m.captured(4).isEmpty())
        return ImportDateTime{date, 0, std::nullopt};
    int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    const QString half = m.captured(7).toLower().remove(QLatin1Char('.'));
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder handles twelve o'clock: 12 AM gives 0, 12 PM gives 12, and 3 PM gives 15.
        hour = hour % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    // Without a zone the time is taken as local and no UTC moment is stored; toDateTime works it
    // out later.
    if (zone.isEmpty())
        return ImportDateTime{date, time.msecsSinceStartOfDay() / 1000, std::nullopt};
    int offset = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("UTC") && zone != QLatin1String("GMT")) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        // Seconds east of UTC, with or without the colon: "+05:30" gives (5 * 60 + 30) * 60 =
        // 19800.
        offset = (digits.left(2).toInt() * 60 + digits.mid(2).toInt()) * 60;
        if (zone.startsWith(QLatin1Char('-')))
            offset = -offset;
    }
    // The day is taken after conversion to local time, so it can differ from the written one:
    // 23:30 UTC on 4 March is already 5 March two hours east.
    const QDateTime local = QDateTime(date, time, QTimeZone(offset)).toLocalTime();
    return ImportDateTime{local.date(), local.time().msecsSinceStartOfDay() / 1000, local.toSecsSinceEpoch()};
}

// Dates written with month names, as some platforms export them.
std::optional<ImportDateTime> namedMonthDate(const QString &text)
{
    static const QStringList formats = {QStringLiteral("MMM d, yyyy"), QStringLiteral("MMMM d, yyyy"),
                                        QStringLiteral("d MMM yyyy"),  QStringLiteral("d MMMM yyyy"),
                                        QStringLiteral("d-MMM-yyyy"),  QStringLiteral("d-MMM-yy"),
                                        QStringLiteral("MMM d yyyy"),  QStringLiteral("ddd, MMM d, yyyy")};
    // Month names are read in English whatever the user's own locale is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QString &format : formats) {
        QDate date = english.toDate(text, format);
        if (date.isValid()) {
            // Qt reads a two-digit year as 19xx, so "4-Mar-25" arrives as 1925 and is moved to
            // 2025, while "4-Mar-75" stays in 1975. This is the same pivot as in fullYear.
            if (format.endsWith(QLatin1String("-yy")) && date.year() < 1970)
                date = date.addYears(100);
            return ImportDateTime{date, 0, std::nullopt};
        }
    }
    return std::nullopt;
}

// ASCII digits only, unlike QChar::isDigit, which also accepts the digits of other scripts. An
// empty text is not a number.
bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// "1,234,567" with `group` as separator: groups of three after a first of one to three.
bool isGrouped(QStringView digits, QChar group)
{
    const QList<QStringView> parts = digits.split(group);
    if (parts.size() < 2 || parts.first().size() > 3 || !isDigits(parts.first()))
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts.at(i).size() != 3 || !isDigits(parts.at(i)))
            return false;
    }
    return true;
}

// Longer codes must come before the bare "$": "25 US$" would otherwise lose just the sign and keep
// "US". The loop stops at the first code found, at either end.
QString stripCurrency(QString text)
{
    static const QStringList codes = {QStringLiteral("USD"), QStringLiteral("US$"), QStringLiteral("CAD"),
                                      QStringLiteral("C$"),  QStringLiteral("EUR"), QStringLiteral("GBP"),
                                      QStringLiteral("$"),   QStringLiteral("€"),   QStringLiteral("£")};
    for (const QString &code : codes) {
        if (text.startsWith(code, Qt::CaseInsensitive)) {
            text = text.mid(code.size()).trimmed();
            break;
        }
        if (text.endsWith(code, Qt::CaseInsensitive)) {
            text.chop(code.size());
            text = text.trimmed();
            break;
        }
    }
    return text;
}

// The forms nearly every row of an export takes ("25", "1250.00",
// "$1,250.00", "25,50" with a decimal comma) read without building any
// text. Empty: not one of them, and the full rule decides.
std::optional<qint64> quickCents(QStringView text, DecimalMark mark)
{
    const char16_t decimal = mark == DecimalMark::Comma ? u',' : u'.';
    const char16_t group = mark == DecimalMark::Comma ? u'.' : u',';
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && text[i] == u'$')
        ++i;
    qint64 whole = 0;
    int digits = 0;
    // Digits since the last group mark; digits counts the whole part across groups.
    int partDigits = 0;
    int groups = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            whole = whole * 10 + (c - u'0');
            ++digits;
            ++partDigits;
        } else if (c == group) {
            // Groups of three after a first of one to three.
            if (partDigits == 0 || (groups == 0 ? partDigits > 3 : partDigits != 3))
                return std::nullopt;
            ++groups;
            partDigits = 0;
        } else {
            break;
        }
    }
    // Also checks the last group, which no further mark has closed: "1,25" with a decimal point
    // ends with two digits and is left to the full rule.
    if (digits == 0 || digits > 13 || (groups > 0 && partDigits != 3))
        return std::nullopt;
    qint64 cents = whole * 100;
    if (i < n && text[i] == decimal) {
        ++i;
        int fraction = 0;
        int fractionDigits = 0;
        // Takes up to three digits so that a third one is noticed. Such a text returns empty
        // below, and the full rule then words the error.
        while (i < n && text[i] >= u'0' && text[i] <= u'9' && fractionDigits < 3) {
            fraction = fraction * 10 + (text[i].unicode() - u'0');
            ++fractionDigits;
            ++i;
        }
        if (fractionDigits == 0 || fractionDigits > 2)
            return std::nullopt;
        // A single decimal is tenths: "25.5" gives 2500 + 50 = 2550 cents.
        cents += fractionDigits == 1 ? fraction * 10 : fraction;
    }
    // Anything left over, such as a trailing currency code, is for the full rule.
    if (i != n)
        return std::nullopt;
    return cents;
}

} // namespace

QString dateOrderName(DateOrder order)
{
    switch (order) {
    case DateOrder::DayMonthYear:
        return QStringLiteral("D/M/Y");
    case DateOrder::YearMonthDay:
        return QStringLiteral("Y-M-D");
    case DateOrder::MonthDayYear:
        break;
    }
    return QStringLiteral("M/D/Y");
}

// Each sample votes when one of its first two numbers is above 12 and so cannot be a month:
// "25/3/2025" is day first, "3/25/2025" month first. Samples that are not numeric dates are
// ignored. The second value returned is true when day and month could not be told apart.
DateOrderGuess guessDateOrder(const QStringList &samples)
{
    int monthFirst = 0;
    int dayFirst = 0;
    int yearFirst = 0;
    int dayMonth = 0;
    for (const QString &sample : samples) {
        const QRegularExpressionMatch m = numericDate().match(sample.trimmed());
        if (!m.hasMatch())
            continue;
        // A four-digit start settles the sample by itself, and it does not count among the dates
        // whose day and month may be confused.
        if (m.captured(1).size() == 4) {
            ++yearFirst;
            continue;
        }
        ++dayMonth;
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        if (a > 12 && b <= 12)
            ++dayFirst;
        else if (b > 12 && a <= 12)
            ++monthFirst;
    }
    // The majority wins, and a tie goes on to month first below.
    if (dayFirst > monthFirst)
        return {DateOrder::DayMonthYear, false};
    if (monthFirst > 0)
        return {DateOrder::MonthDayYear, false};
    if (yearFirst > 0 && dayFirst == 0)
        return {DateOrder::YearMonthDay, false};
    // Nothing tells 3/4 apart from 4/3.
    return {DateOrder::MonthDayYear, dayMonth > 0};
}

// The common forms ("3/4/2025", "2025-03-04 14:30:05") read without the
// regular expression, which costs more than the rest of a row's review.
// nullopt: not one of them (the full rule decides), else the date or none.
std::optional<std::optional<ImportDateTime>> quickDate(QStringView text, DateOrder order)
{
    // Slot 3 holds the seconds of the day and starts at -1 for no time, which becomes 0 at the
    // end.
    int parts[5] = {0, 0, 0, -1, -1};
    int lengths[3] = {0, 0, 0};
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (int part = 0; part < 3; ++part) {
        // Reads one digit beyond the longest year, so a run of five is seen as too long rather
        // than cut off.
        while (i < n && text[i].isDigit() && text[i].unicode() < 128 && lengths[part] < 5) {
            parts[part] = parts[part] * 10 + (text[i].unicode() - '0');
            ++lengths[part];
            ++i;
        }
        if (lengths[part] == 0 || lengths[part] > 4)
            return std::nullopt;
        if (part < 2) {
            if (i >= n || (text[i] != u'/' && text[i] != u'-' && text[i] != u'.'))
                return std::nullopt;
            ++i;
        }
    }
    if (i < n) {
        if (text[i] != u' ' && text[i] != u'T')
            return std::nullopt;
        ++i;
        // hh:mm or hh:mm:ss and nothing after: AM/PM, fractions and zones take the full rule.
        int values[3] = {0, 0, 0};
        int count = 0;
        while (count < 3) {
            int digits = 0;
            while (i < n && text[i].isDigit() && text[i].unicode() < 128 && digits < 3) {
                values[count] = values[count] * 10 + (text[i].unicode() - '0');
                ++digits;
                ++i;
            }
            if (digits == 0 || digits > 2)
                return std::nullopt;
            ++count;
            if (i == n)
                break;
            if (text[i] != u':' || count == 3)
                return std::nullopt;
            ++i;
        }
        if (i != n || count < 2)
            return std::nullopt;
        parts[3] = values[0] * 3600 + values[1] * 60 + values[2];
        // The shape is that of a time but its value is impossible, so the answer is a present but
        // empty date: the caller stops there and does not try the full rule.
        if (values[1] > 59 || values[2] > 59 || values[0] > 23)
            return std::optional<ImportDateTime>();
    }
    QDate date;
    // Four leading digits mean year, month, day whatever order was chosen; the last part is then a
    // day of at most two digits.
    if (lengths[0] == 4) {
        if (lengths[2] > 2)
            return std::optional<ImportDateTime>();
        date = QDate(parts[0], parts[1], parts[2]);
    } else {
        // Under year first, a text that does not begin with a four-digit year is refused rather
        // than guessed at.
        if (lengths[0] > 2 || lengths[2] == 3 || lengths[2] == 1 || order == DateOrder::YearMonthDay)
            return std::optional<ImportDateTime>();
        const int year = fullYear(parts[2], lengths[2]);
        date = order == DateOrder::DayMonthYear ? QDate(year, parts[1], parts[0])
                                                : QDate(year, parts[0], parts[1]);
    }
    if (!date.isValid())
        return std::optional<ImportDateTime>();
    return std::optional<ImportDateTime>(ImportDateTime{date, std::max(parts[3], 0), std::nullopt});
}

QDateTime ImportDateTime::toDateTime() const
{
    if (!date.isValid())
        return {};
    // A zone in the file fixed the exact moment, so it takes precedence over the local day and
    // seconds, which can name two moments when clocks go back.
    if (utcSeconds)
        return QDateTime::fromSecsSinceEpoch(*utcSeconds);
    const QDateTime moment(date, QTime::fromMSecsSinceStartOfDay(seconds * 1000));
    // Only a time the clocks skip is not a moment: counted from the day's
    // start it lands where the clock has moved on to.
    return moment.isValid() ? moment : date.startOfDay().addSecs(seconds);
}

// nullopt covers both empty text and text that is no date; no reason is given. The order matters
// just for numeric dates that do not start with a four-digit year.
std::optional<ImportDateTime> readImportDate(QStringView rawText, DateOrder order)
{
    const QStringView view = trimmedView(rawText);
    if (view.isEmpty())
        return std::nullopt;
    // The outer optional says whether the quick reader recognised the form, the inner one whether
    // it was a real date. Returning the inner one as it is lets "2/30/2025" fail here without
    // running the expression.
    if (const auto quick = quickDate(view, order))
        return *quick;
    const QString text = view.toString();
    const QRegularExpressionMatch m = numericDate().match(text);
    if (!m.hasMatch())
        return namedMonthDate(text);
    const QString first = m.captured(1);
    const QString second = m.captured(2);
    const QString third = m.captured(3);
    if (first.size() == 4) // year first reads one way only
        return third.size() <= 2 ? withTime(QDate(first.toInt(), second.toInt(), third.toInt()), m)
                                 : std::nullopt;
    // One- and three-digit years are refused, and so is a first part of three digits, which fits
    // neither a day nor a month.
    if (first.size() > 2 || third.size() == 3 || third.size() == 1)
        return std::nullopt;
    const int year = fullYear(third.toInt(), int(third.size()));
    if (order == DateOrder::DayMonthYear)
        return withTime(QDate(year, second.toInt(), first.toInt()), m);
    if (order == DateOrder::YearMonthDay)
        return std::nullopt; // "3/4/25" is not year first
    return withTime(QDate(year, first.toInt(), second.toInt()), m);
}

std::optional<QDateTime> parseImportDate(const QString &text, DateOrder order)
{
    const std::optional<ImportDateTime> read = readImportDate(text, order);
    if (!read)
        return std::nullopt;
    return read->toDateTime();
}

// A mark counts as decimal when one or two digits follow it at the end, so "1,250" votes for
// neither. The comma is chosen only if no sample points the other way; mixed or silent samples
// give the point.
DecimalMark guessDecimalMark(const QStringList &samples)
{
    static const QRegularExpression commaDecimals(QStringLiteral(R"([,]\d{1,2}\)?\s*(?:€|EUR)?$)"));
    static const QRegularExpression pointDecimals(QStringLiteral(R"([.]\d{1,2}\)?\s*(?:\$|€|£|USD|EUR)?$)"));
    int comma = 0;
    int point = 0;
    for (const QString &sample : samples) {
        const QString text = sample.trimmed();
        comma += commaDecimals.match(text).hasMatch();
        point += pointDecimals.match(text).hasMatch();
    }
    return comma > 0 && point == 0 ? DecimalMark::Comma : DecimalMark::Point;
}

// Works by peeling: sign and brackets, then currency, then spaces, until digits and the two marks
// remain. On failure error, if given, receives the reason with the trimmed text quoted; on success
// it is left untouched.
std::optional<qint64> readImportCents(QStringView rawText, DecimalMark mark, QString *error)
{
    const QStringView view = trimmedView(rawText);
    if (const std::optional<qint64> cents = quickCents(view, mark))
        return cents;
    const auto fail = [error, view](const QString &why) {
        if (error)
            *error = why.arg(QStringLiteral("\u201C%1\u201D").arg(view));
        return std::optional<qint64>();
    };
    if (view.isEmpty()) {
        if (error)
            *error = QStringLiteral("no amount");
        return std::nullopt;
    }
    QString text = view.toString();
    bool negative = false;
    // Accounting style: "(25.00)" is -2500 cents. Each minus sign found later flips the sign
    // again, so "(-25.00)" is positive.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    if (text.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        text = text.mid(1).trimmed();
    }
    // Comes after the first minus so that "-$25.00" begins with its currency here, and before the
    // second so that "$-25.00" then begins with its minus.
    text = stripCurrency(text);
    if (text.startsWith(QLatin1Char('-'))) { // "$-25.00"
        negative = !negative;
        text = text.mid(1).trimmed();
    }
    // Spaces, no-break and thin spaces group thousands in many countries.
    text.remove(QLatin1Char(' '));
    text.remove(QChar(0x00A0));
    text.remove(QChar(0x202F));
    text.remove(QLatin1Char('\''));

    const QChar decimal = mark == DecimalMark::Comma ? QLatin1Char(',') : QLatin1Char('.');
    const QChar group = mark == DecimalMark::Comma ? QLatin1Char('.') : QLatin1Char(',');
    for (const QChar c : std::as_const(text)) {
        if (!c.isDigit() && c != decimal && c != group)
            return fail(QStringLiteral("%1 is not an amount"));
    }
    // The marks are never swapped to make a text fit. With a decimal point, "1.250,00" fails below
    // because a group mark follows the decimal, so a wrong setting shows up as an error instead of
    // a wrong sum.
    if (text.count(decimal) > 1)
        return fail(QStringLiteral("%1 is ambiguous"));
    const qsizetype point = text.indexOf(decimal);
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // ".50" and "25." are refused too: both sides of a decimal mark need digits.
    if (whole.isEmpty() || (point >= 0 && fraction.isEmpty()) || fraction.contains(group))
        return fail(QStringLiteral("%1 is ambiguous"));
    if (whole.contains(group) && !isGrouped(whole, group))
        return fail(QStringLiteral("%1 is ambiguous"));
    if (fraction.size() > 2)
        return fail(QStringLiteral("%1 has more than two decimals"));
    QString digits = whole;
    digits.remove(group);
    // Thirteen digits times 100 stay far below the limit of qint64, so the sum below cannot
    // overflow.
    if (digits.size() > 13)
        return fail(QStringLiteral("%1 is too large"));
    // Padding with zeros makes the fraction two digits: "5" becomes "50" and an empty one "00". So
    // "1,250.5" gives 125000 + 50 = 125050 cents.
    const qint64 cents = digits.toLongLong() * 100 + (fraction + QStringLiteral("00")).left(2).toLongLong();
    return negative ? -cents : cents;
}

// Either value is set or error says why not, since readImportCents fills error just when it fails.
AmountReading parseImportAmount(const QString &text, DecimalMark mark)
{
    AmountReading reading;
    if (const std::optional<qint64> cents = readImportCents(text, mark, &reading.error))
        reading.value = fromCents(*cents);
    return reading;
}

} // namespace qf
