#pragma once

#include "ui/kit/app_dropdown.h"

#include <QDialog>
#include <QFuture>
#include <QList>
#include <QMargins>
#include <QPointer>

#include <functional>
#include <optional>
#include <stdexcept>

class QDate;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace qf {

class BusyButton;

// The reads a form needs before it opens. They run side by side; the form
// hears once, when the last is back: every value stored in the order the
// reads were added, or the first failure in that order.
class FormLoad final
{
public:
    template <typename T> void read(QFuture<T> future, std::function<void(const T &)> store)
    {
        m_waits.append(QFuture<void>(future));
        m_stores.append([future, store = std::move(store)] {
            // A failed read throws its error here; a cancelled one has nothing to store.
            QFuture<T>(future).waitForFinished();
            if (future.resultCount() == 0)
                throw std::runtime_error("The read was cancelled.");
            store(future.result());
        });
    }

    // On the UI thread and only while `owner` lives: `opened` after every
    // value is stored, else `failed` with the user text of the failure.
    void finish(QObject *owner, std::function<void()> opened, std::function<void(const QString &)> failed);

private:
    QList<QFuture<void>> m_waits;
    QList<std::function<void()>> m_stores;
};

// The frame every form dialog builds: a title (and subtitle), the loading,
// error and form states for a form that reads its lists first, the button
// row whose buttons turn busy while it saves, and an error line. A dialog
// that is saving cannot be dismissed by Esc or its close buttons; one with
// typed values asks its discard question first.
class FormDialog : public QDialog
{
    Q_OBJECT
public:
    bool isSaving() const { return m_saving; }
    bool isLoading() const { return m_loading; }
    // The error line's text while it shows, else empty.
    QString errorText() const;
    // True when closing now would lose what the user typed; see setDiscardQuestion.
    virtual bool hasTypedValues() const { return false; }
    void reject() override;

    // A bordered grey box for notes and empty lists.
    static QLabel *noteBox(const QString &text, const QString &objectName, QWidget *parent);
    // A hidden red line under a field.
    static QLabel *fieldError(const QString &objectName, QWidget *parent);
    // The money, notes and date fields of a record's form: "amountField"
    // (the stored amount as typed, or empty), "notesField" (four lines) and
    // "dateField" (limited to the fiscal year, with its picker's help text).
    static QLineEdit *amountField(std::optional<double> amount, QWidget *parent);
    static QPlainTextEdit *notesField(const QString &placeholder, const QString &text, QWidget *parent);
    static QDateEdit *yearDateField(int year, const QDate &date, const QString &help, QWidget *parent);
    // Offers `choices` (which outlive the dropdown's use) by their place in
    // the list, each shown by its label, with `selected` chosen.
    template <typename Choice>
    static void offerChoices(AppDropdown *dropdown, const QList<Choice> *choices, int selected)
    {
        QVariantList items;
        for (qsizetype i = 0; i < choices->size(); ++i)
            items.append(int(i));
        dropdown->setItems(items, [choices](const QVariant &v) { return choices->value(v.toInt()).label; });
        dropdown->setValue(selected);
    }

    struct Frame {
        QString name; // the dialog's object name; the title label is name + "Title"
        QString title;
        QString subtitle; // none when empty
        int width = 0;
        int titleSize = 22;
        QMargins margins{28, 24, 28, 20};
        QString busyText; // shown on the busy save button; a spinner alone when empty
        // Edge to edge (no margins): the title, beside this icon and with a
        // close button, and the button row sit in padded strips of their own
        // (name + "Header", name + "Footer") with the body between them.
        QString icon;
    };

protected:
    FormDialog(const Frame &frame, QWidget *parent);

    QVBoxLayout *frameLayout() const { return m_layout; }
    // Puts `form` behind a loading state until load() has opened it.
    void addStates(QWidget *form, const QString &errorName);
    QStackedWidget *stack() const { return m_stack; }
    // Runs the reads; then `opened` fills the form, which is shown with the
    // focus on the field `opened` returns; or the error state says
    // "`failurePrefix`: why" with the focus on Cancel.
    void load(FormLoad reads, const QString &failurePrefix, std::function<QWidget *()> opened);
    bool loadFailed() const { return m_loadFailed; }

    // The button row, right-aligned under the form. Cancel rejects.
    QPushButton *addCancelButton(const QString &objectName, bool autoDefault = false);
    BusyButton *addBusyButton(const QString &text, const QString &objectName);
    QHBoxLayout *buttonRow() const { return m_buttons; }
    // The edge-to-edge frame's close button (else nullptr).
    QPushButton *closeButton() const { return m_close; }
    // Widgets switched off while saving besides the busy buttons (a close button).
    void disableWhileSaving(QWidget *widget) { m_stoppable.append(widget); }
    void setSaving(bool saving);

    // A red line above the buttons; empty text hides it.
    QLabel *addErrorLine(const QString &objectName);
    void showError(const QString &message);

    // Esc, Cancel and the close button ask `title` first while hasTypedValues().
    void setDiscardQuestion(const QString &title) { m_discardTitle = title; }
    bool isAsking() const { return m_discardQuestion != nullptr; }
    // Refuses to close, on top of saving (a warning still open).
    virtual bool isBusyElsewhere() const { return false; }

private:
    void buildHeader();
    void addButtonRow();

    Frame m_frame;
    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QWidget *m_footer = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_loadError = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QList<BusyButton *> m_busyButtons;
    QList<QPointer<QWidget>> m_stoppable;
    QString m_discardTitle;
    QPointer<QDialog> m_discardQuestion;
    bool m_saving = false;
    bool m_loading = false;
    bool m_loadFailed = false;
};

} // namespace qf
