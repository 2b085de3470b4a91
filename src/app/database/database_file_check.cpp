#include "database/database_file_check.h"

#include "core/async/user_message.h"
#include "database/app_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

namespace qf {
namespace {

// The first problem found, in words that follow "This file …"; empty when none.
struct Problem {
    QString reason;  // for the user: "it was made by a newer version of Quillmoor Finance"
    QString message; // with the path, for checkDatabaseFile
};

Problem findProblem(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {QStringLiteral("the file does not exist"),
                QStringLiteral("The file %1 does not exist.").arg(path)};
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        db.exec("PRAGMA trusted_schema = OFF");

        const int version = db.execAndGet("PRAGMA user_version").getInt();
        if (version > AppDatabase::kSchemaVersion)
            return {QStringLiteral("it was made by a newer version of Quillmoor Finance"),
                    QStringLiteral("This database was created by a newer version of Quillmoor Finance.")};
        const std::string check = db.execAndGet("PRAGMA quick_check").getString();
        if (check != "ok")
            return {QStringLiteral("it is damaged (%1)").arg(QString::fromStdString(check)),
                    QStringLiteral("The file %1 is damaged (%2).").arg(path, QString::fromStdString(check))};

        // Every version of the program had donors; a current file has them all.
        QStringList missing;
        const QStringList required = version >= 13
                                         ? QStringList{"donors",    "categories",    "expense_categories",
                                                       "funds",     "users",         "activity_logs",
                                                       "donations", "bank_deposits", "bank_deposit_items",
                                                       "expenses"}
                                         : QStringList{"donors"};
        SQLite::Statement query(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
        for (const QString &table : required) {
            query.reset();
            query.bind(1, table.toStdString());
            if (!query.executeStep() || query.getColumn(0).getInt() == 0)
                missing << table;
        }
        if (!missing.isEmpty())
            return {QStringLiteral("it has no %1 table").arg(missing.join(QStringLiteral(", "))),
                    QStringLiteral("The file %1 is not a Quillmoor Finance database (missing tables: %2).")
                        .arg(path, missing.join(QStringLiteral(", ")))};

        // This program defines no triggers or views. One found in a chosen file
        // was put there by someone else: a trigger would fire on the users
        // rewrite of a restore and live on in the restored database.
        SQLite::Statement extras(db, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                     "ORDER BY type, name");
        QStringList foreign;
        while (extras.executeStep())
            foreign << QStringLiteral("%1 %2").arg(QString::fromStdString(extras.getColumn(0).getString()),
                                                   QString::fromStdString(extras.getColumn(1).getString()));
        if (!foreign.isEmpty())
            return {QStringLiteral("it contains objects this program did not create (%1)")
                        .arg(foreign.join(QStringLiteral(", "))),
                    QStringLiteral("The file %1 contains objects this program did not create (%2).")
                        .arg(path, foreign.join(QStringLiteral(", ")))};
        return {};
    } catch (const SQLite::Exception &e) {
        return {QStringLiteral("it cannot be read as a database (%1)").arg(userMessage(e)),
                QStringLiteral("The file %1 is not a Quillmoor Finance database (%2).")
                    .arg(path, userMessage(e))};
    }
}

} // namespace

QString databaseFileProblem(const QString &path)
{
    return findProblem(path).reason;
}

void checkDatabaseFile(const QString &path)
{
    const Problem problem = findProblem(path);
    if (!problem.message.isEmpty())
        throw std::runtime_error(problem.message.toStdString());
}

} // namespace qf
