/*
 * Turns a list of categories and a search text into everything a tab displays: counts, row texts,
 * badge tones and the records caption. Both stored category types are converted to CategoryItem
 * first, so one set of counting and search rules serves them, and converted back when an edit is
 * written. No state is kept between calls.
 */
#include "ui/pages/categories/categories_page_model.h"

namespace qf {

// The braces fill the fields by position, so the order must follow the declaration of
// CategoryItem; the conversions below depend on field order in the same way.
CategoryItem CategoryItem::from(const Category &category)
{
    return {category.id, category.name, category.description, category.active, category.createdAt};
}

CategoryItem CategoryItem::from(const ExpenseCategory &category)
{
    return {category.id, category.name, category.description, category.active, category.createdAt};
}

Category CategoryItem::toCategory() const
{
    return {id, name, description, active, createdAt};
}

ExpenseCategory CategoryItem::toExpenseCategory() const
{
    return {id, name, description, active, createdAt};
}

// The query must already be trimmed and in lower case, because only the item's own texts are
// lowered here.
bool CategoriesPageModel::matches(const CategoryItem &item, const QString &normalizedQuery)
{
    if (normalizedQuery.isEmpty())
        return true;
    return item.name.toLower().contains(normalizedQuery) ||
           item.description.value_or(QString()).toLower().contains(normalizedQuery);
}

CategoriesView CategoriesPageModel::build(const QList<CategoryItem> &items, const QString &query)
{
    const QString normalized = query.trimmed().toLower();
    CategoriesView view;
    auto rows = std::make_shared<QList<CategoryRow>>();
    for (const CategoryItem &item : items) {
        // Counting comes before the search test: with 5 categories, 2 of them inactive, and a
        // search that hits one, the view holds 5, 3 and 2 beside "1 records".
        ++view.total;
        if (item.active)
            ++view.active;
        if (!matches(item, normalized))
            continue;
        CategoryRow row;
        row.item = item;
        const QString description = item.description.value_or(QString()).trimmed();
        row.description = description.isEmpty() ? QStringLiteral("No description") : description;
        row.statusText = item.active ? QStringLiteral("Active") : QStringLiteral("Inactive");
        row.statusTone = item.active ? BadgeTone::Green : BadgeTone::Red;
        rows->append(std::move(row));
    }
    view.inactive = view.total - view.active;
    // The size has to be read before the move below, which leaves the local pointer null.
    view.recordsText = QStringLiteral("%1 records").arg(rows->size());
    view.rows = std::move(rows);
    return view;
}

QString CategoriesPageModel::deleteRefusal(qint64 donations)
{
    return QStringLiteral("This category is used by %1 donations and cannot be deleted. Mark it inactive "
                          "instead.")
        .arg(donations);
}

} // namespace qf
