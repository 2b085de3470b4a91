/*
 * Builds backup file names and reads them back, so that a name alone tells a backup's kind, time
 * and number. organizationBackupSlug() cleans and shortens the organization name, backupFileName()
 * joins it with the kind, timestamp and number, and parseBackupFileName() takes such a name apart.
 * The words in backupKindName() and in the parser's pattern must stay the same, or existing
 * backups are no longer recognized.
 */
#include "data/backups/backup_names.h"

#include <QRegularExpression>

#include <tuple>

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
    const std::optional<BackupNameParts> parts = parseBackupFileName(fileName);
    return parts ? std::optional(parts->kind) : std::nullopt;
}

std::optional<BackupNameParts> parseBackupFileName(const QString &fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^.+_(backup|pre_restore|auto)_(\\d{8})_(\\d{6})(?:_(\\d{1,4}))?\\.sqlite$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    BackupNameParts parts;
    // Read as plain digits: a local time of a daylight-saving change is no
    // time-zone question here.
    parts.day = QDate::fromString(match.captured(2), QStringLiteral("yyyyMMdd"));
    parts.time = QTime::fromString(match.captured(3), QStringLiteral("HHmmss"));
    if (!parts.day.isValid() || !parts.time.isValid())
        return std::nullopt; // digits that are no date, such as 20251340
    // The first file of a second carries no number, so a missing group reads as 1.
    parts.number = match.captured(4).isEmpty() ? 1 : match.captured(4).toInt();
    // The pattern ignores case, so the word is lowered before comparing; "backup" keeps the
    // default, Manual.
    const QString kind = match.captured(1).toLower();
    if (kind == QLatin1String("pre_restore"))
        parts.kind = BackupKind::PreRestore;
    else if (kind == QLatin1String("auto"))
        parts.kind = BackupKind::Automatic;
    return parts;
}

bool BackupNameParts::isNewerThan(const BackupNameParts &other) const
{
    // Compares the day first, then the time, then the number; equal names are not newer, which
    // sorting relies on.
    return std::tie(day, time, number) > std::tie(other.day, other.time, other.number);
}

QString sanitizeBackupFileName(const QString &text)
{
    QString kept;
    for (const QChar c : text.trimmed()) {
        // isLetterOrNumber() also accepts letters such as "é", so the ASCII test is needed: "Café"
        // gives "Caf".
        const bool ascii = c.unicode() < 128;
        if ((ascii && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-') || c.isSpace())
            kept.append(c);
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression underscores(QStringLiteral("_+"));
    // White space goes first, because it can create new runs of underscores: "A _ B" becomes
    // "A___B", then "A_B".
    kept = kept.trimmed().replace(spaces, QStringLiteral("_")).replace(underscores, QStringLiteral("_"));
    return kept.isEmpty() ? QStringLiteral("quillmoor_finance") : kept;
}

QString organizationBackupSlug(const QString &organizationName)
{
    const QString slug = sanitizeBackupFileName(organizationName);
    const QByteArray utf8 = slug.toUtf8();
    if (utf8.size() <= kMaxBackupSlugBytes)
        return slug;
    // Cut before a whole character, and leave no "_" or "-" dangling before "_{kind}".
    qsizetype cut = kMaxBackupSlugBytes;
    // The byte at cut is the first one dropped; if it continues a character (10xxxxxx), cutting
    // there would split that character.
    while (cut > 0 && (utf8.at(cut) & 0xC0) == 0x80)
        --cut;
    QString cutSlug = QString::fromUtf8(utf8.left(cut));
    while (cutSlug.endsWith(QLatin1Char('_')) || cutSlug.endsWith(QLatin1Char('-')))
        cutSlug.chop(1);
    return cutSlug.isEmpty() ? QStringLiteral("quillmoor_finance") : cutSlug;
}

QString backupFileName(const QString &slug, BackupKind kind, const QString &timestamp, int number)
{
    const QString base = QStringLiteral("%1_%2_%3").arg(slug, backupKindName(kind), timestamp);
    return number <= 1 ? base + QStringLiteral(".sqlite")
                       : QStringLiteral("%1_%2.sqlite").arg(base).arg(number);
}

} // namespace qf
