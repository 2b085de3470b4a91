/*
 * Adds the on state of the detailed switch and a matching tooltip to the shared row buttons. Both
 * overrides read DetailedRole from the actions column and leave other cells and buttons to the
 * base class. Button positions 0 and 1 rely on the order in which the page lists its actions.
 */
#include "modules/statements/statements_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/icons.h"
#include "modules/statements/statements_table_model.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace qf {

void StatementsTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The base paints first, so the tick covers its empty box; when the switch is off, that box is
    // left as it is.
    RowActionsDelegate::paint(painter, option, index);
    if (index.column() != actionsColumn() || !index.data(StatementsTableModel::DetailedRole).toBool())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect button = actionRect(option.rect, 0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors::accent);
    painter->drawRoundedRect(QRectF(button), 8, 8);
    // Half of the 18-pixel icon is 9, so a centre at x 115 starts it at 106. The device pixel
    // ratio keeps it sharp on scaled screens.
    painter->drawPixmap(
        button.center().x() - 9, button.center().y() - 9,
        Icons::pixmap(QStringLiteral("check"), colors::surface, 18, painter->device()->devicePixelRatioF()));
    painter->restore();
}

bool StatementsTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.column() == actionsColumn() &&
        actionRect(option.rect, 1).contains(event->pos())) {
        const bool detailed = index.data(StatementsTableModel::DetailedRole).toBool();
        QToolTip::showText(event->globalPos(),
                           detailed ? QStringLiteral("Open Detailed Statement (Enter)")
                                    : QStringLiteral("Open Summary Statement (Enter)"),
                           view, actionRect(option.rect, 1));
        // Reports the event as handled, so the base does not show its own tooltip.
        return true;
    }
    return RowActionsDelegate::helpEvent(event, view, option, index);
}

} // namespace qf
