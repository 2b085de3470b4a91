/*
 * Checks the text and lists the dashboard shows, without opening a window or a database. Each test
 * hands a DashboardPageModel a year and a moment, feeds it figures by hand and reads the resulting
 * view. The row builders and the list of years are static and are called directly.
 */
#include "ui/pages/dashboard/dashboard_page_model.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

const QDateTime kNow(QDate(2026, 3, 15), QTime(9, 30));

// Only the name and the balance are filled in, as the fund alerts tested here show nothing else.
FundBalance balanceOf(const QString &name, double balance)
{
    FundBalance b;
    b.fund.name = name;
    b.balance = balance;
    return b;
}

// Each boundary is tried on both sides: 11:59 is still morning and 12:00 is afternoon, 17:59 is
// still afternoon and 18:00 is evening.
TEST(DashboardPageModel, GreetingChangesAtNoonAndAtSix)
{
    const struct {
        QTime time;
        const char *greeting;
    } cases[] = {{QTime(0, 0), "Good Morning"},    {QTime(11, 59), "Good Morning"},
                 {QTime(12, 0), "Good Afternoon"}, {QTime(17, 59), "Good Afternoon"},
                 {QTime(18, 0), "Good Evening"},   {QTime(23, 59), "Good Evening"}};
    for (const auto &c : cases) {
        const DashboardPageModel model(2026, QDateTime(QDate(2026, 3, 15), c.time));
        EXPECT_EQ(model.view().greeting, QString::fromUtf8(c.greeting)) << c.time.toString().toStdString();
    }
}

TEST(DashboardPageModel, EmptyBooksShowZerosOkAndTwelveYears)
{
    DashboardPageModel model(2026, kNow);
    model.setFigures(DashboardFigures());
    const DashboardView &v = model.view();
    for (const QString &money :
         {v.lifetimeGiving, v.yearGiving, v.yearExpenses, v.netBalance, v.depositedAmount,
          v.undepositedAmount, v.thisMonth, v.averageGift, v.largestGift})
        EXPECT_EQ(money, QStringLiteral("$0.00"));
    for (const QString &count :
         {v.depositCount, v.undepositedCount, v.totalDonors, v.activeDonors, v.inactiveDonors})
        EXPECT_EQ(count, QStringLiteral("0"));
    EXPECT_TRUE(v.fundAlerts.isEmpty());
    EXPECT_TRUE(v.topFunds.isEmpty());
    EXPECT_FALSE(v.hasGiving);
    // Without records the selector runs from next year back to ten years ago: 2027 down to 2016 is
    // 12 years, newest first.
    ASSERT_EQ(v.yearOptions.size(), 12);
    EXPECT_EQ(v.yearOptions.first(), 2027);
    EXPECT_EQ(v.yearOptions.last(), 2016);
    EXPECT_EQ(v.organizationName, QStringLiteral("Quillmoor Finance"));
    EXPECT_EQ(v.yearLine, QStringLiteral("Financial dashboard for 2026."));
}

TEST(DashboardPageModel, RecordYearsWidenTheSelectorAndAnUnknownYearShowsTheCurrentOne)
{
    // The oldest record, from 2012, moves the lower end from 2016 to 2012. With 2027 still at the
    // top that makes 16 years.
    EXPECT_EQ(DashboardPageModel::yearOptions(2026, 2012, 2026).last(), 2012);
    EXPECT_EQ(DashboardPageModel::yearOptions(2026, 2012, 2026).size(), 16);
    // A record far ahead adds its own year, not the years in between.
    const QList<int> ahead = DashboardPageModel::yearOptions(2026, 2030, 2030);
    EXPECT_EQ(ahead.first(), 2030);
    EXPECT_FALSE(ahead.contains(2029));

    // 1990 is not among the years on offer, so the model falls back to the year of the given
    // moment.
    const DashboardPageModel far(1990, kNow);
    EXPECT_EQ(far.view().shownYear, 2026);
}

TEST(DashboardPageModel, ThisMonthCountsOnlyInTheCurrentYear)
{
    DashboardFigures figures;
    // Months count from zero, so index 2 is March, the month of kNow.
    figures.givingByMonth[2] = 120.0; // March
    figures.givingByMonth[1] = 80.0;
    figures.yearGiving = 200.0;
    figures.yearDonationCount = 3;
    figures.largestGift = 100.0;

    DashboardPageModel current(2026, kNow);
    current.setFigures(figures);
    EXPECT_EQ(current.view().thisMonth, QStringLiteral("$120.00"));
    // 200 over 3 gifts is 66.666..., rounded to the cent. The average comes from the year's total
    // and count, not from the months.
    EXPECT_EQ(current.view().averageGift, QStringLiteral("$66.67"));
    EXPECT_EQ(current.view().largestGift, QStringLiteral("$100.00"));
    EXPECT_TRUE(current.view().hasGiving);

    // The same figures viewed for 2025: their March is not the month now running, so the card
    // shows zero although index 2 holds 120.
    DashboardPageModel past(2025, kNow);
    past.setFigures(figures);
    EXPECT_EQ(past.view().thisMonth, QStringLiteral("$0.00"));
}

