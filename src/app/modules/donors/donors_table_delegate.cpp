/*
 * Draws the donor table's cells and handles the mouse over the row buttons. paint fills the
 * background and then branches by column into the avatar with two text lines, the buttons, a pill
 * or plain text. The buttons are not widgets: actionRect computes their squares from the cell, and
 * painting, clicks and tooltips all use it, so the area that reacts is the area drawn. A click
 * goes from editorEvent through actionAt to the actionTriggered signal, which carries the row of
 * the clicked index.
 */
#include "modules/donors/donors_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/icons.h"
#include "modules/donors/donors_table_model.h"
#include "shared/widgets/badge.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace qf {

namespace {

// In pixels. Three buttons of 32 and two gaps of 6 take 108; with 12 of padding on both sides that
// is 132, which fits the 140 of kActionsColumnWidth. Check that sum when changing one of these.
constexpr int kCellPadding = 12;
constexpr int kAvatar = 36;
constexpr int kButton = 32;
constexpr int kButtonGap = 6;

struct ActionLook {
    const char *icon;
    QColor color;
};

ActionLook actionLook(DonorsTableDelegate::Action action)
{
    switch (action) {
    case DonorsTableDelegate::Action::ViewProfile:
        return {"visibility", colors::accent};
    case DonorsTableDelegate::Action::Edit:
        return {"edit", QColor(0x25, 0x63, 0xEB)};
    // Leaves the switch for the return below it, so the function ends with a value on every path.
    case DonorsTableDelegate::Action::Delete:
        break;
    }
    return {"delete", colors::error};
}

void paintBackground(QPainter *painter, const QStyleOptionViewItem &option)
{
    // Selection is tested before hover, so a selected row keeps its colour under the mouse. The
    // divider is drawn after the fill, which would otherwise cover it.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, colors::accentSoft);
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, colors::pageBackground);
    painter->setPen(colors::divider);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
}

} // namespace

DonorsTableDelegate::DonorsTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QRect DonorsTableDelegate::actionRect(const QRect &cell, Action action)
{
    // Right-aligned, so the buttons line up with the card's right edge.
    const int group = kActionCount * kButton + (kActionCount - 1) * kButtonGap;
    // QRect::right() is the last pixel inside the cell, hence the + 1. In a cell spanning x 0 to
    // 139 the buttons start at 20, 58 and 96; the last one ends at 127 and leaves 12 pixels of
    // padding.
    const int left = cell.right() - kCellPadding - group + 1 + int(action) * (kButton + kButtonGap);
    // The + 1 makes up for center() rounding down: in a cell 56 high at y 0 the centre is 27 and
    // the button starts at 12, with 12 pixels free above and below.
    return {left, cell.center().y() - kButton / 2 + 1, kButton, kButton};
}

QString DonorsTableDelegate::actionToolTip(Action action)
{
    switch (action) {
    case Action::ViewProfile:
        return QStringLiteral("View donor profile");
    case Action::Edit:
        return QStringLiteral("Edit donor");
    case Action::Delete:
        break;
    }
    return QStringLiteral("Delete donor");
}

// Returns the button's index, or -1 for the padding and the gaps between buttons.
int DonorsTableDelegate::actionAt(const QRect &cell, const QPoint &pos)
{
    for (int i = 0; i < kActionCount; ++i) {
        if (actionRect(cell, Action(i)).contains(pos))
            return i;
    }
    return -1;
}

void DonorsTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    // The view paints its cells with one painter, so the fonts, pens, brushes and render hints set
    // below must be undone by restore().
    painter->save();
    paintBackground(painter, option);
    const QRect content = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const int column = index.column();

    if (column == DonorsTableModel::NameColumn) {
        paintName(painter, option, index);
    } else if (column == DonorsTableModel::ActionsColumn) {
        paintActions(painter, option);
    } else if (index.data(DonorsTableModel::PillRole).toBool()) {
        const QString text = index.data().toString();
        const BadgeTone tone =
            column == DonorsTableModel::StatusColumn && !index.data(DonorsTableModel::ActiveRole).toBool()
                ? BadgeTone::Red
                : BadgeTone::Green;
        // The height of the uncut text also places the shortened pill below, so both kinds sit at
        // the same level.
        const QSize size = Badge::sizeFor(text);
        if (size.width() <= content.width()) {
            Badge::paint(painter, QPoint(content.left(), content.center().y() - size.height() / 2 + 1), text,
                         tone);
        } else {
            // A long family name would overflow its pill: keep the pill to the
            // column and elide the text inside it.
            const QString elided =
                QFontMetrics(Badge::font()).elidedText(text, Qt::ElideRight, qMax(0, content.width() - 20));
            Badge::paint(painter, QPoint(content.left(), content.center().y() - size.height() / 2 + 1),
                         elided, tone);
        }
    } else {
        const QString text = index.data().toString();
        painter->setFont(AppTheme::font(14));
        // The blank mark is recognised by its text and drawn in the muted colour.
        painter->setPen(text == QStringLiteral("—") ? colors::textMuted : colors::textPrimary);
        painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, content.width()));
    }
    painter->restore();
}

