#pragma once

#include "data/database/live_query.h"
#include "data/database/rows.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace qf {

class DatabaseWorker;
class DbContext;
class GiftLedger;

// The activity-log entry a store write records in its own transaction, if any.
using Activity = std::optional<ActivityLogsCompanion>;

// Where the database lives. Empty values are resolved when the database first
// opens: the internal application folder, the documents directory, and the
// installation settings file shipped beside the program.
struct AppDatabaseOptions {
    QString databasePath;       // default: internalAppDirectory() / "quillmoor_finance.sqlite"
    QString legacyDatabasePath; // default: documents / "quillmoor_finance.sqlite"
};

// The connection to the church's data. It runs on its own thread and is
// opened lazily by the first operation; every operation returns a QFuture that
// resolves on completion or fails with a std::runtime_error whose what() is fit
// for the user. The data operations live in one store per area
// (data/stores: DonorStore, DonationStore, …), each a cheap value over
// this object; continue on the UI thread as base/async/ui_continuation.h says.
// Watch operations return a LiveQuery owned by `owner` (see live_query.h).
//
// Year filters select the local calendar year everywhere (1 January 00:00 to
// 1 January 00:00 of the next year in the computer's time zone), so a record
// belongs to exactly one fiscal year on every page.
class AppDatabase final
{
public:
    static constexpr int kSchemaVersion = 16;

    explicit AppDatabase(AppDatabaseOptions options = {});
    ~AppDatabase(); // stops the thread and closes the connection
    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;

    // Opens the database now (it opens by itself on first use anyway).
    QFuture<void> open();
    // The resolved path of the database file (empty before resolution).
    QString databasePath() const;
    QFuture<int> schemaVersion();
    // Blocks until every operation queued so far has finished (without
    // opening the database when nothing did). Used at process exit so a
    // write queued last is not lost.
    void waitForPendingWork();

    // ---- Backups ------------------------------------------------------------
    // Writes a consistent copy of the database to `targetPath` with SQLite's
    // online backup, between two jobs of the connection (never a half-done
    // transaction); the target appears only once complete, replacing an
    // older file of that name. `copied` is called on the database thread
    // after each slice of pages with the pages copied and the total, so the
    // caller can show progress.
    using BackupProgress = std::function<void(int copiedPages, int totalPages)>;
    QFuture<void> backupTo(const QString &targetPath, BackupProgress copied = {});

    // ---- Raw statements (maintenance, tests) ----------------------------
    // Values are always bound as parameters. Live queries over the tables the
    // statement writes are re-delivered after it commits.
    QFuture<void> customStatement(const QString &sql, const QVariantList &arguments = {});
    // Runs all statements in one transaction: all or nothing.
    QFuture<void> customStatementsInTransaction(const QList<QPair<QString, QVariantList>> &statements);

    // ---- For the stores (data/stores) ---------------------------------
    // Defined in data/database/app_database_jobs.h, which only store sources
    // include, so pages do not compile the job machinery.
    // Runs `job` on the database thread (opening the connection first); the
    // future fails with whatever the job throws. With `activity`, the job
    // and that activity-log entry commit in one transaction: both are stored
    // or neither (a failed entry undoes the job's writes), and a job that
    // changed no row records no entry.
    template <typename T> QFuture<T> run(std::function<T(DbContext &)> job, Activity activity = std::nullopt);
    // A live query over `tables`: `query` runs at once and again after each
    // commit that touched one of them.
    template <typename T>
    LiveQuery<T> *watch(QObject *owner, QStringList tables, std::function<T(DbContext &)> query);
    QFuture<QList<QVariantList>> customSelect(const QString &sql, const QVariantList &arguments = {});
    // Every gift as a few numbers, held on the database thread for the sums
    // (database/gift_ledger.h); only jobs touch it.
    const std::shared_ptr<GiftLedger> &giftLedger() const { return m_giftLedger; }

private:
    std::shared_ptr<GiftLedger> m_giftLedger; // outlives the thread that reads it
    std::unique_ptr<DatabaseWorker> m_worker;
};

} // namespace qf
