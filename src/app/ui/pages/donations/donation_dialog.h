#pragma once

#include "ui/kit/form_dialog.h"
#include "ui/pages/donations/donation_form.h"

#include <QDateTime>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class AppDropdown;
class BusyButton;
class DonorPicker;

// What AddDonationDialog and EditDonationDialog share: the loading of the
// donor, category and fund lists, the fields, the checks and the save. A
// value the user leaves alone in an edit is written back exactly as stored.
class DonationDialog : public FormDialog
{
    Q_OBJECT
public:
    bool isSpecial() const { return m_special; }
    bool isEditing() const { return m_editing.has_value(); }
    // The bank deposit holding the edited donation; its amount, fund and method are locked.
    std::optional<RowId> lockingDeposit() const { return m_depositId; }
    // Gifts saved with "Save and Add Another" in this sitting.
    int sittingCount() const { return m_sittingCount; }
    qint64 sittingCents() const { return m_sittingCents; }

    const QList<FormChoice> &fundChoices() const { return m_funds; }
    const QList<FormChoice> &categoryChoices() const { return m_categories; }
    const QList<FormChoice> &methodChoices() const { return m_methods; }
    // True when closing now would lose what the user typed or changed.
    // Esc, "Cancel" and the window's close button ask "Discard this gift?"
    // first when there are any.
    bool hasTypedValues() const override;

protected:
    DonationDialog(bool special, int fiscalYear, std::optional<Donation> editing, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildForm();
    void buildButtons();
    void chainTabOrder();
    void load();
    // Fills the form from the lists; returns the field to start in.
    QWidget *finishLoading();
    void selectDonor(const std::optional<Donor> &donor);
    void findDonor(bool enterPressed);
    void pickDonor(const Donor &donor);
    // Shows why the typed donor text names no donor; false when it names one
    // (or nothing is typed).
    bool showDonorFindNote();
    void save(bool addAnother);
    void saved(bool addAnother, qint64 cents);
    void showOutcome(const QString &message);
    void pickDate(const QDate &date);
    std::optional<QString> validate();

    bool m_special;
    int m_year;
    std::optional<Donation> m_editing;
    std::optional<RowId> m_depositId;
    int m_sittingCount = 0;
    qint64 m_sittingCents = 0;

    QList<Donor> m_donors;
    std::optional<Donor> m_donor;
    QList<Category> m_activeCategories;
    QList<Category> m_allCategories;
    QList<Fund> m_activeFunds;
    QList<FormChoice> m_funds;
    QList<FormChoice> m_categories;
    QList<FormChoice> m_methods;
    bool m_fundTouched = false;
    bool m_categoryTouched = false;
    bool m_methodTouched = false;
    bool m_dateTouched = false;
    QDateTime m_date;
    QString m_initialAmountText;
    std::optional<RowId> m_loadedDonorId; // the donor chosen when the form opened

    QLineEdit *m_specialName = nullptr;
    QLabel *m_specialNameError = nullptr;
    QLineEdit *m_donorFind = nullptr;
    QLabel *m_donorFindNote = nullptr;
    DonorPicker *m_donorPicker = nullptr;
    QLabel *m_noDonors = nullptr;
    QLineEdit *m_amount = nullptr;
    QLabel *m_amountError = nullptr;
    AppDropdown *m_category = nullptr;
    QLabel *m_noCategories = nullptr;
    AppDropdown *m_fund = nullptr;
    QLabel *m_noFunds = nullptr;
    AppDropdown *m_method = nullptr;
    QDateEdit *m_dateEdit = nullptr;
    QLineEdit *m_reference = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_lockNote = nullptr;
    QLabel *m_sitting = nullptr;
    QPushButton *m_cancel = nullptr;
    BusyButton *m_saveAnother = nullptr;
    BusyButton *m_save = nullptr;
};

} // namespace qf
