/*
 * Runs the real dashboard in the shell against a test ledger. The tests write records, wait until
 * the page's figures query delivers, and then read cards, lists and charts through their object
 * names. The clock is fixed and the selected fiscal year is shared by the whole process, so the
 * fixture sets both and puts the year back afterwards. The last test changes that year through the
 * selector and checks that the shell replaces its pages.
 */
#include "base/time/clock.h"
#include "data/state/fiscal_year_controller.h"
#include "support/ledger_widget_test.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/stat_card.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/dashboard/dashboard_cards.h"
#include "ui/pages/dashboard/dashboard_page.h"

#include <QLabel>

namespace qf::test {
namespace {

class DashboardWidgetTest : public LedgerWidgetTest
{
protected:
    void SetUp() override
    {
        LedgerWidgetTest::SetUp();
        // The year lives in a singleton. It is remembered here so that a test choosing another
        // year does not change what later tests start with.
        m_previousYear = FiscalYearController::instance().selectedYear();
        FiscalYearController::instance().setYear(2026);
    }
    void TearDown() override
    {
        // The base goes first, in the reverse order of SetUp, and the shared year is put back
        // after it.
        LedgerWidgetTest::TearDown();
        FiscalYearController::instance().setYear(m_previousYear);
    }

    // Opens the dashboard and returns once its figures have been delivered at least once, so
    // callers read loaded values instead of the state before the first query result. EXPECT is
    // used because gtest's ASSERT macros cannot return from a function that has a result.
    DashboardPage *openDashboard()
    {
        FinanceShell *shell = openShellAt(QStringLiteral("Dashboard"));
        auto *page = qobject_cast<DashboardPage *>(shell->entryPage());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitFor([&] { return page->figuresQuery()->deliveryCount() > 0; }));
        return page;
    }

    static QString card(const DashboardPage *page, DashboardPage::Card key)
    {
        return page->findChild<StatCardRow *>()->card(key)->value();
    }

