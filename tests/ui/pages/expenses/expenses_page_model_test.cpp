/*
 * Checks the model behind the expenses page, which turns funds, donation totals, categories and
 * expenses into one view of figures, options, rows and texts. Each test feeds the setters with
 * rows built in memory, changes a filter, period or page, and reads view() again right away, as
 * the model recomputes without an event loop. The year and "today" go in through the constructor,
 * so results don't depend on the real date. Amounts enter as doubles and are compared as whole
 * cents.
 */
#include "ui/pages/expenses/expenses_page_model.h"

#include "base/domain/cents.h"
#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

Fund fund(RowId id, const QString &name)
{
    Fund f;
    f.id = id;
    f.name = name;
    return f;
}

// Builds a row whose fund id and fund agree, with a payee made from the id, such as "Payee 7". The
// time is 10:00 local, well away from midnight, so the day stays clear unless a test replaces it.
ExpenseWithFund expense(RowId id, const Fund &f, double amount, const QDate &day,
                        const QString &category = QStringLiteral("Utilities"),
                        const QString &method = QStringLiteral("Check"))
{
    ExpenseWithFund row;
    row.expense.id = id;
    row.expense.fundId = f.id;
    row.expense.payee = QStringLiteral("Payee %1").arg(id);
    row.expense.amount = amount;
    row.expense.category = category;
    row.expense.paymentMethod = method;
    row.expense.expenseDate = QDateTime(day, QTime(10, 0));
    row.fund = f;
    return row;
}

ExpenseCategory category(const QString &name)
{
    ExpenseCategory c;
    c.name = name;
    return c;
}

const Fund kGeneral = fund(1, QStringLiteral("General"));
// The spaces around the name are intended: tests expect this fund to be listed and filtered as
// "Building".
const Fund kBuilding = fund(2, QStringLiteral(" Building "));

TEST(ExpensesPageModel, PastYearPeriodsAreEmptyWhileThePanelKeepsTheYear)
{
    // Both expenses fall in the same month as "today" but one year earlier, and one on the same
    // day. Comparing month and day without the year would wrongly list them.
    ExpensesPageModel model(2025, QDate(2026, 6, 10)); // a Wednesday of the next year
    model.setFunds({kGeneral});
    model.setDonationTotals({{QStringLiteral("General"), 500.0}});
    model.setExpenses(
        {expense(1, kGeneral, 40.0, QDate(2025, 6, 9)), expense(2, kGeneral, 60.0, QDate(2025, 6, 10))});
    // The period narrows the list to nothing, while the panel keeps the year's figures: 500.00 in,
    // 40.00 + 60.00 out, 400.00 left.
    for (const char *period : {"This Month", "This Week"}) {
        model.setPeriod(QString::fromLatin1(period));
        EXPECT_EQ(model.view().count, 0) << period;
        EXPECT_EQ(model.view().incomeCents, 50000) << period;
        EXPECT_EQ(model.view().expensesCents, 10000) << period;
        EXPECT_EQ(model.view().availableCents, 40000) << period;
        EXPECT_EQ(model.view().visibleCents, 0) << period;
        // An empty list is not an empty year: the two expenses of 2025 still count here.
        EXPECT_FALSE(model.view().yearIsEmpty);
    }
    model.setPeriod(QStringLiteral("Fiscal Year"));
    EXPECT_EQ(model.view().count, 2);
    EXPECT_EQ(model.view().listTitle, QStringLiteral("All Expenses • Fiscal Year • 2025"));
    EXPECT_EQ(model.view().listSummary, QStringLiteral("2 records • $100.00"));
    EXPECT_EQ(model.view().countText, QStringLiteral("2025 · 2 records"));
}

