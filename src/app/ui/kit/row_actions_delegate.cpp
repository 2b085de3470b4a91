/*
 * Draws table cells by hand and turns clicks, keys, double clicks and menu choices on a row into
 * one signal carrying the row and an action id. attach() connects the delegate to a table:
 * painting and mouse releases then arrive through the delegate interface, keys, focus changes and
 * context menus through the event filter. actionRect is the shared geometry for drawing, hit
 * testing and tooltips, so what is seen is what is clicked. Each way in ends in trigger(), which
 * asks disabledReason before it emits.
 */
#include "ui/kit/row_actions_delegate.h"

#include "ui/kit/badge.h"
#include "ui/kit/display_table_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

namespace qf {
namespace {

constexpr int kAvatar = 36;

QString keyName(int key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

// actionsColumn is a model column, while mainActionId is compared with RowAction::id and is not a
// position in the list.
RowActionsDelegate::RowActionsDelegate(QList<RowAction> actions, int actionsColumn, int mainActionId,
                                       QObject *parent)
    : QStyledItemDelegate(parent)
    , m_actions(std::move(actions))
    , m_actionsColumn(actionsColumn)
    , m_mainActionId(mainActionId)
{}

// The table does not take ownership of the delegate, so the delegate's lifetime stays with its
// parent or creator. The model is read once here, and the place-keeping below is tied to that
// model.
void RowActionsDelegate::attach(QTableView *table)
{
    m_attached = table;
    table->setItemDelegate(this);
    table->setMouseTracking(true);
    // One Tab stop: Tab leaves the table instead of walking its cells.
    table->setTabKeyNavigation(false);
    table->setContextMenuPolicy(Qt::DefaultContextMenu);
    table->installEventFilter(this);
    // The buttons are painted, not widgets: a screen reader learns them and
    // their keys from the table's description when it enters the list.
    if (table->accessibleDescription().isEmpty() && !m_actions.isEmpty())
        table->setAccessibleDescription(QStringLiteral("Row actions: ") + actionsSummary());
    // The model keeps the current row across a delivery by its record; when
    // the record is gone (deleted, filtered out) the keyboard user stays at
    // the same place instead of being sent back to the top.
    if (QAbstractItemModel *model = table->model()) {
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
            QTableView *table = this->table();
            const QModelIndex current = table ? table->currentIndex() : QModelIndex();
            // Stored as x for the column and y for the row. (-1, -1) records that there was no
            // current cell, which the second handler reads as nothing to restore.
            m_placeBefore = current.isValid() ? QPoint(current.column(), current.row()) : QPoint(-1, -1);
        });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this, model] {
            QTableView *table = this->table();
            // By now the view's current index has followed its record, so a valid one is left
            // alone. The other tests skip a table that is going away or has been given another
            // model, and an empty model, where the row computed below would be -1.
            if (!table || table->model() != model || m_placeBefore.y() < 0 ||
                table->currentIndex().isValid() || model->rowCount() == 0)
                return;
            // The old row number now belongs to the record that moved up into it. If row 4 of five
            // was the last and is gone, min(4, 3) selects row 3, the new last row.
            table->setCurrentIndex(
                model->index(std::min(m_placeBefore.y(), model->rowCount() - 1), m_placeBefore.x()));
        });
    }
    // The actions column is left out, so two quick clicks on a row button do not also run the main
    // action.
    connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != m_actionsColumn)
            trigger(index.row(), m_mainActionId);
    });
}

int RowActionsDelegate::actionsColumnWidth(int actionCount, int switchCount)
{
    // actionCount includes the switches, so each switch adds only its extra width of 44 - 32 = 12.
    // Three actions, one of them a switch, need 24 + 96 + 12 + 12 + 4 = 148. qMax keeps the gap
    // count from going negative when there are no actions.
    return 2 * kCellPadding + actionCount * kButton + switchCount * (kSwitch - kButton) +
           qMax(0, actionCount - 1) * kButtonGap + 4;
}

