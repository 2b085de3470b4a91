/*
 * Presents a table to assistive technology as its column headers plus the rows now in view, so the
 * number of children does not grow with the model. VisibleRowsTable registers a factory through
 * which Qt gets a RowsInView for the widget, and that makes RowsInViewCell objects on demand and
 * remembers their ids. Focus and selection changes are announced by child index, while scrolling
 * and resizing first drop the cells that left the view. The table interface, in contrast, counts
 * and reaches the whole model.
 */
#include "ui/kit/visible_rows_table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

#include <mutex>

namespace qf {
namespace {

// Being one below the first real row, this also turns into 0 in the upper half of a cell key.
constexpr int kHeaderRow = -1;

class RowsInView;

// One cell of the table, or a column header (row kHeaderRow). Cells hold
// their place, not their data: a reader always hears the model's text.
class RowsInViewCell final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    RowsInViewCell(QTableView *view, int row, int column)
        : m_view(view)
        , m_row(row)
        , m_column(column)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                       : nullptr;
    }

    // A cell can outlive its view or its place in the model, so this checks both anew on each
    // call. The other methods must ask it before index(), which uses the view and model unchecked.
    bool isValid() const override
    {
        const QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
        return model && m_column >= 0 && m_column < model->columnCount(m_view->rootIndex()) &&
               m_row >= kHeaderRow && m_row < model->rowCount(m_view->rootIndex());
    }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    // Only the name is answered. The accessible text wins and the display text is the fallback,
    // for headers and cells alike.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const QAbstractItemModel *model = m_view->model();
        if (m_row == kHeaderRow)
            return model->headerData(m_column, Qt::Horizontal, Qt::AccessibleTextRole).toString().isEmpty()
                       ? model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString()
                       : model->headerData(m_column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        const QModelIndex at = index();
        const QString spoken = at.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? at.data(Qt::DisplayRole).toString() : spoken;
    }
    void setText(QAccessible::Text, const QString &) override {}

    // Accessibility rectangles are in screen coordinates, so the viewport position of the section
    // or cell is mapped to global.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (m_row == kHeaderRow) {
            const QHeaderView *header = m_view->horizontalHeader();
            const QRect section(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column),
                                header->height());
            return QRect(header->viewport()->mapToGlobal(section.topLeft()), section.size());
        }
        const QRect cell = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override
    {
        return m_row == kHeaderRow ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (m_row == kHeaderRow)
            return state;
        const QRect shown = m_view->viewport()->rect();
        // A cell scrolled out has a rectangle that misses the viewport, and one that is partly
        // visible still counts as shown.
        const QRect cell = m_view->visualRect(index());
        state.invisible = !shown.intersects(cell);
        state.offscreen = state.invisible;
        state.selectable = m_view->selectionMode() != QAbstractItemView::NoSelection;
        state.selected = isSelected();
        state.focusable = true;
        // The current cell counts as focused only while the table itself has the keyboard focus.
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index();
        return state;
    }

    bool isSelected() const override
    {
        return m_row != kHeaderRow && isValid() && m_view->selectionModel() &&
               m_view->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, m_column, m_view->rootIndex()); }

    QPointer<QTableView> m_view;
    int m_row;
    int m_column;
};

