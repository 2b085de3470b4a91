/*
 * Drives the funds page the way a user does, against the fixture's ledger database. A test stores
 * its funds, donations and expenses first, shows the page, then clicks, types and answers dialogs.
 * Loading and saving finish through the event loop, so the tests wait for a condition before they
 * read a result. Outcomes are compared across the cards and table, the page's message, the log and
 * the stored rows.
 */
#include "ui/kit/busy_button.h"
#include "ui/kit/list_card.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/funds/fund_dialog.h"
#include "ui/pages/funds/funds_page.h"
#include "ui/pages/funds/funds_table_model.h"

#include "support/ledger_widget_test.h"
#include "support/log_refusal.h"
#include "ui/kit/manual_scheduler.h"
#include "ui/kit/page_message_bar.h"

#include <QAbstractItemModelTester>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace qf {
namespace {

// Helpers shared by the tests below. Those that wait use qWaitFor, which keeps events running
// until the condition holds or Qt's default timeout passes.
class FundsPageTest : public test::LedgerWidgetTest
{
protected:
    // The page is fixed to 2026, so donations of other years stay out of its figures. Mouse clicks
    // and screenshots need a window that is on screen, hence the wait for exposure.
    FundsPage *showPage(QSize size = {1440, 900})
    {
        auto *page = new FundsPage(2026);
        page->resize(size);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        return page;
    }

    // Gives false on timeout. Callers assert it before they touch a row, because the table fills
    // only after the page's load has finished.
    static bool waitForRows(FundsPage *page, int count)
    {
        return QTest::qWaitFor([&] { return page->tableModel()->rowCount() == count; });
    }

    static QString card(const FundsPage *page, const char *name)
    {
        return child<StatCard>(page, name)->value();
    }

    // Searches by name so that tests need not rely on the table's sort order. It gives -1 for an
    // unknown name, which must not be passed on to rowAt.
    static int rowOf(FundsPage *page, const QString &name)
    {
        for (int row = 0; row < page->tableModel()->rowCount(); ++row)
            if (page->tableModel()->rowAt(row)->fund.name == name)
                return row;
        return -1;
    }

    // Finds the dialog among the page's descendants and gives null after the timeout. An earlier
    // dialog that is not yet deleted would be found as well, so a test that opens a second one has
    // to wait for the first to go.
    static FundDialog *openDialog(FundsPage *page)
    {
        FundDialog *dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (dialog = page->findChild<FundDialog *>()) != nullptr; }));
        return dialog;
    }

    // The wait's own result is dropped because the pointer says the same; the expectation then
    // names the child that never came. As with openDialog, a leftover child of the same name would
    // match.
    template <typename T> static T *waitForChild(QWidget *parent, const char *name)
    {
        T *found = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (found = parent->findChild<T *>(QString::fromLatin1(name))) != nullptr; });
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(FundsPageTest, ShowsTheYearsFiguresPerFund)
{
    const RowId building =
        addFund(QStringLiteral("Building"), true, OptionalText(QStringLiteral("Building Income")));
    addFund(QStringLiteral("General"));
    addFund(QStringLiteral("Retired"), false);
    addDonation(500.0, QStringLiteral("Building"));
    addDonation(70.0, QStringLiteral("Building"), 2025); // another year
    addDonation(25.0, QString());                        // blank: General
    addExpense(building, 650.0);

    FundsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 3));
    // Stays attached while the fund is switched off below, so the model's change signals are
    // checked during a real reload too.
    QAbstractItemModelTester tester(page->tableModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Retired is inactive but still listed, which makes 3 funds, 2 active and 1 inactive. Building
    // alone has an account, so 1 is mapped.
    EXPECT_EQ(card(page, "totalFundsCard"), QStringLiteral("3"));
    EXPECT_EQ(card(page, "activeFundsCard"), QStringLiteral("2"));
    EXPECT_EQ(card(page, "inactiveFundsCard"), QStringLiteral("1"));
    EXPECT_EQ(card(page, "mappedFundsCard"), QStringLiteral("1"));
    // The 70 from 2025 is left out, or the income would read 570. With 500 in and 650 out the
    // balance is -150, hence negative.
    const FundRow *row = page->tableModel()->rowAt(rowOf(page, QStringLiteral("Building")));
    EXPECT_EQ(row->incomeText, QStringLiteral("Income: $500.00"));
    EXPECT_TRUE(row->negative);
    EXPECT_EQ(page->tableModel()->rowAt(rowOf(page, QStringLiteral("General")))->incomeText,
              QStringLiteral("Income: $25.00"));
    screenshot(page, QStringLiteral("funds_1440"));
    page->resize(1180, 760);
    // Lets the new layout and repaint happen before the picture is taken.
    QTest::qWait(50);
    screenshot(page, QStringLiteral("funds_1180"));

    // Switching a fund off (a click on the row's switch) moves it between
    // the cards and keeps its row; the switch shows the new state.
    auto *table = page->findChild<QTableView *>();
    auto *delegate = qobject_cast<RowActionsDelegate *>(table->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex actions =
        page->tableModel()->index(rowOf(page, QStringLiteral("General")), FundsTableModel::ActionsColumn);
    EXPECT_TRUE(actions.data(DisplayTableModelBase::SwitchStateRole).toBool());
    // The switch is drawn by the delegate and is no widget of its own, so the click goes to the
    // viewport at the rectangle the delegate reports for action 0. The cell must be scrolled into
    // view first, or that point could lie outside the viewport.
    table->scrollTo(actions);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      delegate->actionRect(table->visualRect(actions), 0).center());
    // Waits on the card because the row count is 3 before and after, so it could not show that the
    // change has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(page, "activeFundsCard") == QStringLiteral("1"); }));
    EXPECT_EQ(card(page, "inactiveFundsCard"), QStringLiteral("2"));
    EXPECT_EQ(page->tableModel()->rowCount(), 3);
    EXPECT_TRUE(waitForLog(QStringLiteral("Deactivate Fund|Fund: General|Funds")));
    // Looks the row up again: a plain QModelIndex must not be kept across a change of the model.
    EXPECT_FALSE(page->tableModel()
                     ->index(rowOf(page, QStringLiteral("General")), FundsTableModel::ActionsColumn)
                     .data(DisplayTableModelBase::SwitchStateRole)
                     .toBool());
}

