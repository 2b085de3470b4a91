#pragma once

#include <QString>

namespace qf {

// The file operations a pending restore is made of. The restore code goes
// through this seam so tests can make any single step fail, or stop every step
// from a given point on as if the process had died there.
class RestoreFileOps
{
public:
    virtual ~RestoreFileOps() = default;

    virtual bool exists(const QString &path) = 0;
    // Writes a complete copy of from at to (replacing it) and flushes it to disk.
    virtual bool copyAndFlush(const QString &from, const QString &to) = 0;
    // Atomically renames from to to, replacing to if it exists.
    virtual bool rename(const QString &from, const QString &to) = 0;
    // True when the file is gone afterwards (also when it never existed).
    virtual bool remove(const QString &path) = 0;
    // Makes the renames inside the folder durable.
    virtual bool syncDirectory(const QString &path) = 0;
    virtual bool sameContents(const QString &a, const QString &b) = 0;
    // Folds a SQLite database's rollback journal or write-ahead log back into
    // the file, so the file can be moved on its own. True when no side file
    // ("-journal", "-wal", "-shm") is left.
    virtual bool settleDatabase(const QString &path) = 0;
    // Why the database file is not fit to become the live database (the
    // check of a chosen backup); empty when it is. Accepts all by default.
    virtual QString databaseProblem(const QString &path)
    {
        Q_UNUSED(path);
        return {};
    }
    // Writes a small text file whole (replacing it); best effort.
    virtual void writeNote(const QString &path, const QString &text);
};

// The real file system.
class SystemRestoreFileOps final : public RestoreFileOps
{
public:
    bool exists(const QString &path) override;
    bool copyAndFlush(const QString &from, const QString &to) override;
    bool rename(const QString &from, const QString &to) override;
    bool remove(const QString &path) override;
    bool syncDirectory(const QString &path) override;
    bool sameContents(const QString &a, const QString &b) override;
    bool settleDatabase(const QString &path) override;
    QString databaseProblem(const QString &path) override;
};

} // namespace qf
