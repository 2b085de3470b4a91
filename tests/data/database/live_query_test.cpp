/*
 * Pins down when a live query delivers: once by itself after subscribing, once more for each
 * commit to its tables, and not for a rollback, after cancelling or once its owner is gone. The
 * tests subscribe through a store, write through the same database, and then either wait for a
 * delivery count or call settle() before checking that nothing more arrived. Counts run from the
 * subscription, so the first result is part of every expected number. The remaining tests cover
 * failures, callbacks that delete their owner or come late, and waiting for queued work.
 */
#include "data/database/database_test_support.h"
#include "data/stores/balance_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"

#include <QSignalSpy>

using namespace qf;
using namespace qf::test;

namespace {

// Sets the name alone and leaves the other columns to the insert.
FundsCompanion fundNamed(const QString &name)
{
    FundsCompanion fund;
    fund.name = name;
    return fund;
}

CategoriesCompanion categoryNamed(const QString &name)
{
    CategoriesCompanion category;
    category.name = name;
    return category;
}

} // namespace

class LiveQueryTest : public DatabaseTest
{
};

TEST_F(LiveQueryTest, DeliversAtOnceThenOncePerCommitOfItsTables)
{
    auto *funds = FundCategoryStore(db()).watchFunds(&m_owner);
    QList<int> sizes;
    // Registered before the first wait, so sizes records every result from the empty one on.
    funds->onDelivered([&](const QList<Fund> &rows) { sizes << int(rows.size()); });
    ASSERT_TRUE(waitForDeliveries(funds, 1));
    EXPECT_EQ(sizes, QList<int>{0});

    await(FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("General"))));
    // Each insert is waited for before the next one is made, so that sizes shows every step in
    // between.
    ASSERT_TRUE(waitForDeliveries(funds, 2));
    await(FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("Building"))));
    ASSERT_TRUE(waitForDeliveries(funds, 3));
    EXPECT_EQ(sizes, (QList<int>{0, 1, 2}));
    // The list is ordered by name, so the fund inserted last comes first.
    EXPECT_EQ(funds->value()->first().name, "Building");

    // A write to another table does not re-deliver.
    await(FundCategoryStore(db()).insertCategory(categoryNamed(QStringLiteral("Tithe"))));
    // A delivery that must not happen cannot be waited for. settle() gives a wrong one time to
    // arrive before the count is checked.
    settle();
    EXPECT_EQ(funds->deliveryCount(), 3);
}

TEST_F(LiveQueryTest, RawStatementsAndTruncatingDeleteAreNoticed)
{
    auto *funds = FundCategoryStore(db()).watchFunds(&m_owner);
    ASSERT_TRUE(waitForDeliveries(funds, 1));
    await(
        db().customStatement(QStringLiteral("INSERT INTO funds (name, created_at) VALUES (?, 0)"), {"Raw"}));
    ASSERT_TRUE(waitForDeliveries(funds, 2));
    EXPECT_EQ(funds->value()->size(), 1);
    // SQLite empties a table without the update hook for this form.
    await(db().customStatement(QStringLiteral("DELETE FROM funds;")));
    // The count can reach 3 only if the query learned of the emptied table from something other
    // than the hook.
    ASSERT_TRUE(waitForDeliveries(funds, 3));
    EXPECT_TRUE(funds->value()->isEmpty());
}

TEST_F(LiveQueryTest, ATransactionOf500WritesDeliversOnce)
{
    QList<QPair<QString, QVariantList>> statements;
    for (int i = 0; i < 500; ++i)
        statements.append({QStringLiteral("INSERT INTO categories (name, created_at) VALUES (?, 0)"),
                           {QStringLiteral("c%1").arg(i)}});
    auto *categories = FundCategoryStore(db()).watchCategories(&m_owner);
    ASSERT_TRUE(waitForDeliveries(categories, 1));
    await(db().customStatementsInTransaction(statements));
    settle();
    // One delivery for the empty list at the start and one for the whole commit, however many rows
    // it wrote.
    EXPECT_EQ(categories->deliveryCount(), 2);
    EXPECT_EQ(categories->value()->size(), 500);
}