TEST_F(FundsPageTest, AddingChecksTheNameAndWritesOnceHoweverOftenSaveIsClicked)
{
    addFund(QStringLiteral("Building"));
    FundsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    click(page, "addFundButton");
    FundDialog *dialog = openDialog(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Fund"));
    // The missing name is reported by the time the click returns, so no wait is needed here,
    // unlike for the duplicate below.
    click(dialog, "fundDialogSave");
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Fund name is required."));

    // Differs from the stored "Building" in case and spaces and must still count as the same name.
    // The message quotes the stored spelling, not the typed one.
    typeInto(dialog, "fundNameField", QStringLiteral("  building "));
    click(dialog, "fundDialogSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(dialog->errorText(), QStringLiteral("A fund named \"Building\" already exists."));
    screenshot(dialog, QStringLiteral("fund_dialog_refused"));

    typeInto(dialog, "fundNameField", QStringLiteral(" Missions "));
    typeInto(dialog, "fundAccountField", QStringLiteral("  "));
    auto *save = child<BusyButton>(dialog, "fundDialogSave");
    // Real mouse events are sent so that the button's enabled state matters. The first click has
    // to disable it before returning; the second then falls on a disabled button and must not
    // start another save.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(waitForRows(page, 2));
    EXPECT_TRUE(waitForLog(QStringLiteral("Create Fund|Created fund: Missions|Funds")));
    EXPECT_EQ(messageOf(page), QStringLiteral("Fund created successfully."));
    // Nothing signals a write that did not happen, so a second one is given a moment to show up
    // before the funds are counted.
    QTest::qWait(50);
    const QList<Fund> funds = FundCategoryStore(db()).getAllFunds().result();
    ASSERT_EQ(funds.size(), 2);
    EXPECT_EQ(funds[1].name, QStringLiteral("Missions"));
    // The two spaces typed as the account are stored as no value.
    EXPECT_EQ(funds[1].quickbooksAccount, std::nullopt);
    EXPECT_TRUE(funds[1].active);
}

