/*
 * Checks that the stores' year queries file a record under the year of its local date, not of its
 * UTC date. The parameterized test writes the same UTC moments in five time zones, reads them
 * unfiltered, splits them by local year itself and compares the result with what the stores return
 * for 2024 and 2025. Two further tests take one donation from the hours in which the local and the
 * UTC year differ, once west and once east of UTC. The zone has to be set before records are
 * written or read, because it decides the local year.
 */
#include "data/database/database_test_support.h"
#include "data/stores/balance_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "support/scoped_time_zone.h"

using namespace qf;
using namespace qf::test;

class YearFilterTest : public DatabaseTest, public ::testing::WithParamInterface<const char *>
{
protected:
    // Records every three hours from 30 December 2024 to 2 January 2025 (UTC),
    // so both edges of the year fall between records in every zone.
    void addRecordsAroundNewYear()
    {
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ada");
        donor.lastName = QStringLiteral("Lovelace");
        const RowId donorId = await(DonorStore(db()).insertDonor(donor));
        FundsCompanion fund;
        fund.name = QStringLiteral("General");
        const RowId fundId = await(FundCategoryStore(db()).insertFund(fund));
        QList<QPair<QString, QVariantList>> statements;
        // Gives 32 moments, the last at 21:00 UTC on 2 January. Even in the furthest zones listed
        // below they stay between 29 December 2024 and 3 January 2025 local time, so the two years
        // cover them all.
        const qint64 start = QDateTime(QDate(2024, 12, 30), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
        for (qint64 t = start; t < start + 4 * 86400; t += 3 * 3600) {
            // Epoch seconds go straight into the tables, past the QDateTime fields of the
            // companions, so the moments are the same in whatever zone the test runs. Each amount
            // is 1.0, which makes a year's total equal to its record count.
            statements.append({QStringLiteral("INSERT INTO donations (donor_id, amount, fund, donation_date, "
                                              "created_at) VALUES (?, 1.0, 'General', ?, 0)"),
                               {donorId, t}});
            statements.append(
                {QStringLiteral("INSERT INTO expenses (fund_id, category, payee, amount, "
                                "payment_method, expense_date, created_at) VALUES (?, 'c', 'p', 1.0, "
                                "'cash', ?, 0)"),
                 {fundId, t}});
            statements.append(
                {QStringLiteral("INSERT INTO bank_deposits (deposit_date, bank_account, created_at) "
                                "VALUES (?, 'Checking', 0)"),
                 {t}});
        }
        await(db().customStatementsInTransaction(statements));
    }

    // The result refers to the value held by the query, which lives as long as the owner given to
    // the watch call. EXPECT_TRUE is used because gtest's ASSERT macros cannot stand in a function
    // that returns a value.
    template <typename T> const T &delivered(LiveQuery<T> *query)
    {
        EXPECT_TRUE(waitForDeliveries(query, 1));
        return *query->value();
    }
};

TEST_P(YearFilterTest, EveryRecordBelongsToExactlyItsLocalYear)
{
    ScopedTimeZone zone(GetParam());
    addRecordsAroundNewYear();
    const QList<DonationWithDonor> all = delivered(DonationStore(db()).watchDonationsWithDonors(&m_owner));
    const QList<BankDeposit> allDeposits = delivered(DepositStore(db()).watchBankDeposits(&m_owner));
    const QList<Expense> allExpenses = await(ExpenseStore(db()).getAllExpenses());

    // Running totals over both years. The comparisons inside the loop would not show a record
    // whose local year is neither 2024 nor 2025; the totals at the end do.
    qsizetype donationsSeen = 0, depositsSeen = 0, expensesSeen = 0;
    for (int year : {2024, 2025}) {
        QList<DonationWithDonor> expected;
        for (const DonationWithDonor &row : all)
            if (row.donation.donationDate.date().year() == year)
                expected << row;
        // Lists are compared in order, so the year query must sort its rows as the unfiltered one
        // does.
        EXPECT_EQ(delivered(DonationStore(db()).watchDonationsWithDonorsForYear(&m_owner, year)), expected)
            << year;
        // No donation here is linked to a deposit, so the undeposited list must equal the year's
        // full list.
        EXPECT_EQ(delivered(DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, year)),
                  expected)
            << year;
        QList<Donation> expectedDonations;
        for (const DonationWithDonor &row : expected)
            expectedDonations << row.donation;
        EXPECT_EQ(delivered(DonationStore(db()).watchDonationsForYear(&m_owner, year)), expectedDonations)
            << year;
        donationsSeen += expected.size();

        QList<BankDeposit> expectedDeposits;
        for (const BankDeposit &row : allDeposits)
            if (row.depositDate.date().year() == year)
                expectedDeposits << row;
        EXPECT_EQ(delivered(DepositStore(db()).watchBankDeposits(&m_owner, year)), expectedDeposits) << year;
        depositsSeen += expectedDeposits.size();

        QList<Expense> expectedExpenses;
        for (const Expense &row : allExpenses)
            if (row.expenseDate.date().year() == year)
                expectedExpenses << row;
        EXPECT_EQ(delivered(ExpenseStore(db()).watchExpensesForYear(&m_owner, year)), expectedExpenses)
            << year;
        QList<Expense> available;
        // The expenses are all paid in 'cash' and tied to no deposit, so every one of the year
        // counts as available.
        for (const ExpenseWithFund &row : await(DepositStore(db()).getAvailableCashExpensesForDeposit(year)))
            available << row.expense;
        EXPECT_EQ(available, expectedExpenses) << year;
        QList<Expense> withFunds;
        for (const ExpenseWithFund &row :
             delivered(ExpenseStore(db()).watchExpensesWithFundsForYear(&m_owner, year)))
            withFunds << row.expense;
        EXPECT_EQ(withFunds, expectedExpenses) << year;
        expensesSeen += expectedExpenses.size();

        const QList<FundBalance> balances = await(BalanceStore(db()).getFundBalances(year));
        // Stops the test here if the single fund is not returned, before balances[0] is read.
        ASSERT_EQ(balances.size(), 1);
        EXPECT_EQ(balances[0].totalDonations, double(expected.size())) << year;
        EXPECT_EQ(balances[0].totalExpenses, double(expectedExpenses.size())) << year;
        EXPECT_EQ(delivered(BalanceStore(db()).watchFundBalancesForYear(&m_owner, year)), balances) << year;
    }
    // Nothing falls between the two years.
    EXPECT_EQ(donationsSeen, all.size());
    EXPECT_EQ(depositsSeen, allDeposits.size());
    EXPECT_EQ(expensesSeen, allExpenses.size());
}