TEST(DashboardPageModel, FundAlertsShowTheFirstFiveOverspentFundsDecidedOnCents)
{
    DashboardFigures figures;
    // Almost and Half are below zero as doubles but round to 0 cents, so neither is an alert.
    // Roof, at -1250 cents, is the one that remains.
    figures.fundBalances = {balanceOf(QStringLiteral("Almost"), -1e-15),
                            balanceOf(QStringLiteral("Half"), -0.004),
                            balanceOf(QStringLiteral("Roof"), -12.5)};
    DashboardPageModel model(2026, kNow);
    model.setFigures(figures);
    ASSERT_EQ(model.view().fundAlerts.size(), 1);
    EXPECT_EQ(model.view().fundAlerts.first().name, QStringLiteral("Roof"));
    EXPECT_EQ(model.view().fundAlerts.first().value, QStringLiteral("$-12.50"));

    figures.fundBalances.clear();
    // Six overspent funds, from -1 to -6. The list keeps the order given and is cut after the
    // fifth, so Fund 6 drops out although it is overspent the most.
    for (int i = 1; i <= 6; ++i)
        figures.fundBalances.append(balanceOf(QStringLiteral("Fund %1").arg(i), -i));
    model.setFigures(figures);
    ASSERT_EQ(model.view().fundAlerts.size(), DashboardPageModel::kAlertCount);
    EXPECT_EQ(model.view().fundAlerts.last().name, QStringLiteral("Fund 5"));
}

TEST(DashboardPageModel, BreakdownsShowSixWhilePaymentMethodsShowAll)
{
    DashboardFigures figures;
    // Eight entries in each list, more than the six a breakdown shows. The funds fall from 100 to
    // 93, so the first one is also the largest.
    for (int i = 0; i < 8; ++i) {
        figures.donationFunds.append({QStringLiteral("Fund %1").arg(i), 100.0 - i});
        figures.donationMethods.append(
            {i == 0 ? QStringLiteral("Cash") : QStringLiteral("Method %1").arg(i), 10.0});
    }
    DashboardPageModel model(2026, kNow);
    model.setFigures(figures);
    EXPECT_EQ(model.view().topFunds.size(), 6);
    EXPECT_EQ(model.view().topFunds.first().value, QStringLiteral("$100.00"));
    EXPECT_EQ(model.view().paymentMethods.size(), 8);
    // Cash has its own icon, while a method the model does not know, such as Method 7, gets the
    // wallet.
    EXPECT_EQ(model.view().paymentMethods.first().icon, QStringLiteral("payments"));
    EXPECT_EQ(model.view().paymentMethods.last().icon, QStringLiteral("account_balance_wallet"));
}

TEST(DashboardPageModel, ListRowsNameTheDonorAndTheExpense)
{
    DonationWithDonor gift;
    gift.donation.amount = 25.0;
    // A blank fund is shown as General, but the method appears as stored, spaces included. That is
    // why the expected subtitle has two spaces before "cash".
    gift.donation.fund = QStringLiteral("  ");
    gift.donation.method = QStringLiteral(" cash ");
    gift.donation.categoryId = 4;
    gift.donation.donationDate = QDateTime(QDate(2026, 3, 7), QTime(10, 0));
    Donor donor;
    // A donor record is present but its name is blank, which must read the same as having no name
    // to show.
    donor.firstName = QStringLiteral("  ");
    gift.donor = donor;
    // The category is stored as an id, and its name comes from the map passed in: 4 gives Tithe.
    const DashboardActivity row = DashboardPageModel::donationActivity(gift, {{4, QStringLiteral("Tithe")}});
    EXPECT_EQ(row.title, QStringLiteral("Unnamed Donor"));
    EXPECT_EQ(row.subtitle, QStringLiteral("Tithe · General ·  cash "));
    EXPECT_EQ(row.amount, QStringLiteral("$25.00"));
    EXPECT_EQ(row.date, QStringLiteral("3/7/2026"));

    ExpenseWithFund expense;
    expense.expense.payee = QStringLiteral("City Power");
    expense.expense.category = QStringLiteral("Utilities");
    expense.expense.paymentMethod = QStringLiteral("Check");
    expense.fund.name = QStringLiteral("General");
    EXPECT_EQ(DashboardPageModel::expenseActivity(expense).subtitle,
              QStringLiteral("Utilities · General · Check"));
}

TEST(DashboardPageModel, OrganizationNameIsTrimmedAndABlankOneKeepsTheDefault)
{
    DashboardPageModel model(2026, kNow);
    model.setOrganizationName(QStringLiteral("   "));
    EXPECT_EQ(model.view().organizationName, QStringLiteral("Quillmoor Finance"));
    model.setOrganizationName(QStringLiteral("  Grace Chapel "));
    // New figures rebuild the view, and the name set before them must survive that.
    model.setFigures(DashboardFigures());
    EXPECT_EQ(model.view().organizationName, QStringLiteral("Grace Chapel"));
}

} // namespace
} // namespace qf::test
