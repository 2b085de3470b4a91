/*
 * Checks the dashboard's budget card, which sets the income and expenses of the year so far
 * against the same months' share of the annual budget. The test writes gifts, expenses and budget
 * lines on both sides of a fixed date, then opens the page and reads the card's values by key.
 */
#include "base/time/clock.h"
#include "data/stores/budget_store.h"
#include "data/stores/expense_store.h"
#include "ui/pages/dashboard/dashboard_cards.h"
#include "ui/pages/dashboard/dashboard_page.h"

#include "support/ledger_widget_test.h"

namespace qf {
namespace {

class DashboardBudgetCardTest : public test::LedgerWidgetTest
{
protected:
    // Being a member, the fixed date holds for the whole test: 15 March makes three budget months
    // and leaves the April and May records in the future.
    FixedClockScope m_clock{QDateTime(QDate(2026, 3, 15), QTime(9, 0))};
};

TEST_F(DashboardBudgetCardTest, IncomeAndExpensesOfTheYearToDateAgainstTheBudgetsMonthsSoFar)
{
    addFund(QStringLiteral("General"));
    const RowId building = addFund(QStringLiteral("Building"));
    addDonation(250.0, QStringLiteral("General")); // 1 April: after today, not yet counted
    addDonation(90.0, QStringLiteral("General"), 2025);
    db().customStatement(
            QStringLiteral("INSERT INTO donations (donor_id, amount, fund, donation_date, created_at) "
                           "VALUES (?, 120.0, 'General', ?, 0)"),
            {m_donor, QDateTime(QDate(2026, 2, 8), QTime(10, 0)).toSecsSinceEpoch()})
        .waitForFinished();
    BudgetLine income;
    income.fiscalYear = 2026;
    income.category = QStringLiteral("Uncategorized");
    // 1200 a year is 100 a month, so 300 for January to March.
    income.annualAmount = 1200.0;
    BudgetStore(db()).saveBudgetLine(income).waitForFinished();
    // The copy keeps fiscal year 2026. The income line leaves its kind at the default, which the
    // card has to count as income.
    BudgetLine expenses = income;
    expenses.kind = BudgetKind::Expense;
    expenses.category = QStringLiteral("Utilities");
    expenses.annualAmount = 600.0;
    BudgetStore(db()).saveBudgetLine(expenses).waitForFinished();
    addExpense(building, 40.0); // 1 May
    ExpensesCompanion march;
    march.fundId = building;
    march.category = QStringLiteral("Utilities");
    march.payee = QStringLiteral("City Power");
    march.amount = 45.5;
    march.expenseDate = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    ExpenseStore(db()).insertExpense(march).waitForFinished();

    auto *page = new DashboardPage(2026);
    page->resize(1400, 1000);
    page->show();
    auto *card = child<DashboardMetricsCard>(page, "budgetCard");
    // January to March: 300 of income and 150 of expenses budgeted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->value(QStringLiteral("incomeBudget")) == "$300.00"; }));
    // Just the February gift counts: the 250 lies after today and the 90 belongs to 2025.
    EXPECT_EQ(card->value(QStringLiteral("incomeActual")), QStringLiteral("$120.00"));
    EXPECT_EQ(card->value(QStringLiteral("expenseBudget")), QStringLiteral("$150.00"));
    EXPECT_EQ(card->value(QStringLiteral("expenseActual")), QStringLiteral("$45.50"));
}

} // namespace
} // namespace qf
