/*
 * Turns one year's fund balances into the counts and ready-made row texts the page shows, and
 * words the messages of the fund dialogs. build makes a single pass over the balances, keeping
 * their order, and counts while it formats. The functions hold no state, so the result depends on
 * the arguments alone.
 */
#include "ui/pages/funds/funds_page_model.h"

#include "base/domain/cents.h"
#include "base/format/money_format.h"

namespace qf {

// Subtracts in cents and converts back once: 1200.00 and 300.00 give 120000 - 30000 = 90000, which
// is 900.00.
double FundsPageModel::balanceOf(const FundBalance &balance)
{
    return fromCents(toCents(balance.totalDonations) - toCents(balance.totalExpenses));
}

FundsView FundsPageModel::build(const QList<FundBalance> &balances, int fiscalYear)
{
    FundsView view;
    auto rows = std::make_shared<QList<FundRow>>();
    rows->reserve(balances.size());
    for (const FundBalance &balance : balances) {
        const Fund &fund = balance.fund;
        ++view.total;
        if (fund.active)
            ++view.active;
        // Trimmed first, so an account made of spaces counts as not mapped, both in the card and
        // in the row.
        const QString account = fund.quickbooksAccount.value_or(QString()).trimmed();
        if (!account.isEmpty())
            ++view.mapped;

        FundRow row;
        row.fund = fund;
        const QString description = fund.description.value_or(QString()).trimmed();
        row.hasDescription = !description.isEmpty();
        row.description = row.hasDescription ? description : QStringLiteral("No description");
        const double net = balanceOf(balance);
        row.incomeText = QStringLiteral("Income: ") + formatMoney(balance.totalDonations);
        row.expensesText = QStringLiteral("Expenses: ") + formatMoney(balance.totalExpenses);
        row.balanceText = QStringLiteral("Balance: ") + formatMoney(net);
        row.negative = isNegativeAmount(net);
        row.accountText = account.isEmpty() ? QStringLiteral("Not mapped") : account;
        row.accountTone = account.isEmpty() ? BadgeTone::Orange : BadgeTone::Green;
        row.statusText = fund.active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        row.statusTone = fund.active ? BadgeTone::Green : BadgeTone::Red;
        rows->append(std::move(row));
    }
    // Derived, so active and inactive always add up to the total.
    view.inactive = view.total - view.active;
    view.tableTitle = QStringLiteral("Fund Accounts \u00B7 Fiscal Year %1").arg(fiscalYear);
    view.recordsText = QStringLiteral("%1 records").arg(view.total);
    // Set even when there are no balances, so the rows of a built view are never null, only empty.
    view.rows = std::move(rows);
    return view;
}

QString FundsPageModel::nameError(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Fund name is required.") : QString();
}

QString FundsPageModel::duplicateNameMessage(const QString &name)
{
    return QStringLiteral("A fund named \"%1\" already exists.").arg(name);
}

QString FundsPageModel::moveDonationsQuestion(qint64 count, const QString &oldName, const QString &newName)
{
    // Both names go into one arg() call, which fills them in a single pass. Chained calls would
    // let an old name containing "%3" be replaced by the new name.
    return QStringLiteral("Also move %1 donations from \"%2\" to \"%3\"?").arg(count).arg(oldName, newName);
}

QString FundsPageModel::deleteRefusal(qint64 donations, qint64 expenses)
{
    return QStringLiteral("This fund has %1 donations and %2 expenses and cannot be deleted. Mark it "
                          "inactive instead.")
        .arg(donations)
        .arg(expenses);
}

OptionalText FundsPageModel::optionalText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? OptionalText() : OptionalText(trimmed);
}

} // namespace qf
