#pragma once

#include <QtGlobal>

namespace qf {

// Which rows of a list one page shows. An empty list still has one page; a
// page asked for beyond either end shows the nearest one.
struct PageSlice {
    int page = 1;
    int pageCount = 1;
    qsizetype total = 0;
    qsizetype first = 0; // index of the page's first row
    qsizetype end = 0;   // one past its last row

    bool operator==(const PageSlice &) const = default;
};

PageSlice pageSlice(qsizetype total, int requestedPage, int pageSize);

} // namespace qf
