/*
 * Checks the plain functions behind the expense form: the balance check, the amount messages, the
 * choice lists and the log text. Small builders make funds, balances and expenses in memory, so no
 * database or widget is involved. The check and message tests run tables of cases, and the choice
 * tests call one function repeatedly with a changed expense and read the chosen index from an
 * output argument.
 */
#include "ui/pages/expenses/expense_form.h"

#include "base/format/money_format.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

FundBalance balance(RowId fundId, double donations, double expenses)
{
    FundBalance b;
    b.fund.id = fundId;
    b.fund.name = QStringLiteral("General");
    b.totalDonations = donations;
    b.totalExpenses = expenses;
    b.balance = donations - expenses;
    return b;
}

// The date is 1 March of the given year. The year matters because checkBalance gives a stored
// amount back only if it was counted in the year being checked.
Expense stored(RowId fundId, double amount, int year = 2026)
{
    Expense e;
    e.id = 5;
    e.fundId = fundId;
    e.amount = amount;
    e.expenseDate = QDateTime(QDate(year, 3, 1), QTime(10, 0));
    return e;
}

// An empty editing means a new expense. The new balance is expected in cents even where no
// question is asked.
struct CheckCase {
    const char *name;
    FundBalance balance;
    double amount;
    std::optional<Expense> editing;
    bool asks;
    qint64 newBalanceCents;
};

TEST(ExpenseForm, NegativeBalanceCheckDecidesOnWholeCents)
{
    // An edit first gets its stored amount back if fund and year match: 0.00 + 40.00 - 30.00
    // leaves 10.00, or 1000 cents. After a move to another fund nothing returns, so 30.00 - 40.00
    // gives -1000. The sum of 10.10 and 20.20 is there because doubles cannot hold such amounts
    // exactly, and a remainder below one cent must not count as an overdraft.
    const CheckCase cases[] = {
        {"spends the fund exactly to zero", balance(1, 100.0, 60.0), 40.0, {}, false, 0},
        {"one cent more", balance(1, 100.0, 60.0), 40.01, {}, true, -1},
        {"10.10 + 20.20 - 30.30 is zero", balance(1, 10.10 + 20.20, 0.0), 30.30, {}, false, 0},
        {"edit gives the stored amount back", balance(1, 100.0, 100.0), 30.0, stored(1, 40.0), false, 1000},
        {"edit raising past zero asks", balance(1, 100.0, 100.0), 40.01, stored(1, 40.0), true, -1},
        {"unchanged edit of an overdrawn fund never asks", balance(1, 10.0, 90.0), 40.0, stored(1, 40.0),
         false, -8000},
        {"moving to another fund gives nothing back", balance(2, 50.0, 20.0), 40.0, stored(1, 40.0), true,
         -1000},
        {"a stored expense of another year was never in the figure", balance(1, 100.0, 70.0), 40.0,
         stored(1, 40.0, 2025), true, -1000},
    };
    for (const CheckCase &c : cases) {
        const BalanceCheck check =
            expense_form::checkBalance(c.balance, c.amount, c.editing ? &*c.editing : nullptr, 2026);
        EXPECT_EQ(check.asks, c.asks) << c.name;
        EXPECT_EQ(check.newBalanceCents, c.newBalanceCents) << c.name;
    }
    // The figure the warning shows never reads "$-0.00".
    const BalanceCheck zero =
        expense_form::checkBalance(balance(1, 10.10 + 20.20, 0.0), 30.30, nullptr, 2026);
    EXPECT_EQ(formatMoney(double(zero.newBalanceCents) / 100.0), QStringLiteral("$0.00"));
}

TEST(ExpenseForm, AmountMessages)
{
    // A null message means the amount is accepted. Surrounding spaces and the exponent form 1e2
    // pass, while 1e400 is beyond the range of a double and is rejected.
    const std::pair<const char *, const char *> cases[] = {
        {"", "Required"},
        {"  ", "Required"},
        {"0", "Enter a valid amount"},
        {"-5", "Enter a valid amount"},
        {"$5", "Enter a valid amount"},
        {"1,000", "Enter a valid amount"},
        {"1e400", "Enter a valid amount"},
        {"12.345", "Enter an amount in dollars and cents (at most two decimals)"},
        {" 12.34 ", nullptr},
        {"1e2", nullptr},
    };
    for (const auto &[text, message] : cases) {
        const std::optional<QString> error = expense_form::amountError(QString::fromLatin1(text));
        // Qt compares a null and an empty QString as equal, so "no error" can be written as an
        // empty text on both sides.
        EXPECT_EQ(error.value_or(QString()), message ? QString::fromLatin1(message) : QString()) << text;
    }
}