// The table: the column headers, then the cells of the rows in view, row by
// row. Cells are made when asked for and kept (a reader holds on to them)
// until the model changes or they have scrolled out of view.
class RowsInView final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit RowsInView(QTableView *view)
        : QAccessibleWidget(view, QAccessible::Table)
    {}
    // Passing false drops every cell without calling childIndex, so the view, which may be half
    // destroyed by now, is not consulted.
    ~RowsInView() override { forgetCells(false); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // With 5 columns and 10 rows in view this is 5 + 10 * 5 = 55, whether the model has 20 rows or
    // 20,000.
    int childCount() const override { return headerCount() + shownRowCount() * columnCount(); }

    // Inverse of childIndex, so the two must change together. With 4 columns, a visible header and
    // row 10 at the top, child 13 becomes 13 - 4 = 9, which is row 10 + 9 / 4 = 12 and column 9 %
    // 4 = 1.
    QAccessibleInterface *child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        if (index < headerCount())
            return cell(kHeaderRow, index);
        index -= headerCount();
        return cell(shownRows().first + index / columns, index % columns);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The cast is needed because tableCellInterface() is not a const method, though nothing is
        // modified through it.
        const QAccessibleTableCellInterface *place =
            child ? const_cast<QAccessibleInterface *>(child)->tableCellInterface() : nullptr;
        // Cells of another table also have a row and a column, so the parent check keeps them from
        // being given an index here.
        if (!place || child->parent() != this)
            return -1;
        return childIndex(place->rowIndex(), place->columnIndex());
    }

    // The point arrives in screen coordinates and is tried against the cells first, then against
    // the header, which has a viewport of its own.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint inViewport = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex at = view()->indexAt(inViewport);
        if (at.isValid())
            return cell(at.row(), at.column());
        const QHeaderView *header = view()->horizontalHeader();
        const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(x, y));
        if (headerCount() > 0 && header->viewport()->rect().contains(inHeader)) {
            const int column = header->logicalIndexAt(inHeader.x());
            if (column >= 0)
                return cell(kHeaderRow, column);
        }
        return nullptr;
    }

    // May return a cell that is scrolled out of view; such a cell has no child index.
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cell(current.row(), current.column()) : nullptr;
    }

    // The child index of a cell, -1 for one out of view.
    int childIndex(int row, int column) const
    {
        const int columns = columnCount();
        if (column < 0 || column >= columns)
            return -1;
        if (row == kHeaderRow)
            return headerCount() > 0 ? column : -1;
        const auto [first, last] = shownRows();
        if (row < first || row > last)
            return -1;
        // Row 12, column 1 with 4 columns, a visible header and row 10 at the top gives 4 + 2 * 4
        // + 1 = 13.
        return headerCount() + (row - first) * columns + column;
    }

    // Cells out of view (or all of them) are dropped; a reader that held one
    // finds it gone rather than naming another row.
    void forgetCells(bool keepInView)
    {
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            const auto [row, column] = place(it.key());
            // Header cells stay as long as the header is shown, because childIndex finds a place
            // for them whatever the scroll position.
            if (keepInView && childIndex(row, column) >= 0) {
                ++it;
                continue;
            }
            // The hash holds only ids, so the interface is deleted through Qt's registry before
            // its entry goes. erase() returns the next entry, which keeps the loop valid while
            // removing.
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_cells.erase(it);
        }
    }

    // Table interface: the whole table, every row and column.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    // Rows are model rows here, not positions in view, so a cell far outside the viewport can be
    // made. The next forgetCells(true) drops it again if it is still out of view.
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &at : selectedIndexes())
            cells << cell(at.row(), at.column());
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount(view()->rootIndex()) : 0; }
    int rowCount() const override { return model() ? model()->rowCount(view()->rootIndex()) : 0; }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // selectedColumns(0) yields one index per fully selected column, taken from row 0, so a
        // column is not listed once per row.
        if (view()->selectionModel())
            for (const QModelIndex &at : view()->selectionModel()->selectedColumns(0))
                columns << at.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        // Likewise one index per fully selected row; a row with only some cells selected is left
        // out.
        if (view()->selectionModel())
            for (const QModelIndex &at : view()->selectionModel()->selectedRows(0))
                rows << at.row();
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        return view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override { return select(row, QItemSelectionModel::Rows, true); }
    bool selectColumn(int column) override { return select(column, QItemSelectionModel::Columns, true); }
    bool unselectRow(int row) override { return select(row, QItemSelectionModel::Rows, false); }
    bool unselectColumn(int column) override { return select(column, QItemSelectionModel::Columns, false); }
    // Cells remember row and column numbers, and after an insertion, removal or reset the same
    // numbers may mean other data. Dropping them all makes readers ask again.
    void modelChange(QAccessibleTableModelChangeEvent *) override { forgetCells(false); }

