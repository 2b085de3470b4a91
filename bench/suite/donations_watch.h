#pragma once

#include "data/database/app_database.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <memory>

namespace qf::bench {

// The donations page's subscription without the page: the program's year
// query (donations joined with donors for one fiscal year) on its own
// AppDatabase, as the page will hold it.
class DonationsYearWatch final
{
public:
    // How the query follows a write: the program's own way (the saved row is
    // patched into the last result) or, for comparison, by reading the whole
    // year again as it did before.
    enum class Delivery { Patched, FullReRun };

    // Opens the database and waits for the first delivery.
    DonationsYearWatch(const QString &databasePath, int year, Delivery delivery = Delivery::Patched);
    ~DonationsYearWatch();

    AppDatabase &database() { return *m_database; }
    qsizetype rowCount() const { return m_rowCount; }

    // Saves one donation dated in the year and waits for the query's next
    // result; returns the seconds from the insert's commit to that result.
    double insertAndAwaitDelivery();

private:
    using Clock = std::chrono::steady_clock;

    std::unique_ptr<AppDatabase> m_database;
    QObject m_owner;
    LiveQuery<QList<DonationWithDonor>> *m_query = nullptr;
    int m_year = 0;
    RowId m_donorId = 0;
    qsizetype m_rowCount = 0;
    Clock::time_point m_deliveredAt;
    std::atomic<Clock::rep> m_committedAt = 0;
};

} // namespace qf::bench
