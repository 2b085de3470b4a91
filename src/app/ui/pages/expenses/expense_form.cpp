/*
 * Builds the dropdown entries for an expense, decides whether a payment needs a negative-balance
 * warning and words the activity text. The three choice builders follow one pattern: list the
 * current options, look for the edited expense's stored value, add an entry if it is missing, and
 * report the index to show. No state is kept between calls. Money is converted to whole cents
 * before it is added or compared, so fractions of a double cannot tip the balance check.
 */
#include "ui/pages/expenses/expense_form.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "base/format/money_format.h"
#include "ui/kit/form_checks.h"

namespace qf::expense_form {
namespace {

// " check " and "Check" count as the same method.
bool sameMethod(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList paymentMethods()
{
    return {QStringLiteral("Cash"),        QStringLiteral("Check"),         QStringLiteral("Debit Card"),
            QStringLiteral("Credit Card"), QStringLiteral("Bank Transfer"), QStringLiteral("Zelle"),
            QStringLiteral("Other")};
}

std::optional<QString> amountError(const QString &text)
{
    return form_checks::amountError(text);
}

QList<ExpenseChoice> fundChoices(const QList<Fund> &activeFunds, const QList<Fund> &allFunds,
                                 const Expense *editing, int &selected)
{
    QList<ExpenseChoice> choices;
    for (const Fund &fund : activeFunds)
        choices.append({fund.name, fund.id, fund.name});
    // Set before the early returns, and still right for the entries prepended below, since they
    // land at index 0. With no active funds and no edit the list is empty, so 0 then points at
    // nothing.
    selected = 0;
    if (!editing)
        return choices;
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).id == editing->fundId) {
            selected = i;
            return choices;
        }
    for (const Fund &fund : allFunds)
        if (fund.id == editing->fundId) {
            // Only the label carries the suffix; the plain name stays in the text, which is what
            // the activity entry uses.
            choices.prepend({fund.name + QStringLiteral(" (Inactive)"), fund.id, fund.name, true});
            return choices;
        }
    choices.prepend({QStringLiteral("Select a fund"), 0, QString(), false, true});
    return choices;
}

QList<ExpenseChoice> categoryChoices(const QList<ExpenseCategory> &activeCategories, const Expense *editing,
                                     int &selected)
{
    QList<ExpenseChoice> choices;
    for (const ExpenseCategory &category : activeCategories)
        choices.append({category.name, category.id, category.name.trimmed()});
    selected = 0;
    if (!editing)
        return choices;
    // Spaces are ignored but case is not: "Utilities " finds "Utilities", while "utilities" gets
    // its own entry "utilities (Inactive)".
    const QString wanted = editing->category.trimmed();
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).text == wanted) {
            selected = i;
            return choices;
        }
    const QString label =
        wanted.isEmpty() ? QStringLiteral("Uncategorized") : wanted + QStringLiteral(" (Inactive)");
    choices.prepend({label, 0, editing->category, true});
    return choices;
}

QList<ExpenseChoice> methodChoices(const Expense *editing, int &selected)
{
    QList<ExpenseChoice> choices;
    for (const QString &method : paymentMethods())
        choices.append({method, 0, method});
    selected = 0;
    if (!editing)
        return choices;
    for (int i = 0; i < choices.size(); ++i)
        if (sameMethod(choices.at(i).text, editing->paymentMethod)) {
            selected = i;
            return choices;
        }
    // Appended, so the standard methods keep their places: after seven options the stored one has
    // index 7.
    choices.append({methodName(editing->paymentMethod), 0, editing->paymentMethod, true});
    selected = int(choices.size()) - 1;
    return choices;
}

// Example: donations 500, expenses 450, and a counted expense of 100 raised to 160. Available is
// 50 + 100 = 150, the new balance is -10, and the check asks.
BalanceCheck checkBalance(const FundBalance &balance, double amount, const Expense *editing, int fiscalYear)
{
    BalanceCheck check;
    check.amountCents = toCents(amount);
    check.availableCents = addCents(toCents(balance.totalDonations), -toCents(balance.totalExpenses));
    // Only an expense already counted in this year's figure gives its amount back.
    const bool counted =
        editing && editing->fundId == balance.fund.id && liesInLocalYear(editing->expenseDate, fiscalYear);
    if (counted)
        check.availableCents = addCents(check.availableCents, toCents(editing->amount));
    check.newBalanceCents = addCents(check.availableCents, -check.amountCents);
    // With donations 100, expenses 130 and a counted 50 left as it is, the new balance is -30 but
    // no question is asked, because saving does not worsen it.
    const bool unchanged = counted && toCents(editing->amount) == check.amountCents;
    check.asks = check.newBalanceCents < 0 && !unchanged;
    return check;
}

QString logDetails(bool editing, double amount, const QString &payee, const QString &fund,
                   const QString &category)
{
    // One arg() call fills all places together, so a payee containing "%1" is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 paid to %3 from %4 / %5")
        .arg(editing ? QStringLiteral("Updated expense") : QStringLiteral("Expense"), formatMoney(amount),
             payee, fund, category);
}

} // namespace qf::expense_form
