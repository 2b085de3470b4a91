// What the bank deposits page does with a deposit: create one, delete one,
// open one.

#include "ui/pages/deposits/bank_deposits_page.h"

#include "ui/pages/deposits/deposit_details_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/format/fiscal_dates.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/deposit_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"

#include <QDateEdit>
#include <QLineEdit>

namespace qf {
namespace {

// Shared by the entries for creating and deleting, so that both are logged under the same module.
const QString kModule = QStringLiteral("Bank Deposits");

} // namespace

// Locks or unlocks the form. m_creating is what createDeposit() checks, so every way a creation
// can end has to come back here with false, or the form stays locked.
void BankDepositsPage::setCreating(bool creating)
{
    m_creating = creating;
    m_dateEdit->setEnabled(!creating);
    m_bankAccount->setEnabled(!creating);
    m_description->setEnabled(!creating);
    m_create->setBusy(creating, QStringLiteral("Creating..."));
}

// Checks twice. precheck() refuses at once on what the page already knows; plan() then works with
// cash expenses read afresh, because the delivered list may have changed in the meantime. Only a
// finished plan reaches storeDeposit().
void BankDepositsPage::createDeposit()
{
    if (m_creating)
        return;
    const QString bankAccount = m_bankAccount->text();
    // A returned text is the reason for refusing. Nothing is locked yet, so a plain return is
    // enough here.
    if (const std::optional<QString> refusal = m_model.precheck(bankAccount)) {
        PageMessageBar::showMessage(this, *refusal);
        return;
    }
    // Disabled before the first wait: a second click while the cash expenses
    // are read again must not start a second deposit.
    setCreating(true);
    // Description and date are taken now and captured by value, so the continuation does not read
    // the fields after the wait.
    const QString description = m_description->text().trimmed();
    const QDateTime date = m_depositDate;
    DepositStore()
        .getAvailableCashExpensesForDeposit(m_year)
        .then(uiContext(),
              guarded(this,
                      [this, bankAccount, description, date](const QList<ExpenseWithFund> &fresh) {
                          const auto planned = m_model.plan(bankAccount, fresh);
                          // plan() gives back either a refusal text or a DepositPlan. A refusal
                          // ends the creation, so the form must be unlocked before returning.
                          if (const QString *refusal = std::get_if<QString>(&planned)) {
                              PageMessageBar::showMessage(this, *refusal);
                              setCreating(false);
                              return;
                          }
                          // The form stays locked from here on; the handlers in storeDeposit()
                          // unlock it.
                          storeDeposit(std::get<DepositPlan>(planned), bankAccount.trimmed(), description,
                                       date);
                      }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      PageMessageBar::showMessage(
                          this, QStringLiteral("Could not create deposit: %1").arg(message));
                      // The fields keep their texts, so the treasurer can try again without typing
                      // them anew.
                      setCreating(false);
                  }));
}

void BankDepositsPage::storeDeposit(const DepositPlan &plan, const QString &bankAccount,
                                    const QString &description, const QDateTime &date)
{
    // The deposit and its entry are stored together or not at all.
    const QString logText = BankDepositsPageModel::createLogText(plan, bankAccount);
    // The outcome's members are matched by position: the failure title, the success text, what
    // runs after success and what runs after failure. Both handlers lead to setCreating(false).
    ActionStep::write(
        this,
        DepositStore().createBankDeposit(
            bankAccount, date, description, plan.expenses, plan.donations,
            ActivityLogService::entry(QStringLiteral("Create Deposit"), logText, kModule)),
        ActionOutcome<RowId>{QStringLiteral("Could not create deposit"),
                             [](RowId) { return QStringLiteral("Bank deposit created successfully."); },
                             [this](RowId) { depositCreated(); },
                             [this](const QString &) { setCreating(false); },
                             {}});
}

