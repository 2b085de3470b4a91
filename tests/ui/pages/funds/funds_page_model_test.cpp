/*
 * Checks the funds page's figures and texts without a window or database: hand-made balances go
 * into FundsPageModel::build, and the counts, titles and cell texts that come back are compared
 * with literals. The texts for the dialogs are checked by direct calls. The last test hands built
 * rows to FundsTableModel and reads them back through Qt item roles, so it covers the step from
 * prepared row to table cell.
 */
#include "ui/pages/funds/funds_page_model.h"
#include "ui/pages/funds/funds_table_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace qf;

namespace {

// The balance is a plain double subtraction with no rounding, so float noise reaches the model
// untouched and rounding stays the model's job.
FundBalance balanceOf(const QString &name, double income, double expenses, bool active = true,
                      OptionalText account = {}, OptionalText description = {})
{
    FundBalance balance;
    balance.fund.name = name;
    balance.fund.active = active;
    balance.fund.quickbooksAccount = std::move(account);
    balance.fund.description = std::move(description);
    balance.totalDonations = income;
    balance.totalExpenses = expenses;
    balance.balance = income - expenses;
    return balance;
}

// The label is streamed into the assertions, because all cases share the same lines and a failure
// would not tell which one broke.
struct BalanceCase {
    const char *label;
    double income;
    double expenses;
    bool negative;
    const char *balanceText;
};

} // namespace

TEST(FundsPageModelTest, NegativeIsDecidedOnWholeCents)
{
    // In IEEE doubles 10.10 + 20.20 lands one step below 30.30, so that balance is about -3.6e-15
    // and a bare "less than zero" test would flag it. In whole cents it is 0, so neither the flag
    // nor a minus sign may appear. A true -0.01 still counts as negative.
    const BalanceCase cases[] = {
        {"one cent short", 0.0, 0.01, true, "Balance: $-0.01"},
        {"spent exactly to zero", 10.10 + 20.20, 30.30, false, "Balance: $0.00"},
        {"float noise below zero", 0.1 + 0.2, 0.3, false, "Balance: $0.00"},
        {"expenses only", 0.0, 250.0, true, "Balance: $-250.00"},
        {"money left", 100.0, 40.0, false, "Balance: $60.00"},
    };
    for (const BalanceCase &c : cases) {
        const FundsView view =
            FundsPageModel::build({balanceOf(QStringLiteral("Building"), c.income, c.expenses)}, 2026);
        // Stops the test on a wrong count, since first() needs a list with an element.
        ASSERT_EQ(view.rows->size(), 1) << c.label;
        EXPECT_EQ(view.rows->first().negative, c.negative) << c.label;
        EXPECT_EQ(view.rows->first().balanceText, QString::fromUtf8(c.balanceText)) << c.label;
    }
}

TEST(FundsPageModelTest, CardsRowsAndTexts)
{
    // The accounts cover padded text, spaces alone and no value. Just the padded one counts as
    // mapped, which gives 1, and it is shown trimmed.
    const FundsView view = FundsPageModel::build(
        {balanceOf(QStringLiteral("Building"), 1200.0, 300.0, true,
                   OptionalText(QStringLiteral(" Building Income ")),
                   OptionalText(QStringLiteral("  New roof  "))),
         balanceOf(QStringLiteral("Missions"), 0.0, 0.0, false, OptionalText(QStringLiteral("   "))),
         balanceOf(QStringLiteral("Youth"), 0.0, 0.0, true)},
        2026);
    EXPECT_EQ(view.total, 3);
    EXPECT_EQ(view.active, 2);
    EXPECT_EQ(view.inactive, 1);
    EXPECT_EQ(view.mapped, 1);
    EXPECT_EQ(view.tableTitle, QStringLiteral("Fund Accounts \u00B7 Fiscal Year 2026"));
    EXPECT_EQ(view.recordsText, QStringLiteral("3 records"));

    // Rows are read by position, so build has to keep the order of its input.
    const FundRow &building = view.rows->at(0);
    EXPECT_EQ(building.description, QStringLiteral("New roof"));
    EXPECT_EQ(building.incomeText, QStringLiteral("Income: $1200.00"));
    EXPECT_EQ(building.expensesText, QStringLiteral("Expenses: $300.00"));
    EXPECT_EQ(building.accountText, QStringLiteral("Building Income"));
    EXPECT_EQ(building.accountTone, BadgeTone::Green);
    const FundRow &missions = view.rows->at(1);
    EXPECT_EQ(missions.description, QStringLiteral("No description"));
    EXPECT_EQ(missions.accountText, QStringLiteral("Not mapped"));
    EXPECT_EQ(missions.accountTone, BadgeTone::Orange);
    EXPECT_EQ(missions.statusText, QStringLiteral("Inactive"));
    EXPECT_EQ(missions.statusTone, BadgeTone::Red);
}

TEST(FundsPageModelTest, DialogTexts)
{
    // An empty answer means the name is accepted; the check ignores spaces around it.
    EXPECT_EQ(FundsPageModel::nameError(QStringLiteral("   ")), QStringLiteral("Fund name is required."));
    EXPECT_TRUE(FundsPageModel::nameError(QStringLiteral(" Building ")).isEmpty());
    EXPECT_EQ(FundsPageModel::duplicateNameMessage(QStringLiteral("Building")),
              QStringLiteral("A fund named \"Building\" already exists."));
    EXPECT_EQ(FundsPageModel::moveDonationsQuestion(3, QStringLiteral("Roof"), QStringLiteral("Building")),
              QStringLiteral("Also move 3 donations from \"Roof\" to \"Building\"?"));
    EXPECT_EQ(
        FundsPageModel::deleteRefusal(2, 1),
        QStringLiteral("This fund has 2 donations and 1 expenses and cannot be deleted. Mark it inactive "
                       "instead."));
    // Blank input turns into no value instead of an empty text, and other input is trimmed.
    EXPECT_EQ(FundsPageModel::optionalText(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(FundsPageModel::optionalText(QStringLiteral(" x ")), OptionalText(QStringLiteral("x")));
}

TEST(FundsTableModelTest, HandsOutThePreparedCells)
{
    FundsTableModel model;
    // Attached before the first setRows so that it watches both changes of rows; in Fatal mode a
    // broken model contract aborts the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(FundsPageModel::build({balanceOf(QStringLiteral("Building"), 0.0, 5.0)}, 2026).rows);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(FundsTableModel::BalanceColumn, Qt::Horizontal).toString(),
              QStringLiteral("Balance"));
    // Income 0 less expenses 5 gives -5.00. The balance is the last of the cell's lines, and the
    // cell's display text ends with the negative pill.
    const QModelIndex balance = model.index(0, FundsTableModel::BalanceColumn);
    EXPECT_TRUE(model.data(balance, FundsTableModel::NegativeRole).toBool());
    EXPECT_EQ(model.data(balance, FundsTableModel::BalanceLinesRole).toStringList().last(),
              QStringLiteral("Balance: $-5.00"));
    EXPECT_TRUE(model.data(balance).toString().endsWith(QString::fromUtf8(FundsPageModel::kNegativePill)));
    EXPECT_EQ(model.data(model.index(0, FundsTableModel::AccountColumn), DisplayTableModelBase::PillToneRole)
                  .toInt(),
              int(BadgeTone::Orange));
    // A default argument has to empty the table, still under the tester's watch.
    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
}
