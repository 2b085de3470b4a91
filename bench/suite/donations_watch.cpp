/*
 * Measures the time from a donation's commit to the next result of a live year query. The
 * constructor opens the database, picks a donor and waits for the first delivery, so later inserts
 * start from a loaded result. Each insert stamps its commit on the database thread, hence the
 * atomic, while the delivery callback stamps the arrival; the difference is the returned time.
 */
#include "donations_watch.h"

#include "bench_context.h"
#include "data/database/app_database_jobs.h"
#include "data/stores/donation_store.h"
#include "data/stores/joined_queries.h"
#include "event_wait.h"

#include <QFuture>

namespace qf::bench {

DonationsYearWatch::DonationsYearWatch(const QString &databasePath, int year, Delivery delivery)
    : m_year(year)
{
    m_database = std::make_unique<AppDatabase>(benchDatabaseOptions(databasePath));
    m_database->open().waitForFinished();
    const QList<QVariantList> donor =
        m_database
            ->customSelect(QStringLiteral("SELECT id FROM donors WHERE active_donor = 1 ORDER BY id LIMIT 1"))
            .result();
    // The inserted donations need an existing donor to refer to.
    if (donor.isEmpty())
        throw std::runtime_error("the generated database has no active donor");
    m_donorId = donor.first().first().toLongLong();

    if (delivery == Delivery::Patched) {
        m_query = DonationStore(*m_database).watchDonationsWithDonorsForYear(&m_owner, year);
    } else {
        const joined::DonationList list{{}, {}, year};
        m_query = m_database->watch<QList<DonationWithDonor>>(
            &m_owner, joined::donationTables(),
            [list](DbContext &c) { return joined::donationsWithDonors(c, list); });
    }
    m_query->onDelivered([this](const QList<DonationWithDonor> &rows) {
        m_deliveredAt = Clock::now();
        m_rowCount = rows.size();
    });
    QString failure;
    m_query->onFailed([&failure](const QString &message) { failure = message; });
    waitUntil([&] { return m_query->deliveryCount() > 0 || !failure.isEmpty(); }, "the first delivery");
    // The handler refers to a local string, so it must be removed before the constructor returns.
    m_query->onFailed({});
    if (!failure.isEmpty())
        throw std::runtime_error("the donations query failed: " + failure.toStdString());
}

DonationsYearWatch::~DonationsYearWatch()
{
    // The query is still null if the constructor's body never reached it.
    if (m_query)
        m_query->cancel();
}

double DonationsYearWatch::insertAndAwaitDelivery()
{
    DonationsCompanion donation;
    donation.donorId = m_donorId;
    donation.amount = 25.0;
    donation.fund = QStringLiteral("General");
    donation.method = QStringLiteral("Cash");
    donation.donationDate = QDateTime(QDate(m_year, 6, 14), QTime(10, 30));

    // Read before the insert starts, so its delivery cannot already be included in the count.
    const int deliveredBefore = m_query->deliveryCount();
    // Zero stands for no commit seen in this call and clears the previous stamp.
    m_committedAt = 0;
    // A synchronous continuation runs on the database thread the moment the
    // insert's result is set, which is right after its commit.
    QFuture<void> stamped =
        DonationStore(*m_database).insertDonation(donation).then(QtFuture::Launch::Sync, [this](RowId) {
            m_committedAt = Clock::now().time_since_epoch().count();
        });
    waitUntil(
        [&] {
            // The second condition ends the wait when the insert failed: its continuation is
            // skipped, the stamp stays zero and no delivery would follow.
            return m_query->deliveryCount() > deliveredBefore || (stamped.isFinished() && m_committedAt == 0);
        },
        "the donations page's next result");
    stamped.waitForFinished(); // rethrows a failed insert
    if (m_committedAt == 0)
        throw std::runtime_error("the donation was not saved");
    const Clock::time_point committed{Clock::duration(m_committedAt.load())};
    return std::chrono::duration<double>(m_deliveredAt - committed).count();
}

} // namespace qf::bench
