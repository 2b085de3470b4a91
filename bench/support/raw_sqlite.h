#pragma once

// A thin RAII layer over the SQLite C API. The generator uses it for bulk
// inserts and the benchmarks use it for their floors: the cheapest way SQLite
// itself can do a job, with no program code in between.

#include <sqlite3.h>

#include <QString>

#include <cstdint>
#include <string>

namespace qf::bench {

class RawStatement;

class RawDatabase final
{
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    // Throws std::runtime_error naming the path when it cannot be opened.
    RawDatabase(const QString &path, Mode mode);
    ~RawDatabase();
    RawDatabase(const RawDatabase &) = delete;
    RawDatabase &operator=(const RawDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }
    // Runs statements without values (pragmas, BEGIN, COMMIT); throws on failure.
    void exec(const char *sql);
    std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }
    // The first column of the first row as text ("" when there is none).
    std::string scalarText(const char *sql);

private:
    sqlite3 *m_db = nullptr;
};

class RawStatement final
{
public:
    RawStatement(RawDatabase &db, const char *sql);
    ~RawStatement();
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    sqlite3_stmt *handle() const { return m_statement; }

    void bindNull(int index);
    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    void bind(int index, const std::string &text);
    // Binds the text when it is not empty, NULL otherwise.
    void bindOptional(int index, const std::string &text);

    // One step; true while a row is available. Throws on an error.
    bool step();
    // Steps a write to its end and resets the statement for the next values.
    void run();
    void reset();

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace qf::bench
