/*
 * Stacks an icon, a title and a wrapping message in one centred column. The icon is fixed at
 * construction, while the two labels are kept as members so that their text can be replaced later.
 */
#include "ui/kit/empty_state.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qf {

EmptyState::EmptyState(const QString &iconName, const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title, this))
    , m_message(new QLabel(message, this))
{
    setObjectName(QStringLiteral("emptyState"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 32);
    layout->setSpacing(8);

    auto *icon = new QLabel(this);
    icon->setFixedSize(64, 64);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(iconName, colors::textMuted, 30));
    // The radius is half of the fixed 64 pixel side, which turns the square label into a circle;
    // change both together.
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 32px;").arg(colors::divider.name()));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    m_title->setObjectName(QStringLiteral("emptyStateTitle"));
    m_title->setFont(AppTheme::font(16, QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);

    m_message->setObjectName(QStringLiteral("emptyStateMessage"));
    m_message->setProperty("role", QStringLiteral("subtitle"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // An empty message is hidden rather than shown blank, so the layout gives it neither a line
    // nor spacing.
    m_message->setVisible(!message.isEmpty());
    // No alignment flag here: it would stop the label from growing to fit wrapped lines.
    layout->addWidget(m_message);
}

void EmptyState::setTitle(const QString &title)
{
    m_title->setText(title);
}

void EmptyState::setMessage(const QString &message)
{
    m_message->setText(message);
    // Visibility follows the text both ways: a message set later brings back a label that was
    // built hidden, and an empty one hides it again.
    m_message->setVisible(!message.isEmpty());
}

QString EmptyState::title() const
{
    return m_title->text();
}

} // namespace qf
