/*
 * Checks that sums kept current in memory stay equal to the same sums computed anew from the file.
 * The fixture holds two connections to one database and three live queries on the first of them. A
 * test stores gifts, starts the queries, waits until each has delivered once, writes, and then
 * calls the comparison, which lets pending deliveries through before it reads both sides. The
 * first delivery has to come before a comparison, because the live values are dereferenced there.
 * The ledger's count of full reads shows whether the live side followed the writes or went through
 * the whole history again.
 */
#include "data/database/database_test_support.h"
#include "data/database/gift_ledger.h"
#include "data/stores/balance_store.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/user_activity_store.h"

#include <random>

namespace qf::test {
namespace {

using Statements = QList<QPair<QString, QVariantList>>;

// The live dashboard and fund balances take their sums from the gifts held
// on the database thread; a second connection to the same file, with no live
// query of its own, sums them in SQL: the fresh full aggregate to match.
class HeldGiftSumsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        await(db().open());
        m_reference = std::make_unique<AppDatabase>();
    }
    void TearDown() override
    {
        // The second connection goes before the base fixture is torn down, the reverse of the
        // order in which the two were set up.
        m_reference.reset();
        DatabaseTest::TearDown();
    }

    // Settles first, so that the live queries have taken in the last write before they are
    // compared. The step name goes into each message, as the same checks run after every write of
    // a long random sequence.
    void expectCurrent(const QString &step)
    {
        settle();
        const DashboardFigures fresh = await(DashboardStore(*m_reference).getFigures(2025));
        // Taken after the await above, so that no wait, during which a new delivery could arrive,
        // lies between taking this reference and its last use.
        const DashboardFigures &live = m_dashboard->value().value();
        const std::string at = "after " + step.toStdString();
        EXPECT_EQ(live.lifetimeGiving, fresh.lifetimeGiving) << at;
        EXPECT_EQ(live.yearGiving, fresh.yearGiving) << at;
        EXPECT_EQ(live.yearDonationCount, fresh.yearDonationCount) << at;
        EXPECT_EQ(live.largestGift, fresh.largestGift) << at;
        EXPECT_EQ(live.undepositedAmount, fresh.undepositedAmount) << at;
        EXPECT_EQ(live.undepositedCount, fresh.undepositedCount) << at;
        EXPECT_EQ(live.donationFunds, fresh.donationFunds) << at;
        EXPECT_EQ(live.donationCategories, fresh.donationCategories) << at;
        EXPECT_EQ(live.donationMethods, fresh.donationMethods) << at;
        EXPECT_EQ(live.givingByMonth, fresh.givingByMonth) << at;
        EXPECT_EQ(live.previousYearGivingByMonth, fresh.previousYearGivingByMonth) << at;
        EXPECT_EQ(live.fundBalances, fresh.fundBalances) << at;
        // The balances have live queries of their own, one over all years and one for 2025, and
        // are checked apart from the balances inside the dashboard figures.
        EXPECT_EQ(m_balances->value().value(), await(BalanceStore(*m_reference).getFundBalances())) << at;
        EXPECT_EQ(m_yearBalances->value().value(), await(BalanceStore(*m_reference).getFundBalances(2025)))
            << at;
        ASSERT_FALSE(testing::Test::HasFailure()) << at;
    }

    std::unique_ptr<AppDatabase> m_reference;
    QObject m_owner;
    // Null until a test starts the queries. The random test deletes and replaces all three for
    // each seed, and the first of those deletes meets null and does nothing.
    LiveQuery<DashboardFigures> *m_dashboard = nullptr;
    LiveQuery<QList<FundBalance>> *m_balances = nullptr;
    LiveQuery<QList<FundBalance>> *m_yearBalances = nullptr;
};