QString RowActionsDelegate::actionLabel(const RowAction &action) const
{
    // Return comes first for the main action, then the action's own key, so a main action on F2
    // reads "Name (Return, F2)". With neither, the bare name is returned without brackets.
    QStringList keys;
    if (action.id == m_mainActionId)
        keys << keyName(Qt::Key_Return);
    if (action.key)
        keys << keyName(action.key);
    return keys.isEmpty() ? action.name
                          : QStringLiteral("%1 (%2)").arg(action.name, keys.join(QStringLiteral(", ")));
}

QString RowActionsDelegate::actionsSummary() const
{
    QStringList labels;
    for (const RowAction &action : m_actions)
        labels << actionLabel(action);
    return labels.join(QStringLiteral(", ")) + QStringLiteral("; Menu key lists them");
}

// actionIndex must be a valid position in m_actions, as it is used unchecked for the width.
QRect RowActionsDelegate::actionRect(const QRect &cell, int actionIndex) const
{
    // Right-aligned, so the buttons line up with the card's right edge.
    auto width = [](const RowAction &action) { return action.isSwitch ? kSwitch : kButton; };
    int group = 0;
    int offset = 0;
    for (int i = 0; i < m_actions.size(); ++i) {
        if (i == actionIndex)
            offset = group;
        // group is the width so far, which is why it gives a button's offset when read before that
        // button is added. The gap is left out after the last button, so the finished group ends
        // flush with the padding.
        group += width(m_actions[i]) + (i + 1 < m_actions.size() ? kButtonGap : 0);
    }
    // QRect::right() is the last pixel inside the cell, hence the + 1. With right at 299 and two
    // plain buttons, group is 70: the first starts at 218, the second at 256 and ends at 287,
    // leaving 12 pixels of padding.
    const int left = cell.right() - kCellPadding - group + 1 + offset;
    return {left, cell.center().y() - kButton / 2 + 1, width(m_actions[actionIndex]), kButton};
}

// An empty string means allowed. Painting, tooltips, the menu and trigger() all rely on that, so
// an override must return a non-empty text to refuse an action.
QString RowActionsDelegate::disabledReason(const QModelIndex &, int) const
{
    return {};
}

// The gaps between buttons and the padding around them belong to no button and give -1.
int RowActionsDelegate::actionIndexAt(const QRect &cell, const QPoint &pos) const
{
    for (int i = 0; i < m_actions.size(); ++i) {
        if (actionRect(cell, i).contains(pos))
            return i;
    }
    return -1;
}

void RowActionsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // The base class paint is not called, so background, divider and content all come from here.
    // The order is layering: fill first, then the divider, the content, and the focus outline on
    // top. save and restore keep pens, fonts and hints from leaking into the next cell.
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, colors::accentSoft);
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, colors::pageBackground);
    painter->setPen(colors::divider);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    if (index.column() == m_actionsColumn)
        paintActions(painter, option, index);
    else
        paintCell(painter, option, index, option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0));
    paintFocusRow(painter, option, index);
    painter->restore();
}

void RowActionsDelegate::paintFocusRow(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    // The whole current row is outlined while the table has the focus, so a
    // keyboard user always sees which row Enter, F2 and Delete act on.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // Only rows are compared, so each cell of the current row draws its share of the outline.
    // Without a current index the row is -1, which matches no painted cell.
    if (!view || !view->hasFocus() || view->currentIndex().row() != index.row())
        return;
    // Full-width edges per cell, so the outline runs unbroken across the row.
    painter->setPen(QPen(colors::accent, 2));
    // The 2 pixel pen spreads to both sides of its line, so the top and bottom edges are moved in
    // by 1 to stay inside the cell.
    const QRect r = option.rect.adjusted(0, 1, 0, -1);
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // The sides are drawn only by the first and last columns, otherwise lines would appear between
    // the cells of the row.
    if (index.column() == 0)
        painter->drawLine(r.topLeft() + QPoint(1, 0), r.bottomLeft() + QPoint(1, 0));
    if (index.column() == index.model()->columnCount() - 1)
        painter->drawLine(r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0));
}

void RowActionsDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index, const QRect &content) const
{
    const QString text = index.data().toString();
    const QVariant tone = index.data(DisplayTableModelBase::PillToneRole);
    // A valid tone makes the whole cell a pill: the avatar, second line, muted and alignment roles
    // are not read for it.
    if (tone.isValid()) {
        const QSize size = Badge::sizeFor(text);
        // A long text would overflow its pill: keep the pill to the column.
        const QString shown =
            size.width() <= content.width()
                ? text
                : QFontMetrics(Badge::font()).elidedText(text, Qt::ElideRight, qMax(0, content.width() - 20));
        // With content 100 wide, an overlong text is elided to 80 before it gets here. The qMax
        // above keeps a column narrower than 20 from asking for a negative width.
        Badge::paint(painter, QPoint(content.left(), content.center().y() - size.height() / 2 + 1), shown,
                     BadgeTone(tone.toInt()));
        return;
    }

    QRect texts = content;
    const QString initials = index.data(DisplayTableModelBase::LeadingTextRole).toString();
    if (!initials.isEmpty()) {
        const QRect avatar(content.left(), content.center().y() - kAvatar / 2 + 1, kAvatar, kAvatar);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // The selected row is tinted with the avatar's own colour.
        painter->setBrush((option.state & QStyle::State_Selected) ? colors::surface : colors::accentSoft);
        painter->drawEllipse(avatar);
        painter->setPen(colors::accentDark);
        painter->setFont(AppTheme::font(13, QFont::Bold));
        painter->drawText(avatar, Qt::AlignCenter, initials);
        // setLeft moves only the left edge, so the text area shrinks and elision still stops at
        // the cell's padding. With content starting at 12, the avatar covers 12 to 47 and the text
        // begins at 59.
        texts.setLeft(avatar.right() + 12);
    }

    const QString second = index.data(DisplayTableModelBase::SecondaryTextRole).toString();
    const bool muted = index.data(DisplayTableModelBase::MutedRole).toBool();
    const Qt::Alignment align = index.data(Qt::TextAlignmentRole).isValid()
                                    ? Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt())
                                    : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only this plain one-line form honours the model's alignment. A cell with an avatar or a
    // second line is drawn left-aligned below.
    if (second.isEmpty() && initials.isEmpty()) {
        painter->setFont(AppTheme::font(14));
        painter->setPen(muted ? colors::textMuted : colors::textPrimary);
        // The font is set before this call because the painter's metrics follow its current font;
        // measured with another font, the text would be cut at the wrong place.
        painter->drawText(texts, align,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, texts.width()));
        return;
    }
    const QFont first = AppTheme::font(14, QFont::DemiBold);
    const QFont small = AppTheme::font(12);
    const int firstHeight = QFontMetrics(first).height();
    const int smallHeight = second.isEmpty() ? 0 : QFontMetrics(small).height() + 2;
    // Centres both lines as one block. With line heights of 20 and 16, smallHeight is 18 and the
    // block 38, so the second line starts 22 below top. Without a second text smallHeight is 0 and
    // the first line is centred alone.
    const int top = texts.center().y() - (firstHeight + smallHeight) / 2 + 1;
    painter->setFont(first);
    painter->setPen(muted ? colors::textMuted : colors::textPrimary);
    painter->drawText(QRect(texts.left(), top, texts.width(), firstHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, texts.width()));
    if (second.isEmpty())
        return;
    painter->setFont(small);
    painter->setPen(colors::textSecondary);
    painter->drawText(QRect(texts.left(), top + firstHeight + 2, texts.width(), smallHeight - 2),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(second, Qt::ElideRight, texts.width()));
}

