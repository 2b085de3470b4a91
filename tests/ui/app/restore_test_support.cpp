/*
 * Gives the restore tests file operations that fail on demand, and small databases that can be
 * told apart. Each mutating operation first asks proceed, which counts the call and decides
 * whether it reaches the real file system. The databases carry their tag as a donor's first name,
 * which databaseTag reads back.
 */
#include "restore_test_support.h"

#include "data/database/schema.h"

#include <QFile>

#include <sqlite3.h>

namespace qf::test {

FaultyRestoreOps::FaultyRestoreOps(Mode mode, int at)
    : m_mode(mode)
    , m_at(at)
{}

// With m_at at 3, FailOnce lets calls 1 and 2 through, refuses 3 and allows 4 again; Die refuses 3
// and everything after it.
bool FaultyRestoreOps::proceed()
{
    ++m_calls;
    if (m_mode == Mode::FailOnce)
        return m_calls != m_at;
    if (m_mode == Mode::Die && m_calls >= m_at)
        m_dead = true;
    return !m_dead;
}

bool FaultyRestoreOps::copyAndFlush(const QString &from, const QString &to)
{
    if (proceed())
        return m_real.copyAndFlush(from, to);
    // Death in the middle of a copy leaves a torn target: a source of 8192 bytes leaves 4096.
    // Copies after the death write nothing.
    if (m_mode == Mode::Die && m_calls == m_at) {
        const QByteArray bytes = readBytes(from);
        writeBytes(to, bytes.left(bytes.size() / 2));
    }
    return false;
}

bool FaultyRestoreOps::rename(const QString &from, const QString &to)
{
    // Refused before proceed, so this call does not use up a step number.
    if (!m_otherFileSystem.isEmpty() && from == m_otherFileSystem)
        return false;
    return proceed() && m_real.rename(from, to);
}

bool FaultyRestoreOps::remove(const QString &path)
{
    if (!m_undeletable.isEmpty() && path == m_undeletable)
        return false;
    return proceed() && m_real.remove(path);
}

bool FaultyRestoreOps::syncDirectory(const QString &path)
{
    return proceed() && m_real.syncDirectory(path);
}

bool FaultyRestoreOps::settleDatabase(const QString &path)
{
    return proceed() && m_real.settleDatabase(path);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void createTaggedDatabase(const QString &path, const QString &tag)
{
    sqlite3 *db = nullptr;
    // Opening creates a missing file but keeps an existing one, so tagging a database twice adds a
    // second donor.
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // A file as the first version of the program left it (donors only), so it
    // passes the start-up's check of a pending restore; the tag is a donor.
    const QByteArray create = schema::createTableSql(QStringLiteral("donors")).toUtf8();
    sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO donors (first_name, last_name, created_at) VALUES (?, 'Tag', 0)", -1,
                       &insert, nullptr);
    const QByteArray text = tag.toUtf8();
    sqlite3_bind_text(insert, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

QString databaseTag(const QString &path)
{
    if (!QFile::exists(path))
        return {};
    sqlite3 *db = nullptr;
    QString tag;
    // Read-only, so that looking at a database does not change the bytes a test compares.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT group_concat(first_name, ',') FROM donors", -1, &stmt, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            tag = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    // SQLite may hand out a connection even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return tag;
}

} // namespace qf::test
