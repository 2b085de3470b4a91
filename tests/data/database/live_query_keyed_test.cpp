/*
 * Compares lists kept up to date by patching with the same lists read from scratch. The fixture
 * subscribes to several donation lists at once, a seeded generator chooses writes, and after each
 * step every held list must equal the first delivery of a new subscription made by the same
 * factory. Held queries hang on the fixture's owner and so live through many commits, while the
 * fresh ones end with each comparison. Two smaller tests fix how often a commit re-delivers a list
 * and how the patching function treats storage left from an older result.
 */
#include "data/database/database_test_support.h"
#include "data/database/live_query_keyed.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"

#include <random>

using namespace qf;
using namespace qf::test;

namespace {

using Statements = QList<QPair<QString, QVariantList>>;

// The donation lists a treasurer keeps open, each read both live (patched
// after every commit) and afresh (a new subscription's first, full result).
struct DonationLists {
    // Each entry fills one of the two factories and leaves the other empty. Which one is filled
    // decides the row type the list is read and compared as.
    std::function<LiveQuery<QList<DonationWithDonor>> *(QObject *)> withDonors;
    std::function<LiveQuery<QList<Donation>> *(QObject *)> plain;
    QString name;
};

// m_lists and m_live run in parallel: the query at index i was made by the factory at index i.
// Code that clears m_live, or reopens the database, has to call subscribe() before lists are
// compared again.
class LiveQueryKeyedTest : public DatabaseTest
{
protected:
    QList<DonationLists> lists()
    {
        // The lambdas capture the store by value, so they stay callable after this local is gone.
        // The store is built on the database object of this moment, which is why subscribe() asks
        // for a new set after reopen().
        DonationStore store(db());
        return {
            {[store](QObject *o) { return store.watchDonationsWithDonorsForYear(o, 2025); }, {}, "year 2025"},
            {[store](QObject *o) { return store.watchUndepositedDonationsWithDonors(o, 2025); },
             {},
             "undeposited 2025"},
            {[store](QObject *o) { return store.watchDonationsWithDonors(o); }, {}, "all with donors"},
            {[store](QObject *o) { return store.watchDonationsWithDonorsForDonor(o, 2); }, {}, "donor 2"},
            {{}, [store](QObject *o) { return store.watchDonationsForYear(o, 2025); }, "plain 2025"},
            {{}, [store](QObject *o) { return store.watchDonations(o); }, "plain all"},
        };
    }

    // The local owner takes its query with it on return, so fresh subscriptions don't pile up over
    // the steps. A query that never delivers fails the expectation and counts as an empty list.
    template <typename T>
    static QList<T> freshResult(const std::function<LiveQuery<QList<T>> *(QObject *)> &watch)
    {
        QObject owner;
        auto *query = watch(&owner);
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function with a
        // result does not allow.
        EXPECT_TRUE(waitForDeliveries(query, 1));
        return query->value().value_or(QList<T>());
    }

    // Every held list equals the list read afresh, row for row and in order.
    void expectListsCurrent(const QString &step)
    {
        // Patches still under way must land first, or a held list could trail the fresh read by
        // one commit and fail on timing alone.
        settle();
        for (qsizetype i = 0; i < m_lists.size(); ++i) {
            const DonationLists &list = m_lists.at(i);
            // subscribe() chose the factory by this same test, and that is what makes the
            // static_cast in each branch valid.
            if (list.withDonors) {
                const QList<DonationWithDonor> live =
                    static_cast<LiveQuery<QList<DonationWithDonor>> *>(m_live.at(i))
                        ->value()
                        .value_or(QList<DonationWithDonor>());
                const QList<DonationWithDonor> fresh = freshResult(list.withDonors);
                // Ids go first, so a missing, extra or misplaced row shows up as a short
                // difference of numbers. The full comparison after it catches a row in the right
                // place with old content, such as a donor's former name.
                ASSERT_EQ(ids(live), ids(fresh))
                    << list.name.toStdString() << " after " << step.toStdString();
                ASSERT_TRUE(live == fresh) << list.name.toStdString() << " after " << step.toStdString();
            } else {
                const QList<Donation> live = static_cast<LiveQuery<QList<Donation>> *>(m_live.at(i))
                                                 ->value()
                                                 .value_or(QList<Donation>());
                const QList<Donation> fresh = freshResult(list.plain);
                ASSERT_EQ(ids(live), ids(fresh))
                    << list.name.toStdString() << " after " << step.toStdString();
                ASSERT_TRUE(live == fresh) << list.name.toStdString() << " after " << step.toStdString();
            }
        }
    }

