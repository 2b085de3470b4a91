#pragma once

#include "data/database/rows.h"
#include "ui/kit/badge.h"

#include <QList>
#include <QString>

#include <memory>

namespace qf {

// One fund as the table shows it, formatted once per delivery.
struct FundRow {
    Fund fund;
    QString description; // trimmed, or "No description"
    bool hasDescription = false;
    QString incomeText;   // "Income: $1,200.00"
    QString expensesText; // "Expenses: $300.00"
    QString balanceText;  // "Balance: $900.00"
    bool negative = false;
    QString accountText; // the trimmed account, or "Not mapped"
    BadgeTone accountTone = BadgeTone::Orange;
    QString statusText;
    BadgeTone statusTone = BadgeTone::Green;
};

struct FundsView {
    int total = 0;
    int active = 0;
    int inactive = 0;
    int mapped = 0;
    QString tableTitle;  // "Fund Accounts · Fiscal Year 2026"
    QString recordsText; // "3 records"
    std::shared_ptr<const QList<FundRow>> rows;
};

// The funds page's rules, free of widgets: the figures, the rows and the
// texts of the fund dialogs' checks.
class FundsPageModel final
{
public:
    static constexpr auto kNegativePill = "\u26A0 Negative Balance";

    // `balances` are one year's figures per fund, in name order.
    static FundsView build(const QList<FundBalance> &balances, int fiscalYear);

    // The balance in whole cents' terms, so 10.10 + 20.20 - 30.30 is zero.
    static double balanceOf(const FundBalance &balance);

    // "" when the name may be saved; otherwise the message to show.
    static QString nameError(const QString &name);
    static QString duplicateNameMessage(const QString &name);
    static QString moveDonationsQuestion(qint64 count, const QString &oldName, const QString &newName);
    static QString deleteRefusal(qint64 donations, qint64 expenses);

    // Trimmed; null when blank.
    static OptionalText optionalText(const QString &text);
};

} // namespace qf