void RowActionsDelegate::paintSwitch(QPainter *painter, const QRect &slot, bool on, bool disabled)
{
    // Saved separately from paint(), so the reduced opacity of a disabled switch does not carry
    // over to the buttons drawn after it.
    painter->save();
    if (disabled)
        painter->setOpacity(0.45);
    const QRectF track(slot.left() + 2, slot.center().y() - 10, slot.width() - 4, 20);
    painter->setPen(Qt::NoPen);
    painter->setBrush(on ? colors::accent : colors::textMuted);
    painter->drawRoundedRect(track, 10, 10);
    const qreal knob = 16;
    // The knob keeps 2 pixels from the track's edge on either side. In a 44 wide slot starting at
    // 100 the track runs from 102 to 142, so the knob starts at 104 when off and at 124 when on.
    const qreal x = on ? track.right() - knob - 2 : track.left() + 2;
    painter->setBrush(colors::surface);
    painter->drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    painter->restore();
}

void RowActionsDelegate::paintActions(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // The pointer is mapped to the viewport because the cell rectangles use those coordinates.
    // Without a view, (-1, -1) stands for a pointer over no button.
    const QPoint mouse = view ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    for (int i = 0; i < m_actions.size(); ++i) {
        const RowAction &action = m_actions[i];
        const QRect button = actionRect(option.rect, i);
        // A switch takes both its position and its greying from the model's roles; the other
        // buttons ask disabledReason below.
        if (action.isSwitch) {
            paintSwitch(painter, button, index.data(DisplayTableModelBase::SwitchStateRole).toBool(),
                        index.data(DisplayTableModelBase::SwitchDisabledRole).toBool());
            continue;
        }
        const bool disabled = !disabledReason(index, action.id).isEmpty();
        const QColor tint = disabled ? colors::textMuted : action.tint;
        QColor fill = tint;
        // A button under the pointer gets double the tint, 40 instead of 20 out of 255. A refused
        // one never does, so it gives no sign of being clickable.
        fill.setAlpha(button.contains(mouse) && !disabled ? 40 : 20);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(button), 8, 8);
        // Half of the 18 pixel icon is taken off the centre on both axes. The device's pixel ratio
        // is passed so the icon is rendered for the screen it is drawn on.
        painter->drawPixmap(button.center().x() - 9, button.center().y() - 9,
                            Icons::pixmap(action.icon, tint, 18, painter->device()->devicePixelRatioF()));
    }
}

