/*
 * Drives the budget page as a user would, against a real ledger database with the clock held at 20
 * May 2026. Each test stores its data first, opens the page and waits for loading to end, then
 * works through dialogs, buttons or page methods. Saves, copies and exports finish asynchronously,
 * so the tests wait for a visible result before they check table rows, files and the number of
 * activity log entries. The fixture supplies one donation category and two funds that the tests
 * share.
 */
#include "base/time/clock.h"
#include "data/backups/app_paths.h"
#include "data/stores/budget_store.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/list_card.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/budget/budget_dialogs.h"
#include "ui/pages/budget/budget_page.h"
#include "ui/pages/budget/budget_table_models.h"

#include "support/ledger_widget_test.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <future>

namespace qf {
namespace test {
// Gives an empty array when the file can't be opened, so a missing report fails the text
// comparison that follows.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace test
namespace {

class BudgetPageTest : public test::LedgerWidgetTest
{
protected:
    void SetUp() override
    {
        LedgerWidgetTest::SetUp();
        // The page picks its opening month from the current date, so with this date the year 2026
        // opens on May. The setting is static and outlives the fixture unless it is reset.
        Clock::setFixed(QDateTime(QDate(2026, 5, 20), QTime(9, 0)));
        CategoriesCompanion tithes;
        tithes.name = QStringLiteral("Tithes");
        // Waits for the insert to finish, because the id is needed by the donations and has to
        // exist before a page loads.
        m_tithes = FundCategoryStore(db()).insertCategory(tithes).result();
        addFund(QStringLiteral("General"));
        addFund(QStringLiteral("Building"));
    }
    void TearDown() override
    {
        // Gives later tests the real time again.
        Clock::reset();
        LedgerWidgetTest::TearDown();
    }
    BudgetPage *showPage()
    {
        auto *page = new BudgetPage(2026);
        page->resize(1440, 1000);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        return page;
    }
    template <typename T> static T *waitForChild(QWidget *parent)
    {
        // Events are processed while waiting, so a dialog that opens after an asynchronous read is
        // found too. On a timeout the result is null, which callers have to check before using it.
        T *found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = parent->findChild<T *>()) != nullptr; });
        return found;
    }
    qint64 activityCount()
    {
        // Reads the table itself, so the count shows what was stored, whatever the page displays.
        return db()
            .customSelect(QStringLiteral("SELECT COUNT(*) FROM activity_logs"))
            .result()[0][0]
            .toLongLong();
    }
    RowId m_tithes = 0;
};

