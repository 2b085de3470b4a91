#include "ui/pages/statements/statements_table_delegate.h"

#include "ui/pages/statements/statements_table_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QPainter>

namespace qf {

void StatementsTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    RowActionsDelegate::paint(painter, option, index);
    if (index.column() != actionsColumn() || !index.data(StatementsTableModel::DetailedRole).toBool())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect button = actionRect(option.rect, 0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors::accent);
    painter->drawRoundedRect(QRectF(button), 8, 8);
    painter->drawPixmap(
        button.center().x() - 9, button.center().y() - 9,
        Icons::pixmap(QStringLiteral("check"), colors::surface, 18, painter->device()->devicePixelRatioF()));
    painter->restore();
}

QString StatementsTableDelegate::actionToolTip(const QModelIndex &index, int actionIndex) const
{
    if (actionIndex == 1)
        return index.data(StatementsTableModel::DetailedRole).toBool()
                   ? QStringLiteral("Open Detailed Statement")
                   : QStringLiteral("Open Summary Statement");
    return RowActionsDelegate::actionToolTip(index, actionIndex);
}

} // namespace qf
