#pragma once

#include "data/database/rows.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/backups/backups_page_model.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace qf {

class BackupsTableModel;
class BusyIndicator;
class ListCard;
class RowActionsDelegate;

// The Backups page: makes, lists, opens, shares and deletes backups of the
// database and prepares a restore that the next start completes. The slow
// work runs off the UI thread; every button waits while it runs.
class BackupsPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { CountCard, LatestCard, AutomaticCard, CloudCard };

    explicit BackupsPage(QWidget *parent = nullptr);

    const BackupsPageModel &model() const { return m_model; }
    BackupsTableModel *tableModel() const { return m_tableModel; }
    ListCard *listCard() const { return m_list; }

    void reload();
    void createBackup();
    void openBackupsFolder();
    void shareLatestBackup();
    void restoreLatestBackup();
    void openBackupFile(const BackupFile &file);
    void shareBackupFile(const BackupFile &file);
    // Ask first; the dialogs open window-modal and act on their buttons.
    void requestDelete(const BackupFile &file);
    void requestRestore(const BackupFile &file);
    // While a prepared restore waits for the restart: ask, then delete it.
    void requestCancelPreparedRestore();

Q_SIGNALS:
    // After each list load and after each action's outcome (tests wait on it).
    void listReloaded();
    void actionFinished();

private:
    static ActivityLogsCompanion logEntry(const QString &action, const QString &details);
    void buildCloudCard();
    void buildAutomaticFailureNotice();
    void showAutomaticFailure();
    void buildToolbar();
    void buildWaitingRestoreNotice();
    void reloadRestoreFiles();
    void renderWaitingRestore();
    void cancelPreparedRestore();
    void followBackupProgress(std::shared_ptr<const BackupProgress> progress);
    void showBackupProgress();
    void deleteBackup(const BackupFile &file);
    void prepareRestore(const BackupFile &file, bool safetyBackup);
    void setBusy(bool busy, const QString &progressText = {});
    void finishAction(const QString &message);
    void render();
    void onRowAction(int row, int action);
    std::optional<BackupFile> fileAt(int row) const;

    BackupsPageModel m_model;
    BackupsTableModel *m_tableModel;
    RowActionsDelegate *m_delegate;
    ListCard *m_list;
    QPushButton *m_createButton;
    QPushButton *m_openFolderButton;
    QPushButton *m_shareLatestButton;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_restoreLatestButton = nullptr;
    QCheckBox *m_automatic = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_progressText = nullptr;
    BusyIndicator *m_progress = nullptr;
    QLabel *m_automaticFailure = nullptr;
    QTimer *m_progressTimer = nullptr;
    std::shared_ptr<const BackupProgress> m_backupProgress;
    QString m_folder;
    int m_loadGeneration = 0;
    QWidget *m_waitingNotice = nullptr;
    QLabel *m_waitingText = nullptr;
    QPushButton *m_cancelRestoreButton = nullptr;
    int m_restoreFilesGeneration = 0;
};

} // namespace qf
