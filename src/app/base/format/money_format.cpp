#include "base/format/money_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace qf {

namespace {

// An amount rounded to cents, kept as decimal digits so that amounts beyond
// the range of any integer type (1e300) still format exactly.
struct CentsText {
    bool negative = false;
    std::string digits; // integer part, ".", two decimals; no sign
};

// Sixty decimals are always enough: the exact expansion of a double that lies
// near a rounding point (a multiple of 0.001) differs from it within about
// twenty digits, so printing sixty never carries into the third decimal, and
// the third decimal alone decides (5 or more rounds away from zero).
constexpr int kDecimals = 60;

CentsText roundedCents(double amount)
{
    // 309 integer digits for DBL_MAX, the point and the decimals.
    std::array<char, 320 + kDecimals> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(amount),
                                      std::chars_format::fixed, kDecimals);
    std::string exact(buffer.data(), result.ptr);

    const std::size_t point = exact.find('.');
    const bool roundUp = exact[point + 3] >= '5';
    std::string digits = exact.substr(0, point + 3);

    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '.')
                continue;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
    }

    const bool isZero = digits.find_first_not_of("0.") == std::string::npos;
    return {std::signbit(amount) && !isZero, digits};
}

QString nonFiniteText(double amount)
{
    if (std::isnan(amount))
        return QStringLiteral("NaN");
    return amount < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

} // namespace

QString formatMoney(double amount)
{
    if (!std::isfinite(amount))
        return QLatin1Char('$') + nonFiniteText(amount);
    const CentsText cents = roundedCents(amount);
    return QLatin1String(cents.negative ? "$-" : "$") + QLatin1String(cents.digits);
}

QString formatPlainAmount(double amount)
{
    if (!std::isfinite(amount))
        return nonFiniteText(amount);
    const CentsText cents = roundedCents(amount);
    return QLatin1String(cents.negative ? "-" : "") + QLatin1String(cents.digits);
}

QString formatMoneySignFirst(double amount)
{
    if (std::isnan(amount))
        return QStringLiteral("$NaN");
    if (std::isinf(amount))
        return QLatin1String(amount < 0 ? "-$" : "$") + QStringLiteral("Infinity");
    const CentsText cents = roundedCents(amount);
    return QLatin1String(cents.negative ? "-$" : "$") + QLatin1String(cents.digits);
}

double roundToCents(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    const CentsText cents = roundedCents(amount);
    double value = 0.0;
    std::from_chars(cents.digits.data(), cents.digits.data() + cents.digits.size(), value);
    return cents.negative ? -value : value;
}

} // namespace qf
