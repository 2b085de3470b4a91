#pragma once

#include "ui/kit/form_dialog.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;

namespace qf {

// Adding or editing something known by its name, with a description (a fund,
// a category): the name is checked, its message goes as soon as the name is
// edited again, and the outcome is told in the dialog (a failure) or on the
// page it closes to (a success).
class NamedItemDialog : public FormDialog
{
    Q_OBJECT
public:
    struct Setup {
        QString kind; // object names: kind + "Dialog", kind + "NameField", …
        QString title;
        int width = 0;
        QString nameCaption;
        QString saveText;
        QString name; // the values the fields open with
        QString description;
    };

protected:
    NamedItemDialog(const Setup &setup, QWidget *page);

    // After the subclass has added its own fields (`extraFields` in Tab order):
    // the error line and the buttons.
    void finishFrame(const QList<QWidget *> &extraFields);
    virtual void save() = 0;

    QLineEdit *nameEdit() const { return m_name; }
    QPlainTextEdit *descriptionEdit() const { return m_description; }
    BusyButton *saveButton() const { return m_save; }
    // A failure in the dialog, which stays open; a success on the page.
    void tell(const QString &text, bool failure);

private:
    QString m_kind;
    QString m_saveText;
    QPointer<QWidget> m_page;
    QLineEdit *m_name;
    QPlainTextEdit *m_description;
    BusyButton *m_save = nullptr;
};

} // namespace qf
