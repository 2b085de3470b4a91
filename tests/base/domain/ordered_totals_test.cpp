/*
 * Checks that amounts are summed per name and listed from largest to smallest. Each case feeds its
 * entries to an OrderedTotals in the given order and compares the whole resulting list, so both
 * the sums and the positions count. Amounts are rounded to cents before they are added, and equal
 * totals stay in the order in which their names first appeared.
 */
#include "base/domain/ordered_totals.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace qf {

// Placed in qf itself rather than in the unnamed namespace below: gtest finds it through
// argument-dependent lookup, which searches the namespace of NamedTotal.
void PrintTo(const NamedTotal &total, std::ostream *os)
{
    *os << total.name.toStdString() << " = " << total.amount;
}

namespace {

struct Entry {
    const char *name;
    double amount;
};

struct TotalsCase {
    const char *name;
    // The order matters, since the first appearance of a name decides ties.
    std::vector<Entry> added;
    std::vector<Entry> expected; // largest first
};

void PrintTo(const TotalsCase &c, std::ostream *os)
{
    *os << c.name;
}

class OrderedTotalsTest : public ::testing::TestWithParam<TotalsCase>
{
};

TEST_P(OrderedTotalsTest, SumsPerNameLargestFirstTiesInFirstSeenOrder)
{
    OrderedTotals totals;
    for (const Entry &entry : GetParam().added)
        totals.add(QString::fromUtf8(entry.name), entry.amount);
    QList<NamedTotal> expected;
    for (const Entry &entry : GetParam().expected)
        expected.append({QString::fromUtf8(entry.name), entry.amount});
    // Amounts are compared exactly, with no tolerance. Plain addition of 0.1 and 0.2 gives a
    // double slightly above 0.3, so an unrounded sum would fail the tie case even if the order
    // were right.
    EXPECT_EQ(totals.largestFirst(), expected);
    EXPECT_EQ(totals.isEmpty(), expected.isEmpty());
}

// Beta stays ahead of Alpha at 5.0 each, which rules out sorting ties by name. A zero total is
// kept and ranks above a negative one. B is first seen with 5.0, behind A, but reaches 11.0 and
// overtakes it, so sorting has to use the final sums.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedTotalsTest,
    ::testing::Values(TotalsCase{"Empty", {}, {}},
                      TotalsCase{"SumsPerName",
                                 {{"General", 10.0}, {"Missions", 5.0}, {"General", 2.5}},
                                 {{"General", 12.5}, {"Missions", 5.0}}},
                      TotalsCase{"LargestFirst",
                                 {{"Small", 1.0}, {"Large", 100.0}, {"Middle", 50.0}},
                                 {{"Large", 100.0}, {"Middle", 50.0}, {"Small", 1.0}}},
                      TotalsCase{"TiesKeepFirstSeenOrder",
                                 {{"Beta", 5.0}, {"Alpha", 5.0}, {"Gamma", 5.0}},
                                 {{"Beta", 5.0}, {"Alpha", 5.0}, {"Gamma", 5.0}}},
                      // 0.1 + 0.2 is a hair above 0.3, but both add up to 30 cents: a tie.
                      TotalsCase{"TiesOnTheShownCents",
                                 {{"First", 0.3}, {"Second", 0.1}, {"Second", 0.2}},
                                 {{"First", 0.3}, {"Second", 0.3}}},
                      // Each amount counts as it is shown: two 0.125 gifts are 0.13 each.
                      TotalsCase{"AddsTheShownCents",
                                 {{"Halves", 0.125}, {"Whole", 0.25}, {"Halves", 0.125}},
                                 {{"Halves", 0.26}, {"Whole", 0.25}}},
                      TotalsCase{"NegativeTotalsLast",
                                 {{"Refund", -20.0}, {"Tithe", 10.0}, {"Nothing", 0.0}},
                                 {{"Tithe", 10.0}, {"Nothing", 0.0}, {"Refund", -20.0}}},
                      // Names are taken as given: the caller decides whether to trim.
                      TotalsCase{"NamesExactlyAsGiven",
                                 {{"General", 1.0}, {"general", 2.0}, {" General", 3.0}},
                                 {{" General", 3.0}, {"general", 2.0}, {"General", 1.0}}},
                      TotalsCase{"AFirstSeenNameMovesUpWhenItGrows",
                                 {{"A", 10.0}, {"B", 5.0}, {"B", 6.0}},
                                 {{"B", 11.0}, {"A", 10.0}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qf
