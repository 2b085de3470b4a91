#pragma once

// Internal: the one connection and everything that runs on the database
// thread (opening, statements, table-change tracking, live-query refresh).
// Only the database thread touches a DbContext.

#include "base/time/clock.h"
#include "data/database/app_database.h"
#include "data/database/row_schema.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qf {

class DbContext;

// One prepared statement read through the C API. A year of donations is a
// hundred thousand rows of thirty columns; reading each value through a
// wrapper object (a shared pointer copy per column) costs more than SQLite
// itself.
class SqlStatement final
{
public:
    SqlStatement(sqlite3 *db, const QString &sql);
    // A statement prepared before, taken from `owner`'s idle read statements.
    SqlStatement(sqlite3 *db, sqlite3_stmt *statement, DbContext *owner, QString sql);
    SqlStatement(SqlStatement &&other) noexcept;
    SqlStatement &operator=(SqlStatement &&) = delete;
    SqlStatement(const SqlStatement &) = delete;
    ~SqlStatement();

    // Binds the values in order (1-based placeholders).
    void bindAll(const QVariantList &arguments);
    // Back to before the first row, for running again with new values.
    void reset();
    // Moves to the next row; false when there is none. Errors throw
    // SQLite::Exception with SQLite's code and message.
    bool step();

    int columnCount() const { return sqlite3_column_count(m_statement); }
    int columnType(int column) const { return sqlite3_column_type(m_statement, column); }
    bool isNull(int column) const { return columnType(column) == SQLITE_NULL; }
    qint64 int64(int column) const { return sqlite3_column_int64(m_statement, column); }
    double real(int column) const { return sqlite3_column_double(m_statement, column); }
    // A column that keeps repeating a few texts (a fund, a method) gives the
    // same shared QString for each repeat instead of a new copy per row.
    QString text(int column) const;
    QByteArray blob(int column) const
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }

private:
    struct RepeatedTexts {
        QList<QByteArray> bytes;
        QList<QString> texts;
        bool varied = false; // too many different values to be worth it
    };

    friend class DbContext;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    // Set for a read-only statement: it goes back to its context when done.
    DbContext *m_owner = nullptr;
    QString m_sql;
    mutable std::vector<RepeatedTexts> m_repeatedTexts;
};

// What the commits since a live query's last result wrote: the tables, and
// per table the ids of the rows (from SQLite's update hook) unless they are
// not all known (a schema change, too many rows to be worth listing).
struct TableChanges {
    QSet<QString> tables;
    QHash<QString, QSet<RowId>> rows;
    QSet<QString> unknownRows;

    bool rowsKnown(const QString &table) const { return !unknownRows.contains(table); }
    void merge(const TableChanges &other);
    void clear() { *this = {}; }
};

class DbContext final
{
public:
    // Re-runs one live query; returns false once its subscriber has gone.
    using Refresh = std::function<bool(DbContext &)>;
    // Beyond this many changed rows of one table a commit is treated as a
    // change of the whole table: re-running the query is cheaper then.
    static constexpr qsizetype kMostTrackedRows = 20'000;

    DbContext(AppDatabaseOptions options, std::function<void()> scheduleRefresh);
    ~DbContext();
    DbContext(const DbContext &) = delete;
    DbContext &operator=(const DbContext &) = delete;

    // Runs the opening steps once; a failure leaves the context closed so a
    // later operation tries again.
    void ensureOpen();
    bool isOpen() const { return m_db != nullptr; }
    const QString &databasePath() const { return m_databasePath; }
    SQLite::Database &db();

    // Statements. Every value is bound as a parameter. Read-only statements
    // are kept once prepared and used again for the same text.
    SqlStatement prepare(const QString &sql, const QVariantList &arguments = {});
    // Takes back a finished read-only statement (from ~SqlStatement).
    void keepReadStatement(const QString &sql, sqlite3_stmt *statement);
    // A table, index, view or trigger is being created, changed or dropped:
    // the kept statements are dropped before the next prepare.
    void markSchemaChanged() { m_schemaChanged = true; }
    int execute(const QString &sql, const QVariantList &arguments = {});
    qint64 scalarInt(const QString &sql, const QVariantList &arguments = {});
    QList<QVariantList> selectRaw(const QString &sql, const QVariantList &arguments = {});

