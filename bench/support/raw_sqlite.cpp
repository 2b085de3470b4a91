/*
 * Wraps a SQLite connection and its prepared statements so that failed opens, prepares and steps
 * come out as exceptions and destructors release the handles. A RawStatement borrows the
 * connection of the RawDatabase it was made from and must be destroyed before it. A write goes
 * through the bind calls and then run(), which leaves the statement empty for the next row; a read
 * calls step() and takes its columns through handle().
 */
#include "raw_sqlite.h"

#include <stdexcept>

namespace qf::bench {
namespace {

[[noreturn]] void fail(sqlite3 *db, const std::string &what)
{
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

RawDatabase::RawDatabase(const QString &path, Mode mode)
{
    int flags = SQLITE_OPEN_READONLY;
    if (mode == Mode::ReadWrite)
        flags = SQLITE_OPEN_READWRITE;
    else if (mode == Mode::Create)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and the message belongs
        // to it, so the text is copied before the close. The destructor doesn't run after a throw
        // from the constructor, so the close has to happen here.
        const std::string message =
            "Could not open " + file.toStdString() + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
        sqlite3_close(m_db);
        throw std::runtime_error(message);
    }
    // The program's connection runs with these two; the floors must not get
    // an easier engine than the program has.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    exec("PRAGMA trusted_schema = OFF");
    sqlite3_busy_timeout(m_db, 5000);
}

RawDatabase::~RawDatabase()
{
    sqlite3_close(m_db);
}

void RawDatabase::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = std::string(sql) + ": " + (error ? error : "failed");
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::string RawDatabase::scalarText(const char *sql)
{
    RawStatement statement(*this, sql);
    if (!statement.step())
        return {};
    const unsigned char *text = sqlite3_column_text(statement.handle(), 0);
    // A NULL column gives a null pointer, which can't be turned into a std::string.
    return text ? reinterpret_cast<const char *>(text) : std::string();
}

RawStatement::RawStatement(RawDatabase &db, const char *sql)
    : m_db(db.handle())
{
    if (sqlite3_prepare_v2(m_db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        fail(m_db, std::string("Could not prepare ") + sql);
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_statement);
}

void RawStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

void RawStatement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void RawStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
}

void RawStatement::bind(int index, const std::string &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // step.
    sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void RawStatement::bindOptional(int index, const std::string &text)
{
    if (text.empty())
        bindNull(index);
    else
        bind(index, text);
}

bool RawStatement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail(m_db, std::string("Statement failed: ") + sqlite3_sql(m_statement));
}

void RawStatement::run()
{
    while (step()) {
    }
    reset();
}

void RawStatement::reset()
{
    sqlite3_reset(m_statement);
    // A reset alone keeps the old bindings; clearing them makes a parameter left unbound for the
    // next row NULL.
    sqlite3_clear_bindings(m_statement);
}

} // namespace qf::bench