Fund fundRow(RowId id, const QString &name, bool active = true)
{
    Fund f;
    f.id = id;
    f.name = name;
    f.active = active;
    return f;
}

TEST(ExpenseForm, FundChoicesKeepTheStoredFundOrAskForOne)
{
    const QList<Fund> active{fundRow(1, QStringLiteral("Building")), fundRow(2, QStringLiteral("General"))};
    // The inactive fund is in all but not in active. That difference separates a deactivated fund
    // from a deleted one, which is in neither list.
    const QList<Fund> all = active + QList<Fund>{fundRow(3, QStringLiteral("Old Roof"), false)};
    int selected = -1;

    EXPECT_EQ(expense_form::fundChoices(active, all, nullptr, selected).size(), 2);
    EXPECT_EQ(selected, 0);

    // Fund 2 is the second active fund, hence index 1.
    Expense e = stored(2, 10.0);
    expense_form::fundChoices(active, all, &e, selected);
    EXPECT_EQ(selected, 1);

    e.fundId = 3; // deactivated since: shown first, selected
    QList<ExpenseChoice> choices = expense_form::fundChoices(active, all, &e, selected);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(choices.first().label, QStringLiteral("Old Roof (Inactive)"));
    EXPECT_EQ(choices.first().id, 3);

    e.fundId = 42; // deleted: nothing preselected, never the first fund
    choices = expense_form::fundChoices(active, all, &e, selected);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(choices.first().placeholder);
    // The placeholder plus the two active funds make three entries.
    EXPECT_EQ(choices.size(), 3);
}

TEST(ExpenseForm, CategoryAndMethodChoicesKeepStoredValues)
{
    ExpenseCategory rent;
    rent.name = QStringLiteral("Rent");
    int selected = -1;
    Expense e = stored(1, 10.0);

    // Spaces around the stored category are ignored in the match, so no second entry appears.
    e.category = QStringLiteral(" Rent ");
    QList<ExpenseChoice> categories = expense_form::categoryChoices({rent}, &e, selected);
    EXPECT_EQ(categories.size(), 1);
    EXPECT_EQ(selected, 0);

    e.category = QStringLiteral("rent"); // letter case counts: an entry of its own
    categories = expense_form::categoryChoices({rent}, &e, selected);
    EXPECT_EQ(categories.at(selected).label, QStringLiteral("rent (Inactive)"));
    EXPECT_EQ(categories.at(selected).text, QStringLiteral("rent"));
    EXPECT_TRUE(categories.at(selected).stored);

    // Unlike categories, methods match whatever their letter case: "cash" selects the built-in
    // "Cash" and the list stays at seven. An unknown method below adds an eighth entry.
    e.paymentMethod = QStringLiteral("cash");
    QList<ExpenseChoice> methods = expense_form::methodChoices(&e, selected);
    EXPECT_EQ(methods.size(), 7);
    EXPECT_EQ(methods.at(selected).text, QStringLiteral("Cash"));

    e.paymentMethod = QStringLiteral("Money Order");
    methods = expense_form::methodChoices(&e, selected);
    EXPECT_EQ(methods.size(), 8);
    EXPECT_EQ(methods.at(selected).text, QStringLiteral("Money Order"));

    // Without a stored expense the selection falls on "Cash".
    EXPECT_EQ(expense_form::methodChoices(nullptr, selected).at(selected).text, QStringLiteral("Cash"));
    EXPECT_EQ(expense_form::logDetails(false, 12.5, QStringLiteral("Edison"), QStringLiteral("General"),
                                       QStringLiteral("Utilities")),
              QStringLiteral("Expense $12.50 paid to Edison from General / Utilities"));
}

} // namespace
} // namespace qf::test
