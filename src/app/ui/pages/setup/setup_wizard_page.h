#pragma once

#include "data/stores/setup_store.h"
#include "ui/pages/setup/setup_wizard_model.h"

#include <optional>

#include <QWidget>

class QKeyEvent;
class QShowEvent;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace qf {

class BusyButton;
class SetupAdminStep;
class SetupListStep;
class SetupOrganizationStep;
class SetupProofStep;
class SetupStepIndicator;

// The first-run page: five steps (church, administrator, donation
// categories, expense categories, funds), then "Finish Setup" writes the
// settings, the lists and the administrator, shows the new recovery key once
// and emits completed(); there is no way back to the wizard after that.
// Over books already in use (the settings file was lost or damaged) it says
// so on the first step and adds a proof step after it: an administrator's
// password or the recovery key, checked against the database before anything
// is written. Enter presses the main button.
class SetupWizardPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SetupWizardPage(QWidget *parent = nullptr);

    // The current step (SetupWizardModel::Step; the proof step is ProofStep).
    int currentStep() const { return m_step; }
    // Whether the proof step is part of the wizard.
    bool asksForProof() const { return m_order.contains(int(SetupWizardModel::ProofStep)); }
    bool isSaving() const { return m_saving; }

    SetupOrganizationStep *organizationStep() const { return m_organization; }
    SetupAdminStep *adminStep() const { return m_admin; }
    SetupProofStep *proofStep() const { return m_proof; }
    // step: 2, 3 or 4.
    SetupListStep *listStep(int step) const;
    QPushButton *backButton() const { return m_back; }
    QPushButton *mainButton() const;
    QString title() const;
    QString cardTitle() const;

    void nextStep();
    void previousStep();
    // Validates every step in turn and, when all pass, runs the finish sequence.
    void finishSetup();

Q_SIGNALS:
    void completed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setStep(int step, bool animated = true);
    // Puts the keyboard in the shown step's first field.
    void focusStep();
    void loadExisting();
    void setExisting(const ExistingData &data);
    void askForProof();
    void checkProof();
    void handleFinishFailure(const std::exception &error);
    QString validateStep(int step) const;
    void showMessage(const QString &message);
    void setSaving(bool saving);
    void refreshFooter();
    void showRecoveryKey(const QString &key);
    void refreshNotice();

    int m_step = 0;
    QList<int> m_order;
    bool m_saving = false;
    bool m_checking = false;
    // What the proof step proved: the administrator (password) or the key.
    std::optional<User> m_provenAdmin;
    bool m_provenByKey = false;
    QLabel *m_title;
    QLabel *m_subtitle;
    SetupStepIndicator *m_indicator;
    QLabel *m_cardTitle;
    QLabel *m_cardText;
    QLabel *m_notice;
    ExistingData m_existing;
    QStackedWidget *m_steps;
    SetupOrganizationStep *m_organization;
    SetupAdminStep *m_admin;
    SetupProofStep *m_proof;
    SetupListStep *m_lists[3];
    QPushButton *m_back;
    BusyButton *m_main;
};

} // namespace qf