// In winter these zones are 6 and 10 hours behind UTC, level with it, and 9 and 14 hours ahead.
// The 32 records then split between 2024 and 2025 as 18/14, 20/12, 16/16, 13/19 and 12/20. In
// Chicago, UTC and Tokyo one record falls exactly on local midnight and must count in 2025.
INSTANTIATE_TEST_SUITE_P(WestAndEastOfUtc, YearFilterTest,
                         ::testing::Values("America/Chicago", "Pacific/Honolulu", "UTC", "Asia/Tokyo",
                                           "Pacific/Kiritimati"));

class YearEdgeTest : public DatabaseTest
{
};

TEST_F(YearEdgeTest, NewYearsEveEveningWestOfUtcStaysInItsLocalYear)
{
    ScopedTimeZone zone("America/Chicago");
    DonorsCompanion donor;
    donor.firstName = QStringLiteral("Ada");
    donor.lastName = QStringLiteral("Lovelace");
    DonationsCompanion donation;
    donation.donorId = await(DonorStore(db()).insertDonor(donor));
    donation.amount = 50.0;
    // 20:00 local is already 2025 in UTC.
    donation.donationDate = QDateTime(QDate(2024, 12, 31), QTime(20, 0));
    await(DonationStore(db()).insertDonation(donation));

    auto *in2024 = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2024);
    auto *in2025 = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025);
    // Both queries must have delivered before their values are read, so that the empty 2025 list
    // is a real result and not a query that has yet to run.
    ASSERT_TRUE(waitForDeliveries(in2024, 1));
    ASSERT_TRUE(waitForDeliveries(in2025, 1));
    EXPECT_EQ(in2024->value()->size(), 1);
    EXPECT_TRUE(in2025->value()->isEmpty());
}

TEST_F(YearEdgeTest, NewYearsMidnightEastOfUtcCountsInTheNewYear)
{
    ScopedTimeZone zone("Asia/Tokyo");
    // Proves that the zone change reached Qt's local time. Without it the midnight below would not
    // be 15:00 UTC on 31 December 2024, and the test would prove nothing.
    ASSERT_EQ(QDateTime(QDate(2025, 1, 1), QTime(0, 0)).offsetFromUtc(), 9 * 3600);
    FundsCompanion fund;
    fund.name = QStringLiteral("General");
    await(FundCategoryStore(db()).insertFund(fund));
    DonorsCompanion donor;
    donor.firstName = QStringLiteral("Ada");
    donor.lastName = QStringLiteral("Lovelace");
    DonationsCompanion donation;
    donation.donorId = await(DonorStore(db()).insertDonor(donor));
    donation.amount = 50.0;
    // Still 2024 in UTC.
    donation.donationDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    await(DonationStore(db()).insertDonation(donation));
    EXPECT_EQ(await(BalanceStore(db()).getFundBalances(2025))[0].totalDonations, 50.0);
    // The fund is still listed for a year without donations, with a total of zero, so index 0
    // exists here too.
    EXPECT_EQ(await(BalanceStore(db()).getFundBalances(2024))[0].totalDonations, 0.0);
    auto *in2025 = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(in2025, 1));
    EXPECT_EQ(in2025->value()->size(), 1);
}
