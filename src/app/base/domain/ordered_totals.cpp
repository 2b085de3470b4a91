/*
 * Sums amounts per name as integer cents, with a list holding the entries and a hash giving each
 * name's position in it. Entries are appended and never moved, so those positions stay valid;
 * sorting works on a separate list of positions.
 */
#include "base/domain/ordered_totals.h"

#include "base/domain/cents.h"

#include <algorithm>
#include <vector>

namespace qf {

void OrderedTotals::add(const QString &name, double amount)
{
    const qint64 cents = toCents(amount);
    const auto found = m_index.constFind(name);
    if (found != m_index.constEnd()) {
        Entry &entry = m_totals[*found];
        entry.cents = addCents(entry.cents, cents);
        return;
    }
    // The size is read before the append, so it is the position the new entry takes.
    m_index.insert(name, m_totals.size());
    m_totals.append({name, cents});
}

QList<NamedTotal> OrderedTotals::largestFirst() const
{
    std::vector<qsizetype> order(size_t(m_totals.size()));
    for (qsizetype i = 0; i < m_totals.size(); ++i)
        order[size_t(i)] = i;
    // Stable, with a strict comparison, so ties stay in first-seen order: totals 500, 700, 500
    // give positions 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        return m_totals.at(a).cents > m_totals.at(b).cents;
    });

    QList<NamedTotal> sorted;
    sorted.reserve(m_totals.size());
    for (const qsizetype i : order)
        sorted.append({m_totals.at(i).name, fromCents(m_totals.at(i).cents)});
    return sorted;
}

} // namespace qf