// Resets the model and the form, then redraws, so that the ticks and the selected total disappear
// together. The changed rows are not fetched here; they come through the readings set up in
// subscribe().
void BankDepositsPage::depositCreated()
{
    m_model.clearSelections();
    m_bankAccount->clear();
    m_description->clear();
    m_depositDate = initialDateWithTime(m_year, Clock::now());
    {
        // Without the blocker, setDate() would fire userDateChanged and the handler would cut the
        // time just set, for example 14:30, back to the start of the day.
        const QSignalBlocker blocker(m_dateEdit);
        m_dateEdit->setDate(m_depositDate.date());
    }
    setCreating(false);
    render();
}

// Returns the first dialog shown: the warning for an exported deposit, otherwise the delete
// question itself. The dialogs delete themselves on closing, so a caller must not keep or delete
// the pointer.
QuestionDialog *BankDepositsPage::requestDelete(const BankDeposit &deposit)
{
    if (!deposit.exported)
        return confirmDelete(deposit);
    // Deleting here leaves the copy in QuickBooks: the treasurer is told first.
    auto *warning =
        new QuestionDialog(QStringLiteral("Deposit already exported"),
                           QStringLiteral("This deposit was already exported to QuickBooks. Deleting "
                                          "it here does not remove it there. Delete anyway?"),
                           QStringLiteral("Delete Anyway"), QuestionDialog::Tone::Warning, this);
    warning->setObjectName(QStringLiteral("exportedDepositQuestion"));
    warning->setAttribute(Qt::WA_DeleteOnClose);
    // The deposit is captured by value: open() returns at once, and the caller's object may be
    // gone when the answer comes.
    connect(warning, &QDialog::accepted, this, [this, deposit] { confirmDelete(deposit); });
    warning->open();
    return warning;
}

// Asks the last question before the deletion; only accepting it leads to deleteDeposit().
QuestionDialog *BankDepositsPage::confirmDelete(const BankDeposit &deposit)
{
    auto *question =
        new QuestionDialog(QStringLiteral("Delete deposit?"), BankDepositsPageModel::deleteQuestion(deposit),
                           QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteDepositQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::accepted, this, [this, deposit] { deleteDeposit(deposit); });
    question->open();
    return question;
}

void BankDepositsPage::deleteDeposit(const BankDeposit &deposit)
{
    const QString logText = BankDepositsPageModel::deleteLogText(deposit);
    ActionStep::write(
        this,
        DepositStore().deleteBankDeposit(
            deposit.id, ActivityLogService::entry(QStringLiteral("Delete Deposit"), logText, kModule)),
        ActionOutcome<int>{QStringLiteral("Could not delete deposit"),
                           [](int removed) {
                               // A count of zero means that the deposit was gone before this call,
                               // which is told as a plain message and not as a failure.
                               return removed == 0 ? QStringLiteral("This deposit was already deleted.")
                                                   : QStringLiteral("Deposit deleted.");
                           },
                           {},
                           {},
                           {}});
}

void BankDepositsPage::viewDeposit(const BankDeposit &deposit)
{
    // Sent before the dialog starts to load, so it tells of the request, not of an opened dialog.
    Q_EMIT depositDetailsRequested(deposit.id);
    // The dialog reads the deposit and its rows itself; it opens over the
    // page once they are there, and a deposit that cannot be read is told
    // on the page instead of in an empty dialog.
    auto *dialog = new DepositDetailsDialog(deposit.id, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DepositDetailsDialog::ready, dialog, &QDialog::open);
    connect(dialog, &DepositDetailsDialog::loadFailed, this, [this, dialog](const QString &error) {
        // A dialog that was never opened is never closed either, so WA_DeleteOnClose would not
        // remove it. It is deleted later and not at once because it is the sender of the signal
        // being handled.
        dialog->deleteLater();
        PageMessageBar::showMessage(this, QStringLiteral("Could not open deposit: %1").arg(error));
    });
}

} // namespace qf
