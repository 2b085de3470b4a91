/*
 * Checks the pager's summary, page text and button states against a table of totals, pages and
 * page sizes, then checks that clicking a button only reports the neighbouring page. The labels
 * and buttons are looked up by object name, so those names are part of what the pager must keep.
 */
#include "qstring_printer.h"
#include "ui/kit/app_pagination.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qf {
namespace {

struct PagerCase {
    const char *name;
    int total;
    int page;
    int pageSize;
    const char *summary;
    const char *pageText;
    bool previousEnabled;
    bool nextEnabled;
};

class AppPaginationTest : public ::testing::TestWithParam<PagerCase>
{
};

TEST_P(AppPaginationTest, ShowsRangeAndPageAndEnablesButtons)
{
    const PagerCase &c = GetParam();
    AppPagination pager;
    pager.setState(c.total, c.page, c.pageSize);
    pager.show();
    EXPECT_EQ(pager.findChild<QLabel *>(QStringLiteral("paginationSummary"))->text(),
              QString::fromUtf8(c.summary));
    EXPECT_EQ(pager.findChild<QLabel *>(QStringLiteral("paginationPage"))->text(),
              QString::fromUtf8(c.pageText));
    EXPECT_EQ(pager.findChild<QPushButton *>(QStringLiteral("paginationPrevious"))->isEnabled(),
              c.previousEnabled);
    EXPECT_EQ(pager.findChild<QPushButton *>(QStringLiteral("paginationNext"))->isEnabled(), c.nextEnabled);
}

// The range runs from (page - 1) * size + 1 to the smaller of page * size and total: page 2 of 51
// records by 50 gives 51–51. Without records the start is 0, yet there is still one page. Page 3
// of 30 by 25 starts at 51 and ends at 30, with two pages counted, and Next stays off because 3 is
// past 2. The names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppPaginationTest,
    ::testing::Values(
        PagerCase{"NoRecords", 0, 1, 50, "Showing 0–0 of 0 records", "Page 1 of 1", false, false},
        PagerCase{"LastPartialPage", 51, 2, 50, "Showing 51–51 of 51 records", "Page 2 of 2", true, false},
        PagerCase{"FirstOfMany", 120, 1, 25, "Showing 1–25 of 120 records", "Page 1 of 5", false, true},
        PagerCase{"ExactlyFull", 50, 1, 50, "Showing 1–50 of 50 records", "Page 1 of 1", false, false},
        PagerCase{"PageBeyondTheEndIsNotClamped", 30, 3, 25, "Showing 51–30 of 30 records", "Page 3 of 2",
                  true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AppPaginationButtonsTest, ReportNeighbourPagesWithoutChangingThemselves)
{
    AppPagination pager;
    // 200 records by 50 make four pages, so page 2 has a neighbour on both sides and both buttons
    // are enabled.
    pager.setState(200, 2, 50);
    pager.show();
    QSignalSpy spy(&pager, &AppPagination::pageChanged);
    QTest::mouseClick(pager.findChild<QPushButton *>(QStringLiteral("paginationNext")), Qt::LeftButton);
    QTest::mouseClick(pager.findChild<QPushButton *>(QStringLiteral("paginationPrevious")), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    // The second click reports 1, not 2: the pager still stands on page 2 after Next, since only
    // setState moves it here.
    EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
    EXPECT_EQ(pager.currentPage(), 2) << "the owning page decides the page";
}

} // namespace
} // namespace qf