    // All rows of Row's table after `tail` (WHERE / ORDER BY clauses).
    template <typename Row> QList<Row> selectRows(const QString &tail, const QVariantList &arguments = {});
    template <typename Row> static Row readRow(const SqlStatement &statement, int &column);
    // Inserts the present fields of a form; created_at defaults to now.
    template <typename Row> RowId insert(const typename detail::RowSchema<Row>::Form &form);
    // Writes every column of `row` to the row with its id.
    template <typename Row> bool replace(const Row &row);
    // Deletes the row with this id; returns the number of rows removed.
    template <typename Row> int removeById(RowId id);

    // Table-change tracking: tables written by the statements of the current
    // job are announced to live queries once the connection is back in
    // autocommit mode (after a commit), and forgotten on rollback.
    void markTouched(const QString &table);
    // A row written (update hook) / a table whose rows changed in an unknown way.
    void markRowTouched(const QString &table, RowId id);
    void markRowsUnknown(const QString &table);
    // A DELETE is being prepared; it is settled as one whose rows all reach
    // the update hook once a column of its own table is read (its WHERE
    // clause), or as one whose rows are unknown at anything else.
    void markDeletePrepared(const QString &table);
    bool awaitsDeleteCondition() const { return !m_deleteAwaitingCondition.isEmpty(); }
    void markConditionRead(const QString &table);
    void settlePendingDelete();
    void forgetTouched()
    {
        m_touched.clear();
        m_deleteAwaitingCondition.clear();
    }
    void afterJob();
    void addSubscription(const QStringList &tables, std::shared_ptr<detail::LiveChannelBase> channel,
                         Refresh refresh);
    void refreshDirty();
    // While a live query runs again after commits: what they wrote since its
    // last result. Null when it must read everything (its first result).
    const TableChanges *pendingChanges() const { return m_pendingChanges; }

private:
    void open();
    // Installs the hooks through which SQLite reports what statements write.
    void trackChanges(sqlite3 *handle);
    template <typename Row>
    static QVariantList columnValues(const typename detail::RowSchema<Row>::Form &form, QStringList &columns);

    struct Subscription {
        QSet<QString> tables;
        std::shared_ptr<detail::LiveChannelBase> channel;
        Refresh refresh;
    };

    AppDatabaseOptions m_options;
    std::function<void()> m_scheduleRefresh;
    QString m_databasePath;
    void finalizeReadStatements();

    std::unique_ptr<SQLite::Database> m_db;
    // Idle read-only statements by their text. A page's queries run again
    // after every commit; parsing and planning them again costs about as much
    // as reading a page of rows. Only reads are kept: writes tell the live
    // queries what they touch while they are prepared.
    QHash<QString, sqlite3_stmt *> m_readStatements;
    bool m_schemaChanged = false;
    static constexpr qsizetype kMostReadStatements = 64;
    TableChanges m_touched;
    QString m_deleteAwaitingCondition;
    std::map<quint64, Subscription> m_subscriptions;
    std::map<quint64, TableChanges> m_dirty;
    quint64 m_nextSubscription = 1;
    bool m_refreshScheduled = false;
    const TableChanges *m_pendingChanges = nullptr;
};

// A transaction over the context's connection that nests: the outermost one
// is BEGIN … COMMIT, one opened inside another is a savepoint, so a store
// operation that keeps its own transaction can also run inside the one that
// stores its activity entry. Rolled back unless committed.
class DbTransaction final
{
public:
    explicit DbTransaction(DbContext &context);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    void commit();

private:
    DbContext &m_context;
    QString m_savepoint; // empty for the outermost transaction
    bool m_done = false;
};

// ---- reading and writing rows ------------------------------------------

