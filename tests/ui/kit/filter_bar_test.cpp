// The list kit's filters and paging: a filter bar reaches the model through
// its setters and asks for one render each time, and a page of a list is
// always one that exists.
#include "qstring_printer.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/filter_values.h"
#include "ui/kit/page_slice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qf {
namespace {

struct SliceCase {
    qsizetype total;
    int requested;
    int pageSize;
    PageSlice expected; // page, pageCount, total, first, end
};

TEST(PageSliceTest, ClampsThePageAndCutsTheLastOneShort)
{
    const SliceCase cases[] = {
        {0, 1, 50, {1, 1, 0, 0, 0}},         // an empty list still has its one page
        {0, 3, 50, {1, 1, 0, 0, 0}},         //
        {120, 2, 50, {2, 3, 120, 50, 100}},  //
        {120, 3, 50, {3, 3, 120, 100, 120}}, // the last page holds the rest
        {100, 2, 50, {2, 2, 100, 50, 100}},  // an exact multiple has no empty page
        {120, 9, 50, {3, 3, 120, 100, 120}}, // beyond the end: the last page
        {120, 0, 50, {1, 3, 120, 0, 50}},    // before the start: the first
        {120, -4, 50, {1, 3, 120, 0, 50}},   //
        {3, 2, 0, {2, 3, 3, 1, 2}},          // a page holds one row at the least
    };
    for (const SliceCase &c : cases)
        EXPECT_EQ(pageSlice(c.total, c.requested, c.pageSize), c.expected)
            << c.total << " rows, page " << c.requested << " of " << c.pageSize;
}

struct Held {
    QString search;
    QString method = kAllFilter;
    QString fund = kAllFilter;
    int clears = 0;
};

FilterBar::Setup setupFor(Held &held)
{
    FilterBar::Setup setup{QStringLiteral("testFilters"), FilterBar::Shape::SearchAbove};
    setup.search = {QStringLiteral("testSearch"), QStringLiteral("Search..."), QStringLiteral("Search gifts"),
                    [&held](const QString &text) { held.search = text; }};
    setup.dropdowns = {
        {QStringLiteral("Method"), QStringLiteral("methodFilter"),
         [&held](const QString &v) { held.method = v; },
         withAll({QStringLiteral("Cash"), QStringLiteral("Check")})},
        {QStringLiteral("Fund"),
         QStringLiteral("fundFilter"),
         [&held](const QString &v) { held.fund = v; },
         {},
         QStringLiteral("All Funds")},
    };
    setup.clear = [&held] { held = Held{QString(), kAllFilter, kAllFilter, held.clears + 1}; };
    return setup;
}

TEST(FilterBarTest, EachControlReachesItsSetterAndAsksForOneRender)
{
    Held held;
    FilterBar bar(setupFor(held));
    QSignalSpy changed(&bar, &FilterBar::changed);

    EXPECT_EQ(bar.search()->accessibleName(), "Search gifts");
    EXPECT_EQ(bar.dropdown(0)->accessibleName(), "Method");
    EXPECT_EQ(bar.dropdown(0)->shownText(), "All");
    bar.search()->setText(QStringLiteral("ada"));
    EXPECT_EQ(held.search, "ada");
    Q_EMIT bar.dropdown(0)->changed(QStringLiteral("Check"));
    EXPECT_EQ(held.method, "Check");
    EXPECT_EQ(changed.count(), 2);

    // Clearing is the model's one clear and one render: emptying the search
    // field does not reach the setter a second time.
    bar.clearButton()->click();
    EXPECT_EQ(held.clears, 1);
    EXPECT_EQ(held.search, QString());
    EXPECT_EQ(bar.search()->text(), QString());
    EXPECT_EQ(changed.count(), 3);
}

TEST(FilterBarTest, WithoutAModelClearTheButtonEmptiesTheSearchThroughItsSetter)
{
    QStringList searches;
    FilterBar::Setup setup{QStringLiteral("donorFilters"), FilterBar::Shape::OneLine};
    setup.search = {QStringLiteral("donorSearch"),
                    QString(),
                    QStringLiteral("Search donors"),
                    [&searches](const QString &text) { searches.append(text); },
                    true,
                    false};
    setup.clearText = QStringLiteral("Clear Search");
    setup.clearObjectName = QStringLiteral("clearSearchButton");
    FilterBar bar(std::move(setup));
    QSignalSpy changed(&bar, &FilterBar::changed);
    EXPECT_FALSE(bar.search()->isClearButtonEnabled());
    EXPECT_EQ(bar.clearButton()->objectName(), "clearSearchButton");

    bar.search()->setText(QStringLiteral("love"));
    bar.clearButton()->click();
    EXPECT_EQ(searches, (QStringList{QStringLiteral("love"), QString()}));
    EXPECT_EQ(changed.count(), 2);
}

TEST(FilterBarTest, OptionsComeAfterAllUnderTheirOwnLabelAndAreRebuiltOnlyWhenTheyChange)
{
    Held held;
    FilterBar bar(setupFor(held));
    AppDropdown *fund = bar.dropdown(1);
    bar.setOptions(1, {QStringLiteral("Building"), QStringLiteral("General")}, QStringLiteral("General"));
    EXPECT_EQ(fund->items(),
              (QVariantList{kAllFilter, QStringLiteral("Building"), QStringLiteral("General")}));
    EXPECT_EQ(fund->shownText(), "General");
    bar.setOptions(1, {QStringLiteral("Building"), QStringLiteral("General")}, kAllFilter);
    EXPECT_EQ(fund->shownText(), "All Funds");
    EXPECT_EQ(fund->value(), kAllFilter);

    // The same options again leave the list as it is.
    QSignalSpy rebuilt(fund->model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(fund->model(), &QAbstractItemModel::rowsRemoved);
    bar.setOptions(1, {QStringLiteral("Building"), QStringLiteral("General")}, QStringLiteral("Building"));
    EXPECT_EQ(rebuilt.count() + removed.count(), 0);
    EXPECT_EQ(fund->shownText(), "Building");
}

} // namespace
} // namespace qf
