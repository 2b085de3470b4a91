#include "documents/deposits/deposit_values.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qf;

// The amount texts of the deposit files: two decimals, the sign before any
// currency sign, no "-0.00", and no overflow at the ends of the range.
TEST(DepositValuesTest, CentsReadAsPlainAndMoneyTexts)
{
    struct Case {
        qint64 cents;
        const char *plain;
        const char *money;
    };
    const Case cases[] = {
        {0, "0.00", "$0.00"},
        {5, "0.05", "$0.05"},
        {-5, "-0.05", "-$0.05"},
        {100, "1.00", "$1.00"},
        {-4000, "-40.00", "-$40.00"},
        {123456, "1234.56", "$1234.56"},
        {std::numeric_limits<qint64>::max(), "92233720368547758.07", "$92233720368547758.07"},
        {std::numeric_limits<qint64>::min(), "-92233720368547758.08", "-$92233720368547758.08"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(deposit_values::plainCents(c.cents).toStdString(), c.plain) << c.cents;
        EXPECT_EQ(deposit_values::moneyCents(c.cents).toStdString(), c.money) << c.cents;
    }
}
