/*
 * Draws the bundled SVG logo over the whole of a fixed-size square widget, loading the resource
 * anew for each paint and keeping no renderer in between.
 */
#include "modules/auth/logo_tile.h"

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
    QSvgRenderer renderer(QStringLiteral(":/images/logo.svg"));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(rect()));
}

} // namespace qf
