// The import store: one transaction per import (gifts, the donors, funds and
// categories it creates, the batch, the remembered layout and the log entry),
// transaction ids never stored twice, and an undo that removes exactly its
// batch and is refused while a deposit holds one of its gifts.

#include "data/database/database_test_support.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/import_store.h"

namespace qf::test {
namespace {

// Each test starts with one donor, Ada, and one gift typed for her, with no funds or categories.
// The totals expected below include these two rows: after the sample plan is stored there are four
// gifts and two donors.
class ImportStoreTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ada");
        donor.lastName = QStringLiteral("Lovelace");
        m_ada = await(DonorStore(db()).insertDonor(donor));
        // Typed by hand before any import.
        DonationsCompanion gift;
        // Fund and method are left unset, so the stored row shows the defaults; the reference test
        // finds the method Cash on it. Its day, 1 March, is one before that of the imported gifts.
        gift.donorId = m_ada;
        gift.amount = 10.0;
        gift.donationDate = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
        m_handGift = await(DonationStore(db()).insertDonation(gift));
    }

    // A gift names its giver in one of two ways: the id of a stored donor, or the position of a
    // new one in the plan's newDonors, where -1 means none. An empty transaction id is turned into
    // no id at all.
    static ImportGift gift(double amount, const QString &externalId, std::optional<RowId> donor,
                           int newDonor = -1)
    {
        ImportGift g;
        g.donorId = donor;
        g.newDonorIndex = newDonor;
        g.amount = amount;
        g.fund = QStringLiteral("Missions");
        g.method = QStringLiteral("Online");
        // Points at the first entry of the plan's newCategories. A plan that clears that list has
        // to set this to -1 in its gifts, as the undo test does.
        g.newCategoryIndex = 0;
        g.externalId = externalId.isEmpty() ? OptionalText() : OptionalText(externalId);
        g.date = QDateTime(QDate(2025, 3, 2), QTime(14, 30));
        return g;
    }

    ImportPlan plan() const
    {
        ImportPlan p;
        p.kind = QStringLiteral("Gifts");
        p.fileName = QStringLiteral("giving-week-9.csv");
        p.newFunds = {QStringLiteral("Missions")};
        p.newCategories = {QStringLiteral("Online Giving")};
        DonorsCompanion grace;
        grace.firstName = QStringLiteral("Grace");
        grace.lastName = QStringLiteral("Hopper");
        grace.email = OptionalText(QStringLiteral("grace@example.org"));
        p.newDonors = {grace};
        // The amounts add up to 25 + 40.5 + 12.25 = 77.75. The second and third gifts share new
        // donor 0, so one donor is created for both, and the third has no transaction id.
        p.gifts = {gift(25.0, QStringLiteral("T-1"), m_ada),
                   gift(40.5, QStringLiteral("T-2"), std::nullopt, 0),
                   gift(12.25, QString(), std::nullopt, 0)};
        p.layoutKey = QStringLiteral("date|name|amount");
        p.layoutMapping = QStringLiteral("{\"amount\":2}");
        p.logEntry.module = QStringLiteral("Import");
        p.logEntry.action = QStringLiteral("Import Gifts");
        // Written before anything is stored, so it tells what the plan holds. If the commit skips
        // gifts, the store adds to this text.
        p.logEntry.details = OptionalText(QStringLiteral("3 gifts"));
        p.logEntry.userName = OptionalText(QStringLiteral("Tess Treasurer"));
        return p;
    }

    // Reads the first column of the first row, so the statement must return at least one row, as
    // count(*) without grouping does.
    qint64 count(const QString &sql) { return await(db().customSelect(sql)).value(0).value(0).toLongLong(); }

    static ActivityLogsCompanion undoEntry()
    {
        ActivityLogsCompanion entry;
        entry.module = QStringLiteral("Import");
        entry.action = QStringLiteral("Undo Import");
        return entry;
    }

    RowId m_ada = 0;
    RowId m_handGift = 0;
};

