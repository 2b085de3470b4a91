// The deposit store's guards: a gift or an expense goes into one deposit at
// most, the stored total is the deposit's lines added in cents, and a deposit
// dated late on New Year's Eve belongs to its local year.

#include "data/database/database_test_support.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "support/scoped_time_zone.h"

namespace qf::test {
namespace {

// Gifts need a donor id and expenses a fund id, so one of each is stored before a test starts. The
// helpers write through the other stores and hand back the row types that createBankDeposit takes.
class DepositStoreTest : public DatabaseTest
{
protected:
    // The base set-up has to run first, because the inserts below already use db().
    void SetUp() override
    {
        DatabaseTest::SetUp();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ada");
        donor.lastName = QStringLiteral("Lovelace");
        m_donor = await(DonorStore(db()).insertDonor(donor));
        FundsCompanion fund;
        fund.name = QStringLiteral("General");
        m_fund = await(FundCategoryStore(db()).insertFund(fund));
    }

    // The fixed date in May 2025 puts the gift in the year that undeposited() asks for.
    void addDonation(double amount, const QString &method = QStringLiteral("Cash"))
    {
        DonationsCompanion form;
        form.donorId = m_donor;
        form.amount = amount;
        form.method = method;
        form.donationDate = QDateTime(QDate(2025, 5, 4), QTime(10, 0));
        await(DonationStore(db()).insertDonation(form));
    }

    // Paid in cash and dated 2025, so that cashExpenses() finds it.
    void addCashExpense(double amount)
    {
        ExpensesCompanion form;
        form.fundId = m_fund;
        form.amount = amount;
        form.category = QStringLiteral("Supplies");
        form.payee = QStringLiteral("Hardware Store");
        form.paymentMethod = QStringLiteral("Cash");
        form.expenseDate = QDateTime(QDate(2025, 5, 4), QTime(12, 0));
        await(ExpenseStore(db()).insertExpense(form));
    }

    // Takes the first delivery of a live query as a snapshot. The list is copied out before the
    // query is deleted, so a test can submit it again after the stored rows have changed. If no
    // delivery comes, the test is marked failed and the list is empty.
    QList<DonationWithDonor> undeposited()
    {
        auto *query = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025);
        EXPECT_TRUE(waitForDeliveries(query, 1));
        QList<DonationWithDonor> rows = query->value().value_or(QList<DonationWithDonor>());
        delete query;
        return rows;
    }

    QList<ExpenseWithFund> cashExpenses()
    {
        return await(DepositStore(db()).getAvailableCashExpensesForDeposit(2025));
    }

    // Reads the first column of the first row, so the SQL must give at least one row, as a plain
    // count(*) does.
    int count(const char *sql) { return await(db().customSelect(QString::fromLatin1(sql)))[0][0].toInt(); }

    // Hands back the future without waiting for it, which lets a test queue two deposits before it
    // awaits the first.
    QFuture<RowId> create(const QList<ExpenseWithFund> &expenses, const QList<DonationWithDonor> &donations)
    {
        return DepositStore(db()).createBankDeposit(QStringLiteral("Checking"),
                                                    QDateTime(QDate(2025, 5, 5), QTime(9, 0)), QString(),
                                                    expenses, donations);
    }

