/*
 * Checks which typed texts parseAmount accepts as a number and which it refuses. Accepted texts
 * must give exactly the double that the compiler makes of the same literal. Refused texts must
 * give an empty optional, even when they begin with a valid number or when their value does not
 * fit a double.
 */
#include "base/format/amount_parser.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

namespace qf {
namespace {

struct AcceptedCase {
    const char *text;
    double value;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const AcceptedCase &c, std::ostream *os)
{
    *os << c.text;
}

class AcceptedAmountTest : public ::testing::TestWithParam<AcceptedCase>
{
};

TEST_P(AcceptedAmountTest, ParsesToTheNumber)
{
    const AcceptedCase &c = GetParam();
    const std::optional<double> parsed = parseAmount(QString::fromUtf8(c.text));
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*parsed, c.value) << '"' << c.text << '"';
}

// Blanks at the ends, a sign, leading zeros and an exponent are all accepted. The 20-digit number
// has more digits than a double can hold and is rounded to the nearest one, not refused.
INSTANTIATE_TEST_SUITE_P(Cases, AcceptedAmountTest,
                         ::testing::Values(AcceptedCase{"12.5", 12.5}, AcceptedCase{" 12.5 ", 12.5},
                                           AcceptedCase{"\t100\n", 100.0}, AcceptedCase{"-3", -3.0},
                                           AcceptedCase{"+4", 4.0}, AcceptedCase{"0", 0.0},
                                           AcceptedCase{"007.50", 7.5}, AcceptedCase{"1e2", 100.0},
                                           AcceptedCase{"1E2", 100.0}, AcceptedCase{"2.5e+3", 2500.0},
                                           AcceptedCase{"125e-2", 1.25}, AcceptedCase{"-1.5E-1", -0.15},
                                           AcceptedCase{"2.675", 2.675}, AcceptedCase{"0.1", 0.1},
                                           AcceptedCase{"1e308", 1e308},
                                           AcceptedCase{"12345678901234567890", 12345678901234567890.0}));

class RejectedAmountTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(RejectedAmountTest, IsRejected)
{
    const std::optional<double> parsed = parseAmount(QString::fromUtf8(GetParam()));
    // value_or lets the message show a wrongly accepted number without dereferencing an empty
    // optional.
    EXPECT_FALSE(parsed.has_value()) << '"' << GetParam() << "\" gave " << parsed.value_or(0.0);
}

// A decimal point needs digits on both sides, so ".5" and "5." are refused. "1e400" is too large
// for a double and "1e-400" would shrink to zero; both are refused instead of turning into
// infinity or 0.
INSTANTIATE_TEST_SUITE_P(Cases, RejectedAmountTest,
                         ::testing::Values("", " ", "\t", "1,000", "1,000.00", "$5", "5$", "€5", "abc",
                                           "12abc", "nan", "NaN", "inf", "Infinity", "-inf", "1e", "1e+",
                                           "e5", "--1", "+-1", "-", "+", ".5", "5.", ".", "1.2.3", "1 000",
                                           "1_000", "0x10", "1e400", "-1e400", "1e-400", "1.5f", "12.50 USD",
                                           "\xef\xbc\x91\xef\xbc\x92", // full-width "12"
                                           "\xd9\xa1\xd9\xa2"));       // Arabic-Indic "12"

} // namespace
} // namespace qf
