/*
 * Shows the local backups as a table with summary cards, notices and a toolbar, and keeps them in
 * step with the backup folder. reload() lists the folder in the background and puts the result
 * into m_model; render() then copies the model's state into the widgets, so changes go to the
 * model first and to the screen second. setBusy() and finishAction() frame a running action, and
 * finishAction() reloads the list afterwards. While a backup runs, a timer polls its shared
 * progress object instead of being notified by the worker.
 */
#include "ui/pages/backups/backups_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/backups/app_paths.h"
#include "data/backups/automatic_backups.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/base_card.h"
#include "ui/kit/busy_indicator.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/table_columns.h"
#include "ui/pages/backups/backups_table_model.h"
#include "ui/theme/app_colors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace qf {
namespace {

// The identifiers come back as the action argument of onRowAction(), so an entry added here also
// needs a case there; its default branch ignores unknown ones. Restore and Delete also name a key,
// Open and Share pass 0.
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

// Builds the widgets first, then connects them, and finally starts the first read. The order
// matters: render() and the connections use members that the build methods create.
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
    // Creates the refresh button, the restore button and the automatic checkbox, so it has to come
    // before the connections below.
    buildToolbar();

    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    table->setAccessibleName(QStringLiteral("Backup History"));
    m_delegate->attach(table);
    sizeColumnsByWeight(table, BackupsTableModel::tableColumns());
    addContent(m_list, 1);
    // No "0" backups and no "No backups yet" before the folder was read.
    showLoadingUntilRead({m_list});

    connect(m_createButton, &QPushButton::clicked, this, &BackupsPage::createBackup);
    connect(m_openFolderButton, &QPushButton::clicked, this, &BackupsPage::openBackupsFolder);
    connect(m_shareLatestButton, &QPushButton::clicked, this, &BackupsPage::shareLatestBackup);
    connect(m_refreshButton, &QPushButton::clicked, this, &BackupsPage::reload);
    connect(m_restoreLatestButton, &QPushButton::clicked, this, &BackupsPage::restoreLatestBackup);
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &BackupsPage::onRowAction);
    // Connected after buildToolbar() has set the box to the saved setting, so that initial
    // setChecked() does not write the setting back.
    connect(m_automatic, &QCheckBox::toggled, this, [this](bool on) {
        try {
            // Saving can throw; it is caught here because an exception must not leave a slot and
            // pass through Qt's event handling.
            AutomaticBackups::setEnabled(on);
        } catch (const std::exception &e) {
            PageMessageBar::showMessage(this,
                                        QStringLiteral("Could not save the setting: %1").arg(userMessage(e)));
        }
        // The Automatic Backups card takes its text from the checkbox, so it is redrawn after each
        // toggle.
        render();
    });

    // If the directory cannot be determined, m_folder stays empty. reload() takes that as the sign
    // to skip the listing, and the error shown here remains in the list.
    try {
        m_folder = AppPaths::backupsDirectory();
    } catch (const std::exception &e) {
        m_list->showError(userMessage(e));
    }
    // Gives the cards and buttons their first state from the still unread model; the files follow
    // when the background read ends.
    render();
    reload();
}

// Fixed explanatory text; no member points to it because nothing changes it later.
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

// The label exists from the start and is shown or hidden as the status changes, so its place on
// the page stays the same.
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
    // The status object is shared by the whole program and may change while this page exists.
    // Naming the page as receiver ends the connection when the page is destroyed.
    connect(&AutomaticBackupStatus::instance(), &AutomaticBackupStatus::changed, this,
            &BackupsPage::showAutomaticFailure);
    // Picks up a failure that happened before the page was created, for which no signal will come
    // any more.
    showAutomaticFailure();
}

// An empty notice means there is nothing to report and hides the label. The same text is set as
// accessible name, so a screen reader gets what is on screen.
void BackupsPage::showAutomaticFailure()
{
    const QString notice = AutomaticBackupStatus::instance().notice();
    m_automaticFailure->setText(notice);
    m_automaticFailure->setAccessibleName(notice);
    m_automaticFailure->setVisible(!notice.isEmpty());
    // Announced only while the page is on screen. The first call comes from the constructor, when
    // the page is not visible yet, and therefore stays silent.
    if (!notice.isEmpty() && isVisible())
        announceAlert(m_automaticFailure);
}

// The status text takes the free width on the left through its stretch factor; progress display
// and controls sit to its right.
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

    // The indicator and its text start hidden; setBusy() shows and hides the two together.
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
    // Read once when the page is built; afterwards the checkbox is what render() goes by.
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

