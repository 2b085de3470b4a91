#pragma once

#include "data/backups/backup_service.h"
#include "data/backups/restore_preparation.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace qf {

// One backup as the list shows it, formatted once per load.
struct BackupDisplayRow {
    QString path;
    QString fileName;
    QString kindText; // "Manual", "Pre-restore", "Automatic", "Before restore", "Other"
    int kindTone = 0; // a BadgeTone
    QString sizeText;
    QString createdText;
};

// The rules of the Backups page, without widgets: the list, the busy state
// that disables the buttons, and every text the page shows.
class BackupsPageModel final
{
public:
    static constexpr int kStaleAfterDays = 7;

    // "{n} B", "{x.x} KB", "{x.xx} MB".
    static QString formatSize(qint64 bytes);
    // "1/31/2025 09:05".
    static QString formatDate(const QDateTime &when);
    static QString kindText(const QString &fileName);

    void setBackups(QList<BackupFile> backups);
    void setLoadError(const QString &message);
    void setBusy(bool busy) { m_busy = busy; }

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    const QList<BackupFile> &backups() const { return m_backups; }
    std::shared_ptr<const QList<BackupDisplayRow>> rows() const { return m_rows; }
    std::optional<BackupFile> latest() const;

    // The database kept at the last completed restore: listed among the
    // backups ("Before restore") so a wrong restore can be undone, but not
    // counted as one (the cards, "Restore Latest").
    void setPreviousDatabase(std::optional<BackupFile> previous);
    const std::optional<BackupFile> &previousDatabase() const { return m_previous; }
    // Every listed file in row order: the backups and the previous database.
    const QList<BackupFile> &listedFiles() const { return m_listed; }
    // The restore prepared earlier that the next start applies.
    void setWaitingRestore(std::optional<WaitingRestore> waiting) { m_waiting = std::move(waiting); }
    const std::optional<WaitingRestore> &waitingRestore() const { return m_waiting; }
    bool canCancelPreparedRestore() const { return actionsEnabled() && m_waiting.has_value(); }

    // Buttons: every action waits while one runs or the list loads.
    bool actionsEnabled() const { return !m_busy && !m_loading; }
    bool canRestoreLatest() const { return actionsEnabled() && !m_backups.isEmpty(); }

    // Figure cards.
    QString countText() const { return QString::number(m_backups.size()); }
    // The newest backup's time ("None"); its file name goes in the note,
    // where a long organization name cannot stretch the card row.
    QString latestText() const;
    QString latestNote() const;
    // True when the newest backup is older than kStaleAfterDays (or there is none).
    bool isStale(const QDateTime &now) const;
    QString staleWarning(const QDateTime &now) const;

    // Dialog and message texts.
    static QString deleteConfirmationText(const QString &fileName);
    static QString restoreConfirmationText(const QString &fileName);
    static QString restorePreparedText(bool usersPreserved);
    static QString recordsText(int count);
    static QString waitingRestoreText(const WaitingRestore &waiting);
    static QString cancelRestoreConfirmationText(const WaitingRestore &waiting);
    // Appended to a failed preparation's message while an earlier one waits.
    static QString earlierRestoreWaitingText();
    // The busy line while a backup runs: "Copying… 40%", "Checking the copy…".
    static QString progressText(BackupProgress::Phase phase, int percent);

private:
    void rebuildRows();

    QList<BackupFile> m_backups;
    std::optional<BackupFile> m_previous;
    QList<BackupFile> m_listed;
    std::optional<WaitingRestore> m_waiting;
    std::shared_ptr<const QList<BackupDisplayRow>> m_rows = std::make_shared<const QList<BackupDisplayRow>>();
    bool m_loading = true;
    bool m_busy = false;
};

} // namespace qf
