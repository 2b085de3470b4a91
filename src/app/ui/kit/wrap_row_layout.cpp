/*
 * Places items in rows that wrap and answers Qt's size questions about them. heightForWidth and
 * setGeometry both go through arrange, the first to measure and the second to apply, so the height
 * promised for a width is the height the rows then take. arrange asks columnsFor how many items a
 * row may hold, and columnsFor tries counts with fits until the minimum widths go in. The entries
 * hold the items in display order, each with its stretch; changing them or the column limit must
 * be followed by invalidate, so that Qt asks for the sizes again.
 */
#include "ui/kit/wrap_row_layout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace qf {
namespace {

int minimumWidthOf(const QLayoutItem *item)
{
    return item->minimumSize().width();
}

// The height an item needs once its width is known: wrapped text grows as it narrows, other items
// keep their size hint. The result never falls below the item's minimum height.
int heightAt(const QLayoutItem *item, int width)
{
    const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    return std::max(height, item->minimumSize().height());
}

} // namespace

WrapRowLayout::WrapRowLayout(QWidget *parent)
    : QLayout(parent)
{
    // Without this, a layout set directly on a widget would take the style's margins and its items
    // would sit inset.
    setContentsMargins(0, 0, 0, 0);
}

WrapRowLayout::~WrapRowLayout()
{
    // QLayout leaves deleting the items to its subclass. Deleting a widget's item does not delete
    // the widget, which belongs to its parent widget.
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

void WrapRowLayout::addWidget(QWidget *widget, int stretch)
{
    // Gives the widget the layout's parent widget and takes it out of any layout it was in; this
    // has to come before its new item is made.
    addChildWidget(widget);
    // A stretch below 1 counts as 1, so each item has a part in sharing out the row.
    m_entries.append({new QWidgetItemV2(widget), std::max(stretch, 1)});
    invalidate();
}

void WrapRowLayout::setMaximumColumns(int columns)
{
    m_maximumColumns = std::max(columns, 0);
    invalidate();
}

void WrapRowLayout::addItem(QLayoutItem *item)
{
    // The layout owns the item from here on, until takeAt hands it back.
    m_entries.append({item, 1});
    invalidate();
}

int WrapRowLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem *WrapRowLayout::itemAt(int index) const
{
    // Qt's loops over a layout's items end at the first null, so an index past the end must give
    // null and not assert.
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *WrapRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    // The caller now owns the item; as its entry is gone, the destructor will not delete it.
    QLayoutItem *item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

Qt::Orientations WrapRowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool WrapRowLayout::hasHeightForWidth() const
{
    return true;
}

int WrapRowLayout::heightForWidth(int width) const
{
    // The rectangle's zero height does no harm, as arrange reads just its position and width.
    return arrange(QRect(0, 0, width, 0), false);
}

int WrapRowLayout::spacingOrDefault() const
{
    // spacing() can be -1 when neither the layout nor the style sets one; that counts as no gap.
    return std::max(spacing(), 0);
}

QSize WrapRowLayout::minimumSize() const
{
    // As narrow as the widest item; the height of one row, as a box layout
    // reports it (the real height comes from heightForWidth).
    int width = 0;
    int height = 0;
    for (const Entry &entry : m_entries) {
        width = std::max(width, minimumWidthOf(entry.item));
        height = std::max(height, entry.item->minimumSize().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize WrapRowLayout::sizeHint() const
{
    // The preferred size is one row of all the items: three hints 100 wide with a gap of 10 ask
    // for 320, plus margins.
    int width = 0;
    int height = 0;
    for (const Entry &entry : m_entries) {
        const QSize hint = entry.item->sizeHint().expandedTo(entry.item->minimumSize());
        width += hint.width();
        height = std::max(height, hint.height());
    }
    width += spacingOrDefault() * std::max<int>(int(m_entries.size()) - 1, 0);
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void WrapRowLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle that geometry() returns, so it is called before the
    // items are placed.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

bool WrapRowLayout::fits(qsizetype perRow, int width) const
{
    // Cuts the items into the same rows as arrange does and tests each one's minimum widths plus
    // gaps. `width` is the space inside the margins.
    for (qsizetype first = 0; first < m_entries.size(); first += perRow) {
        const qsizetype last = std::min(first + perRow, m_entries.size());
        int needed = spacingOrDefault() * int(last - first - 1);
        for (qsizetype i = first; i < last; ++i)
            needed += minimumWidthOf(m_entries.at(i).item);
        if (needed > width)
            return false;
    }
    return true;
}

int WrapRowLayout::columnsFor(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const qsizetype total = m_entries.size();
    // Zero is returned just for an empty layout; it also keeps the divisions below from dividing
    // by zero.
    if (total == 0)
        return 0;
    qsizetype perRow = m_maximumColumns > 0 ? std::min<qsizetype>(total, m_maximumColumns) : total;
    // Stops at one item a row even if that item is too wide, since there is nothing left to wrap.
    while (perRow > 1 && !fits(perRow, inner))
        --perRow;
    // Balance the rows: as few rows as that allows, as even as they can be.
    const qsizetype rows = (total + perRow - 1) / perRow;
    // Both divisions round up. Seven items at up to five a row need (7 + 4) / 5 = 2 rows, then (7
    // + 1) / 2 = 4 a row: four and three instead of five and two.
    const qsizetype balanced = (total + rows - 1) / rows;
    // Fewer items a row start the rows at other items, which can bring wide ones together, so the
    // balanced count has to pass fits as well.
    return int(balanced < perRow && fits(balanced, inner) ? balanced : perRow);
}

int WrapRowLayout::arrange(const QRect &rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const int gap = spacingOrDefault();
    const qsizetype perRow = columnsFor(rect.width());
    if (perRow == 0)
        return margins.top() + margins.bottom();
    // Columns line up when every item has the same stretch and fits a
    // column's width; otherwise each row is shared out on its own.
    const int columnsWidth = area.width() - gap * (int(perRow) - 1);
    // With 304 pixels, a gap of 10 and three columns, 284 are left: 94 each and 2 over, so the
    // columns are 95, 95 and 94.
    const int columnWidth = columnsWidth / int(perRow);
    const int widerColumns = columnsWidth % int(perRow); // the first ones take the remainder
    // One item with another stretch, or with a minimum wider than a column, turns the shared
    // columns off for every row.
    const bool equalStretch = std::all_of(m_entries.cbegin(), m_entries.cend(), [&](const Entry &entry) {
        return entry.stretch == m_entries.first().stretch && minimumWidthOf(entry.item) <= columnWidth;
    });

    int y = area.top();
    for (qsizetype first = 0; first < m_entries.size(); first += perRow) {
        const qsizetype last = std::min(first + perRow, m_entries.size());
        const qsizetype inRow = last - first;
        // Widths: the columns' widths when they line up (a shorter last row
        // stays aligned with the rows above), else the row's width shared by
        // stretch, never below an item's minimum.
        std::vector<int> widths(size_t(inRow), 0);
        const int available = area.width() - gap * int(inRow - 1);
        if (equalStretch) {
            for (qsizetype i = 0; i < inRow; ++i)
                widths[size_t(i)] = columnWidth + (i < widerColumns ? 1 : 0);
        } else {
            std::vector<bool> fixed(size_t(inRow), false);
            // Each round shares what the fixed items leave. An item whose share is below its
            // minimum is fixed at that minimum, and the others are shared out again. With 300
            // pixels, equal stretch and minimums of 160, 50 and 50, the first round gives 100 each
            // and fixes the first at 160; the second gives the others 140 / 2 = 70. A round that
            // fixes nothing ends the loop, and as any other fixes at least one item, inRow rounds
            // are enough.
            for (qsizetype round = 0; round < inRow; ++round) {
                int stretchLeft = 0;
                int widthLeft = available;
                for (qsizetype i = 0; i < inRow; ++i) {
                    if (fixed[size_t(i)])
                        widthLeft -= widths[size_t(i)];
                    else
                        stretchLeft += m_entries.at(first + i).stretch;
                }
                bool clamped = false;
                for (qsizetype i = 0; i < inRow; ++i) {
                    if (fixed[size_t(i)])
                        continue;
                    const int share =
                        stretchLeft > 0 ? widthLeft * m_entries.at(first + i).stretch / stretchLeft : 0;
                    const int minimum = minimumWidthOf(m_entries.at(first + i).item);
                    widths[size_t(i)] = share;
                    if (share < minimum) {
                        widths[size_t(i)] = minimum;
                        fixed[size_t(i)] = true;
                        clamped = true;
                    }
                }
                if (!clamped)
                    break;
            }
        }
        // Heights can depend on widths, so the row is measured after its widths are settled.
        int rowHeight = 0;
        for (qsizetype i = 0; i < inRow; ++i)
            rowHeight = std::max(rowHeight, heightAt(m_entries.at(first + i).item, widths[size_t(i)]));
        if (apply) {
            int x = area.left();
            for (qsizetype i = 0; i < inRow; ++i) {
                m_entries.at(first + i).item->setGeometry(QRect(x, y, widths[size_t(i)], rowHeight));
                x += widths[size_t(i)] + gap;
            }
        }
        y += rowHeight + gap;
    }
    // y has moved one gap past the last row, which is taken off. Rows of 40 and 60 with a gap of
    // 10 end at y = 120 from a top of 0 and give 110, plus margins.
    return y - gap - area.top() + margins.top() + margins.bottom();
}

} // namespace qf