namespace detail {

inline void readValue(const SqlStatement &s, int i, QString &out)
{
    out = s.text(i);
}
inline void readValue(const SqlStatement &s, int i, OptionalText &out)
{
    out = s.isNull(i) ? OptionalText() : OptionalText(s.text(i));
}
inline void readValue(const SqlStatement &s, int i, bool &out)
{
    out = s.int64(i) != 0;
}
inline void readValue(const SqlStatement &s, int i, double &out)
{
    out = s.real(i);
}
inline void readValue(const SqlStatement &s, int i, RowId &out)
{
    out = s.int64(i);
}
inline void readValue(const SqlStatement &s, int i, std::optional<RowId> &out)
{
    out = s.isNull(i) ? std::optional<RowId>() : std::optional<RowId>(s.int64(i));
}
inline void readValue(const SqlStatement &s, int i, QDateTime &out)
{
    out = QDateTime::fromSecsSinceEpoch(s.int64(i));
}

[[noreturn]] void throwMissingField(const char *label, const char *column);
[[noreturn]] void throwInvalidDate(const char *label, const char *column);

} // namespace detail

template <typename Row> Row DbContext::readRow(const SqlStatement &statement, int &column)
{
    Row row;
    detail::forEachField(detail::RowSchema<Row>::fields,
                         [&](const auto &f) { detail::readValue(statement, column++, row.*(f.rowMember)); });
    return row;
}

template <typename Row> QList<Row> DbContext::selectRows(const QString &tail, const QVariantList &arguments)
{
    SqlStatement statement =
        prepare(QStringLiteral("SELECT %1 FROM %2 %3")
                    .arg(detail::selectColumns<Row>(), QLatin1String(detail::RowSchema<Row>::table), tail),
                arguments);
    QList<Row> rows;
    while (statement.step()) {
        int column = 0;
        rows.append(readRow<Row>(statement, column));
    }
    return rows;
}

template <typename Row>
QVariantList DbContext::columnValues(const typename detail::RowSchema<Row>::Form &form, QStringList &columns)
{
    QVariantList values;
    detail::forEachField(detail::RowSchema<Row>::fields, [&](const auto &f) {
        const auto &value = form.*(f.formMember);
        if (!value.present())
            return;
        const QVariant encoded = detail::toSqlValue(value.value());
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value.value())>, QDateTime>) {
            if (!value.value().isValid())
                detail::throwInvalidDate(detail::RowSchema<Row>::label, f.column);
        }
        columns << QLatin1String(f.column);
        values << encoded;
    });
    return values;
}

template <typename Row> RowId DbContext::insert(const typename detail::RowSchema<Row>::Form &form)
{
    detail::forEachField(detail::RowSchema<Row>::fields, [&](const auto &f) {
        if (f.required && !(form.*(f.formMember)).present())
            detail::throwMissingField(detail::RowSchema<Row>::label, f.column);
    });
    QStringList columns;
    QVariantList values = columnValues<Row>(form, columns);
    if (!columns.contains(QLatin1String("created_at"))) {
        columns << QStringLiteral("created_at");
        values << detail::toSqlValue(Clock::now());
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(QLatin1String(detail::RowSchema<Row>::table), columns.join(QStringLiteral(", ")),
                     marks.join(QStringLiteral(", "))),
            values);
    return db().getLastInsertRowid();
}

template <typename Row> bool DbContext::replace(const Row &row)
{
    QStringList columns;
    QVariantList values = columnValues<Row>(row.toCompanion(), columns);
    const QVariant id = values.takeFirst(); // "id" comes first in every table
    columns.removeFirst();
    QStringList assignments;
    for (const QString &column : std::as_const(columns))
        assignments << column + QStringLiteral(" = ?");
    values << id;
    return execute(
               QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                   .arg(QLatin1String(detail::RowSchema<Row>::table), assignments.join(QStringLiteral(", "))),
               values) > 0;
}

template <typename Row> int DbContext::removeById(RowId id)
{
    return execute(
        QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(detail::RowSchema<Row>::table)),
        {id});
}

} // namespace qf
