/*
 * Builds the file that the next start puts in place of the live database, and reports or cancels
 * one that waits. prepare reads the session and the settings on the calling thread; a background
 * task then checks the backup, reads the live users, takes the optional safety backup, writes the
 * pending file and logs to the live database. The pending file is copied and changed under a
 * temporary name, so its final name marks a complete file. waitingRestore later finds the backup's
 * name in the log entry that rewriteUsers stored there.
 */
#include "data/backups/restore_preparation.h"

#include "base/async/background_task.h"
#include "base/async/user_message.h"
#include "base/platform/app_directories.h"
#include "base/time/clock.h"
#include "data/backups/app_paths.h"
#include "data/backups/backup_service.h"
#include "data/database/database_file_check.h"
#include "data/database/database_provider.h"
#include "data/database/schema.h"
#include "data/session/current_user_session.h"
#include "data/settings/settings_file.h"
#include "data/stores/user_activity_store.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>

namespace qf {
namespace {

// The text goes into what() as UTF-8. Being a plain runtime_error, it passes the SQLite handler in
// writePendingFile and reaches the catch-all, which removes the temporary file and rethrows it
// unchanged.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// count(*) gives one row even when nothing matches, so the number decides, not the presence of a
// row. A view of that name does not count.
bool hasTable(SQLite::Database &db, const char *table)
{
    SQLite::Statement query(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, table);
    return query.executeStep() && query.getColumn(0).getInt() > 0;
}

// Keeps NULL and whole numbers as such: true is stored as 1, an invalid value as NULL. Other types
// go in as text.
void bindValue(SQLite::Statement &statement, int index, const QVariant &value)
{
    if (value.isNull())
        statement.bind(index);
    else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
             value.typeId() == QMetaType::Bool)
        statement.bind(index, static_cast<int64_t>(value.toLongLong()));
    else
        statement.bind(index, value.toString().toStdString());
}

// Today's users replace the backup's, and the log entry goes in, all in one
// transaction on the pending copy's own connection.
void rewriteUsers(const QString &path, const RestorePreparation::Users &users, const RestoreLogEntry &entry)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    // The copy brings the backup's own schema, which may hold triggers and views. Defensive mode
    // refuses SQL that can corrupt the file, and with trusted_schema off those triggers and views
    // cannot call functions that are not marked innocuous.
    sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    db.exec("PRAGMA trusted_schema = OFF");
    // Without commit() the destructor rolls back, so an exception below leaves the copy's rows as
    // they were.
    SQLite::Transaction transaction(db);
    // An empty list keeps the backup's users; deleting them anyway would leave a database without
    // users.
    if (!users.isEmpty()) {
        if (!hasTable(db, "users"))
            db.exec(schema::createTableSql(QStringLiteral("users")).toStdString());
        db.exec("DELETE FROM users");
        SQLite::Statement insert(db, "INSERT INTO users (id, full_name, username, email, password, role, "
                                     "active, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QVariantList &user : users) {
            // A statement that has run must be reset before it takes new values.
            insert.reset();
            insert.clearBindings();
            // Columns 0 to 6 from readCurrentUsers fill parameters 1 to 7, so its SELECT and this
            // INSERT must keep the same column order. The eighth, created_at, is not among the
            // values read and gets the time of the preparation.
            for (int column = 0; column < 7; ++column)
                bindValue(insert, column + 1, user.value(column));
            insert.bind(8, static_cast<int64_t>(entry.createdAt));
            insert.exec();
        }
    }
    if (!hasTable(db, "activity_logs"))
        db.exec(schema::createTableSql(QStringLiteral("activity_logs")).toStdString());
    SQLite::Statement log(db,
                          "INSERT INTO activity_logs (user_id, user_name, user_role, module, action, "
                          "details, created_at) VALUES (?, ?, ?, 'Backups', 'Prepare Restore Backup', ?, ?)");
    // A parameter left unbound is NULL in SQLite, so without a signed-in user the three user
    // columns are stored as NULL.
    if (entry.userId)
        log.bind(1, static_cast<int64_t>(*entry.userId));
    if (!entry.userName.isEmpty())
        log.bind(2, entry.userName.toStdString());
    if (!entry.userRole.isEmpty())
        log.bind(3, entry.userRole.toStdString());
    log.bind(4, entry.details.toStdString());
    log.bind(5, static_cast<int64_t>(entry.createdAt));
    log.exec();
    transaction.commit();
}

// Takes the user from the session, so prepare calls it before the work leaves the calling thread.
// With nobody signed in the user fields stay empty.
RestoreLogEntry logEntryNow(const QString &details)
{
    RestoreLogEntry entry;
    const CurrentUserSession &session = CurrentUserSession::instance();
    if (const std::optional<User> &user = session.currentUser()) {
        entry.userId = user->id;
        entry.userName = session.fullName();
        entry.userRole = user->role;
    }
    entry.details = details;
    entry.createdAt = Clock::now().toSecsSinceEpoch();
    return entry;
}

