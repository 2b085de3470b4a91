// The asynchronous entry points the pages call: categories from the
// database, work off the calling thread, the open request on the UI thread.
#include "base/platform/platform_services.h"
#include "data/database/database_provider.h"
#include "data/stores/fund_category_store.h"
#include "documents/reports/report_export_service.h"
#include "documents/reports/report_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace qf {
namespace {

// The two lists grow together in openPath, so paths[i] and threads[i] describe the same call.
// Thread pointers are kept for comparison with the application's thread and are not dereferenced.
struct OpenRecord {
    QStringList paths;
    QList<QThread *> threads;
};

// Shares ownership of the record with the fixture. The fixture hands the share itself over to
// PlatformServices, yet can still read what was recorded through its own pointer.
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
        return false; // a failed open is not reported
    }

private:
    std::shared_ptr<OpenRecord> m_record;
};

class ReportExportAsync : public test::ReportTest
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        // Waits for the open to finish, because the export entry points take no category list and
        // look the names up in this database.
        m_database->database().open().waitForFinished();
    }

    void TearDown() override
    {
        // PlatformServices is reached through one shared instance, so a recorder left registered
        // would still receive the opens of the next test.
        PlatformServices::instance().registerShare(nullptr);
        m_database.reset();
    }

    void recordOpens()
    {
        PlatformServices::instance().registerShare(std::make_unique<RecordingShare>(m_opened));
    }

    template <typename T> static T await(QFuture<T> future)
    {
        // qWaitFor keeps processing events, which lets work queued to this thread run; blocking
        // here on an open that needs the UI thread would deadlock. After a timeout the check
        // fails, but result() still blocks until the future finishes.
        EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 30000));
        return future.result();
    }

    std::unique_ptr<ScopedAppDatabase> m_database;
    std::shared_ptr<OpenRecord> m_opened = std::make_shared<OpenRecord>();
};

TEST_F(ReportExportAsync, ExportNamesInactiveCategoriesFromTheDatabase)
{
    CategoriesCompanion retired;
    retired.name = QStringLiteral("Roof Drive");
    retired.active = false;
    // The insert must be complete before the export starts, and its id links the first donation
    // below to the inactive category.
    const RowId id = FundCategoryStore(m_database->database()).insertCategory(retired).result();

    // The first row uses the inserted id and must show "Roof Drive" although it is inactive. The
    // second uses id + 99, which is expected to match no category and so reads "Uncategorized".
    const QString path = await(ReportExportService::exportCsv(
        {test::donation(5, QStringLiteral("Ann"), QStringLiteral("Lee"), 20, id),
         test::donation(5, QStringLiteral("Ann"), QStringLiteral("Lee"), 5, id + 99)},
        2025));
    EXPECT_EQ(path, reportsDir() + QStringLiteral("/financial_report_2025.csv"));
    const QByteArray csv = test::readAll(path);
    EXPECT_TRUE(csv.contains("\"Ann Lee\",\"Roof Drive\",\"General\",\"Cash\",\"20.00\""))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains("\"Ann Lee\",\"Uncategorized\"")) << csv.toStdString();
}

TEST_F(ReportExportAsync, OpenVariantsWriteThenOpenTheFileOnTheUiThread)
{
    recordOpens();
    const QString pdf = await(ReportExportService::openPdf({}, 2025));
    const QString xlsx = await(ReportExportService::openExpensesExcel({}, 2024));
    const QString csv = await(ReportExportService::openExpensesCsv({}, 2024));
    // Each call is awaited before the next one starts, so the recorded order is fixed.
    EXPECT_EQ(m_opened->paths, (QStringList{pdf, xlsx, csv}));
    EXPECT_EQ(QFileInfo(xlsx).fileName(), QStringLiteral("expenses_report_2024.xlsx"));
    for (QThread *thread : m_opened->threads)
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
    for (const QString &path : m_opened->paths)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(ReportExportAsync, WithoutAnOpenerTheFileIsStillWritten)
{
    // No recorder is registered here, so the future must still deliver the path when there is
    // nothing to open it with.
    const QString path = await(ReportExportService::openCsv({}, 2025));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(ReportExportAsync, AFailedWriteReachesTheCallerAndOpensNothing)
{
    recordOpens();
    // A folder that already holds the target name makes the write fail while the Reports folder
    // itself stays usable.
    ASSERT_TRUE(QDir().mkpath(reportsDir() + QStringLiteral("/expenses_report_2025.pdf")));
    QFuture<QString> future = ReportExportService::openExpensesPdf({}, 2025);
    ASSERT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 30000));
    try {
        // result() rethrows the exception stored by the background work. Returning normally leads
        // to FAIL.
        future.result();
        FAIL() << "expected an error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("expenses_report_2025.pdf")))
            << e.what();
    }
    EXPECT_TRUE(m_opened->paths.isEmpty());
}

} // namespace
} // namespace qf
