// Amounts and dates as exports write them, and what their columns say about
// the decimal mark and the day order.

#include "ui/pages/import/import_values.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace qf {
namespace {

// Each row expects either a value or an error: a text that parses carries its number and an empty
// message, a refused one carries nullopt and the whole message, with the text quoted as it was
// typed.
struct AmountCase {
    const char *text;
    DecimalMark mark;
    // Compared with == and no tolerance, so "0.10" has to give the very double that the literal
    // 0.1 gives.
    std::optional<double> value;
    const char *error;
};

// Empty, but TEST_P needs it to carry the parameter type. The "Cases" prefix of the instantiation
// keeps this suite's name apart from the plain TEST(ImportAmount, ...) below; GoogleTest fails
// tests that share one suite name but not one fixture class.
class ImportAmount : public testing::TestWithParam<AmountCase>
{
};

TEST_P(ImportAmount, ReadsOrSaysWhy)
{
    const AmountCase &c = GetParam();
    // Read as UTF-8 because the euro sign in the samples and the curly quotes in the messages lie
    // outside ASCII.
    const AmountReading reading = parseImportAmount(QString::fromUtf8(c.text), c.mark);
    EXPECT_EQ(reading.value, c.value) << c.text;
    EXPECT_EQ(reading.error, QString::fromUtf8(c.error)) << c.text;
}

constexpr DecimalMark P = DecimalMark::Point;
constexpr DecimalMark C = DecimalMark::Comma;

// The same digits change meaning with the mark: "1.234" under Comma has a point before a group of
// three and reads 1234, while "12.345" under Point has three decimals and is refused. A grouping
// mark must stand before exactly three digits, with one to three digits ahead of the first, so
// "12,50", "1234,567.00" and "$,123" are ambiguous under Point. Parentheses or a minus on either
// side of the currency sign make the amount negative. Thirteen whole digits still pass, fourteen
// are too large.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportAmount,
    testing::Values(AmountCase{"25", P, 25.0, ""}, AmountCase{" 12.5 ", P, 12.5, ""},
                    AmountCase{"$1,250.00", P, 1250.0, ""}, AmountCase{"1,234,567.89", P, 1234567.89, ""},
                    AmountCase{"USD 40.00", P, 40.0, ""}, AmountCase{"40.00 USD", P, 40.0, ""},
                    AmountCase{"(25.00)", P, -25.0, ""}, AmountCase{"-$25.00", P, -25.0, ""},
                    AmountCase{"$-25.00", P, -25.0, ""}, AmountCase{"0.10", P, 0.1, ""},
                    AmountCase{"25,00", C, 25.0, ""}, AmountCase{"1.234,56", C, 1234.56, ""},
                    AmountCase{"1 234,56 €", C, 1234.56, ""}, AmountCase{"€ 10,5", C, 10.5, ""},
                    AmountCase{"1.234", C, 1234.0, ""}, AmountCase{"1,234", P, 1234.0, ""},
                    // Separators that read two ways, or not at all.
                    AmountCase{"12,50", P, std::nullopt, "\u201C12,50\u201D is ambiguous"},
                    AmountCase{"12.50", C, std::nullopt, "\u201C12.50\u201D is ambiguous"},
                    AmountCase{"1,2,3", P, std::nullopt, "\u201C1,2,3\u201D is ambiguous"},
                    AmountCase{"1.2.3", P, std::nullopt, "\u201C1.2.3\u201D is ambiguous"},
                    AmountCase{"1.000,00", P, std::nullopt, "\u201C1.000,00\u201D is ambiguous"},
                    AmountCase{"5.", P, std::nullopt, "\u201C5.\u201D is ambiguous"},
                    AmountCase{"12.345", P, std::nullopt, "\u201C12.345\u201D has more than two decimals"},
                    AmountCase{"0,125", C, std::nullopt, "\u201C0,125\u201D has more than two decimals"},
                    AmountCase{"abc", P, std::nullopt, "\u201Cabc\u201D is not an amount"},
                    AmountCase{"1e3", P, std::nullopt, "\u201C1e3\u201D is not an amount"},
                    AmountCase{"", P, std::nullopt, "no amount"},
                    // The plain forms most rows take, at the edges of where they stop being plain.
                    AmountCase{"$1,250.5", P, 1250.5, ""}, AmountCase{"0012", P, 12.0, ""},
                    AmountCase{"$ 12", P, 12.0, ""},
                    AmountCase{"1.5", C, std::nullopt, "\u201C1.5\u201D is ambiguous"},
                    AmountCase{"1,2345", P, std::nullopt, "\u201C1,2345\u201D is ambiguous"},
                    AmountCase{"1234,567.00", P, std::nullopt, "\u201C1234,567.00\u201D is ambiguous"},
                    AmountCase{"$,123", P, std::nullopt, "\u201C$,123\u201D is ambiguous"},
                    AmountCase{"12345678901234", P, std::nullopt, "\u201C12345678901234\u201D is too large"},
                    AmountCase{"1234567890123", P, 1234567890123.0, ""}));