// Brings every widget that depends on the state in line with m_model and the checkbox. It starts
// no read and can be called at any time after the build methods have run, so a method that changes
// the model calls it afterwards.
void BackupsPage::render()
{
    const bool enabled = m_model.actionsEnabled();
    for (QPushButton *button : {m_createButton, m_openFolderButton, m_shareLatestButton, m_refreshButton})
        button->setEnabled(enabled);
    // Has its own condition, because the model decides separately whether there is something to
    // restore.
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

    // Depends on the current time, so it is worked out anew at each call. The label keeps its
    // place in the toolbar even when the text is empty.
    const QString warning = m_model.staleWarning(Clock::now());
    m_status->setText(warning);
    m_status->setAccessibleName(warning);
    m_list->setRecordsText(BackupsPageModel::recordsText(int(m_model.backups().size())));
    m_tableModel->setRows(m_model.rows());
    // Until the folder was read, an empty list would wrongly claim that there are no backups; and
    // an error on display must not be replaced by rows.
    if (!m_model.isLoading() && !m_list->isShowingError())
        m_list->showRows(m_model.backups().isEmpty());
}

// Starts a new listing and returns at once. With a folder set, success and failure both end with
// firstReadDone() and listReloaded(), so whoever waits for the list is released either way.
void BackupsPage::reload()
{
    // Comes before the folder check, so it also runs when the backup folder is unknown.
    reloadRestoreFiles();
    if (m_folder.isEmpty()) {
        firstReadDone(); // the folder's error is shown instead
        return;
    }
    // Numbers the reads so that an older list cannot overwrite a newer one. If this call raises
    // the counter from 4 to 5 and another raises it to 6 before the files arrive, the list tagged
    // 5 is dropped and only the one tagged 6 is shown.
    const int generation = ++m_loadGeneration;
    // The background task gets its own copy and never reads a member of the page.
    const QString folder = m_folder;
    runInBackground([folder] { return BackupService::listBackups(folder); })
        .then(uiContext(), guarded(this,
                                   [this, generation](const QList<BackupFile> &files) {
                                       if (generation != m_loadGeneration)
                                           return; // a newer load is on its way
                                       m_model.setBackups(files);
                                       render();
                                       firstReadDone();
                                       Q_EMIT listReloaded();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      // The error is put into the list before render() runs, because render()
                      // leaves the list alone only when it already shows an error.
                      m_model.setLoadError(message);
                      m_list->showError(message);
                      render();
                      firstReadDone();
                      Q_EMIT listReloaded();
                  }));
}

// The model is told first, since render() reads from it which buttons and table actions are
// enabled. An empty progress text is enough when busy ends, as the label is hidden then.
void BackupsPage::setBusy(bool busy, const QString &progressText)
{
    m_model.setBusy(busy);
    m_progress->setVisible(busy);
    m_progressText->setVisible(busy);
    m_progressText->setText(progressText);
    render();
}

// Common end of an action. The page is released before the reload, and an empty message ends the
// action without a message bar.
void BackupsPage::finishAction(const QString &message)
{
    setBusy(false);
    if (!message.isEmpty())
        PageMessageBar::showMessage(this, message);
    reload();
    // Sent when the new read has only been started; the refreshed list is announced separately by
    // listReloaded().
    Q_EMIT actionFinished();
}

// Needs setBusy(true) beforehand: showBackupProgress() lets go of the progress object as soon as
// the model is not busy.
void BackupsPage::followBackupProgress(std::shared_ptr<const BackupProgress> progress)
{
    // The copy and the check run on other threads and only write how far
    // they are; the page reads it a few times a second, so a large database
    // never floods the window with updates.
    m_backupProgress = std::move(progress);
    // Timer and minimum width are set up at the first backup and reused for later ones.
    if (!m_progressTimer) {
        m_progressTimer = new QTimer(this);
        m_progressTimer->setInterval(100);
        connect(m_progressTimer, &QTimer::timeout, this, &BackupsPage::showBackupProgress);
        // Room for the widest phase, so the controls beside it stay put as
        // the figure grows.
        m_progressText->setMinimumWidth(m_progressText->fontMetrics().horizontalAdvance(
            BackupsPageModel::progressText(BackupProgress::Phase::Checking, 0)));
    }
    // Shows the first figure at once instead of after the first interval of 100 ms.
    showBackupProgress();
    m_progressTimer->start();
}

// Runs on each tick and also ends the polling: no one has to stop the timer when an action
// finishes, since the next tick sees that the page is no longer busy and releases the shared
// progress object.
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

// Turns a table row into its file. With 3 listed files, rows 0 to 2 are valid, while -1 and 3 give
// nullopt. The file is returned as a copy, so it stays usable when a reload replaces the list.
std::optional<BackupFile> BackupsPage::fileAt(int row) const
{
    if (row < 0 || row >= m_model.listedFiles().size())
        return std::nullopt;
    return m_model.listedFiles().at(row);
}

// Entry point for the icons and keys of a table row. The row is looked up again at this moment.
void BackupsPage::onRowAction(int row, int action)
{
    const std::optional<BackupFile> file = fileAt(row);
    // Ignores a row that is no longer listed and any action that arrives while the model does not
    // allow one.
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

// Puts the entries of this page under one category, so callers give only the action and its
// details.
ActivityLogsCompanion BackupsPage::logEntry(const QString &action, const QString &details)
{
    return ActivityLogService::entry(action, details, QStringLiteral("Backups"));
}

} // namespace qf
