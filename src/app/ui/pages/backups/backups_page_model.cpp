/*
 * Holds the state behind the backups page and turns it into the rows and texts the page shows. A
 * load ends in setBackups or setLoadError, which replace the list and end the loading state.
 * setBackups and setPreviousDatabase both lead to rebuildRows, which merges the two sources into
 * m_listed and formats one row per file, so an index means the same file in both lists. The latest
 * and stale figures read m_backups alone and rely on its first element being the newest. The
 * static functions build their texts from their arguments and keep no state.
 */
#include "ui/pages/backups/backups_page_model.h"

#include "ui/kit/badge.h"

#include <algorithm>

namespace qf {

QString BackupsPageModel::formatSize(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    // The unit is chosen before rounding, so 1536 gives "1.5 KB" and 1048575, one byte below the
    // limit, gives "1024.0 KB". MB is the largest unit: 2 GiB reads "2048.00 MB".
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 2);
}

QString BackupsPageModel::formatDate(const QDateTime &when)
{
    // Converting first matters near midnight, where a UTC time can fall on another local day. The
    // hour is on the 24-hour clock, and month and day are not padded: "3/7/2025 18:30".
    const QDateTime local = when.toLocalTime();
    return QStringLiteral("%1/%2/%3 %4")
        .arg(local.date().month())
        .arg(local.date().day())
        .arg(local.date().year(), 4, 10, QLatin1Char('0'))
        .arg(local.time().toString(QStringLiteral("HH:mm")));
}

QString BackupsPageModel::kindText(const QString &fileName)
{
    // A name without a known kind becomes -1, which matches no case and falls through to "Other".
    // With no default label, compilers can warn when a new kind is not handled here.
    switch (backupKindOfFileName(fileName).value_or(BackupKind(-1))) {
    case BackupKind::Manual:
        return QStringLiteral("Manual");
    case BackupKind::PreRestore:
        return QStringLiteral("Pre-restore");
    case BackupKind::Automatic:
        return QStringLiteral("Automatic");
    }
    return QStringLiteral("Other");
}

namespace {

BadgeTone toneOf(const QString &fileName)
{
    // Has to cover the same kinds as kindText, so that text and colour agree. Red is not used here
    // because rebuildRows gives it to the previous database.
    switch (backupKindOfFileName(fileName).value_or(BackupKind(-1))) {
    case BackupKind::Manual:
        return BadgeTone::Green;
    case BackupKind::PreRestore:
        return BadgeTone::Orange;
    case BackupKind::Automatic:
        return BadgeTone::Blue;
    }
    return BadgeTone::Grey;
}

} // namespace

void BackupsPageModel::setBackups(QList<BackupFile> backups)
{
    // The list must arrive sorted newest first: nothing here sorts it, and rebuildRows and the
    // latest and stale functions depend on that order.
    m_backups = std::move(backups);
    m_loading = false;
    rebuildRows();
}

void BackupsPageModel::setPreviousDatabase(std::optional<BackupFile> previous)
{
    // An empty value takes the extra row out again. The rebuild makes the order of this call and
    // setBackups irrelevant.
    m_previous = std::move(previous);
    rebuildRows();
}

void BackupsPageModel::rebuildRows()
{
    // The previous database stands among the backups by its time, like them.
    m_listed = m_backups;
    if (m_previous) {
        // Finds the first backup older than the previous database and inserts before it. With
        // backups from 12:00 and 10:00 and a previous database from 11:00, it lands at index 1. If
        // none is older it goes last, and on equal times it follows the backup.
        auto at = std::find_if(m_listed.begin(), m_listed.end(), [this](const BackupFile &file) {
            return file.modified < m_previous->modified;
        });
        m_listed.insert(at, *m_previous);
    }
    // A new list is filled each time instead of changing the old one, so whoever still holds the
    // pointer from rows() keeps a consistent snapshot.
    auto rows = std::make_shared<QList<BackupDisplayRow>>();
    rows->reserve(m_listed.size());
    for (const BackupFile &file : std::as_const(m_listed)) {
        // After the merge the previous database is recognised by its path, and its label and tone
        // then override what its file name would give.
        const bool previous = m_previous && file.path == m_previous->path;
        rows->append({file.path, file.fileName,
                      previous ? QStringLiteral("Before restore") : kindText(file.fileName),
                      int(previous ? BadgeTone::Red : toneOf(file.fileName)), formatSize(file.size),
                      formatDate(file.modified)});
    }
    m_rows = std::move(rows);
}

void BackupsPageModel::setLoadError(const QString &)
{
    // A failed load leaves no backups but still ends loading, so creating one stays possible while
    // canRestoreLatest() is false. m_previous is kept and is listed again at the next rebuildRows.
    m_backups.clear();
    m_listed.clear();
    m_rows = std::make_shared<const QList<BackupDisplayRow>>();
    m_loading = false;
}

