#include "ui/kit/password_field.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QAction>
#include <QToolButton>

namespace qf {

PasswordField::PasswordField(const QString &placeholder, QWidget *parent)
    : QLineEdit(parent)
    , m_toggle(new QAction(this))
{
    setPlaceholderText(placeholder);
    m_toggle->setObjectName(QStringLiteral("showPasswordToggle"));
    addAction(m_toggle, QLineEdit::TrailingPosition);
    connect(m_toggle, &QAction::triggered, this, [this] { setTextHidden(!isHidden()); });
    // The line edit's action button takes no focus by default; the keyboard
    // needs its own way to show the password (Tab to it, then Space).
    const auto buttons = findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() == m_toggle) {
            m_toggleButton = button;
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
    setTextHidden(true);
}

void PasswordField::setTextHidden(bool hidden)
{
    setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    const QString tip = hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password");
    m_toggle->setIcon(Icons::icon(hidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                                  colors::textSecondary, 18));
    m_toggle->setToolTip(tip);
    m_toggle->setText(tip);
    if (m_toggleButton)
        m_toggleButton->setAccessibleName(tip);
}

} // namespace qf
