#include "ui/pages/backups/backups_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/platform/platform_services.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/backups/app_paths.h"
#include "data/backups/automatic_backups.h"
#include "data/backups/restore_preparation.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/action_step.h"
#include "ui/kit/base_card.h"
#include "ui/kit/busy_indicator.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/table_columns.h"
#include "ui/pages/backups/backups_table_model.h"
#include "ui/pages/backups/restore_backup_dialog.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Backups");

ActivityLogsCompanion entry(const QString &action, const QString &details)
{
    return ActivityLogService::entry(action, details, kModule);
}

// Opening and sharing happen at once; their entry follows, and a refused one
// is said. When no program took the file, nothing happened and nothing is
// recorded.
void recordDone(QWidget *page, bool happened, const QString &performed, const QString &notDone,
                const ActivityLogsCompanion &activity)
{
    if (!happened) {
        PageMessageBar::showMessage(page, notDone);
        return;
    }
    ActionOutcome<void> outcome;
    outcome.performed = performed;
    ActionStep::effect<void>(
        page, QtFuture::makeReadyFuture(), [activity](std::monostate) { return activity; },
        std::move(outcome));
}

bool openPath(const QString &path)
{
    ShareService *share = PlatformServices::instance().share();
    return share && share->openPath(path);
}

bool shareBackup(const QString &path)
{
    ShareService *share = PlatformServices::instance().share();
    return share && share->shareFile(path, QStringLiteral("Finance Backup"),
                                     QStringLiteral("Finance backup file attached."));
}

QList<RowAction> rowActions()
{
    return {{BackupsTableModel::OpenAction, QStringLiteral("open_in_new"), QStringLiteral("Open backup file"),
             colors::textSecondary, 0},
            {BackupsTableModel::ShareAction, QStringLiteral("share"), QStringLiteral("Share backup file"),
             colors::textSecondary, 0},
            {BackupsTableModel::RestoreAction, QStringLiteral("restore"),
             QStringLiteral("Restore this backup"), colors::warning, Qt::Key_F5},
            {BackupsTableModel::DeleteAction, QStringLiteral("delete_outline"),
             QStringLiteral("Delete backup"), colors::error, Qt::Key_Delete}};
}

} // namespace

BackupsPage::BackupsPage(QWidget *parent)
    : PageScaffold(QStringLiteral("backupsPage"), QStringLiteral("Backups"),
                   QStringLiteral("Create, share and restore local backups of your finance database."),
                   parent)
    , m_tableModel(new BackupsTableModel(this))
    , m_delegate(new RowActionsDelegate(rowActions(), BackupsTableModel::ActionsColumn,
                                        BackupsTableModel::OpenAction, this))
    , m_list(new ListCard({QStringLiteral("backup"), QStringLiteral("Backup History"),
                           QStringLiteral("inventory_2"), QStringLiteral("No backups yet"),
                           QStringLiteral("Create your first local backup to protect your finance data.")},
                          this))
{
    m_createButton = addHeaderButton(QStringLiteral("backup"), QStringLiteral("Back Up Now"),
                                     QStringLiteral("backUpNowButton"));
    m_openFolderButton = addHeaderButton(QStringLiteral("folder_open"), QStringLiteral("Open Folder"),
                                         QStringLiteral("openFolderButton"));
    m_shareLatestButton = addHeaderButton(QStringLiteral("share"), QStringLiteral("Share Latest"),
                                          QStringLiteral("shareLatestButton"));
    addCardRow({{CountCard, QStringLiteral("localBackupsCard"), QStringLiteral("Local Backups"),
                 QStringLiteral("inventory_2"), colors::accent},
                {LatestCard, QStringLiteral("latestBackupCard"), QStringLiteral("Latest Backup"),
                 QStringLiteral("schedule"), colors::info},
                {AutomaticCard, QStringLiteral("automaticBackupsCard"), QStringLiteral("Automatic Backups"),
                 QStringLiteral("autorenew"), colors::success},
                {CloudCard, QStringLiteral("cloudBackupCard"), QStringLiteral("Cloud Backup"),
                 QStringLiteral("cloud_upload"), colors::info}});
    cardRow()->setValue(CloudCard, QStringLiteral("Manual Share"));
    cardRow()->setNote(CloudCard, QStringLiteral("Share Latest sends a copy"));
    buildCloudCard();
    buildWaitingRestoreNotice();
    buildAutomaticFailureNotice();
    buildToolbar();

    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    table->setAccessibleName(QStringLiteral("Backup History"));
    m_delegate->attach(table);
    sizeColumnsByWeight(table, BackupsTableModel::tableColumns());
    addContent(m_list, 1);

    connect(m_createButton, &QPushButton::clicked, this, &BackupsPage::createBackup);
    connect(m_openFolderButton, &QPushButton::clicked, this, &BackupsPage::openBackupsFolder);
    connect(m_shareLatestButton, &QPushButton::clicked, this, &BackupsPage::shareLatestBackup);
    connect(m_refreshButton, &QPushButton::clicked, this, &BackupsPage::reload);
    connect(m_restoreLatestButton, &QPushButton::clicked, this, &BackupsPage::restoreLatestBackup);
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &BackupsPage::onRowAction);
    connect(m_automatic, &QCheckBox::toggled, this, [this](bool on) {
        try {
            AutomaticBackups::setEnabled(on);
        } catch (const std::exception &e) {
            PageMessageBar::showMessage(this,
                                        QStringLiteral("Could not save the setting: %1").arg(userMessage(e)));
        }
        render();
    });

    try {
        m_folder = AppPaths::backupsDirectory();
    } catch (const std::exception &e) {
        m_list->showError(userMessage(e));
    }
    render();
    reload();
}

