#pragma once

#include "ui/kit/form_dialog.h"
#include "ui/pages/donors/donor_form.h"

#include <QFuture>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class BusyIndicator;

// The form shared by AddDonorDialog and EditDonorDialog: three sections,
// three option chips, validation of the names, the duplicate warning and the
// asynchronous save. The two subclasses only choose texts and what is written.
class DonorDialog : public FormDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 820;

    struct Texts {
        QString title;
        QString subtitle;
        QString basicHint;
        QString contactTitle;
        QString contactHint;
        QString churchHint;
        QString saveText;
        QString savingText;
        QString confirmDuplicateText; // "Create Anyway" / "Update Anyway"
        QString failurePrefix;        // "Could not save donor"
    };

    DonorFormValues values() const;
    // The open duplicate warning, if any (tests, accessibility).
    QDialog *duplicateWarning() const { return m_duplicateWarning; }

protected:
    DonorDialog(const Texts &texts, const DonorFormValues &initial, std::optional<RowId> ignoreDonorId,
                QWidget *parent);

    // Writes the donor with `entry` in one transaction; resolves when written.
    virtual QFuture<void> writeDonor(const DonorFormValues &values, const ActivityLogsCompanion &entry) = 0;
    // Activity-log action, details and the success message of the subclass.
    virtual QString logAction() const = 0;
    virtual QString logDetails(const DonorFormValues &values) const = 0;
    virtual QString successMessage() const = 0;
    bool isEditing() const { return m_ignoreDonorId.has_value(); }

    void done(int result) override;

private:
    QWidget *buildBasicSection();
    QWidget *buildContactSection();
    QWidget *buildChurchSection();
    QWidget *buildOptions();
    void buildButtons();
    QLineEdit *addField(const QString &objectName, const QString &value);
    QWidget *fieldBlock(const QString &label, QWidget *input, QLabel *error = nullptr, bool required = false);

    void save();
    void askAboutDuplicate(const Donor &existing);
    void write();
    void setSaving(bool saving);
    void showFailure(const QString &error);

    Texts m_texts;
    std::optional<RowId> m_ignoreDonorId;
    DonorFormValues m_initial;
    bool m_open = true;
    QPointer<QWidget> m_page; // where the outcome is reported once the dialog is gone

    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_lastName = nullptr;
    QLineEdit *m_familyName = nullptr;
    QLineEdit *m_envelopeNumber = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_city = nullptr;
    QLineEdit *m_state = nullptr;
    QLineEdit *m_zipCode = nullptr;
    QLineEdit *m_groupName = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_firstNameError = nullptr;
    QLabel *m_lastNameError = nullptr;
    QPushButton *m_activeChip = nullptr;
    QPushButton *m_statementsChip = nullptr;
    QPushButton *m_taxChip = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_saveLabel = nullptr;
    BusyIndicator *m_spinner = nullptr;
    QPointer<QDialog> m_duplicateWarning;
};

} // namespace qf