    RowId m_donor = 0;
    RowId m_fund = 0;
};

TEST_F(DepositStoreTest, AGiftOrExpenseAlreadyDepositedRefusesTheWholeSecondDeposit)
{
    addDonation(40.0);
    addDonation(25.0);
    addCashExpense(5.0);
    const QList<DonationWithDonor> gifts = undeposited();
    const QList<ExpenseWithFund> expenses = cashExpenses();
    ASSERT_EQ(gifts.size(), 2);
    ASSERT_EQ(expenses.size(), 1);

    // Two windows (or a double click) submit the same lists: both are queued
    // before either runs, and only the first may store anything.
    QFuture<RowId> first = create(expenses, gifts);
    QFuture<RowId> second = create(expenses, gifts);
    EXPECT_GT(await(first), 0);
    const std::string error = failureOf(second);
    EXPECT_NE(error.find("already in a deposit"), std::string::npos) << error;
    EXPECT_EQ(count("SELECT count(*) FROM bank_deposits"), 1);
    // Two lines for two gifts: the expense gets no line of its own here, as it is tied to the
    // deposit through its own bank_deposit_id.
    EXPECT_EQ(count("SELECT count(*) FROM bank_deposit_items"), 2);

    // A new gift with one already deposited, or only an expense already tied
    // to the first deposit: refused, nothing written.
    addDonation(10.0);
    // The first two gifts are marked as deposited by now, so this list holds the 10.00 gift alone.
    // Appending a row from the old snapshot makes a list that is half valid.
    QList<DonationWithDonor> mixed = undeposited();
    ASSERT_EQ(mixed.size(), 1);
    mixed.append(gifts.first());
    EXPECT_NE(failureOf(create({}, mixed)).find("donation"), std::string::npos);
    // The same new gift listed twice would be two lines of one gift.
    const QList<DonationWithDonor> twice{mixed.first(), mixed.first()};
    EXPECT_NE(failureOf(create({}, twice)).find("donation"), std::string::npos);
    // The two refusals above left the 10.00 gift free, so undeposited() still returns it and the
    // old expense is the reason for this refusal.
    EXPECT_NE(failureOf(create(expenses, undeposited())).find("cash expense"), std::string::npos);
    EXPECT_EQ(count("SELECT count(*) FROM bank_deposits"), 1);
    // Still the two gifts of the first deposit. A third would mean that a refused call had marked
    // the new gift before it failed.
    EXPECT_EQ(count("SELECT count(*) FROM donations WHERE deposited = 1"), 2);
    EXPECT_EQ(undeposited().size(), 1);
}

TEST_F(DepositStoreTest, StoredTotalIsTheLinesAddedInCents)
{
    // 10.10 + 20.20 - 30.29 is 0.010000000000001563 in doubles.
    addDonation(10.10);
    addDonation(20.20);
    addCashExpense(30.29);
    const RowId id = await(create(cashExpenses(), undeposited()));
    const auto rows =
        await(db().customSelect(QStringLiteral("SELECT total_amount FROM bank_deposits WHERE id = ?"), {id}));
    // In cents this is 1010 + 2020 - 3029 = 1, stored as 0.01. The comparison is exact on purpose:
    // a total added in doubles would differ from 0.01 and fail.
    EXPECT_EQ(rows[0][0].toDouble(), 0.01);
}

TEST_F(DepositStoreTest, DepositOnNewYearsEveEveningWestOfUtcBelongsToThatYear)
{
    // The zone is set before the deposit's local date is built, since that date takes its meaning
    // from the zone in force. Los Angeles is eight hours behind UTC in December, so 21:00 is 05:00
    // UTC the next day.
    ScopedTimeZone zone("America/Los_Angeles");
    addDonation(50.0);
    // 31 December 2025 at 21:00 here is already 1 January 2026 in UTC.
    const QDateTime evening(QDate(2025, 12, 31), QTime(21, 0));
    const RowId id = await(DepositStore(db()).createBankDeposit(QStringLiteral("Checking"), evening,
                                                                QString(), {}, undeposited()));
    // Both years are watched, so a deposit filed under the wrong year shows up as one list too
    // short and the other too long. The queries stay open across the delete below, where the 2025
    // list has to refresh by itself.
    auto *year2025 = DepositStore(db()).watchBankDeposits(&m_owner, 2025);
    auto *year2026 = DepositStore(db()).watchBankDeposits(&m_owner, 2026);
    ASSERT_TRUE(waitForDeliveries(year2025, 1));
    ASSERT_TRUE(waitForDeliveries(year2026, 1));
    ASSERT_EQ(year2025->value()->size(), 1);
    EXPECT_EQ(year2025->value()->first().id, id);
    EXPECT_TRUE(year2026->value()->isEmpty());

    // The result is the number of deposits deleted. The delete also frees the gift, which is why
    // it is back in undeposited() at the end.
    EXPECT_EQ(await(DepositStore(db()).deleteBankDeposit(id)), 1);
    settle();
    EXPECT_TRUE(year2025->value()->isEmpty());
    EXPECT_EQ(undeposited().size(), 1);
}

TEST_F(DepositStoreTest, AvailableCashExpensesAreReadAgainOnlyAfterTheirTablesChange)
{
    addCashExpense(5.0);
    auto *available = DepositStore(db()).watchAvailableCashExpensesForDeposit(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(available, 1));
    EXPECT_EQ(available->value()->size(), 1);

    addDonation(20.0); // a gift alone changes nothing here
    settle();
    // Counted after settle(), because a count taken straight after the insert could pass while a
    // needless delivery was still on its way.
    EXPECT_EQ(available->deliveryCount(), 1);

    await(create(cashExpenses(), undeposited()));
    settle();
    // One more delivery for the whole deposit, although it writes to several tables.
    EXPECT_EQ(available->deliveryCount(), 2);
    EXPECT_TRUE(available->value()->isEmpty());
}

TEST_F(DepositStoreTest, DepositReadsHaveTheirIndexes)
{
    await(db().open());
    for (const char *index : {"idx_donations_deposited_donation_date",
                              "idx_bank_deposit_items_bank_deposit_id", "idx_expenses_bank_deposit_id"}) {
        const auto rows = await(db().customSelect(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
            {QString::fromLatin1(index)}));
        EXPECT_EQ(rows[0][0].toInt(), 1) << index;
    }
    // An index that exists may still go unused, so the query plan is checked too. The last column
    // of a plan row is SQLite's description of the step, which names the index it picks.
    const auto plan = await(db().customSelect(
        QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM bank_deposit_items WHERE bank_deposit_id = 1")));
    EXPECT_TRUE(plan[0].last().toString().contains(QStringLiteral("idx_bank_deposit_items_bank_deposit_id")))
        << plan[0].last().toString().toStdString();
}

} // namespace
} // namespace qf::test