TEST_F(LiveQueryTest, RolledBackTransactionDeliversNothing)
{
    auto *categories = FundCategoryStore(db()).watchCategories(&m_owner);
    ASSERT_TRUE(waitForDeliveries(categories, 1));
    // The first insert succeeds and the second breaks the NOT NULL rule on name, so the rollback
    // has a written row to take back.
    const QList<QPair<QString, QVariantList>> statements = {
        {QStringLiteral("INSERT INTO categories (name, created_at) VALUES ('a', 0)"), {}},
        {QStringLiteral("INSERT INTO categories (name, created_at) VALUES (NULL, 0)"), {}}};
    EXPECT_NE(failureOf(db().customStatementsInTransaction(statements)), "");
    settle();
    EXPECT_EQ(categories->deliveryCount(), 1);
    // Reads the table itself, because a missing delivery alone would not show that the row 'a' is
    // gone.
    EXPECT_TRUE(await(FundCategoryStore(db()).getAllCategories()).isEmpty());
}

TEST_F(LiveQueryTest, CancelAndDestructionStopDeliveries)
{
    auto *cancelled = FundCategoryStore(db()).watchFunds(&m_owner);
    ASSERT_TRUE(waitForDeliveries(cancelled, 1));
    // Cancelling leaves the object alive under m_owner, so its count can still be read at the end
    // of the test.
    cancelled->cancel();

    auto owner = std::make_unique<QObject>();
    // QPointer turns null when its object is destroyed, so the check after owner.reset() never
    // touches a dead query.
    QPointer<LiveQueryBase> owned = FundCategoryStore(db()).watchFunds(owner.get());
    ASSERT_TRUE(waitForDeliveries(owned.data(), 1));
    owner.reset();
    EXPECT_TRUE(owned.isNull()); // the subscription died with its owner

    await(FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("General"))));
    settle();
    EXPECT_EQ(cancelled->deliveryCount(), 1);
}

TEST_F(LiveQueryTest, DeleteBankDepositDeliversOnceToDonationQueries)
{
    DonorsCompanion donor;
    donor.firstName = QStringLiteral("Ada");
    donor.lastName = QStringLiteral("Lovelace");
    const RowId donorId = await(DonorStore(db()).insertDonor(donor));
    for (int i = 0; i < 3; ++i) {
        DonationsCompanion donation;
        donation.donorId = donorId;
        donation.amount = 5.0;
        donation.donationDate = QDateTime(QDate(2025, 6, 1 + i), QTime(12, 0));
        await(DonationStore(db()).insertDonation(donation));
    }
    auto *undeposited = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(undeposited, 1));
    // The rows come straight from the live list, so the deposit takes in all three gifts.
    const RowId deposit = await(DepositStore(db()).createBankDeposit(
        QStringLiteral("Checking"), QDateTime(QDate(2025, 6, 9), QTime()), {}, {}, *undeposited->value()));
    settle();
    // Making the deposit marks three gifts, but it is a single commit and adds one delivery to the
    // first. Undoing it adds one more, which gives the 3 below.
    EXPECT_EQ(undeposited->deliveryCount(), 2);
    EXPECT_TRUE(undeposited->value()->isEmpty());
    await(DepositStore(db()).deleteBankDeposit(deposit));
    settle();
    EXPECT_EQ(undeposited->deliveryCount(), 3);
    EXPECT_EQ(undeposited->value()->size(), 3);
}

TEST_F(LiveQueryTest, FundBalancesFollowAllThreeTables)
{
    auto *balances = BalanceStore(db()).watchFundBalances(&m_owner);
    // Counts the signal next to deliveryCount(). The spy is attached before the first wait, so the
    // two must agree from the first delivery on.
    QSignalSpy delivered(balances, &LiveQueryBase::delivered);
    ASSERT_TRUE(waitForDeliveries(balances, 1));
    const RowId fund = await(FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("General"))));
    settle();
    ExpensesCompanion expense;
    expense.fundId = fund;
    expense.category = QStringLiteral("c");
    expense.payee = QStringLiteral("p");
    expense.amount = 12.0;
    expense.expenseDate = QDateTime(QDate(2025, 1, 2), QTime());
    await(ExpenseStore(db()).insertExpense(expense));
    settle();
    // One delivery each for the subscription, the new fund and the expense; settle() between the
    // two writes keeps their deliveries apart.
    EXPECT_EQ(balances->deliveryCount(), 3);
    EXPECT_EQ(delivered.count(), 3);
    ASSERT_EQ(balances->value()->size(), 1);
    // Nothing given and 12 spent: 0 - 12 = -12, so a balance may go below zero.
    EXPECT_EQ(balances->value()->first().balance, -12.0);
}

