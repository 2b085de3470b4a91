/*
 * Opens the activity log page against a test database and checks what its table holds. Rows go
 * into activity_logs by SQL or through the store, then the page is opened and its first read
 * awaited, so the checks start from a loaded model. Later pages come from moving the scroll bar to
 * its end while the event loop runs. The order is newest time first, then higher id first, and
 * several tests use timestamps that tie or run backwards to strain it.
 */
#include "ui/pages/auth/auth_widget_fixture.h"

#include "data/activity/activity_log_service.h"
#include "data/database/app_database_jobs.h"
#include "data/stores/user_activity_store.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/list_card.h"
#include "ui/pages/activity_log/activity_log_page.h"
#include "ui/pages/activity_log/activity_log_table_model.h"

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace qf::test {
namespace {

class ActivityLogPageTest : public AuthWidgetTest
{
protected:
    // Three entries in a row share a second, since i / 3 drops the remainder: with 450 entries,
    // numbers 447, 448 and 449 all fall on firstSecond + 149. Time alone can't order them, so the
    // id has to decide. No user name is set, which the page shows as "System".
    void addEntries(int count, qint64 firstSecond = 1'700'000'000)
    {
        db().run<void>([count, firstSecond](DbContext &c) {
                for (int i = 0; i < count; ++i) {
                    c.execute(
                        QStringLiteral("INSERT INTO activity_logs (module, action, details, created_at) "
                                       "VALUES ('Donations', 'Add Donation', ?, ?)"),
                        {QStringLiteral("entry %1").arg(i), firstSecond + i / 3});
                }
            })
            .waitForFinished();
    }

    ActivityLogPage *openPage()
    {
        auto *page = show(new ActivityLogPage);
        // Without this wait a test would count rows before the first read has come back.
        EXPECT_TRUE(waitFor([&] { return page->pageModel().isLoaded(); }));
        return page;
    }
};

TEST_F(ActivityLogPageTest, EmptyLogSaysSo)
{
    ActivityLogPage *page = openPage();
    EXPECT_EQ(page->tableModel()->rowCount(), 0);
    EXPECT_TRUE(page->list()->emptyState()->isVisible());
    EXPECT_EQ(page->list()->emptyState()->title(), "No activity logs found.");
}

TEST_F(ActivityLogPageTest, ReadsTheNewestPageThenMoreOnScroll)
{
    addEntries(450);
    ActivityLogPage *page = openPage();
    QAbstractItemModelTester tester(page->tableModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(page->tableModel()->rowCount(), 200);
    EXPECT_EQ(page->tableModel()->rowAt(0)->details(), "entry 449");
    EXPECT_EQ(page->tableModel()->rowAt(0)->author(), "System");

    QScrollBar *bar = page->list()->table()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitFor([&] { return page->tableModel()->rowCount() == 400; }));
    QCoreApplication::processEvents();
    // The events handled above let the table stretch its scroll range over the new rows. With the
    // old maximum the bar would already stand at its end, and setting the same value again signals
    // nothing, so the last 50 rows would not be asked for.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitFor([&] { return page->tableModel()->rowCount() == 450; }))
        << bar->value() << " of " << bar->maximum() << ", loading " << page->isLoading();
    EXPECT_FALSE(page->pageModel().hasMore());
    // Newest first throughout, ties in time by id.
    for (int row = 1; row < page->tableModel()->rowCount(); ++row)
        ASSERT_TRUE(ActivityLogPageModel::isNewer(*page->tableModel()->rowAt(row - 1),
                                                  *page->tableModel()->rowAt(row)))
            << "row " << row;
}

// The list's own read walks the log as the full rows do (pages of four over
// seconds shared by three entries), with absent texts kept absent.
TEST_F(ActivityLogPageTest, ListPagesHoldTheSameEntriesAsFullRows)
{
    // Read newest first, these ten and Ana's entry come as Ana, 9, 8, 7, then 6, 5, 4, 3, then 2,
    // 1, 0. The first cut falls between 7 and 6, which share a second, so the next page is right
    // only if the cursor compares ids as well as times.
    addEntries(10);
    db().run<void>([](DbContext &c) {
            // Falls in the same second as entry 9 and wins by its higher id. The role is an empty
            // text and the details are NULL, so both kinds of nothing go through the two reads.
            c.execute(
                QStringLiteral("INSERT INTO activity_logs (user_id, user_name, user_role, module, action, "
                               "details, created_at) VALUES (1, 'Ana', '', 'Users', 'Edit User', NULL, ?)"),
                {1'700'000'003});
        })
        .waitForFinished();
    const UserActivityStore store(db());
    QList<ActivityLog> full;
    for (std::optional<ActivityLog> after;;) {
        const QList<ActivityLog> page = store.getActivityLogPage(after, 4).result();
        full += page;
        if (page.size() < 4)
            break;
        after = page.last();
    }
    QList<ActivityLogListEntry> listed;
    for (std::optional<ActivityLogListEntry> after;;) {
        const QList<ActivityLogListEntry> page = store.getActivityLogListPage(after, 4).result();
        listed += page;
        if (page.size() < 4)
            break;
        after = page.last();
    }
    ASSERT_EQ(full.size(), 11);
    ASSERT_EQ(listed.size(), full.size());
    for (qsizetype i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(i);
        const ActivityLog &expected = full.at(i);
        const ActivityLogListEntry &entry = listed.at(i);
        EXPECT_EQ(entry.id, expected.id);
        EXPECT_EQ(entry.createdAt, expected.createdAt.toSecsSinceEpoch());
        EXPECT_EQ(entry.userName, expected.userName);
        EXPECT_EQ(entry.userRole, expected.userRole);
        EXPECT_EQ(entry.module, expected.module);
        EXPECT_EQ(entry.action, expected.action);
        EXPECT_EQ(entry.details, expected.details);
    }
    // An absent role would fail here: an optional without a value never equals a QString, whereas
    // one holding an empty text equals QString().
    EXPECT_EQ(listed.first().userRole, QString()) << "an empty role is not an absent one";
    EXPECT_EQ(listed.at(1).userName, std::nullopt);
}

// An entry dated before everything read (the computer's clock set back),
// written before the page opens or while it is open: scrolling to the end
// still shows every entry exactly once, newest first.
TEST_F(ActivityLogPageTest, AnEntryOlderThanThePagesReadMakesNoLaterPageSkipEntries)
{
    for (const bool writtenWhileOpen : {false, true}) {
        SCOPED_TRACE(writtenWhileOpen ? "written while open" : "written before");
        db().customStatement(QStringLiteral("DELETE FROM activity_logs")).waitForFinished();
        addEntries(450);
        // This entry gets the highest id but the earliest time, so the two orders disagree.
        const auto writeOldEntry = [this] {
            ActivityLogsCompanion entry;
            entry.module = QStringLiteral("Settings");
            entry.action = QStringLiteral("Update Settings");
            entry.details = OptionalText(QStringLiteral("clock set back"));
            entry.createdAt = QDateTime::fromSecsSinceEpoch(1'600'000'000);
            return UserActivityStore(db()).insertActivityLog(entry).result();
        };
        RowId old = writtenWhileOpen ? 0 : writeOldEntry();
        ActivityLogPage *page = openPage();
        ASSERT_EQ(page->tableModel()->rowCount(), ActivityLogPageModel::kPageSize);
        if (writtenWhileOpen)
            old = writeOldEntry();
        // The old entry is number 451 by time and not among the rows read so far, so latestId()
        // can't come from those rows alone. Waiting for it makes sure that the page knows of the
        // entry before any scrolling.
        ASSERT_TRUE(waitFor([&] { return page->pageModel().latestId() == old; }));

        QScrollBar *bar = page->list()->table()->verticalScrollBar();
        // Each poll pushes the bar to its current end, but not during a read, until nothing is
        // left and no read is running.
        ASSERT_TRUE(waitFor([&] {
            if (!page->isLoading())
                bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            return !page->pageModel().hasMore() && !page->isLoading();
        }));
        ActivityLogTableModel *model = page->tableModel();
        // As many distinct ids as rows means no entry was read twice, and 451 of them means none
        // was skipped.
        QSet<RowId> ids;
        for (int row = 0; row < model->rowCount(); ++row) {
            ids.insert(model->rowAt(row)->id());
            if (row > 0) {
                ASSERT_TRUE(ActivityLogPageModel::isNewer(*model->rowAt(row - 1), *model->rowAt(row))) << row;
            }
        }
        EXPECT_EQ(model->rowCount(), 451);
        EXPECT_EQ(ids.size(), 451) << "each entry once";
        EXPECT_EQ(model->rowAt(model->rowCount() - 1)->id(), old) << "the oldest comes last";
        // Gone before the next pass empties the table, so no page from this pass is still watching
        // it.
        delete page;
    }
}

// The row cuts long lines; the tooltip holds the entry whole, and typed
// texts stay text.
TEST_F(ActivityLogPageTest, TooltipHoldsTheWholeEntry)
{
    QString details = QStringLiteral("Updated donor <b>Ruth & Boaz</b>:");
    for (int i = 0; i < 40; ++i)
        details += QStringLiteral(" field%1 changed").arg(i);
    ActivityLogsCompanion entry;
    entry.module = QStringLiteral("Donors");
    entry.action = QStringLiteral("Edit Donor");
    entry.userName = OptionalText(QStringLiteral("Ana Pérez"));
    entry.userRole = OptionalText(QStringLiteral("Treasurer"));
    entry.details = OptionalText(QStringLiteral("  ") + details + QStringLiteral("\n"));
    entry.createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    UserActivityStore(db()).insertActivityLog(entry).waitForFinished();
    ActivityLogPage *page = openPage();
    ASSERT_EQ(page->tableModel()->rowCount(), 1);

    QTableView *table = page->list()->table();
    const QModelIndex index = page->tableModel()->index(0, ActivityLogTableModel::Entry);
    const QString tip = index.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(Qt::mightBeRichText(tip)) << "rich text wraps instead of running off the screen";
    // Turning the tooltip back into plain text gives the typed bold tag and the ampersand again
    // only if they were escaped; a real tag would vanish here.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(tip).toPlainText(),
              QStringLiteral("Donors · Edit Donor\nAna Pérez · Treasurer\n") + details);

    const QPoint at = table->visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), tip);
}

TEST_F(ActivityLogPageTest, NewEntryIsInsertedOnTopWithoutReset)
{
    addEntries(3);
    const User ana = addUser(QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("Treasurer"), true,
                             std::nullopt, QStringLiteral("Ana Pérez"));
    ActivityLogPage *page = openPage();
    ASSERT_EQ(page->tableModel()->rowCount(), 3);
    int resets = 0;
    int inserted = 0;
    // Connected after the first read, so the rows it brought are not counted.
    QObject::connect(page->tableModel(), &QAbstractItemModel::modelReset, page, [&] { ++resets; });
    QObject::connect(page->tableModel(), &QAbstractItemModel::rowsInserted, page,
                     [&](const QModelIndex &, int first, int last) { inserted += last - first + 1; });

    // The log call below passes no user, so the name and role in the new row come from this
    // session.
    CurrentUserSession::instance().setCurrentUser(ana);
    // Stamped with the present time, which is later than the seconds used above and puts the entry
    // on top. Its details are blanks, and the row is expected to show none.
    ActivityLogService::log(QStringLiteral("Export"), QStringLiteral("  "), QStringLiteral("Reports"))
        .waitForFinished();
    ASSERT_TRUE(waitFor([&] { return page->tableModel()->rowCount() == 4; }));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 1);
    const ActivityLogDisplayRow *top = page->tableModel()->rowAt(0);
    EXPECT_EQ(top->title(), "Reports · Export");
    EXPECT_EQ(top->author(), "Ana Pérez · Treasurer");
    EXPECT_TRUE(top->details().isEmpty());
}

} // namespace
} // namespace qf::test
