/*
 * Builds backup file names and reads the kind back out of them. backupFileName joins a cleaned
 * slug, the word from backupKindName and a timestamp, and backupKindOfFileName recognises that
 * ending. The words in backupKindName and in the pattern must stay the same, or new files would no
 * longer be recognised as their kind.
 */
#include "core/services/backup_names.h"

#include <QRegularExpression>

namespace qf {

QString backupKindName(BackupKind kind)
{
    switch (kind) {
    case BackupKind::Manual:
        return QStringLiteral("backup");
    case BackupKind::PreRestore:
        return QStringLiteral("pre_restore");
    case BackupKind::Automatic:
        return QStringLiteral("auto");
    }
    return QStringLiteral("backup");
}

std::optional<BackupKind> backupKindOfFileName(const QString &fileName)
{
    // The pattern is anchored at the end, so kind words inside the slug do no harm:
    // "my_auto_fund_backup_20240105_101500.sqlite" is Manual, because "_auto_" is not followed by
    // eight digits.
    static const QRegularExpression pattern(
        QStringLiteral("_(backup|pre_restore|auto)_\\d{8}_\\d{6}(?:_\\d+)?\\.sqlite$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // The match ignores letter case, so the captured word is lowered before it is compared.
    const QString kind = match.captured(1).toLower();
    if (kind == QLatin1String("pre_restore"))
        return BackupKind::PreRestore;
    if (kind == QLatin1String("auto"))
        return BackupKind::Automatic;
    return BackupKind::Manual;
}

QString sanitizeBackupFileName(const QString &text)
{
    QString kept;
    for (const QChar c : text.trimmed()) {
        const bool ascii = c.unicode() < 128;
        if ((ascii && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-') || c.isSpace())
            kept.append(c);
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression underscores(QStringLiteral("_+"));
    // Dropped characters can leave white space at the ends, hence the second trim. Spaces go
    // first, since they make new underscores: "Hope _ House" becomes "Hope___House", then
    // "Hope_House".
    kept = kept.trimmed().replace(spaces, QStringLiteral("_")).replace(underscores, QStringLiteral("_"));
    return kept.isEmpty() ? QStringLiteral("quillmoor_finance") : kept;
}

QString organizationBackupSlug(const QString &organizationName)
{
    return sanitizeBackupFileName(organizationName);
}

QString backupFileName(const QString &slug, BackupKind kind, const QString &timestamp, int number)
{
    const QString base = QStringLiteral("%1_%2_%3").arg(slug, backupKindName(kind), timestamp);
    // Number 1 or less gives the plain name; number 2 gives "..._101500_2.sqlite".
    return number <= 1 ? base + QStringLiteral(".sqlite")
                       : QStringLiteral("%1_%2.sqlite").arg(base).arg(number);
}

} // namespace qf
