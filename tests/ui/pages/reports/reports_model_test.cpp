/*
 * Tests the figures behind the donations and expenses reports without any page or database. Each
 * test builds a model for 2026 with a fixed "today", hands it rows, and reads the resulting view;
 * setting a filter or new rows updates that view at once. Both models share some rules: names are
 * trimmed, payment methods keep their letter case, and a chosen option that is not on offer falls
 * back to "All". They also keep the full filtered list apart from the shorter one on screen.
 */
#include "ui/pages/reports/donations_report_model.h"
#include "ui/pages/reports/expenses_report_model.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Fixed, so that results do not depend on the day the tests run.
const QDate kToday(2026, 3, 15);

// The defaults give an ordinary cash gift to General inside the report year, so each test names
// just what it is about.
DonationWithDonor gift(RowId id, RowId donorId, double amount,
                       const QString &fund = QStringLiteral("General"),
                       const QString &method = QStringLiteral("Cash"), bool special = false,
                       const QDate &day = QDate(2026, 2, 1))
{
    DonationWithDonor row;
    row.donation.id = id;
    row.donation.donorId = donorId;
    row.donation.amount = amount;
    row.donation.fund = fund;
    row.donation.method = method;
    row.donation.isSpecialDonation = special;
    row.donation.donationDate = QDateTime(day, QTime(10, 0));
    Donor donor;
    donor.id = donorId;
    // Named after the donor id and not the gift id, so gifts with the same donor id belong to one
    // person.
    donor.firstName = special ? QStringLiteral("Special Donation") : QStringLiteral("Donor %1").arg(donorId);
    donor.lastName = QStringLiteral("Reed");
    row.donor = donor;
    return row;
}

// The default day lies in the report year, and the default category and method let a test vary one
// field at a time.
ExpenseWithFund expense(RowId id, double amount, const QString &fund = QStringLiteral("General"),
                        const QString &category = QStringLiteral("Utilities"),
                        const QString &method = QStringLiteral("Check"), const QDate &day = QDate(2026, 2, 1))
{
    ExpenseWithFund row;
    row.expense.id = id;
    row.expense.amount = amount;
    row.expense.category = category;
    row.expense.paymentMethod = method;
    row.expense.payee = QStringLiteral("Payee %1").arg(id);
    row.expense.expenseDate = QDateTime(day, QTime(10, 0));
    row.fund.name = fund;
    return row;
}

TEST(DonationsReportModel, TheFundFilterFindsGiftsStoredWithSpaces)
{
    DonationsReportModel model(2026, kToday);
    // Two spellings of one fund, the first with a leading space; they must merge into one option
    // and one total.
    model.setDonations({gift(1, 1, 10.0, QStringLiteral(" Missions")),
                        gift(2, 1, 20.0, QStringLiteral("Missions")),
                        gift(3, 1, 40.0, QStringLiteral("General"))});
    EXPECT_EQ(model.view().fundOptions, (QStringList{QStringLiteral("General"), QStringLiteral("Missions")}));
    model.setFundFilter(QStringLiteral("Missions"));
    EXPECT_EQ(model.view().count, 2);
    EXPECT_DOUBLE_EQ(model.view().totalIncome, 30.0);
    // 10 + 20 under the trimmed name; the $40 to General is gone from the fund totals too.
    EXPECT_EQ(model.view().funds, (QList<NamedTotal>{{QStringLiteral("Missions"), 30.0}}));
    // Months count from zero, so index 1 is February and index 0 January.
    EXPECT_DOUBLE_EQ(model.view().byMonth[1], 30.0); // February, the month of both gifts
    EXPECT_DOUBLE_EQ(model.view().byMonth[0], 0.0);
}

TEST(DonationsReportModel, ChoosingADonorHidesSpecialDonations)
{
    DonationsReportModel model(2026, kToday);
    // Donors 7 and 8 are people; donor 99 stands behind a special offering.
    model.setDonations({gift(1, 7, 10.0), gift(2, 8, 20.0),
                        gift(3, 99, 50.0, QStringLiteral("General"), QStringLiteral("Cash"), true)});
    EXPECT_EQ(model.view().donorOptions.size(), 2); // the special donor is not offered
    EXPECT_EQ(model.view().uniqueDonors, 2);
    // The offering still counts as money, though its donor is left out of the options and of the
    // donor count.
    EXPECT_DOUBLE_EQ(model.view().specialOfferings, 50.0);

    // The first option has to be donor 7, whose one gift has id 1.
    model.setDonor(model.view().donorOptions.first());
    EXPECT_EQ(model.view().count, 1);
    EXPECT_EQ(model.view().filtered.first().donation.id, 1);
    // The donor stays chosen, and special offerings are hidden while one is, so the two filters
    // together leave nothing.
    model.setTypeFilter(QStringLiteral("Special Donation"));
    EXPECT_EQ(model.view().count, 0);
    EXPECT_TRUE(model.view().empty);
}