TEST_F(ImportStoreTest, CommitStoresThePlanWithItsBatchLayoutAndOneLogEntry)
{
    const ImportOutcome outcome = await(ImportStore(db()).commitImport(plan()));
    EXPECT_EQ(outcome.giftsStored, 3);
    EXPECT_EQ(outcome.donorsCreated, 1);
    EXPECT_EQ(outcome.giftsSkipped, 0);
    EXPECT_DOUBLE_EQ(outcome.totalAmount, 77.75);

    const QList<Donation> gifts = await(DonationStore(db()).getAllDonations());
    ASSERT_EQ(gifts.size(), 4);
    const QList<Category> categories = await(FundCategoryStore(db()).getAllCategories());
    ASSERT_EQ(categories.size(), 1);
    int imported = 0;
    for (const Donation &donation : gifts) {
        // The gift typed by hand must be left alone by the import: it has no batch, and it is kept
        // out of the count of imported ones.
        if (donation.id == m_handGift) {
            EXPECT_FALSE(donation.importBatchId.has_value());
            continue;
        }
        ++imported;
        EXPECT_EQ(donation.importBatchId, std::optional<RowId>(outcome.batchId));
        EXPECT_EQ(donation.categoryId, std::optional<RowId>(categories.first().id));
        EXPECT_EQ(donation.fund, "Missions");
        EXPECT_FALSE(donation.deposited);
        EXPECT_EQ(donation.donationDate, QDateTime(QDate(2025, 3, 2), QTime(14, 30)));
    }
    EXPECT_EQ(imported, 3);

    const QList<Donor> donors = await(DonorStore(db()).getAllDonors());
    ASSERT_EQ(donors.size(), 2);
    // Finds Grace at either place, so the test does not rest on the order in which donors are
    // listed.
    const Donor &grace = donors.at(1).firstName == "Grace" ? donors.at(1) : donors.at(0);
    EXPECT_EQ(grace.importBatchId, std::optional<RowId>(outcome.batchId));
    // Both gifts that named new donor 0, 40.50 and 12.25, have to end up with the one row created
    // for her.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations WHERE donor_id = %1").arg(grace.id)), 2);
    EXPECT_EQ(await(FundCategoryStore(db()).getAllFunds()).size(), 1);

    const QList<ImportBatch> batches = await(ImportStore(db()).getImportBatches());
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].fileName, "giving-week-9.csv");
    EXPECT_EQ(batches[0].giftCount, 3);
    EXPECT_EQ(batches[0].donorCount, 1);
    EXPECT_DOUBLE_EQ(batches[0].totalAmount, 77.75);
    EXPECT_EQ(batches[0].userName, OptionalText(QStringLiteral("Tess Treasurer")));
    EXPECT_EQ(await(ImportStore(db()).findLayoutMapping(QStringLiteral("date|name|amount"))),
              std::optional<QString>(QStringLiteral("{\"amount\":2}")));
    // A key that was never stored gives no value instead of an error.
    EXPECT_EQ(await(ImportStore(db()).findLayoutMapping(QStringLiteral("other"))), std::nullopt);

    const auto log = await(db().customSelect(QStringLiteral("SELECT action, user_name FROM activity_logs")));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toString(), "Import Gifts");
    EXPECT_EQ(log[0][1].toString(), "Tess Treasurer");
}

TEST_F(ImportStoreTest, ATransactionIdIsNeverStoredTwice)
{
    await(ImportStore(db()).commitImport(plan()));
    // The funds and donors made by the first import are not asked for again. The new category
    // stays in the plan because gift() refers to position 0 of that list.
    ImportPlan again = plan();
    again.newFunds.clear();
    again.newDonors.clear();
    // T-1 was stored by the first import. T-9 is new but comes twice in the same plan, so its
    // first copy is stored and its second skipped: one stored, two skipped. An id is thus checked
    // against the gifts of its own plan as well as against older ones.
    again.gifts = {gift(25.0, QStringLiteral("T-1"), m_ada), gift(25.0, QStringLiteral("T-9"), m_ada),
                   gift(25.0, QStringLiteral("T-9"), m_ada)};
    const ImportOutcome outcome = await(ImportStore(db()).commitImport(again));
    EXPECT_EQ(outcome.giftsStored, 1);
    EXPECT_EQ(outcome.giftsSkipped, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations WHERE external_id = 'T-9'")), 1);
    // Its entry says what was stored, not what the review counted.
    const auto log =
        await(db().customSelect(QStringLiteral("SELECT details FROM activity_logs ORDER BY id")));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1][0].toString().endsWith("; 2 imported before were skipped, so 1 ($25.00) were stored"))
        << log[1][0].toString().toStdString();
    // The second layout write replaces the first.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM import_layouts")), 1);
}