// The order argument matters just for numeric dates with the year last. Year-first texts and month
// names settle their own order, so several lines pass an order that would give another day if it
// were applied.
TEST(ImportDate, FormatsWithAndWithoutTime)
{
    // Wrapped in an optional to match what the parser returns, and built in local time; a date
    // without a time is expected at midnight.
    const auto at = [](int y, int m, int d, int h = 0, int min = 0, int s = 0) {
        return std::optional<QDateTime>(QDateTime(QDate(y, m, d), QTime(h, min, s)));
    };
    using O = DateOrder;
    // One text, two days: month first gives 4 March, day first (next line) gives 3 April.
    EXPECT_EQ(parseImportDate("3/4/2025", O::MonthDayYear), at(2025, 3, 4));
    EXPECT_EQ(parseImportDate("3/4/2025", O::DayMonthYear), at(2025, 4, 3));
    EXPECT_EQ(parseImportDate("03/04/25", O::MonthDayYear), at(2025, 3, 4));
    EXPECT_EQ(parseImportDate("15.03.2025", O::DayMonthYear), at(2025, 3, 15));
    // Day-first is passed on purpose: applied to the last two parts it would give 3 April, but the
    // leading year wins and the result is 4 March.
    EXPECT_EQ(parseImportDate("2025-03-04", O::DayMonthYear), at(2025, 3, 4));
    EXPECT_EQ(parseImportDate("2025-03-04 14:30", O::MonthDayYear), at(2025, 3, 4, 14, 30));
    EXPECT_EQ(parseImportDate("2025-03-04 09:15:07", O::MonthDayYear), at(2025, 3, 4, 9, 15, 7));
    EXPECT_EQ(parseImportDate("3/4/2025 2:30 PM", O::MonthDayYear), at(2025, 3, 4, 14, 30));
    // Twelve in the morning is hour 0, not 12, and the marker may be lower case.
    EXPECT_EQ(parseImportDate("3/4/2025 12:05 am", O::MonthDayYear), at(2025, 3, 4, 0, 5));
    EXPECT_EQ(parseImportDate("Mar 4, 2025", O::DayMonthYear), at(2025, 3, 4));
    EXPECT_EQ(parseImportDate("4-Mar-25", O::MonthDayYear), at(2025, 3, 4));
    // A zone turns the instant into local time (the tests run in Chicago).
    EXPECT_EQ(parseImportDate("2025-03-04T02:30:00Z", O::MonthDayYear)->toSecsSinceEpoch(),
              QDateTime(QDate(2025, 3, 4), QTime(2, 30), QTimeZone::utc()).toSecsSinceEpoch());
    // Chicago is six hours behind UTC in early March, so 02:30Z on the 4th is 20:30 on the 3rd and
    // the local date falls a day earlier.
    EXPECT_EQ(parseImportDate("2025-03-04T02:30:00Z", O::MonthDayYear)->date(), QDate(2025, 3, 3));
    EXPECT_EQ(parseImportDate("2025-03-04T10:00:00+02:00", O::MonthDayYear)->toSecsSinceEpoch(),
              QDateTime(QDate(2025, 3, 4), QTime(8, 0), QTimeZone::utc()).toSecsSinceEpoch());

    // The hour the clocks skip (Chicago, 9 March 2025): the gift keeps its day, the
    // time read as the clock shows it by then.
    const std::optional<QDateTime> skipped = parseImportDate("3/9/2025 2:30 AM", O::MonthDayYear);
    // Checks both the optional and the date-time inside it: a QDateTime can exist and still be
    // invalid, and the lines below dereference it.
    ASSERT_TRUE(skipped && skipped->isValid());
    EXPECT_EQ(skipped->date(), QDate(2025, 3, 9));
    // Clocks jump from 2:00 to 3:00 that night, so 2:30 moves on by the missing hour to 3:30.
    EXPECT_EQ(skipped->time(), QTime(3, 30));
    EXPECT_EQ(parseImportDate("2025-03-09 02:30:00", O::MonthDayYear), skipped);

    // Covers a month 13, a day February lacks, a missing year, plain words, hour 25, hour 13 with
    // PM, and empty text. A bad time rejects the whole value instead of leaving the date alone.
    for (const char *bad : {"13/13/2025", "2/30/2025", "2025-13-01", "3/4", "yesterday", "3/4/2025 25:00",
                            "3/4/2025 13:00 PM", ""})
        EXPECT_EQ(parseImportDate(QString::fromUtf8(bad), O::MonthDayYear), std::nullopt) << bad;
    // Year-first does not fall back to another order when the text starts with a single digit; it
    // gives no date.
    EXPECT_EQ(parseImportDate("3/4/25", O::YearMonthDay), std::nullopt);
}