TEST(DonationsReportModel, MethodsCompareExactlyWhileTheTotalCountsEverything)
{
    DonationsReportModel model(2026, kToday);
    model.setDonations({gift(1, 1, 10.0, QStringLiteral("General"), QStringLiteral("cash")),
                        gift(2, 1, 20.0, QStringLiteral("General"), QStringLiteral("Cash")),
                        gift(3, 1, 5.0, QStringLiteral("General"), QStringLiteral("Online"))});
    // 10 + 20 + 5: the lower-case "cash" gift is part of the total.
    EXPECT_DOUBLE_EQ(model.view().totalIncome, 35.0);
    // Slot 0 is "Cash" and slot 3 "Online". The $10 stored as "cash" is not added to slot 0, which
    // would otherwise read 30.
    EXPECT_DOUBLE_EQ(model.view().methodTotals[0], 20.0);
    EXPECT_DOUBLE_EQ(model.view().methodTotals[3], 5.0);
    model.setMethodFilter(QStringLiteral("Cash"));
    EXPECT_EQ(model.view().count, 1);
}

TEST(DonationsReportModel, PagesHoldFiftyAndNarrowingReturnsToAPageThatExists)
{
    QList<DonationWithDonor> rows;
    // Gifts 1 to 30 go to Roof and the other 90 to General.
    for (int i = 1; i <= 120; ++i)
        rows << gift(i, 1, 1.0, i <= 30 ? QStringLiteral("Roof") : QStringLiteral("General"));
    DonationsReportModel model(2026, kToday);
    model.setDonations(rows);
    // At fifty to a page, 120 gifts fill two pages and leave 20 for the third.
    model.setPage(3);
    EXPECT_EQ(model.view().pageCount, 3);
    EXPECT_EQ(model.view().rows->size(), 20);
    EXPECT_EQ(model.view().filtered.size(), 120); // the exports take every filtered row
    model.setFundFilter(QStringLiteral("Roof"));
    // Thirty gifts fit on one page, so page 3 is gone; staying there would show an empty list.
    EXPECT_EQ(model.filters().page, 1);
    EXPECT_EQ(model.view().rows->size(), 30);
}

TEST(DonationsReportModel, AChoiceThatDisappearsFallsBackToAll)
{
    Category tithe;
    tithe.id = 4;
    tithe.name = QStringLiteral("Tithe");
    DonationWithDonor titheGift = gift(1, 1, 10.0);
    titheGift.donation.categoryId = 4;
    DonationsReportModel model(2026, kToday);
    model.setCategories({tithe});
    model.setDonations({titheGift, gift(2, 1, 20.0)});
    // "Uncategorized" is offered because gift 2 has no category.
    EXPECT_EQ(model.view().categoryOptions,
              (QStringList{QStringLiteral("Tithe"), QStringLiteral("Uncategorized")}));
    model.setCategoryFilter(QStringLiteral("Tithe"));
    EXPECT_EQ(model.view().count, 1);
    // The category itself is still known to the model, but no gift uses it now, so its option
    // goes. The filter then returns to "All", and gift 2 is listed where a kept "Tithe" would list
    // nothing.
    model.setDonations({gift(2, 1, 20.0)});
    EXPECT_EQ(model.filters().category, QStringLiteral("All"));
    EXPECT_EQ(model.view().count, 1);
}

TEST(DonationsReportModel, ListNamesForPeopleAndSpecialOfferings)
{
    DonationWithDonor special = gift(1, 99, 5.0, QStringLiteral("General"), QStringLiteral("Cash"), true);
    // A name made of spaces counts as none, and the text falls back to "Special Donation".
    special.donation.specialDonationName = QStringLiteral("  ");
    EXPECT_EQ(DonationsReportModel::listName(special), QStringLiteral("Special Donation · Special Offering"));
    special.donation.specialDonationName = QStringLiteral(" Easter ");
    EXPECT_EQ(DonationsReportModel::listName(special), QStringLiteral("Easter · Special Offering"));
    EXPECT_EQ(DonationsReportModel::listName(gift(2, 3, 1.0)), QStringLiteral("Donor 3 Reed"));
}

