/*
 * Shows short messages one at a time in a rounded bar laid over the bottom of a window.
 * showMessage() finds or makes the window's single bar and queues the text; showNext() takes texts
 * off the queue, re-arming its own timer until none is left. m_showing is true while that timer
 * chain runs. Two messages sent together show at 0 ms and 4000 ms, and the bar hides at 8000 ms.
 */
#include "ui/kit/page_message_bar.h"

#include "ui/kit/accessible_alert.h"
#include "ui/kit/ui_scheduler.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qf {
namespace {

const char *const kBarName = "pageMessageBar";

} // namespace

PageMessageBar::PageMessageBar(QWidget *window)
    : QWidget(window)
    , m_label(new QLabel(this))
{
    markAsAlert(this); // first: the accessible interface is made once
    setObjectName(QString::fromLatin1(kBarName));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    m_label->setObjectName(QStringLiteral("pageMessageText"));
    m_label->setFont(AppTheme::font(14, QFont::Medium));
    m_label->setStyleSheet(QStringLiteral("color: white;"));
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    hide();
    // No layout of the window holds the bar, so it watches the window's resizes to place itself
    // again.
    window->installEventFilter(this);
}

PageMessageBar *PageMessageBar::of(const QWidget *context)
{
    if (!context)
        return nullptr;
    return context->window()->findChild<PageMessageBar *>(QString::fromLatin1(kBarName),
                                                          Qt::FindDirectChildrenOnly);
}

void PageMessageBar::showMessage(QWidget *context, const QString &message)
{
    // A page that has gone away (or is hidden behind another) reports nothing.
    if (!context || !context->isVisible())
        return;
    PageMessageBar *bar = of(context);
    if (!bar)
        bar = new PageMessageBar(context->window());
    bar->enqueue(message);
}

QString PageMessageBar::currentMessage() const
{
    // The label keeps its last text after the bar hides, so m_showing decides.
    return m_showing ? m_label->text() : QString();
}

void PageMessageBar::enqueue(const QString &message)
{
    m_waiting.enqueue(message);
    // While a message is up, its timer will call showNext(); calling it here too would cut that
    // message short and start a second timer chain.
    if (!m_showing)
        showNext();
}

void PageMessageBar::showNext()
{
    if (m_waiting.isEmpty()) {
        m_showing = false;
        hide();
        return;
    }
    m_showing = true;
    m_label->setText(m_waiting.dequeue());
    setAccessibleName(m_label->text());
    place();
    show();
    raise();
    announceAlert(this);
    UiScheduler::instance().singleShot(this, kLifetimeMs, [this] { showNext(); });
}

void PageMessageBar::place()
{
    // A 1000 px window gives a 640 px bar at x = 180, a 400 px one gives 352 px, and 200 px is the
    // floor. The size is settled before move(), which needs it for centring.
    const QWidget *window = parentWidget();
    const int width = qMin(640, window->width() - 2 * kMargin);
    setFixedWidth(qMax(200, width));
    adjustSize();
    move((window->width() - this->width()) / 2, window->height() - height() - kMargin);
}

bool PageMessageBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_showing)
        place();
    return QWidget::eventFilter(watched, event);
}

void PageMessageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::textPrimary);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace qf
