/*
 * Checks what may still change on a donation once it is in a bank deposit. The set-up stores one
 * donation and deposits it, and the tests then send edited copies of that row, or a delete,
 * through the donation store. Changes to amount, fund or method and the delete are refused, while
 * notes and the receipt flag are written. Deleting the deposit through the deposit store lifts the
 * lock, and two tests go on past that step with the freed donation.
 */
#include "data/database/database_test_support.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"

namespace qf::test {
namespace {

// A deposit's total is built from its donations' amounts, funds and methods:
// the store refuses what would break it, inside the write's transaction.
class DonationLockTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        await(db().open());
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        const RowId donorId = await(DonorStore(db()).insertDonor(donor));
        DonationsCompanion form;
        form.donorId = donorId;
        form.amount = 40.0;
        // The trailing space matters: a later test changes the method to the same word without it
        // and expects a refusal.
        form.method = QStringLiteral("Check ");
        form.donationDate = QDateTime(QDate(2025, 3, 2), QTime(10, 0));
        m_id = await(DonationStore(db()).insertDonation(form));
        // The watch supplies the donation rows with their donors that createBankDeposit takes. Its
        // value is dereferenced below, so the first delivery has to arrive before that.
        auto *undeposited = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025);
        EXPECT_TRUE(waitForDeliveries(undeposited, 1));
        m_depositId = await(DepositStore(db()).createBankDeposit(QStringLiteral("Checking"),
                                                                 QDateTime(QDate(2025, 3, 3), QTime()), {},
                                                                 {}, *undeposited->value()));
        // Read after the deposit is made, so this copy carries the deposited flag. The tests edit
        // copies of it.
        m_stored = await(DonationStore(db()).getAllDonations()).first();
    }

    RowId m_id = 0;
    RowId m_depositId = 0;
    Donation m_stored;
};

TEST_F(DonationLockTest, DeleteOfDepositedDonationFailsWithDepositNumber)
{
    EXPECT_EQ(await(DonationStore(db()).depositIdForDonation(m_id)), std::optional<RowId>(m_depositId));
    // The number is padded with zeros to six digits, so deposit 1 reads DEP-000001. The whole
    // message is compared, so a change of wording in the store has to be made here too.
    const std::string expected =
        QStringLiteral("This donation is part of bank deposit DEP-%1 and cannot be deleted. "
                       "Delete the deposit first.")
            .arg(m_depositId, 6, 10, QLatin1Char('0'))
            .toStdString();
    EXPECT_EQ(failureOf(DonationStore(db()).deleteDonation(m_id)), expected);
    EXPECT_EQ(await(DonationStore(db()).getAllDonations()).size(), 1);
}

TEST_F(DonationLockTest, AmountFundOrMethodChangeFailsOtherFieldsPass)
{
    // Starts from a fresh copy of the stored row on each call, so one edit can't carry over into
    // the next. The result is the error text, or an empty string when the write went through.
    const auto changed = [this](auto change) {
        Donation row = m_stored;
        change(row);
        return failureOf(DonationStore(db()).updateDonation(row));
    };
    // 40.001 rounds to the same cents as 40.00 and is refused all the same, so the check must not
    // round first.
    EXPECT_NE(changed([](Donation &d) { d.amount = 40.001; }), "");
    EXPECT_NE(changed([](Donation &d) { d.fund = QStringLiteral("Missions"); }), "");
    EXPECT_NE(changed([](Donation &d) { d.method = QStringLiteral("Check"); }),
              ""); // trimmed is still a change
    EXPECT_EQ(changed([](Donation &d) {
                  d.receiptGenerated = true;
                  d.notes = QStringLiteral("thank-you sent");
              }),
              "");
    // Reads the row back to see that the refused edits left nothing behind while the accepted one
    // was stored.
    const Donation after = await(DonationStore(db()).getAllDonations()).first();
    EXPECT_EQ(after.amount, 40.0);
    EXPECT_EQ(after.method, QStringLiteral("Check "));
    EXPECT_TRUE(after.receiptGenerated);
}

TEST_F(DonationLockTest, SavingAnOlderCopyKeepsTheStoredDepositedFlag)
{
    // A dialog opened before the deposit holds deposited = 0.
    Donation older = m_stored;
    older.deposited = false;
    older.notes = QStringLiteral("read before the deposit");
    // An outdated flag is no reason to refuse the save: the notes are written and the flag in the
    // database wins over the one in the copy.
    EXPECT_EQ(failureOf(DonationStore(db()).updateDonation(older)), "");
    Donation after = await(DonationStore(db()).getAllDonations()).first();
    EXPECT_TRUE(after.deposited);
    EXPECT_EQ(after.notes, OptionalText(QStringLiteral("read before the deposit")));
    EXPECT_EQ(await(DonationStore(db()).depositIdForDonation(m_id)), std::optional<RowId>(m_depositId));

    // And the other way: a copy read while it was deposited does not mark it
    // deposited again once the deposit is gone.
    await(DepositStore(db()).deleteBankDeposit(m_depositId));
    // This copy still says deposited, while the delete above has cleared the flag in the database.
    after.notes = QStringLiteral("read while deposited");
    EXPECT_EQ(failureOf(DonationStore(db()).updateDonation(after)), "");
    const Donation freed = await(DonationStore(db()).getAllDonations()).first();
    EXPECT_FALSE(freed.deposited);
    EXPECT_EQ(freed.notes, OptionalText(QStringLiteral("read while deposited")));
}

TEST_F(DonationLockTest, DeletingTheDepositUnlocksTheDonation)
{
    await(DepositStore(db()).deleteBankDeposit(m_depositId));
    EXPECT_EQ(await(DonationStore(db()).depositIdForDonation(m_id)), std::nullopt);
    EXPECT_EQ(await(DonationStore(db()).deleteDonation(m_id)), 1);
}

} // namespace
} // namespace qf::test
