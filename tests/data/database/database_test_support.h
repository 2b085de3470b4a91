#pragma once

#include "data/database/app_database.h"
#include "data/settings/installation_settings.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "support/temp_app_dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFuture>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

// Waits for a future on the test thread and returns its result; a failed
// operation rethrows its exception here.
template <typename T> T await(QFuture<T> future)
{
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>)
        return future.result();
}

// The text of the error an operation failed with ("" when it succeeded).
template <typename T> std::string failureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            (void)future.result();
    } catch (const std::exception &e) {
        return e.what();
    }
    return {};
}

template <typename Q> bool waitForDeliveries(Q *query, int count, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return query->deliveryCount() >= count; }, timeoutMs);
}

// Steps of the randomized live-figure tests: a deposit of up to four of the
// year's undeposited gifts, chosen as the bank deposits page offers them, and
// the undoing of one of the deposits made.
template <typename Random>
void depositSomeGifts(AppDatabase &database, int year, Random &random, QList<RowId> &deposits)
{
    QObject owner;
    auto *available = DonationStore(database).watchUndepositedDonationsWithDonors(&owner, year);
    ASSERT_TRUE(waitForDeliveries(available, 1));
    const QList<DonationWithDonor> chosen = available->value()->mid(0, int(random() % 4) + 1);
    if (!chosen.isEmpty())
        deposits << await(DepositStore(database).createBankDeposit(
            QStringLiteral("Checking"), QDateTime(QDate(year, 6, 1), QTime()), {}, {}, chosen));
}

template <typename Random> void undoSomeDeposit(AppDatabase &database, Random &random, QList<RowId> &deposits)
{
    if (!deposits.isEmpty())
        await(
            DepositStore(database).deleteBankDeposit(deposits.takeAt(qsizetype(random() % deposits.size()))));
}

// A database file in a fresh temporary application-support folder.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No installation password unless a test writes one here.
        setInstallationSettingsPathOverride(installationFile());
        m_db = std::make_unique<AppDatabase>();
    }
    void TearDown() override
    {
        m_db.reset();
        setInstallationSettingsPathOverride({});
    }

    QString installationFile() const { return m_dirs.root() + QStringLiteral("/installation.json"); }

    AppDatabase &db() { return *m_db; }
    QString databasePath() const
    {
        return QDir(m_dirs.internalDir()).filePath(QStringLiteral("quillmoor_finance.sqlite"));
    }
    // Recreates the database object (a new run of the program).
    void reopen()
    {
        m_db.reset();
        m_db = std::make_unique<AppDatabase>();
    }

    // Lets every write queued so far reach the live queries: the second
    // no-op job runs only after any refresh queued behind the first.
    void settle()
    {
        await(db().open());
        await(db().open());
        QTest::qWait(30);
        QCoreApplication::processEvents();
    }

    TempAppDirs m_dirs;
    std::unique_ptr<AppDatabase> m_db;
    QObject m_owner;
};

} // namespace qf::test