// Turns the entry written into the pending file into the form the live store takes, so both
// databases record the same user, details and second. Module and action repeat the texts of the
// INSERT in rewriteUsers; change them together.
ActivityLogsCompanion liveLogEntry(const RestoreLogEntry &entry)
{
    ActivityLogsCompanion log;
    log.userId = entry.userId ? std::optional<RowId>(*entry.userId) : std::optional<RowId>();
    log.userName = entry.userName.isEmpty() ? OptionalText() : OptionalText(entry.userName);
    log.userRole = entry.userRole.isEmpty() ? OptionalText() : OptionalText(entry.userRole);
    log.module = QStringLiteral("Backups");
    log.action = QStringLiteral("Prepare Restore Backup");
    log.details = OptionalText(entry.details);
    log.createdAt = QDateTime::fromSecsSinceEpoch(entry.createdAt);
    return log;
}

} // namespace

void RestorePreparation::checkBackupFile(const QString &path)
{
    // An empty text means the file passed; otherwise it completes the sentence below.
    const QString problem = databaseFileProblem(path);
    if (!problem.isEmpty())
        throw RestoreRefused(
            QStringLiteral("This file is not a Quillmoor Finance backup: %1.").arg(problem).toStdString());
}

RestorePreparation::Users RestorePreparation::readCurrentUsers(AppDatabase &database)
{
    // Asking for the table first separates a database without users from a failed read: the first
    // gives an empty list, the second throws out of result().
    const QList<QVariantList> found =
        database
            .customSelect(
                QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'users'"))
            .result();
    if (found.isEmpty() || found.first().value(0).toInt() == 0)
        return {};
    return database
        .customSelect(QStringLiteral("SELECT id, full_name, username, email, password, role, active "
                                     "FROM users ORDER BY id"))
        .result();
}

void RestorePreparation::writePendingFile(const QString &backupPath, const QString &pendingPath,
                                          const Users &users, const RestoreLogEntry &entry)
{
    // Never the name the start-up looks for until the file is complete; a
    // leftover of a run that died here is simply replaced.
    const QString temp = pendingPath + QStringLiteral(".preparing");
    QFile::remove(temp);
    try {
        {
            SQLite::Database source(backupPath.toStdString(), SQLite::OPEN_READONLY);
            SQLite::Database target(temp.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // Declared after both connections, so it is destroyed first. The block then closes
            // them before rewriteUsers opens the copy again.
            SQLite::Backup copy(target, source);
            // -1 asks for all remaining pages in one step.
            copy.executeStep(-1);
        }
        backup_steps::reach("pending copied");
        rewriteUsers(temp, users, entry);
        // What the next start will check, checked now, so that "Restore
        // prepared" is never followed by a restore the start-up refuses.
        const QString problem = databaseFileProblem(temp);
        if (!problem.isEmpty())
            fail(QStringLiteral("The prepared restore failed its check: %1.").arg(problem));
        backup_steps::reach("pending users written");
        // The flush must come before the rename, or a power cut could leave the final name on a
        // file whose contents never reached the disk.
        BackupService::secureAndFlush(temp);
        backup_steps::reach("pending flushed");
        std::error_code error;
        // The temporary file lies in the same folder, so this is a rename within one file system
        // and not a copy.
        std::filesystem::rename(temp.toStdString(), pendingPath.toStdString(), error); // atomic replace
        if (error)
            fail(QStringLiteral("Could not write the pending restore file %1.").arg(pendingPath));
        backup_steps::reach("pending renamed");
        BackupService::syncFolder(QFileInfo(pendingPath).absolutePath());
    } catch (const SQLite::Exception &e) {
        // The message is translated for the user here; errors of other types already carry their
        // text and pass through the next handler unchanged.
        QFile::remove(temp);
        fail(userMessage(e));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

// waitingRestore reads the backup's name back from this text, between the opening words and the
// first " | ". A change to either must be made there too.
QString RestorePreparation::logDetails(const QString &backupFileName, const QString &safetyBackupFileName,
                                       bool usersPreserved)
{
    QString details = QStringLiteral("Prepared restore: %1").arg(backupFileName);
    if (!safetyBackupFileName.isEmpty())
        details += QStringLiteral(" | Safety backup: %1").arg(safetyBackupFileName);
    details += QStringLiteral(" | Current users preserved: %1.")
                   .arg(usersPreserved ? QStringLiteral("Yes") : QStringLiteral("No"));
    return details;
}

QFuture<PreparedRestore> RestorePreparation::prepare(const QString &backupPath, bool safetyBackup)
{
    // What the UI thread owns is read here; the rest runs on the thread pool
    // and waits on the database thread, never the other way round.
    const RestoreLogEntry sessionEntry = logEntryNow({});
    const QString slug =
        organizationBackupSlug(SettingsFile::readText(QString::fromLatin1(settings_keys::organizationName)));
    const QDateTime now = Clock::now();
    AppDatabase &database = appDatabase();
    // database is captured by reference and must outlive the task; the rest is copied, because
    // prepare returns before the task has run.
    return runInBackground([=, &database] {
        // Runs before anything is written, so a refused file costs neither a safety backup nor a
        // pending file.
        checkBackupFile(backupPath);
        backup_steps::reach("restore checked");
        const Users users = readCurrentUsers(database);

        PreparedRestore prepared;
        prepared.backupFileName = QFileInfo(backupPath).fileName();
        // False when no users were read; the pending file then keeps those of the backup.
        prepared.usersPreserved = !users.isEmpty();
        // Comes before the pending file: if the safety backup fails, the exception ends the task
        // and no restore is prepared.
        if (safetyBackup) {
            const QString folder = AppPaths::backupsDirectory();
            const QString safety =
                BackupService::createBackupHere(database, folder, slug, BackupKind::PreRestore, now);
            prepared.safetyBackupFileName = QFileInfo(safety).fileName();
        }

        RestoreLogEntry entry = sessionEntry;
        entry.details =
            logDetails(prepared.backupFileName, prepared.safetyBackupFileName, prepared.usersPreserved);
        const QString pending = RestorePreparation::pendingRestorePath();
        writePendingFile(backupPath, pending, users, entry);
        try {
            // waitForFinished rethrows a failed insert, which leads to the handler below.
            UserActivityStore(database).insertActivityLog(liveLogEntry(entry)).waitForFinished();
            backup_steps::reach("restore logged");
        } catch (...) {
            // "Restore failed" must mean that nothing happens at the next start.
            QFile::remove(pending);
            throw;
        }
        return prepared;
    });
}

QString RestorePreparation::pendingRestorePath()
{
    return QDir(internalAppDirectory()).filePath(QStringLiteral("quillmoor_finance_pending_restore.sqlite"));
}

QString RestorePreparation::previousDatabasePath()
{
    return QDir(internalAppDirectory()).filePath(QStringLiteral("quillmoor_finance_previous.sqlite"));
}

std::optional<WaitingRestore> RestorePreparation::waitingRestore()
{
    const QFileInfo pending(pendingRestorePath());
    if (!pending.isFile())
        return std::nullopt;
    WaitingRestore waiting;
    // The rename keeps the modification time, so this is when the copy was last written.
    waiting.preparedAt = pending.lastModified();
    // The preparation wrote its own log entry into the file; a file prepared
    // by an earlier version of the program may carry none.
    try {
        SQLite::Database db(pending.filePath().toStdString(), SQLite::OPEN_READONLY);
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        db.exec("PRAGMA trusted_schema = OFF");
        // The backup may bring entries of earlier restores with it. The preparation added its own
        // last, so the highest id is the right one.
        SQLite::Statement query(db, "SELECT details FROM activity_logs WHERE module = 'Backups' AND "
                                    "action = 'Prepare Restore Backup' ORDER BY id DESC LIMIT 1");
        if (query.executeStep()) {
            const QString details = QString::fromStdString(query.getColumn(0).getString());
            const QString prefix = QStringLiteral("Prepared restore: ");
            if (details.startsWith(prefix)) {
                QString name = details.mid(prefix.size());
                // For "Prepared restore: a.sqlite | Current users preserved: Yes." the prefix
                // takes 18 characters and the cut at the separator leaves "a.sqlite". Without a
                // separator indexOf gives -1, and left(-1) keeps the whole text.
                name = name.left(name.indexOf(QStringLiteral(" | ")));
                waiting.backupFileName = name;
            }
        }
    } catch (const SQLite::Exception &) {
    }
    return waiting;
}

QString RestorePreparation::cancelWaitingRestore()
{
    // Read before the deletion, since the name is stored only inside the file.
    const std::optional<WaitingRestore> waiting = waitingRestore();
    const QString path = pendingRestorePath();
    // A file that is already absent is no error, so cancelling twice does no harm.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        fail(QStringLiteral("Could not delete the prepared restore file %1.").arg(path));
    // A copy a start could not put in place goes too, or the next start would apply it.
    const QString staged =
        QDir(internalAppDirectory()).filePath(QStringLiteral("quillmoor_finance.sqlite.restoring"));
    if (QFileInfo::exists(staged) && !QFile::remove(staged))
        fail(QStringLiteral("Could not delete the prepared restore file %1.").arg(staged));
    // Makes the deletions durable, so a crash does not bring the pending file back for the next
    // start.
    BackupService::syncFolder(QFileInfo(path).absolutePath());
    return waiting ? waiting->backupFileName : QString();
}

std::optional<BackupFile> RestorePreparation::previousDatabase()
{
    const QFileInfo info(previousDatabasePath());
    if (!info.isFile())
        return std::nullopt;
    return BackupFile{info.absoluteFilePath(), info.fileName(), info.size(), info.lastModified()};
}

} // namespace qf
