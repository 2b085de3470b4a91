/*
 * Supplies the frame that form dialogs share: heading, button row, error line, ready-made fields
 * and the pages of a form that must load first. Parts go into m_layout in the order their methods
 * are called, so a dialog calls them from top to bottom. load() passes through FormLoad::finish(),
 * which ends on either the form or the error page. m_loading makes new busy buttons start
 * disabled, m_saving makes reject() refuse to close, and setSaving() switches the widgets in
 * m_busyButtons and m_stoppable.
 */
#include "ui/kit/form_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/format/money_format.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/busy_indicator.h"
#include "ui/kit/date_picker_help.h"
#include "ui/kit/question_dialog.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace qf {
namespace {

// Page numbers in m_stack. addStates() must insert the pages in this order, because QStackedWidget
// appends a page whose index lies past the end.
enum Slot { LoadingSlot, ErrorSlot, FormSlot };

QString noteBoxStyle()
{
    return QStringLiteral(
               "background: %1; border: 1px solid %2; border-radius: 8px; padding: 8px; color: %3;")
        .arg(colors::pageBackground.name(), colors::border.name(), colors::textSecondary.name());
}

} // namespace

// Waits until all reads have ended, then runs the stores in order. The first one that throws stops
// the rest, and opened is not called, so a form never opens on half its data.
void FormLoad::finish(QObject *owner, std::function<void()> opened,
                      std::function<void(const QString &)> failed)
{
    // The stores move into shared ownership because the continuation runs after this FormLoad may
    // be gone; load() holds it only as a parameter.
    auto stores = std::make_shared<QList<std::function<void()>>>(std::move(m_stores));
    QtFuture::whenAll(m_waits.begin(), m_waits.end())
        .then(uiContext(), guarded(owner, [stores, opened = std::move(opened),
                                           failed = std::move(failed)](const QList<QFuture<void>> &) {
                  try {
                      for (const std::function<void()> &store : *stores)
                          store();
                  } catch (const std::exception &error) {
                      // An exception that isChainEnd() recognises ends the load silently, with
                      // neither callback run.
                      if (!isChainEnd(error))
                          failed(userMessage(error));
                      return;
                  }
                  // Outside the try block, so an exception thrown while opening the form is not
                  // reported as a failed read.
                  opened();
              }));
}

FormDialog::FormDialog(const Frame &frame, QWidget *parent)
    : QDialog(parent)
    , m_frame(frame)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(frame.name);
    setWindowTitle(frame.title);
    setAccessibleName(frame.title);
    setModal(true);
    setFixedWidth(frame.width);
    m_layout->setContentsMargins(frame.margins);
    // A frame with an icon leaves spacing at 0, as its header and footer bring their own margins;
    // a plain one relies on 14 between parts.
    m_layout->setSpacing(frame.icon.isEmpty() ? 14 : 0);
    if (!frame.icon.isEmpty()) {
        buildHeader();
        // buildHeader() has already made the title and subtitle, so the plain heading below is
        // skipped.
        return;
    }
    auto *title = new QLabel(frame.title, this);
    title->setObjectName(frame.name + QStringLiteral("Title"));
    title->setFont(AppTheme::font(frame.titleSize, QFont::Bold));
    m_layout->addWidget(title);
    if (!frame.subtitle.isEmpty()) {
        auto *subtitle = new QLabel(frame.subtitle, this);
        subtitle->setObjectName(frame.name + QStringLiteral("Subtitle"));
        subtitle->setProperty("role", QStringLiteral("subtitle"));
        m_layout->addWidget(subtitle);
    }
}