void BackupsPage::buildCloudCard()
{
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *title = new QLabel(QStringLiteral("Cloud backup options"), body);
    title->setObjectName(QStringLiteral("cloudBackupTitle"));
    title->setProperty("role", QStringLiteral("cardTitle"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    auto *text =
        new QLabel(QStringLiteral("For now, use \u201cShare Latest\u201d to send a backup to Google Drive, "
                                  "Dropbox, OneDrive, email or any installed cloud app. Later we can add "
                                  "direct Google Drive or Quillmoor Cloud integration."),
                   body);
    text->setObjectName(QStringLiteral("cloudBackupText"));
    text->setProperty("role", QStringLiteral("subtitle"));
    text->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(text);
    auto *card = new BaseCard(body, 16, this);
    card->setObjectName(QStringLiteral("cloudBackupOptionsCard"));
    addContent(card);
}

void BackupsPage::buildAutomaticFailureNotice()
{
    m_automaticFailure = new QLabel(this);
    m_automaticFailure->setObjectName(QStringLiteral("automaticBackupFailure"));
    m_automaticFailure->setTextFormat(Qt::PlainText);
    m_automaticFailure->setWordWrap(true);
    m_automaticFailure->setStyleSheet(
        QStringLiteral("background: #FEF2F2; border: 1px solid #FCA5A5; border-radius: 8px; padding: 8px; "
                       "color: %1; font-weight: 600;")
            .arg(colors::error.name()));
    markAsAlert(m_automaticFailure);
    addContent(m_automaticFailure);
    connect(&AutomaticBackupStatus::instance(), &AutomaticBackupStatus::changed, this,
            &BackupsPage::showAutomaticFailure);
    showAutomaticFailure();
}

void BackupsPage::showAutomaticFailure()
{
    const QString notice = AutomaticBackupStatus::instance().notice();
    m_automaticFailure->setText(notice);
    m_automaticFailure->setAccessibleName(notice);
    m_automaticFailure->setVisible(!notice.isEmpty());
    if (!notice.isEmpty() && isVisible())
        announceAlert(m_automaticFailure);
}

void BackupsPage::buildToolbar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("backupsToolbar"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("backupStatus"));
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(colors::warning.name()));
    layout->addWidget(m_status, 1);

    m_progress = new BusyIndicator(bar, 18);
    m_progress->hide();
    layout->addWidget(m_progress);
    m_progressText = new QLabel(bar);
    m_progressText->setObjectName(QStringLiteral("backupProgress"));
    m_progressText->setProperty("role", QStringLiteral("subtitle"));
    m_progressText->hide();
    layout->addWidget(m_progressText);

    m_automatic = new QCheckBox(QStringLiteral("Back up automatically each day"), bar);
    m_automatic->setObjectName(QStringLiteral("automaticBackupsCheck"));
    m_automatic->setToolTip(
        QStringLiteral("At the first sign-in of each day; the newest %1 automatic backups "
                       "are kept.")
            .arg(AutomaticBackups::kKeep));
    m_automatic->setChecked(AutomaticBackups::isEnabled());
    layout->addWidget(m_automatic);

    m_refreshButton = new QPushButton(QStringLiteral("Refresh"), bar);
    m_refreshButton->setObjectName(QStringLiteral("refreshBackupsButton"));
    layout->addWidget(m_refreshButton);
    m_restoreLatestButton = new QPushButton(QStringLiteral("Restore Latest"), bar);
    m_restoreLatestButton->setObjectName(QStringLiteral("restoreLatestButton"));
    m_restoreLatestButton->setProperty("variant", QStringLiteral("danger"));
    layout->addWidget(m_restoreLatestButton);
    addContent(bar);
}

