#pragma once

#include "data/database/rows.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class BusyButton;

// "Add Fund" (no fund given) or "Edit Fund": name, description and
// QuickBooks account. A taken name is refused; a rename offers to move the
// donations that carry the old name. While it saves, its buttons are off so
// a second click cannot write twice, and it cannot be dismissed.
class FundDialog final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 540;

    FundDialog(std::optional<Fund> fund, QWidget *page);

    bool isSaving() const { return m_saving; }
    QString errorText() const;
    // The open "move donations" question, if any (tests, accessibility).
    QDialog *moveQuestion() const { return m_moveQuestion; }

    // Refused while saving: Esc and the window's close button wait for the outcome.
    void reject() override;

private:
    void save();
    void askToMove(const Fund &updated, const QString &oldName, qint64 count);
    void write(const Fund &fund, bool moveDonations);
    void setSaving(bool saving);
    void showError(const QString &message);
    Fund formFund() const;

    std::optional<Fund> m_fund;
    QPointer<QWidget> m_page;
    QLineEdit *m_name;
    QPlainTextEdit *m_description;
    QLineEdit *m_account;
    QLabel *m_error;
    QPushButton *m_cancel;
    BusyButton *m_save;
    QPointer<QDialog> m_moveQuestion;
    bool m_saving = false;
};

} // namespace qf
