/*
 * Runs SQL on a DbContext's connection through SqlStatement, which owns one sqlite3_stmt while it
 * is in use. DbContext::prepare takes a kept statement or compiles a new one, binds the arguments
 * and returns it; execute, scalarInt and selectRaw then step it. When a read-only statement is
 * destroyed it goes back to its context through keepReadStatement, and other statements are
 * finalized. DbTransaction opens a real transaction or, inside one already open, a savepoint, and
 * undoes its work unless commit was reached. SQLite errors from preparing, binding and stepping
 * come out as SQLite::Exception.
 */
#include "data/database/db_context.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <atomic>

// Statements on the context's connection: preparing (and keeping read-only
// ones for reuse), binding, stepping, and the nesting transaction.

namespace qf {
namespace detail {

// Label "donor" and column "name" give "Cannot save the donor: the field name is required." Both
// go into one arg() call, so a percent sign followed by a digit in the label is not taken for a
// placeholder.
void throwMissingField(const char *label, const char *column)
{
    throw std::runtime_error(QStringLiteral("Cannot save the %1: the field %2 is required.")
                                 .arg(QLatin1String(label), QLatin1String(column))
                                 .toStdString());
}

void throwInvalidDate(const char *label, const char *column)
{
    throw std::runtime_error(QStringLiteral("Cannot save the %1: the field %2 is not a valid date.")
                                 .arg(QLatin1String(label), QLatin1String(column))
                                 .toStdString());
}

} // namespace detail

void DbContext::finalizeReadStatements()
{
    for (sqlite3_stmt *statement : std::as_const(m_readStatements))
        sqlite3_finalize(statement);
    // The map still holds the finalized pointers here; leaving them would let prepare hand one out
    // again.
    m_readStatements.clear();
}

void DbContext::keepReadStatement(const QString &sql, sqlite3_stmt *statement)
{
    // Reset ends the statement's run, so an idle kept statement does not hold a read open on the
    // database. It leaves bindings alone, hence the separate clearing, which also frees bound
    // copies of large texts and blobs.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A full map drops the newcomer and evicts nothing. The text can already be present when the
    // same query ran nested: the inner statement is returned first and kept, and the outer one is
    // finalized here.
    if (!m_db || m_readStatements.size() >= kMostReadStatements || m_readStatements.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    m_readStatements.insert(sql, statement);
}

SqlStatement::SqlStatement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run for an object whose constructor throws, so cleanup has to
        // happen before the throw.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throw SQLite::Exception(db, rc);
    }
    if (!m_statement) // only white space or a comment
        throw SQLite::Exception("The statement is empty.");
}

SqlStatement::SqlStatement(sqlite3 *db, sqlite3_stmt *statement, DbContext *owner, QString sql)
    : m_db(db)
    , m_statement(statement)
    , m_owner(owner)
    , m_sql(std::move(sql))
{}

// The source gives up its statement and owner, so its destructor only finalizes a null pointer,
// which SQLite ignores. Without the exchange one statement would be kept or finalized twice.
SqlStatement::SqlStatement(SqlStatement &&other) noexcept
    : m_db(other.m_db)
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_owner(std::exchange(other.m_owner, nullptr))
    , m_sql(std::move(other.m_sql))
    , m_repeatedTexts(std::move(other.m_repeatedTexts))
{}

SqlStatement::~SqlStatement()
{
    if (m_owner && m_statement)
        m_owner->keepReadStatement(m_sql, m_statement);
    else
        sqlite3_finalize(m_statement);
}

void SqlStatement::bindAll(const QVariantList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QVariant &value = arguments.at(i);
        // SQLite numbers parameters from 1, so arguments.at(0) goes to the first one. An argument
        // beyond the statement's parameters fails with a range error and throws below; a parameter
        // left without an argument reads as NULL.
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(m_statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(m_statement, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_statement, index, value.toDouble());
                break;
            case QMetaType::QDateTime:
                // Dates are stored as whole seconds since 1970 UTC, so milliseconds are lost:
                // midnight UTC on 2 January 1970 becomes 86400.
                rc = sqlite3_bind_int64(m_statement, index, value.toDateTime().toSecsSinceEpoch());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because
                // the local array is gone before the statement is stepped.
                rc = sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text64(m_statement, index, text.constData(), sqlite3_uint64(text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw SQLite::Exception(m_db, rc);
    }
}

// Keeps up to 16 distinct values per column, so a column with few different texts shares its
// strings instead of decoding and allocating one for each row. The 17th distinct value marks the
// column as varied, drops its cache, and later rows are decoded directly.
QString SqlStatement::text(int column) const
{
    constexpr qsizetype kMostRepeatedTexts = 16;
    // The text must be fetched before its byte count, since this call may convert the value and so
    // change its length.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const QByteArrayView bytes(data, sqlite3_column_bytes(m_statement, column));
    if (column < 0)
        return QString::fromUtf8(bytes);
    if (m_repeatedTexts.size() <= size_t(column))
        m_repeatedTexts.resize(size_t(column) + 1);
    RepeatedTexts &seen = m_repeatedTexts[size_t(column)];
    if (seen.varied)
        return QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < seen.bytes.size(); ++i) {
        if (seen.bytes.at(i) == bytes)
            return seen.texts.at(i);
    }
    QString text = QString::fromUtf8(bytes);
    if (seen.bytes.size() < kMostRepeatedTexts) {
        // A real copy is needed: SQLite's buffer for the column is valid only until the next step,
        // reset or conversion.
        seen.bytes.append(bytes.toByteArray());
        seen.texts.append(text);
    } else {
        seen.varied = true;
        seen.bytes.clear();
        seen.texts.clear();
    }
    return text;
}

void SqlStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SQLite::Exception(m_db, rc);
}

