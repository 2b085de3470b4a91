#include "ui/kit/base_card.h"

#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qf {

BaseCard::BaseCard(QWidget *child, int padding, QWidget *parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
    , m_padding(padding)
{
    setObjectName(QStringLiteral("baseCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    setPadding(padding);
    if (child)
        setChild(child);
}

void BaseCard::setChild(QWidget *child)
{
    if (m_child == child)
        return;
    delete m_child;
    m_child = child;
    if (child)
        m_layout->addWidget(child);
}

void BaseCard::setPadding(int padding)
{
    m_padding = padding;
    const int m = kShadowMargin + padding;
    // The shadow falls downwards, so the bottom keeps a little more room.
    m_layout->setContentsMargins(m, m - 2, m, m + 2);
}

void BaseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body =
        QRectF(rect()).adjusted(kShadowMargin, kShadowMargin - 2, -kShadowMargin, -kShadowMargin - 2);

    // A soft shadow: a few widening, fading outlines below the card.
    painter.setPen(Qt::NoPen);
    for (int i = kShadowMargin; i >= 1; --i) {
        QColor shade(15, 23, 42, 2 + (kShadowMargin - i));
        painter.setBrush(shade);
        painter.drawRoundedRect(body.adjusted(-i, -i + 2, i, i + 2), kRadius + i, kRadius + i);
    }

    painter.setBrush(colors::surface);
    painter.setPen(QPen(colors::border, 1));
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace qf
