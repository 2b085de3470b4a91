/*
 * Checks and tidies text typed into form fields. Both functions trim first, so blanks alone count
 * as empty.
 */
#include "ui/kit/form_checks.h"

#include "base/domain/cents.h"
#include "base/format/amount_parser.h"

#include <algorithm>
#include <cmath>

namespace qf::form_checks {

std::optional<QString> amountError(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Required");
    const std::optional<double> amount = parseAmount(trimmed);
    if (!amount || !std::isfinite(*amount) || !isPositiveAmount(*amount))
        return QStringLiteral("Enter a valid amount");
    // A third decimal would be shown rounded while every sum carried it.
    const double scaled = *amount * 100.0;
    // Binary fractions rarely scale to whole cents exactly, hence the tolerance, which grows with
    // the amount. 12.34 scales to about 1234 and passes; 12.345 gives about 1234.5, which is 0.5
    // from a whole cent against an allowance near 0.0012, and is refused.
    if (std::abs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, std::abs(scaled)))
        return QStringLiteral("Enter an amount in dollars and cents (at most two decimals)");
    return std::nullopt;
}

std::optional<QString> optionalText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace qf::form_checks
