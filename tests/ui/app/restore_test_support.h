#pragma once

#include "ui/app/restore_file_ops.h"

#include <QByteArray>
#include <QString>

namespace qf::test {

// Real file operations that fail on purpose. FailOnce: the at-th mutating
// operation fails and the rest work. Die: from the at-th mutating operation
// on nothing happens any more, as if the process had been killed there (a
// copy in progress leaves half a file behind).
class FaultyRestoreOps final : public RestoreFileOps
{
public:
    enum class Mode { None, FailOnce, Die };

    FaultyRestoreOps(Mode mode = Mode::None, int at = 0);

    int mutatingCalls() const { return m_calls; }
    // Renames away from this path fail, as across file systems (not counted as a step).
    void setOtherFileSystem(const QString &path) { m_otherFileSystem = path; }
    // Removing this path always fails, as for a file the user may read but not delete.
    void setUndeletable(const QString &path) { m_undeletable = path; }

    bool exists(const QString &path) override { return m_real.exists(path); }
    bool copyAndFlush(const QString &from, const QString &to) override;
    bool rename(const QString &from, const QString &to) override;
    bool remove(const QString &path) override;
    bool syncDirectory(const QString &path) override;
    bool sameContents(const QString &a, const QString &b) override { return m_real.sameContents(a, b); }
    bool settleDatabase(const QString &path) override;

private:
    // False when this operation must not take place.
    bool proceed();

    SystemRestoreFileOps m_real;
    Mode m_mode;
    int m_at;
    int m_calls = 0;
    bool m_dead = false;
    QString m_otherFileSystem;
    QString m_undeletable;
};

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);
// A small SQLite database with one row holding tag.
void createTaggedDatabase(const QString &path, const QString &tag);
// The tag of such a database, or an empty text when it cannot be read.
QString databaseTag(const QString &path);

} // namespace qf::test
