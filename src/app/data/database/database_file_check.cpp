#include "data/database/database_file_check.h"

#include "base/async/user_message.h"
#include "data/database/app_database.h"
#include "data/database/db_context.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

namespace qf {
namespace {

// The first problem found, in words that follow "This file …"; empty when none.
struct Problem {
    QString reason;  // for the user: "it was made by a newer version of Quillmoor Finance"
    QString message; // with the path, for checkDatabaseFile
};

Problem problemOf(const QString &path, const QString &reason)
{
    return {reason,
            QStringLiteral("The file %1 is not a Quillmoor Finance database (%2).").arg(path, reason)};
}

// What the program relies on in a database: every table with its columns, and
// every index. Column order is left out on purpose: a column added by an
// upgrade stands at the end, one created with its table does not.
struct ColumnShape {
    QString type;
    bool notNull = false;
    std::optional<QString> defaultValue;
    int primaryKey = 0;
    bool operator==(const ColumnShape &) const = default;
};

struct IndexShape {
    QString table;
    bool unique = false;
    bool partial = false;
    QStringList columns;
    bool operator==(const IndexShape &) const = default;
};

struct SchemaShape {
    QMap<QString, QMap<QString, ColumnShape>> tables;
    QMap<QString, IndexShape> indexes;
};

QString text(SQLite::Statement &statement, int column)
{
    return QString::fromStdString(statement.getColumn(column).getString());
}

SchemaShape readShape(SQLite::Database &db)
{
    SchemaShape shape;
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    QStringList names;
    while (tables.executeStep())
        names << text(tables, 0);
    for (const QString &table : std::as_const(names)) {
        // The names come from the file, so they are passed as arguments of
        // the table-valued pragmas, never spliced into the statement.
        SQLite::Statement columns(db,
                                  "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)");
        columns.bind(1, table.toStdString());
        QMap<QString, ColumnShape> &shapeColumns = shape.tables[table];
        while (columns.executeStep()) {
            ColumnShape column;
            column.type = text(columns, 1).toUpper();
            column.notNull = columns.getColumn(2).getInt() != 0;
            if (!columns.getColumn(3).isNull())
                column.defaultValue = text(columns, 3);
            column.primaryKey = columns.getColumn(4).getInt();
            shapeColumns.insert(text(columns, 0), column);
        }
        SQLite::Statement indexes(db, "SELECT name, \"unique\", partial FROM pragma_index_list(?)");
        indexes.bind(1, table.toStdString());
        while (indexes.executeStep()) {
            IndexShape index;
            index.table = table;
            index.unique = indexes.getColumn(1).getInt() != 0;
            index.partial = indexes.getColumn(2).getInt() != 0;
            const QString name = text(indexes, 0);
            SQLite::Statement info(db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno");
            info.bind(1, name.toStdString());
            while (info.executeStep())
                index.columns << text(info, 0);
            shape.indexes.insert(name, index);
        }
    }
    return shape;
}

SchemaShape readShape(const QString &path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return readShape(db);
}

// Opens `path` the way the program opens its database: create or upgrade to
// the current version, the repairs and the indexes. Throws when that fails.
void openAsTheProgramDoes(const QString &path)
{
    DbContext context(AppDatabaseOptions{path, path + QStringLiteral(".no-legacy")}, [] {});
    context.ensureOpen();
}

// The schema a new database of this version gets, built once per process.
const SchemaShape &currentShape()
{
    static const SchemaShape shape = [] {
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw std::runtime_error("Could not create a temporary folder to check the file.");
        const QString path = scratch.filePath(QStringLiteral("current.sqlite"));
        openAsTheProgramDoes(path);
        return readShape(path);
    }();
    return shape;
}

// The first difference between a file's schema and the current one, as words
// that follow "This file is not a Quillmoor Finance backup: "; empty when none.
QString firstDifference(const SchemaShape &found, const SchemaShape &expected, bool withIndexes = true)
{
    for (auto table = expected.tables.cbegin(); table != expected.tables.cend(); ++table) {
        const auto have = found.tables.constFind(table.key());
        if (have == found.tables.cend())
            return QStringLiteral("it has no %1 table").arg(table.key());
        for (auto column = table->cbegin(); column != table->cend(); ++column) {
            const auto haveColumn = have->constFind(column.key());
            if (haveColumn == have->cend())
                return QStringLiteral("its %1 table has no %2 column").arg(table.key(), column.key());
            if (*haveColumn != *column)
                return QStringLiteral("the %2 column of its %1 table is not the one this program uses")
                    .arg(table.key(), column.key());
        }
        for (auto column = have->cbegin(); column != have->cend(); ++column) {
            if (!table->contains(column.key()))
                return QStringLiteral("its %1 table has a column %2 that this program does not use")
                    .arg(table.key(), column.key());
        }
    }
    for (auto table = found.tables.cbegin(); table != found.tables.cend(); ++table) {
        if (!expected.tables.contains(table.key()))
            return QStringLiteral("it has a table %1 that this program does not use").arg(table.key());
    }
    if (!withIndexes)
        return {};
    for (auto index = expected.indexes.cbegin(); index != expected.indexes.cend(); ++index) {
        const auto have = found.indexes.constFind(index.key());
        if (have == found.indexes.cend())
            return QStringLiteral("it lacks the index %1").arg(index.key());
        if (*have != *index)
            return QStringLiteral("its index %1 is not the one this program uses").arg(index.key());
    }
    for (auto index = found.indexes.cbegin(); index != found.indexes.cend(); ++index) {
        if (!expected.indexes.contains(index.key()))
            return QStringLiteral("it has an index %1 that this program does not create").arg(index.key());
    }
    return {};
}

// A copy of the file's tables and indexes without their rows, so the program's
// upgrade can run on it without touching (or copying) the file itself. Only
// plain CREATE TABLE and CREATE INDEX statements are taken; anything else in
// the schema was not made by this program. Returns a reason when so.
QString copySchema(SQLite::Database &source, int version, const QString &target)
{
    QStringList statements;
    SQLite::Statement schema(source, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                     "ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, rowid");
    while (schema.executeStep()) {
        const QString type = text(schema, 0);
        const QString sql = text(schema, 2).trimmed();
        const QString head = sql.left(40).simplified().toUpper();
        const bool plain =
            type == QLatin1String("table")
                ? head.startsWith(QLatin1String("CREATE TABLE "))
                : type == QLatin1String("index") && (head.startsWith(QLatin1String("CREATE INDEX ")) ||
                                                     head.startsWith(QLatin1String("CREATE UNIQUE INDEX ")));
        if (!plain)
            return QStringLiteral("it contains objects this program did not create (%1 %2)")
                .arg(type, text(schema, 1));
        statements << sql;
    }

    SQLite::Database copy(target.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    sqlite3_db_config(copy.getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    copy.exec("PRAGMA trusted_schema = OFF");
    for (const QString &sql : std::as_const(statements)) {
        // One statement each: a text that carries a second one is not a
        // definition SQLite wrote.
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        const int rc =
            sqlite3_prepare_v2(copy.getHandle(), utf8.constData(), int(utf8.size()), &statement, &tail);
        const bool single = rc == SQLITE_OK && statement && QByteArray(tail).trimmed().isEmpty();
        const int stepped = single ? sqlite3_step(statement) : SQLITE_ERROR;
        sqlite3_finalize(statement);
        if (!single)
            return QStringLiteral("its table definitions cannot be read");
        if (stepped != SQLITE_DONE)
            throw SQLite::Exception(copy.getHandle(), stepped);
    }
    copy.exec("PRAGMA user_version = " + std::to_string(version));
    return {};
}

Problem findProblem(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {QStringLiteral("the file does not exist"),
                QStringLiteral("The file %1 does not exist.").arg(path)};
    try {
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw std::runtime_error("Could not create a temporary folder to check the file.");
        const QString scratchPath = scratch.filePath(QStringLiteral("candidate.sqlite"));
        int version = 0;
        {
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
            sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            db.exec("PRAGMA trusted_schema = OFF");

            version = db.execAndGet("PRAGMA user_version").getInt();
            if (version > AppDatabase::kSchemaVersion)
                return {QStringLiteral("it was made by a newer version of Quillmoor Finance"),
                        QStringLiteral("This database was created by a newer version of Quillmoor Finance.")};
            if (version < 0)
                return problemOf(path,
                                 QStringLiteral("its schema version %1 is not one of ours").arg(version));
            const std::string check = db.execAndGet("PRAGMA quick_check").getString();
            if (check != "ok")
                return {
                    QStringLiteral("it is damaged (%1)").arg(QString::fromStdString(check)),
                    QStringLiteral("The file %1 is damaged (%2).").arg(path, QString::fromStdString(check))};

            // This program defines no triggers or views. One found in a chosen file
            // was put there by someone else: a trigger would fire on the users
            // rewrite of a restore and live on in the restored database.
            SQLite::Statement extras(db,
                                     "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                     "ORDER BY type, name");
            QStringList foreign;
            while (extras.executeStep())
                foreign << QStringLiteral("%1 %2").arg(text(extras, 0), text(extras, 1));
            if (!foreign.isEmpty())
                return {QStringLiteral("it contains objects this program did not create (%1)")
                            .arg(foreign.join(QStringLiteral(", "))),
                        QStringLiteral("The file %1 contains objects this program did not create (%2).")
                            .arg(path, foreign.join(QStringLiteral(", ")))};

            // Every version of the program had donors; an empty database is not
            // a backup, even though the create hook would fill it.
            if (db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'donors'")
                    .getInt() == 0)
                return problemOf(path, QStringLiteral("it has no donors table"));

            const QString reason = copySchema(db, version, scratchPath);
            if (!reason.isEmpty())
                return problemOf(path, reason);
        }

        // Judged by what the program would make of it: brought up to the
        // current version by the program's own upgrade, it must have exactly
        // the tables, columns and indexes of a new database.
        const SchemaShape &expected = currentShape();
        const SchemaShape before = readShape(scratchPath);
        try {
            openAsTheProgramDoes(scratchPath);
        } catch (const std::exception &) {
            // A current file names its missing piece directly; an older one
            // lacks pieces by right, so only its failed upgrade can be named.
            const QString difference =
                version == AppDatabase::kSchemaVersion ? firstDifference(before, expected, false) : QString();
            return problemOf(path,
                             !difference.isEmpty()
                                 ? difference
                                 : QStringLiteral("its tables are not those of a version %1 database, so "
                                                  "it cannot be brought up to date")
                                       .arg(version));
        }
        const QString difference = firstDifference(readShape(scratchPath), expected);
        if (!difference.isEmpty())
            return problemOf(path, difference);
        return {};
    } catch (const SQLite::Exception &e) {
        return {QStringLiteral("it cannot be read as a database (%1)").arg(userMessage(e)),
                QStringLiteral("The file %1 is not a Quillmoor Finance database (%2).")
                    .arg(path, userMessage(e))};
    } catch (const std::exception &e) {
        return problemOf(path, QStringLiteral("it could not be checked (%1)").arg(userMessage(e)));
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
