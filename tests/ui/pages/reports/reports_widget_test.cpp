/*
 * Drives the reports page inside the application shell and checks its two tabs, donations and
 * expenses, up to the files their exports write. The fixture pins both the clock and the selected
 * fiscal year to 2026, so file names and log texts come out the same on each run. Tests add their
 * rows before opening the page, then wait until the view's model reports the expected count, since
 * loading and exporting finish later through the event loop. Written reports are then found by
 * name in the test's documents folder and compared line by line.
 */
#include "base/time/clock.h"
#include "data/state/fiscal_year_controller.h"
#include "support/ledger_widget_test.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/export_bar.h"
#include "ui/kit/list_card.h"
#include "ui/pages/reports/donations_report_view.h"
#include "ui/pages/reports/expenses_report_view.h"
#include "ui/pages/reports/reports_page.h"

#include <QDirIterator>
#include <QFile>
#include <QTabBar>
#include <QTableView>

namespace qf::test {
namespace {

class ReportsWidgetTest : public LedgerWidgetTest
{
protected:
    // The fiscal year lives in a process-wide instance that outlasts the test, so the year found
    // here is kept and put back in TearDown. The base SetUp runs first.
    void SetUp() override
    {
        LedgerWidgetTest::SetUp();
        m_previousYear = FiscalYearController::instance().selectedYear();
        FiscalYearController::instance().setYear(2026);
    }
    void TearDown() override
    {
        LedgerWidgetTest::TearDown();
        FiscalYearController::instance().setYear(m_previousYear);
    }

    // A wrong entry page is reported with EXPECT_NE because the fatal ASSERT macros need a
    // function that returns void.
    ReportsPage *openReports()
    {
        FinanceShell *shell = openShellAt(QStringLiteral("Reports"));
        auto *page = qobject_cast<ReportsPage *>(shell->entryPage());
        EXPECT_NE(page, nullptr);
        return page;
    }

