/*
 * Checks one fund's balance for a year, the live donation totals per fund text, and the lock on a
 * cash expense that is part of a bank deposit. Donations name their fund by free text and expenses
 * by id, so a balance has to bring the two together; the tests feed it odd spellings and dates at
 * the edges of the year. The lock test builds a deposit through the deposit store, tries edits and
 * a delete on the expense, then removes the deposit and tries again.
 */
#include "data/database/database_test_support.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"

namespace qf::test {
namespace {

class ExpenseStoreTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        await(db().open());
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        m_donor = await(DonorStore(db()).insertDonor(donor));
    }

    RowId addFund(const QString &name)
    {
        FundsCompanion fund;
        fund.name = name;
        return await(FundCategoryStore(db()).insertFund(fund));
    }

    // The fund is plain text and need not name a stored fund: the totals test gives to "Missions"
    // without adding one.
    void addDonation(double amount, const QString &fund, const QDateTime &date)
    {
        DonationsCompanion form;
        form.donorId = m_donor;
        form.amount = amount;
        form.fund = fund;
        form.donationDate = date;
        await(DonationStore(db()).insertDonation(form));
    }

    RowId addExpense(RowId fund, double amount, const QDateTime &date,
                     const QString &method = QStringLiteral("Cash"))
    {
        ExpensesCompanion form;
        form.fundId = fund;
        form.amount = amount;
        form.category = QStringLiteral("Utilities");
        form.payee = QStringLiteral("City Power");
        form.paymentMethod = method;
        form.expenseDate = date;
        return await(ExpenseStore(db()).insertExpense(form));
    }

    // Reads the expenses afresh, so a test compares with what is in the database and not with its
    // own copy. An unknown id marks the test failed and returns an empty expense, so the caller
    // can run on.
    Expense stored(RowId id)
    {
        for (const Expense &e : await(ExpenseStore(db()).getAllExpenses()))
            if (e.id == id)
                return e;
        ADD_FAILURE() << "no expense " << id;
        return {};
    }

    // Builds a local time. Hours 0 and 23 are used to land just inside or just outside a year.
    static QDateTime at(int year, int month, int day, int hour = 10)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, 0));
    }

    RowId m_donor = 0;
};

TEST_F(ExpenseStoreTest, OneFundsYearBalanceMatchesTrimmedNamesAndBlankGeneral)
{
    const RowId general = addFund(QStringLiteral("General"));
    // The spaces are in the fund's own name this time, so the name has to be trimmed as well as
    // the donation's text to match "Building".
    const RowId building = addFund(QStringLiteral(" Building "));
    addDonation(100.0, QStringLiteral("General"), at(2026, 2, 1));
    addDonation(5.0, QStringLiteral("  "), at(2026, 2, 2));          // blank counts as "General"
    addDonation(7.0, QStringLiteral("\tGeneral\n"), at(2026, 2, 3)); // Qt's white space is trimmed
    addDonation(9.0, QStringLiteral("general"), at(2026, 2, 4));     // letter case counts
    addDonation(11.0, QStringLiteral("General Reserve"), at(2026, 2, 4));
    addDonation(50.0, QStringLiteral("General"), at(2025, 12, 31, 23)); // another year
    addDonation(20.0, QStringLiteral("Building"), at(2026, 3, 1));
    addExpense(general, 30.0, at(2026, 4, 1));
    // Midnight on 1 January 2027 is the first moment after the year, so this expense must stay
    // out.
    addExpense(general, 1000.0, at(2027, 1, 1, 0));
    addExpense(building, 25.0, at(2026, 4, 1));

    const std::optional<FundBalance> g = await(ExpenseStore(db()).getFundYearBalance(general, 2026));
    ASSERT_TRUE(g.has_value());
    // 100 + 5 + 7 = 112: the exact name, the blank text and the text with a tab and a line break.
    // The 9.00 for "general", the 11.00 for "General Reserve" and the 50.00 of 2025 are left out.
    // Less the 30.00 expense, that leaves 82.00.
    EXPECT_DOUBLE_EQ(g->totalDonations, 112.0);
    EXPECT_DOUBLE_EQ(g->totalExpenses, 30.0);
    EXPECT_DOUBLE_EQ(g->balance, 82.0);
    const std::optional<FundBalance> b = await(ExpenseStore(db()).getFundYearBalance(building, 2026));
    ASSERT_TRUE(b.has_value());
    EXPECT_DOUBLE_EQ(b->totalDonations, 20.0);
    // 20 given less 25 spent: an overspent fund shows a negative balance, not zero.
    EXPECT_DOUBLE_EQ(b->balance, -5.0);
    // An unknown fund gives no value at all, which a caller can tell apart from a fund with a
    // balance of zero.
    EXPECT_FALSE(await(ExpenseStore(db()).getFundYearBalance(9999, 2026)).has_value());
}