    // Waits for each query's first result, so that later writes meet a list already held and are
    // not simply part of its first read.
    void subscribe()
    {
        m_lists = lists();
        for (const DonationLists &list : std::as_const(m_lists)) {
            // Both branches are cast to the base class because a conditional expression needs one
            // common type.
            LiveQueryBase *query = list.withDonors ? static_cast<LiveQueryBase *>(list.withDonors(&m_owner))
                                                   : static_cast<LiveQueryBase *>(list.plain(&m_owner));
            ASSERT_TRUE(waitForDeliveries(query, 1));
            m_live << query;
        }
    }

    static QList<RowId> ids(const QList<DonationWithDonor> &rows)
    {
        QList<RowId> out;
        for (const DonationWithDonor &row : rows)
            out << row.donation.id;
        return out;
    }
    static QList<RowId> ids(const QList<Donation> &rows)
    {
        QList<RowId> out;
        for (const Donation &row : rows)
            out << row.id;
        return out;
    }

    QList<DonationLists> m_lists;
    // Plain pointers to queries tied to m_owner; this list does not delete them.
    QList<LiveQueryBase *> m_live;
};

// A moment near the 2025 boundaries or inside it; a few fixed seconds make
// ties in date that only the id orders.
qint64 randomDate(std::mt19937 &random)
{
    // The year is half-open in local time: yearStart is the first second of 2025, yearEnd already
    // the first of 2026.
    static const qint64 yearStart = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    static const qint64 yearEnd = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toSecsSinceEpoch();
    switch (random() % 6) {
    case 0:
        return yearStart - 1 + qint64(random() % 3); // the first moment and its neighbours
    case 1:
        // A remainder of 0 gives the last second of 2025, while 1 and 2 give the first two seconds
        // of 2026, so both sides of the boundary are hit.
        return yearEnd - 1 + qint64(random() % 3);
    case 2:
        return yearStart + 86400 * 40; // a shared Sunday
    default:
        // Runs from 30 days before the year to just under 390 days after its start (420 - 30). As
        // 2025 has 365 days, some gifts land in the last month of 2024 and some in the first 25
        // days of 2026.
        return yearStart - 86400 * 30 + qint64(random() % (86400 * 420));
    }
}

} // namespace