std::optional<BackupFile> BackupsPageModel::latest() const
{
    if (m_backups.isEmpty())
        return std::nullopt;
    return m_backups.first(); // the list is newest first
}

QString BackupsPageModel::latestText() const
{
    return m_backups.isEmpty() ? QStringLiteral("None") : formatDate(m_backups.first().modified);
}

QString BackupsPageModel::latestNote() const
{
    // Unknown until the folder was read.
    if (m_loading)
        return {};
    return m_backups.isEmpty() ? QStringLiteral("No backups yet") : m_backups.first().fileName;
}

bool BackupsPageModel::isStale(const QDateTime &now) const
{
    // Before the first load the list is empty only because it is unread, so no warning is given
    // yet.
    if (m_loading)
        return false;
    // The comparison is strict: a backup from 1 March 10:00 is not stale at 8 March 10:00, but is
    // from the next moment on.
    return m_backups.isEmpty() || m_backups.first().modified.addDays(kStaleAfterDays) < now;
}

QString BackupsPageModel::staleWarning(const QDateTime &now) const
{
    // An empty text means there is nothing to warn about.
    if (!isStale(now))
        return {};
    if (m_backups.isEmpty())
        return QStringLiteral("No backup has been made yet. Back up now to protect your finance data.");
    return QStringLiteral(
               "The last backup is more than %1 days old. Back up now to protect your finance data.")
        .arg(kStaleAfterDays);
}

QString BackupsPageModel::deleteConfirmationText(const QString &fileName)
{
    return QStringLiteral("This will permanently delete this backup file:\n\n%1").arg(fileName);
}

QString BackupsPageModel::restoreConfirmationText(const QString &fileName)
{
    return QStringLiteral(
               "You are about to prepare a restore using this backup:\n\n%1\n\n"
               "Your current users, passwords and roles will be preserved, so your login credentials will "
               "not "
               "change.\n\n"
               "Before continuing, we recommend creating a safety backup of the current data. This allows "
               "you to "
               "return to the current state if needed.\n\n"
               "Any finance changes made after this backup was created will be replaced after you close and "
               "reopen the app. Changes you make from now until you restart will also be lost.")
        .arg(fileName);
}

QString BackupsPageModel::restorePreparedText(bool usersPreserved)
{
    const QString middle =
        usersPreserved
            ? QStringLiteral("Your current users, passwords and roles will be preserved, so your login "
                             "credentials will not change.")
            : QStringLiteral("No current users were found to preserve, so the users from the backup "
                             "will be restored.");
    return QStringLiteral(
               "The backup restore has been prepared successfully.\n\n%1\n\n"
               "To complete the restore, please close Quillmoor Finance completely and open it again.")
        .arg(middle);
}

QString BackupsPageModel::waitingRestoreText(const WaitingRestore &waiting)
{
    // The file name may be unknown, and the sentence then starts without it.
    const QString backup = waiting.backupFileName.isEmpty()
                               ? QStringLiteral("A restore")
                               : QStringLiteral("The restore of %1").arg(waiting.backupFileName);
    return QStringLiteral("%1, prepared %2, replaces the current data the next time Quillmoor Finance "
                          "starts. Close and reopen the app to complete it, or cancel it to keep the "
                          "current data.")
        .arg(backup, formatDate(waiting.preparedAt));
}

QString BackupsPageModel::cancelRestoreConfirmationText(const WaitingRestore &waiting)
{
    const QString backup = waiting.backupFileName.isEmpty()
                               ? QStringLiteral("The prepared restore")
                               : QStringLiteral("The prepared restore of %1").arg(waiting.backupFileName);
    return QStringLiteral("%1 will not be applied, and the current data stays as it is. The backup file "
                          "itself is kept, so you can prepare the restore again later.")
        .arg(backup);
}

QString BackupsPageModel::earlierRestoreWaitingText()
{
    return QStringLiteral("The restore prepared earlier is still waiting and will be applied at the next "
                          "start.");
}

QString BackupsPageModel::recordsText(int count)
{
    return count == 1 ? QStringLiteral("1 backup") : QStringLiteral("%1 backups").arg(count);
}

QString BackupsPageModel::progressText(BackupProgress::Phase phase, int percent)
{
    // The percentage is ignored while checking, since it is only shown for copying.
    if (phase == BackupProgress::Phase::Checking)
        return QStringLiteral("Checking the copy…");
    // Values outside the range are held at its ends, so 140 shows "Copying… 100%". The last
    // percent sign has no digit after it and stays as text.
    return QStringLiteral("Copying… %1%").arg(std::clamp(percent, 0, 100));
}

} // namespace qf
