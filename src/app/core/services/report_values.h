#pragma once

#include "database/rows.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace qf {

// The values the report files derive from donation rows.
namespace report_values {

// "{special name} · Special Offering" ("Special Donation · Special Offering"
// without a name) for a special donation, otherwise "{first} {last}" trimmed.
QString donorDisplayName(const DonationWithDonor &row);
// The category's name, inactive categories included; "Uncategorized" when the
// donation has none or its category was deleted.
QString categoryName(const Donation &donation, const QHash<RowId, QString> &categoryNames);
// The fund trimmed, "General" when blank.
QString fundName(const Donation &donation);
// The method trimmed, "Other" when blank (PDF breakdown only).
QString methodKey(const Donation &donation);

QHash<RowId, QString> categoryNameMap(const QList<Category> &categories);

} // namespace report_values

// Running totals per name in one pass; sorted() lists them largest first,
// names with equal totals in the order they first occurred.
class OrderedTotals final
{
public:
    void add(const QString &name, double amount);
    std::vector<std::pair<QString, double>> sorted() const;

private:
    std::vector<std::pair<QString, double>> m_entries;
    QHash<QString, size_t> m_index;
};

} // namespace qf
