/*
 * Draws the deposit lists' tick boxes and their coloured or semi-bold texts, and turns a click on
 * a box into the main action. The delegate holds no tick state: it reads Qt::CheckStateRole from
 * the model when painting and only emits actionTriggered when clicked. Whatever needs neither
 * treatment goes to RowActionsDelegate.
 */
#include "ui/pages/deposits/deposit_table_delegate.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QMouseEvent>
#include <QPainter>

namespace qf {
namespace {

constexpr int kBox = 18;

} // namespace

// The main action id is kept here as well as in the base class because editorEvent() emits it. A
// valid index never has column -1, so a boxColumn of -1 turns the box handling off.
DepositTableDelegate::DepositTableDelegate(QList<RowAction> actions, int boxColumn, int actionsColumn,
                                           int mainActionId, QObject *parent)
    : RowActionsDelegate(std::move(actions), actionsColumn, mainActionId, parent)
    , m_boxColumn(boxColumn)
    , m_mainActionId(mainActionId)
{}

void DepositTableDelegate::paintBox(QPainter *painter, const QRect &box, bool checked)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(checked ? colors::accent : colors::textMuted, 1.5));
    painter->setBrush(checked ? colors::accent : colors::surface);
    // The inset of 0.75 is half the 1.5 pen width, so the outline stays inside the box instead of
    // being cut at its edge.
    painter->drawRoundedRect(QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    if (checked)
        painter->drawPixmap(
            box.center().x() - 7, box.center().y() - 7,
            Icons::pixmap(QStringLiteral("check"), Qt::white, 14, painter->device()->devicePixelRatioF()));
    painter->restore();
}

void DepositTableDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index, const QRect &content) const
{
    if (index.column() == m_boxColumn) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // QRect::center() rounds down, which the + 1 makes up for. In a cell 40 high from y = 0
        // the centre is 19, so the box starts at 19 - 9 + 1 = 11 and leaves 11 pixels above and
        // below.
        paintBox(painter, QRect(content.left(), content.center().y() - kBox / 2 + 1, kBox, kBox), checked);
        return;
    }
    const QVariant colour = index.data(Qt::ForegroundRole);
    const bool strong = index.data(StrongRole).toBool();
    if (!colour.isValid() && !strong) {
        RowActionsDelegate::paintCell(painter, option, index, content);
        return;
    }
    // The base class is bypassed from here on, so alignment, font and colour must all be applied
    // by hand. The font has to be set before drawText(), since the text is shortened with the
    // painter's current metrics.
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    painter->setFont(AppTheme::font(14, strong ? QFont::DemiBold : QFont::Normal));
    painter->setPen(colour.isValid() ? colour.value<QColor>() : colors::textPrimary);
    painter->drawText(
        content,
        alignment.isValid() ? Qt::Alignment(alignment.toInt())
                            : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter),
        painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, content.width()));
}

bool DepositTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // One click anywhere in the box column ticks the row.
    if (index.column() == m_boxColumn && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Only the request is sent. The box looks different once the model returns another check
        // state for the row.
        Q_EMIT actionTriggered(index.row(), m_mainActionId);
        return true;
    }
    // A double click on the box column must not tick it a second time.
    if (index.column() == m_boxColumn && event->type() == QEvent::MouseButtonDblClick)
        return true;
    return RowActionsDelegate::editorEvent(event, model, option, index);
}

} // namespace qf
