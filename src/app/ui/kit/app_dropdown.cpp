/*
 * A combo box over QVariant values that paints its own list entries and arrow. Row i of the box
 * stands for m_items[i], and rebuild keeps the two in step. The value asked for is remembered
 * apart from the row shown, so it survives a list that lacks it. The changed signal comes from a
 * user's choice, not from the setters.
 */
#include "ui/kit/app_dropdown.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace qf {
namespace {

// Draws one entry of the open list; the shown entry is bold accent with a check.
class DropdownItemDelegate final : public QStyledItemDelegate
{
public:
    explicit DropdownItemDelegate(AppDropdown *dropdown)
        : QStyledItemDelegate(dropdown)
        , m_dropdown(dropdown)
    {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // A small width keeps the list as wide as the field, so long labels are cut.
        return {40, 38};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Compared with the box's chosen row, not the list's highlight, so the check mark stays
        // put while the pointer or the arrow keys move.
        const bool current = index.row() == m_dropdown->currentIndex();
        const bool hovered = option.state & (QStyle::State_MouseOver | QStyle::State_Selected);
        // The view uses the same painter for other rows, so the pen, font and brush set here must
        // be undone at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect box = option.rect.adjusted(2, 1, -2, -1);
        if (hovered || current) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(current ? colors::accentSoft : colors::divider);
            painter->drawRoundedRect(box, 8, 8);
        }
        QRect textRect = box.adjusted(12, 0, -12, 0);
        if (current) {
            const int check = 18;
            // In a row 200 pixels wide the text area runs from 14 to 185; the check then takes 167
            // to 184 and the text is cut back to end at 159.
            const QRect checkRect(textRect.right() - check, box.center().y() - check / 2, check, check);
            painter->drawPixmap(checkRect, Icons::pixmap(QStringLiteral("check"), colors::accent, check));
            textRect.setRight(checkRect.left() - 8);
        }
        // The same font is used for measuring and drawing, otherwise the shortened label would not
        // match the space left for it.
        const QFont font = AppTheme::font(14, current ? QFont::DemiBold : QFont::Normal);
        painter->setFont(font);
        painter->setPen(current ? colors::accentDark : colors::textPrimary);
        const QString text = index.data(Qt::DisplayRole).toString();
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
        painter->restore();
    }

private:
    AppDropdown *m_dropdown;
};

} // namespace

AppDropdown::AppDropdown(QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("appDropdown"));
    setPlaceholderText(QStringLiteral("No options"));
    // Sizes the field from the minimum length below instead of the longest label, so one long
    // entry cannot widen the form.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setCursor(Qt::PointingHandCursor);
    setItemDelegate(new DropdownItemDelegate(this));
    view()->setTextElideMode(Qt::ElideRight);
    // Qt emits activated only for a user's choice, also when the same row is picked again, so
    // changed can repeat an unchanged value.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_items.size())
            return;
        m_value = m_items.at(index);
        Q_EMIT changed(m_value);
    });
}

void AppDropdown::setItems(const QVariantList &items, ItemLabel itemLabel)
{
    m_items = items;
    m_itemLabel = std::move(itemLabel);
    rebuild();
}

void AppDropdown::setStringItems(const QStringList &items)
{
    QVariantList values;
    values.reserve(items.size());
    for (const QString &item : items)
        values.append(item);
    setItems(values);
}

void AppDropdown::setValue(const QVariant &value)
{
    // Kept even when the list lacks it. With items A and B, setting C gives index -1, which qMax
    // turns into row 0, so A is shown; a later setItems that includes C selects C.
    m_value = value;
    const int index = m_items.indexOf(value);
    setCurrentIndex(m_items.isEmpty() ? -1 : qMax(0, index));
}

QVariant AppDropdown::shownValue() const
{
    if (m_items.isEmpty())
        return {};
    // Follows the same fallback as setValue, so the answer matches the row on screen and can
    // differ from the remembered value.
    return m_items.contains(m_value) ? m_value : m_items.first();
}

QString AppDropdown::shownText() const
{
    return m_items.isEmpty() ? placeholderText() : currentText();
}

void AppDropdown::rebuild()
{
    // Clearing and refilling moves the current index; with signals blocked, listeners see none of
    // those moves, nor the final selection.
    const QSignalBlocker blocker(this);
    // A style sheet does not re-evaluate a changed dynamic property by itself, hence the unpolish
    // and polish. A property not yet set reads as false, so a first fill with items skips this.
    if (property("empty").toBool() != m_items.isEmpty()) {
        setProperty("empty", m_items.isEmpty());
        style()->unpolish(this);
        style()->polish(this);
    }
    clear();
    for (const QVariant &item : std::as_const(m_items))
        addItem(m_itemLabel ? m_itemLabel(item) : item.toString());
    // clear() leaves m_value alone, so the earlier choice is found again among the new items,
    // wherever it now stands.
    setValue(m_value);
}

void AppDropdown::showPopup()
{
    // An empty list has nothing to open; the field just keeps its placeholder.
    if (m_items.isEmpty())
        return;
    QComboBox::showPopup();
}

void AppDropdown::paintEvent(QPaintEvent *event)
{
    // The base class paints first so the arrow lands on top of the field.
    QComboBox::paintEvent(event);
    QPainter painter(this);
    const int size = 20;
    // Centred vertically, 12 pixels from the right edge: in a field 200 wide it starts at 168.
    const QRect arrow(width() - size - 12, (height() - size) / 2, size, size);
    painter.drawPixmap(arrow,
                       Icons::pixmap(QStringLiteral("expand_more"),
                                     m_items.isEmpty() ? colors::textMuted : colors::textSecondary, size));
}

} // namespace qf
