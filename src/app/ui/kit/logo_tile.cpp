#include "ui/kit/logo_tile.h"

#include <QPainter>
#include <QSvgRenderer>

namespace qf {

LogoTile::LogoTile(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Quillmoor Finance logo"));
}

void LogoTile::paintEvent(QPaintEvent *)
{
    // Parsed and drawn once per size: the tile repaints with everything
    // around it (focus, hover, dialogs passing over).
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_rendered.size() != pixels || m_rendered.devicePixelRatio() != ratio) {
        m_rendered = QPixmap(pixels);
        m_rendered.setDevicePixelRatio(ratio);
        m_rendered.fill(Qt::transparent);
        QPainter tile(&m_rendered);
        tile.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(QStringLiteral(":/images/logo.svg"))
            .render(&tile, QRectF(QPointF(0, 0), QSizeF(size())));
    }
    QPainter(this).drawPixmap(0, 0, m_rendered);
}

} // namespace qf