private:
    QTableView *view() const { return static_cast<QTableView *>(object()); }
    QAbstractItemModel *model() const { return view()->model(); }
    int headerCount() const { return view()->horizontalHeader()->isHidden() ? 0 : columnCount(); }

    // The first and last row with some part in view; last < first when none.
    std::pair<int, int> shownRows() const
    {
        const int rows = rowCount();
        const int height = view()->viewport()->height();
        // rowAt(0) is the row at the top edge of the viewport, even if it is partly cut off.
        const int first = rows > 0 && height > 0 ? view()->rowAt(0) : -1;
        // The pair {0, -1} makes shownRowCount() come out as 0 and every row test in childIndex
        // fail.
        if (first < 0)
            return {0, -1};
        const int last = view()->rowAt(height - 1);
        // When the rows end above the bottom edge, rowAt finds nothing there and the model's last
        // row is the last one shown.
        return {first, last < 0 ? rows - 1 : last};
    }
    int shownRowCount() const
    {
        const auto [first, last] = shownRows();
        return last - first + 1;
    }

    QModelIndexList selectedIndexes() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    // Shared by the four select and unselect methods. It returns false without a selection model
    // or for a position out of range.
    bool select(int at, QItemSelectionModel::SelectionFlag unit, bool on)
    {
        QItemSelectionModel *selection = view()->selectionModel();
        const int count = unit == QItemSelectionModel::Rows ? rowCount() : columnCount();
        if (!selection || at < 0 || at >= count)
            return false;
        // One index in the first column or row is enough, since the Rows or Columns flag widens
        // the selection to the full line.
        const QModelIndex index = unit == QItemSelectionModel::Rows
                                      ? model()->index(at, 0, view()->rootIndex())
                                      : model()->index(0, at, view()->rootIndex());
        selection->select(index, (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | unit);
        return true;
    }

    // Packs the place into one number, row + 1 in the upper 32 bits and the column in the lower.
    // Row 2, column 3 becomes (3 << 32) | 3, and a header's key is just its column.
    static qint64 key(int row, int column) { return (qint64(row) + 1) << 32 | quint32(column); }
    // Undoes key(): shifting right gives row + 1, hence the subtraction, and the mask leaves the
    // column.
    static std::pair<int, int> place(qint64 key) { return {int(key >> 32) - 1, int(key & 0xFFFFFFFF)}; }

    // Returns the same object for the same place as long as it is registered. The range is not
    // checked here, so callers pass only places they have tested or got from the view.
    QAccessibleInterface *cell(int row, int column) const
    {
        const qint64 at = key(row, column);
        // An id may outlast its interface. The lookup then gives nullptr, and a new cell is made
        // that overwrites the stale entry.
        if (const auto found = m_cells.constFind(at); found != m_cells.cend())
            if (QAccessibleInterface *known = QAccessible::accessibleInterface(found.value()))
                return known;
        auto *made = new RowsInViewCell(view(), row, column);
        // Registering hands ownership to Qt, so the cell must be removed by
        // deleteAccessibleInterface and not by a plain delete.
        m_cells.insert(at, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    mutable QHash<qint64, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface *> RowsInViewCell::columnHeaderCells() const
{
    QAccessibleInterface *table = parent();
    if (!table || m_row == kHeaderRow)
        return {};
    // Headers are the first children, so the column number is also the child index. With the
    // header hidden that child is an ordinary cell, which the role check rejects.
    QAccessibleInterface *header = table->child(m_column);
    return header && header->role() == QAccessible::ColumnHeader ? QList<QAccessibleInterface *>{header}
                                                                 : QList<QAccessibleInterface *>{};
}

// Qt calls installed factories with a class name and an object; nullptr leaves the object to other
// factories or the built-in interfaces.
QAccessibleInterface *rowsInViewFactory(const QString &className, QObject *object)
{
    // The text must equal the class name known to Qt's meta-object system. If the class or
    // namespace is renamed without it, the table falls back to the stock interface.
    if (className == QLatin1String("qf::VisibleRowsTable") && object && object->isWidgetType())
        return new RowsInView(static_cast<QTableView *>(object));
    return nullptr;
}

RowsInView *rowsInViewOf(QTableView *view)
{
    // Only a created interface has cells to drop or readers to tell.
    if (!QAccessible::isActive())
        return nullptr;
    // Another factory may have supplied the interface, in which case the cast gives nullptr and
    // callers announce nothing.
    return dynamic_cast<RowsInView *>(QAccessible::queryAccessibleInterface(view));
}

} // namespace

VisibleRowsTable::VisibleRowsTable(QWidget *parent)
    : QTableView(parent)
{
    // The factory serves the whole program, so it is installed once, with the first table, however
    // many are created.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(rowsInViewFactory); });
}

// Calls the base of QTableView on purpose, which keeps the normal handling of the current cell but
// skips QTableView's own announcement. The event sent instead carries an index that child() can
// resolve.
void VisibleRowsTable::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // QTableView would announce the cell by its index among every cell.
    QAbstractItemView::currentChanged(current, previous);
    RowsInView *table = current.isValid() ? rowsInViewOf(this) : nullptr;
    if (!table)
        return;
    const int child = table->childIndex(current.row(), current.column());
    if (child < 0)
        return; // not scrolled into view (auto-scroll is off): no child names it
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void VisibleRowsTable::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    RowsInView *table = rowsInViewOf(this);
    if (!table)
        return;
    // As QTableView does: the first cell of each change stands for it.
    const auto announce = [&](const QItemSelection &cells, QAccessible::Event what) {
        // value(0) on an empty list gives an invalid index, so a change that only adds or only
        // removes cells sends just one event.
        const QModelIndex first = cells.indexes().value(0);
        const int child = first.isValid() ? table->childIndex(first.row(), first.column()) : -1;
        if (child < 0)
            return;
        QAccessibleEvent event(this, what);
        event.setChild(child);
        QAccessible::updateAccessibility(&event);
    };
    announce(selected, QAccessible::SelectionAdd);
    announce(deselected, QAccessible::SelectionRemove);
}

void VisibleRowsTable::scrollContentsBy(int dx, int dy)
{
    // The base call moves the rows first, since the steps after it ask the view which rows are now
    // shown.
    QTableView::scrollContentsBy(dx, dy);
    // A sideways scroll leaves the same rows in view, and columns count as children even when
    // scrolled out.
    if (dy != 0)
        announceRowsInView();
}

void VisibleRowsTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // A new height can reveal or hide rows without any scrolling.
    announceRowsInView();
}

void VisibleRowsTable::announceRowsInView()
{
    RowsInView *table = rowsInViewOf(this);
    if (!table)
        return;
    // Stale cells go before the event is sent, so a reader that answers it at once does not meet
    // them.
    table->forgetCells(true);
    QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace qf
