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

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

void checkDatabaseFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        fail(QStringLiteral("The file %1 does not exist.").arg(path));
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        db.exec("PRAGMA trusted_schema = OFF");

        const int version = db.execAndGet("PRAGMA user_version").getInt();
        if (version > AppDatabase::kSchemaVersion)
            fail(QStringLiteral("This database was created by a newer version of Quillmoor Finance."));
        const std::string check = db.execAndGet("PRAGMA quick_check").getString();
        if (check != "ok")
            fail(QStringLiteral("The file %1 is damaged (%2).").arg(path, QString::fromStdString(check)));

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
            fail(QStringLiteral("The file %1 is not a Quillmoor Finance database (missing tables: %2).")
                     .arg(path, missing.join(QStringLiteral(", "))));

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
            fail(QStringLiteral("The file %1 contains objects this program did not create (%2).")
                     .arg(path, foreign.join(QStringLiteral(", "))));
    } catch (const SQLite::Exception &e) {
        fail(QStringLiteral("The file %1 is not a Quillmoor Finance database (%2).")
                 .arg(path, userMessage(e)));
    }
}

} // namespace qf
