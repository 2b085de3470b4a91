// ExpenseDialog: loading the lists, the balance check and saving (the
// widgets are built in expense_dialog.cpp).
#include "ui/pages/expenses/expense_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/format/amount_parser.h"
#include "base/format/document_names.h"
#include "base/format/fiscal_dates.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/form_checks.h"
#include "ui/kit/page_message_bar.h"
#include "ui/pages/expenses/insufficient_balance_dialog.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qf {
// Queues the reads and passes them to FormDialog::load() with a failure text and a last step. Each
// callback only stores its rows in a member; finishLoading() then builds the choice lists from
// those members, so a new list needs both a read here and its use there.
void ExpenseDialog::load()
{
    FormLoad reads;
    reads.read<QList<Fund>>(FundCategoryStore().getActiveFunds(),
                            [this](const QList<Fund> &rows) { m_activeFunds = rows; });
    reads.read<QList<ExpenseCategory>>(
        FundCategoryStore().getActiveExpenseCategories(),
        [this](const QList<ExpenseCategory> &rows) { m_activeCategories = rows; });
    // Only an edit can hold a fund that is no longer active or belong to a bank deposit. For a new
    // expense m_allFunds stays empty and m_depositId stays unset, which leaves amount, fund and
    // method unlocked.
    if (m_editing) {
        reads.read<QList<Fund>>(FundCategoryStore().getAllFunds(),
                                [this](const QList<Fund> &rows) { m_allFunds = rows; });
        reads.read<std::optional<RowId>>(ExpenseStore().depositIdForExpense(m_editing->id),
                                         [this](const std::optional<RowId> &id) { m_depositId = id; });
    }
    FormDialog::load(std::move(reads), QStringLiteral("Could not load expense form"),
                     [this] { return finishLoading(); });
}

// Turns the loaded rows into choice lists and shows the stored or first entry of each. save() and
// write() read a dropdown's shown value as an index into the same list, so m_funds, m_categories
// and m_methods must not be reordered or rebuilt without offering them again.
QWidget *ExpenseDialog::finishLoading()
{
    const Expense *editing = m_editing ? &*m_editing : nullptr;
    int fund = 0, category = 0, method = 0;
    m_funds = expense_form::fundChoices(m_activeFunds, m_allFunds, editing, fund);
    m_categories = expense_form::categoryChoices(m_activeCategories, editing, category);
    m_methods = expense_form::methodChoices(editing, method);
    offerChoices(m_fund, &m_funds, fund);
    offerChoices(m_category, &m_categories, category);
    offerChoices(m_method, &m_methods, method);
    // A label takes the dropdown's place when there is nothing to choose. This concerns new
    // expenses only: in an edit fundChoices() and categoryChoices() add an entry when no active
    // one matches, so their lists are not empty.
    m_fund->setVisible(!m_funds.isEmpty());
    m_noFunds->setVisible(m_funds.isEmpty());
    m_category->setVisible(!m_categories.isEmpty());
    m_noCategories->setVisible(m_categories.isEmpty());
    // Tests the active categories, not the choices. An edit with no active category left still has
    // its own stored entry in the dropdown, and the notice appears beside it.
    m_categoryNotice->setVisible(m_activeCategories.isEmpty());
    // QList::value() gives a default entry for an empty list, and its placeholder flag is false,
    // so having no funds at all does not bring up this note.
    if (m_funds.value(fund).placeholder) {
        m_fundNote->setText(
            QStringLiteral("The fund of this expense no longer exists. Please select a fund."));
        m_fundNote->show();
    }
    if (m_depositId) {
        // The deposit's total was built from these three values.
        m_amount->setReadOnly(true);
        m_fund->setEnabled(false);
        m_method->setEnabled(false);
        m_lockNote->setText(
            QStringLiteral("This expense is part of bank deposit %1: its amount, fund and method "
                           "cannot be changed.")
                .arg(depositNumber(*m_depositId)));
        m_lockNote->show();
    }
    // A placeholder fund still leaves the button enabled; save() is what refuses it and asks for a
    // fund.
    m_save->setEnabled(!m_funds.isEmpty() && !m_categories.isEmpty());
    return m_payee;
}

