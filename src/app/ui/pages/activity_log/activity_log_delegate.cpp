/*
 * Draws each cell of the activity log by hand from the model's roles. The date column is a single
 * right-aligned text and returns early; the other column gets an icon tile and two or three lines
 * of text, centred as a block. Painter changes are kept between save and restore, so each way out
 * of paint must restore.
 */
#include "ui/pages/activity_log/activity_log_delegate.h"

#include "ui/pages/activity_log/activity_log_table_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QPainter>

namespace qf {

namespace {

constexpr int kPadding = 12;
constexpr int kIconTile = 34;

} // namespace

void ActivityLogDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    // Selection wins over hover when a row has both.
    if (selected || hovered)
        painter->fillRect(option.rect, selected ? colors::accentSoft : colors::divider);
    const QRect content = option.rect.adjusted(kPadding, 0, -kPadding, 0);

    if (index.column() == ActivityLogTableModel::When) {
        painter->setFont(AppTheme::font(13));
        painter->setPen(colors::textSecondary);
        painter->drawText(content, Qt::AlignRight | Qt::AlignVCenter, index.data().toString());
        painter->restore();
        return;
    }

    const QRect tile(content.left(), content.center().y() - kIconTile / 2, kIconTile, kIconTile);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors::accentSoft);
    painter->drawRoundedRect(tile, 8, 8);
    // The 34 pixel tile less 7 on each side leaves 20, the size the icon is asked for.
    Icons::icon(QStringLiteral("history"), colors::accentDark, 20)
        .paint(painter, tile.adjusted(7, 7, -7, -7));

    QRect texts = content;
    texts.setLeft(tile.right() + 14);
    const QString details = index.data(ActivityLogTableModel::DetailsRole).toString();
    const QFont titleFont = AppTheme::font(14, QFont::DemiBold);
    const QFont lineFont = AppTheme::font(12);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int lineHeight = QFontMetrics(lineFont).height() + 2;
    // The block is measured before drawing, so rows with and without details are both centred. A
    // title of 19 and lines of 17 make 53 with details, starting 26 above the centre.
    const int total = titleHeight + lineHeight + (details.isEmpty() ? 0 : lineHeight);
    int y = content.center().y() - total / 2;

    // Draws one line and moves y down by its height, so the order of the calls is the order on
    // screen. The font is set first because the painter's metrics, used to cut the text, follow
    // it.
    const auto line = [&](const QString &text, const QFont &font, const QColor &color, int height) {
        painter->setFont(font);
        painter->setPen(color);
        const QRect rect(texts.left(), y, texts.width(), height);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
        y += height;
    };
    line(index.data().toString(), titleFont, colors::textPrimary, titleHeight);
    line(index.data(DisplayTableModelBase::SecondaryTextRole).toString(), lineFont, colors::textSecondary,
         lineHeight);
    if (!details.isEmpty())
        line(details, lineFont, colors::textMuted, lineHeight);
    painter->restore();
}

} // namespace qf