// Unlike the plain heading, this one creates the subtitle label even when its text is empty.
void FormDialog::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(m_frame.name + QStringLiteral("Header"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(28, 24, 20, 16);
    row->setSpacing(14);

    auto *icon = new QLabel(header);
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(m_frame.icon, colors::accent, 24));
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 14px;").arg(colors::accentSoft.name()));
    row->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(m_frame.title, header);
    title->setObjectName(m_frame.name + QStringLiteral("Title"));
    title->setFont(AppTheme::font(m_frame.titleSize, QFont::Bold));
    texts->addWidget(title);
    auto *subtitle = new QLabel(m_frame.subtitle, header);
    subtitle->setObjectName(m_frame.name + QStringLiteral("Subtitle"));
    subtitle->setProperty("role", QStringLiteral("subtitle"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);

    m_close =
        new QPushButton(Icons::icon(QStringLiteral("close"), colors::textSecondary, 20), QString(), header);
    m_close->setObjectName(m_frame.name + QStringLiteral("Close"));
    m_close->setProperty("variant", QStringLiteral("ghost"));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    // In a QDialog a push button is auto-default, so Enter could otherwise press Close instead of
    // the form's own button.
    m_close->setAutoDefault(false);
    // Reachable with Tab, but a click does not pull the focus out of the field being edited.
    m_close->setFocusPolicy(Qt::TabFocus);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_close, 0, Qt::AlignTop);
    m_layout->addWidget(header);
    // Listed so that setSaving() disables it for as long as a save runs.
    m_stoppable.append(m_close);
}

// Sets m_buttons, which the methods adding buttons need. The leading stretch pushes the buttons to
// the right. Only a frame with an icon gets a footer widget with margins of its own.
void FormDialog::addButtonRow()
{
    if (m_frame.icon.isEmpty()) {
        m_buttons = new QHBoxLayout;
        m_buttons->addStretch(1);
        m_layout->addLayout(m_buttons);
        return;
    }
    m_footer = new QWidget(this);
    m_footer->setObjectName(m_frame.name + QStringLiteral("Footer"));
    m_buttons = new QHBoxLayout(m_footer);
    m_buttons->setContentsMargins(28, 16, 28, 24);
    m_buttons->setSpacing(10);
    m_buttons->addStretch(1);
    m_layout->addWidget(m_footer);
}

QLabel *FormDialog::noteBox(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *box = new QLabel(text, parent);
    box->setObjectName(objectName);
    box->setWordWrap(true);
    box->setStyleSheet(noteBoxStyle());
    return box;
}

// Starts hidden, so an untouched field shows no error; the caller sets the text and shows it.
QLabel *FormDialog::fieldError(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
    label->hide();
    return label;
}

QLineEdit *FormDialog::amountField(std::optional<double> amount, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("amountField"));
    edit->setPlaceholderText(QStringLiteral("0.00"));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Without an amount the field stays truly empty and shows only the placeholder, so a new form
    // does not start with a typed 0.00.
    if (amount)
        edit->setText(formatPlainAmount(*amount));
    return edit;
}

QPlainTextEdit *FormDialog::notesField(const QString &placeholder, const QString &text, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("notesField"));
    // Tab moves on to the next field instead of typing a tab character into the notes.
    edit->setTabChangesFocus(true);
    edit->setPlaceholderText(placeholder);
    // Room for four lines plus 16 pixels: a line spacing of 17 gives a height of 84.
    edit->setFixedHeight(QFontMetrics(edit->font()).lineSpacing() * 4 + 16);
    edit->setPlainText(text);
    return edit;
}

QDateEdit *FormDialog::yearDateField(int year, const QDate &date, const QString &help, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QStringLiteral("dateField"));
    edit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    setDatePickerHelpText(edit, help);
    // Limits the field to one calendar year. A date outside it is moved to the nearest end, so
    // 3/1/2025 in a 2024 field shows 12/31/2024.
    edit->setDateRange(QDate(year, 1, 1), QDate(year, 12, 31));
    edit->setDate(date);
    return edit;
}

// Puts the form behind a loading page and an error page. Calling this before the buttons are added
// makes them start disabled, since it sets m_loading.
void FormDialog::addStates(QWidget *form, const QString &errorName)
{
    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new BusyIndicator(loading), 0, Qt::AlignCenter);
    m_loadError = noteBox({}, errorName, m_stack);
    // The box style already sets a colour; the one appended here comes later and therefore wins.
    m_loadError->setStyleSheet(noteBoxStyle() + QStringLiteral("color: %1;").arg(colors::error.name()));
    form->setParent(m_stack);
    m_stack->insertWidget(LoadingSlot, loading);
    m_stack->insertWidget(ErrorSlot, m_loadError);
    m_stack->insertWidget(FormSlot, form);
    m_stack->setCurrentIndex(LoadingSlot);
    m_layout->addWidget(m_stack, 1);
    m_loading = true;
}

