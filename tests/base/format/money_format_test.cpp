/*
 * Checks how amounts are rounded to cents and written in three forms that differ in the dollar
 * sign and the place of the minus. Rounding looks at the exact value a double holds and takes true
 * halves away from zero. A table covers halves, carries, signs, huge values and non-finite ones,
 * and a loop covers each cent amount in an everyday range. The roundToCents tests apply the same
 * rule to the number itself.
 */
#include "base/format/money_format.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cfloat>
#include <cmath>
#include <limits>

namespace qf {
namespace {

struct MoneyCase {
    const char *name;
    double amount;
    const char *money;     // formatMoney
    // This and the next text may be null, which skips that form for the case.
    const char *plain;     // formatPlainAmount
    const char *signFirst; // formatMoneySignFirst
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const MoneyCase &c, std::ostream *os)
{
    *os << c.name;
}

// Expected texts come from the exact decimal value of each double, rounded
// half away from zero (checked independently with Python's decimal module).
const MoneyCase kMoneyCases[] = {
    {"HalfCentAboveHalfGrouping", 1234.5, "$1234.50", "1234.50", "$1234.50"},
    {"NegativeAmount", -12.5, "$-12.50", "-12.50", "-$12.50"},
    {"StoredBelowHalfRoundsDown", 2.675, "$2.67", "2.67", "$2.67"},
    {"ExactHalfRoundsAwayFromZero", 0.125, "$0.13", "0.13", "$0.13"},
    {"NegativeExactHalfRoundsAwayFromZero", -0.125, "$-0.13", "-0.13", "-$0.13"},
    {"ExactHalfOneTwentyFive", 1.125, "$1.13", "1.13", "$1.13"},
    {"StoredAboveHalfRoundsUp", 0.005, "$0.01", "0.01", "$0.01"},
    {"NegativeStoredAboveHalf", -0.005, "$-0.01", "-0.01", "-$0.01"},
    {"OnePointZeroZeroFiveIsBelowHalf", 1.005, "$1.00", "1.00", "$1.00"},
    {"NineNineFiveBelowHalf", 9.995, "$9.99", "9.99", "$9.99"},
    {"CarryIntoNewDigit", 999.995, "$1000.00", "1000.00", "$1000.00"},
    {"CarryFromCents", 9.999, "$10.00", "10.00", "$10.00"},
    {"NegativeCarry", -99.995, "$-100.00", "-100.00", "-$100.00"},
    {"SumNotExactlyPointThree", 0.1 + 0.2, "$0.30", "0.30", "$0.30"},
    {"Zero", 0.0, "$0.00", "0.00", "$0.00"},
    {"NegativeZeroHasNoSign", -0.0, "$0.00", "0.00", "$0.00"},
    {"NegativeRoundingToZeroHasNoSign", -0.001, "$0.00", "0.00", "$0.00"},
    {"NegativeJustBelowHalfCentHasNoSign", -0.004999, "$0.00", "0.00", "$0.00"},
    {"SmallestSubnormal", -5e-324, "$0.00", "0.00", "$0.00"},
    {"OneQuadrillion", 1e15, "$1000000000000000.00", "1000000000000000.00", "$1000000000000000.00"},
    {"LargeExactHalf", 1e15 + 0.125, "$1000000000000000.13", "1000000000000000.13", "$1000000000000000.13"},
    {"LargeNegativeExactHalf", -(1e15 + 0.375), "$-1000000000000000.38", "-1000000000000000.38",
     "-$1000000000000000.38"},
    {"LargeWithCents", 123456789.015, "$123456789.02", "123456789.02", "$123456789.02"},
    {"BeyondInt64Cents", 1e300,
     "$100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508044786404"
     "3"
     "7044438328838781769425232353604305756447921847867069828483872009265758037378302337947880900593689532349"
     "70"
     "799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160.00",
     nullptr, nullptr},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "$NaN", "NaN", "$NaN"},
    {"Infinity", std::numeric_limits<double>::infinity(), "$Infinity", "Infinity", "$Infinity"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), "$-Infinity", "-Infinity", "-$Infinity"},
};

