#pragma once

#include "database/stores/setup_store.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace qf {

class BusyButton;
class SetupAdminStep;
class SetupListStep;
class SetupOrganizationStep;
class SetupStepIndicator;

// The first-run page: five steps (church, administrator, donation
// categories, expense categories, funds), then "Finish Setup" writes the
// settings, the lists and the administrator, shows the new recovery key once
// and emits completed(); there is no way back to the wizard after that.
class SetupWizardPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SetupWizardPage(QWidget *parent = nullptr);

    int currentStep() const { return m_step; }
    bool isSaving() const { return m_saving; }

    SetupOrganizationStep *organizationStep() const { return m_organization; }
    SetupAdminStep *adminStep() const { return m_admin; }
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

private:
    void setStep(int step, bool animated = true);
    QString validateStep(int step) const;
    void showMessage(const QString &message);
    void setSaving(bool saving);
    void refreshFooter();
    void showRecoveryKey(const QString &key);
    void refreshNotice();

    int m_step = 0;
    bool m_saving = false;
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
    SetupListStep *m_lists[3];
    QPushButton *m_back;
    BusyButton *m_main;
};

} // namespace qf
