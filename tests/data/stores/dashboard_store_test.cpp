/*
 * Checks the dashboard's figures for one year on small sets of books written through the donor,
 * fund, gift, expense and deposit stores. The helpers wait for each write, so getFigures() then
 * reads finished rows. The last test keeps a live query open instead and expects it to follow the
 * writes. Lifetime giving and fund balances count every year, while the year's totals keep to its
 * local bounds.
 */
#include "data/stores/dashboard_store.h"

#include "data/database/database_test_support.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"

namespace qf::test {
namespace {

class DashboardStoreTest : public DatabaseTest
{
protected:
    RowId addDonor(const QString &first, bool active = true)
    {
        DonorsCompanion donor;
        donor.firstName = first;
        donor.lastName = QStringLiteral("Reed");
        donor.activeDonor = active;
        return await(DonorStore(db()).insertDonor(donor));
    }
    RowId addCategory(const QString &name)
    {
        CategoriesCompanion category;
        category.name = name;
        return await(FundCategoryStore(db()).insertCategory(category));
    }
    RowId addFund(const QString &name)
    {
        FundsCompanion fund;
        fund.name = name;
        return await(FundCategoryStore(db()).insertFund(fund));
    }
    // Fund and method are plain text, and no fund has to be added first: the tests give to funds
    // such as Zion without calling addFund(). The category is an id, and the default leaves it
    // empty.
    RowId give(RowId donor, double amount, const QDateTime &when,
               const QString &fund = QStringLiteral("General"),
               const QString &method = QStringLiteral("Cash"), std::optional<RowId> category = {})
    {
        DonationsCompanion form;
        form.donorId = donor;
        form.amount = amount;
        form.fund = fund;
        form.method = method;
        form.categoryId = category;
        form.donationDate = when;
        return await(DonationStore(db()).insertDonation(form));
    }
    // Unlike a gift, an expense names its fund by id, so the tests call addFund() first.
    RowId spend(RowId fund, double amount, const QDateTime &when,
                const QString &category = QStringLiteral("Utilities"))
    {
        ExpensesCompanion form;
        form.fundId = fund;
        form.amount = amount;
        form.category = category;
        form.payee = QStringLiteral("City Power");
        form.paymentMethod = QStringLiteral("Check");
        form.expenseDate = when;
        return await(ExpenseStore(db()).insertExpense(form));
    }
    static QDateTime at(int year, int month, int day, int hour = 10, int minute = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute));
    }
    DashboardFigures figures(int year) { return await(DashboardStore(db()).getFigures(year)); }
};

TEST_F(DashboardStoreTest, EmptyBooksGiveZerosAndNoYears)
{
    const DashboardFigures f = figures(2026);
    EXPECT_EQ(f.lifetimeGiving, 0.0);
    EXPECT_EQ(f.yearGiving, 0.0);
    EXPECT_EQ(f.yearDonationCount, 0);
    EXPECT_EQ(f.depositCount, 0);
    EXPECT_TRUE(f.donationFunds.isEmpty());
    EXPECT_TRUE(f.recentDonations.isEmpty());
    EXPECT_FALSE(f.firstYear.has_value());
}