// After any sequence of writes, every patched list is exactly what a fresh
// full read gives: inserts, edits that move a gift in or out of the year,
// the undeposited list or a donor's list, deletes, donor changes (the join),
// deposits made and undone, and raw statements over many rows at once.
TEST_F(LiveQueryKeyedTest, PatchedListsEqualAFreshReadAfterRandomWrites)
{
    for (const unsigned seed : {7u, 2025u, 99991u}) {
        // Adds the seed to the message of any failure below, which the step text alone would not
        // tell.
        SCOPED_TRACE(seed);
        reopen();
        m_live.clear();
        std::mt19937 random(seed);
        Statements setup;
        // INSERT OR REPLACE, because reopen() keeps the file: donors left by the previous seed
        // already hold these ids.
        for (int id = 1; id <= 6; ++id)
            setup.append(
                {QStringLiteral("INSERT OR REPLACE INTO donors (id, first_name, last_name, created_at) "
                                "VALUES (?, ?, 'Giver', 0)"),
                 {id, QStringLiteral("Donor%1").arg(id)}});
        await(db().customStatementsInTransaction(setup));
        subscribe();
        QList<RowId> deposits;

        for (int step = 0; step < 60; ++step) {
            // Inserting one gift takes three of the twelve values and every other action takes
            // one, so the later actions have rows to work on.
            const int action = int(random() % 12);
            QString what;
            const auto donorId = [&] { return qint64(random() % 7) + 1; }; // 7 has no donor row
            switch (action) {
            case 0:
            case 1:
            case 2: {
                what = QStringLiteral("insert");
                DonationsCompanion donation;
                donation.donorId = donorId();
                // Whole cents from 0.00 to 99.99, on both sides of the limits 50 and 95 that the
                // raw statements below use.
                donation.amount = double(random() % 10000) / 100.0;
                donation.donationDate = QDateTime::fromSecsSinceEpoch(randomDate(random));
                await(DonationStore(db()).insertDonation(donation));
                break;
            }
            case 3: {
                what = QStringLiteral("edit date and donor");
                // On an empty table the subselect yields NULL, and since id = NULL is never true,
                // no row changes.
                await(db().customStatement(
                    QStringLiteral("UPDATE donations SET donation_date = ?, donor_id = ? WHERE id = "
                                   "(SELECT id FROM donations ORDER BY random() LIMIT 1)"),
                    {randomDate(random), donorId()}));
                break;
            }
            case 4:
                what = QStringLiteral("delete one");
                // The pick is made before the deposit check: if it falls on a gift that is part of
                // a deposit, this step deletes nothing.
                await(db().customStatement(QStringLiteral(
                    "DELETE FROM donations WHERE id = (SELECT id FROM donations ORDER BY random() LIMIT 1) "
                    "AND id NOT IN (SELECT donation_id FROM bank_deposit_items)")));
                break;
            case 5:
                what = QStringLiteral("deposit");
                depositSomeGifts(db(), 2025, random, deposits);
                break;
            case 6:
                what = QStringLiteral("undo a deposit");
                undoSomeDeposit(db(), random, deposits);
                break;
            case 7: {
                what = QStringLiteral("donor renamed");
                // Without any donors value(0) gives a default-constructed Donor, which the id
                // check filters out. The step number in the new name makes each rename within a
                // seed a real change.
                Donor donor = await(DonorStore(db()).getAllDonors()).value(0);
                if (donor.id) {
                    donor.lastName = QStringLiteral("Renamed%1").arg(step);
                    await(DonorStore(db()).updateDonor(donor));
                }
                break;
            }
            case 8: {
                what = QStringLiteral("donor removed or restored");
                // Covers 1 to 7, so it can also create the row the setup leaves out, and gifts
                // already pointing at it gain a donor. Removing a donor leaves its gifts in place,
                // so their joined part has to change without any write to donations.
                const qint64 id = qint64(random() % 7) + 1;
                if (random() % 2)
                    await(db().customStatement(QStringLiteral("DELETE FROM donors WHERE id = ?"), {id}));
                else
                    await(db().customStatement(
                        QStringLiteral("INSERT OR REPLACE INTO donors (id, first_name, "
                                       "last_name, created_at) VALUES (?, 'Back', 'Again', 0)"),
                        {id}));
                break;
            }
            case 9:
                what = QStringLiteral("raw update of many rows in a transaction");
                // Both statements commit together, so one patch has to take in changed amounts,
                // gifts entering or leaving the undeposited list, and rows hit by both. 1 -
                // deposited turns 0 into 1 and back; gifts in a deposit are left out so that their
                // flag keeps matching their items.
                await(db().customStatementsInTransaction(
                    {{QStringLiteral("UPDATE donations SET amount = amount + 1 WHERE amount < 50"), {}},
                     {QStringLiteral(
                          "UPDATE donations SET deposited = 1 - deposited WHERE id % 5 = ? AND id NOT "
                          "IN (SELECT donation_id FROM bank_deposit_items)"),
                      {qint64(random() % 5)}}}));
                break;
            case 10:
                what = QStringLiteral("a write that changes nothing, a delete of several rows");
                await(db().customStatement(QStringLiteral(
                    "DELETE FROM donations WHERE amount > 95 AND id NOT IN (SELECT donation_id FROM "
                    "bank_deposit_items)")));
                // No gift has a negative id here, so this commit must leave the rows of every list
                // as they were.
                await(db().customStatement(QStringLiteral("UPDATE donations SET amount = 1 WHERE id = -1")));
                break;
            default:
                what = QStringLiteral("burst of saves without waiting");
                for (int i = 0; i < 5; ++i) {
                    DonationsCompanion donation;
                    donation.donorId = donorId();
                    donation.amount = 10.0 + i;
                    donation.donationDate = QDateTime::fromSecsSinceEpoch(randomDate(random));
                    // The future is dropped, so the five saves queue up together. The settling in
                    // expectListsCurrent() is what waits for them.
                    DonationStore(db()).insertDonation(donation);
                }
                break;
            }
            expectListsCurrent(QStringLiteral("step %1 (%2)").arg(step).arg(what));
            // A failed ASSERT leaves only the helper it stands in, so the loop has to stop itself.
            if (HasFatalFailure())
                return;
        }
        // The truncating form and a schema change: the lists follow too.
        await(db().customStatement(QStringLiteral("DELETE FROM bank_deposit_items;")));
        // SQLite clears a table without calling its update hook when the DELETE has no WHERE
        // clause, so this change has to be noticed some other way than row by row.
        await(db().customStatement(QStringLiteral("DELETE FROM donations;")));
        expectListsCurrent(QStringLiteral("emptying the table"));
        for (LiveQueryBase *query : std::as_const(m_live))
            query->deleteLater();
        // deleteLater() only schedules the deletion; clearing the list keeps the next seed from
        // touching these pointers.
        m_live.clear();
    }
}