TEST(ExpensesPageModel, CurrentYearWeekRunsMondayToSundayAndMonthIsTheCalendarMonth)
{
    // Today is the last day of its week, so the week is 8 to 14 June. It takes in expenses 2 and
    // 3, 2.00 + 3.00 = 500 cents, and leaves out Sunday the 7th. The month drops just 31 May and
    // keeps 30 June, although that day is still to come.
    ExpensesPageModel model(2026, QDate(2026, 6, 14)); // a Sunday
    model.setExpenses(
        {expense(1, kGeneral, 1.0, QDate(2026, 6, 7)), expense(2, kGeneral, 2.0, QDate(2026, 6, 8)),
         expense(3, kGeneral, 3.0, QDate(2026, 6, 14)), expense(4, kGeneral, 4.0, QDate(2026, 5, 31)),
         expense(5, kGeneral, 5.0, QDate(2026, 6, 30))});
    model.setPeriod(QStringLiteral("This Week"));
    EXPECT_EQ(model.view().count, 2);
    EXPECT_EQ(model.view().visibleCents, 500);
    model.setPeriod(QStringLiteral("This Month"));
    EXPECT_EQ(model.view().count, 4);
}

TEST(ExpensesPageModel, PeriodEdgesFollowLocalMidnightEastOfUtc)
{
    // The zone has to be set before the dates are built, since QDateTime values without a zone are
    // read as local time.
    const ScopedTimeZone tokyo("Asia/Tokyo");
    ExpensesPageModel model(2026, QDate(2026, 6, 10)); // Wednesday; the week starts Monday 8 June
    // The amounts 1, 2 and 4 give each combination of rows its own sum, so the total alone tells
    // which rows were taken. The week must hold the first and third, 5.00, and the month all
    // three, 7.00.
    QList<ExpenseWithFund> rows{expense(1, kGeneral, 1.0, QDate(2026, 6, 8)),
                                expense(2, kGeneral, 2.0, QDate(2026, 6, 7)),
                                expense(3, kGeneral, 4.0, QDate(2026, 6, 14))};
    rows[0].expense.expenseDate = QDateTime(QDate(2026, 6, 8), QTime(0, 30));  // 7 June in UTC
    rows[1].expense.expenseDate = QDateTime(QDate(2026, 6, 7), QTime(23, 30)); // the Sunday before
    rows[2].expense.expenseDate = QDateTime(QDate(2026, 6, 14), QTime(23, 59));
    model.setExpenses(rows);
    model.setPeriod(QStringLiteral("This Week"));
    EXPECT_EQ(model.view().visibleCents, 500);
    model.setPeriod(QStringLiteral("This Month"));
    EXPECT_EQ(model.view().visibleCents, 700);
}

TEST(ExpensesPageModel, IncomeGroupsByTrimmedFundTextWithBlankAsGeneral)
{
    // Names are trimmed but letter case counts, so "general" is a fund of its own. It sorts after
    // "Youth" in the options because capitals come before small letters.
    ExpensesPageModel model(2026, QDate(2026, 6, 1));
    model.setFunds({kGeneral, kBuilding});
    model.setDonationTotals({{QStringLiteral("General"), 100.0},
                             {QStringLiteral(""), 5.0},
                             {QStringLiteral(" General "), 7.0},
                             {QStringLiteral("general"), 9.0},
                             {QStringLiteral("Building"), 30.0},
                             {QStringLiteral("Youth"), 2.0}});
    model.setExpenses(
        {expense(1, kGeneral, 12.0, QDate(2026, 3, 1)), expense(2, kBuilding, 40.0, QDate(2026, 3, 2))});

    // Options: fund rows (trimmed), donation-only and expense-only names.
    EXPECT_EQ(model.view().fundOptions, (QStringList{QStringLiteral("Building"), QStringLiteral("General"),
                                                     QStringLiteral("Youth"), QStringLiteral("general")}));
    // The whole income is 100 + 5 + 7 + 9 + 30 + 2 = 153.00, and the expenses are 12 + 40 = 52.00.
    EXPECT_EQ(model.view().incomeCents, 15300);
    EXPECT_EQ(model.view().availableCents, 15300 - 5200);

    model.setFundFilter(QStringLiteral("General"));
    // "General" collects 100.00, the blank 5.00 and the spaced 7.00, which makes 112.00. The 9.00
    // of "general" stays out.
    EXPECT_EQ(model.view().incomeCents, 11200);
    EXPECT_EQ(model.view().expensesCents, 1200);
    EXPECT_EQ(model.view().panelTitle, QStringLiteral("General · 2026"));
    EXPECT_EQ(model.view().visibleLabel, QStringLiteral("Fund Expenses"));
    EXPECT_EQ(model.view().listTitle, QStringLiteral("Expenses from General • Fiscal Year • 2026"));

    // The trimmed filter has to find the fund stored with spaces. Its 30.00 of income less 40.00
    // spent leaves a negative balance, which is shown as it is.
    model.setFundFilter(QStringLiteral("Building"));
    EXPECT_EQ(model.view().incomeCents, 3000);
    EXPECT_EQ(model.view().availableCents, -1000);
    EXPECT_EQ(model.view().count, 1);

    // A fund that disappears from the options falls back to "All".
    model.setDonationTotals({});
    // Options come from funds, donations and expenses alike, so "Building" must leave all three
    // before the filter falls back.
    model.setFunds({kGeneral});
    model.setExpenses({expense(1, kGeneral, 12.0, QDate(2026, 3, 1))});
    EXPECT_EQ(model.filters().fund, QStringLiteral("All"));
    EXPECT_EQ(model.view().panelTitle, QStringLiteral("All Funds Balance 2026"));
}

