/*
 * Computes a year's query bounds from two local year starts, padded outward by 86,400 seconds.
 */
#include "data/database/year_range.h"

namespace qf {

namespace {

constexpr qint64 kDay = 24 * 60 * 60;

} // namespace

LocalYearRange localYearRange(int year)
{
    return {localYearStart(year) - kDay, localYearStart(year + 1) + kDay};
}

} // namespace qf
