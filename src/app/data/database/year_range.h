#pragma once

// Internal: the local calendar year as a range of stored seconds.
//
// SQL narrows by [sqlFrom, sqlTo), the exact local year widened by a day on
// each side (cheap, indexed, safe against any zone rule); rows are then kept
// with LocalYearTest (base/domain), the exact rule, so every record belongs
// to exactly one fiscal year whatever the time zone.

#include "base/domain/local_year.h"

namespace qf {

struct LocalYearRange {
    qint64 sqlFrom = 0;
    qint64 sqlTo = 0;
};

LocalYearRange localYearRange(int year);

} // namespace qf