TEST_F(BudgetPageTest, AddsALineByDialogAndComparesItWithTheBooks)
{
    addDonation(250.0, QStringLiteral("General"), 2026, m_tithes); // 1 April
    addDonation(40.0, QStringLiteral("General"));                  // no category
    BudgetPage *page = showPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->month(), 5);
    page->openAddDialog();
    auto *dialog = waitForChild<BudgetLineDialog>(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->categoryField()->shownText(), QStringLiteral("Tithes"));
    // Text that is no number is refused at once in the dialog; the error is there right after the
    // click, with no wait.
    dialog->yearlyField()->setText(QStringLiteral("abc"));
    dialog->saveButton()->click();
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Enter an amount, such as 1200.00."));
    screenshot(dialog, QStringLiteral("budget_line_dialog"));
    dialog->yearlyField()->setText(QStringLiteral("1200"));
    dialog->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->linesModel()->rowCount() == 1; }));
    // The gifts added at the start leave no entry here; the one counted comes from saving the
    // line.
    EXPECT_EQ(activityCount(), 1);
    // Watches the model from here on and aborts if a later change, such as the switch to April,
    // breaks the rules for item models.
    QAbstractItemModelTester tester(page->actualModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);

    const BudgetLineRow *line = page->linesModel()->rowAt(0);
    EXPECT_EQ(line->fundText, QStringLiteral("All Funds"));
    EXPECT_EQ(line->monthlyText, QStringLiteral("$100.00 a month"));
    EXPECT_EQ(child<StatCard>(page, "incomeBudgetCard")->value(), QStringLiteral("$1200.00"));
    // May: nothing given in the month; 250 of 500 budgeted January to May.
    // The gift without a category is listed as unbudgeted.
    const auto rowNamed = [&](const QString &name) -> const BudgetActualRow * {
        // Searches by shown text because row positions shift as lines and totals are added. The
        // pointer belongs to the model's present rows, so look it up again after a change.
        for (int r = 0; r < page->actualModel()->rowCount(); ++r)
            if (page->actualModel()->rowAt(r)->lineText == name)
                return page->actualModel()->rowAt(r);
        return nullptr;
    };
    // A Tithes row can exist before the new line is counted, since the gift alone produces an
    // unbudgeted one. Waiting for the budgeted flag makes sure the comparison has taken in the new
    // line; waiting for the name would not.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const BudgetActualRow *row = rowNamed(QStringLiteral("Tithes"));
        return row && row->budgeted;
    }));
    const BudgetActualRow *tithes = rowNamed(QStringLiteral("Tithes"));
    ASSERT_NE(tithes, nullptr);
    EXPECT_EQ(tithes->monthBudget, QStringLiteral("$100.00"));
    EXPECT_EQ(tithes->monthActual, QStringLiteral("$0.00"));
    EXPECT_EQ(tithes->yearBudget, QStringLiteral("$500.00"));
    EXPECT_EQ(tithes->yearActual, QStringLiteral("$250.00"));
    EXPECT_EQ(tithes->yearPercent, QStringLiteral("50.0%"));
    // For income the flag means falling short: 250 of 500 is 50.0%, which is unfavourable although
    // nothing was exceeded.
    EXPECT_TRUE(tithes->yearOver);
    EXPECT_EQ(rowNamed(QStringLiteral("Uncategorized"))->secondaryText,
              QStringLiteral("Income \u00B7 Unbudgeted"));
    // Both gifts count, 250 + 40 = 290, including the one without a category.
    EXPECT_EQ(rowNamed(QStringLiteral("Total Income"))->yearActual, QStringLiteral("$290.00"));
    // No expense is budgeted, so the net budget equals the income budget of five months at
    // $100.00.
    EXPECT_EQ(rowNamed(QStringLiteral("Net"))->yearBudget, QStringLiteral("$500.00"));

    // The checks below follow without a wait, so the change of month has to take effect within
    // this call. The chart then ends at April, where both gifts fall.
    page->setMonth(4);
    EXPECT_TRUE(page->chart()->isShowingChart());
    EXPECT_TRUE(page->chart()->valuesText().contains(
        QStringLiteral("Income actual — Jan: $0.00, Feb: $0.00, Mar: $0.00, Apr: $290.00")))
        << page->chart()->valuesText().toStdString();
    EXPECT_EQ(rowNamed(QStringLiteral("Tithes"))->monthActual, QStringLiteral("$250.00"));
    screenshot(page, QStringLiteral("budget_page"));

    // A second line for the same category and fund is refused in the dialog.
    page->openAddDialog();
    auto *again = waitForChild<BudgetLineDialog>(page);
    ASSERT_NE(again, nullptr);
    again->entryField()->setValue(QStringLiteral("Twelve monthly figures"));
    // Announces the choice explicitly so that whatever listens to the field reacts before a
    // monthly figure is typed.
    Q_EMIT again->entryField()->changed(again->entryField()->value());
    again->monthField(1)->setText(QStringLiteral("10"));
    again->saveButton()->click();
    // The duplicate is found when the line is saved, not when the text is checked, so this error
    // arrives later and needs a wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again->errorText().isEmpty(); }));
    EXPECT_EQ(again->errorText(),
              QStringLiteral("Could not add budget line: The 2026 budget already has a line for Tithes."));
    // A refused line must leave no log entry; the count still stands at the first save.
    EXPECT_EQ(activityCount(), 1);
    again->reject();
}

