/*
 * Checks that the donation and deposit stores return the same donation and donor pairs, in the
 * same order, as an inner join run directly in SQL. A test fills the database, takes the result of
 * a watching query or a one-time read, and hands the rows to a shared comparison. That comparison
 * runs its own join with WHERE text given by the test, so the text and the store's filter have to
 * be kept in step.
 */
#include "data/database/database_test_support.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"

using namespace qf;
using namespace qf::test;

namespace {

// Donations joined with their donors as SQL itself joins them, newest first:
// the reference the program's own reading must match row for row.
QList<QPair<RowId, RowId>> joinedInSql(AppDatabase &db, const QString &where, const QVariantList &arguments)
{
    // `where` is pasted into the statement and may hold a further join as well as a condition, so
    // it stands before ORDER BY. Values belong in `arguments`, which are bound to its question
    // marks.
    QList<QPair<RowId, RowId>> ids;
    for (const QVariantList &row :
         await(db.customSelect(QStringLiteral("SELECT donations.id, donors.id FROM donations INNER JOIN "
                                              "donors ON donors.id = donations.donor_id %1 "
                                              "ORDER BY donations.donation_date DESC, donations.id DESC")
                                   .arg(where),
                               arguments)))
        ids.append({row.at(0).toLongLong(), row.at(1).toLongLong()});
    return ids;
}

class JoinedRowsTest : public DatabaseTest
{
protected:
    // `donorCount` donors with three gifts each in 2025 (distinct days, so the
    // order is fixed by date), and one gift whose donor row has been removed.
    void addDonorsWithGifts(int donorCount)
    {
        QList<QPair<QString, QVariantList>> statements;
        // Odd ids get a family name and even ids NULL; expectMatchesSql() relies on this and on
        // the numbered first names.
        for (int i = 1; i <= donorCount; ++i) {
            statements.append({QStringLiteral("INSERT INTO donors (id, first_name, last_name, family_name, "
                                              "created_at) VALUES (?, ?, ?, ?, 0)"),
                               {i, QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i),
                                i % 2 ? QVariant(QStringLiteral("Family%1").arg(i)) : QVariant()}});
        }
        // Gifts are one hour apart, so no two share a time. The largest set, 1350 gifts, ends in
        // early March, well inside 2025.
        const qint64 start = QDateTime(QDate(2025, 1, 5), QTime(10, 0)).toSecsSinceEpoch();
        int gift = 0;
        for (int round = 0; round < 3; ++round) {
            // The multiplier 7 shares no factor with 3, 250 or 450, so a round gives each donor
            // exactly one gift, but not in id order: with three donors, round 0 runs through
            // donors 2, 3 and 1. A donorCount divisible by 7 would break this.
            for (int i = 1; i <= donorCount; ++i, ++gift) {
                statements.append({QStringLiteral("INSERT INTO donations (donor_id, amount, fund, method, "
                                                  "donation_date, created_at) VALUES (?, ?, ?, ?, ?, 0)"),
                                   {(i * 7 + round) % donorCount + 1, 1.0 + gift,
                                    round ? QStringLiteral("General") : QStringLiteral("Missions Fund"),
                                    gift % 3 ? QStringLiteral("Cash") : QStringLiteral("Check"),
                                    start + qint64(gift) * 3600}});
            }
        }
        // Dated half an hour after the first gift, so it lies in 2025 like the others and the year
        // filter can't be what leaves it out.
        statements.append({QStringLiteral("INSERT INTO donations (donor_id, amount, donation_date, "
                                          "created_at) VALUES (?, 5.0, ?, 0)"),
                           {donorCount + 1000, start + 1800}});
        await(db().customStatementsInTransaction(statements));
    }

    template <typename T> QList<T> delivered(LiveQuery<QList<T>> *query)
    {
        EXPECT_TRUE(waitForDeliveries(query, 1));
        // A query without a value yields an empty list here, so the caller's size checks fail
        // instead of a missing value being read.
        return query->value().value_or(QList<T>());
    }

