/*
 * Sums amounts per name in a first-seen list, with a hash from each name to its list position,
 * then sorts positions by rounded cents to copy the totals out.
 */
#include "core/domain/ordered_totals.h"

#include "core/domain/cents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qf {

void OrderedTotals::add(const QString &name, double amount)
{
    const auto found = m_index.constFind(name);
    if (found != m_index.constEnd()) {
        m_totals[*found].amount += amount;
        return;
    }
    // The size before the append is the new entry's position, so the insert must come first.
    m_index.insert(name, m_totals.size());
    m_totals.append({name, amount});
}

QList<NamedTotal> OrderedTotals::largestFirst() const
{
    // Rounded once per name, not once per comparison.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(m_totals.size()));
    for (qsizetype i = 0; i < m_totals.size(); ++i)
        order.emplace_back(toCents(m_totals.at(i).amount), i);
    // Positions start in first-seen order, and only a stable sort keeps ties that way.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });

    QList<NamedTotal> sorted;
    sorted.reserve(m_totals.size());
    for (const auto &entry : order)
        sorted.append(m_totals.at(entry.second));
    return sorted;
}

} // namespace qf
