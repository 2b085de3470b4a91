/*
 * Checks that amounts held as doubles are rounded, compared and added as whole cents, the way the
 * money format shows them. Tables of named cases drive the rounding and comparison tests, and
 * separate tests cover sums, saturation and the way back from cents to an amount. The last test
 * compares the rounding with the formatted text over a wide range of amounts, so the two cannot
 * drift apart unnoticed.
 */
#include "base/domain/cents.h"

#include "base/format/money_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

namespace qf {
namespace {

// Sums built at run time, so the cases hold the very doubles a page adds up.
double netOfTenTwentyThirty()
{
    // 10.10 + 20.20 comes to 30.299999999999997, so taking away 30.30 leaves about -3.6e-15
    // instead of zero. The volatile reads keep the compiler from working the sum out in advance.
    volatile double a = 10.10, b = 20.20, c = 30.30;
    return a + b - c;
}

double pointOnePlusPointTwo()
{
    // Gives 0.30000000000000004, one step above the double written as 0.3.
    volatile double a = 0.1, b = 0.2;
    return a + b;
}

// One row: an amount, its cents and its sign. Exactly one of the three flags is true in each row,
// and it follows the sign of the cents, not of the raw double: -1e-15 is 0 cents and so counts as
// zero.
struct CentsCase {
    const char *name;
    double amount;
    qint64 cents;
    bool negative;
    bool positive;
    bool zero;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const CentsCase &c, std::ostream *os)
{
    *os << c.name;
}

// The limits at which cents saturate, used by the infinity rows and the sum tests.
const qint64 kMax = std::numeric_limits<qint64>::max();
const qint64 kMin = std::numeric_limits<qint64>::min();

// Each expectation follows the money format's rule: the exact binary value,
// an exact half away from zero (2.675 is stored below the half, 0.005 above).
const CentsCase kCentsCases[] = {
    {"NetOfTenTwentyThirtyIsZero", netOfTenTwentyThirty(), 0, false, false, true},
    {"OneCentBelowZeroIsNegative", -0.01, -1, true, false, false},
    {"OneCentIsPositive", 0.01, 1, false, true, false},
    {"HalfCentStoredAboveHalfRoundsUp", 0.005, 1, false, true, false},
    {"NegativeHalfCentRoundsAwayFromZero", -0.005, -1, true, false, false},
    {"ExactHalfRoundsAwayFromZero", 0.125, 13, false, true, false},
    {"NegativeExactHalfRoundsAwayFromZero", -0.125, -13, true, false, false},
    {"StoredBelowHalfRoundsDown", 2.675, 267, false, true, false},
    {"OnePointZeroZeroFiveIsBelowHalf", 1.005, 100, false, true, false},
    {"NetOfOneFemtoIsNotAboveZero", 1e-15, 0, false, false, true},
    {"NegativeNoiseIsNotNegative", -1e-15, 0, false, false, true},
    {"JustBelowHalfCentIsZero", 0.004999, 0, false, false, true},
    {"NegativeJustBelowHalfCentIsZero", -0.004999, 0, false, false, true},
    {"SumNotExactlyPointThree", pointOnePlusPointTwo(), 30, false, true, false},
    {"Zero", 0.0, 0, false, false, true},
    {"NegativeZero", -0.0, 0, false, false, true},
    {"SmallestSubnormal", 5e-324, 0, false, false, true},
    {"TenMillion", 10'000'000.00, 1'000'000'000, false, true, false},
    {"TenMillionAndOneCent", 10'000'000.01, 1'000'000'001, false, true, false},
    {"OneCentBelowTenMillion", 9'999'999.99, 999'999'999, false, true, false},
    {"NegativeTenMillion", -10'000'000.00, -1'000'000'000, true, false, false},
    {"LargeExactHalf", 1e15 + 0.125, 100'000'000'000'000'013, false, true, false},
    {"NotANumberCountsAsZero", std::numeric_limits<double>::quiet_NaN(), 0, false, false, true},
    {"InfinitySaturates", std::numeric_limits<double>::infinity(), kMax, false, true, false},
    {"NegativeInfinitySaturates", -std::numeric_limits<double>::infinity(), kMin, true, false, false},
    {"BeyondQint64Saturates", 1e300, kMax, false, true, false},
};

// Empty on purpose: it only ties the test to its row type.
class CentsTest : public ::testing::TestWithParam<CentsCase>
{
};

TEST_P(CentsTest, RoundsAndDecidesOnWholeCents)
{
    const CentsCase &c = GetParam();
    // Multiplying by 100 as a double is not enough to pass. 2.675 * 100 comes out as exactly 267.5
    // and would round to 268, though the stored value lies below the half and must give 267. Near
    // 1e17 doubles are 16 apart, so the 13 at the end of the LargeExactHalf row could not be held
    // at all.
    EXPECT_EQ(toCents(c.amount), c.cents);
    EXPECT_EQ(isNegativeAmount(c.amount), c.negative);
    EXPECT_EQ(isPositiveAmount(c.amount), c.positive);
    EXPECT_EQ(isZeroAmount(c.amount), c.zero);
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CentsTest, ::testing::ValuesIn(kCentsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Cents, NoiseCasesReallyAreNoise)
{
    // Guards the table: these doubles are not exactly what they print as.
    EXPECT_LT(netOfTenTwentyThirty(), 0.0);
    // If either sum came out exact, the rows built on it would pass without testing any noise.
    EXPECT_GT(pointOnePlusPointTwo(), 0.3);
}

struct ComparisonCase {
    const char *name;
    double a;
    double b;
    int expected; // -1 a < b, 0 equal, 1 a > b
};

void PrintTo(const ComparisonCase &c, std::ostream *os)
{
    *os << c.name;
}

class CompareAmountsTest : public ::testing::TestWithParam<ComparisonCase>
{
};

// Order depends on the rounded cents, not on the distance between the amounts: 5.001 and 5.004 are
// both 500 cents and equal, while 0.004 and 0.005 are closer together but give 0 and 1.
TEST_P(CompareAmountsTest, ComparesTheShownCents)
{
    const ComparisonCase &c = GetParam();
    const std::strong_ordering order = compareAmounts(c.a, c.b);
    // All three relations are checked, so an order that holds in more than one way, or in none,
    // fails.
    EXPECT_EQ(order < 0, c.expected < 0);
    EXPECT_EQ(order == 0, c.expected == 0);
    EXPECT_EQ(order > 0, c.expected > 0);
    EXPECT_EQ(amountsEqual(c.a, c.b), c.expected == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareAmountsTest,
                         ::testing::Values(
                             // Cash on hand exactly equal to the expenses is enough.
                             ComparisonCase{"CashExactlyEqualToExpensesIsEnough", pointOnePlusPointTwo(), 0.3,
                                            0},
                             ComparisonCase{"CashSumEqualToExpenseIsEnough", 10.10 + 20.20, 30.30, 0},
                             ComparisonCase{"OneCentShortIsLess", 30.29, 30.30, -1},
                             ComparisonCase{"OneCentMoreIsGreater", 30.31, 30.30, 1},
                             ComparisonCase{"SubCentDifferenceIsEqual", 5.001, 5.004, 0},
                             ComparisonCase{"RoundedApartAcrossTheHalf", 0.004, 0.005, -1},
                             ComparisonCase{"NegativeBelowPositive", -0.01, 0.0, -1},
                             ComparisonCase{"LargeValuesExact", 10'000'000.00, 9'999'999.99, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Cents, SpendingAFundExactlyToZeroIsNotNegative)
{
    volatile double donations = 1000.30;
    volatile double first = 500.10, second = 500.20;
    const double balance = donations - first - second;
    // Stops the test if the noise is missing, as the checks below would then show nothing.
    ASSERT_LT(balance, 0.0) << "the raw balance carries binary noise below zero";
    EXPECT_FALSE(isNegativeAmount(balance));
    EXPECT_TRUE(isZeroAmount(balance));
    // In cents this is 100030 - 50010 - 50020, which is exactly 0.
    EXPECT_EQ(sumCents({1000.30, -500.10, -500.20}), 0);
}

TEST(Cents, SumsTheShownCentsOfEachAmount)
{
    EXPECT_EQ(sumCents({}), 0);
    EXPECT_EQ(sumCents({10.10, 20.20, -30.30}), 0);
    EXPECT_EQ(sumCents({0.1, 0.2}), 30);
    // Each amount is rounded before it is added: two half cents show $0.01 each.
    EXPECT_EQ(sumCents({0.005, 0.005}), 2);
    EXPECT_EQ(sumCents({10'000'000.00, 0.01}), 1'000'000'001);

    struct Row {
        double amount;
    };
    const std::vector<Row> rows = {{12.50}, {7.25}, {-0.75}};
    // The second form takes a function that reads the amount from each row: 1250 + 725 - 75 =
    // 1900.
    EXPECT_EQ(sumCents(rows, [](const Row &row) { return row.amount; }), 1900);
}

TEST(Cents, SumSaturatesInsteadOfOverflowing)
{
    const double huge = std::numeric_limits<double>::infinity();
    // Infinity is already kMax after rounding, so the 100 cents added to it would overflow a plain
    // addition.
    EXPECT_EQ(sumCents({huge, 1.0}), kMax);
    EXPECT_EQ(sumCents({-huge, -1.0}), kMin);
    EXPECT_EQ(addCents(kMax, 1), kMax);
    EXPECT_EQ(addCents(kMin, -1), kMin);
    EXPECT_EQ(addCents(250, -300), -50);
    EXPECT_EQ(subtractCents(kMin, 1), kMin);
    EXPECT_EQ(subtractCents(kMax, -1), kMax);
    // Subtracting cannot be done by adding the negated value: kMin has no positive counterpart in
    // qint64, so the negation itself would overflow.
    EXPECT_EQ(subtractCents(0, kMin), kMax);
    EXPECT_EQ(subtractCents(250, 300), -50);
}

TEST(Cents, FromCentsGivesTheAmountTheMoneyFormatShows)
{
    EXPECT_EQ(fromCents(0), 0.0);
    // -0.001 rounds to 0 cents, and an integer zero has no sign to carry back.
    EXPECT_FALSE(std::signbit(fromCents(toCents(-0.001)))) << "never a negative zero";
    EXPECT_EQ(formatMoney(fromCents(toCents(netOfTenTwentyThirty()))), "$0.00");
    EXPECT_EQ(fromCents(-1), -0.01);
    EXPECT_EQ(fromCents(1'000'000'001), 10'000'000.01);
    EXPECT_EQ(formatMoney(fromCents(-1234)), "$-12.34");
}

// The cents of formatPlainAmount's text: the display's own answer.
qint64 shownCents(double amount)
{
    // Works only while the text has exactly two decimals and no grouping: "-0.05" becomes "-005",
    // which reads as -5.
    QString text = formatPlainAmount(amount);
    text.remove(QLatin1Char('.'));
    return text.toLongLong();
}

TEST(Cents, AgreesWithTheMoneyFormat)
{
    // Every whole cent, every half cent between them (the doubles nearest to
    // the halves fall on either side), and random amounts of many sizes.
    for (int cents = -100000; cents <= 100000; ++cents) {
        const double whole = cents / 100.0;
        const double half = (cents + 0.5) / 100.0;
        ASSERT_EQ(toCents(whole), qint64(cents)) << whole;
        ASSERT_EQ(toCents(half), shownCents(half)) << half;
    }
    // A fixed seed repeats the same engine sequence on each run, so a failing amount can be found
    // again.
    std::mt19937_64 random(20250101);
    // Drawing the exponent evenly gives tiny and huge amounts equal weight. Below 1e14 the cents
    // stay under 1e16, well inside qint64, so saturation plays no part here.
    std::uniform_real_distribution<double> exponent(-6.0, 14.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 100000; ++i) {
        const double amount = unit(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(toCents(amount), shownCents(amount)) << amount;
    }
}

} // namespace
} // namespace qf