TEST_F(FundsPageTest, RenameAsksToMoveTheOldNamesDonations)
{
    const RowId roof = addFund(QStringLiteral("Roof"));
    addDonation(100.0, QStringLiteral("Roof"));
    addDonation(40.0, QStringLiteral("Roof"), 2024);
    FundsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    page->openEditDialog(page->tableModel()->rowAt(0)->fund);
    FundDialog *dialog = openDialog(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(child<QPushButton>(dialog, "fundDialogSave")->text(), QStringLiteral("Update"));
    typeInto(dialog, "fundNameField", QStringLiteral("Building"));
    click(dialog, "fundDialogSave");
    auto *question = waitForChild<QuestionDialog>(dialog, "moveDonationsQuestion");
    ASSERT_NE(question, nullptr);
    // Donations refer to their fund by name, so a rename would leave them behind. The question
    // counts all years, 100 from 2026 and 40 from 2024, although the page shows the figures of
    // 2026 alone.
    EXPECT_EQ(question->text(), QStringLiteral("Also move 2 donations from \"Roof\" to \"Building\"?"));
    EXPECT_TRUE(question->confirmButton()->isDefault());
    screenshot(question, QStringLiteral("fund_move_question"));
    question->confirmButton()->click();

    ASSERT_TRUE(waitForLog(QStringLiteral("Edit Fund|Updated fund: Building|Funds")));
    // The log entry can be there before the table has reloaded, so this waits for the new name and
    // income together. The row count is tested first to guard rowAt(0). The income is 100.00, as
    // the moved 40 belongs to 2024.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return page->tableModel()->rowCount() == 1 && page->tableModel()->rowAt(0)->fund.name == "Building" &&
               page->tableModel()->rowAt(0)->incomeText == QStringLiteral("Income: $100.00");
    }));
    // The same id shows that the fund was renamed in place and not deleted and created anew.
    EXPECT_EQ(page->tableModel()->rowAt(0)->fund.id, roof);
    EXPECT_EQ(messageOf(page), QStringLiteral("Fund updated successfully."));
}

TEST_F(FundsPageTest, RenameWithoutMovingLeavesTheDonationsBehind)
{
    addFund(QStringLiteral("Roof"));
    addDonation(100.0, QStringLiteral("Roof"));
    FundsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    page->openEditDialog(page->tableModel()->rowAt(0)->fund);
    FundDialog *dialog = openDialog(page);
    typeInto(dialog, "fundNameField", QStringLiteral("Building"));
    click(dialog, "fundDialogSave");
    auto *question = waitForChild<QuestionDialog>(dialog, "moveDonationsQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->cancelButton()->text(), QStringLiteral("No"));
    // "No" declines only the move; the rename itself still goes through.
    question->cancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->tableModel()->rowAt(0)->fund.name == "Building"; }));
    // The donation still says "Roof", a name no fund has any more, so Building's income is 0.00.
    // The query below reads the stored text to confirm it.
    EXPECT_EQ(page->tableModel()->rowAt(0)->incomeText, QStringLiteral("Income: $0.00"));
    const auto texts = db().customSelect(QStringLiteral("SELECT fund FROM donations")).result();
    EXPECT_EQ(texts.first().value(0).toString(), QStringLiteral("Roof"));
}

TEST_F(FundsPageTest, AFundInUseIsRefusedAnUnusedOneIsDeleted)
{
    const RowId building = addFund(QStringLiteral("Building"));
    addFund(QStringLiteral("Unused"));
    addDonation(100.0, QStringLiteral("Building"));
    addDonation(10.0, QStringLiteral("Building"), 2020);
    addExpense(building, 30.0);
    FundsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 2));

    // The question comes up even for a fund in use; the refusal follows once the user confirms. It
    // counts the donation from 2020 too, because use in any year blocks the deletion.
    page->confirmDelete(page->tableModel()->rowAt(rowOf(page, QStringLiteral("Building")))->fund);
    auto *question = waitForChild<QuestionDialog>(page, "deleteFundQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Delete fund?"));
    EXPECT_EQ(question->text(), QStringLiteral("This will permanently delete \"Building\"."));
    question->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return messageOf(page) ==
               QStringLiteral("This fund has 2 donations and 1 expenses and cannot be deleted. "
                              "Mark it inactive instead.");
    }));
    screenshot(page->window(), QStringLiteral("funds_refusal"));

    // Both questions have the same object name, so the first must be gone or the next waitForChild
    // could return it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<QuestionDialog *>() == nullptr; }));
    page->confirmDelete(page->tableModel()->rowAt(rowOf(page, QStringLiteral("Unused")))->fund);
    question = waitForChild<QuestionDialog>(page, "deleteFundQuestion");
    ASSERT_NE(question, nullptr);
    question->confirmButton()->click();
    ASSERT_TRUE(waitForRows(page, 1));
    EXPECT_TRUE(waitForLog(QStringLiteral("Delete Fund|Deleted fund: Unused|Funds")));
    // The refused deletion must not have left an entry that claims it was done.
    EXPECT_FALSE(logEntries().join('\n').contains(QStringLiteral("Deleted fund: Building")));
}