TEST_F(ImportStoreTest, AFailureStoresNothing)
{
    ImportPlan broken = plan();
    // The plan has one new donor, so position 7 does not exist. It comes last, after three gifts
    // that are fine, so those and all that was created for them have to be taken back too. The
    // message counts gifts from 1, hence gift 4.
    broken.gifts << gift(5.0, QStringLiteral("T-3"), std::nullopt, /*newDonor=*/7);
    EXPECT_EQ(failureOf(ImportStore(db()).commitImport(broken)), "Gift 4 of the import has no donor.");
    // The single gift and donor left are Ada and her typed gift. The other tables must be empty,
    // the activity log included: a failed import leaves no entry.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donors")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM funds")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM categories")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM import_batches")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM import_layouts")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM activity_logs")), 0);
}

TEST_F(ImportStoreTest, UndoRemovesExactlyItsBatchAndAllowsTheFileAgain)
{
    const RowId first = await(ImportStore(db()).commitImport(plan())).batchId;
    ImportPlan other = plan();
    // This plan creates nothing of its own: it uses Ada, a stored donor, and no category, so
    // undoing the first import must leave its one gift whole.
    other.newFunds.clear();
    other.newCategories.clear();
    other.newDonors.clear();
    other.gifts = {gift(99.0, QStringLiteral("T-50"), m_ada)};
    other.gifts[0].newCategoryIndex = -1;
    const RowId second = await(ImportStore(db()).commitImport(other)).batchId;

    await(ImportStore(db()).undoImport(first, undoEntry()));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations WHERE import_batch_id = %1").arg(first)),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations")), 2); // the hand gift and T-50
    const QList<Donor> donors = await(DonorStore(db()).getAllDonors());
    // Grace goes because the import created her. Ada stays although T-1 was hers, as she was there
    // before it.
    ASSERT_EQ(donors.size(), 1);
    EXPECT_EQ(donors[0].id, m_ada);
    // Funds and categories it created stay: other gifts may use them by now.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM funds")), 1);

    const QList<ImportBatch> batches = await(ImportStore(db()).getImportBatches());
    // An undone batch is not deleted but stays in the list with the time of its undo, and only the
    // first of the two has one.
    ASSERT_EQ(batches.size(), 2);
    for (const ImportBatch &batch : batches)
        EXPECT_EQ(batch.undoneAt.isValid(), batch.id == first) << batch.id;
    EXPECT_EQ(failureOf(ImportStore(db()).undoImport(first, undoEntry())),
              "This import cannot be undone: it was undone before.");
    // The refused second undo writes no entry, so only the one that succeeded is in the log.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM activity_logs WHERE action = 'Undo Import'")), 1);

    // Its transaction ids are free again.
    EXPECT_EQ(await(ImportStore(db()).commitImport(plan())).giftsStored, 3);
    // T-50 comes from the other import, which was not undone. The typed gift and the third gift of
    // the plan have no transaction id and add nothing to the set.
    EXPECT_EQ(await(ImportStore(db()).loadReference()).externalIds,
              (QSet<QString>{QStringLiteral("T-1"), QStringLiteral("T-2"), QStringLiteral("T-50")}));
    (void)second;
}

