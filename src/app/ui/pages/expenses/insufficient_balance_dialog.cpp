/*
 * Builds a modal warning that sets a balance check out as three figures and asks whether to go on
 * with the expense. The constructor does all the work: it keeps the sentence and a text copy of
 * each figure while it lays out the labels, then joins them into the accessible description. No
 * expense is written here; the caller learns the answer from the dialog's accepted or rejected
 * result.
 */
#include "ui/pages/expenses/insufficient_balance_dialog.h"

#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// Editing changes only the wording. The three figures are shown as the check carries them, and the
// new balance is not worked out again here.
InsufficientBalanceDialog::InsufficientBalanceDialog(const BalanceCheck &check, const QString &fundName,
                                                     bool editing, QWidget *parent)
    : QDialog(parent)
    , m_continue(new QPushButton(QStringLiteral("Continue Anyway"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    const QString title = QStringLiteral("Insufficient Fund Balance");
    setObjectName(QStringLiteral("insufficientBalanceDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setFixedWidth(460);
    m_sentence =
        editing
            ? QStringLiteral("This updated expense exceeds the available balance for \"%1\".").arg(fundName)
            : QStringLiteral("This expense exceeds the available balance for \"%1\".").arg(fundName);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(QStringLiteral("warning"), colors::warning, 24));
    head->addWidget(icon);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("warningTitle"));
    titleLabel->setFont(AppTheme::font(18, QFont::Bold));
    head->addWidget(titleLabel, 1);
    layout->addLayout(head);

    auto *sentence = new QLabel(m_sentence, this);
    sentence->setObjectName(QStringLiteral("warningSentence"));
    sentence->setWordWrap(true);
    layout->addWidget(sentence);

    // The order matters: the loop below paints the last entry bold and in the error colour, so the
    // new balance has to stay at the end.
    const QList<std::pair<QString, qint64>> figures{
        {editing ? QStringLiteral("Available Before Edit") : QStringLiteral("Available Balance"),
         check.availableCents},
        {editing ? QStringLiteral("New Expense Amount") : QStringLiteral("Expense Amount"),
         check.amountCents},
        {QStringLiteral("New Balance"), check.newBalanceCents},
    };
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("warningLines"));
    // The selector names the object because QLabel is itself a QFrame; a bare QFrame rule would
    // also give each label in the box the background and the rounded corners.
    box->setStyleSheet(QStringLiteral("QFrame#warningLines { background: %1; border-radius: 10px; }")
                           .arg(colors::pageBackground.name()));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(14, 10, 14, 10);
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const bool last = i == figures.size() - 1;
        const QString amount = formatMoney(fromCents(figures.at(i).second));
        auto *line = new QHBoxLayout;
        auto *label = new QLabel(figures.at(i).first, box);
        auto *value = new QLabel(amount, box);
        // Object names count from one, top to bottom, so the new balance is warningLine3.
        value->setObjectName(QStringLiteral("warningLine%1").arg(i + 1));
        value->setFont(AppTheme::font(14, last ? QFont::Bold : QFont::DemiBold));
        if (last) {
            label->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
            value->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
        }
        line->addWidget(label, 1);
        line->addWidget(value);
        boxLayout->addLayout(line);
        // The same label and amount that are on screen, so lines() cannot drift from what the user
        // sees.
        m_lines.append(figures.at(i).first + QLatin1Char('|') + amount);
    }
    layout->addWidget(box);

    auto *question = new QLabel(QStringLiteral("Do you want to continue anyway?"), this);
    question->setObjectName(QStringLiteral("warningQuestion"));
    question->setFont(AppTheme::font(14, QFont::Bold));
    layout->addWidget(question);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("warningCancel"));
    m_continue->setObjectName(QStringLiteral("warningContinue"));
    m_continue->setProperty("variant", QStringLiteral("danger"));
    // Going on is the risky choice: Enter keeps the dialog's safe answer.
    m_cancel->setDefault(true);
    // An auto-default button becomes the default as soon as it takes focus, which would undo the
    // line above when the user tabs to it.
    m_continue->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_continue);
    layout->addLayout(buttons);
    // Has to follow the loop, since m_lines is empty until the figures are laid out.
    setAccessibleDescription(m_sentence + QLatin1Char(' ') + m_lines.join(QStringLiteral(", ")));
}

} // namespace qf