void BackupsPage::render()
{
    const bool enabled = m_model.actionsEnabled();
    for (QPushButton *button : {m_createButton, m_openFolderButton, m_shareLatestButton, m_refreshButton})
        button->setEnabled(enabled);
    m_restoreLatestButton->setEnabled(m_model.canRestoreLatest());
    m_list->table()->setEnabled(enabled);
    renderWaitingRestore();

    cardRow()->setValue(CountCard, m_model.countText());
    cardRow()->setValue(LatestCard, m_model.latestText());
    cardRow()->setNote(LatestCard, m_model.latestNote());
    const bool automatic = m_automatic->isChecked();
    cardRow()->setValue(AutomaticCard, automatic ? QStringLiteral("Daily") : QStringLiteral("Off"));
    cardRow()->setNote(AutomaticCard, automatic
                                          ? QStringLiteral("Keeps the newest %1").arg(AutomaticBackups::kKeep)
                                          : QStringLiteral("Back up by hand"));

    const QString warning = m_model.staleWarning(Clock::now());
    m_status->setText(warning);
    m_status->setAccessibleName(warning);
    m_list->setRecordsText(BackupsPageModel::recordsText(int(m_model.backups().size())));
    m_tableModel->setRows(m_model.rows());
    if (!m_model.isLoading() && !m_list->isShowingError())
        m_list->showRows(m_model.backups().isEmpty());
}

void BackupsPage::reload()
{
    reloadRestoreFiles();
    if (m_folder.isEmpty())
        return;
    const int generation = ++m_loadGeneration;
    const QString folder = m_folder;
    runInBackground([folder] { return BackupService::listBackups(folder); })
        .then(uiContext(), guarded(this,
                                   [this, generation](const QList<BackupFile> &files) {
                                       if (generation != m_loadGeneration)
                                           return; // a newer load is on its way
                                       m_model.setBackups(files);
                                       render();
                                       Q_EMIT listReloaded();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      m_model.setLoadError(message);
                      m_list->showError(message);
                      render();
                      Q_EMIT listReloaded();
                  }));
}

void BackupsPage::setBusy(bool busy, const QString &progressText)
{
    m_model.setBusy(busy);
    m_progress->setVisible(busy);
    m_progressText->setVisible(busy);
    m_progressText->setText(progressText);
    render();
}

void BackupsPage::finishAction(const QString &message)
{
    setBusy(false);
    if (!message.isEmpty())
        PageMessageBar::showMessage(this, message);
    reload();
    Q_EMIT actionFinished();
}

