// What the backups page does with a backup file: make one, open, share and
// delete it.

#include "ui/pages/backups/backups_page.h"

#include "base/async/background_task.h"
#include "base/platform/platform_services.h"
#include "ui/kit/action_step.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"

#include <QFile>
#include <QFileInfo>

namespace qf {
namespace {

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
    // The opening or sharing has already been done by now, so an already finished future carries
    // the result into the same ActionStep::effect that creating and deleting use. The activity is
    // captured by value because the lambda may run after this function has returned and the
    // caller's temporary is gone.
    ActionOutcome<void> outcome;
    outcome.performed = performed;
    ActionStep::effect<void>(
        page, QtFuture::makeReadyFuture(), [activity](std::monostate) { return activity; },
        std::move(outcome));
}

bool openPath(const QString &path)
{
    ShareService *share = PlatformServices::instance().share();
    // Without a share service the result is false, the same as a refusal, so recordDone shows its
    // "not done" message and records nothing.
    return share && share->openPath(path);
}

bool shareBackup(const QString &path)
{
    ShareService *share = PlatformServices::instance().share();
    return share && share->shareFile(path, QStringLiteral("Finance Backup"),
                                     QStringLiteral("Finance backup file attached."));
}

} // namespace

void BackupsPage::createBackup()
{
    // The model refuses while another action runs or the list still loads, so a second call during
    // a backup does nothing.
    if (!m_model.actionsEnabled())
        return;
    // One progress object is shared by the service, which gets it with the job, and the page,
    // which follows it. Shared ownership keeps it alive until both have let go of it.
    auto progress = std::make_shared<BackupProgress>();
    setBusy(true);
    followBackupProgress(progress);
    ActionOutcome<QString> outcome;
    outcome.failurePrefix = QStringLiteral("Backup failed");
    outcome.done = [](const QString &) { return QStringLiteral("Backup created successfully."); };
    // Success and failure both end in finishAction, so the page leaves the action by the same
    // route either way. The message is empty because the wording comes from done and
    // failurePrefix.
    outcome.then = [this](const QString &) { finishAction({}); };
    outcome.failed = [this](const QString &) { finishAction({}); };
    // The backup is written whoever is watching; its entry follows it.
    ActionStep::effect<QString>(
        this, BackupService::createBackup(BackupKind::Manual, progress),
        [](const QString &path) {
            // The entry can only be built from the path the finished backup returns. Only the last
            // part is recorded, so "/data/backups/a.db" is logged as "a.db".
            return logEntry(QStringLiteral("Create Backup"),
                            QStringLiteral("Created backup: %1").arg(QFileInfo(path).fileName()));
        },
        std::move(outcome));
}

void BackupsPage::openBackupsFolder()
{
    // An empty folder path ends the call silently, with neither a message nor an entry.
    if (m_folder.isEmpty())
        return;
    recordDone(this, openPath(m_folder), QStringLiteral("Opened the backups folder"),
               QStringLiteral("No program opened the backups folder."),
               logEntry(QStringLiteral("Open Backups Folder"), QStringLiteral("Opened backups folder.")));
}

void BackupsPage::openBackupFile(const BackupFile &file)
{
    // The file is opened while the arguments are evaluated, so recordDone receives a result and
    // not a request. Both texts and the entry are built each time, and recordDone uses only those
    // that fit the result.
    recordDone(
        this, openPath(file.path), QStringLiteral("Opened %1").arg(file.fileName),
        QStringLiteral("No program opened %1.").arg(file.fileName),
        logEntry(QStringLiteral("Open Backup File"), QStringLiteral("Opened backup: %1").arg(file.fileName)));
}

void BackupsPage::shareBackupFile(const BackupFile &file)
{
    recordDone(
        this, shareBackup(file.path), QStringLiteral("Shared %1").arg(file.fileName),
        QStringLiteral("No program could share %1.").arg(file.fileName),
        logEntry(QStringLiteral("Share Backup"), QStringLiteral("Shared backup: %1").arg(file.fileName)));
}

void BackupsPage::shareLatestBackup()
{
    // The model's latest() looks at the backups alone, so the database kept from a restore is not
    // picked here even when it is the newest row.
    const std::optional<BackupFile> latest = m_model.latest();
    if (!latest) {
        PageMessageBar::showMessage(this, QStringLiteral("No backup available to share."));
        return;
    }
    // The entry has its own action name, which tells it apart in the log from a share started for
    // a given file.
    recordDone(this, shareBackup(latest->path), QStringLiteral("Shared %1").arg(latest->fileName),
               QStringLiteral("No program could share %1.").arg(latest->fileName),
               logEntry(QStringLiteral("Share Latest Backup"),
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
    // The dialog is shown with open(), which returns at once, so it has to free itself when it
    // closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The file is copied into the lambda because the caller's reference may no longer be valid
    // when the user answers. Rejecting the dialog changes nothing, as only accepted is connected.
    connect(dialog, &QDialog::accepted, this, [this, file] { deleteBackup(file); });
    dialog->open();
}

void BackupsPage::deleteBackup(const BackupFile &file)
{
    // The busy check was made in requestDelete before the question was asked; it is not repeated
    // here.
    setBusy(true, QStringLiteral("Deleting…"));
    // The worker gets its own copy of the path, so the background thread touches neither the page
    // nor the caller's file object.
    const QString path = file.path;
    ActionOutcome<void> outcome;
    outcome.failurePrefix = QStringLiteral("Delete failed");
    outcome.done = [](std::monostate) { return QStringLiteral("Backup deleted."); };
    outcome.then = [this](std::monostate) { finishAction({}); };
    outcome.failed = [this](const QString &) { finishAction({}); };
    ActionStep::effect<void>(
        this, runInBackground([path] {
            // A file that is already gone counts as deleted: the task ends normally and the entry
            // is still written. Only a file that exists and cannot be removed throws, which is how
            // the failure leaves the worker.
            if (QFile::exists(path) && !QFile::remove(path))
                throw std::runtime_error(QStringLiteral("Could not delete %1.").arg(path).toStdString());
        }),
        [name = file.fileName](std::monostate) {
            return logEntry(QStringLiteral("Delete Backup"), QStringLiteral("Deleted backup: %1").arg(name));
        },
        std::move(outcome));
}

} // namespace qf
