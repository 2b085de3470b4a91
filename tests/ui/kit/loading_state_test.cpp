/*
 * Checks that a page fed by several live queries shows loading states until each has answered,
 * with a value or an error. The test page draws its figure and its empty list straight away, as a
 * real page would, and those stay hidden behind the loading states. Values and errors are
 * published on a query's channel, and the tests then wait for them to arrive. A failure replaces
 * the list's loading state at once, while the page goes on waiting for the other query.
 */
#include "data/database/live_query.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/list_card.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_scaffold.h"
#include "ui/kit/stat_card.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qf {
namespace {

// A page with one figure and one list fed by two live queries, the way the
// finance pages are built.
class TwoQueryPage final : public PageScaffold
{
public:
    TwoQueryPage()
        : PageScaffold(QStringLiteral("testPage"), QStringLiteral("Test"), QString())
        , first(new LiveQuery<int>(this))
        , second(new LiveQuery<int>(this))
    {
        addCardRow({{0, QStringLiteral("totalCard"), QStringLiteral("Total"), QStringLiteral("payments"),
                     Qt::green}});
        list = new ListCard({QStringLiteral("item"), QStringLiteral("Items"), QStringLiteral("list"),
                             QStringLiteral("No items found"), QString()},
                            this);
        addContent(list, 1);
        second->onFailed([this](const QString &message) { list->showError(message); });
        // The wait is set up before the first drawing below. Otherwise "$0.00" and the empty state
        // would count as real results before any query had answered.
        showLoadingUntilDelivered({first, second}, {list});
        // What a page draws from its empty model before anything arrived.
        cardRow()->setValue(0, QStringLiteral("$0.00"));
        list->showRows(true);
    }

    StatCard *card() const { return cardRow()->card(0); }
    bool showsEmptyState() const
    {
        return findChild<EmptyState *>(QStringLiteral("itemsEmptyState"))->isVisible();
    }
    bool showsLoadingState() const
    {
        return findChild<LoadingState *>(QStringLiteral("itemsLoadingState"))->isVisible();
    }

    LiveQuery<int> *first;
    LiveQuery<int> *second;
    ListCard *list = nullptr;
};

void deliver(LiveQuery<int> *query, int value)
{
    // Publishing goes through the channel, so the value is waited for instead of being read back
    // at once. The value must differ from the one the query already holds, or the wait ends
    // without proving a delivery.
    LiveQuery<int>::publish(query->channel(), value);
    ASSERT_TRUE(QTest::qWaitFor([&] { return query->value() == value; }));
}

TEST(LoadingStateTest, FiguresAndListWaitForEveryQueryThenShowWhatThePageDrewMeanwhile)
{
    TwoQueryPage page;
    page.resize(900, 600);
    page.show();
    EXPECT_TRUE(page.isLoading());
    EXPECT_TRUE(page.showsLoadingState());
    EXPECT_FALSE(page.showsEmptyState());
    EXPECT_TRUE(page.card()->isLoading());
    EXPECT_EQ(page.card()->accessibleName(), QStringLiteral("Total: Loading…"));
    EXPECT_NE(page.card()->findChild<QLabel *>(QStringLiteral("statCardValue"))->text(),
              QStringLiteral("$0.00"));

    deliver(page.first, 1);
    EXPECT_TRUE(page.isLoading()) << "one of two queries is no first delivery of the page";
    EXPECT_TRUE(page.showsLoadingState());

    // Set while the card is still loading, this replaces the earlier "$0.00". The card must show
    // the latest figure once the second query delivers.
    page.cardRow()->setValue(0, QStringLiteral("$12.00"));
    deliver(page.second, 2);
    EXPECT_FALSE(page.isLoading());
    EXPECT_FALSE(page.card()->isLoading());
    EXPECT_EQ(page.card()->findChild<QLabel *>(QStringLiteral("statCardValue"))->text(),
              QStringLiteral("$12.00"));
    EXPECT_EQ(page.card()->accessibleName(), QStringLiteral("Total: $12.00"));
    EXPECT_TRUE(page.showsEmptyState()) << "the list shows what showRows() was last told";
}

TEST(LoadingStateTest, AFailedQueryShowsItsErrorInsteadOfLoadingForever)
{
    TwoQueryPage page;
    page.resize(900, 600);
    page.show();
    // The error goes to the second query because its failure handler is the one connected to the
    // list.
    LiveQuery<int>::publishError(page.second->channel(),
                                 QStringLiteral("Could not load items: disk I/O error"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.list->isShowingError(); }));
    EXPECT_FALSE(page.showsLoadingState());
    EXPECT_TRUE(page.list->errorState()->isVisible());
    EXPECT_EQ(page.list->errorState()->title(), QStringLiteral("Could not load items: disk I/O error"));
    // The other query still counts: its figure is not known yet.
    EXPECT_TRUE(page.isLoading());

    deliver(page.first, 1);
    // One error and one value together end the wait, so a failed query needs no later delivery.
    EXPECT_FALSE(page.isLoading());
    EXPECT_TRUE(page.list->isShowingError()) << "the end of the wait does not hide the error";
}

} // namespace
} // namespace qf
