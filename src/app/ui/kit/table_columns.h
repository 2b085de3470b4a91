#pragma once

#include <QList>
#include <QString>

class QTableView;

namespace qf {

// One column of a list: its header, its share of the free width and, for a
// column of row buttons, a fixed width instead. A page declares its columns
// in one table next to its column enum, in enum order, so a header, a weight
// and a column can never be matched by position in two places.
struct TableColumn {
    QString title;
    int weight = 1;
    int fixedWidth = 0; // > 0: this width, never stretched
};

// Sizes the table's columns over its viewport whenever the viewport's width
// changes (a scroll bar appearing narrows it): fixed columns keep their width,
// the others share the rest by weight, none narrower than minimumWidth.
void sizeColumnsByWeight(QTableView *table, const QList<TableColumn> &columns, int minimumWidth = 84);

} // namespace qf