void BackupsPage::followBackupProgress(std::shared_ptr<const BackupProgress> progress)
{
    // The copy and the check run on other threads and only write how far
    // they are; the page reads it a few times a second, so a large database
    // never floods the window with updates.
    m_backupProgress = std::move(progress);
    if (!m_progressTimer) {
        m_progressTimer = new QTimer(this);
        m_progressTimer->setInterval(100);
        connect(m_progressTimer, &QTimer::timeout, this, &BackupsPage::showBackupProgress);
        // Room for the widest phase, so the controls beside it stay put as
        // the figure grows.
        m_progressText->setMinimumWidth(m_progressText->fontMetrics().horizontalAdvance(
            BackupsPageModel::progressText(BackupProgress::Phase::Checking, 0)));
    }
    showBackupProgress();
    m_progressTimer->start();
}

void BackupsPage::showBackupProgress()
{
    if (!m_model.isBusy() || !m_backupProgress) {
        m_progressTimer->stop();
        m_backupProgress.reset();
        return;
    }
    m_progressText->setText(
        BackupsPageModel::progressText(m_backupProgress->phase(), m_backupProgress->percent()));
}

void BackupsPage::createBackup()
{
    if (!m_model.actionsEnabled())
        return;
    auto progress = std::make_shared<BackupProgress>();
    setBusy(true);
    followBackupProgress(progress);
    ActionOutcome<QString> outcome;
    outcome.failurePrefix = QStringLiteral("Backup failed");
    outcome.done = [](const QString &) { return QStringLiteral("Backup created successfully."); };
    outcome.then = [this](const QString &) { finishAction({}); };
    outcome.failed = [this](const QString &) { finishAction({}); };
    // The backup is written whoever is watching; its entry follows it.
    ActionStep::effect<QString>(
        this, BackupService::createBackup(BackupKind::Manual, progress),
        [](const QString &path) {
            return entry(QStringLiteral("Create Backup"),
                         QStringLiteral("Created backup: %1").arg(QFileInfo(path).fileName()));
        },
        std::move(outcome));
}

void BackupsPage::openBackupsFolder()
{
    if (m_folder.isEmpty())
        return;
    recordDone(this, openPath(m_folder), QStringLiteral("Opened the backups folder"),
               QStringLiteral("No program opened the backups folder."),
               entry(QStringLiteral("Open Backups Folder"), QStringLiteral("Opened backups folder.")));
}

void BackupsPage::openBackupFile(const BackupFile &file)
{
    recordDone(
        this, openPath(file.path), QStringLiteral("Opened %1").arg(file.fileName),
        QStringLiteral("No program opened %1.").arg(file.fileName),
        entry(QStringLiteral("Open Backup File"), QStringLiteral("Opened backup: %1").arg(file.fileName)));
}

void BackupsPage::shareBackupFile(const BackupFile &file)
{
    recordDone(this, shareBackup(file.path), QStringLiteral("Shared %1").arg(file.fileName),
               QStringLiteral("No program could share %1.").arg(file.fileName),
               entry(QStringLiteral("Share Backup"), QStringLiteral("Shared backup: %1").arg(file.fileName)));
}

void BackupsPage::shareLatestBackup()
{
    const std::optional<BackupFile> latest = m_model.latest();
    if (!latest) {
        PageMessageBar::showMessage(this, QStringLiteral("No backup available to share."));
        return;
    }
    recordDone(this, shareBackup(latest->path), QStringLiteral("Shared %1").arg(latest->fileName),
               QStringLiteral("No program could share %1.").arg(latest->fileName),
               entry(QStringLiteral("Share Latest Backup"),
                     QStringLiteral("Shared backup: %1").arg(latest->fileName)));
}