SqlStatement DbContext::prepare(const QString &sql, const QVariantList &arguments)
{
    sqlite3 *handle = db().getHandle();
    // Kept statements would see a changed table only once stepped (SQLite
    // prepares them again then); their columns must be right before that.
    if (m_schemaChanged) {
        finalizeReadStatements();
        m_schemaChanged = false;
    }
    // Taken out while in use, so the same text running nested gets its own.
    if (sqlite3_stmt *kept = m_readStatements.take(sql)) {
        // Wrapped with its owner before binding, so if bindAll throws, the destructor still
        // returns the statement to the map.
        SqlStatement statement(handle, kept, this, sql);
        statement.bindAll(arguments);
        return statement;
    }
    SqlStatement statement(handle, sql);
    // Only statements that do not write directly to the database get an owner; the rest are
    // compiled afresh on each call.
    if (sqlite3_stmt_readonly(statement.m_statement)) {
        statement.m_owner = this;
        statement.m_sql = sql;
    }
    statement.bindAll(arguments);
    return statement;
}

int DbContext::execute(const QString &sql, const QVariantList &arguments)
{
    SqlStatement statement = prepare(sql, arguments);
    // Rows a statement returns are discarded, but it must be stepped to the end for all its work
    // to be done and counted.
    while (statement.step()) {
    }
    return sqlite3_changes(db().getHandle());
}

qint64 DbContext::scalarInt(const QString &sql, const QVariantList &arguments)
{
    SqlStatement statement = prepare(sql, arguments);
    // No row gives 0, which the caller cannot tell from a stored 0.
    if (!statement.step())
        return 0;
    return statement.int64(0);
}

QList<QVariantList> DbContext::selectRaw(const QString &sql, const QVariantList &arguments)
{
    SqlStatement statement = prepare(sql, arguments);
    QList<QVariantList> rows;
    while (statement.step()) {
        QVariantList row;
        const int columns = statement.columnCount();
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            // The type is asked for each cell, as SQLite values in one column may differ in type,
            // and before the value is read, because a conversion would make the reported type
            // unreliable.
            switch (statement.columnType(i)) {
            case SQLITE_NULL:
                row << QVariant();
                break;
            case SQLITE_INTEGER:
                row << QVariant(qlonglong(statement.int64(i)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(statement.real(i));
                break;
            case SQLITE_BLOB:
                row << QVariant(statement.blob(i));
                break;
            default:
                row << QVariant(statement.text(i));
                break;
            }
        }
        rows << row;
    }
    return rows;
}

DbTransaction::DbTransaction(DbContext &context)
    : m_context(context)
{
    sqlite3 *handle = context.db().getHandle();
    // Autocommit is on only when no transaction is open. The outermost object leaves m_savepoint
    // empty, and that is how commit and the destructor tell the two cases apart.
    if (sqlite3_get_autocommit(handle)) {
        context.db().exec("BEGIN");
        return;
    }
    // Shared by all contexts, so it is atomic; the first nested transaction is named qf_nested_1
    // and no later one reuses the name.
    static std::atomic<int> next{0};
    m_savepoint = QStringLiteral("qf_nested_%1").arg(++next);
    context.db().exec(QStringLiteral("SAVEPOINT %1").arg(m_savepoint).toStdString());
}

DbTransaction::~DbTransaction()
{
    if (m_done)
        return;
    try {
        if (m_savepoint.isEmpty()) {
            m_context.db().exec("ROLLBACK"); // the rollback hook forgets what it touched
        } else {
            // Undoes only what was written inside; the outer transaction goes on.
            m_context.db().exec(QStringLiteral("ROLLBACK TO %1").arg(m_savepoint).toStdString());
            // ROLLBACK TO undoes the writes but leaves the savepoint open, so it must be released
            // as well.
            m_context.db().exec(QStringLiteral("RELEASE %1").arg(m_savepoint).toStdString());
        }
    } catch (...) {
        // A failed rollback leaves SQLite to roll back at the next statement.
    }
}

// For a nested transaction this only merges the writes into the enclosing one, whose rollback
// would still undo them.
void DbTransaction::commit()
{
    if (m_savepoint.isEmpty())
        m_context.db().exec("COMMIT");
    else
        m_context.db().exec(QStringLiteral("RELEASE %1").arg(m_savepoint).toStdString());
    // Set last, so that if COMMIT or RELEASE throws, the destructor still rolls back.
    m_done = true;
}

} // namespace qf
