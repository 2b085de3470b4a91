// DonorDialog: reading the fields, the checks, the duplicate warning and
// the save (the sections are built in donor_dialog.cpp).
#include "ui/pages/donors/donor_dialog.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donor_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_indicator.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qf {

// Returns the texts exactly as typed. Trimming and turning blanks into null are left to DonorForm,
// so a caller that compares or stores these values must allow for outer spaces.
DonorFormValues DonorDialog::values() const
{
    DonorFormValues values;
    values.firstName = m_firstName->text();
    values.lastName = m_lastName->text();
    values.familyName = m_familyName->text();
    values.envelopeNumber = m_envelopeNumber->text();
    values.phone = m_phone->text();
    values.email = m_email->text();
    values.address = m_address->text();
    values.city = m_city->text();
    values.state = m_state->text();
    values.zipCode = m_zipCode->text();
    values.groupName = m_groupName->text();
    values.notes = m_notes->toPlainText();
    values.activeDonor = m_activeChip->isChecked();
    values.receiveStatements = m_statementsChip->isChecked();
    values.taxDeductible = m_taxChip->isChecked();
    return values;
}

// Accepting, rejecting and closing a dialog all end here. The flag is cleared before the base
// call, which emits the finished signals, so slots and later asynchronous results already see the
// dialog as closed.
void DonorDialog::done(int result)
{
    m_open = false;
    QDialog::done(result);
}

// Extends the base class's saving state with the button's look. The accessible name is read back
// from the label, so it must be set after the text.
void DonorDialog::setSaving(bool saving)
{
    FormDialog::setSaving(saving);
    m_saveLabel->setText(saving ? m_texts.savingText : m_texts.saveText);
    m_save->setAccessibleName(m_saveLabel->text());
    m_spinner->setVisible(saving);
}

void DonorDialog::showFailure(const QString &error)
{
    // Shown in the dialog while it is open, so the message is not hidden behind it.
    QWidget *context = m_open ? static_cast<QWidget *>(this) : m_page.data();
    PageMessageBar::showMessage(context, ActionStep::failureText(m_texts.failurePrefix, error));
}

// Runs in stages: validate the names, look for a duplicate, then either ask about it or write. The
// lookup is asynchronous, so this returns before the outcome is known and the continuations carry
// on.
void DonorDialog::save()
{
    // A second press while a lookup or write is running does nothing, so one form cannot start two
    // saves.
    if (isSaving())
        return;
    const DonorFormValues form = values();
    const DonorFormErrors errors = DonorForm::validate(form);
    // Both labels are refreshed on every attempt, so a message from an earlier try disappears once
    // its field is right. Focus then goes to the first faulty field: with both names missing, to
    // the first name.
    m_firstNameError->setText(errors.firstName);
    m_firstNameError->setVisible(!errors.firstName.isEmpty());
    m_lastNameError->setText(errors.lastName);
    m_lastNameError->setVisible(!errors.lastName.isEmpty());
    if (!errors.isValid()) {
        (errors.firstName.isEmpty() ? m_lastName : m_firstName)->setFocus();
        return;
    }

    // Switched on before the lookup starts, so the guard at the top covers the lookup as well as
    // the write.
    setSaving(true);
    DonorStore()
        .findDuplicateDonor(form.email, form.envelopeNumber, form.firstName, form.lastName, m_ignoreDonorId)
        .then(uiContext(), guarded(this,
                                   [this](const std::optional<Donor> &existing) {
                                       // The user may have closed the dialog during the lookup; in
                                       // that case nothing is written and no question appears.
                                       if (!m_open)
                                           return;
                                       if (existing) {
                                           // The form is released while the question is open, so a
                                           // refusal leaves it ready for editing. Acceptance turns
                                           // the saving state on again.
                                           setSaving(false);
                                           askAboutDuplicate(*existing);
                                           return;
                                       }
                                       write();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      // Without this the form would stay locked after a failed lookup and the user
                      // could not try again.
                      setSaving(false);
                      showFailure(message);
                  }));
}

// Does not block: open() returns at once and the answer arrives through the finished signal. The
// warning deletes itself on closing, and m_duplicateWarning, being a QPointer, then becomes null
// by itself.
void DonorDialog::askAboutDuplicate(const Donor &existing)
{
    auto *warning = new QuestionDialog(QStringLiteral("Possible Duplicate Donor"),
                                       DonorForm::duplicateWarningText(existing, isEditing()),
                                       m_texts.confirmDuplicateText, QuestionDialog::Tone::Warning, this);
    warning->setObjectName(QStringLiteral("duplicateDonorWarning"));
    warning->setAttribute(Qt::WA_DeleteOnClose);
    m_duplicateWarning = warning;
    connect(warning, &QDialog::finished, this, [this](int result) {
        // Also covers the form having been closed while the question was open: even an accepted
        // warning then writes nothing.
        if (!m_open || result != QDialog::Accepted)
            return; // declined: the form stays as it was
        setSaving(true);
        write();
    });
    warning->open();
}

// The last stage, reached directly when no duplicate was found or after the user confirmed one.
// The subclass supplies the write itself, the log texts and the success message.
void DonorDialog::write()
{
    const DonorFormValues form = values();
    // Fetched now and captured by value, so the success callback does not have to call the dialog
    // for it later.
    const QString success = successMessage();
    // The donor and its entry are stored together or not at all: a failure
    // leaves the form open to try again without a second donor.
    ActionStep::write(
        this,
        writeDonor(form, ActivityLogService::entry(logAction(), logDetails(form), QStringLiteral("Donors"))),
        ActionOutcome<void>{m_texts.failurePrefix, [success](std::monostate) { return success; },
                            [this](std::monostate) {
                                // The dialog may have been closed while the write was running, and
                                // it must not be finished a second time.
                                if (m_open)
                                    accept();
                            },
                            [this](const QString &) { setSaving(false); },
                            [this](const QString &text, bool failure) {
                                // A failure is read in the dialog, which stays open; a
                                // success on the page it closes to.
                                PageMessageBar::showMessage(
                                    failure ? static_cast<QWidget *>(this) : m_page.data(), text);
                            }});
}

} // namespace qf
