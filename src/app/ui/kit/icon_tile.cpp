/*
 * Builds the heading of a dialog from plain labels: the row function calls the tile function for
 * its icon and sets the title beside it.
 */
#include "ui/kit/icon_tile.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qf {

QLabel *createIconTile(const QString &iconName, int tileSize, int iconSize, QWidget *parent)
{
    auto *tile = new QLabel(parent);
    tile->setFixedSize(tileSize, tileSize);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(Icons::pixmap(iconName, colors::accent, iconSize));
    tile->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px;").arg(colors::accentSoft.name()));
    return tile;
}

QHBoxLayout *createDialogTitleRow(const QString &iconName, const QString &title, QWidget *parent)
{
    // Created without a parent, so the caller has to add it to a layout; both labels already
    // belong to `parent`.
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(createIconTile(iconName, 40, 22, parent));
    auto *label = new QLabel(title, parent);
    label->setFont(AppTheme::font(20, QFont::Bold));
    // The stretch gives the title the spare width, so the tile stays at the left.
    row->addWidget(label, 1);
    return row;
}

} // namespace qf
