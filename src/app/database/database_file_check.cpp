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
    } catch (const SQLite::Exception &e) {
        fail(QStringLiteral("The file %1 is not a Quillmoor Finance database (%2).")
                 .arg(path, userMessage(e)));
    }
}

} // namespace qf