TEST_F(LiveQueryTest, OpeningFailureReachesTheSubscriber)
{
    // The database object goes first, so that it is not in the way while the file is written by
    // hand. Nothing has been asked of it yet, so the folder may be missing and mkpath() makes sure
    // of it.
    m_db.reset();
    QDir().mkpath(m_dirs.internalDir());
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A run of one letter has no SQLite header, so the file exists but cannot be opened as a
    // database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    reopen();
    auto *funds = FundCategoryStore(db()).watchFunds(&m_owner);
    QString error;
    funds->onFailed([&](const QString &message) { error = message; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error.isEmpty(); }, 5000));
    EXPECT_TRUE(error.contains(QStringLiteral("not a Quillmoor Finance database"))) << error.toStdString();
    // A failure is reported through onFailed() alone and does not count as a delivery.
    EXPECT_EQ(funds->deliveryCount(), 0);
}

TEST_F(LiveQueryTest, CallbackMayDeleteItsOwnerAndLateCallbacksGetTheCurrentResult)
{
    auto *owner = new QObject;
    auto *funds = FundCategoryStore(db()).watchFunds(owner);
    QPointer<QObject> watchedOwner(owner);
    int calls = 0;
    // Deleting the owner destroys the query in the middle of its own delivery, so the delivering
    // code must not use the query once the callback has returned.
    funds->onDelivered([&](const QList<Fund> &) {
        ++calls;
        delete owner; // a page that rebuilds itself on a delivery
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return watchedOwner.isNull(); }, 5000));
    // A commit after the deletion: calls staying at 1 shows that it no longer reaches the
    // callback.
    await(FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("General"))));
    settle();
    EXPECT_EQ(calls, 1);

    auto *categories = FundCategoryStore(db()).watchCategories(&m_owner);
    ASSERT_TRUE(waitForDeliveries(categories, 1));
    int late = 0;
    // The query already holds a result, so the callback runs within this call, without the event
    // loop. That is why late can be checked on the very next line.
    categories->onDelivered([&](const QList<Category> &) { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(LiveQueryTest, WaitForPendingWorkFinishesQueuedWritesWithoutOpening)
{
    // Nothing was ever asked of this database: waiting must not create the file.
    db().waitForPendingWork();
    EXPECT_FALSE(QFile::exists(databasePath()));

    QList<QFuture<RowId>> writes;
    for (int i = 0; i < 20; ++i)
        writes << FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("F%1").arg(i)));
    db().waitForPendingWork();
    // isFinished() does not wait, so a write still running when waitForPendingWork() returned
    // would fail here.
    for (const auto &write : writes)
        EXPECT_TRUE(write.isFinished());
}

TEST_F(LiveQueryTest, AfterAFailureNothingOlderIsDeliveredUntilAReRunSucceeds)
{
    auto *funds = FundCategoryStore(db()).watchFunds(&m_owner);
    // Deliveries and failures go into one list, so their order is checked as well as their number.
    QStringList events;
    funds->onDelivered(
        [&](const QList<Fund> &rows) { events << QStringLiteral("rows %1").arg(rows.size()); });
    funds->onFailed([&](const QString &) { events << QStringLiteral("failed"); });
    ASSERT_TRUE(waitForDeliveries(funds, 1));

    // Without an event loop in between, a successful re-run and then a failing
    // one both reach the query before the page sees either. A re-run is
    // queued behind the write that caused it, so the second wait covers it.
    const auto runQueuedWork = [&] {
        db().waitForPendingWork();
        db().waitForPendingWork();
    };
    await(FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("General"))));
    runQueuedWork();
    // The query reads the table by its old name, so its next run fails, while the result with one
    // row is still waiting to be shown.
    await(db().customStatement(QStringLiteral("ALTER TABLE funds RENAME TO funds_gone")));
    runQueuedWork();
    // The first chance for the event loop to run since the two writes; both outcomes are already
    // there by now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains(QStringLiteral("failed")); }, 5000));
    settle();
    EXPECT_EQ(funds->deliveryCount(), 1) << "the older result must not follow the failure";
    // There is no "rows 1" between the two: that result was computed after the insert but dropped
    // when the later run failed.
    EXPECT_EQ(events, (QStringList{QStringLiteral("rows 0"), QStringLiteral("failed")}));

    // A re-run that succeeds delivers again.
    await(db().customStatement(QStringLiteral("ALTER TABLE funds_gone RENAME TO funds")));
    await(FundCategoryStore(db()).insertFund(fundNamed(QStringLiteral("Building"))));
    ASSERT_TRUE(waitForDeliveries(funds, 2));
    // General and Building: the first insert was committed even though its own result was never
    // delivered.
    EXPECT_EQ(funds->value()->size(), 2);
}