TEST_F(DashboardStoreTest, YearFiguresFollowTheExactLocalYearWhileLifetimeCountsEveryYear)
{
    const RowId ann = addDonor(QStringLiteral("Ann"));
    give(ann, 100.0, at(2026, 1, 1, 0, 0));    // first local moment of the year
    give(ann, 50.0, at(2026, 12, 31, 23, 59)); // last minute of it
    // A minute before 2026 and the first moment after it: both count toward lifetime giving, 100 +
    // 50 + 7 + 9 = 166, but not toward the year's 150.
    give(ann, 7.0, at(2025, 12, 31, 23, 59));
    give(ann, 9.0, at(2027, 1, 1, 0, 0));
    const RowId gone = addDonor(QStringLiteral("Gone"));
    give(gone, 1000.0, at(2026, 6, 1));
    await(DonorStore(db()).deleteDonor(gone)); // its gift no longer counts anywhere

    const DashboardFigures f = figures(2026);
    EXPECT_DOUBLE_EQ(f.yearGiving, 150.0);
    EXPECT_EQ(f.yearDonationCount, 2);
    EXPECT_DOUBLE_EQ(f.largestGift, 100.0);
    EXPECT_DOUBLE_EQ(f.lifetimeGiving, 166.0);
    EXPECT_DOUBLE_EQ(f.givingByMonth[0], 100.0);
    EXPECT_DOUBLE_EQ(f.givingByMonth[11], 50.0);
    // Index 0 is January, so 11 is December, and the 7.00 belongs to December 2025.
    EXPECT_DOUBLE_EQ(f.previousYearGivingByMonth[11], 7.0);
    // No gift here is in a deposit, yet the 7.00 and 9.00 are left out: the undeposited figures
    // keep to the selected year.
    EXPECT_DOUBLE_EQ(f.undepositedAmount, 150.0);
    EXPECT_EQ(f.undepositedCount, 2);
    ASSERT_TRUE(f.firstYear && f.lastYear);
    EXPECT_EQ(*f.firstYear, 2025);
    EXPECT_EQ(*f.lastYear, 2027);
}

TEST_F(DashboardStoreTest, BreakdownsTrimNamesAndFallBackLikeTheOtherPages)
{
    const RowId ann = addDonor(QStringLiteral("Ann"));
    const RowId tithe = addCategory(QStringLiteral("Tithe"));
    // This gift and the next must fall into one total, 10 + 15 = 25, although this one has spaces
    // around its fund and method.
    give(ann, 10.0, at(2026, 3, 1), QStringLiteral(" Missions "), QStringLiteral(" cash "), tithe);
    give(ann, 15.0, at(2026, 3, 2), QStringLiteral("Missions"), QStringLiteral("cash"), tithe);
    // Each breakdown has its own fallback: a blank fund becomes General, an empty method Other,
    // and a category id with no row Uncategorized.
    give(ann, 30.0, at(2026, 3, 3), QStringLiteral("  "), QStringLiteral(""), std::optional<RowId>(9999));

    const DashboardFigures f = figures(2026);
    EXPECT_EQ(f.donationFunds,
              (QList<NamedTotal>{{QStringLiteral("General"), 30.0}, {QStringLiteral("Missions"), 25.0}}));
    EXPECT_EQ(f.donationMethods,
              (QList<NamedTotal>{{QStringLiteral("Other"), 30.0}, {QStringLiteral("cash"), 25.0}}));
    EXPECT_EQ(f.donationCategories,
              (QList<NamedTotal>{{QStringLiteral("Uncategorized"), 30.0}, {QStringLiteral("Tithe"), 25.0}}));
}

TEST_F(DashboardStoreTest, EqualTotalsAreOrderedByNameAndListsBreakTiesById)
{
    const RowId ann = addDonor(QStringLiteral("Ann"));
    QList<RowId> sameDay;
    // Entered in an order that is not alphabetical, so the names, not the ids, must decide the
    // tie.
    for (const QString &fund : {QStringLiteral("Zion"), QStringLiteral("Alpha"), QStringLiteral("Mid")})
        sameDay << give(ann, 20.0, at(2026, 5, 5), fund);
    // These go to General and total 1 + 2 + 3 + 4 + 5 = 15, below the 20.00 of each tied fund.
    // They fall on 1 to 5 April, before the tied gifts.
    for (int i = 0; i < 5; ++i)
        give(ann, 1.0 + i, at(2026, 4, 1 + i));

    const DashboardFigures f = figures(2026);
    ASSERT_GE(f.donationFunds.size(), 3);
    EXPECT_EQ(f.donationFunds[0].name, QStringLiteral("Alpha"));
    EXPECT_EQ(f.donationFunds[1].name, QStringLiteral("Mid"));
    EXPECT_EQ(f.donationFunds[2].name, QStringLiteral("Zion"));

    ASSERT_EQ(f.recentDonations.size(), DashboardFigures::kListSize);
    EXPECT_EQ(f.recentDonations[0].donation.id, sameDay[2]); // same date: the later entered first
    EXPECT_EQ(f.recentDonations[2].donation.id, sameDay[0]);
    // After the three gifts of 5 May comes the newest of April, made with i = 4.
    EXPECT_EQ(f.recentDonations[3].donation.donationDate, at(2026, 4, 5));
    ASSERT_EQ(f.largestDonations.size(), DashboardFigures::kListSize);
    EXPECT_EQ(f.largestDonations[0].donation.id, sameDay[0]); // same amount: the earlier entered first
    EXPECT_DOUBLE_EQ(f.largestDonations[3].donation.amount, 5.0);
}