// Dates near the 2025 and 2024 boundaries (the year and the previous year's
// months), inside them, and years before.
qint64 randomDate(std::mt19937 &random)
{
    // Local midnights, as year and month limits are local. They are static, so they are worked out
    // once, at the first call.
    static const qint64 yearStart = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    static const qint64 yearEnd = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    static const qint64 march = QDateTime(QDate(2025, 3, 1), QTime(0, 0)).toSecsSinceEpoch();
    // Values 4, 5 and 6 fall to the default, so three dates in seven are spread over the whole
    // period and the others aim at one edge each.
    switch (random() % 7) {
    case 0:
        // Gives one of three seconds: the last of 2024, the first of 2025 or the one after it. A
        // limit that is off by one, or that counts its end as inside, shows up here.
        return yearStart - 1 + qint64(random() % 3);
    case 1:
        return yearEnd - 1 + qint64(random() % 3);
    case 2:
        return march - 1 + qint64(random() % 3); // a month's first moment
    case 3:
        // At least 400 days before 2025, so 28 November 2023 or earlier, and up to 2000 days
        // further back. Such gifts belong to neither 2025 nor 2024 and count only in the sums over
        // all years.
        return yearStart - 86400 * 400 - qint64(random() % (86400 * 2000));
    default:
        // Runs from 380 days before 1 January 2025 to 380 days after it, about 18 December 2023 to
        // 16 January 2026, so it covers both years and spills over a little at each end.
        return yearStart - 86400 * 380 + qint64(random() % (86400 * 760));
    }
}

QString randomText(std::mt19937 &random, const QStringList &choices)
{
    // The size is the divisor, so the list must not be empty.
    return choices.at(qsizetype(random() % choices.size()));
}

} // namespace