// Compares the text fields with what the form started from, character for character and without
// trimming, so even an added space counts as typed.
bool ExpenseDialog::hasTypedValues() const
{
    if (isLoading() || loadFailed())
        return false;
    // A stored text that is absent counts as empty, so an expense without a check number or notes
    // does not look changed.
    const auto stored = [this](const OptionalText Expense::*field) {
        return m_editing ? ((*m_editing).*field).value_or(QString()) : QString();
    };
    if (m_payee->text() != (m_editing ? m_editing->payee : QString()) ||
        m_amount->text() != m_initialAmountText || m_checkNumber->text() != stored(&Expense::checkNumber) ||
        m_notes->toPlainText() != stored(&Expense::notes))
        return true;
    // A new expense's lists and date are offered again next time; in an edit
    // every change counts.
    return m_editing && (m_fundTouched || m_categoryTouched || m_methodTouched || m_dateTouched);
}

// Keeps the start of the picked day. In an edit this drops the stored time of day: an expense
// stored at 14:30 gets the start of its day even if the same date is picked again.
void ExpenseDialog::pickDate(const QDate &date)
{
    m_date = date.startOfDay();
    m_dateTouched = true;
}

// Checks both fields before returning, so the user sees both messages at once. Texts are also
// cleared and hidden here, which removes the message of an earlier attempt.
bool ExpenseDialog::validateFields()
{
    const bool payeeBlank = m_payee->text().trimmed().isEmpty();
    m_payeeError->setText(payeeBlank ? QStringLiteral("Required") : QString());
    m_payeeError->setVisible(payeeBlank);
    // A locked amount is the stored one, whatever it looks like.
    const std::optional<QString> amount =
        m_depositId ? std::nullopt : expense_form::amountError(m_amount->text());
    m_amountError->setText(amount.value_or(QString()));
    m_amountError->setVisible(amount.has_value());
    return !payeeBlank && !amount;
}

// The message goes to the parent when there is one, so it does not depend on the dialog staying
// open.
void ExpenseDialog::showOutcome(const QString &message)
{
    PageMessageBar::showMessage(parentWidget() ? parentWidget() : this, message);
}

// Runs the checks, reads the fund's balance for the year and then calls write(), either directly
// or after the warning is accepted. Once setSaving(true) has run, each path that does not store
// must call setSaving(false), or the form stays blocked.
void ExpenseDialog::save()
{
    if (isLoading() || isSaving() || loadFailed())
        return;
    if (!validateFields())
        return;
    const ExpenseChoice fund = m_funds.value(m_fund->shownValue().toInt());
    // The empty list needs its own test, because the default entry returned for it is not marked
    // as a placeholder.
    if (m_funds.isEmpty() || fund.placeholder) {
        showOutcome(QStringLiteral("Please select a fund."));
        return;
    }
    if (m_categories.isEmpty()) {
        showOutcome(QStringLiteral("Please select an expense category."));
        return;
    }
    // An amount left alone is taken from the stored number and makes no trip through its text, so
    // it cannot change in conversion. Otherwise the text is parsed again, and dereferencing the
    // result relies on validateFields() having accepted it above.
    const bool amountKept = m_editing && (m_depositId || m_amount->text() == m_initialAmountText);
    const double amount = amountKept ? m_editing->amount : *parseAmount(m_amount->text());
    // Disabled before the first wait: a second click cannot store twice.
    setSaving(true);
    ExpenseStore()
        .getFundYearBalance(fund.id, m_year)
        .then(uiContext(), guarded(this,
                                   [this, fund, amount](const std::optional<FundBalance> &balance) {
                                       // Without a balance there is nothing to compare, so the
                                       // expense is written without a question.
                                       if (!balance) {
                                           write(fund, amount);
                                           return;
                                       }
                                       const BalanceCheck check = expense_form::checkBalance(
                                           *balance, amount, m_editing ? &*m_editing : nullptr, m_year);
                                       // Also the way out for an edit that keeps its fund and
                                       // amount, even when the fund is already below zero.
                                       if (!check.asks) {
                                           write(fund, amount);
                                           return;
                                       }
                                       // While this pointer is set, isBusyElsewhere() reports
                                       // true. The fund and amount are captured by value, because
                                       // the answer comes long after save() has returned.
                                       m_warning = new InsufficientBalanceDialog(check, balance->fund.name,
                                                                                 m_editing.has_value(), this);
                                       m_warning->setAttribute(Qt::WA_DeleteOnClose);
                                       connect(m_warning, &QDialog::finished, this,
                                               [this, fund, amount](int result) {
                                                   // Cleared before anything else, since the warning
                                                   // deletes itself on closing and write() may end in
                                                   // accept(). Any result other than Accepted stores
                                                   // nothing and gives the form back with its values.
                                                   m_warning = nullptr;
                                                   if (result == QDialog::Accepted)
                                                       write(fund, amount);
                                                   else
                                                       setSaving(false);
                                               });
                                       m_warning->open();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      // If the balance cannot be read, the expense is not written and the user can
                      // try again.
                      setSaving(false);
                      showOutcome((m_editing ? QStringLiteral("Could not update expense: ")
                                             : QStringLiteral("Could not save expense: ")) +
                                  message);
                  }));
}

