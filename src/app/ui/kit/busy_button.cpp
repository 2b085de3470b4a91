#include "ui/kit/busy_button.h"

#include "ui/kit/busy_indicator.h"

#include <QFontMetrics>

namespace qf {

BusyButton::BusyButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , m_spinner(new BusyIndicator(this, 18))
    , m_idleText(text)
{
    m_spinner->hide();
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BusyButton::setIdleText(const QString &text)
{
    m_idleText = text;
    if (!m_busy)
        setText(text);
}

void BusyButton::setBusy(bool busy, const QString &busyText)
{
    if (busy && !m_busy)
        m_idleIcon = icon();
    m_busy = busy;
    setEnabled(!busy);
    if (busy) {
        setIcon(QIcon());
        // Leave room on the left of the text for the spinner.
        setText(busyText.isEmpty() ? QString() : QStringLiteral("      ") + busyText);
    } else {
        setIcon(m_idleIcon);
        setText(m_idleText);
    }
    setAccessibleDescription(busy ? QStringLiteral("Working") : QString());
    m_spinner->setVisible(busy);
    placeSpinner();
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void BusyButton::placeSpinner()
{
    const QSize size = m_spinner->size();
    int x = (width() - size.width()) / 2;
    if (!text().isEmpty()) {
        const int textWidth = fontMetrics().horizontalAdvance(text().trimmed());
        x = (width() - textWidth) / 2 - size.width() - 2;
    }
    m_spinner->move(qMax(4, x), (height() - size.height()) / 2);
}

} // namespace qf
