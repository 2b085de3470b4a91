/*
 * Builds a modal question and reports the answer as an ordinary dialog result: the confirming
 * button accepts, Cancel and Esc reject. The constructor lays out the window and wires both
 * buttons, so it is ready to show once made. askToDiscard reuses that constructor, renames the
 * Cancel button, opens the dialog without blocking and hands the result to a callback as true or
 * false.
 */
#include "ui/kit/question_dialog.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

QuestionDialog::QuestionDialog(const QString &title, const QString &text, const QString &confirmText,
                               Tone tone, QWidget *parent)
    : QDialog(parent)
    , m_confirm(new QPushButton(confirmText, this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_text(text)
{
    setObjectName(QStringLiteral("donorQuestionDialog"));
    setWindowTitle(title);
    setModal(true);
    setAccessibleName(title);
    setAccessibleDescription(text);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    // Fixed width on the wrapped text (not the dialog) so the layout knows its
    // height and never clips the last paragraph.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QColor toneColor = tone == Tone::Danger ? colors::error : colors::warning;
    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto *icon = new QLabel(this);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(
        tone == Tone::Danger ? QStringLiteral("delete_outline") : QStringLiteral("warning"), toneColor, 22));
    // The radius is half of the fixed 40 by 40 size, which turns the tile into a circle. The alpha
    // of 28 is out of 255, so the tone colour shows at about 11 %.
    icon->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 28); border-radius: 20px;")
                            .arg(toneColor.red())
                            .arg(toneColor.green())
                            .arg(toneColor.blue()));
    heading->addWidget(icon);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("questionTitle"));
    titleLabel->setFont(AppTheme::font(18, QFont::Bold));
    heading->addWidget(titleLabel, 1);
    layout->addLayout(heading);

    auto *body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("questionText"));
    body->setWordWrap(true);
    // Plain text keeps the body literal: a name with < or & in it is shown as typed, not read as
    // markup.
    body->setTextFormat(Qt::PlainText);
    body->setProperty("role", QStringLiteral("subtitle"));
    // 404 plus the two side margins of 28 makes the dialog 460 wide, or wider if the title or the
    // buttons need it.
    body->setFixedWidth(404);
    layout->addWidget(body);
    layout->addSpacing(6);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("questionCancel"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    m_confirm->setObjectName(QStringLiteral("questionConfirm"));
    m_confirm->setProperty("variant",
                           tone == Tone::Danger ? QStringLiteral("danger") : QStringLiteral("primary"));
    buttons->addWidget(m_confirm);
    layout->addLayout(buttons);

    // The safe answer is the default, so Enter never deletes or duplicates by accident.
    m_cancel->setDefault(true);
    m_cancel->setFocus();
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
}

QString QuestionDialog::text() const
{
    return m_text;
}

QuestionDialog *QuestionDialog::askToDiscard(QWidget *form, const QString &title,
                                             std::function<void(bool)> answered)
{
    auto *question = new QuestionDialog(
        title, QStringLiteral("What you typed in this form has not been saved and will be lost."),
        QStringLiteral("Discard"), Tone::Danger, form);
    question->setObjectName(QStringLiteral("discardQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->cancelButton()->setText(QStringLiteral("Keep Editing"));
    // With the form as context, a form destroyed before the answer is not called back. Esc ends in
    // Rejected and so gives false. The callback is called unchecked, so it must hold a callable.
    connect(question, &QDialog::finished, form,
            [answered = std::move(answered)](int result) { answered(result == QDialog::Accepted); });
    // open() returns at once and the answer comes later. The dialog deletes itself on closing, so
    // the returned pointer must not be used after that.
    question->open();
    return question;
}

} // namespace qf