    // Members are built before SetUp runs, so the date is already fixed when the ledger and the
    // page are set up.
    FixedClockScope m_clock{QDateTime(QDate(2026, 3, 15), QTime(9, 0))};
    int m_previousYear = 0;
};

TEST_F(DashboardWidgetTest, AnEmptyChurchShowsZerosOkAndEmptyCharts)
{
    DashboardPage *page = openDashboard();
    EXPECT_EQ(card(page, DashboardPage::LifetimeCard), QStringLiteral("$0.00"));
    EXPECT_EQ(card(page, DashboardPage::NetBalanceCard), QStringLiteral("$0.00"));
    EXPECT_EQ(child<QLabel>(page, "depositCountValue")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(page, "greetingLabel")->text(), QStringLiteral("Good Morning,"));
    // Each line reads "name|value". With no overspent fund the card shows one reassuring line
    // rather than staying empty.
    EXPECT_EQ(child<DashboardEntriesCard>(page, "fundAlertsCard")->shownLines(),
              QStringList{QStringLiteral("No Negative Funds|OK")});
    EXPECT_EQ(child<DashboardEntriesCard>(page, "topFundsCard")->shownLines(),
              QStringList{QStringLiteral("No fund data for this year.")});
    EXPECT_EQ(child<DashboardActivityCard>(page, "largestDonationsCard")->shownTitles(),
              QStringList{QStringLiteral("No donation records for this year.")});
    EXPECT_FALSE(child<ChartCard>(page, "givingByMonthChart")->isShowingChart());
    EXPECT_FALSE(child<ChartCard>(page, "fundBalancesChart")->isShowingChart());
    EXPECT_EQ(child<AppDropdown>(page, "fiscalYearSelector")->items().size(), 12);
}

TEST_F(DashboardWidgetTest, AWriteRedrawsTheFiguresAndCharts)
{
    const RowId roof = addFund(QStringLiteral("Roof"));
    // Roof has received nothing, so this expense alone puts it at -12.50 and makes it the one
    // alert.
    addExpense(roof, 12.5, 2026);
    addDonation(300.0, QStringLiteral("General"), 2025);
    DashboardPage *page = openDashboard();
    EXPECT_EQ(child<DashboardEntriesCard>(page, "fundAlertsCard")->shownLines(),
              QStringList{QStringLiteral("Roof|$-12.50")});

    // The count is taken before the write. Taken afterwards, it could already include the
    // delivery, and the wait would then look for one more.
    const int before = page->figuresQuery()->deliveryCount();
    addDonation(40.0, QStringLiteral(" Missions"), 2026);
    ASSERT_TRUE(waitForDelivery(page->figuresQuery(), before));
    // Lifetime giving spans the years, 300 + 40. The cards below stay within 2026: 40 given, and
    // 40 - 12.50 = 27.50 net.
    EXPECT_EQ(card(page, DashboardPage::LifetimeCard), QStringLiteral("$340.00"));
    EXPECT_EQ(card(page, DashboardPage::YearGivingCard), QStringLiteral("$40.00"));
    EXPECT_EQ(card(page, DashboardPage::NetBalanceCard), QStringLiteral("$27.50"));
    // The gift was stored with a space before the fund's name, and the list shows the name
    // trimmed.
    EXPECT_EQ(child<DashboardEntriesCard>(page, "topFundsCard")->shownLines(),
              QStringList{QStringLiteral("Missions|$40.00")});
    auto *chart = child<ChartCard>(page, "givingByMonthChart");
    EXPECT_TRUE(chart->isShowingChart());
    EXPECT_TRUE(chart->valuesText().contains(QStringLiteral("Apr: $40.00")))
        << chart->valuesText().toStdString();
    // The chart's text also lists the year before, including months without a gift.
    EXPECT_TRUE(chart->valuesText().contains(QStringLiteral("2025 — Jan: $0.00")))
        << chart->valuesText().toStdString();
}

// A page left open keeps reading the clock: each minute, and with every delivery.
TEST_F(DashboardWidgetTest, TheGreetingAndThisMonthFollowTheClockOnAnOpenPage)
{
    // One second before noon on the last day of March, so the next step of the clock changes both
    // the greeting and the month.
    Clock::setFixed(QDateTime(QDate(2026, 3, 31), QTime(11, 59, 59)));
    addDonation(40.0, QStringLiteral("General")); // 1 April
    DashboardPage *page = openDashboard();
    auto *greeting = child<QLabel>(page, "greetingLabel");
    auto *thisMonth = child<QLabel>(page, "thisMonthValue");
    EXPECT_EQ(greeting->text(), QStringLiteral("Good Morning,"));
    // The gift is dated tomorrow, in a month that has not begun, so it does not count yet.
    EXPECT_EQ(thisMonth->text(), QStringLiteral("$0.00"));

    // Midday of the next month, nothing written: the start of the next minute tells.
    Clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(12, 0)));
    // The page was opened one second before a full minute, so its update is due well within these
    // five seconds.
    EXPECT_TRUE(waitFor([&] { return greeting->text() == QStringLiteral("Good Afternoon,"); }, 5000));
    EXPECT_EQ(thisMonth->text(), QStringLiteral("$40.00"));

    // A delivery redraws with the time it arrives at.
    Clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(18, 0)));
    const int before = page->figuresQuery()->deliveryCount();
    addDonation(2.5, QStringLiteral("General"));
    ASSERT_TRUE(waitForDelivery(page->figuresQuery(), before));
    EXPECT_EQ(greeting->text(), QStringLiteral("Good Evening,"));
    // Both gifts are dated 1 April: 40 + 2.50.
    EXPECT_EQ(thisMonth->text(), QStringLiteral("$42.50"));
}

TEST_F(DashboardWidgetTest, ChoosingAYearRebuildsThisAndTheOtherPagesForIt)
{
    addDonation(75.0, QStringLiteral("General"), 2024);
    DashboardPage *page = openDashboard();
    // The shell is looked up while the first page is still in place, as choosing a year replaces
    // that page.
    FinanceShell *shell = FinanceShell::of(page);
    auto *years = child<AppDropdown>(page, "fiscalYearSelector");
    years->setValue(2024);
    Q_EMIT years->changed(2024); // what choosing an entry in the open list sends

    // The shared year and the shell's page are read without a wait, so both must have changed
    // while the signal was being handled. Only the figures of the new page arrive later, which is
    // why they are waited for.
    EXPECT_EQ(FiscalYearController::instance().selectedYear(), 2024);
    auto *rebuilt = qobject_cast<DashboardPage *>(shell->entryPage());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, page);
    // The new page carries its year in its own model. Comparing pointers alone would not show
    // which year it was built for.
    EXPECT_EQ(rebuilt->model().year(), 2024);
    ASSERT_TRUE(
        waitFor([&] { return card(rebuilt, DashboardPage::YearGivingCard) == QStringLiteral("$75.00"); }));
    EXPECT_EQ(child<QLabel>(rebuilt, "dashboardYearLine")->text(),
              QStringLiteral("Financial dashboard for 2024."));

    // selectEntry takes a position in the list of allowed pages, so the entry is found by its
    // label instead of assuming a fixed place.
    const auto entries = shell->allowedPages();
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].label == QLatin1String("Donations"))
            shell->selectEntry(i);
    // The key joins the page's name and its year, which shows that a page opened later is built
    // for 2024 too.
    EXPECT_EQ(shell->entryPage()->property("pageKey").toString(), QStringLiteral("Donations-2024"));
}

} // namespace
} // namespace qf::test
