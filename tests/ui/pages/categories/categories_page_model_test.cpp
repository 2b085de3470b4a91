/*
 * Checks how a list of categories becomes the rows, counts and texts of the categories page, with
 * no database or window. Small helpers build the input and take the shown names from the result.
 * The search cases run through the model's build function, and the last test passes its rows on to
 * the table model to check what a view would read from it.
 */
#include "ui/pages/categories/categories_page_model.h"
#include "ui/pages/categories/categories_table_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace qf;

namespace {

// A null description becomes an absent value, while a blank one is kept as text, so both forms can
// be tested.
CategoryItem item(const QString &name, const QString &description = {}, bool active = true)
{
    CategoryItem category;
    category.name = name;
    category.description = description.isNull() ? OptionalText() : OptionalText(description);
    category.active = active;
    return category;
}

// Keeps the order of the rows, so comparing the lists checks the order as well as the matches.
QStringList names(const CategoriesView &view)
{
    QStringList shown;
    for (const CategoryRow &row : *view.rows)
        shown << row.item.name;
    return shown;
}

} // namespace

TEST(CategoriesPageModelTest, SearchKeepsNameOrDescriptionMatchesInOrder)
{
    const QList<CategoryItem> items{item(QStringLiteral("Building"), QStringLiteral("Roof and walls")),
                                    item(QStringLiteral("Missions"), QString(), false),
                                    item(QStringLiteral("Tithe"), QStringLiteral("Weekly giving"))};
    // Blanks around the query are dropped and case is ignored. A query of blanks alone therefore
    // shows everything, and "i" matches all three names.
    const struct {
        const char *query;
        QStringList expected;
    } cases[] = {
        {"", {"Building", "Missions", "Tithe"}},
        {"   ", {"Building", "Missions", "Tithe"}},
        {" ROOF ", {"Building"}}, // only in a description
        {"i", {"Building", "Missions", "Tithe"}},
        {"giv", {"Tithe"}},
        {"nothing", {}},
    };
    for (const auto &c : cases) {
        const CategoriesView view = CategoriesPageModel::build(items, QString::fromUtf8(c.query));
        EXPECT_EQ(names(view), c.expected) << c.query;
        // The cards count every category, whatever the search hides.
        EXPECT_EQ(view.total, 3) << c.query;
        // Missions is the inactive one, which leaves two of three active, even for a query that
        // shows no row.
        EXPECT_EQ(view.active, 2) << c.query;
        EXPECT_EQ(view.inactive, 1) << c.query;
        // Unlike the cards, this text counts the rows left by the search, for instance 1 for "giv"
        // and 0 for "nothing".
        EXPECT_EQ(view.recordsText, QStringLiteral("%1 records").arg(c.expected.size())) << c.query;
    }
}

TEST(CategoriesPageModelTest, RowsShowDescriptionOrPlaceholderAndStatus)
{
    // Descriptions are trimmed for display. The second holds a single blank, so nothing is left
    // and the placeholder takes its place.
    const CategoriesView view =
        CategoriesPageModel::build({item(QStringLiteral("Building"), QStringLiteral("  Roof  ")),
                                    item(QStringLiteral("Old"), QStringLiteral(" "), false)},
                                   {});
    EXPECT_EQ(view.rows->at(0).description, QStringLiteral("Roof"));
    EXPECT_EQ(view.rows->at(0).statusText, QStringLiteral("Active"));
    EXPECT_EQ(view.rows->at(1).description, QStringLiteral("No description"));
    EXPECT_EQ(view.rows->at(1).statusTone, BadgeTone::Red);

    CategoriesTableModel model;
    // Attached while the model is empty, so it also checks the signals sent when the rows are set.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(view.rows);
    EXPECT_EQ(model.rowCount(), 2);
    // The description is the second line of the category cell and is read through its own role,
    // not from a separate column.
    EXPECT_EQ(model
                  .data(model.index(1, CategoriesTableModel::CategoryColumn),
                        DisplayTableModelBase::SecondaryTextRole)
                  .toString(),
              QStringLiteral("No description"));
    EXPECT_EQ(model.data(model.index(1, CategoriesTableModel::StatusColumn)).toString(),
              QStringLiteral("Inactive"));
}
