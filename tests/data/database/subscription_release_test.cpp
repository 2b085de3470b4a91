// A live query whose subscriber has gone lets go of what it holds (a keyed
// list keeps a year of rows for patching) after the database's next job, not
// at the next write to its tables, which may never come: a treasurer who
// only looks through the pages would otherwise keep every page's year.
#include "data/database/database_test_support.h"
#include "data/database/live_query_keyed.h"

#include <memory>

using namespace qf;
using namespace qf::test;

namespace {

class SubscriptionReleaseTest : public DatabaseTest
{
protected:
    // A keyed list over the funds whose query owns `held`, as a page's
    // query owns its last result.
    LiveQuery<QList<Fund>> *watchHolding(QObject *owner, std::shared_ptr<int> held)
    {
        KeyedListQuery<Fund> query;
        query.tables = {QStringLiteral("funds")};
        query.all = [held](DbContext &) { return QList<Fund>(); };
        query.withKeys = [](DbContext &, const QList<RowId> &) { return QList<Fund>(); };
        query.keyOf = [](const Fund &fund) { return fund.id; };
        query.before = [](const Fund &a, const Fund &b) { return a.id < b.id; };
        return watchKeyed(db(), owner, std::move(query));
    }
};

TEST_F(SubscriptionReleaseTest, AGoneSubscriberReleasesItsQueryAfterTheNextRead)
{
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    auto page = std::make_unique<QObject>();
    auto *cancelled = watchHolding(&m_owner, held);
    watchHolding(page.get(), std::move(held));
    ASSERT_TRUE(waitForDeliveries(cancelled, 1));
    settle();
    EXPECT_FALSE(watched.expired());

    // One subscriber cancels, the other's owner (a page) is destroyed; then
    // the next page only reads.
    cancelled->cancel();
    page.reset();
    db().customSelect(QStringLiteral("SELECT COUNT(*) FROM donors")).waitForFinished();
    db().waitForPendingWork();
    EXPECT_TRUE(watched.expired());
}

} // namespace
