/*
 * Works out which rows a page shows: 45 rows at 20 a page make 3 pages, and asking for page 9
 * gives page 3, rows 40 up to 45.
 */
#include "ui/kit/page_slice.h"

#include <algorithm>

namespace qf {

PageSlice pageSlice(qsizetype total, int requestedPage, int pageSize)
{
    PageSlice slice;
    const qsizetype size = std::max(pageSize, 1);
    slice.total = std::max<qsizetype>(total, 0);
    slice.pageCount = slice.total == 0 ? 1 : int((slice.total + size - 1) / size);
    slice.page = std::clamp(requestedPage, 1, slice.pageCount);
    slice.first = std::min(qsizetype(slice.page - 1) * size, slice.total);
    slice.end = std::min(slice.first + size, slice.total);
    return slice;
}

} // namespace qf