// After any sequence of writes the held sums equal a fresh SQL aggregate:
// gifts saved, edited in every column the sums key on, deleted; donors
// removed (their gifts stop counting) and restored; deposits made and undone;
// raw statements over many rows, a whole-table delete and a rolled-back
// transaction. Writes whose rows are known are followed without reading the
// history again.
TEST_F(HeldGiftSumsTest, LiveSumsEqualAFreshAggregateAfterRandomWrites)
{
    // Padded and blank names stand beside the plain ones, so that the held sums and the SQL have
    // to group them the same way. Youth is not among the funds added by the setup, which gives
    // gifts whose fund has no row.
    const QStringList funds{"General", " General ", "", "Building", "Missions", "Youth"};
    const QStringList methods{"Cash", "Check", "", "  Card"};
    // Fixed seeds make the sequence of writes and their values repeat, and the trace names the
    // seed of a failure. The rows picked by SQLite's own random() in the statements below do not
    // depend on the seed.
    for (const unsigned seed : {11u, 2025u, 424242u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Statements setup;
        // Replacing brings back donors that the previous seed removed. Gifts are also given the
        // donor id 7, which gets no row here.
        for (int id = 1; id <= 6; ++id)
            setup.append(
                {QStringLiteral("INSERT OR REPLACE INTO donors (id, first_name, last_name, created_at) "
                                "VALUES (?, ?, 'Giver', 0)"),
                 {id, QStringLiteral("Donor%1").arg(id)}});
        // The database is kept from seed to seed, so old rows are cleared first: the deposit
        // items, which refer to both other tables, then the deposits and the gifts.
        setup.append({QStringLiteral("DELETE FROM bank_deposit_items"), {}});
        setup.append({QStringLiteral("DELETE FROM bank_deposits"), {}});
        setup.append({QStringLiteral("DELETE FROM donations"), {}});
        // Added only where the name is missing, so later seeds make no duplicates. The name is
        // bound twice, once to insert and once to look for it. The categories below work alike,
        // and one that an earlier seed renamed is added again under its old name.
        for (const char *fund : {"General", "Building", "Missions"})
            setup.append({QStringLiteral("INSERT INTO funds (name, created_at) SELECT ?, 0 WHERE NOT EXISTS "
                                         "(SELECT 1 FROM funds WHERE name = ?)"),
                          {QString::fromLatin1(fund), QString::fromLatin1(fund)}});
        for (const char *category : {"Tithe", "Offering"})
            setup.append({QStringLiteral("INSERT INTO categories (name, created_at) SELECT ?, 0 WHERE NOT "
                                         "EXISTS (SELECT 1 FROM categories WHERE name = ?)"),
                          {QString::fromLatin1(category), QString::fromLatin1(category)}});
        // Amounts run from 0.000 to 99.999 in thousandths, so rounding to cents matters. A third
        // of the gifts have no category and the rest use ids 1 to 3. The values in a braced list
        // are evaluated from left to right, which keeps the draws in the same order on each run.
        for (int i = 0; i < 150; ++i) // enough for a statement over many to pass 64 gifts
            setup.append(
                {QStringLiteral("INSERT INTO donations (donor_id, amount, fund, method, category_id, "
                                "donation_date, created_at) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                 {qint64(random() % 7) + 1, double(random() % 100000) / 1000.0, randomText(random, funds),
                  randomText(random, methods), random() % 3 ? QVariant(qint64(random() % 3) + 1) : QVariant(),
                  randomDate(random)}});
        await(db().customStatementsInTransaction(setup));

        // The previous seed's queries end here, so that the new ones start from the gifts just
        // stored.
        delete m_dashboard;
        delete m_balances;
        delete m_yearBalances;
        // The year's balances first: they sum in SQL until the gifts are held.
        m_yearBalances = BalanceStore(db()).watchFundBalancesForYear(&m_owner, 2025);
        ASSERT_TRUE(waitForDeliveries(m_yearBalances, 1));
        m_dashboard = DashboardStore(db()).watchFigures(&m_owner, 2025);
        m_balances = BalanceStore(db()).watchFundBalances(&m_owner);
        ASSERT_TRUE(waitForDeliveries(m_dashboard, 1));
        ASSERT_TRUE(waitForDeliveries(m_balances, 1));
        // Taken after all three queries have delivered, so the read that first brought the gifts
        // into memory is not counted against the writes below.
        const int readsBefore = db().giftLedger()->fullReads();
        int unfollowable = 0; // writes whose rows the hook cannot tell
        expectCurrent(QStringLiteral("setup"));
        // Shared by the deposit and undo steps through the helpers. It is emptied with the tables,
        // so that no later undo picks a deposit whose gifts are gone.
        QList<RowId> deposits;

        for (int step = 0; step < 50; ++step) {
            QString what;
            const auto donorId = [&] { return qint64(random() % 7) + 1; }; // 7 has no donor row
            // Spliced into statements as a scalar subquery. With no gifts left it yields NULL, and
            // a comparison with NULL matches no row, so the step becomes a write that changes
            // nothing.
            const auto anyGift = QStringLiteral("(SELECT id FROM donations ORDER BY random() LIMIT 1)");
            // Fifteen equally likely values: inserting has two of them, and 14 is left to the
            // default branch.
            switch (random() % 15) {
            case 0:
            case 1: {
                what = QStringLiteral("insert");
                DonationsCompanion donation;
                donation.donorId = donorId();
                donation.amount = double(random() % 100000) / 1000.0; // half cents round
                donation.fund = randomText(random, funds);
                donation.method = randomText(random, methods);
                donation.donationDate = QDateTime::fromSecsSinceEpoch(randomDate(random));
                await(DonationStore(db()).insertDonation(donation));
                break;
            }
            case 2:
                what = QStringLiteral("edit date, donor and amount");
                // One statement can move a gift to another year or month, to a donor that has no
                // row, and to another amount, so the old share has to leave each sum and the new
                // one enter it.
                await(db().customStatement(
                    QStringLiteral(
                        "UPDATE donations SET donation_date = ?, donor_id = ?, amount = ? WHERE id = ") +
                        anyGift,
                    {randomDate(random), donorId(), double(random() % 5000) / 100.0}));
                break;
            case 3:
                what = QStringLiteral("edit fund, method and category");
                await(db().customStatement(
                    QStringLiteral("UPDATE donations SET fund = ?, method = ?, category_id = ? WHERE id = ") +
                        anyGift,
                    {randomText(random, funds), randomText(random, methods),
                     random() % 2 ? QVariant(qint64(random() % 3) + 1) : QVariant()}));
                break;
            case 4:
                // Gifts held by a deposit are passed over, so no deposit item is left pointing at
                // a deleted gift. If the picked gift is in a deposit, nothing is deleted.
                what = QStringLiteral("delete one");
                await(db().customStatement(QStringLiteral("DELETE FROM donations WHERE id = ") + anyGift +
                                           QStringLiteral(" AND id NOT IN (SELECT donation_id FROM "
                                                          "bank_deposit_items)")));
                break;
            case 5:
                what = QStringLiteral("deposit");
                depositSomeGifts(db(), 2025, random, deposits);
                break;
            case 6:
                what = QStringLiteral("undo a deposit");
                undoSomeDeposit(db(), random, deposits);
                break;
            case 7:
                what = QStringLiteral("donor removed, gifts kept");
                await(db().customStatement(QStringLiteral("DELETE FROM donors WHERE id = ?"), {donorId()}));
                break;
            case 8: {
                what = QStringLiteral("donor restored");
                const qint64 id = donorId();
                // OR IGNORE leaves a donor who is still there unchanged. Id 7 can also be drawn,
                // and once it has a row here its gifts begin to count.
                await(db().customStatement(
                    QStringLiteral("INSERT OR IGNORE INTO donors (id, first_name, "
                                   "last_name, created_at) VALUES (?, 'Back', 'Again', 0)"),
                    {id}));
                break;
            }
            case 9:
                what = QStringLiteral("raw statement over many gifts");
                // The random date decides how many gifts are hit, from none to all of them. Adding
                // half a cent moves the rounding of many amounts at once.
                await(db().customStatement(
                    QStringLiteral(
                        "UPDATE donations SET amount = amount + 0.005, fund = ? WHERE donation_date < ?"),
                    {randomText(random, funds), randomDate(random)}));
                break;
            case 10:
                what = QStringLiteral("rolled-back transaction");
                // The first statement really changes every gift before the second fails on the
                // missing table, so the held sums must end where they were although rows were
                // touched on the way.
                EXPECT_FALSE(failureOf(db().customStatementsInTransaction(
                                           {{QStringLiteral("UPDATE donations SET amount = amount * 3"), {}},
                                            {QStringLiteral("INSERT INTO no_such_table VALUES (1)"), {}}}))
                                 .empty());
                ++unfollowable; // the undone rows moved the change count
                break;
            case 11:
                what = QStringLiteral("category renamed");
                // No gift row changes, yet the live figures have to follow. The step number keeps
                // the name different from the one set by an earlier step of the same seed.
                await(db().customStatement(QStringLiteral("UPDATE categories SET name = ? WHERE id = 1"),
                                           {QStringLiteral("Renamed%1").arg(step)}));
                break;
            case 13:
                what = QStringLiteral("a gift renumbered");
                // The new id lies 100 beyond the highest one, so it cannot collide. Gifts in a
                // deposit keep theirs, because the deposit items refer to them by id.
                await(db().customStatement(
                    QStringLiteral("UPDATE donations SET id = (SELECT MAX(id) + 100 FROM "
                                   "donations) WHERE id = ") +
                    anyGift +
                    QStringLiteral(" AND id NOT IN (SELECT donation_id FROM "
                                   "bank_deposit_items)")));
                ++unfollowable;
                break;
            case 12:
                // Seen only through the next commit of this connection.
                what = QStringLiteral("another connection's edit, then a save here");
                await(m_reference->customStatement(
                    QStringLiteral("UPDATE donations SET amount = amount + 1 WHERE id = ") + anyGift));
                // Sets a column to its own value: no figure changes through it, and it is there
                // for the commit it causes on this connection.
                await(db().customStatement(
                    QStringLiteral("UPDATE donations SET deposited = deposited WHERE id = ") + anyGift));
                ++unfollowable;
                break;
            default:
                if (random() % 4 == 0) {
                    what = QStringLiteral("whole table emptied");
                    // Deposit items and flags go first, so that no trace of a deposit outlives its
                    // gifts. SQLite can empty a table without a WHERE clause without calling the
                    // update hook for each row, so this counts as a write that cannot be followed.
                    await(db().customStatement(QStringLiteral("DELETE FROM bank_deposit_items")));
                    await(db().customStatement(QStringLiteral("UPDATE donations SET deposited = 0")));
                    await(db().customStatement(QStringLiteral("DELETE FROM donations")));
                    deposits.clear();
                    ++unfollowable;
                } else {
                    what = QStringLiteral("gifts deleted by a range");
                    // The limit is a whole number from 0 to 19. With 0 nothing goes, as no amount
                    // is negative.
                    await(db().customStatement(
                        QStringLiteral("DELETE FROM donations WHERE amount < ? AND id NOT "
                                       "IN (SELECT donation_id FROM bank_deposit_items)"),
                        {double(random() % 20)}));
                }
                break;
            }
            // Compared after each single write, so a difference is pinned to the step that caused
            // it and not to the end of the sequence.
            expectCurrent(QStringLiteral("step %1: %2").arg(step).arg(what));
        }
        // Saving, editing and deleting gifts never read the whole history again.
        EXPECT_LE(db().giftLedger()->fullReads() - readsBefore, unfollowable);
    }
}

} // namespace qf::test

