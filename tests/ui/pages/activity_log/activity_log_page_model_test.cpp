#include "ui/pages/activity_log/activity_log_page_model.h"

#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

ActivityLog entry(RowId id, qint64 seconds, const OptionalText &user = std::nullopt,
                  const OptionalText &role = std::nullopt, const OptionalText &details = std::nullopt)
{
    ActivityLog e;
    e.id = id;
    e.module = QStringLiteral("Users");
    e.action = QStringLiteral("Create User");
    e.userName = user;
    e.userRole = role;
    e.details = details;
    e.createdAt = QDateTime::fromSecsSinceEpoch(seconds);
    return e;
}

// A page entry as the list reads it.
ActivityLogListEntry listed(RowId id, qint64 seconds)
{
    return ActivityLogPageModel::displayRow(entry(id, seconds)).entry();
}

struct LineCase {
    const char *name;
    ActivityLog entry;
    QString author;
    QString details;
};

TEST(ActivityLogPageModelTest, EntryLines)
{
    const LineCase cases[] = {
        {"nobody signed in", entry(1, 0), "System", ""},
        {"no role", entry(2, 0, QStringLiteral(" Ana "), QStringLiteral("  ")), "Ana", ""},
        {"name and role", entry(3, 0, QStringLiteral("Ana"), QStringLiteral("Admin"), QStringLiteral(" x ")),
         "Ana · Admin", "x"},
        {"blank details", entry(4, 0, QStringLiteral("Ana"), std::nullopt, QStringLiteral("   ")), "Ana", ""},
        {"details of white space only",
         entry(5, 0, std::nullopt, QStringLiteral("Admin"), QStringLiteral("\t\n ")), "System", ""},
        {"details inside white space",
         entry(6, 0, QStringLiteral("Ana"), std::nullopt, QStringLiteral("\n a b\t")), "Ana", "a b"},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ActivityLogDisplayRow row = ActivityLogPageModel::displayRow(c.entry);
        EXPECT_EQ(row.title(), "Users · Create User");
        EXPECT_EQ(row.author(), c.author);
        EXPECT_EQ(row.details(), c.details);
        // The row height is decided without making the text; both must agree.
        EXPECT_EQ(row.hasDetails(), !c.details.isEmpty());
    }
}

TEST(ActivityLogPageModelTest, DateIsLocalMonthDayYearAndTwentyFourHourTime)
{
    ScopedTimeZone zone("America/Chicago");
    const QDateTime local(QDate(2025, 1, 31), QTime(9, 5));
    EXPECT_EQ(ActivityLogPageModel::displayRow(entry(1, local.toSecsSinceEpoch())).when(), "1/31/2025 09:05");
}

TEST(ActivityLogPageModelTest, PagesAndNewEntriesKeepNewestFirstWithTiesById)
{
    ActivityLogPageModel model;
    model.setFirstPage({listed(5, 100), listed(4, 100), listed(3, 90)});
    EXPECT_FALSE(model.hasMore()) << "fewer than a page: nothing more to read";
    EXPECT_EQ(model.latestId(), 5);
    EXPECT_EQ(model.cursor()->id, 3);
    EXPECT_EQ(model.cursor()->createdAt, 90);

    // Two new entries in the same second, delivered in any order: both on top, higher id first.
    const auto merge = model.mergeNew({entry(6, 200), entry(7, 200), entry(5, 100)});
    EXPECT_FALSE(merge.reordered);
    ASSERT_EQ(merge.onTop.size(), 2);
    EXPECT_EQ(merge.onTop.at(0).id(), 7);
    EXPECT_EQ(merge.onTop.at(1).id(), 6);

    // A clock set back: the entry goes to its place in time, not the top.
    const auto late = model.mergeNew({entry(8, 95)});
    EXPECT_TRUE(late.reordered);
    QList<RowId> ids;
    for (const auto &row : model.rows())
        ids.append(row.id());
    EXPECT_EQ(ids, (QList<RowId>{7, 6, 5, 4, 8, 3}));

    // A page that repeats a row already held adds only what is new.
    const auto added = model.appendPage({listed(3, 90), listed(2, 80)});
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().id(), 2);
}

} // namespace
} // namespace qf::test
