// Restoring from the backups page: preparing a restore the next start
// completes, and the notice of one waiting, which can still be cancelled.

#include "ui/pages/backups/backups_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "data/backups/restore_preparation.h"
#include "ui/kit/action_step.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/backups/restore_backup_dialog.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// The shortcut goes through requestRestore just as a chosen file does, so the question and the
// check on enabled actions apply here too.
void BackupsPage::restoreLatestBackup()
{
    const std::optional<BackupFile> latest = m_model.latest();
    if (!latest) {
        PageMessageBar::showMessage(this, QStringLiteral("No backup available to restore."));
        return;
    }
    requestRestore(*latest);
}

// Opens the question and returns at once; the restore begins later, from the dialog's accepted
// signal. Cancel or Esc ends it with nothing changed.
void BackupsPage::requestRestore(const BackupFile &file)
{
    if (!m_model.actionsEnabled())
        return;
    auto *dialog = new RestoreBackupDialog(file.fileName, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The file is captured by value, since the caller's reference may be gone by the time the
    // question is answered. The dialog can still be read here: WA_DeleteOnClose defers the
    // deletion to the event loop, and both restore buttons set the choice before they accept.
    connect(dialog, &QDialog::accepted, this, [this, dialog, file] {
        prepareRestore(file, dialog->choice() == RestoreBackupDialog::Choice::BackupCurrentAndRestore);
    });
    dialog->open();
}

// Starts the preparation and brings either outcome back on the UI context. Both branches call
// finishAction, the counterpart of setBusy; a new way out of this method needs that call too.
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
                      // A refusal shows its own wording, while another error is prefixed: a text
                      // of "disk full" becomes "Restore failed: disk full".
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

// Builds the notice hidden and fills m_waitingNotice, m_waitingText and m_cancelRestoreButton.
// renderWaitingRestore uses all three without a null check, so this has to run before it.
void BackupsPage::buildWaitingRestoreNotice()
{
    auto *notice = new QFrame(this);
    notice->setObjectName(QStringLiteral("waitingRestoreNotice"));
    // The selector names this one frame. A plain QFrame rule would also give the labels inside the
    // border and background, since QLabel derives from QFrame.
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

// Looks up the waiting restore and the previous database in the background, then updates the model
// and renders once. If the lookup fails, the model keeps what it had before.
void BackupsPage::reloadRestoreFiles()
{
    // Numbers this request so a slow answer can't overwrite a newer one. If requests 4 and 5
    // overlap, the answer to 4 finds the counter at 5 and is dropped, whichever comes first.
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
                          // Both values are set before render(), so the page isn't drawn with one
                          // new and one old.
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
    // With no restore waiting the text is emptied, so neither the label nor the accessible
    // description keeps the last one's wording.
    const QString text = waiting ? BackupsPageModel::waitingRestoreText(*waiting) : QString();
    m_waitingText->setText(text);
    m_waitingNotice->setAccessibleName(QStringLiteral("Restore waiting for restart"));
    m_waitingNotice->setAccessibleDescription(text);
    m_cancelRestoreButton->setEnabled(m_model.canCancelPreparedRestore());
}

void BackupsPage::requestCancelPreparedRestore()
{
    // Checked afresh rather than relying on the button's state, which dates from the last render.
    // The optional must hold a value before the confirmation text is built from it.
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

// Cancels in the background and logs it. Success and failure both end in finishAction with an
// empty message, to match the setBusy call; the wording comes from the outcome's done text and
// failure prefix.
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
            // The name is the result of cancelWaitingRestore. When it is empty, the entry leaves
            // it out instead of ending in a bare colon.
            return logEntry(QStringLiteral("Cancel Prepared Restore"),
                            name.isEmpty() ? QStringLiteral("Cancelled prepared restore.")
                                           : QStringLiteral("Cancelled prepared restore: %1.").arg(name));
        },
        std::move(outcome));
}

} // namespace qf
