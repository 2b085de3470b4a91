#pragma once

#include "data/database/rows.h"

#include <QList>
#include <QString>

namespace qf {

// The figures every document and screen of one deposit shows, from the two
// lists handed in (never the stored total, which an older deposit may have
// lost items from). Each amount is rounded to cents before it is added, so a
// total is what the listed amounts add up to: two gifts of 0.125 are listed
// as 0.13 each and total 0.26, in the CSV, the workbook, the PDF, the IIF
// file and the details dialog alike.
struct DepositFigures {
    qint64 donationsCents = 0;
    qint64 cashDonationsCents = 0; // method, trimmed and lower-cased, is "cash"
    qint64 expensesCents = 0;      // the cash expenses as stored (positive)

    qint64 nonCashDonationsCents() const { return donationsCents - cashDonationsCents; }
    qint64 netCents() const { return donationsCents - expensesCents; }
    qint64 cashToDepositCents() const { return cashDonationsCents - expensesCents; }

    static DepositFigures of(const QList<ExpenseWithFund> &expenses,
                             const QList<DonationWithDonor> &donations);
};

namespace deposit_values {

// "1234.50", "-12.50", "0.00": two decimals, no currency sign, no grouping.
QString plainCents(qint64 cents);
// "$40.00", "-$40.00", "$0.00": the sign before the currency sign.
QString moneyCents(qint64 cents);

bool isCashMethod(const QString &method);

// The CSV and workbook donor column: "{name} · Special Offering" for a
// special donation ("Special Donation · Special Offering" without a name),
// else the donor's name or "Unnamed Donor".
QString donorOrType(const DonationWithDonor &row);
// The deposit report's donor column: a special donation's trimmed name or
// "Special Donation", else the donor's name or "Unnamed Donor".
QString reportDonor(const DonationWithDonor &row);
// The fund's name as stored when it is not blank, else "General".
QString expenseFund(const ExpenseWithFund &row);

// The description trimmed, "—" when absent or blank.
QString descriptionOrDash(const BankDeposit &deposit);

// The amount with its sign changed, never a negative zero.
double negated(double amount);

} // namespace deposit_values
} // namespace qf
