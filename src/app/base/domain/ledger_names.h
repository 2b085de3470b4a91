#pragma once

#include <QHash>
#include <QString>

#include <iterator>
#include <optional>

namespace qf {

// The names a donation is listed and grouped under when its text is blank or
// its category is gone. Pages that show a stored text as it is (the history's
// method column, the expense report's fund names) do not use these.

// The fund text trimmed, "General" when blank.
QString fundName(const QString &fund);

// The name of the category `categoryId` in `names` (every category, inactive
// ones included), as stored; "Uncategorized" when there is no id or the
// category was deleted.
QString categoryName(const std::optional<qint64> &categoryId, const QHash<qint64, QString> &names);

// The id-to-name map categoryName() reads, from any list of category rows
// (anything with `id` and `name`).
template <typename Categories> QHash<qint64, QString> categoryNameMap(const Categories &categories)
{
    QHash<qint64, QString> names;
    names.reserve(qsizetype(std::size(categories)));
    for (const auto &category : categories)
        names.insert(category.id, category.name);
    return names;
}

// The payment method trimmed, "Other" when blank.
QString methodName(const QString &method);

} // namespace qf
