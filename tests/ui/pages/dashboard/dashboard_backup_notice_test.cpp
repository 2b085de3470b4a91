/*
 * Checks the dashboard's notice about a failed automatic backup, both for a failure that stands
 * before the page opens and for changes while it is shown. No backup runs here: the test writes
 * the outcome into the shared AutomaticBackupStatus, and the page's label has to follow it.
 */
#include "data/backups/automatic_backups.h"
#include "support/widget_test.h"
#include "ui/pages/dashboard/dashboard_page.h"

#include <QLabel>

namespace qf::test {
namespace {

class DashboardBackupNoticeTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        // The status is a singleton that outlives the test, so a failure left in it would appear
        // on a dashboard opened by a later test.
        AutomaticBackupStatus::instance().clear();
        WidgetTest::TearDown();
    }
};

TEST_F(DashboardBackupNoticeTest, AFailedAutomaticBackupShowsWhileItStandsAndGoesOnceOneWorks)
{
    AutomaticBackupStatus::instance().setFailure(QStringLiteral("Could not create the folder /media/usb."));
    FinanceShell *shell = openShellAt(QStringLiteral("Dashboard"), QStringLiteral("Treasurer"));
    auto *page = qobject_cast<DashboardPage *>(shell->entryPage());
    ASSERT_NE(page, nullptr);
    auto *notice = child<QLabel>(page, "automaticBackupFailure");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(),
              QStringLiteral("The automatic backup failed: Could not create the folder /media/usb."));
    EXPECT_EQ(notice->accessibleName(), notice->text());
    QTest::qWait(100);
    shell->window()->grab().save(QStringLiteral("/tmp/dashboard_automatic_backup_failure.png"));

    // The daily backup runs after the dashboard has opened: its outcome
    // reaches the page that is already shown.
    AutomaticBackupStatus::instance().clear();
    // No wait stands between the change and the check, so the label must have followed by the time
    // clear() returns.
    EXPECT_FALSE(notice->isVisible());
    AutomaticBackupStatus::instance().setFailure(QStringLiteral("No space left on device"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("The automatic backup failed: No space left on device"));
}

} // namespace
} // namespace qf::test
