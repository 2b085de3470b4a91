// The deposit services as the dialog calls them: the database, the settings
// file, the folders, the opener and the exported mark.
#include "base/platform/platform_services.h"
#include "data/database/database_provider.h"
#include "data/stores/deposit_details_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "documents/deposits/deposit_export_service.h"
#include "documents/deposits/deposit_pdf_service.h"
#include "documents/deposits/deposit_rows.h"
#include "documents/quickbooks/quickbooks_iif_export_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QThread>

namespace qf {
namespace {

// Paths and threads grow in step, so entry i of both lists belongs to the same call. The record is
// shared because the tests go on reading it after the recorder has been handed to the platform
// services.
struct OpenRecord {
    QStringList paths;
    QList<QThread *> threads;
};

// Takes the place of the platform's opener, so a test run launches no viewer. Answering false is
// part of the setup: the open variants are still expected to deliver their path when the opener
// reports that.
class RecordingShare final : public ShareService
{
public:
    explicit RecordingShare(std::shared_ptr<OpenRecord> record)
        : m_record(std::move(record))
    {}
    bool shareFile(const QString &, const QString &, const QString &) override { return false; }
    bool openPath(const QString &path) override
    {
        m_record->paths << path;
        m_record->threads << QThread::currentThread();
        return false;
    }

private:
    std::shared_ptr<OpenRecord> m_record;
};

// Gives each test its own database and opener record, while the opener itself is registered in one
// process-wide place.
class DepositServices : public test::ReportTest
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        // Blocks until the database is open, because the helpers below call the stores and take
        // their results at once.
        m_database->database().open().waitForFinished();
        PlatformServices::instance().registerShare(std::make_unique<RecordingShare>(m_opened));
    }

    void TearDown() override
    {
        // The registry outlives the fixture, so the recorder is taken out here; otherwise it would
        // stay registered after this test. The database goes afterwards.
        PlatformServices::instance().registerShare(nullptr);
        m_database.reset();
    }

    // Waits with the event loop running, so work that reports back to this thread can finish; a
    // plain blocking wait could hang on it. A future that failed throws its error again from
    // result(), which fails the calling test.
    template <typename T> static T await(QFuture<T> future)
    {
        EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 60000));
        return future.result();
    }

    // The error text of a future that must fail.
    static QString failureOf(QFuture<QString> future)
    {
        EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 60000));
        // An error inside the future surfaces only when its result is fetched, so that call is
        // what the try block surrounds. If nothing is thrown, the test is marked as failed and the
        // empty text is returned.
        try {
            future.result();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        ADD_FAILURE() << "expected an error";
        return {};
    }

    // A stored deposit of one cash gift of 25 and one of 0.125, as the page makes it.
    BankDeposit storedDeposit()
    {
        AppDatabase &db = m_database->database();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        const RowId donorId = DonorStore(db).insertDonor(donor).result();
        // Both amounts are exact in binary, so 0.125 is a true half cent. The sum is 25.125, and
        // the exports are expected to show 25.13; rounding halves to even would give 25.12.
        for (const double amount : {25.0, 0.125}) {
            DonationsCompanion gift;
            gift.donorId = donorId;
            gift.amount = amount;
            // The spaces around the name are deliberate input: the IIF test stores a fund called
            // "Building" without them and still expects both gifts to reach that fund's account.
            gift.fund = QStringLiteral(" Building ");
            gift.method = QStringLiteral("Cash");
            gift.donationDate = test::localNoon(2025, 3, 7);
            gift.createdAt = test::localNoon(2025, 3, 7);
            DonationStore(db).insertDonation(gift).result();
        }
        QList<DonationWithDonor> gifts;
        for (const Donation &donation : DonationStore(db).getAllDonations().result())
            gifts << DonationWithDonor{donation, Donor()};
        const RowId id =
            DepositStore(db)
                .createBankDeposit(QStringLiteral("Main"), test::localNoon(2025, 3, 7), QString(), {}, gifts)
                .result();
        // Read back by its id, so the tests work with the deposit as the database holds it, not as
        // it was passed in.
        return *DepositDetailsStore(db).getBankDeposit(id).result();
    }

    QList<DonationWithDonor> giftsOf(const BankDeposit &deposit)
    {
        return DepositStore(m_database->database()).getDonationsForDeposit(deposit.id).result();
    }

    // Spelled out here instead of asked from the service, so a change of the service's folder
    // makes the tests fail. It only builds the text and creates no folder.
    QString exportsDir() const
    {
        return m_dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/QuickBooks Exports");
    }

    std::unique_ptr<ScopedAppDatabase> m_database;
    std::shared_ptr<OpenRecord> m_opened = std::make_shared<OpenRecord>();
};

