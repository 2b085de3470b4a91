#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

namespace qf {

// A small modal question with a title, a text and two buttons: "Cancel"
// (rejects) and a confirming button (accepts). Used for the delete
// confirmations and warnings that ask before going on. It is left only through its
// buttons or Esc, never by a click beside it.
class QuestionDialog final : public QDialog
{
    Q_OBJECT
public:
    enum class Tone { Danger, Warning };

    QuestionDialog(const QString &title, const QString &text, const QString &confirmText, Tone tone,
                   QWidget *parent = nullptr);

    // Asks, over `form`, whether what was typed in it may be thrown away
    // ("Keep Editing" or a red "Discard"); `answered` gets true for Discard.
    // The open question is returned, so the form can tell it is asking.
    static QuestionDialog *askToDiscard(QWidget *form, const QString &title,
                                        std::function<void(bool)> answered);

    QString text() const;
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    QString m_text;
};

} // namespace qf
