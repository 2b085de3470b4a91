#include "ui/kit/app_toast.h"

#include "ui/kit/accessible_alert.h"
#include "ui/kit/ui_scheduler.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace qf {
namespace {

const char *const kToastName = "appToast";

} // namespace

QString AppToast::title(AppToastType type)
{
    switch (type) {
    case AppToastType::Success:
        return QStringLiteral("Success");
    case AppToastType::Error:
        return QStringLiteral("Error");
    case AppToastType::Warning:
        return QStringLiteral("Warning");
    case AppToastType::Info:
        break;
    }
    return QStringLiteral("Information");
}

QColor AppToast::background(AppToastType type)
{
    switch (type) {
    case AppToastType::Success:
        return QColor(0x16, 0xA3, 0x4A);
    case AppToastType::Error:
        return QColor(0xDC, 0x26, 0x26);
    case AppToastType::Warning:
        return QColor(0xD9, 0x37, 0x06);
    case AppToastType::Info:
        break;
    }
    return QColor(0x01, 0xAD, 0x81);
}

QString AppToast::iconName(AppToastType type)
{
    switch (type) {
    case AppToastType::Success:
        return QStringLiteral("check_circle");
    case AppToastType::Error:
        return QStringLiteral("error");
    case AppToastType::Warning:
        return QStringLiteral("warning");
    case AppToastType::Info:
        break;
    }
    return QStringLiteral("info");
}

AppToast::AppToast(QWidget *window, AppToastType type, const QString &message)
    : QWidget(window)
    , m_type(type)
    , m_message(new QLabel(message, this))
{
    // Before anything asks for the widget's accessible interface (a name
    // change does), which is then kept for the widget's life.
    markAsAlert(this);
    setObjectName(QString::fromLatin1(kToastName));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);
    setAccessibleName(title(type) + QStringLiteral(": ") + message);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(iconName(type), Qt::white, 24));
    icon->setFixedSize(24, 24);
    row->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading = new QLabel(title(type), this);
    heading->setObjectName(QStringLiteral("toastTitle"));
    heading->setFont(AppTheme::font(14, QFont::Bold));
    heading->setStyleSheet(QStringLiteral("color: white;"));
    texts->addWidget(heading);
    m_message->setObjectName(QStringLiteral("toastMessage"));
    m_message->setFont(AppTheme::font(13));
    m_message->setStyleSheet(QStringLiteral("color: white;"));
    m_message->setWordWrap(true);
    texts->addWidget(m_message);
    row->addLayout(texts, 1);

    window->installEventFilter(this);
}

AppToast *AppToast::current(const QWidget *context)
{
    if (!context)
        return nullptr;
    const auto toasts = context->window()->findChildren<AppToast *>(QString::fromLatin1(kToastName),
                                                                    Qt::FindDirectChildrenOnly);
    for (AppToast *toast : toasts) {
        if (!toast->m_dismissed)
            return toast;
    }
    return nullptr;
}

AppToast *AppToast::show(QWidget *context, AppToastType type, const QString &message)
{
    if (!context)
        return nullptr;
    if (AppToast *previous = current(context))
        previous->dismiss();

    auto *toast = new AppToast(context->window(), type, message);
    // The wrapped message's height depends on the width, which is fixed only
    // now; sizing by the plain size hint cut the first and last lines of a
    // long message.
    toast->layout()->activate();
    toast->resize(kWidth, toast->layout()->totalHeightForWidth(kWidth));
    const QPoint rest = toast->restingPosition();
    toast->move(rest);
    toast->QWidget::show();
    toast->raise();
    announceAlert(toast);

    auto *slide = new QPropertyAnimation(toast, "pos", toast);
    slide->setDuration(kSlideMs);
    slide->setStartValue(QPoint(rest.x() + qRound(1.2 * kWidth), rest.y()));
    slide->setEndValue(rest);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);

    // Bound to this toast: once a newer toast has replaced it, this does nothing.
    UiScheduler::instance().singleShot(toast, kLifetimeMs, [toast] { toast->dismiss(); });
    return toast;
}

AppToast *AppToast::success(QWidget *context, const QString &message)
{
    return show(context, AppToastType::Success, message);
}

AppToast *AppToast::error(QWidget *context, const QString &message)
{
    return show(context, AppToastType::Error, message);
}

AppToast *AppToast::warning(QWidget *context, const QString &message)
{
    return show(context, AppToastType::Warning, message);
}

AppToast *AppToast::info(QWidget *context, const QString &message)
{
    return show(context, AppToastType::Info, message);
}

QString AppToast::message() const
{
    return m_message->text();
}

QPoint AppToast::restingPosition() const
{
    return {parentWidget()->width() - kWidth - kMargin, kMargin};
}

void AppToast::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    hide();
    deleteLater();
}

bool AppToast::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        move(restingPosition());
    return QWidget::eventFilter(watched, event);
}

void AppToast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background(m_type));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
}

} // namespace qf