// A number above 12 cannot be a month, so a single such value settles the order for the whole
// column.
TEST(ImportDate, OrderIsGuessedFromTheValuesOrLeftToTheUser)
{
    struct Case {
        QStringList samples;
        DateOrder order;
        bool ambiguous;
    };
    // In "3/15/2025" the 15 stands second, so the month comes first; in "15/3/2025" it is the
    // other way round. When no number passes 12, month first is still returned but flagged
    // ambiguous. A month name leaves nothing to doubt, so the flag stays off.
    const QList<Case> cases = {
        {{"3/4/2025", "3/15/2025"}, DateOrder::MonthDayYear, false},
        {{"3/4/2025", "15/3/2025"}, DateOrder::DayMonthYear, false},
        {{"2025-03-04", "2025-03-15"}, DateOrder::YearMonthDay, false},
        {{"3/4/2025", "4/3/2025", "12/12/2025"}, DateOrder::MonthDayYear, true},
        {{"Mar 4, 2025"}, DateOrder::MonthDayYear, false},
    };
    for (const Case &c : cases) {
        const DateOrderGuess guess = guessDateOrder(c.samples);
        EXPECT_EQ(guess.order, c.order) << c.samples.join(' ').toStdString();
        EXPECT_EQ(guess.ambiguous, c.ambiguous) << c.samples.join(' ').toStdString();
    }
}

TEST(ImportAmount, DecimalMarkIsGuessedFromTheValues)
{
    // "25,00" has two digits after its comma, which no thousands group has, and "1.234,56" ends in
    // a comma part. "10" says nothing and does not weaken the guess.
    EXPECT_EQ(guessDecimalMark({"25,00", "1.234,56", "10"}), DecimalMark::Comma);
    EXPECT_EQ(guessDecimalMark({"25.00", "$1,234.56"}), DecimalMark::Point);
    EXPECT_EQ(guessDecimalMark({"1,234", "5"}), DecimalMark::Point); // a thousands comma is no decimal
    // One value speaks for each mark; the point wins such a conflict.
    EXPECT_EQ(guessDecimalMark({"25,00", "12.50"}), DecimalMark::Point);
}

} // namespace
} // namespace qf
