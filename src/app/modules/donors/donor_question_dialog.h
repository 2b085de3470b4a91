#pragma once

#include <QDialog>

class QPushButton;

namespace qf {

// A small modal question with a title, a text and two buttons: "Cancel"
// (rejects) and a confirming button (accepts). Used for the delete
// confirmation and the duplicate-donor warning. It is left only through its
// buttons or Esc, never by a click beside it.
class DonorQuestionDialog final : public QDialog
{
    Q_OBJECT
public:
    enum class Tone { Danger, Warning };

    DonorQuestionDialog(const QString &title, const QString &text, const QString &confirmText, Tone tone,
                        QWidget *parent = nullptr);

    QString text() const;
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    QString m_text;
};

} // namespace qf
