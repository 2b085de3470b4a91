/*
 * Drives the opening balance dialog through its widgets and checks the outcome in the ledger
 * database and the activity log. One test opens the dialog from the funds page and follows a
 * balance from a refused text through saving and reopening to clearing. The other builds the
 * dialog directly and holds the database thread, to look at the dialog during a save and after its
 * failure. Results arrive through futures and the event loop, so the tests wait for a state before
 * they check it.
 */
#include "data/stores/balance_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/app_dropdown.h"
#include "ui/pages/funds/funds_page.h"
#include "ui/pages/funds/opening_balance_dialog.h"

#include "support/ledger_widget_test.h"
#include "support/log_refusal.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <future>

namespace qf {
namespace {

class OpeningBalanceDialogTest : public test::LedgerWidgetTest
{
};

TEST_F(OpeningBalanceDialogTest, SetsChangesAndClearsAFundsOpeningBalanceAndLogsEach)
{
    addFund(QStringLiteral("General"));
    const RowId building = addFund(QStringLiteral("Building"));
    // The $60 gift is from 2025, before the opening balance date set below. So the balance reads
    // 48000, not 48060, and goes back to 60 once the opening balance is cleared.
    addDonation(60.0, QStringLiteral("Building"), 2025);
    auto *page = new FundsPage(2026);
    page->resize(1200, 800);
    page->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    child<QPushButton>(page, "openingBalancesButton")->click();
    OpeningBalanceDialog *dialog = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (dialog = page->findChild<OpeningBalanceDialog *>()) != nullptr; }));
    dialog->fundField()->setValue(building);
    Q_EMIT dialog->fundField()->changed(building);
    EXPECT_FALSE(dialog->clearButton()->isEnabled());
    dialog->amountField()->setText(QStringLiteral("48,000"));
    dialog->saveButton()->click();
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Enter the amount the fund held, such as 48000.00."));
    dialog->amountField()->setText(QStringLiteral("48000"));
    dialog->dateField()->setDate(QDate(2026, 1, 1));
    screenshot(dialog, QStringLiteral("opening_balance_dialog"));
    dialog->saveButton()->click();
    // Asks the database anew on each call. -1.0 stands for a fund missing from the answer, a value
    // that neither check below expects.
    const auto balanceOf = [&] {
        for (const FundBalance &balance : BalanceStore(db()).getFundBalances().result())
            if (balance.fund.id == building)
                return balance.balance;
        return -1.0;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return balanceOf() == 48000.0; }));
    const auto entries = [&] {
        return db()
            .customSelect(QStringLiteral("SELECT action, details FROM activity_logs ORDER BY id"))
            .result();
    };
    // A single entry also shows that the refused "48,000" logged nothing.
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries()[0][0].toString(), QStringLiteral("Set Opening Balance"));
    EXPECT_EQ(entries()[0][1].toString(), QStringLiteral("Building: $48000.00 as of 1/1/2026"));

    // Opened again, the dialog shows it and clears it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<OpeningBalanceDialog *>() == nullptr; }));
    child<QPushButton>(page, "openingBalancesButton")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (dialog = page->findChild<OpeningBalanceDialog *>()) != nullptr; }));
    dialog->fundField()->setValue(building);
    Q_EMIT dialog->fundField()->changed(building);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->clearButton()->isEnabled(); }));
    EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("48000.00"));
    dialog->clearButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return balanceOf() == 60.0; }));
    EXPECT_EQ(entries().size(), 2);
}

TEST_F(OpeningBalanceDialogTest, AFailedSaveStaysOpenWithTheTypedAmountAndNothingToClear)
{
    const RowId general = addFund(QStringLiteral("General"));
    OpeningBalanceDialog dialog(FundCategoryStore(db()).getAllFunds().result(), nullptr);
    dialog.show();
    dialog.fundField()->setValue(general);
    Q_EMIT dialog.fundField()->changed(general);
    // A save writes a log entry too, so refusing those entries is what makes the save below fail.
    test::refuseLogEntries(db());
    dialog.amountField()->setText(QStringLiteral("500"));
    // The database thread waits until the dialog was asked to close, so the
    // save is still running then however fast the thread is.
    std::promise<void> release;
    // Queued before the save is clicked, so that this task has the thread first. The shared future
    // lets the lambda be copied, and the 20-second limit keeps the thread from waiting forever.
    QFuture<int> held = db().run<int>([wait = release.get_future().share()](DbContext &) {
        wait.wait_for(std::chrono::seconds(20));
        return 0;
    });
    dialog.saveButton()->click();
    ASSERT_TRUE(dialog.isSaving());
    dialog.reject(); // refused: closing would hide how the save ends
    EXPECT_TRUE(dialog.isVisible());
    release.set_value();
    held.waitForFinished();
    // Waiting for the held task is not enough: the save comes after it, and the dialog learns the
    // outcome while qWaitFor runs the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSaving(); }));
    EXPECT_EQ(dialog.errorText(), QStringLiteral("Could not save the opening balance: ") + test::kLogRefusal);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.amountField()->text(), QStringLiteral("500"));
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    // The fund still has no opening balance, so there is nothing to clear.
    EXPECT_FALSE(dialog.clearButton()->isEnabled());
}

} // namespace
} // namespace qf