TEST_F(DepositServices, IifExportUsesSettingsAndFundAccounts)
{
    // The settings have to be on disk before the export runs, since the account names are not
    // passed to exportDeposit.
    writeSettings({{QStringLiteral("quickbooksBankAccount"), QStringLiteral("Operating")},
                   {QStringLiteral("quickbooksIncomeAccount"), QStringLiteral("Offerings")}});
    FundsCompanion building;
    building.name = QStringLiteral("Building");
    building.quickbooksAccount = QStringLiteral("Building Fund Income");
    FundCategoryStore(m_database->database()).insertFund(building).result();

    const BankDeposit deposit = storedDeposit();
    ASSERT_FALSE(deposit.exported);
    const QString path = await(QuickBooksIifExportService::exportDeposit({}, deposit, giftsOf(deposit)));
    // The id is padded with zeros to six digits: deposit 1 becomes DEP-000001.iif.
    EXPECT_EQ(path, exportsDir() + QStringLiteral("/DEP-%1.iif").arg(deposit.id, 6, 10, QLatin1Char('0')));
    const QByteArray iif = test::readAll(path);
    // The deposit line carries the bank account from the settings, a date without leading zeros
    // and the rounded sum of both gifts.
    EXPECT_TRUE(iif.contains("TRNS\tDEPOSIT\t3/7/2025\tOperating\t25.13\tDEP-")) << iif.toStdString();
    // One split per gift. The fund's own account wins over the general income account "Offerings"
    // from the settings.
    EXPECT_EQ(iif.count("\tBuilding Fund Income\t"), 2) << iif.toStdString();
    // Marking the deposit exported is the dialog's step, with its activity entry.
    EXPECT_FALSE(DepositDetailsStore(m_database->database()).getBankDeposit(deposit.id).result()->exported);
}

TEST_F(DepositServices, AFailedIifWriteSaysWhichFile)
{
    const BankDeposit deposit = storedDeposit();
    // A folder that already bears the export's file name makes the write fail, whatever rights the
    // test user has.
    ASSERT_TRUE(
        QDir().mkpath(exportsDir() + QStringLiteral("/DEP-%1.iif").arg(deposit.id, 6, 10, QLatin1Char('0'))));
    const QString error = failureOf(QuickBooksIifExportService::exportDeposit({}, deposit, giftsOf(deposit)));
    EXPECT_TRUE(error.contains(QStringLiteral(".iif"))) << error.toStdString();
    EXPECT_TRUE(m_opened->paths.isEmpty());
}

TEST_F(DepositServices, OpenVariantsWriteIntoTheirFoldersAndOpenThem)
{
    const BankDeposit deposit = storedDeposit();
    const QList<DonationWithDonor> gifts = giftsOf(deposit);
    // Each call is awaited before the next one starts. Run side by side, the opener could be
    // reached in a different order and the list comparison below would not be stable.
    const QString pdf = await(DepositPdfService::openDepositPdf({}, deposit, gifts));
    const QString xlsx = await(DepositExportService::openExcel({}, deposit, gifts));
    const QString csv = await(DepositExportService::openCsv({}, deposit, gifts));
    const QString deposits = await(DepositPdfService::openDepositsFolder());
    const QString exports = await(QuickBooksIifExportService::openExportsFolder());
    // The path each future returns must be the very one given to the opener, for the three files
    // as well as the two folders.
    EXPECT_EQ(m_opened->paths, (QStringList{pdf, xlsx, csv, deposits, exports}));
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), deposits);
    EXPECT_EQ(QFileInfo(csv).absolutePath(), deposits);
    EXPECT_EQ(exports, exportsDir());
    for (const QString &file : {pdf, xlsx, csv})
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    EXPECT_TRUE(test::readAll(csv).contains("Donations Total,25.13\n"));
    // Exporting files never marks the deposit.
    EXPECT_FALSE(DepositDetailsStore(m_database->database()).getBankDeposit(deposit.id).result()->exported);
}

TEST_F(DepositServices, AnUnwritableDepositsFolderReachesTheCaller)
{
    const BankDeposit deposit = storedDeposit();
    const QString root = m_dirs.documentsDir() + QStringLiteral("/Quillmoor Finance");
    // The parent must exist first, because opening a QFile for writing does not create missing
    // folders.
    ASSERT_TRUE(QDir().mkpath(root));
    QFile blocker(root + QStringLiteral("/Deposits"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // The gift list may stay empty, as only the folder matters here. All three calls must carry
    // the error in their future, and the opener must not be reached by any of them.
    EXPECT_FALSE(failureOf(DepositPdfService::openDepositPdf({}, deposit, {})).isEmpty());
    EXPECT_FALSE(failureOf(DepositExportService::openCsv({}, deposit, {})).isEmpty());
    EXPECT_FALSE(failureOf(DepositPdfService::openDepositsFolder()).isEmpty());
    EXPECT_TRUE(m_opened->paths.isEmpty());
}

} // namespace
} // namespace qf