// When the log refuses the entry nothing of the change is kept, and the
// message says it failed; the dialog stays open for another try.
TEST_F(FundsPageTest, ALogThatRefusesItsEntryKeepsEveryFundAsItWasAndSaysSo)
{
    test::ManualScheduler time; // each message goes when the test says
    addFund(QStringLiteral("Roof"));
    addFund(QStringLiteral("Unused"));
    addDonation(100.0, QStringLiteral("Roof"));
    FundsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 2));
    // Copies, because they are used after later actions that may replace the table's rows.
    const Fund roof = page->tableModel()->rowAt(rowOf(page, QStringLiteral("Roof")))->fund;
    const Fund unused = page->tableModel()->rowAt(rowOf(page, QStringLiteral("Unused")))->fund;
    const QList<Fund> before = FundCategoryStore(db()).getAllFunds().result();
    // Comes after the funds are stored and the snapshot is taken; from here on a change fails when
    // it writes its log entry.
    test::refuseLogEntries(db());
    const QString full = test::kLogRefusal;

    page->openAddDialog();
    // A QPointer turns null when the dialog is deleted, which lets the test wait for that below
    // before it opens the next one.
    QPointer<FundDialog> dialog = openDialog(page);
    typeInto(dialog, "fundNameField", QStringLiteral("Missions"));
    click(dialog, "fundDialogSave");
    // The end of saving is the signal here, since a failed save leaves the dialog open instead of
    // closing it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Could not create fund: ") + full);
    EXPECT_TRUE(dialog->isVisible());
    screenshot(dialog, QStringLiteral("fund_dialog_log_refused"));
    click(dialog, "fundDialogCancel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));

    page->openEditDialog(roof);
    dialog = openDialog(page);
    typeInto(dialog, "fundNameField", QStringLiteral("Building"));
    click(dialog, "fundDialogSave");
    auto *question = waitForChild<QuestionDialog>(dialog, "moveDonationsQuestion");
    ASSERT_NE(question, nullptr);
    // Confirms the move as well, so the failure has to undo both the rename and the changed
    // donation; the query at the end checks the latter.
    question->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Could not update fund: ") + full);
    EXPECT_TRUE(dialog->isVisible());
    click(dialog, "fundDialogCancel");

    // No dialog is open for a switch, so its failure is told in the page's message bar.
    page->toggleActive(roof);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return messageOf(page) == QStringLiteral("Could not update fund: ") + full; }));
    // Moves the manual clock past the message's lifetime, so the switch's failure is cleared
    // before the deletion's is expected, without real waiting.
    time.advance(PageMessageBar::kLifetimeMs);
    page->confirmDelete(unused);
    question = waitForChild<QuestionDialog>(page, "deleteFundQuestion");
    ASSERT_NE(question, nullptr);
    question->confirmButton()->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return messageOf(page) == QStringLiteral("Could not delete fund: ") + full; }));
    screenshot(page->window(), QStringLiteral("funds_delete_log_refused"));

    // Compares whole funds with the snapshot, so a leftover of the refused creation, rename,
    // switch or deletion would show.
    EXPECT_EQ(FundCategoryStore(db()).getAllFunds().result(), before);
    const auto donations = db().customSelect(QStringLiteral("SELECT fund FROM donations")).result();
    EXPECT_EQ(donations.first().value(0).toString(), QStringLiteral("Roof"));
    EXPECT_TRUE(logEntries().isEmpty());
}

// Esc and the window's close button do not take a saving dialog away: the
// save ends as it would have, stored with its entry and told on the page.
TEST_F(FundsPageTest, ASavingDialogStaysUntilTheFundAndItsEntryAreStored)
{
    FundsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 0));
    page->openAddDialog();
    QPointer<FundDialog> dialog = openDialog(page);
    typeInto(dialog, "fundNameField", QStringLiteral("Missions"));
    click(dialog, "fundDialogSave");
    // Has to hold as soon as the click returns; otherwise Esc would meet an idle dialog and the
    // test would prove nothing.
    ASSERT_TRUE(dialog->isSaving());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // close() gives false when the dialog ignores the close event.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    screenshot(dialog, QStringLiteral("fund_dialog_saving_after_esc"));

    // Once the save succeeds the dialog is deleted without further input, which empties the
    // QPointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
    EXPECT_EQ(messageOf(page), QStringLiteral("Fund created successfully."));
    ASSERT_TRUE(waitForRows(page, 1));
    // Compares the complete log, so a second entry from the Esc or close attempt would fail here
    // too.
    EXPECT_EQ(logEntries(), QStringList{QStringLiteral("Create Fund|Created fund: Missions|Funds")});
}

} // namespace
} // namespace qf