TEST(ExpensesReportModel, OneHundredRowsAreListedAndEveryFilteredOneIsExported)
{
    QList<ExpenseWithFund> rows;
    // One expense a day from 2 January to 31 May, so a higher id means a later date. Those after
    // 15 March lie past the fixed today and must be counted all the same.
    for (int i = 1; i <= 150; ++i)
        rows << expense(i, 2.0, QStringLiteral("General"), QStringLiteral("Utilities"),
                        QStringLiteral("Check"), QDate(2026, 1, 1).addDays(i));
    ExpensesReportModel model(2026, kToday);
    model.setExpenses(rows);
    // The limit shortens the list on screen alone; the record text, the filtered rows and the
    // total of 150 x 2.00 = 300.00 cover every expense.
    EXPECT_EQ(model.view().rows->size(), ExpenseReportView::kListLimit);
    EXPECT_EQ(model.view().recordsText, QStringLiteral("150 records"));
    EXPECT_EQ(model.view().filtered.size(), 150);
    EXPECT_EQ(model.view().filtered.first().expense.id, 150); // newest first
    EXPECT_DOUBLE_EQ(model.view().total, 300.0);
}

TEST(ExpensesReportModel, MethodsInOtherLetterCaseAreTheirOwnOptionAndBlankFundsAreUnknown)
{
    ExpensesReportModel model(2026, kToday);
    // " zelle " loses its spaces but keeps its case, so it stands beside "Zelle" as an option of
    // its own.
    model.setExpenses(
        {expense(1, 10.0, QStringLiteral("  "), QStringLiteral("Repairs"), QStringLiteral(" zelle ")),
         expense(2, 20.0, QStringLiteral("General"), QStringLiteral("Repairs"), QStringLiteral("Zelle"))});
    EXPECT_TRUE(model.view().methodOptions.contains(QStringLiteral("zelle")));
    EXPECT_TRUE(model.view().methodOptions.contains(QStringLiteral("Zelle")));
    EXPECT_EQ(model.view().funds.last().name, QStringLiteral("Unknown"));
    // The trimmed option must find the expense whose stored method still has spaces around it.
    model.setMethodFilter(QStringLiteral("zelle"));
    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(model.view().count, 1);
    EXPECT_EQ(model.view().filtered.first().expense.id, 1);
}

TEST(ExpensesReportModel, OnlyActiveCategoriesCanBeChosenButEveryExpenseCounts)
{
    ExpenseCategory active;
    active.name = QStringLiteral("Utilities");
    ExpensesReportModel model(2026, kToday);
    model.setActiveCategories({active});
    // The first expense uses a category that is not among the active ones; the second takes the
    // default "Utilities".
    model.setExpenses(
        {expense(1, 10.0, QStringLiteral("General"), QStringLiteral("Old Category")), expense(2, 5.0)});
    EXPECT_EQ(model.view().categoryOptions, QStringList{QStringLiteral("Utilities")});
    EXPECT_EQ(model.view().count, 2);
    // Not on offer, so the choice is not kept, even though an expense carries that category.
    model.setCategoryFilter(QStringLiteral("Old Category"));
    EXPECT_EQ(model.filters().category, QStringLiteral("All"));
}

TEST(ExpensesReportModel, AnEmptyYearReadsZeros)
{
    ExpensesReportModel model(2026, kToday);
    // The one expense is dated 2025, so the 2026 report has rows to reject but none to count.
    model.setExpenses({expense(1, 10.0, QStringLiteral("General"), QStringLiteral("X"),
                               QStringLiteral("Cash"), QDate(2025, 6, 1))});
    EXPECT_TRUE(model.view().empty);
    EXPECT_EQ(model.view().count, 0);
    // Dividing zero by zero rows would give NaN, which equals nothing and would fail here; the
    // average must be a plain 0.
    EXPECT_EQ(model.view().average, 0.0);
    EXPECT_EQ(model.view().largest, 0.0);
}

} // namespace
} // namespace qf::test
