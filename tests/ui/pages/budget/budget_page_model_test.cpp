/*
 * Checks the budget page's calculations and texts without a window or a database. Hand-made
 * figures go straight into static functions of the model, and the returned texts and flags are
 * compared with fixed values. Amounts are whole cents, so 120000 stands for $1200.00.
 */
#include "ui/pages/budget/budget_page_model.h"

#include <QDate>

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(BudgetPageModelTest, OpeningMonthFollowsTheYearChosen)
{
    // The current year opens on today's month, a past year on December and a future year on
    // January.
    EXPECT_EQ(BudgetPageModel::defaultMonth(2026, QDate(2026, 5, 20)), 5);
    EXPECT_EQ(BudgetPageModel::defaultMonth(2025, QDate(2026, 5, 20)), 12);
    EXPECT_EQ(BudgetPageModel::defaultMonth(2027, QDate(2026, 5, 20)), 1);
}

TEST(BudgetPageModelTest, PercentAndDirectionOfEachSide)
{
    struct Case {
        BudgetKind kind;
        BudgetFigure figure;
        const char *percent;
        bool unfavourable;
    };
    // Figures are budget, then actual: 12026 of 30000 is 40.087 percent, shown as 40.1%. Income
    // below budget is unfavourable, expense above it is; meeting the budget exactly is not. A zero
    // budget gives a dash instead of a division.
    const QList<Case> cases = {
        {BudgetKind::Income, {30000, 12026}, "40.1%", true},
        {BudgetKind::Income, {100, 150}, "150.0%", false},
        {BudgetKind::Expense, {100, 150}, "150.0%", true},
        {BudgetKind::Expense, {100, 100}, "100.0%", false},
        {BudgetKind::Expense, {0, 500}, "\u2014", true},
        {BudgetKind::Income, {10000, -2000}, "-20.0%", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(BudgetPageModel::percentText(c.figure), QString::fromUtf8(c.percent));
        EXPECT_EQ(BudgetPageModel::isUnfavourable(c.kind, c.figure), c.unfavourable);
    }
}

TEST(BudgetPageModelTest, RowsListEachSideWithItsTotalThenTheNet)
{
    BudgetActual figures;
    figures.year = 2026;
    BudgetActualLine tithes;
    tithes.category = QStringLiteral("Tithes");
    tithes.budget = spreadEvenly(120000);
    // Index 1 is February, so January has no income.
    tithes.actual[1] = 5000;
    BudgetActualLine repairs;
    repairs.kind = BudgetKind::Expense;
    repairs.category = QStringLiteral("Repairs");
    repairs.fund = QStringLiteral("Building");
    repairs.budgeted = false;
    repairs.actual[0] = 30000;
    figures.lines = {tithes, repairs};
    const BudgetView view = BudgetPageModel::build({}, figures, 2);
    ASSERT_EQ(view.actual->size(), 5);
    const QList<BudgetActualRow> &rows = *view.actual;
    EXPECT_EQ(rows[0].lineText, QStringLiteral("Tithes"));
    EXPECT_EQ(rows[0].yearBudget, QStringLiteral("$200.00"));
    // February brought $50.00 against a twelfth of $1200.00, so 50 - 100 = -50.
    EXPECT_EQ(rows[0].monthDifference, QStringLiteral("$-50.00"));
    EXPECT_EQ(rows[1].lineText, QStringLiteral("Total Income"));
    EXPECT_TRUE(rows[1].total);
    EXPECT_EQ(rows[2].lineText, QStringLiteral("Repairs \u00B7 Building"));
    EXPECT_EQ(rows[2].secondaryText, QStringLiteral("Expense \u00B7 Unbudgeted"));
    EXPECT_EQ(rows[2].monthActual, QStringLiteral("$0.00"));
    EXPECT_EQ(rows[2].yearActual, QStringLiteral("$300.00"));
    EXPECT_EQ(rows[4].lineText, QStringLiteral("Net"));
    // Income of $50.00 less the $300.00 repair of January. The unbudgeted repair leaves the net
    // budget at two months of $100.00.
    EXPECT_EQ(rows[4].yearActual, QStringLiteral("$-250.00"));
    EXPECT_EQ(rows[4].yearBudget, QStringLiteral("$200.00"));
    EXPECT_EQ(view.actualTitle, QStringLiteral("February 2026 and year to date"));
}

} // namespace
} // namespace qf
