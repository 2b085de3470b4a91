#pragma once

#include "core/format/document_names.h" // backupTimestamp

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

// Trim; keep ASCII letters, digits, underscores, white space and hyphens;
// one underscore per run of white space; runs of underscores collapsed;
// "quillmoor_finance" when nothing is left.
QString sanitizeBackupFileName(const QString &text);
// The organization name as a file-name prefix ("quillmoor_finance" when blank).
QString organizationBackupSlug(const QString &organizationName);
// "{slug}_{kind}_{timestamp}.sqlite", or with "_{n}" before the extension
// from the second file of the same second on.
QString backupFileName(const QString &slug, BackupKind kind, const QString &timestamp, int number = 1);

} // namespace qf
