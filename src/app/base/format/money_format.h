#pragma once

#include <QString>

namespace qf {

// Money is a double in currency units. Every display rounds to cents on the
// exact binary value of the double, an exact half away from zero: 2.675 is
// stored as 2.67499999... and shows $2.67, 0.125 is exact and shows $0.13.
// An amount that rounds to zero never carries a sign ($0.00, not $-0.00).
//
// Not-a-number and infinite values (a corrupt row or an overflowing sum)
// are shown as "NaN", "Infinity" and "-Infinity" in place of the digits,
// so a broken figure is visible instead of passing for $0.00.

// "$1234.50", "$-12.50": the program's one money format.
QString formatMoney(double amount);

// "1234.50", "-12.50": two decimals, "." as point, no currency sign and no
// grouping (CSV files, amount text fields).
QString formatPlainAmount(double amount);

// "-$40.00": the minus sign before the dollar sign (the deposit PDF).
QString formatMoneySignFirst(double amount);

// The double nearest to the amount rounded to cents by the rule above
// (2.675 -> 2.67, 0.125 -> 0.13). Never returns -0.0; NaN and infinities
// come back unchanged.
double roundToCents(double amount);

} // namespace qf
