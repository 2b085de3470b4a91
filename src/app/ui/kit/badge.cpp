#include "ui/kit/badge.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace qf {
namespace {

constexpr int kHorizontalPadding = 10;
constexpr int kHeight = 24;

} // namespace

Badge::Badge(const QString &text, BadgeTone tone, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_tone(tone)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Badge::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Badge::setTone(BadgeTone tone)
{
    m_tone = tone;
    update();
}

QColor Badge::background(BadgeTone tone)
{
    switch (tone) {
    case BadgeTone::Green:
        return {0xDC, 0xFC, 0xE7};
    case BadgeTone::Red:
        return {0xFE, 0xE2, 0xE2};
    case BadgeTone::Orange:
        return {0xFF, 0xED, 0xD5};
    case BadgeTone::Blue:
        return {0xDB, 0xEA, 0xFE};
    case BadgeTone::Accent:
        return colors::accentSoft;
    case BadgeTone::Violet:
        return {0xED, 0xE9, 0xFE};
    case BadgeTone::Grey:
        break;
    }
    return {0xF1, 0xF5, 0xF9};
}

QColor Badge::foreground(BadgeTone tone)
{
    switch (tone) {
    case BadgeTone::Green:
        return {0x15, 0x80, 0x3D};
    case BadgeTone::Red:
        return {0xB9, 0x1C, 0x1C};
    case BadgeTone::Orange:
        return {0xC2, 0x41, 0x0C};
    case BadgeTone::Blue:
        return {0x1D, 0x4E, 0xD8};
    case BadgeTone::Accent:
        return colors::accentDark;
    case BadgeTone::Violet:
        return colors::violet;
    case BadgeTone::Grey:
        break;
    }
    return {0x47, 0x55, 0x69};
}

QFont Badge::font()
{
    return AppTheme::font(12, QFont::DemiBold);
}

QSize Badge::sizeFor(const QString &text)
{
    return {QFontMetrics(font()).horizontalAdvance(text) + 2 * kHorizontalPadding, kHeight};
}

QSize Badge::paint(QPainter *painter, const QPoint &topLeft, const QString &text, BadgeTone tone)
{
    const QSize size = sizeFor(text);
    const QRect pill(topLeft, size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(background(tone));
    painter->drawRoundedRect(QRectF(pill), kHeight / 2.0, kHeight / 2.0);
    painter->setPen(foreground(tone));
    painter->setFont(font());
    painter->drawText(pill, Qt::AlignCenter, text);
    painter->restore();
    return size;
}

QSize Badge::sizeHint() const
{
    return sizeFor(m_text);
}

void Badge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(&painter, QPoint(0, (height() - kHeight) / 2), m_text, m_tone);
}

} // namespace qf
