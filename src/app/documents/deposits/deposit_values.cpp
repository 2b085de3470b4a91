/*
 * Adds up a deposit in whole cents and turns its amounts and rows into the texts its documents
 * print. Each amount is rounded once by toCents and only integers are added afterwards, so no
 * floating-point error builds up in a total. Both money formats share one digit writer and differ
 * in the dollar sign alone.
 */
#include "documents/deposits/deposit_values.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"

namespace qf {

DepositFigures DepositFigures::of(const QList<ExpenseWithFund> &expenses,
                                  const QList<DonationWithDonor> &donations)
{
    DepositFigures figures;
    for (const DonationWithDonor &row : donations) {
        const qint64 cents = toCents(row.donation.amount);
        figures.donationsCents = addCents(figures.donationsCents, cents);
        // Cash is counted in addition to the full sum, not instead of it, as
        // nonCashDonationsCents() is the difference of the two.
        if (deposit_values::isCashMethod(row.donation.method))
            figures.cashDonationsCents = addCents(figures.cashDonationsCents, cents);
    }
    figures.expensesCents = sumCents(expenses, [](const ExpenseWithFund &row) { return row.expense.amount; });
    return figures;
}

namespace deposit_values {

namespace {

// Writes "1234.50" (with a leading "-" below zero) backwards from `end`; a
// deposit document writes one or two per gift, so no format string is parsed.
char *writeCents(qint64 cents, char *end)
{
    // The magnitude as unsigned, so the lowest qint64 has one too.
    quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    // Digits come out lowest first. Two decimals are always written and the loop runs at least
    // once, so 5 becomes "0.05".
    char *out = end;
    *--out = char('0' + magnitude % 10);
    magnitude /= 10;
    *--out = char('0' + magnitude % 10);
    magnitude /= 10;
    *--out = '.';
    do {
        *--out = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (cents < 0)
        *--out = '-';
    return out;
}

} // namespace

QString plainCents(qint64 cents)
{
    // The longest result, for the lowest qint64, has 21 characters, or 22 with a dollar sign. No
    // terminator is written, so the length is passed on explicitly.
    char text[32];
    char *const end = text + sizeof text;
    const char *begin = writeCents(cents, end);
    return QString::fromLatin1(begin, qsizetype(end - begin));
}

QString moneyCents(qint64 cents)
{
    char text[32];
    char *const end = text + sizeof text;
    // For a negative amount begin points at the minus, which is overwritten by "$" before a new
    // minus goes in front: "-40.00", "$40.00", "-$40.00".
    char *begin = writeCents(cents, end);
    // "$" goes after the sign: "-$40.00".
    if (cents < 0) {
        *begin = '$';
        *--begin = '-';
    } else {
        *--begin = '$';
    }
    return QString::fromLatin1(begin, qsizetype(end - begin));
}

bool isCashMethod(const QString &method)
{
    // The whole trimmed word must match: " Cash " counts, "cash box" does not.
    return method.trimmed().compare(QLatin1String("cash"), Qt::CaseInsensitive) == 0;
}

QString donorOrType(const DonationWithDonor &row)
{
    if (row.donation.isSpecialDonation)
        return specialOfferingName(row.donation.specialDonationName.value_or(QString()));
    return donorDisplayName(row.donor->firstName, row.donor->lastName);
}

QString reportDonor(const DonationWithDonor &row)
{
    if (row.donation.isSpecialDonation)
        return specialDonationName(row.donation.specialDonationName.value_or(QString()));
    return donorDisplayName(row.donor->firstName, row.donor->lastName);
}

QString expenseFund(const ExpenseWithFund &row)
{
    return row.fund.name.trimmed().isEmpty() ? QStringLiteral("General") : row.fund.name;
}

QString descriptionOrDash(const BankDeposit &deposit)
{
    const QString description = deposit.description.value_or(QString()).trimmed();
    return description.isEmpty() ? QStringLiteral("—") : description;
}

double negated(double amount)
{
    // The comparison also holds for -0.0, so either zero comes back as a plain 0.0.
    return amount == 0.0 ? 0.0 : -amount;
}

} // namespace deposit_values
} // namespace qf
