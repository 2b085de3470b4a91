#pragma once

#include "data/database/rows.h"
#include "ui/kit/badge.h"

#include <QList>

#include <memory>

namespace qf {

// A donation or expense category, whichever table it came from.
struct CategoryItem {
    RowId id = 0;
    QString name;
    OptionalText description;
    bool active = true;
    QDateTime createdAt;

    static CategoryItem from(const Category &category);
    static CategoryItem from(const ExpenseCategory &category);
    Category toCategory() const;
    ExpenseCategory toExpenseCategory() const;
};

// One category as the table shows it.
struct CategoryRow {
    CategoryItem item;
    QString description; // trimmed, or "No description"
    QString statusText;
    BadgeTone statusTone = BadgeTone::Green;
};

struct CategoriesView {
    int total = 0; // over every category, whatever the search
    int active = 0;
    int inactive = 0;
    QString recordsText; // rows left after the search
    std::shared_ptr<const QList<CategoryRow>> rows;
};

// The rules of one category tab, free of widgets.
class CategoriesPageModel final
{
public:
    // Keeps the categories whose name or description holds the query
    // (trimmed, ignoring letter case), in the delivered order.
    static CategoriesView build(const QList<CategoryItem> &items, const QString &query);
    static bool matches(const CategoryItem &item, const QString &normalizedQuery);
    static QString deleteRefusal(qint64 donations);
};

} // namespace qf