namespace qf::test {

// The gifts read ahead at the sign-in page serve the dashboard after it:
// the sign-in's own activity entry does not make it read them again, and a
// save landing between two slices of the read ahead starts it over rather
// than mixing the rows before and after it.
TEST_F(HeldGiftSumsTest, GiftsReadAheadServeTheFirstDashboardAndNeverMixTwoStates)
{
    // Gift i is dated i times 500 seconds after 1 December 2024, so the 60000 gifts reach into
    // November 2025. Amounts repeat from 0 to 499 / 4 = 124.75. The table starts empty, so the ids
    // run along with i.
    await(db().customStatementsInTransaction(
        {{QStringLiteral(
              "INSERT INTO donors (id, first_name, last_name, created_at) VALUES (1, 'A', 'B', 0)"),
          {}},
         {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                         "INSERT INTO donations (donor_id, amount, fund, method, donation_date, created_at) "
                         "SELECT 1, (i % 500) / 4.0, 'General', 'Cash', ? + i * 500, 0 FROM n"),
          {QDateTime(QDate(2024, 12, 1), QTime(0, 0)).toSecsSinceEpoch()}}}));
    const GiftLedger &ledger = *db().giftLedger();

    // Not awaited: the read ahead has to be still under way when the next statement is queued.
    DashboardStore(db()).prepareFigures();
    // Queued behind the first slice, so it lands before the second; the gift
    // is one the first slice has read (a January 2025 gift).
    await(db().customStatement(QStringLiteral("UPDATE donations SET amount = 1000 WHERE id = 10000")));
    settle();
    EXPECT_EQ(ledger.fullReads(), 1) << "the interrupted read ahead was finished over, once";

    ActivityLogsCompanion entry;
    entry.module = QStringLiteral("Authentication");
    entry.action = QStringLiteral("Login");
    // This commits on the same connection but writes no gift, so the rows already held must stay
    // good; the count of full reads below is still 1.
    await(UserActivityStore(db()).insertActivityLog(entry));
    m_dashboard = DashboardStore(db()).watchFigures(&m_owner, 2025);
    m_balances = BalanceStore(db()).watchFundBalances(&m_owner);
    m_yearBalances = BalanceStore(db()).watchFundBalancesForYear(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(m_dashboard, 1));
    ASSERT_TRUE(waitForDeliveries(m_balances, 1));
    ASSERT_TRUE(waitForDeliveries(m_yearBalances, 1));
    EXPECT_EQ(ledger.fullReads(), 1);
    expectCurrent(QStringLiteral("the read ahead"));
    // The largest gift would be 124.75 if the rows read before the edit had been kept. The
    // comparison above rules out a mix in the other sums.
    EXPECT_EQ(m_dashboard->value()->largestGift, 1000.0);
}

} // namespace qf::test
