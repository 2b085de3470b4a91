/*
 * Sets the shared look and behaviour of a list in one call, touching only the view and its two
 * headers, not the model or the column widths.
 */
#include "ui/kit/table_look.h"

#include <QHeaderView>
#include <QTableView>

namespace qf {

void applyTableLook(QTableView *table)
{
    table->setShowGrid(false);
    table->setAlternatingRowColors(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::StrongFocus);
    // One Tab stop per table: Tab leaves it, the arrows move inside it.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setFrameShape(QFrame::NoFrame);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *rows = table->verticalHeader();
    rows->setVisible(false);
    // Fixed mode keeps the view from measuring cell contents to find row heights, so each row
    // takes the default size set next.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(52);

    QHeaderView *columns = table->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setHighlightSections(false);
    // The last column fills the leftover width unless sizeColumnsByWeight is called afterwards,
    // which switches this off and computes all widths.
    columns->setStretchLastSection(true);
    columns->setMinimumHeight(40);
}

} // namespace qf