bool RowActionsDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Acts on the release of the left button only. Presses, other buttons and releases between the
    // buttons go on to the base class.
    if (index.column() == m_actionsColumn && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int at =
            mouse->button() == Qt::LeftButton ? actionIndexAt(option.rect, mouse->position().toPoint()) : -1;
        if (at >= 0) {
            trigger(index.row(), m_actions[at].id);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QString RowActionsDelegate::actionToolTip(const QModelIndex &index, int actionIndex) const
{
    const RowAction &action = m_actions[actionIndex];
    // A greyed switch says why it cannot be flipped (the cell's tooltip).
    if (action.isSwitch && index.data(DisplayTableModelBase::SwitchDisabledRole).toBool())
        return index.data(Qt::ToolTipRole).toString();
    return action.name;
}

bool RowActionsDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.column() == m_actionsColumn) {
        const int at = actionIndexAt(option.rect, event->pos());
        // A refusal reason takes precedence over the name, so the tooltip explains the grey
        // button. Between the buttons there is nothing to tell, and a tooltip still showing is
        // hidden.
        const QString refused = at >= 0 ? disabledReason(index, m_actions[at].id) : QString();
        if (at >= 0)
            QToolTip::showText(event->globalPos(), !refused.isEmpty() ? refused : actionToolTip(index, at),
                               view, actionRect(option.rect, at));
        else
            QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool RowActionsDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Asked, not assumed: while the table is being destroyed it is no longer
    // a QTableView, and its viewport is gone.
    QTableView *const view = watched == m_attached ? table() : nullptr;
    if (!view)
        return QStyledItemDelegate::eventFilter(watched, event);
    // Without a current row this is -1, and key presses then go on to the table untouched.
    const int row = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    if (event->type() == QEvent::KeyPress && row >= 0) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter is tested before the actions' own keys and with any modifier, so an action given
        // Return as its key would not be reached by it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            trigger(row, m_mainActionId);
            return true;
        }
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            // A key press has no pointer position, so the menu opens at the middle of the current
            // cell.
            const QRect cell = view->visualRect(view->currentIndex());
            openMenu(row, view->viewport()->mapToGlobal(cell.center()));
            return true;
        }
        for (const RowAction &action : std::as_const(m_actions)) {
            // Modifiers must be absent, so a combination such as Ctrl+Delete is left to the table.
            if (action.key && key->key() == action.key && key->modifiers() == Qt::NoModifier) {
                trigger(row, action.id);
                return true;
            }
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto *menu = static_cast<QContextMenuEvent *>(event);
        const QModelIndex at = view->indexAt(view->viewport()->mapFromGlobal(menu->globalPos()));
        // A right click means the row under the pointer, which need not be the current one, and on
        // empty space gives -1 and no menu. A request from the keyboard means the current row. The
        // event is consumed in both cases.
        const int menuRow = menu->reason() == QContextMenuEvent::Mouse ? (at.isValid() ? at.row() : -1) : row;
        if (menuRow >= 0)
            openMenu(menuRow, menu->globalPos());
        return true;
    }
    // Row focus is drawn over whole rows; repaint them when the focus moves.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        view->viewport()->update();
    // Not the base filter: it takes the table for an editor and swallows
    // Tab, which would trap keyboard users in the list.
    return false;
}

void RowActionsDelegate::trigger(int row, int actionId)
{
    // Every way in (click, key, menu, double click) passes here.
    QTableView *const view = table();
    // The refusal is asked again at the moment of use, so a greyed button's click or key ends here
    // silently. With no table or model there is no row to ask about, and the signal is emitted
    // unchecked.
    if (view && view->model() &&
        !disabledReason(view->model()->index(row, m_actionsColumn), actionId).isEmpty())
        return;
    Q_EMIT actionTriggered(row, actionId);
}

void RowActionsDelegate::openMenu(int row, const QPoint &globalPos)
{
    QTableView *const view = table();
    // popup() below returns while the menu is still open, so the menu cannot live on the stack; it
    // deletes itself when closed.
    auto *menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("rowActionsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const RowAction &action : std::as_const(m_actions)) {
        QAction *item = menu->addAction(Icons::icon(action.icon, action.tint, 18), action.name);
        if (action.isSwitch && view && view->model()) {
            // The menu tells the switch's state, as a check mark.
            item->setCheckable(true);
            // The check mark is read from the model each time a menu is built. Choosing the entry
            // only reports the action; the stored state is for the signal's receiver to change.
            item->setChecked(view->model()
                                 ->index(row, m_actionsColumn)
                                 .data(DisplayTableModelBase::SwitchStateRole)
                                 .toBool());
        }
        if (action.key)
            item->setShortcut(QKeySequence(action.key));
        if (view && view->model())
            item->setEnabled(disabledReason(view->model()->index(row, m_actionsColumn), action.id).isEmpty());
        const int id = action.id;
        // The id is copied into the lambda, so the entry does not depend on the loop's reference
        // once the menu is up.
        connect(item, &QAction::triggered, this, [this, row, id] { trigger(row, id); });
    }
    menu->popup(globalPos);
}

QTableView *RowActionsDelegate::table() const
{
    // qobject_cast gives null both for a cleared pointer and for an object whose QTableView part
    // is already destroyed. Callers have to test the result before using it.
    return qobject_cast<QTableView *>(m_attached.data());
}

} // namespace qf
