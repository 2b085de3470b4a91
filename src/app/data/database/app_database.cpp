/*
 * Turns each database operation into a job for the worker, which runs it on the database thread
 * with the open connection. The callers get a future at once, and an exception in a job becomes
 * that future's failure. Jobs run later than the call, so they capture their arguments by value. A
 * backup is one such job: it copies the pages into a partial file and renames it once complete.
 */
#include "data/database/app_database.h"

#include "base/async/user_message.h"
#include "data/database/app_database_jobs.h"
#include "data/database/gift_ledger.h"

#include <SQLiteCpp/Backup.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace qf {

AppDatabase::AppDatabase(AppDatabaseOptions options)
    : m_giftLedger(std::make_shared<GiftLedger>())
    , m_worker(std::make_unique<DatabaseWorker>(std::move(options)))
{}

// Defined here because the header only declares DatabaseWorker, and unique_ptr needs the full type
// to delete it. Members go in reverse order, so the worker ends before the ledger is released.
AppDatabase::~AppDatabase() = default;

QFuture<void> AppDatabase::open()
{
    // The job is empty because running any job opens the connection first.
    return run<void>([](DbContext &) {});
}

QString AppDatabase::databasePath() const
{
    return m_worker->databasePath();
}

void AppDatabase::waitForPendingWork()
{
    m_worker->waitForPendingWork();
}

QFuture<int> AppDatabase::schemaVersion()
{
    return run<int>([](DbContext &c) { return int(c.scalarInt(QStringLiteral("PRAGMA user_version"))); });
}

// ---- Backups -----------------------------------------------------------------

QFuture<void> AppDatabase::backupTo(const QString &targetPath, BackupProgress copied)
{
    return run<void>([targetPath, copied = std::move(copied)](DbContext &c) {
        QDir().mkpath(QFileInfo(targetPath).absolutePath());
        // Written beside the target and renamed over it only when complete.
        const QString partial = targetPath + QStringLiteral(".partial");
        // Clears what an interrupted backup left, so the copy starts from a new file.
        QFile::remove(partial);
        try {
            SQLite::Database target(partial.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            SQLite::Backup backup(target, c.db());
            // In slices of 512 KiB (at 4 KiB pages): cheap next to the copy,
            // and the caller hears how far it has come.
            constexpr int kPagesPerSlice = 128;
            int result = SQLITE_OK;
            do {
                // Errors throw from executeStep, while a busy or locked database returns normally
                // and the loop tries again. The loop therefore ends only with SQLITE_DONE or an
                // exception.
                result = backup.executeStep(kPagesPerSlice);
                if (copied) {
                    const int total = backup.getTotalPageCount();
                    // With 1000 pages the first slice leaves 872, so the caller hears 128 of 1000.
                    copied(total - backup.getRemainingPageCount(), total);
                }
            } while (result != SQLITE_DONE);
        } catch (const SQLite::Exception &e) {
            QFile::remove(partial);
            throw std::runtime_error(QStringLiteral("Could not write the backup %1: %2")
                                         .arg(targetPath, userMessage(e))
                                         .toStdString());
        }
        std::error_code error;
        // Runs after the try block, when the backup and the target connection are closed and the
        // partial file is complete.
        std::filesystem::rename(partial.toStdString(), targetPath.toStdString(), error); // atomic replace
        if (error) {
            QFile::remove(partial);
            throw std::runtime_error(
                QStringLiteral("Could not write the backup %1.").arg(targetPath).toStdString());
        }
    });
}

// ---- Raw statements --------------------------------------------------------

QFuture<void> AppDatabase::customStatement(const QString &sql, const QVariantList &arguments)
{
    return run<void>([sql, arguments](DbContext &c) { c.execute(sql, arguments); });
}

QFuture<void>
AppDatabase::customStatementsInTransaction(const QList<QPair<QString, QVariantList>> &statements)
{
    return run<void>([statements](DbContext &c) {
        // If a statement throws, commit() is not reached and the earlier ones are undone.
        DbTransaction transaction(c);
        for (const auto &[sql, arguments] : statements)
            c.execute(sql, arguments);
        transaction.commit();
    });
}

QFuture<QList<QVariantList>> AppDatabase::customSelect(const QString &sql, const QVariantList &arguments)
{
    return run<QList<QVariantList>>([sql, arguments](DbContext &c) { return c.selectRaw(sql, arguments); });
}

} // namespace qf
