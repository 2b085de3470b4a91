/*
 * Drives the message bar with a hand-moved clock: messages for one page queue up and show in turn,
 * and a hidden or null page gets none. The scheduler is created first so that the bar's timers run
 * on it.
 */
#include "manual_scheduler.h"
#include "qstring_printer.h"
#include "ui/kit/page_message_bar.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(PageMessageBarTest, MessagesTakeTurnsFourSecondsEach)
{
    test::ManualScheduler time;
    QWidget window;
    window.resize(1000, 700);
    auto *page = new QWidget(&window);
    window.show();

    PageMessageBar::showMessage(page, QStringLiteral("Donor saved."));
    PageMessageBar::showMessage(page, QStringLiteral("Donation deleted."));
    PageMessageBar *bar = PageMessageBar::of(page);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentMessage(), "Donor saved.");
    EXPECT_EQ(bar->waitingCount(), 1);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->y(), 700 / 2) << "at the bottom of the window";

    // The first message ends at 3999 + 1 = 4000 ms; the second then gets its own full 4000.
    time.advance(3999);
    EXPECT_EQ(bar->currentMessage(), "Donor saved.");
    time.advance(1);
    EXPECT_EQ(bar->currentMessage(), "Donation deleted.");
    time.advance(4000);
    EXPECT_EQ(bar->currentMessage(), "");
    EXPECT_FALSE(bar->isVisible());
}

TEST(PageMessageBarTest, PageThatIsNoLongerShownReportsNothing)
{
    test::ManualScheduler time;
    QWidget window;
    auto *page = new QWidget(&window);
    window.show();
    page->hide();
    PageMessageBar::showMessage(page, QStringLiteral("late"));
    PageMessageBar::showMessage(nullptr, QStringLiteral("gone"));
    // No bar exists at all, so nothing is left waiting to appear later.
    EXPECT_EQ(PageMessageBar::of(page), nullptr);
}

} // namespace
} // namespace qf
