/*
 * Exercises the dropdown's split between the value it holds and the entry it shows: a value
 * missing from the items puts the first item on screen, while value() still returns what was set.
 * Items and values go in through the setters, the shown text is read back, and a signal spy tells
 * silent changes from a choice made with the mouse.
 */
#include "qstring_printer.h"
#include "ui/kit/app_dropdown.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(AppDropdownTest, ValueNotAmongItemsShowsTheFirstItemWithoutReporting)
{
    AppDropdown dropdown;
    QSignalSpy spy(&dropdown, &AppDropdown::changed);
    dropdown.setStringItems({"All", "General Fund", "Building Fund"});
    dropdown.setValue(QStringLiteral("Missions"));
    EXPECT_EQ(dropdown.shownText(), "All");
    EXPECT_EQ(dropdown.shownValue().toString(), "All");
    EXPECT_EQ(dropdown.value().toString(), "Missions") << "only what is shown changes";
    EXPECT_EQ(spy.count(), 0);

    dropdown.setValue(QStringLiteral("Building Fund"));
    EXPECT_EQ(dropdown.shownText(), "Building Fund");
}

TEST(AppDropdownTest, ItemsChangingUnderAValueFallBackAndComeBack)
{
    AppDropdown dropdown;
    dropdown.setStringItems({"All", "Cash"});
    dropdown.setValue(QStringLiteral("Cash"));
    // "Cash" leaves the list but stays the held value, so the next list that contains it shows it
    // again without another setValue call.
    dropdown.setStringItems({"All", "Check"});
    EXPECT_EQ(dropdown.shownText(), "All");
    dropdown.setStringItems({"All", "Check", "Cash"});
    EXPECT_EQ(dropdown.shownText(), "Cash");
}

TEST(AppDropdownTest, NoItemsShowsNoOptionsAndOffersNothing)
{
    AppDropdown dropdown;
    dropdown.setItems({});
    dropdown.show();
    EXPECT_EQ(dropdown.shownText(), "No options");
    EXPECT_EQ(dropdown.currentIndex(), -1);
    dropdown.showPopup();
    EXPECT_FALSE(dropdown.view()->isVisible());
}

TEST(AppDropdownTest, ChoosingAnEntryReportsItsValue)
{
    AppDropdown dropdown;
    // The items are ints and the function supplies their labels, so the signal carries 2026 while
    // the field reads "FY 2026".
    dropdown.setItems({2024, 2025, 2026},
                      [](const QVariant &year) { return QStringLiteral("FY %1").arg(year.toInt()); });
    dropdown.setValue(2025);
    dropdown.show();
    EXPECT_EQ(dropdown.shownText(), "FY 2025");
    QSignalSpy spy(&dropdown, &AppDropdown::changed);
    dropdown.showPopup();
    ASSERT_TRUE(dropdown.view()->isVisible());
    QAbstractItemView *list = dropdown.view();
    const QRect row = list->visualRect(list->model()->index(2, 0));
    // Item views take mouse input on their viewport, and visualRect() is in viewport coordinates,
    // so the click must go there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2026);
    EXPECT_EQ(dropdown.shownText(), "FY 2026");
}

} // namespace
} // namespace qf