void BackupsPage::requestDelete(const BackupFile &file)
{
    if (!m_model.actionsEnabled())
        return;
    auto *dialog = new QuestionDialog(QStringLiteral("Delete backup?"),
                                      BackupsPageModel::deleteConfirmationText(file.fileName),
                                      QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    dialog->setObjectName(QStringLiteral("deleteBackupDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, file] { deleteBackup(file); });
    dialog->open();
}

void BackupsPage::deleteBackup(const BackupFile &file)
{
    setBusy(true, QStringLiteral("Deleting…"));
    const QString path = file.path;
    ActionOutcome<void> outcome;
    outcome.failurePrefix = QStringLiteral("Delete failed");
    outcome.done = [](std::monostate) { return QStringLiteral("Backup deleted."); };
    outcome.then = [this](std::monostate) { finishAction({}); };
    outcome.failed = [this](const QString &) { finishAction({}); };
    ActionStep::effect<void>(
        this, runInBackground([path] {
            if (QFile::exists(path) && !QFile::remove(path))
                throw std::runtime_error(QStringLiteral("Could not delete %1.").arg(path).toStdString());
        }),
        [name = file.fileName](std::monostate) {
            return entry(QStringLiteral("Delete Backup"), QStringLiteral("Deleted backup: %1").arg(name));
        },
        std::move(outcome));
}

void BackupsPage::restoreLatestBackup()
{
    const std::optional<BackupFile> latest = m_model.latest();
    if (!latest) {
        PageMessageBar::showMessage(this, QStringLiteral("No backup available to restore."));
        return;
    }
    requestRestore(*latest);
}

void BackupsPage::requestRestore(const BackupFile &file)
{
    if (!m_model.actionsEnabled())
        return;
    auto *dialog = new RestoreBackupDialog(file.fileName, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, file] {
        prepareRestore(file, dialog->choice() == RestoreBackupDialog::Choice::BackupCurrentAndRestore);
    });
    dialog->open();
}

void BackupsPage::prepareRestore(const BackupFile &file, bool safetyBackup)
{
    setBusy(true, QStringLiteral("Preparing the restore…"));
    RestorePreparation::prepare(file.path, safetyBackup)
        .then(uiContext(), guarded(this,
                                   [this](const PreparedRestore &prepared) {
                                       finishAction({});
                                       auto *done = new RestorePreparedDialog(prepared.usersPreserved, this);
                                       done->setAttribute(Qt::WA_DeleteOnClose);
                                       done->open();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const std::exception &error) {
                      // A refused file is named as such; it changed nothing.
                      const bool refused = dynamic_cast<const RestoreRefused *>(&error) != nullptr;
                      QString message = refused
                                            ? userMessage(error)
                                            : QStringLiteral("Restore failed: %1").arg(userMessage(error));
                      // An earlier preparation the failed one did not replace
                      // still takes effect; the page must not hide that.
                      if (QFileInfo::exists(RestorePreparation::pendingRestorePath()))
                          message += QLatin1Char(' ') + BackupsPageModel::earlierRestoreWaitingText();
                      finishAction(message);
                  }));
}

void BackupsPage::buildWaitingRestoreNotice()
{
    auto *notice = new QFrame(this);
    notice->setObjectName(QStringLiteral("waitingRestoreNotice"));
    notice->setStyleSheet(
        QStringLiteral("#waitingRestoreNotice { background: #FFF7ED; border: 1px solid #FDBA74; "
                       "border-radius: 14px; }"));
    auto *layout = new QHBoxLayout(notice);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(14);
    auto *icon = new QLabel(notice);
    icon->setPixmap(Icons::pixmap(QStringLiteral("restore"), colors::warning, 24));
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(QStringLiteral("Restore waiting for restart"), notice);
    title->setObjectName(QStringLiteral("waitingRestoreTitle"));
    title->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(colors::warning.name()));
    m_waitingText = new QLabel(notice);
    m_waitingText->setObjectName(QStringLiteral("waitingRestoreText"));
    m_waitingText->setWordWrap(true);
    m_waitingText->setStyleSheet(QStringLiteral("color: %1;").arg(colors::textPrimary.name()));
    texts->addWidget(title);
    texts->addWidget(m_waitingText);
    layout->addLayout(texts, 1);

    m_cancelRestoreButton = new QPushButton(Icons::icon(QStringLiteral("close"), colors::textPrimary, 18),
                                            QStringLiteral("Cancel Prepared Restore"), notice);
    m_cancelRestoreButton->setObjectName(QStringLiteral("cancelPreparedRestoreButton"));
    layout->addWidget(m_cancelRestoreButton, 0, Qt::AlignVCenter);
    connect(m_cancelRestoreButton, &QPushButton::clicked, this, &BackupsPage::requestCancelPreparedRestore);

    notice->hide();
    m_waitingNotice = notice;
    addContent(notice);
}

void BackupsPage::reloadRestoreFiles()
{
    const int generation = ++m_restoreFilesGeneration;
    runInBackground([] {
        return std::pair{RestorePreparation::waitingRestore(), RestorePreparation::previousDatabase()};
    })
        .then(uiContext(),
              guarded(this,
                      [this, generation](
                          const std::pair<std::optional<WaitingRestore>, std::optional<BackupFile>> &files) {
                          if (generation != m_restoreFilesGeneration)
                              return;
                          m_model.setWaitingRestore(files.first);
                          m_model.setPreviousDatabase(files.second);
                          render();
                      }))
        .onFailed(uiContext(), guardedFailure(this, [](const QString &) {
                      // Both only read file names and one row; nothing to tell.
                  }));
}

void BackupsPage::renderWaitingRestore()
{
    const std::optional<WaitingRestore> &waiting = m_model.waitingRestore();
    m_waitingNotice->setVisible(waiting.has_value());
    const QString text = waiting ? BackupsPageModel::waitingRestoreText(*waiting) : QString();
    m_waitingText->setText(text);
    m_waitingNotice->setAccessibleName(QStringLiteral("Restore waiting for restart"));
    m_waitingNotice->setAccessibleDescription(text);
    m_cancelRestoreButton->setEnabled(m_model.canCancelPreparedRestore());
}

void BackupsPage::requestCancelPreparedRestore()
{
    const std::optional<WaitingRestore> waiting = m_model.waitingRestore();
    if (!waiting || !m_model.canCancelPreparedRestore())
        return;
    auto *dialog = new QuestionDialog(QStringLiteral("Cancel prepared restore?"),
                                      BackupsPageModel::cancelRestoreConfirmationText(*waiting),
                                      QStringLiteral("Cancel Restore"), QuestionDialog::Tone::Warning, this);
    dialog->setObjectName(QStringLiteral("cancelRestoreDialog"));
    dialog->cancelButton()->setText(QStringLiteral("Keep It"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, &BackupsPage::cancelPreparedRestore);
    dialog->open();
}

void BackupsPage::cancelPreparedRestore()
{
    setBusy(true, QStringLiteral("Cancelling the restore…"));
    ActionOutcome<QString> outcome;
    outcome.failurePrefix = QStringLiteral("Cancel failed");
    outcome.done = [](const QString &) {
        return QStringLiteral("Prepared restore cancelled. The current data stays as it is.");
    };
    outcome.then = [this](const QString &) { finishAction({}); };
    outcome.failed = [this](const QString &) { finishAction({}); };
    ActionStep::effect<QString>(
        this, runInBackground([] { return RestorePreparation::cancelWaitingRestore(); }),
        [](const QString &name) {
            return entry(QStringLiteral("Cancel Prepared Restore"),
                         name.isEmpty() ? QStringLiteral("Cancelled prepared restore.")
                                        : QStringLiteral("Cancelled prepared restore: %1.").arg(name));
        },
        std::move(outcome));
}

std::optional<BackupFile> BackupsPage::fileAt(int row) const
{
    if (row < 0 || row >= m_model.listedFiles().size())
        return std::nullopt;
    return m_model.listedFiles().at(row);
}

void BackupsPage::onRowAction(int row, int action)
{
    const std::optional<BackupFile> file = fileAt(row);
    if (!file || !m_model.actionsEnabled())
        return;
    switch (action) {
    case BackupsTableModel::OpenAction:
        openBackupFile(*file);
        break;
    case BackupsTableModel::ShareAction:
        shareBackupFile(*file);
        break;
    case BackupsTableModel::RestoreAction:
        requestRestore(*file);
        break;
    case BackupsTableModel::DeleteAction:
        requestDelete(*file);
        break;
    default:
        break;
    }
}

} // namespace qf
