/*
 * Turns donation rows into the names that reports print, with a fixed fallback for blank or
 * unknown ones, and adds up amounts per name. categoryNameMap() builds the lookup that
 * categoryName() reads, and OrderedTotals collects sums under whatever names its caller passes.
 */
#include "core/services/report_values.h"

#include <algorithm>

namespace qf {
namespace report_values {

QString donorDisplayName(const DonationWithDonor &row)
{
    if (row.donation.isSpecialDonation) {
        const QString name = row.donation.specialDonationName.value_or(QString()).trimmed();
        return (name.isEmpty() ? QStringLiteral("Special Donation") : name) +
               QStringLiteral(" · Special Offering");
    }
    // A gift that is not special must have a donor here; there is no check before the access.
    return (row.donor->firstName + QLatin1Char(' ') + row.donor->lastName).trimmed();
}

QString categoryName(const Donation &donation, const QHash<RowId, QString> &categoryNames)
{
    if (donation.categoryId) {
        // An id that is not in the map falls through to the same text as no category at all.
        const auto it = categoryNames.constFind(*donation.categoryId);
        if (it != categoryNames.constEnd())
            return it.value();
    }
    return QStringLiteral("Uncategorized");
}

QString fundName(const Donation &donation)
{
    const QString fund = donation.fund.trimmed();
    return fund.isEmpty() ? QStringLiteral("General") : fund;
}

QString methodKey(const Donation &donation)
{
    const QString method = donation.method.trimmed();
    return method.isEmpty() ? QStringLiteral("Other") : method;
}

QHash<RowId, QString> categoryNameMap(const QList<Category> &categories)
{
    QHash<RowId, QString> names;
    names.reserve(categories.size());
    for (const Category &category : categories)
        names.insert(category.id, category.name);
    return names;
}

} // namespace report_values

void OrderedTotals::add(const QString &name, double amount)
{
    const auto it = m_index.constFind(name);
    if (it != m_index.constEnd()) {
        m_entries[it.value()].second += amount;
        return;
    }
    // The index is the size before the append, which is the new entry's position. Entries are
    // never removed or reordered, so stored positions stay right.
    m_index.insert(name, m_entries.size());
    m_entries.emplace_back(name, amount);
}

std::vector<std::pair<QString, double>> OrderedTotals::sorted() const
{
    std::vector<std::pair<QString, double>> result = m_entries;
    // Sorts a copy, so adding can go on afterwards. Adding A 10, B 25, A 15 leaves both at 25, and
    // the stable sort keeps A first.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    return result;
}

} // namespace qf