// Works with or without addStates(), hence the checks on m_stack and m_loadError. The busy buttons
// are disabled here, and load() does not itself enable them again on success.
void FormDialog::load(FormLoad reads, const QString &failurePrefix, std::function<QWidget *()> opened)
{
    m_loading = true;
    for (BusyButton *button : std::as_const(m_busyButtons))
        button->setEnabled(false);
    reads.finish(
        this,
        [this, opened = std::move(opened)] {
            // Cleared before opened() runs, so a busy button added from there starts enabled.
            m_loading = false;
            QWidget *focus = opened();
            if (m_stack)
                m_stack->setCurrentIndex(FormSlot);
            // Focus comes after the page switch, because a widget on a hidden page cannot hold it.
            // A null result leaves the focus where it is.
            if (focus)
                focus->setFocus();
        },
        [this, failurePrefix](const QString &message) {
            // m_loading stays true after a failure, so busy buttons added later still start
            // disabled.
            m_loadFailed = true;
            if (m_loadError)
                m_loadError->setText(QStringLiteral("%1: %2").arg(failurePrefix, message));
            if (m_stack)
                m_stack->setCurrentIndex(ErrorSlot);
            // The form is not on screen, so the focus goes to the button that leaves the dialog.
            if (m_cancel)
                m_cancel->setFocus();
        });
}

QPushButton *FormDialog::addCancelButton(const QString &objectName, bool autoDefault)
{
    // The first Cancel button creates the row, so a dialog need not call addButtonRow() itself.
    if (!m_buttons)
        addButtonRow();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_footer ? m_footer : static_cast<QWidget *>(this));
    m_cancel->setObjectName(objectName);
    if (!autoDefault)
        m_cancel->setAutoDefault(false);
    // Goes through the overridden reject(), so Cancel is refused or questioned just as Escape is.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_buttons->addWidget(m_cancel);
    m_stoppable.append(m_cancel);
    return m_cancel;
}

// Needs the button row to exist already; unlike addCancelButton() this does not create it.
BusyButton *FormDialog::addBusyButton(const QString &text, const QString &objectName)
{
    auto *button = new BusyButton(text, this);
    button->setObjectName(objectName);
    m_buttons->addWidget(button);
    m_busyButtons.append(button);
    if (m_loading)
        button->setEnabled(false);
    return button;
}

// Called with true when a save starts and with false when it ends without closing the dialog.
// m_saving is what holds off Escape and the window's close button, which disabling widgets does
// not cover.
void FormDialog::setSaving(bool saving)
{
    m_saving = saving;
    for (BusyButton *button : std::as_const(m_busyButtons))
        button->setBusy(saving, m_frame.busyText);
    // The entries are QPointers, so a widget deleted in the meantime reads as null and is skipped.
    for (const QPointer<QWidget> &widget : std::as_const(m_stoppable))
        if (widget)
            widget->setEnabled(!saving);
}

QLabel *FormDialog::addErrorLine(const QString &objectName)
{
    m_error = new QLabel(this);
    m_error->setObjectName(objectName);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
    m_error->hide();
    m_layout->addWidget(m_error);
    return m_error;
}

// Needs addErrorLine() first. An empty message hides the line, so the same call clears an earlier
// error.
void FormDialog::showError(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_error->setAccessibleName(message);
}

QString FormDialog::errorText() const
{
    // isVisible() is also false while the dialog itself is not on screen, so a message set before
    // it is shown reads as empty until then.
    return m_error && m_error->isVisible() ? m_error->text() : QString();
}

void FormDialog::reject()
{
    // The save goes on whatever happens here; closing now would hide its
    // outcome (the dialog closes by itself once saved).
    if (m_saving || m_discardQuestion || isBusyElsewhere())
        return;
    // Closes without a question when the dialog has no discard title or nothing was typed.
    if (m_discardTitle.isEmpty() || !hasTypedValues()) {
        QDialog::reject();
        return;
    }
    // The pointer is kept while the question is open, so a second Escape does not ask again, and
    // is reset on the answer so that a later attempt can.
    m_discardQuestion = QuestionDialog::askToDiscard(this, m_discardTitle, [this](bool discard) {
        m_discardQuestion = nullptr;
        if (discard)
            QDialog::reject();
    });
}

} // namespace qf
