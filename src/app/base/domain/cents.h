#pragma once

#include <QtGlobal>

#include <compare>
#include <initializer_list>

namespace qf {

// Money decisions on whole cents. Amounts are doubles in currency units
// (as stored), so sums carry binary noise: 10.10 + 20.20 - 30.30 is -3.6e-15,
// which a raw `< 0` calls negative while every display shows $0.00. Each
// decision here first rounds to cents by the display's own rule
// (base/format/money_format.h: the exact binary value, an exact half away
// from zero), so a page never decides differently from what it shows.
//
// Every total the program shows or writes is added here, one way: each
// amount rounded to its whole cents first, then the cents added as integers
// (sumCents, CentsTotal). Two gifts of 0.125 are listed as $0.13 each and
// total $0.26 on every screen and in every file, so the printed lines add up
// to the printed total and an IIF transaction balances.

// The amount in whole cents: 2.675 -> 267 (stored just below the half),
// 0.125 -> 13, -0.005 -> -1. NaN gives 0; infinities and amounts beyond
// ±90 quadrillion saturate at the limits of qint64.
qint64 toCents(double amount);

// The double nearest to cents / 100: what the money format shows as those cents.
double fromCents(qint64 cents);

// The amount as its whole cents, for a file that carries the number itself
// (a workbook cell): 0.125 -> 0.13, 2.675 -> 2.67, -12.5 -> -12.5; never -0.0.
double wholeCents(double amount);

// Below zero once rounded: -0.01 is, -0.004 and -3.6e-15 are not.
bool isNegativeAmount(double amount);
// Above zero once rounded: 0.005 is, 1e-15 is not.
bool isPositiveAmount(double amount);
// Shows as $0.00.
bool isZeroAmount(double amount);

// Orders two amounts by their cents: 0.1 + 0.2 equals 0.3.
std::strong_ordering compareAmounts(double a, double b);
bool amountsEqual(double a, double b);

// a + b, held at the limits of qint64 instead of overflowing.
qint64 addCents(qint64 a, qint64 b);
// a - b, held at the limits the same way (a saturated sum may be on either side).
qint64 subtractCents(qint64 a, qint64 b);

// The total of the amounts' cents, each rounded before it is added, so the
// total is what the shown amounts add up to.
qint64 sumCents(std::initializer_list<double> amounts);

// A running total in whole cents, for a pass that adds up several figures
// at once.
class CentsTotal final
{
public:
    void add(double amount) { m_cents = addCents(m_cents, toCents(amount)); }
    qint64 cents() const { return m_cents; }
    double amount() const { return fromCents(m_cents); }

private:
    qint64 m_cents = 0;
};

// The same over any range, reading each item's amount with `amountOf`.
template <typename Range, typename AmountOf> qint64 sumCents(const Range &items, AmountOf amountOf)
{
    CentsTotal total;
    for (const auto &item : items)
        total.add(amountOf(item));
    return total.cents();
}

} // namespace qf
