/*
 * Checks how pledges and the gifts toward them become rows, totals, percentages and statuses. The
 * first test calls the model's build function directly with handmade progress figures, so each sum
 * can be worked out by hand. The second runs the whole page over a test ledger: it adds a pledge
 * through the dialog, then a gift, and filters the result. Saving and reloading finish in the
 * event loop, so that test waits for the table to change before it reads rows or cards.
 */
#include "base/time/clock.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/list_card.h"
#include "ui/kit/pledge_dialog.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/pledges/pledges_page.h"
#include "ui/pages/pledges/pledges_table_model.h"

#include "support/ledger_widget_test.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>

namespace qf {
namespace {

// Amounts are given in cents, so the expected totals come from whole numbers; 15013 stands for
// $150.13.
PledgeProgress progress(const char *donor, const char *fund, qint64 pledged, qint64 given, qint64 gifts)
{
    PledgeProgress p;
    // Hashed from donor and fund, so two entries with the same pair would share an id; the list
    // below uses each pair once.
    p.pledge.id = qHash(QString::fromLatin1(donor) + fund);
    p.pledge.fund = QString::fromLatin1(fund);
    // The pledge itself holds dollars: 50000 cents become 500.0.
    p.pledge.amount = pledged / 100.0;
    p.donorName = QString::fromLatin1(donor);
    p.pledgedCents = pledged;
    p.givenCents = given;
    p.giftCount = gifts;
    return p;
}

// The five pledges cover each status and both extremes: part given, over-given, nothing given, a
// refund alone, and one cent short.
TEST(PledgesPageModelTest, FiltersByFundAndStatusAndTotalsWhatIsShown)
{
    const QList<PledgeProgress> pledges = {
        progress("Ada", "General", 50000, 15013, 3), progress("Ben", "Building", 10000, 15000, 1),
        progress("Cy", "Building", 4000, 0, 0), progress("Di", "General", 10000, -500, 1), // a refund only
        progress("Ed", "General", 10000, 9999, 2)};
    struct Case {
        const char *fund;
        const char *status;
        int rows;
        const char *pledged, *given, *remaining, *met;
    };
    // Remaining is summed pledge by pledge, with over-giving cut off at zero, so it is not pledged
    // minus given. For all funds it is 349.87 + 0 + 40.00 + 105.00 + 0.01 = 494.88, while 840.00 -
    // 395.12 would be 444.88: the $50.00 Ben gave too much does not lower what others owe. The
    // refund raises its own remainder from 100.00 to 105.00.
    const QList<Case> cases = {
        {"All Funds", "All Statuses", 5, "$840.00", "$395.12", "$494.88", "1 of 5"},
        {"Building", "All Statuses", 2, "$140.00", "$150.00", "$40.00", "1 of 2"},
        {"General", "Behind", 3, "$700.00", "$245.12", "$454.88", "0 of 3"},
        {"All Funds", "No gifts yet", 1, "$40.00", "$0.00", "$40.00", "0 of 1"},
        {"Missions", "Met", 0, "$0.00", "$0.00", "$0.00", "0 of 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.fund) + " / " + c.status);
        const PledgesView view = PledgesPageModel::build(pledges, c.fund, c.status);
        EXPECT_EQ(view.rows->size(), c.rows);
        EXPECT_EQ(view.totalPledged, c.pledged);
        EXPECT_EQ(view.totalGiven, c.given);
        EXPECT_EQ(view.totalRemaining, c.remaining);
        EXPECT_EQ(view.metText, c.met);
    }
    // Empty filters act like "All Funds" and "All Statuses", and the rows keep the input order,
    // which the indexes below rely on. The fund options come sorted and without repeats, although
    // General comes first in the input.
    const PledgesView all = PledgesPageModel::build(pledges, {}, {});
    EXPECT_EQ(all.fundOptions, (QStringList{"All Funds", "Building", "General"}));
    // 99.99 % is shown as 99 %, a refund as an empty bar, over-giving as a full one.
    EXPECT_EQ(all.rows->at(4).percentText, QStringLiteral("99%"));
    EXPECT_EQ(all.rows->at(3).percentText, QStringLiteral("0%"));
    // The refund counts as a gift, so this row is "Behind" and not "No gifts yet", though its
    // given sum is below zero.
    EXPECT_EQ(all.rows->at(3).statusText, QStringLiteral("Behind"));
    EXPECT_EQ(all.rows->at(1).percentText, QStringLiteral("100%"));
    // $150.00 against a pledge of $100.00 shows nothing remaining, not -$50.00.
    EXPECT_EQ(all.rows->at(1).remainingText, QStringLiteral("$0.00"));
    // The two titles tell an empty year from a filter that hides everything.
    EXPECT_EQ(PledgesPageModel::build({}, {}, {}).emptyTitle,
              QStringLiteral("No pledges for this year yet."));
    EXPECT_EQ(PledgesPageModel::build(pledges, "Missions", {}).emptyTitle,
              QStringLiteral("No pledges match the filters."));
}

class PledgesPageTest : public test::LedgerWidgetTest
{
protected:
    PledgesPage *showPage()
    {
        auto *page = new PledgesPage(2026);
        page->resize(1440, 900);
        page->show();
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function that returns
        // void. A timeout is recorded as a failure and the page is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        // Waits until the first load is over, so tests may read the view as soon as they get the
        // page.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
        return page;
    }
};

TEST_F(PledgesPageTest, AddsAPledgeAndShowsItsProgress)
{
    addFund(QStringLiteral("General"));
    addFund(QStringLiteral("Building"));
    addDonation(300.0, QStringLiteral("General"));
    addDonation(80.0, QStringLiteral("General"), 2025); // last year: not toward this pledge
    PledgesPage *page = showPage();
    // Attached before the first row exists, so it watches that insert and the later updates; Fatal
    // stops the run at the first broken model rule.
    QAbstractItemModelTester tester(page->tableModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Gifts alone make no row; a pledge is needed.
    EXPECT_TRUE(page->view().rows->isEmpty());

    page->openAddDialog();
    PledgeDialog *dialog = nullptr;
    // The dialog is polled for, as it need not exist yet when openAddDialog returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = page->findChild<PledgeDialog *>()) != nullptr; }));
    // Saving with no donor chosen must leave the dialog open with its error, since the same dialog
    // is filled in and saved next.
    dialog->saveButton()->click();
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Select the donor who pledged."));
    ASSERT_EQ(dialog->donorField()->donors().size(), 1);
    dialog->donorField()->setSelectedDonor(dialog->donorField()->donors().first());
    dialog->fundField()->setValue(QStringLiteral("General"));
    dialog->amountField()->setText(QStringLiteral("1200"));
    dialog->frequencyField()->setValue(QStringLiteral("Monthly"));
    dialog->saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->tableModel()->rowCount() == 1; }));
    const PledgeRow *row = page->tableModel()->rowAt(0);
    EXPECT_EQ(row->donorText, QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(row->frequencyText, QStringLiteral("Monthly"));
    // $300.00 of $1,200.00 is 25 %, with $900.00 left. Counting the $80.00 of 2025 would give
    // $380.00. "Monthly" does not multiply the amount: 1200 is the whole pledge.
    EXPECT_EQ(row->givenText, QStringLiteral("$300.00"));
    EXPECT_EQ(row->remainingText, QStringLiteral("$900.00"));
    EXPECT_EQ(row->percentText, QStringLiteral("25%"));
    EXPECT_EQ(child<StatCard>(page, "pledgesMetCard")->value(), QStringLiteral("0 of 1"));

    // A gift made now moves the bar without a reload.
    addDonation(900.0, QStringLiteral("General"));
    // 300 + 900 is exactly the 1200 pledged, so reaching the amount is enough for "Met".
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->tableModel()->rowAt(0)->statusText == QStringLiteral("Met"); }));
    EXPECT_EQ(child<StatCard>(page, "pledgesMetCard")->value(), QStringLiteral("1 of 1"));
    screenshot(page, QStringLiteral("pledges_page"));

    // The pledge is met by now, so "Behind" hides it. Filters apply within the call, which is why
    // no wait follows.
    page->setFilters(QStringLiteral("General"), QStringLiteral("Behind"));
    EXPECT_EQ(page->tableModel()->rowCount(), 0);
    EXPECT_EQ(page->listCard()->emptyState()->title(), QStringLiteral("No pledges match the filters."));
    page->setFilters(QStringLiteral("All Funds"), QStringLiteral("All Statuses"));
    EXPECT_EQ(page->tableModel()->rowCount(), 1);
}

} // namespace
} // namespace qf
