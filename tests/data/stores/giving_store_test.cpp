// The statements and receipts reads: one local year, special gifts only on
// receipts; and the receipt flag written alone.
#include "data/database/database_test_support.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/giving_store.h"
#include "support/scoped_time_zone.h"

using namespace qf;
using namespace qf::test;

namespace {

// Donors go in through the store, gifts through raw SQL, so a test can place a gift at an exact
// second and set its special flag without any rule of the donation store in between.
class GivingStoreTest : public DatabaseTest
{
protected:
    RowId addDonor(const QString &first, const QString &last)
    {
        DonorsCompanion donor;
        donor.firstName = first;
        donor.lastName = last;
        return await(DonorStore(db()).insertDonor(donor));
    }

    // The date becomes epoch seconds here, so the time zone in force when the caller builds the
    // QDateTime decides which instant is stored.
    void addGift(RowId donorId, const QDateTime &when, double amount, bool special = false)
    {
        await(db().customStatementsInTransaction(
            {{QStringLiteral("INSERT INTO donations (donor_id, amount, fund, donation_date, created_at, "
                             "is_special_donation) VALUES (?, ?, 'General', ?, 0, ?)"),
              {donorId, amount, when.toSecsSinceEpoch(), special ? 1 : 0}}}));
    }

    // Waits for the first delivery because the value is dereferenced right after. The rows keep
    // the order of the query, so comparing the returned list also checks the sorting.
    QList<double> amounts(LiveQuery<QList<DonationWithDonor>> *query)
    {
        EXPECT_TRUE(waitForDeliveries(query, 1));
        QList<double> list;
        for (const DonationWithDonor &row : *query->value())
            list << row.donation.amount;
        return list;
    }
};

class GivingStoreZones : public GivingStoreTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(GivingStoreZones, NewYearsEveGiftsLandInTheirLocalYearAndSpecialGiftsOnlyOnReceipts)
{
    // Must come before the first QDateTime: the dates below are local times and have to be worked
    // out in the zone under test.
    ScopedTimeZone zone(GetParam());
    const RowId ann = addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"));
    const RowId special = addDonor(QStringLiteral("Special Donation"), QStringLiteral("Collective Offering"));
    // Local times: the last minutes of 2024 and the first of 2025, whatever the zone.
    addGift(ann, QDateTime(QDate(2024, 12, 31), QTime(23, 50)), 31.12);
    // In Los Angeles the 23:50 gift is already 07:50 on 1 January in UTC, and in Tokyo this one is
    // still 15:10 on 31 December. A year cut at UTC midnight would therefore misplace one of the
    // two in either zone.
    addGift(ann, QDateTime(QDate(2025, 1, 1), QTime(0, 10)), 1.01);
    addGift(ann, QDateTime(QDate(2025, 6, 1), QTime(12, 0)), 6.01);
    addGift(special, QDateTime(QDate(2025, 3, 1), QTime(12, 0)), 99.0, true);

    const GivingStore store(db());
    EXPECT_EQ(amounts(store.watchStatementDonations(&m_owner, 2024)), QList<double>{31.12});
    // Newest first: June before January. The special gift of March is absent here and sits between
    // them in the receipts list below.
    EXPECT_EQ(amounts(store.watchStatementDonations(&m_owner, 2025)), (QList<double>{6.01, 1.01}));
    EXPECT_EQ(amounts(store.watchReceiptDonations(&m_owner, 2025)), (QList<double>{6.01, 99.0, 1.01}));
    EXPECT_EQ(amounts(store.watchReceiptDonations(&m_owner, 2024)), QList<double>{31.12});
}

INSTANTIATE_TEST_SUITE_P(WestAndEastOfUtc, GivingStoreZones,
                         ::testing::Values("America/Los_Angeles", "Asia/Tokyo", "Pacific/Auckland"));

TEST_F(GivingStoreTest, MarkingAReceiptChangesOnlyThatFlagAndReDelivers)
{
    const RowId ann = addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"));
    addGift(ann, QDateTime(QDate(2025, 3, 1), QTime(12, 0)), 10.0);
    addGift(ann, QDateTime(QDate(2025, 3, 2), QTime(12, 0)), 20.0);
    auto *query = GivingStore(db()).watchReceiptDonations(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(query, 1));
    // A copy, so it keeps the values as first read when the query delivers again. Newest first
    // puts the gift of 1 March last.
    const Donation read = query->value()->last().donation; // the 10.00 gift, as the page read it

    // A deposit made after the page read the row must survive the receipt.
    await(DonationStore(db()).markDonationDeposited(read.id, true));
    EXPECT_TRUE(await(GivingStore(db()).markReceiptGenerated(read.id)));
    settle();

    const QList<Donation> stored = await(DonationStore(db()).getAllDonations());
    ASSERT_EQ(stored.size(), 2);
    for (const Donation &d : stored) {
        // One condition serves both flags, since the same gift was deposited and then receipted;
        // the 20.00 gift must have neither.
        const bool marked = d.id == read.id;
        EXPECT_EQ(d.receiptGenerated, marked) << d.amount;
        EXPECT_EQ(d.deposited, marked) << d.amount;
    }
    // The page sees the change without asking again.
    EXPECT_TRUE(query->value()->last().donation.receiptGenerated);
    // Only two gifts exist, so this id matches no row and the call reports false.
    EXPECT_FALSE(await(GivingStore(db()).markReceiptGenerated(read.id + 100)));
}

} // namespace