TEST(ExpensesPageModel, CategoryMethodAndSearchNarrowOnlyTheListAndVisibleSum)
{
    ExpensesPageModel model(2026, QDate(2026, 6, 1));
    model.setDonationTotals({{QStringLiteral("General"), 1000.0}});
    // The leading space here and the trailing one in the first expense must both collapse into a
    // single "Utilities" option.
    model.setCategories({category(QStringLiteral("Rent")), category(QStringLiteral(" Utilities"))});
    QList<ExpenseWithFund> rows{
        expense(1, kGeneral, 100.0, QDate(2026, 2, 1), QStringLiteral("Utilities "), QStringLiteral("cash")),
        expense(2, kGeneral, 200.0, QDate(2026, 3, 1), QStringLiteral("Rent"), QStringLiteral("Zelle")),
        expense(3, kGeneral, 50.0, QDate(2026, 4, 1), QStringLiteral("Supplies"), QStringLiteral("Check"))};
    rows[2].expense.notes = QStringLiteral("Paper for the Office");
    model.setExpenses(rows);

    EXPECT_EQ(model.view().categoryOptions,
              (QStringList{QStringLiteral("Rent"), QStringLiteral("Supplies"), QStringLiteral("Utilities")}));
    // The seven methods always, plus what the year's expenses use, sorted.
    EXPECT_EQ(model.view().methodOptions,
              (QStringList{QStringLiteral("Bank Transfer"), QStringLiteral("Cash"), QStringLiteral("Check"),
                           QStringLiteral("Credit Card"), QStringLiteral("Debit Card"),
                           QStringLiteral("Other"), QStringLiteral("Zelle"), QStringLiteral("cash")}));

    // Reads the view anew on each call, so the same three panel figures can be compared before and
    // after a filter change.
    const auto figures = [&] {
        const ExpensesPageView &v = model.view();
        return std::tuple(v.incomeCents, v.expensesCents, v.availableCents);
    };
    const auto whole = figures();
    model.setCategoryFilter(QStringLiteral("Utilities"));
    EXPECT_EQ(model.view().count, 1);
    EXPECT_EQ(model.view().visibleCents, 10000);
    EXPECT_EQ(figures(), whole);
    model.clearFilters();
    // "cash" and "Cash" are separate options here, and the filter must find the expense stored in
    // small letters.
    model.setMethodFilter(QStringLiteral("cash"));
    EXPECT_EQ(model.view().pageExpenses.first().expense.id, 1);
    model.clearFilters();
    // The search text is trimmed and ignores letter case, and it looks into the notes: "office" is
    // found in "Paper for the Office".
    model.setSearch(QStringLiteral("  office "));
    EXPECT_EQ(model.view().count, 1);
    EXPECT_EQ(model.view().pageExpenses.first().expense.id, 3);
    EXPECT_EQ(figures(), whole);
    EXPECT_EQ(model.view().visibleCents, 5000);
}