TEST_F(DashboardStoreTest, ExpensesDepositsAndFundBalances)
{
    const RowId ann = addDonor(QStringLiteral("Ann"));
    addDonor(QStringLiteral("Ben"), false);
    const RowId general = addFund(QStringLiteral("General"));
    const RowId roof = addFund(QStringLiteral("Roof"));
    const RowId gift = give(ann, 40.0, at(2026, 2, 1));
    spend(roof, 12.5, at(2026, 2, 2), QStringLiteral(" Repairs "));
    spend(general, 5.0, at(2026, 2, 3), QStringLiteral(""));
    // Last year's 99.00 stays out of yearExpenses, 12.5 + 5 = 17.5, but does lower General's
    // balance.
    spend(general, 99.0, at(2025, 2, 3));

    const QList<Donation> all = await(DonationStore(db()).getAllDonations());
    ASSERT_EQ(all.size(), 1);
    // createBankDeposit() takes gifts paired with their donors; the id is the one donor field
    // filled in here.
    Donor donor;
    donor.id = ann;
    await(DepositStore(db()).createBankDeposit(QStringLiteral("Checking"), at(2026, 2, 4), QString(), {},
                                               {DonationWithDonor{all.first(), donor}}));

    const DashboardFigures f = figures(2026);
    EXPECT_DOUBLE_EQ(f.yearExpenses, 17.5);
    EXPECT_EQ(f.expenseFunds,
              (QList<NamedTotal>{{QStringLiteral("Roof"), 12.5}, {QStringLiteral("General"), 5.0}}));
    EXPECT_EQ(f.expenseCategories,
              (QList<NamedTotal>{{QStringLiteral("Repairs"), 12.5}, {QStringLiteral("Other"), 5.0}}));
    EXPECT_DOUBLE_EQ(f.depositedAmount, 40.0);
    EXPECT_EQ(f.depositCount, 1);
    EXPECT_EQ(f.undepositedCount, 0);
    EXPECT_EQ(f.recentExpenses.size(), 2);
    EXPECT_EQ(f.activeDonors + 1, f.totalDonors); // Ben is inactive
    ASSERT_EQ(f.fundBalances.size(), 2);
    EXPECT_EQ(f.fundBalances[0].fund.id, general);
    EXPECT_DOUBLE_EQ(f.fundBalances[0].balance, 40.0 - 104.0); // every year counts
    EXPECT_DOUBLE_EQ(f.fundBalances[1].balance, -12.5);
    Q_UNUSED(gift);
}

TEST_F(DashboardStoreTest, LiveFiguresFollowAWrite)
{
    QObject owner;
    LiveQuery<DashboardFigures> *query = DashboardStore(db()).watchFigures(&owner, 2026);
    // The first delivery must arrive before the writes, so that what follows is a response to them
    // and not the initial read.
    ASSERT_TRUE(waitForDeliveries(query, 1));
    const RowId ann = addDonor(QStringLiteral("Ann"));
    give(ann, 25.0, at(2026, 7, 4));
    settle();
    // Waits for the value rather than a delivery count: the donor and the gift are separate
    // writes, so a delivery may arrive with the giving still at 0. value() is tested first because
    // it is dereferenced next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return query->value() && query->value()->yearGiving == 25.0; }));
    EXPECT_EQ(query->value()->yearDonationCount, 1);
}

} // namespace
} // namespace qf::test
