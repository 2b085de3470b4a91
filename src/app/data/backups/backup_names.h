#pragma once

#include "base/format/document_names.h" // backupTimestamp

#include <QDateTime>
#include <QString>

#include <optional>

namespace qf {

// What made a backup; part of its file name.
enum class BackupKind { Manual, PreRestore, Automatic };

// "backup", "pre_restore", "auto".
QString backupKindName(BackupKind kind);
// The kind a file name carries ("{slug}_{kind}_{yyyyMMdd}_{HHmmss}[_n].sqlite");
// none for a file this program did not name.
std::optional<BackupKind> backupKindOfFileName(const QString &fileName);

// What the name of a backup this program made says about it.
struct BackupNameParts {
    BackupKind kind = BackupKind::Manual;
    QDate day;      // local
    QTime time;     // local, to the second
    int number = 1; // 2, 3, … for the second, third, … backup of that second

    // Newer: a later time in the name, or a later number in the same second.
    bool isNewerThan(const BackupNameParts &other) const;
};
// The whole name must match; a church named "St Auto 20250121" does not make
// its manual backups look automatic.
std::optional<BackupNameParts> parseBackupFileName(const QString &fileName);

// Trim; keep ASCII letters, digits, underscores, white space and hyphens;
// one underscore per run of white space; runs of underscores collapsed;
// "quillmoor_finance" when nothing is left.
QString sanitizeBackupFileName(const QString &text);
// A file name may hold at most 255 bytes (NAME_MAX), and encrypted home
// folders allow about 140. The slug is cut to this many UTF-8 bytes, so the
// longest backup name, with "-journal" that SQLite may add beside it, stays
// well within both.
constexpr int kMaxBackupSlugBytes = 80;
// The organization name as a file-name prefix ("quillmoor_finance" when blank),
// at most kMaxBackupSlugBytes long.
QString organizationBackupSlug(const QString &organizationName);
// "{slug}_{kind}_{timestamp}.sqlite", or with "_{n}" before the extension
// from the second file of the same second on.
QString backupFileName(const QString &slug, BackupKind kind, const QString &timestamp, int number = 1);

} // namespace qf