void DonorsTableDelegate::paintName(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const QRect content = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const QRect avatar(content.left(), content.center().y() - kAvatar / 2 + 1, kAvatar, kAvatar);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors::accentSoft);
    painter->drawEllipse(avatar);
    painter->setPen(colors::accentDark);
    painter->setFont(AppTheme::font(13, QFont::Bold));
    painter->drawText(avatar, Qt::AlignCenter, index.data(DonorsTableModel::InitialsRole).toString());

    // With the cell at x 0 the avatar covers 12 to 47 and the texts start at 59.
    const QRect texts(avatar.right() + 12, content.top(), content.right() - avatar.right() - 12,
                      content.height());
    const QFont nameFont = AppTheme::font(14, QFont::DemiBold);
    const QFont emailFont = AppTheme::font(12);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int emailHeight = QFontMetrics(emailFont).height();
    // Centres both lines and the 2 pixels between them as one block. Heights of 20 and 16 make 38;
    // in a cell 56 high the block starts at 9 and leaves 9 pixels below.
    const int top = texts.center().y() - (nameHeight + 2 + emailHeight) / 2 + 1;

    // The font must be set before eliding, because painter->fontMetrics() measures with the
    // current font; the same holds for the e-mail line.
    painter->setFont(nameFont);
    painter->setPen(colors::textPrimary);
    painter->drawText(
        QRect(texts.left(), top, texts.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, texts.width()));
    painter->setFont(emailFont);
    painter->setPen(colors::textSecondary);
    painter->drawText(
        QRect(texts.left(), top + nameHeight + 2, texts.width(), emailHeight),
        Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(index.data(DonorsTableModel::SecondaryTextRole).toString(),
                                          Qt::ElideRight, texts.width()));
}

void DonorsTableDelegate::paintActions(QPainter *painter, const QStyleOptionViewItem &option) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // Cell rectangles are in viewport coordinates, so the global cursor position has to be mapped
    // there before comparing. Without a view the point lies outside every cell at non-negative
    // coordinates, and no button is highlighted.
    const QPoint mouse = view ? view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
    for (int i = 0; i < kActionCount; ++i) {
        const auto action = Action(i);
        const QRect button = actionRect(option.rect, action);
        const ActionLook look = actionLook(action);
        QColor fill = look.color;
        // Only the fill gets stronger under the mouse, from alpha 20 to 40; the icon keeps its
        // full colour. This is decided while painting, so a highlight changes only when the cell
        // is repainted.
        fill.setAlpha(button.contains(mouse) ? 40 : 20);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(button), 8, 8);
        // 9 is half the icon size of 18. The device pixel ratio goes along so the icon can be
        // rendered for the screen's density.
        painter->drawPixmap(button.center().x() - 9, button.center().y() - 9,
                            Icons::pixmap(QString::fromLatin1(look.icon), look.color, 18,
                                          painter->device()->devicePixelRatioF()));
    }
}

bool DonorsTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The type test must come before the cast, as this handler receives other kinds of events too.
    if (index.column() == DonorsTableModel::ActionsColumn && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Releases of other mouse buttons give -1 and fall through to the base class, like clicks
        // beside the buttons.
        const int action =
            mouse->button() == Qt::LeftButton ? actionAt(option.rect, mouse->position().toPoint()) : -1;
        if (action >= 0) {
            Q_EMIT actionTriggered(index.row(), Action(action));
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool DonorsTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.column() == DonorsTableModel::ActionsColumn) {
        const int action = actionAt(option.rect, event->pos());
        if (action >= 0) {
            // Given the button's rectangle, Qt hides the tip once the cursor leaves it, so a
            // neighbouring button can show its own.
            QToolTip::showText(event->globalPos(), actionToolTip(Action(action)), view,
                               actionRect(option.rect, Action(action)));
            return true;
        }
        // Between buttons an open tip is removed, and returning true keeps the base class from
        // showing one for the cell.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace qf
