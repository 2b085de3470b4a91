// SetupWizardPage: what this computer already holds, the proof asked for
// over existing books, and finishing setup (the steps and their navigation
// are in setup_wizard_page.cpp).
#include "ui/pages/setup/setup_wizard_page.h"

#include "base/async/ui_continuation.h"
#include "data/security/recovery_key.h"
#include "data/stores/setup_store.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/password_field.h"
#include "ui/kit/recovery_key_dialog.h"
#include "ui/pages/setup/setup_finisher.h"
#include "ui/pages/setup/setup_form_steps.h"
#include "ui/pages/setup/setup_list_step.h"
#include "ui/pages/setup/setup_wizard_model.h"

#include <QLineEdit>
#include <QPushButton>

namespace qf {

void SetupWizardPage::loadExisting()
{
    // A settings file can go missing while the books stay: find out what
    // this computer already holds before anyone finishes setup over it. The
    // store checks again when setup is finished.
    SetupStore()
        .existingData()
        .then(uiContext(), guarded(this, [this](const ExistingData &data) { setExisting(data); }))
        .onFailed(uiContext(), guardedFailure(this, [](const QString &) {
                      // Nothing known: the wizard then runs as on a new computer.
                  }));
}

void SetupWizardPage::setExisting(const ExistingData &data)
{
    m_existing = data;
    if (data.needsProof())
        askForProof();
    // Lists that the books keep are shown as they are, not edited here.
    for (int step : {2, 3, 4}) {
        const bool kept = data.keepsLists() && !data.listNames(step).isEmpty();
        if (kept)
            listStep(step)->setValues(data.listNames(step));
        listStep(step)->setEnabled(!kept);
    }
    setStep(m_step, false);
}

void SetupWizardPage::askForProof()
{
    if (asksForProof())
        return;
    m_order = SetupWizardModel::stepOrder(true);
}

void SetupWizardPage::checkProof()
{
    const SetupWizardModel::Proof typed = m_proof->values();
    const SetupProof proof = SetupFinisher::proofOf(typed.username, typed.password,
                                                    typed.useRecoveryKey ? typed.recoveryKey : QString());
    m_checking = true;
    refreshFooter();
    SetupStore()
        .checkProof(proof)
        .then(uiContext(), guarded(this,
                                   [this, typed](const std::optional<User> &admin) {
                                       m_checking = false;
                                       m_provenAdmin = admin;
                                       m_provenByKey = !admin && typed.useRecoveryKey;
                                       if (admin) {
                                           // Finishing then keeps that account as it is.
                                           m_admin->fullNameField()->setText(admin->fullName);
                                           m_admin->usernameField()->setText(admin->username);
                                           m_admin->emailField()->setText(admin->email.value_or(QString()));
                                           m_admin->passwordField()->setText(typed.password.trimmed());
                                       }
                                       setStep(SetupWizardModel::AdminStep);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      m_checking = false;
                      m_provenAdmin.reset();
                      m_provenByKey = false;
                      refreshFooter();
                      showMessage(message);
                  }));
}

void SetupWizardPage::setSaving(bool saving)
{
    m_saving = saving;
    refreshFooter();
}

void SetupWizardPage::finishSetup()
{
    if (m_saving)
        return;
    for (const int step : m_order) {
        const QString problem = validateStep(step);
        if (!problem.isEmpty()) {
            setStep(step);
            showMessage(problem);
            return;
        }
    }
    setStep(SetupWizardModel::kLastStep, false);

    const auto admin = SetupWizardModel::normalizedAdmin(m_admin->values());
    SetupRequest request;
    request.organization = m_organization->values();
    request.organization.email = admin.email;
    request.admin = admin;
    request.donationCategories = SetupWizardModel::cleanListValues(listStep(2)->values());
    request.expenseCategories = SetupWizardModel::cleanListValues(listStep(3)->values());
    request.funds = SetupWizardModel::cleanListValues(listStep(4)->values());
    if (asksForProof()) {
        const SetupWizardModel::Proof proof = m_proof->values();
        if (proof.useRecoveryKey) {
            request.proofRecoveryKey = proof.recoveryKey;
        } else {
            request.proofUsername = proof.username;
            request.proofPassword = proof.password;
        }
    }

    setSaving(true);
    try {
        request.recoveryKey = RecoveryKey::generate();
    } catch (const std::exception &error) {
        setSaving(false);
        showMessage(QStringLiteral("Setup could not be completed: ") + userMessage(error));
        return;
    }
    const QString key = request.recoveryKey;
    SetupFinisher::run(this, request)
        .then(uiContext(), guarded(this, [this, key](const User &) { showRecoveryKey(key); }))
        .onFailed(uiContext(),
                  guardedFailure(this, [this](const std::exception &error) { handleFinishFailure(error); }));
}

void SetupWizardPage::handleFinishFailure(const std::exception &error)
{
    setSaving(false);
    if (dynamic_cast<const SetupProofError *>(&error)) {
        // The books turned out to be in use, or the proof no longer holds:
        // nothing was written; the proof step says what is needed.
        m_provenAdmin.reset();
        m_provenByKey = false;
        askForProof();
        setStep(SetupWizardModel::ProofStep, false);
        showMessage(userMessage(error));
        // What the books hold decides which lists are kept.
        loadExisting();
        return;
    }
    setStep(SetupWizardModel::kLastStep, false);
    showMessage(QStringLiteral("Setup could not be completed: ") + userMessage(error));
}

void SetupWizardPage::showRecoveryKey(const QString &key)
{
    auto *dialog = new RecoveryKeyDialog(key, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] { Q_EMIT completed(); });
    dialog->open();
}

} // namespace qf
