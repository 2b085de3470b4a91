#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qf {

// Material Icons drawn by name ("people", "receipt_long"): the font maps each
// name to its glyph through a ligature, so no code point table is needed.
class Icons final
{
public:
    static QString fontFamily();
    static QFont font(int pixelSize);
    // A sharp pixmap for the given logical size at devicePixelRatio.
    static QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio = 2.0);
    static QIcon icon(const QString &name, const QColor &color, int size = 20);
};

} // namespace qf