TEST_F(ImportStoreTest, UndoIsRefusedWhileAGiftIsDepositedOrACreatedDonorHasOtherGifts)
{
    const RowId batch = await(ImportStore(db()).commitImport(plan())).batchId;
    // Checks the reason and that a refusal changes nothing: four gifts, two donors, and only the
    // log entry of the import itself. Each case below has to keep these numbers, so it may alter
    // rows but not add or remove gifts or donors.
    const auto refusedKeepsEverything = [&](const std::string &expected) {
        EXPECT_EQ(failureOf(ImportStore(db()).undoImport(batch, undoEntry())), expected);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations")), 4);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donors")), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM activity_logs")), 1);
    };

    // A deposit item alone (the flag cleared by hand) still counts.
    await(db().customStatement(
        QStringLiteral("INSERT INTO bank_deposit_items (bank_deposit_id, donation_id, created_at) "
                       "SELECT 1, id, 0 FROM donations WHERE external_id = 'T-2'")));
    refusedKeepsEverything("This import cannot be undone: 1 of its gifts is in a bank deposit.");
    await(db().customStatement(QStringLiteral("DELETE FROM bank_deposit_items")));
    // The reverse case: no deposit item, only the flag, on all three gifts. Either sign is enough
    // for a refusal, and the sentence changes from one gift to several.
    await(db().customStatement(QStringLiteral("UPDATE donations SET deposited = 1 WHERE import_batch_id = ?"),
                               {qlonglong(batch)}));
    refusedKeepsEverything("This import cannot be undone: 3 of its gifts are in a bank deposit.");
    // Cleared so that the donor is the only thing left that can stop the undo.
    await(db().customStatement(QStringLiteral("UPDATE donations SET deposited = 0")));

    // A gift typed by hand for a donor the import created.
    await(db().customStatement(QStringLiteral("UPDATE donations SET donor_id = (SELECT id FROM donors WHERE "
                                              "first_name = 'Grace') WHERE id = ?"),
                               {qlonglong(m_handGift)}));
    refusedKeepsEverything("This import cannot be undone: the donor Grace Hopper it created has gifts that "
                           "were not part of it.");
}

TEST_F(ImportStoreTest, ReferenceLeavesOutTheSpecialDonorAndReadsGiftsAroundTheRange)
{
    // Makes sure the special donor has a row; without it, finding only Ada below would prove
    // nothing.
    await(DonorStore(db()).getOrCreateSpecialDonationDonor());
    DonationsCompanion late;
    late.donorId = m_ada;
    late.amount = 7.0;
    late.donationDate = QDateTime(QDate(2025, 6, 1), QTime(9, 0));
    await(DonationStore(db()).insertDonation(late));

    // The range starts at midnight on 2 March. The typed gift of 1 March, 9:00, is 15 hours
    // earlier and so falls within the margin.
    const ImportReference reference = await(ImportStore(db()).loadReference(
        QDateTime(QDate(2025, 3, 2), QTime(0, 0)), QDateTime(QDate(2025, 3, 5), QTime(0, 0))));
    ASSERT_EQ(reference.donors.size(), 1);
    EXPECT_EQ(reference.donors[0].id, m_ada);
    ASSERT_EQ(reference.gifts.size(), 1); // 1 March is within the day of margin; 1 June is not
    EXPECT_EQ(reference.gifts[0].id, m_handGift);
    EXPECT_EQ(reference.gifts[0].method, "Cash");
    // Without a range no stored gifts are read at all, though the donors and transaction ids still
    // are.
    EXPECT_TRUE(await(ImportStore(db()).loadReference()).gifts.isEmpty());

    // Each gift's day is its local one: 11:30 pm in Chicago is already the
    // next day in UTC.
    DonationsCompanion evening;
    evening.donorId = m_ada;
    evening.amount = 8.0;
    evening.donationDate = QDateTime(QDate(2025, 6, 1), QTime(23, 30));
    const RowId eveningId = await(DonationStore(db()).insertDonation(evening));
    // Start and end are the same midnight, so it is the margin alone that brings in the two gifts
    // of 1 June, at 9:00 and at 23:30.
    const QList<ImportReference::StoredGift> june = await(ImportStore(db()).loadStoredGifts(
        QDateTime(QDate(2025, 6, 2), QTime(0, 0)), QDateTime(QDate(2025, 6, 2), QTime(0, 0))));
    QHash<RowId, QDate> days;
    for (const ImportReference::StoredGift &gift : june)
        days.insert(gift.id, gift.day);
    // Looking up an id that was not returned gives an invalid date, so this fails both when the
    // gift is left out and when it is put on 2 June.
    EXPECT_EQ(days.value(eveningId), QDate(2025, 6, 1));
    EXPECT_EQ(days.size(), 2); // 1 June 9 am, within the day of margin, too
}

} // namespace
} // namespace qf::test