TEST_F(BudgetPageTest, CopiesLastYearsLinesRaisedAndCannotBeClosedWhileCopying)
{
    BudgetLine last;
    last.fiscalYear = 2025;
    last.kind = BudgetKind::Income;
    last.category = QStringLiteral("Tithes");
    last.annualAmount = 1000.0;
    // The source year has to be stored before the page opens and the copy reads it.
    BudgetStore(db()).saveBudgetLine(last).waitForFinished();
    BudgetPage *page = showPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    page->openCopyDialog();
    auto *dialog = waitForChild<CopyBudgetDialog>(page);
    ASSERT_NE(dialog, nullptr);
    // Just below the lower limit: -100 would turn 1000.00 into 1000 x (1 - 1) = 0.
    dialog->percentField()->setText(QStringLiteral("-100"));
    dialog->saveButton()->click();
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Enter a percentage between -99 and 1000, such as 3."));
    dialog->percentField()->setText(QStringLiteral("3"));
    screenshot(dialog, QStringLiteral("copy_budget_dialog"));
    // The database thread waits until the dialog was asked to close, so the
    // copy is still running then however fast the thread is.
    std::promise<void> release;
    // The job is queued before the click, so it holds up the copy behind it. A shared future is
    // used because it can be copied along with the lambda. The time limit lets the thread go on
    // even if the release never comes.
    QFuture<int> held = db().run<int>([wait = release.get_future().share()](DbContext &) {
        wait.wait_for(std::chrono::seconds(20));
        return 0;
    });
    dialog->saveButton()->click();
    ASSERT_TRUE(dialog->isSaving());
    EXPECT_FALSE(child<QPushButton>(dialog, "copyBudgetDialogCancel")->isEnabled());
    // Closing is attempted directly as well, since the disabled Cancel button alone would not stop
    // a call to reject.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    // Release the thread only after the checks above, or the copy could finish before they run.
    release.set_value();
    held.waitForFinished();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->linesModel()->rowCount() == 1; }));
    // 1000.00 raised by 3 percent, stored under 2026, the year of the page.
    EXPECT_EQ(page->linesModel()->rowAt(0)->line.annualAmount, 1030.0);
    EXPECT_EQ(page->linesModel()->rowAt(0)->line.fiscalYear, 2026);
    EXPECT_EQ(activityCount(), 1);
}

TEST_F(BudgetPageTest, ExportsTheReportsIntoTheReportsFolderAndLogsThem)
{
    addDonation(250.0, QStringLiteral("General"), 2026, m_tithes);
    BudgetPage *page = showPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    // April decides the file names and the period: the comparison is named 2026_04, and the fund
    // balances run from 1 January to 30 April.
    page->setMonth(4);
    page->exportReport(ReportFormat::Csv);
    page->exportFundBalances(ReportFormat::Csv);
    // Both exports are started without waiting in between. Two log entries are the sign that both
    // are done, so the files are read only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activityCount() == 2; }));
    const QString reports = AppPaths::reportsDirectory();
    const QString budget =
        QString::fromUtf8(test::readFile(reports + QStringLiteral("/budget_vs_actual_2026_04.csv")));
    // The category has a gift but no budget line, so it is marked in its name and shows 0.00
    // against 250.00.
    EXPECT_TRUE(budget.contains(QStringLiteral("\"Tithes (unbudgeted)\",\"0.00\",\"250.00\"")));
    const QString balances = QString::fromUtf8(
        test::readFile(reports + QStringLiteral("/fund_balances_2026-01-01_2026-04-30.csv")));
    // The single gift appears twice in the General row, and the other two figures stay at 0.00.
    EXPECT_TRUE(balances.contains(QStringLiteral("\"General\",\"0.00\",\"250.00\",\"0.00\",\"250.00\"")));
}

TEST_F(BudgetPageTest, ASecondClickWhileTheReportIsWrittenStartsNothing)
{
    BudgetPage *page = showPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    auto *csv = child<BusyButton>(page, "budgetExportCSVButton");
    csv->click();
    // Checked without letting events run, so the busy state has to be set within the click. The
    // PDF button is blocked too, as one export runs at a time.
    EXPECT_TRUE(csv->isBusy());
    EXPECT_FALSE(child<QPushButton>(page, "budgetExportPDFButton")->isEnabled());
    csv->click();
    // Bypasses the button, so the page itself has to turn away a second export as well.
    page->exportReport(ReportFormat::Csv);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !csv->isBusy(); }));
    EXPECT_EQ(csv->text(), QStringLiteral("Export CSV"));
    EXPECT_TRUE(child<QPushButton>(page, "budgetExportPDFButton")->isEnabled());
    // Three attempts were made and one entry was written, so the two made while busy started
    // nothing.
    EXPECT_EQ(activityCount(), 1);
}

} // namespace
} // namespace qf