TEST_F(ExpenseStoreTest, DonationTotalsPerFundTextCoverOnlyTheYearAndFollowWrites)
{
    // The first and the last hour of 2026 are in, and the last hour of 2025 is out.
    addDonation(10.0, QStringLiteral("General"), at(2026, 1, 1, 0));
    addDonation(2.5, QStringLiteral(" General"), at(2026, 12, 31, 23));
    addDonation(99.0, QStringLiteral("General"), at(2025, 12, 31, 23));
    QObject owner;
    auto *totals = ExpenseStore(db()).watchDonationTotalsByFundForYear(&owner, 2026);
    ASSERT_TRUE(waitForDeliveries(totals, 1));
    QList<FundTextTotal> rows = *totals->value();
    // Sorted here so that the comparison doesn't depend on the order in which the query returns
    // its rows. The two spellings of "General" stay separate: these totals go by the text as
    // stored, untrimmed, unlike getFundYearBalance.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.fund < b.fund; });
    EXPECT_EQ(rows,
              (QList<FundTextTotal>{{QStringLiteral(" General"), 2.5}, {QStringLiteral("General"), 10.0}}));

    addDonation(4.0, QStringLiteral("Missions"), at(2026, 6, 1));
    // The query is still open, so the new gift has to bring a second delivery, with "Missions" as
    // the third row.
    ASSERT_TRUE(waitForDeliveries(totals, 2));
    EXPECT_EQ(totals->value()->size(), 3);
}

// A cash expense in a bank deposit lowered the deposit's stored total: the
// store keeps what that total was built from, inside the write's transaction.
TEST_F(ExpenseStoreTest, DepositedExpenseIsLockedAndKeepsItsDeposit)
{
    const RowId fund = addFund(QStringLiteral("General"));
    addDonation(100.0, QStringLiteral("General"), at(2026, 3, 1));
    // Written in lower case so that the later change to "Cash" differs in letter case alone, and
    // must still be refused.
    const RowId id = addExpense(fund, 20.0, at(2026, 3, 1), QStringLiteral("cash"));
    QObject owner;
    auto *donations = DonationStore(db()).watchUndepositedDonationsWithDonors(&owner, 2026);
    // Gives the year's expenses with their funds, whatever the payment method. That serves as the
    // deposit's list here because the one expense stored is paid in cash.
    auto *expenses = ExpenseStore(db()).watchExpensesWithFundsForYear(&owner, 2026);
    ASSERT_TRUE(waitForDeliveries(donations, 1));
    ASSERT_TRUE(waitForDeliveries(expenses, 1));
    const RowId depositId = await(DepositStore(db()).createBankDeposit(
        QStringLiteral("Checking"), at(2026, 3, 2), {}, *expenses->value(), *donations->value()));
    const QString number = QStringLiteral("DEP-%1").arg(depositId, 6, 10, QLatin1Char('0'));

    EXPECT_EQ(await(ExpenseStore(db()).depositIdForExpense(id)), std::optional<RowId>(depositId));
    EXPECT_EQ(
        failureOf(ExpenseStore(db()).deleteExpense(id)),
        QStringLiteral("This expense is part of bank deposit %1 and cannot be deleted. Delete the deposit "
                       "first.")
            .arg(number)
            .toStdString());

    const Expense before = stored(id);
    // Works on a new copy of the row each time and returns the error text, empty when the update
    // was stored.
    const auto change = [&](auto edit) {
        Expense row = before;
        edit(row);
        return failureOf(ExpenseStore(db()).updateExpense(row));
    };
    EXPECT_NE(change([](Expense &e) { e.amount = 20.01; }), "");
    // The other fund is really added first, so the refusal comes from the deposit and not from a
    // fund id that doesn't exist.
    EXPECT_NE(change([&](Expense &e) { e.fundId = addFund(QStringLiteral("Other")); }), "");
    EXPECT_NE(change([](Expense &e) { e.paymentMethod = QStringLiteral("Cash"); }), "");
    // Compares the whole row, so a refused update that had stored part of its change would be
    // caught.
    EXPECT_EQ(stored(id), before);

    // Other fields change; a row read before the deposit (no link) keeps the link.
    Expense edited = before;
    edited.payee = QStringLiteral("Gas Company");
    edited.bankDepositId.reset();
    EXPECT_EQ(failureOf(ExpenseStore(db()).updateExpense(edited)), "");
    EXPECT_EQ(stored(id).payee, QStringLiteral("Gas Company"));
    EXPECT_EQ(stored(id).bankDepositId, std::optional<RowId>(depositId));

    // Once the deposit is gone the expense is free again.
    await(DepositStore(db()).deleteBankDeposit(depositId));
    EXPECT_EQ(await(ExpenseStore(db()).depositIdForExpense(id)), std::nullopt);
    // Read again after the delete, so the copy holds the row as it stands without its deposit.
    Expense freed = stored(id);
    freed.amount = 25.0;
    EXPECT_EQ(failureOf(ExpenseStore(db()).updateExpense(freed)), "");
    EXPECT_EQ(await(ExpenseStore(db()).deleteExpense(id)), 1);
}

} // namespace
} // namespace qf::test
