/*
 * Paints an icon by writing its name as text in the Material Icons font, whose ligature turns the
 * word into one glyph. Each QIcon holds two such pixmaps, for ratios 1.0 and 2.0, and asking for
 * the font loads the embedded files first.
 */
#include "ui/theme/icons.h"

#include "ui/theme/app_theme.h"

#include <QFontDatabase>
#include <QPainter>

namespace qf {

QString Icons::fontFamily()
{
    AppTheme::loadFonts();
    return QStringLiteral("Material Icons");
}

QFont Icons::font(int pixelSize)
{
    QFont font(fontFamily());
    font.setPixelSize(pixelSize);
    // Without this Qt may borrow glyphs from another font and spell the name out in letters.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QPixmap Icons::pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio)
{
    // Size 20 at ratio 2.0 gives 40 physical pixels; the minimum of 1 keeps the pixmap from being
    // null.
    const int physical = qMax(1, qRound(size * devicePixelRatio));
    QPixmap pixmap(physical, physical);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.setFont(font(size));
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, name);
    return pixmap;
}

QIcon Icons::icon(const QString &name, const QColor &color, int size)
{
    QIcon icon;
    icon.addPixmap(pixmap(name, color, size, 1.0));
    icon.addPixmap(pixmap(name, color, size, 2.0));
    return icon;
}

} // namespace qf
