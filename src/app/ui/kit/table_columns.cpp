/*
 * Keeps a table's columns spread over its viewport by weight. sizeColumnsByWeight puts the header
 * into fixed mode and creates a ColumnSizer, which applies the widths at once and again on each
 * resize or show of the viewport.
 */
#include "ui/kit/table_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace qf {
namespace {

void applyWidths(QTableView *table, const QList<TableColumn> &columns, int minimumWidth)
{
    int available = table->viewport()->width();
    int totalWeight = 0;
    int lastWeighted = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].fixedWidth > 0) {
            available -= columns[i].fixedWidth;
        } else {
            totalWeight += columns[i].weight;
            lastWeighted = i;
        }
    }
    // With 500 pixels free and three columns of weight 1, integer division gives 166 and 166, and
    // the last gets 500 - 332 = 168.
    int used = 0;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].fixedWidth > 0) {
            table->setColumnWidth(i, columns[i].fixedWidth);
            continue;
        }
        // The last weighted column takes the rounding remainder, so the row
        // fills the viewport exactly.
        const int width = i == lastWeighted
                              ? available - used
                              : (totalWeight > 0 ? available * columns[i].weight / totalWeight : 0);
        table->setColumnWidth(i, qMax(minimumWidth, width));
        used += width;
    }
}

class ColumnSizer final : public QObject
{
public:
    ColumnSizer(QTableView *table, QList<TableColumn> columns, int minimumWidth)
        : QObject(table)
        , m_table(table)
        , m_columns(std::move(columns))
        , m_minimumWidth(minimumWidth)
    {
        // The viewport is watched, not the table, because a scroll bar can narrow it while the
        // table keeps its size.
        table->viewport()->installEventFilter(this);
        applyWidths(m_table, m_columns, m_minimumWidth);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            applyWidths(m_table, m_columns, m_minimumWidth);
        // Returning false lets the viewport handle the event as usual.
        return false;
    }

private:
    QTableView *m_table;
    QList<TableColumn> m_columns;
    int m_minimumWidth;
};

} // namespace

void sizeColumnsByWeight(QTableView *table, const QList<TableColumn> &columns, int minimumWidth)
{
    QHeaderView *header = table->horizontalHeader();
    // Call this after applyTableLook, which turns last-section stretching on and would override
    // the computed width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table is the sizer's parent and deletes it, so no pointer is kept.
    new ColumnSizer(table, columns, minimumWidth);
}

} // namespace qf