TEST(ExpensesPageModel, PagesOf50AndExportsHoldEveryFilteredExpenseNewestFirst)
{
    ExpensesPageModel model(2026, QDate(2026, 6, 1));
    QList<ExpenseWithFund> rows;
    // One expense a day from 1 January, with ids from 1 to 120 in date order. Odd values of i are
    // "Rent", so the rent expenses have the even ids from 2 to 120.
    for (int i = 0; i < 120; ++i)
        rows.append(expense(i + 1, kGeneral, 1.0, QDate(2026, 1, 1).addDays(i),
                            i % 2 ? QStringLiteral("Rent") : QStringLiteral("Utilities")));
    rows.append(expense(999, kGeneral, 1.0, QDate(2025, 12, 31))); // another year
    model.setExpenses(rows);
    // The row of 2025 is not counted: 120 expenses fill two pages of 50 and a third of 20. The
    // oldest, id 1, comes last.
    EXPECT_EQ(model.view().pageCount, 3);
    model.setPage(3);
    EXPECT_EQ(model.view().rows->size(), 20);
    EXPECT_EQ(model.view().rows->last().id, 1);

    // A filter change goes back to page 1, as the held page 3 would not exist among 60 rent
    // expenses.
    model.setCategoryFilter(QStringLiteral("Rent"));
    EXPECT_EQ(model.filters().page, 1);
    EXPECT_EQ(model.view().rows->size(), 50);
    // The export list ignores paging: it holds all 60 rows where the page shows 50.
    const QList<ExpenseWithFund> exported = model.filteredExpenses();
    ASSERT_EQ(exported.size(), 60);
    EXPECT_EQ(exported.first().expense.id, 120);
    EXPECT_EQ(exported.last().expense.id, 2);
    for (const ExpenseWithFund &row : exported)
        EXPECT_EQ(row.expense.category, QStringLiteral("Rent"));

    // A delivery that shrinks the list clamps the held page.
    model.setPage(2);
    // The rent filter is still on, so the first 30 rows leave 15 matches. They fit on one page,
    // and the held page 2 becomes 1.
    model.setExpenses(rows.mid(0, 30));
    EXPECT_EQ(model.filters().page, 1);
}

TEST(ExpensesPageModel, EmptyYearShowsTheEmptyStateEvenWithOtherYears)
{
    ExpensesPageModel model(2026, QDate(2026, 6, 1));
    // Nothing has been delivered yet. This keeps "still loading" apart from "no expenses", which
    // the next delivery reports.
    EXPECT_FALSE(model.view().loaded);
    model.setExpenses({expense(1, kGeneral, 10.0, QDate(2025, 5, 1))});
    EXPECT_TRUE(model.view().loaded);
    EXPECT_TRUE(model.view().yearIsEmpty);
    EXPECT_EQ(model.view().emptyTitle, QStringLiteral("No expenses registered for 2026."));
    EXPECT_TRUE(model.filteredExpenses().isEmpty());
}

TEST(ExpensesPageModel, RowAndDeleteTexts)
{
    // The texts come from static functions, so a row is enough and no model is needed. The deposit
    // id is padded to six digits, 12 becoming "DEP-000012", and the date has no leading zeros.
    ExpenseWithFund row =
        expense(7, kGeneral, 12.5, QDate(2026, 3, 5), QStringLiteral("Rent"), QStringLiteral("Debit Card"));
    row.expense.payee = QStringLiteral("Edison");
    row.expense.bankDepositId = 12;
    const ExpenseRowDisplay display = ExpensesPageModel::rowDisplay(row);
    EXPECT_EQ(display.details, QStringLiteral("Rent • General • Debit Card • 3/5/2026"));
    EXPECT_EQ(display.amount, QStringLiteral("$12.50"));
    EXPECT_EQ(display.deposit, QStringLiteral("DEP-000012"));
    EXPECT_EQ(ExpensesPageModel::deleteLogText(row.expense),
              QStringLiteral("Deleted expense $12.50 paid to Edison"));
    EXPECT_EQ(ExpensesPageModel::deleteQuestion(row.expense),
              QStringLiteral("Are you sure you want to delete the expense for \"Edison\"?"));
}

} // namespace
} // namespace qf::test
