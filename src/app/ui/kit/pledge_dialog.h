#pragma once

#include "data/stores/pledge_store.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class AppDropdown;
class BusyButton;
class DonorPicker;
class QuestionDialog;

// "Add Pledge" or "Edit Pledge": donor, fund, amount, an optional frequency
// and a note, for the page's fiscal year. The outcome is told on the page's
// message bar.
class PledgeDialog final : public QDialog
{
    Q_OBJECT
public:
    PledgeDialog(int fiscalYear, std::optional<Pledge> pledge, const QList<Donor> &donors,
                 const QStringList &funds, QWidget *page);

    // Opened from one donor's profile: the pledge is theirs, the picker shows
    // them and cannot be changed.
    void fixDonor(const Donor &donor);

    DonorPicker *donorField() const { return m_donor; }
    AppDropdown *fundField() const { return m_fund; }
    QLineEdit *amountField() const { return m_amount; }
    AppDropdown *frequencyField() const { return m_frequency; }
    QPushButton *saveButton() const;
    QString errorText() const;
    bool isSaving() const { return m_saving; }
    void reject() override; // refused while saving

    // "Not set", "Weekly", "Monthly", "Quarterly", "Yearly".
    static QStringList frequencies();

private:
    void save();
    void showError(const QString &message);
    void setSaving(bool saving);

    int m_fiscalYear;
    std::optional<Pledge> m_pledge;
    QPointer<QWidget> m_page;
    DonorPicker *m_donor;
    AppDropdown *m_fund;
    QLineEdit *m_amount;
    AppDropdown *m_frequency;
    QLineEdit *m_notes;
    QLabel *m_error;
    QPushButton *m_cancel;
    BusyButton *m_save;
    bool m_saving = false;
};

// Asks "Delete pledge?" over the page and, when confirmed, deletes the pledge
// with its activity entry; the outcome goes to the page's message bar.
QuestionDialog *askToDeletePledge(QWidget *page, const PledgeProgress &pledge);

} // namespace qf
