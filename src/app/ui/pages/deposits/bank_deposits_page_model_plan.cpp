// The deposit about to be made: its checks, its plan and its log texts.

#include "ui/pages/deposits/bank_deposits_page_model.h"

#include "base/domain/cents.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"

namespace qf {

// Returns the refusal text, or nullopt when a deposit may be planned. The selection is tested
// first, so with both missing the user hears about the donations. plan() runs this again itself,
// so a caller need not have called it.
std::optional<QString> BankDepositsPageModel::precheck(const QString &bankAccount) const
{
    if (m_view.selectedCount == 0)
        return QStringLiteral("Select at least one undeposited donation.");
    if (bankAccount.trimmed().isEmpty())
        return QStringLiteral("Bank account is required.");
    return std::nullopt;
}

// Gives either a filled plan or the text to show the user. Donations come from the rows ticked in
// the model; expenses come from the caller's list, so a ticked expense id that is absent from it
// adds nothing.
std::variant<DepositPlan, QString>
BankDepositsPageModel::plan(const QString &bankAccount, const QList<ExpenseWithFund> &availableExpenses) const
{
    if (const std::optional<QString> refusal = precheck(bankAccount))
        return *refusal;
    DepositPlan plan;
    qint64 donationsCents = 0;
    qint64 cashCents = 0;
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        // The flags run parallel to m_prepared, so both must keep the same order and length;
        // p.index then leads to the full donation in m_donations.
        if (!m_selectedFlags[i])
            continue;
        const Prepared &p = m_prepared[i];
        plan.donations.append(m_donations.at(p.index));
        donationsCents = addCents(donationsCents, p.cents);
        if (p.cash)
            cashCents = addCents(cashCents, p.cents);
    }
    qint64 expensesCents = 0;
    for (const ExpenseWithFund &row : availableExpenses) {
        if (!m_selectedExpenses.contains(row.expense.id))
            continue;
        plan.expenses.append(row);
        expensesCents = addCents(expensesCents, toCents(row.expense.amount));
    }
    // Whole cents: cash exactly equal to the expenses passes, and a net that
    // shows as $0.00 is refused however the doubles add up.
    if (cashCents < expensesCents)
        return QStringLiteral("Cash expenses cannot exceed selected cash donations.");
    // Expenses come off all selected donations, not just the cash ones: $100.00 by check plus
    // $50.00 cash with $20.00 of expenses gives 15000 - 2000 = 13000 cents.
    plan.netCents = donationsCents - expensesCents;
    if (plan.netCents <= 0)
        return QStringLiteral("Deposit total must be greater than zero.");
    return plan;
}

QString BankDepositsPageModel::createLogText(const DepositPlan &plan, const QString &bankAccount)
{
    // The account is user text and goes in last, so a "%1" inside it is not taken for a
    // placeholder by a later arg().
    return QStringLiteral("Created deposit $%1 with %2 donations and %3 cash expenses into %4")
        .arg(formatPlainAmount(fromCents(plan.netCents)))
        .arg(plan.donations.size())
        .arg(plan.expenses.size())
        .arg(bankAccount.trimmed());
}

QString BankDepositsPageModel::deleteLogText(const BankDeposit &deposit)
{
    return QStringLiteral("Deleted deposit $%1 from %2")
        .arg(formatPlainAmount(deposit.totalAmount), deposit.bankAccount);
}

QString BankDepositsPageModel::deleteQuestion(const BankDeposit &deposit)
{
    return QStringLiteral("This will delete this bank deposit and mark its donations as undeposited "
                          "again.\n\nDeposit total: %1")
        .arg(formatMoney(deposit.totalAmount));
}

} // namespace qf
