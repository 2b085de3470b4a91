#include "base/domain/cents.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace qf {

namespace {

// Beyond this many currency units the cents no longer fit a qint64 (2^63 / 100
// is about 9.2e16); such amounts only come from corrupt rows or overflowing sums.
constexpr double kLargestAmount = 9e16;

} // namespace

qint64 toCents(double amount)
{
    if (std::isnan(amount))
        return 0;
    if (std::fabs(amount) >= kLargestAmount)
        return amount < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();

    // |amount| = significand / 2^shift exactly, the significand a whole number
    // below 2^53. Rounding significand * 100 / 2^shift in integers rounds the
    // exact binary value, as the money format does; `llround(amount * 100)`
    // would round the product, which is itself already rounded.
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(amount), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    const int shift = 53 - exponent;
    std::uint64_t cents = 0;
    if (shift <= 0) {
        cents = (significand << -shift) * 100;
    } else if (shift < 62) { // significand * 100 < 2^60: from 2^62 on, below half a cent
        const std::uint64_t scaled = significand * 100;
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        const std::uint64_t remainder = scaled & ((std::uint64_t(1) << shift) - 1);
        cents = (scaled >> shift) + (remainder >= half ? 1 : 0);
    }
    return amount < 0 ? -static_cast<qint64>(cents) : static_cast<qint64>(cents);
}

double fromCents(qint64 cents)
{
    return static_cast<double>(cents) / 100.0;
}

double wholeCents(double amount)
{
    return fromCents(toCents(amount));
}

bool isNegativeAmount(double amount)
{
    return toCents(amount) < 0;
}

bool isPositiveAmount(double amount)
{
    return toCents(amount) > 0;
}

bool isZeroAmount(double amount)
{
    return toCents(amount) == 0;
}

std::strong_ordering compareAmounts(double a, double b)
{
    return toCents(a) <=> toCents(b);
}

bool amountsEqual(double a, double b)
{
    return toCents(a) == toCents(b);
}

qint64 addCents(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return sum;
}

qint64 subtractCents(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b > 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return difference;
}

qint64 sumCents(std::initializer_list<double> amounts)
{
    return sumCents(amounts, [](double amount) { return amount; });
}

} // namespace qf