// Stores the expense with its activity entry and closes the dialog on success. The fund and amount
// are the ones the balance check judged; category and method play no part in that check and are
// read here.
void ExpenseDialog::write(const ExpenseChoice &fund, double amount)
{
    const ExpenseChoice category = m_categories.value(m_category->shownValue().toInt());
    const ExpenseChoice method = m_methods.value(m_method->shownValue().toInt());
    const auto entry = [](const QString &action, const QString &details) {
        return ActivityLogService::entry(action, details, QStringLiteral("Expenses"));
    };
    QFuture<void> stored;
    if (!m_editing) {
        ExpensesCompanion form;
        form.fundId = fund.id;
        form.category = category.text.trimmed();
        form.payee = m_payee->text().trimmed();
        form.amount = amount;
        form.paymentMethod = method.text;
        form.checkNumber = form_checks::optionalText(m_checkNumber->text());
        form.notes = form_checks::optionalText(m_notes->toPlainText());
        form.expenseDate = m_date;
        // An explicitly empty id: a new expense starts outside any bank deposit.
        form.bankDepositId = std::optional<RowId>();
        const QString details =
            expense_form::logDetails(false, amount, form.payee.value(), fund.text, form.category.value());
        // The new row's id is dropped so that both branches end in a QFuture<void> for the shared
        // step below.
        stored = ExpenseStore()
                     .insertExpense(form, entry(QStringLiteral("Create Expense"), details))
                     .then([](RowId) {});
    } else {
        // What the user left alone is written back exactly as stored.
        Expense updated = *m_editing;
        updated.amount = amount;
        // Trimming applies only to a changed payee. A stored payee with a trailing space keeps it
        // when the field is left alone.
        if (m_payee->text() != m_editing->payee)
            updated.payee = m_payee->text().trimmed();
        if (m_fundTouched)
            updated.fundId = fund.id;
        // Picking another category and then the stored entry again must not alter the text: a
        // stored "Rent " would otherwise lose its space to trimmed().
        if (m_categoryTouched && !category.stored)
            updated.category = category.text.trimmed();
        // The stored entry carries its exact text, so it needs no extra test here. A stored "cash"
        // that matches the option "Cash" keeps its spelling until the field is touched.
        if (m_methodTouched)
            updated.paymentMethod = method.text;
        if (m_checkNumber->text() != m_editing->checkNumber.value_or(QString()))
            updated.checkNumber = form_checks::optionalText(m_checkNumber->text());
        if (m_notes->toPlainText() != m_editing->notes.value_or(QString()))
            updated.notes = form_checks::optionalText(m_notes->toPlainText());
        // A stored date outside the fiscal year gives way to the date the form holds, even if the
        // user never touched it. A date inside the year stays as stored, including its time of
        // day.
        if (m_dateTouched || !liesInFiscalYear(m_editing->expenseDate, m_year))
            updated.expenseDate = m_date;
        const QString details =
            expense_form::logDetails(true, amount, updated.payee, fund.text, updated.category.trimmed());
        // The throw turns a false result into a failed future, so a vanished expense takes the
        // same path as a failed write and the dialog stays open.
        stored = ExpenseStore()
                     .updateExpense(updated, entry(QStringLiteral("Update Expense"), details))
                     .then([](bool replaced) {
                         // Deleted meanwhile: nothing was stored, and the dialog says so.
                         if (!replaced)
                             throw std::runtime_error("This expense no longer exists.");
                     });
    }

    // The expense and its entry are stored together or not at all, so a
    // failure leaves the form open to try again without a second expense.
    ActionStep::write(this, stored,
                      ActionOutcome<void>{m_editing ? QStringLiteral("Could not update expense")
                                                    : QStringLiteral("Could not save expense"),
                                          {},
                                          [this](std::monostate) { accept(); },
                                          [this](const QString &) { setSaving(false); },
                                          [this](const QString &text, bool) { showOutcome(text); }});
}

} // namespace qf
