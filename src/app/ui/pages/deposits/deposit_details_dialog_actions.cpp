// DepositDetailsDialog: loading the deposit, and making and opening its
// documents (the widgets are built in deposit_details_dialog.cpp).
#include "ui/pages/deposits/deposit_details_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/platform/platform_services.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/deposit_details_store.h"
#include "data/stores/deposit_store.h"
#include "documents/deposits/deposit_export_service.h"
#include "documents/deposits/deposit_pdf_service.h"
#include "documents/engine/document_notes.h"
#include "documents/quickbooks/quickbooks_iif_export_service.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/form_dialog.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/deposits/deposit_details_table_model.h"
#include "ui/theme/app_colors.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>

namespace qf {
namespace {

// render() computes each table's fixed height from these numbers, so they have to agree with the
// real row and header heights of the tables.
constexpr int kRowHeight = 52;
constexpr int kHeaderHeight = 40;
constexpr int kVisibleRows = 8; // longer lists scroll inside their table
const QString kModule = QStringLiteral("Bank Deposits");
// Must match the order in which build() inserts the two pages.
enum Slot { LoadingSlot, ContentSlot };

} // namespace

// Queues the three reads and lets both endings meet in loaded(), which tells them apart by
// m_loadError. A deposit that does not exist is not a read error: it arrives as an empty optional
// and is caught there too.
void DepositDetailsDialog::load()
{
    FormLoad reads;
    reads.read<std::optional<BankDeposit>>(
        DepositDetailsStore().getBankDeposit(m_depositId),
        [this](const std::optional<BankDeposit> &deposit) { m_deposit = deposit; });
    reads.read<QList<DonationWithDonor>>(
        DepositStore().getDonationsForDeposit(m_depositId),
        [this](const QList<DonationWithDonor> &donations) { m_donations = donations; });
    reads.read<QList<ExpenseWithFund>>(
        DepositStore().getCashExpensesForDeposit(m_depositId),
        [this](const QList<ExpenseWithFund> &expenses) { m_expenses = expenses; });
    std::move(reads).finish(
        this, [this] { loaded(); },
        [this](const QString &error) {
            m_loadError = error;
            loaded();
        });
}

// Ends the load either way. On failure the stack stays on the loading label, which now carries the
// error, and m_loaded stays false, so trigger() and run() keep refusing. A read error takes
// precedence over the text for a missing deposit.
void DepositDetailsDialog::loaded()
{
    if (m_loadError || !m_deposit) {
        // A deposit may have arrived although one of the lists failed; dropping it keeps deposit()
        // from offering a partial result.
        m_deposit.reset();
        const QString error = m_loadError.value_or(QStringLiteral("This deposit no longer exists."));
        m_loadState->setText(QStringLiteral("Could not open deposit: %1").arg(error));
        Q_EMIT loadFailed(error);
        return;
    }
    render();
    m_stack->setCurrentIndex(ContentSlot);
    // Has to be set before setBusy(false), which enables the buttons only when m_loaded is true.
    // ready() goes out last, so its receivers find the dialog usable.
    m_loaded = true;
    setBusy(false);
    Q_EMIT ready();
}

// Rebuilds everything shown from the three members. It needs m_deposit to be set, and may run
// repeatedly: refreshDeposit() calls it again after an export.
void DepositDetailsDialog::render()
{
    const DepositDetailsView view = DepositDetailsModel::view(*m_deposit, m_donations, m_expenses);
    setBoxValue(m_date, view.depositDate);
    setBoxValue(m_bankAccount, view.bankAccount);
    setBoxValue(m_total, view.depositTotal);
    m_totalNote->setText(view.totalNote);
    m_totalNote->setVisible(!view.totalNote.isEmpty());
    setBoxValue(m_description, view.description);

    const auto fill = [](DepositDetailsTableModel *model, QTableView *table, QLabel *empty,
                         const QList<DepositDetailsRow> &rows, const QString &emptyText) {
        model->setRows(std::make_shared<const QList<DepositDetailsRow>>(rows));
        const int shown = std::min<int>(int(rows.size()), kVisibleRows);
        // Three rows give 40 + 3 * 52 + 2 = 198 pixels; eight or more give 40 + 8 * 52 + 2 = 458,
        // and the rest scroll. The extra 2 is added whatever the row count.
        table->setFixedHeight(kHeaderHeight + shown * kRowHeight + 2);
        table->setVisible(!rows.isEmpty());
        empty->setText(emptyText);
        empty->setVisible(rows.isEmpty());
    };
    fill(m_donationModel, m_donationTable, m_donationsEmpty, view.donations, view.donationsEmptyText);
    fill(m_expenseModel, m_expenseTable, m_expensesEmpty, view.expenses, view.expensesEmptyText);
}

// The entry point for the buttons and for callers. Requests made while busy or before loading has
// finished are dropped silently. An IIF export of a deposit already marked exported asks first;
// the other cases go straight to run().
void DepositDetailsDialog::trigger(DepositDetailsAction action)
{
    if (m_busy || !m_loaded)
        return;
    if (action != DepositDetailsAction::Iif || !m_deposit->exported) {
        run(action);
        return;
    }
    // Importing the same deposit twice records it twice in QuickBooks.
    auto *question =
        new QuestionDialog(QStringLiteral("Export again?"), DepositDetailsModel::alreadyExportedQuestion(),
                           QStringLiteral("Export Again"), QuestionDialog::Tone::Warning, this);
    question->setObjectName(QStringLiteral("exportAgainDialog"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::accepted, this, [this] { run(DepositDetailsAction::Iif); });
    // open() returns at once, so the export starts later from the accepted signal. That is why
    // run() repeats the busy and loaded checks. Declining the question leaves the dialog as it
    // was.
    question->open();
}

// Starts the work for one action and returns a future of the resulting path. For the PDF, Excel
// and CSV files, opened is overwritten once opening has been tried. The IIF and folder actions
// leave it true, so folders get the ordinary done message.
QFuture<QString> DepositDetailsDialog::start(DepositDetailsAction action, const std::shared_ptr<bool> &opened)
{
    // Valid because run() has checked m_loaded: once that is true, m_deposit is not emptied again.
    const BankDeposit &deposit = *m_deposit;
    // The written files are opened here, not by the services' open calls,
    // so the message can say whether any program took the file.
    const auto open = [opened](QFuture<QString> written) {
        // No owner to guard: the file is written, so it is opened whoever asked.
        return written.then(uiContext(), [opened](const QString &path) {
            ShareService *share = PlatformServices::instance().share();
            *opened = share && share->openPath(path);
            // The path is passed on even if nothing opened the file. A failed open changes the
            // message but does not turn a written document into a failure.
            return path;
        });
    };
    *opened = true;
    switch (action) {
    case DepositDetailsAction::Pdf:
        return open(DepositPdfService::generateDepositPdf(m_expenses, deposit, m_donations));
    case DepositDetailsAction::Excel:
        return open(DepositExportService::exportExcel(m_expenses, deposit, m_donations));
    case DepositDetailsAction::Csv:
        return open(DepositExportService::exportCsv(m_expenses, deposit, m_donations));
    case DepositDetailsAction::Iif:
        // Only the file: exportIif marks the deposit, then opens it.
        return QuickBooksIifExportService::exportDeposit(m_expenses, deposit, m_donations);
    case DepositDetailsAction::QuickBooksFolder:
        return QuickBooksIifExportService::openExportsFolder();
    case DepositDetailsAction::DepositsFolder:
        return DepositPdfService::openDepositsFolder();
    }
    return {};
}

// Carries out an action from disabling the buttons to reporting its outcome. The IIF export
// branches off to exportIif(), because its log entry must be stored together with the deposit's
// mark; the other actions let ActionStep::effect() handle the entry.
void DepositDetailsDialog::run(DepositDetailsAction action)
{
    if (m_busy || !m_loaded)
        return;
    // Set before any work starts, so a second request is turned away by the check above. Each
    // ending below has to clear it, or the buttons would stay disabled.
    setBusy(true, action);
    showMessage({}, false);
    const DepositActionTexts texts = DepositDetailsModel::texts(action);
    // Built from the deposit as it stands now, before the export can change its mark.
    const ActivityLogsCompanion entry = ActivityLogService::entry(
        texts.activityAction, DepositDetailsModel::activityDetails(action, *m_deposit), kModule);
    auto opened = std::make_shared<bool>(true);
    QFuture<QString> written = start(action, opened);
    if (action == DepositDetailsAction::Iif) {
        exportIif(std::move(written), entry);
        return;
    }
    // Carries the document's notes from the lambda that words the result to the one that runs
    // afterwards. It is shared because both lambdas run after this method has returned.
    auto undrawn = std::make_shared<QString>();
    ActionStep::effect(
        this, std::move(written), [entry](const QString &) { return entry; },
        ActionOutcome<QString>{texts.failurePrefix,
                               [action, opened, undrawn](const QString &path) {
                                   *undrawn = DocumentNotes::take(path);
                                   // Read when the message is worded, after the opening step in
                                   // start() has stored its answer.
                                   return *opened ? DepositDetailsModel::doneMessage(action, path)
                                                  : QStringLiteral("Saved %1; no program opened it.")
                                                        .arg(QFileInfo(path).fileName());
                               },
                               [this, undrawn](const QString &) {
                                   // After the outcome, so a failed entry still reads as "Saved …, but …".
                                   if (!undrawn->isEmpty())
                                       showMessage(m_message->text() + QLatin1Char(' ') + *undrawn +
                                                       QLatin1Char('.'),
                                                   m_messageIsError);
                                   setBusy(false);
                               },
                               [this](const QString &) { setBusy(false); },
                               [this](const QString &text, bool failure) { showMessage(text, failure); }});
}

// Finishes an IIF export in a fixed order: file written, deposit marked and logged, file opened.
// The steps hold copies and guarded pointers instead of relying on this dialog, since it may be
// closed while they run.
void DepositDetailsDialog::exportIif(QFuture<QString> written, const ActivityLogsCompanion &entry)
{
    const RowId id = m_depositId;
    const QString failurePrefix = DepositDetailsModel::texts(DepositDetailsAction::Iif).failurePrefix;
    auto target = std::make_shared<ActionStep::Target>(
        this, [this](const QString &text, bool failure) { showMessage(text, failure); });
    QPointer<DepositDetailsDialog> self(this);
    // If the dialog is closed in the meantime, its parent stands in as the widget that started the
    // write.
    QPointer<QWidget> beneath(parentWidget());
    // The file first; then the deposit's mark and its entry, one transaction,
    // made even when the dialog has gone meanwhile. Only a marked deposit's
    // file is opened: an unmarked one would be imported without the warning
    // before a second import.
    written
        .then(uiContext(),
              [self, beneath, id, entry](const QString &path) {
                  QWidget *starter = self ? static_cast<QWidget *>(self.data()) : beneath.data();
                  std::function<void(const QString &, bool)> show;
                  // With the dialog gone, show stays empty, as there is no message line left to
                  // write to.
                  if (DepositDetailsDialog *dialog = self.data())
                      show = [dialog](const QString &text, bool failure) {
                          dialog->showMessage(text, failure);
                      };
                  // Used for both endings of the write. It also brings the buttons back, since
                  // refreshDeposit() clears the busy state when its read ends.
                  const auto reread = [self](const QString &) {
                      if (self)
                          self->refreshDeposit();
                  };
                  ActionStep::write(
                      starter,
                      DepositStore().markBankDepositExported(id, entry).then(
                          uiContext(),
                          [path] {
                              // Runs only if marking succeeded: a failed future skips this
                              // continuation, so an unmarked file stays closed. Whether a program
                              // took the file is not reported here.
                              if (ShareService *share = PlatformServices::instance().share())
                                  share->openPath(path);
                              return path;
                          }),
                      ActionOutcome<QString>{
                          QStringLiteral("Saved %1, but the deposit could not be marked exported or logged")
                              .arg(QFileInfo(path).fileName()),
                          [](const QString &file) {
                              return DepositDetailsModel::doneMessage(DepositDetailsAction::Iif, file);
                          },
                          reread, reread, show});
              })
        .onFailed(uiContext(), [target, self, failurePrefix](const std::exception &error) {
            if (isChainEnd(error))
                return;
            target->tell(ActionStep::failureText(failurePrefix, userMessage(error)), true);
            // A failed export has changed nothing in the deposit, so the buttons are freed without
            // reading it again.
            if (self)
                self->setBusy(false);
        });
}

// Reads only the deposit again; both lists are kept as loaded. The new mark also makes trigger()
// ask before the next IIF export. Success and failure both clear the busy state.
void DepositDetailsDialog::refreshDeposit()
{
    // The export marked the deposit: a PDF made next must say "Exported: Yes".
    DepositDetailsStore()
        .getBankDeposit(m_depositId)
        .then(uiContext(), guarded(this,
                                   [this](const std::optional<BankDeposit> &deposit) {
                                       // If the deposit has been deleted meanwhile, the last copy
                                       // is kept, so render() and later actions still have one to
                                       // work with.
                                       if (deposit)
                                           m_deposit = deposit;
                                       render();
                                       setBusy(false);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &error) {
                      showMessage(QStringLiteral("Could not reload the deposit: %1").arg(error), true);
                      setBusy(false);
                  }));
}

// Updates the state and all action buttons together. With setBusy(true, Pdf) the PDF button reads
// "Working…" and the whole row is disabled; setBusy(false) clears the label and enables the row,
// provided the deposit is loaded.
void DepositDetailsDialog::setBusy(bool busy, std::optional<DepositDetailsAction> action)
{
    m_busy = busy;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        BusyButton *button = it.value();
        const bool running = busy && action && int(*action) == it.key();
        button->setBusy(running, running ? QStringLiteral("Working…") : QString());
        button->setEnabled(!busy && m_loaded);
    }
}

// Replaces the message line, and an empty text hides it. The error flag is remembered so that
// run() can add a document's notes to the message without changing its colour.
void DepositDetailsDialog::showMessage(const QString &text, bool error)
{
    m_messageIsError = error;
    m_message->setText(text);
    m_message->setStyleSheet(
        QStringLiteral("color: %1;").arg(error ? colors::error.name() : colors::textSecondary.name()));
    // Named for what it says, so a screen reader reads the outcome itself.
    m_message->setAccessibleName(text);
    m_message->setVisible(!text.isEmpty());
    // Announced last, once the text and accessible name are set and the label is visible. Clearing
    // the line announces nothing.
    if (!text.isEmpty())
        announceAlert(m_message);
}

} // namespace qf