// A commit writing a table the list reads re-delivers it once, even when no
// listed row changed; a commit elsewhere does not.
TEST_F(LiveQueryKeyedTest, DeliversOncePerCommitOfItsTables)
{
    auto *year = DonationStore(db()).watchDonationsWithDonorsForYear(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(year, 1));
    await(db().customStatement(QStringLiteral("UPDATE donations SET amount = 1 WHERE id = -1")));
    settle();
    // One delivery for subscribing and one for the UPDATE that matched no row. The insert into
    // funds below must leave the count at 2.
    EXPECT_EQ(year->deliveryCount(), 2);
    await(db().customStatement(QStringLiteral("INSERT INTO funds (name, created_at) VALUES ('Roof', 0)")));
    settle();
    EXPECT_EQ(year->deliveryCount(), 2);
}

// Patching into an older result's storage: whether it held more rows or
// fewer than the new list, nothing of it is left behind.
TEST(PatchListTest, OverwritesAnOlderListOfAnyLength)
{
    // Rows are their own keys and sort by value, so the cases below can be read as plain numbers.
    const std::function<RowId(const RowId &)> keyOf = [](const RowId &row) { return row; };
    const std::function<bool(const RowId &, const RowId &)> before = [](const RowId &a, const RowId &b) {
        return a < b;
    };
    const QList<RowId> held{1, 3, 5, 7, 9};
    struct Case {
        QList<RowId> stale;
        // keys names the touched rows, and fresh holds those that still belong in the list, in any
        // order. A key missing from fresh is a removal: in the last case 1 and 9 go, 0 and 10 come
        // in, and {1, 3, 5, 7, 9} becomes {0, 3, 5, 7, 10}.
        QSet<RowId> keys;
        QList<RowId> fresh;
        QList<RowId> expected;
    };
    const QList<Case> cases{
        {{}, {4}, {4}, {1, 3, 4, 5, 7, 9}},
        {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {4}, {4}, {1, 3, 4, 5, 7, 9}},
        {{8, 8}, {3, 7}, {}, {1, 5, 9}},
        {{8, 8, 8, 8, 8, 8, 8}, {0, 1, 9, 10}, {10, 0}, {0, 3, 5, 7, 10}},
    };
    for (const Case &c : cases) {
        // The stale lengths 0, 10, 2 and 7 meet results of 6, 6, 3 and 5 rows, so the storage has
        // to grow in two cases and shrink in two.
        QList<RowId> out = c.stale;
        detail::patchList(out, held, c.keys, c.fresh, keyOf, before);
        EXPECT_EQ(out, c.expected) << "from a list of " << c.stale.size() << " rows";
    }
}
