#pragma once

// One deposit that holds the awkward cases every deposit file must survive:
// quotes, commas, tabs and line breaks in names; a blank fund; funds whose
// names differ only by surrounding spaces; 0.125 and 0.1 + 0.2 gifts; special
// donations with, without and with an empty name; a negative (old) donation;
// a blank category, a blank payee, a negative expense and control characters.

#include "documents/reports/report_fixture.h"

namespace qf::test {

inline BankDeposit depositRow(RowId id, double total, bool exported = false,
                              const std::optional<QString> &description = std::nullopt,
                              const QString &bankAccount = QStringLiteral("Main Checking"))
{
    BankDeposit deposit;
    deposit.id = id;
    deposit.depositDate = localNoon(2025, 3, 7);
    deposit.bankAccount = bankAccount;
    deposit.description = description;
    deposit.totalAmount = total;
    deposit.exported = exported;
    return deposit;
}

inline DonationWithDonor namedSpecial(double amount, const std::optional<QString> &name, const QString &fund,
                                      const QString &method)
{
    DonationWithDonor row = specialDonation(amount, name);
    row.donation.fund = fund;
    row.donation.method = method;
    return row;
}

struct AwkwardDeposit {
    BankDeposit deposit;
    QList<DonationWithDonor> donations;
    QList<ExpenseWithFund> expenses;
};

inline AwkwardDeposit awkwardDeposit()
{
    AwkwardDeposit d;
    d.donations = {
        donation(10, QStringLiteral("Joe \"JJ\""), QStringLiteral("Smith, Jr."), 0.125),
        donation(11, QStringLiteral("Ann\tMarie"), QStringLiteral("Lee\nJr"), 0.125, std::nullopt,
                 QStringLiteral("  "), QStringLiteral("CASH ")),
        donation(12, QStringLiteral("=Evil"), QString(), 50, std::nullopt, QStringLiteral(" Building "),
                 QStringLiteral("Check")),
        namedSpecial(100, std::nullopt, QStringLiteral("Missions"), QStringLiteral("Check")),
        namedSpecial(25.5, QStringLiteral("  Easter  "), QStringLiteral("General"), QStringLiteral("Cash")),
        namedSpecial(10, QString(), QStringLiteral("Missions"), QStringLiteral("Online")),
        donation(13, QStringLiteral("Old"), QStringLiteral("Refund"), -12.5, std::nullopt,
                 QStringLiteral("General"), QStringLiteral("Check")),
        donation(14, QStringLiteral("Tenth"), QStringLiteral("Cent"), 0.1, std::nullopt,
                 QStringLiteral("General"), QStringLiteral("Check")),
        donation(15, QStringLiteral("Fifth"), QStringLiteral("Cent"), 0.2, std::nullopt,
                 QStringLiteral("General"), QStringLiteral("Check")),
    };
    d.expenses = {
        expense(QStringLiteral("Ace \"Best\" Supply"), QStringLiteral("General"), QStringLiteral("Supplies"),
                40, QStringLiteral("Cash")),
        expense(QString(), QStringLiteral(" Building "), QStringLiteral("  "), 5.255, QStringLiteral("Cash")),
        expense(QStringLiteral("Refund\x01"
                               "Co"),
                QStringLiteral("General"), QStringLiteral("Misc\u2028Line"), -5, QStringLiteral("Cash")),
    };
    double total = 0.0;
    for (const DonationWithDonor &row : d.donations)
        total += row.donation.amount;
    double expenses = 0.0;
    for (const ExpenseWithFund &row : d.expenses)
        expenses += row.expense.amount;
    d.deposit = depositRow(12, total - expenses, false, QStringLiteral("Sunday\tservice\nsecond line"),
                           QStringLiteral("First \"National\", Checking"));
    return d;
}

// n cash gifts of 10.00 from distinct donors, newest first as the store lists them.
inline QList<DonationWithDonor> manyGifts(int n)
{
    QList<DonationWithDonor> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows << donation(100 + i, QStringLiteral("Donor"), QStringLiteral("Number %1").arg(i + 1), 10,
                         std::nullopt, QStringLiteral("General"),
                         i % 2 ? QStringLiteral("Check") : QStringLiteral("Cash"),
                         localNoon(2025, 3, 7).addSecs(-60 * i));
    return rows;
}

} // namespace qf::test