class MoneyFormatTest : public ::testing::TestWithParam<MoneyCase>
{
};

TEST_P(MoneyFormatTest, FormatsAllThreeForms)
{
    const MoneyCase &c = GetParam();
    EXPECT_EQ(formatMoney(c.amount), QString::fromLatin1(c.money));
    // The 1e300 case has no text for the other two forms, and comparing with a null text would
    // fail.
    if (c.plain) {
        EXPECT_EQ(formatPlainAmount(c.amount), QString::fromLatin1(c.plain));
    }
    if (c.signFirst) {
        EXPECT_EQ(formatMoneySignFirst(c.amount), QString::fromLatin1(c.signFirst));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyFormatTest, ::testing::ValuesIn(kMoneyCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Every whole-cent amount typed in, stored as the nearest double, must come
// back as exactly the cents that were typed, whichever side of the cent the
// double landed on.
TEST(MoneyFormat, EveryCentAmountRoundTrips)
{
    // Runs through 400001 amounts, from -2000.00 to 2000.00.
    for (int cents = -200000; cents <= 200000; ++cents) {
        const double amount = cents / 100.0;
        // Expected digits come from integers, so they carry no rounding of their own. The sign is
        // handled apart because -5 / 100 is 0 and would lose it: -5 cents gives whole 0 and
        // fraction 5, padded to "-0.05".
        const int whole = std::abs(cents) / 100;
        const int fraction = std::abs(cents) % 100;
        const QString expected = QStringLiteral("%1%2.%3")
                                     .arg(cents < 0 ? QStringLiteral("-") : QString())
                                     .arg(whole)
                                     .arg(fraction, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(formatPlainAmount(amount), expected) << "cents " << cents;
    }
}

// Multiplying this value by 100 to get cents would overflow to infinity, so the formatter has to
// manage without that step.
TEST(MoneyFormat, LargestDoubleFormatsWithoutOverflow)
{
    const QString text = formatMoney(DBL_MAX);
    EXPECT_TRUE(text.startsWith(QStringLiteral("$17976931348623157081"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(".00")));
    // One dollar sign, 309 digits before the point, and ".00".
    EXPECT_EQ(text.size(), 1 + 309 + 3);
    EXPECT_EQ(formatMoneySignFirst(-DBL_MAX).left(3), QStringLiteral("-$1"));
}

TEST(RoundToCents, RoundsOnTheExactValue)
{
    // The double nearest to 2.675 lies slightly below it, so it rounds down. Multiplying by 100
    // first would give exactly 267.5 and wrongly round up to 2.68.
    EXPECT_EQ(roundToCents(2.675), 2.67);
    EXPECT_EQ(roundToCents(0.125), 0.13);
    EXPECT_EQ(roundToCents(-0.125), -0.13);
    EXPECT_EQ(roundToCents(1.005), 1.0);
    EXPECT_EQ(roundToCents(999.995), 1000.0);
    EXPECT_EQ(roundToCents(0.1 + 0.2), 0.3);
    EXPECT_EQ(roundToCents(-12.5), -12.5);
    // Doubles near 1e15 are 0.125 apart, so 1e15 + 0.13 is the same double as the input. The
    // rounded value cannot be held more closely than that.
    EXPECT_EQ(roundToCents(1e15 + 0.125), 1e15 + 0.13);
    EXPECT_EQ(roundToCents(1e300), 1e300);
}

TEST(RoundToCents, NeverReturnsNegativeZero)
{
    for (const double amount : {-0.0, -0.001, -0.004999, -5e-324}) {
        const double rounded = roundToCents(amount);
        EXPECT_EQ(rounded, 0.0) << amount;
        // Negative zero compares equal to 0.0, so the check above cannot tell them apart; the sign
        // bit can.
        EXPECT_FALSE(std::signbit(rounded)) << amount;
    }
}

TEST(RoundToCents, PassesNonFiniteValuesThrough)
{
    // NaN is unequal even to itself, so it needs std::isnan, while the infinities can be compared
    // directly.
    EXPECT_TRUE(std::isnan(roundToCents(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(roundToCents(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(roundToCents(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace qf