    // The lines of a written report in the documents folder.
    QStringList reportLines(const QString &fileName)
    {
        // Subfolders are searched too, so callers need not know where under the documents folder a
        // report goes. A missing or unreadable file gives an empty list, which callers catch by
        // asserting the size before they index into it.
        QDirIterator files(dirs().documentsDir(), {fileName}, QDir::Files, QDirIterator::Subdirectories);
        if (!files.hasNext())
            return {};
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    // Being a member, the clock is already fixed when SetUp runs, and it stays fixed until the
    // fixture is destroyed.
    FixedClockScope m_clock{QDateTime(QDate(2026, 3, 15), QTime(9, 0))};
    int m_previousYear = 0;
};

TEST_F(ReportsWidgetTest, AnEmptyYearDisablesTheExportsAndShowsEmptyCharts)
{
    ReportsPage *page = openReports();
    DonationsReportView *view = page->donationsView();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->exportBar()->button(ReportFormat::Csv)->isEnabled());
    // The export bar itself must refuse to start with nothing to export, not just grey out its
    // button.
    EXPECT_FALSE(view->exportBar()->start(ReportFormat::Pdf));
    EXPECT_FALSE(child<ChartCard>(view, "donationsByMonthChart")->isShowingChart());
    EXPECT_EQ(child<QTabBar>(page, "reportsTabs")->tabText(1), QStringLiteral("Expenses"));
}

TEST_F(ReportsWidgetTest, TheDonationExportHoldsEveryFilteredRowAndIsLogged)
{
    // The amounts run from 1.00 to 60.00 and add up to 60 * 61 / 2 = 1830.00, the total expected
    // in the file.
    for (int i = 0; i < 60; ++i)
        addDonation(1.0 + i, QStringLiteral("General"), 2026);
    // A row of another year. If the year filter let it through, the count would be 61 and the
    // total 2330.00.
    addDonation(500.0, QStringLiteral("General"), 2025);
    ReportsPage *page = openReports();
    DonationsReportView *view = page->donationsView();
    ASSERT_TRUE(waitFor([&] { return view->model().view().count == 60; }));
    // The table holds 50 of the 60 rows, so an export that wrote just the listed rows would fall
    // short below.
    EXPECT_EQ(view->findChild<QTableView *>(QStringLiteral("donationReportsTable"))->model()->rowCount(), 50);

    ExportBar *exports = view->exportBar();
    ASSERT_TRUE(exports->start(ReportFormat::Csv));
    // No events are processed between the start and these checks, so the export is still seen as
    // running.
    EXPECT_TRUE(exports->button(ReportFormat::Csv)->isBusy());
    EXPECT_FALSE(exports->button(ReportFormat::Pdf)->isEnabled());
    EXPECT_FALSE(exports->start(ReportFormat::Csv)); // a second click starts nothing
    ASSERT_TRUE(waitForLog(QStringLiteral("Export CSV|Exported CSV report (2026) - 60 donations|Reports")));
    ASSERT_TRUE(waitFor([&] { return !exports->isExporting(); }));
    EXPECT_TRUE(exports->button(ReportFormat::Pdf)->isEnabled());

    const QStringList lines = reportLines(QStringLiteral("financial_report_2026.csv"));
    // Header, 60 rows, an empty line, the total and the final line feed.
    ASSERT_EQ(lines.size(), 64);
    // Index 0 is the header, 1 to 60 are the rows and 61 is the empty line, which puts the total
    // at 62.
    EXPECT_EQ(lines.at(62), QStringLiteral("\"TOTAL\",\"\",\"\",\"\",\"1830.00\",\"\""));
}

TEST_F(ReportsWidgetTest, AWrittenReportWhoseEntryIsRefusedIsStillCalledSaved)
{
    addDonation(25.0, QStringLiteral("General"), 2026);
    ReportsPage *page = openReports();
    DonationsReportView *view = page->donationsView();
    ASSERT_TRUE(waitFor([&] { return view->model().view().count == 1; }));
    // The trigger makes each insert into the log table fail while the rest of the database keeps
    // working. Waiting for the statement ensures it is in force before the export starts.
    db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                        "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
        .waitForFinished();
    ExportBar *exports = view->exportBar();
    ASSERT_TRUE(exports->start(ReportFormat::Csv));
    ASSERT_TRUE(waitFor([&] { return !exports->isExporting(); }));
    QDirIterator files(dirs().documentsDir(), {QStringLiteral("financial_report_2026.csv")}, QDir::Files,
                       QDirIterator::Subdirectories);
    ASSERT_TRUE(files.hasNext());
    // The iterator returns the path with forward slashes while the message shows the platform's
    // own, so the path is converted before comparing.
    EXPECT_EQ(messageOf(view),
              QStringLiteral("Report saved to %1, but its activity log entry failed: The log "
                             "is full.")
                  .arg(QDir::toNativeSeparators(files.next())));
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_TRUE(exports->button(ReportFormat::Csv)->isEnabled());
}

TEST_F(ReportsWidgetTest, TheExpenseTabListsAHundredAndExportsAll)
{
    const RowId fund = addFund(QStringLiteral("General"));
    for (int i = 0; i < 150; ++i)
        addExpense(fund, 2.0, 2026);
    ReportsPage *page = openReports();
    EXPECT_EQ(page->expensesView(), nullptr); // built when first opened
    page->showTab(1);
    ExpensesReportsPage *view = page->expensesView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return view->model().view().count == 150; }));
    // This table lists 100 rows at most here, against 50 for donations; the model still counts
    // 150.
    EXPECT_EQ(view->findChild<QTableView *>(QStringLiteral("expenseReportsTable"))->model()->rowCount(), 100);

    ASSERT_TRUE(view->exportBar()->start(ReportFormat::Csv));
    ASSERT_TRUE(
        waitForLog(QStringLiteral("Export CSV|Exported expense CSV (2026) - 150 expenses|Expense Reports")));
    const QStringList lines = reportLines(QStringLiteral("expenses_report_2026.csv"));
    // One header, 150 rows, an empty line, the total and the empty text after the last line feed
    // make 154. The total is at index 152, with 150 * 2.00 = 300.00.
    ASSERT_EQ(lines.size(), 154);
    EXPECT_TRUE(lines.at(152).contains(QStringLiteral("\"300.00\"")));
}

} // namespace
} // namespace qf::test