    void expectMatchesSql(const QList<DonationWithDonor> &rows, const QString &where,
                          const QVariantList &arguments = {})
    {
        QList<QPair<RowId, RowId>> ids;
        for (const DonationWithDonor &row : rows) {
            ids.append({row.donation.id, row.donor->id});
            // The donor shown is the donation's own, with its stored names.
            EXPECT_EQ(row.donor->id, row.donation.donorId);
            EXPECT_EQ(row.donor->firstName, QStringLiteral("First%1").arg(row.donor->id));
            EXPECT_EQ(row.donor->familyName.has_value(), row.donor->id % 2 == 1);
        }
        EXPECT_EQ(ids, joinedInSql(db(), where, arguments));
    }
};

} // namespace

// Few donors are looked up one by one, many are read in one pass; both must
// give exactly the inner join, the gift of a missing donor left out.
TEST_F(JoinedRowsTest, DonationsWithDonorsMatchTheSqlJoinForFewAndManyDonors)
{
    for (int donorCount : {3, 450}) {
        SCOPED_TRACE(donorCount);
        // Donors are inserted with fixed ids from 1 up, so the rows of the first pass must go
        // before the second can insert its own.
        await(db().customStatement(QStringLiteral("DELETE FROM donations")));
        await(db().customStatement(QStringLiteral("DELETE FROM donors")));
        addDonorsWithGifts(donorCount);

        const QList<DonationWithDonor> year =
            delivered(DonationStore(db()).watchDonationsWithDonorsForYear(&m_owner, 2025));
        EXPECT_EQ(year.size(), 3 * donorCount);
        expectMatchesSql(year, {});
        expectMatchesSql(delivered(DonationStore(db()).watchDonationsWithDonors(&m_owner)), {});
        expectMatchesSql(delivered(DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025)),
                         QStringLiteral("WHERE donations.deposited = 0"));
        expectMatchesSql(delivered(DonationStore(db()).watchDonationsWithDonorsForDonor(&m_owner, 2)),
                         QStringLiteral("WHERE donations.donor_id = ?"), {2});
        // Texts repeated down a column read back exactly, row by row.
        const QList<QVariantList> stored = await(db().customSelect(
            QStringLiteral(
                "SELECT fund, method FROM donations WHERE donor_id <= ? ORDER BY donation_date DESC"),
            {donorCount}));
        // The donor_id bound leaves out the gift of the missing donor, whose id is donorCount +
        // 1000, without a join. The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(stored.size(), year.size());
        for (qsizetype i = 0; i < year.size(); ++i) {
            EXPECT_EQ(year[i].donation.fund, stored[i].at(0).toString());
            EXPECT_EQ(year[i].donation.method, stored[i].at(1).toString());
        }
    }
}

TEST_F(JoinedRowsTest, DepositDonationsComeWithTheirDonors)
{
    addDonorsWithGifts(250);
    const QList<DonationWithDonor> year =
        delivered(DonationStore(db()).watchDonationsWithDonorsForYear(&m_owner, 2025));
    ASSERT_EQ(year.size(), 750);
    const RowId depositId = await(DepositStore(db()).createBankDeposit(
        QStringLiteral("Checking"), QDateTime(QDate(2025, 3, 1), QTime(9, 0)), {}, {}, year));
    const QList<DonationWithDonor> deposited = await(DepositStore(db()).getDonationsForDeposit(depositId));
    expectMatchesSql(
        deposited,
        QStringLiteral("INNER JOIN bank_deposit_items ON bank_deposit_items.donation_id = donations.id "
                       "WHERE bank_deposit_items.bank_deposit_id = ?"),
        {depositId});
    // The comparison above reads the same item rows on both sides and would also match if some
    // gifts had not reached the deposit; the count shows that all 750 did.
    EXPECT_EQ(deposited.size(), year.size());
}
