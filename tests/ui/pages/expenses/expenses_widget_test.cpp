/*
 * Drives the expenses page and its add and edit dialogs against a real test database, from the
 * click to the stored row, the message and the activity log. Tests seed rows through the stores,
 * open a page or dialog, wait for its data, act on child widgets found by name, and then read the
 * database again. Loading and saving are asynchronous, so results are polled with waitFor, and
 * checks made without a wait show what must hold at once. The selected fiscal year is shared by
 * the whole process, so the fixture sets it for each test and puts it back.
 */
#include "base/time/clock.h"
#include "data/state/fiscal_year_controller.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "support/widget_test.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/date_picker_help.h"
#include "ui/kit/list_card.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/expenses/add_expense_dialog.h"
#include "ui/pages/expenses/edit_expense_dialog.h"
#include "ui/pages/expenses/expenses_page.h"
#include "ui/pages/expenses/fund_balance_panel.h"
#include "ui/pages/expenses/insufficient_balance_dialog.h"

#include <QAbstractItemModelTester>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace qf::test {
namespace {

// The shared widget fixture with a fixed clock (15 June 2026), a donor, and
// helpers for funds, categories, donations and expenses.
class ExpensesWidgetTest : public WidgetTest
{
protected:
    // The base fixture is set up first, because the donor is inserted through db(). Donations
    // added later need this donor's id.
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The year the rows are in, whichever year an earlier test left selected.
        m_previousYear = FiscalYearController::instance().selectedYear();
        FiscalYearController::instance().setYear(2026);
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        m_donor = DonorStore(db()).insertDonor(donor).result();
    }
    // The year controller is a single instance that outlives the test, so a year left changed
    // would reach the tests that follow.
    void TearDown() override
    {
        WidgetTest::TearDown();
        FiscalYearController::instance().setYear(m_previousYear);
    }

    RowId addFund(const QString &name, bool active = true)
    {
        FundsCompanion form;
        form.name = name;
        form.active = active;
        return FundCategoryStore(db()).insertFund(form).result();
    }

    // The result is not used, but asking for it waits until the category is stored, so a dialog
    // opened next can load it.
    void addCategory(const QString &name)
    {
        ExpenseCategoriesCompanion form;
        form.name = name;
        FundCategoryStore(db()).insertExpenseCategory(form).result();
    }

    // A donation names its fund by text, while an expense refers to it by id. The name passed here
    // must therefore match the fund's name for both to meet in one balance.
    void addDonation(double amount, const QString &fund, const QDate &day = QDate(2026, 2, 1))
    {
        DonationsCompanion form;
        form.donorId = m_donor;
        form.amount = amount;
        form.fund = fund;
        form.donationDate = QDateTime(day, QTime(10, 0));
        DonationStore(db()).insertDonation(form).result();
    }

    // The defaults give an expense in 2026, the year the fixture selects. Tests that rely on
    // "Check" or "Utilities" get them from here.
    RowId addExpense(RowId fund, double amount, const QDate &day = QDate(2026, 3, 1),
                     const QString &method = QStringLiteral("Check"),
                     const QString &payee = QStringLiteral("City Power"),
                     const QString &category = QStringLiteral("Utilities"))
    {
        ExpensesCompanion form;
        form.fundId = fund;
        form.amount = amount;
        form.category = category;
        form.payee = payee;
        form.paymentMethod = method;
        form.expenseDate = QDateTime(day, QTime(10, 0));
        return ExpenseStore(db()).insertExpense(form).result();
    }

    QList<Expense> expenses() { return ExpenseStore(db()).getAllExpenses().result(); }

    QStringList logEntries()
    {
        QStringList entries;
        const auto rows =
            db().customSelect(QStringLiteral("SELECT action, details FROM activity_logs ORDER BY id"))
                .result();
        for (const QVariantList &row : rows)
            entries.append(row.value(0).toString() + '|' + row.value(1).toString());
        return entries;
    }

    // The trigger makes each later insert into the log fail with this text, which the pages then
    // show in their messages. It stays until it is dropped, and creating it a second time before
    // that would fail.
    void refuseLogEntries()
    {
        db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                            "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
            .waitForFinished();
    }

    // Gives the dialog five seconds to load its lists and returns false if it is still loading, so
    // callers assert on the result.
    static bool loaded(const ExpenseDialog &dialog)
    {
        return waitFor([&] { return !dialog.isLoading(); }, 5000);
    }

    static void fill(QWidget *dialog, const QString &payee, const QString &amount)
    {
        child<QLineEdit>(dialog, "payeeField")->setText(payee);
        child<QLineEdit>(dialog, "amountField")->setText(amount);
    }

    RowId m_donor = 0;
    // As a member, the fixed clock is in place before SetUp runs and lasts as long as the fixture
    // object, which GoogleTest creates anew for each test.
    FixedClockScope m_clock{QDateTime(QDate(2026, 6, 15), QTime(9, 30))};
    int m_previousYear = 0;
};

TEST_F(ExpensesWidgetTest, PageShowsThePanelAndFiltersOverTheYear)
{
    const RowId general = addFund("General");
    const RowId building = addFund("Building");
    addCategory("Utilities");
    addDonation(300, "General");
    addDonation(20, "  "); // blank counts as "General"
    addDonation(50, "Building");
    addExpense(general, 100, QDate(2026, 3, 1), "Check", "City Power", "Utilities");
    addExpense(building, 80, QDate(2026, 6, 10), "Cash", "Roofers", "Repairs");
    addExpense(general, 999, QDate(2025, 3, 1)); // another year

    FinanceShell *shell = openShellAt(QStringLiteral("Expenses"));
    auto *page = shell->findChild<ExpensesPage *>();
    ASSERT_NE(page, nullptr);
    // Expenses and donation totals reach the model separately, so both are waited for. The income
    // is 300 + 20 + 50 = 370.00; the expense of 2025 must not raise the count to 3.
    ASSERT_TRUE(waitFor(
        [&] { return page->model().view().count == 2 && page->model().view().incomeCents == 37000; }));
    EXPECT_EQ(page->shownSlot(), ExpensesPage::ContentSlot);
    // The tester watches the table model through the filter changes below, and Fatal stops the
    // test on the first inconsistency it finds.
    QAbstractItemModelTester tester(page->list()->table()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    FundBalancePanel *panel = page->panel();
    EXPECT_EQ(panel->metricText(FundBalancePanel::IncomeMetric), "$370.00");
    EXPECT_EQ(panel->metricText(FundBalancePanel::ExpensesMetric), "$180.00");
    EXPECT_EQ(panel->metricText(FundBalancePanel::AvailableMetric), "$190.00");
    EXPECT_EQ(panel->fundDropdown()->shownText(), "All Funds");

    // The category narrows the list and its sum, never the panel's year.
    auto *categories = child<AppDropdown>(page, "categoryFilter");
    EXPECT_EQ(categories->shownText(), "All Categories");
    // Sending the signal stands for picking the entry, without opening the menu. The view is
    // updated before the call returns, so no wait is needed.
    Q_EMIT categories->changed(QStringLiteral("Repairs"));
    EXPECT_EQ(page->model().view().count, 1);
    EXPECT_EQ(panel->metricText(FundBalancePanel::VisibleMetric), "$80.00");
    EXPECT_EQ(panel->metricText(FundBalancePanel::AvailableMetric), "$190.00");

    // The fund, unlike the category, does change the panel: 50.00 donated less 80.00 spent is
    // -30.00. The category filter chosen before stays in force until the filters are cleared.
    Q_EMIT panel->fundDropdown()->changed(QStringLiteral("Building"));
    EXPECT_EQ(panel->metricLabel(FundBalancePanel::VisibleMetric), "Fund Expenses");
    EXPECT_EQ(panel->metricText(FundBalancePanel::AvailableMetric), "$-30.00");
    EXPECT_EQ(page->model().filters().category, "Repairs");
    click(page, "clearFiltersButton");
    // A default-built filter set is the cleared state, so this compares all the fields that its
    // equality covers.
    EXPECT_EQ(page->model().filters(), ExpensesFilters());
    EXPECT_EQ(child<QLabel>(page, "expenseCountText")->text(), "2026 · 2 records");

    // "roof" finds the payee "Roofers", so part of a word in other letter case is enough.
    child<QLineEdit>(page, "expenseSearch")->setText("roof");
    EXPECT_EQ(page->model().view().count, 1);
    EXPECT_EQ(page->list()->table()->model()->data(page->list()->table()->model()->index(0, 0)).toString(),
              "Roofers");
}

TEST_F(ExpensesWidgetTest, EmptyYearOffersTheFirstExpense)
{
    addFund("General");
    // The database is not empty, but its one expense lies in 2025, so the page for 2026 still has
    // to offer the first expense.
    addExpense(addFund("Old"), 10, QDate(2025, 5, 1));
    ExpensesPage page(2026);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.shownSlot() == ExpensesPage::EmptySlot; }));
    auto *add = child<QPushButton>(&page, "addFirstExpenseButton");
    EXPECT_TRUE(add->isVisible());
    click(add);
    // The dialog is looked up right after the click: it is created as a child of the page within
    // the click itself.
    EXPECT_NE(page.findChild<AddExpenseDialog *>(), nullptr);
}

TEST_F(ExpensesWidgetTest, DeleteAsksLogsAndRefusesAnExpenseInADeposit)
{
    const RowId general = addFund("General");
    addDonation(100, "General", QDate(2026, 6, 1));
    // The method is in small letters, and the expense must still be accepted as cash in the
    // deposit below.
    const RowId cash = addExpense(general, 20, QDate(2026, 6, 2), "cash", "Petty Cash");
    addExpense(general, 12.5, QDate(2026, 6, 3), "Check", "Edison");
    ExpensesPage page(2026);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.model().view().count == 2; }));

    // Deposit the cash expense with the donation.
    QObject owner;
    auto *donations = DonationStore(db()).watchUndepositedDonationsWithDonors(&owner, 2026);
    // The value is dereferenced further down, so the first delivery has to arrive before the
    // deposit is built.
    ASSERT_TRUE(waitForDelivery(donations, 0));
    QList<ExpenseWithFund> cashRows;
    // Takes just the cash expense. The other one must stay out of the deposit, as it is deleted
    // later in the test.
    for (const ExpenseWithFund &row : page.model().view().pageExpenses)
        if (row.expense.id == cash)
            cashRows.append(row);
    const RowId depositId = DepositStore(db())
                                .createBankDeposit("Checking", QDateTime(QDate(2026, 6, 4), QTime()), {},
                                                   cashRows, *donations->value())
                                .result();
    // This copy was taken before the deposit existed, so its own deposit id is empty. The refusal
    // has to rest on newer data than the row passed in.
    page.requestDelete(cashRows.first().expense);
    ASSERT_TRUE(waitFor([&] { return messageOf(&page).contains("DEP-"); }));
    // The id is padded with zeros to six digits, so deposit 1 reads "DEP-000001".
    EXPECT_EQ(messageOf(&page),
              QStringLiteral("This expense is part of bank deposit DEP-%1 and cannot be deleted. "
                             "Delete the deposit first.")
                  .arg(depositId, 6, 10, QLatin1Char('0')));
    // The refusal comes instead of the question, not after it.
    EXPECT_EQ(page.findChild<QuestionDialog *>(), nullptr);

    // Newest come first, so the expense of 3 June precedes the one of 2 June. The assertion below
    // guards that assumption before anything is deleted.
    const Expense edison = page.model().view().pageExpenses.first().expense;
    ASSERT_EQ(edison.payee, "Edison");
    page.requestDelete(edison);
    QuestionDialog *question = nullptr;
    // The question may open some time after the request. The lambda keeps the pointer it finds, so
    // the dialog can be used once the wait ends.
    ASSERT_TRUE(waitFor([&] { return (question = page.findChild<QuestionDialog *>()) != nullptr; }));
    EXPECT_EQ(question->windowTitle(), "Delete Expense");
    EXPECT_EQ(question->text(), "Are you sure you want to delete the expense for \"Edison\"?");
    question->confirmButton()->click();
    ASSERT_TRUE(waitFor([&] { return messageOf(&page) == "Expense deleted successfully."; }));
    // Exactly one entry is expected, so neither the refused delete nor the deposit made directly
    // through the store may have left one.
    EXPECT_EQ(logEntries(), QStringList{"Delete Expense|Deleted expense $12.50 paid to Edison"});
    EXPECT_EQ(expenses().size(), 1);
    EXPECT_TRUE(waitFor([&] { return page.model().view().count == 1; }));
}

TEST_F(ExpensesWidgetTest, ExportsHoldEveryFilteredExpenseAndNeedOne)
{
    const RowId general = addFund("General");
    // Sixty expenses are more than one page of 50, which makes an export of just the shown page
    // fail the test.
    for (int i = 0; i < 60; ++i)
        addExpense(general, 1, QDate(2026, 1, 1).addDays(i), "Check", QStringLiteral("Vendor %1").arg(i));
    addExpense(general, 1, QDate(2026, 5, 1), "Zelle", "Not exported");
    ExpensesPage page(2026);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.model().view().count == 61; }));
    // The filter drops the one expense paid by another method and leaves 60, of which the page
    // shows 50.
    Q_EMIT child<AppDropdown>(&page, "methodFilter")->changed(QStringLiteral("Check"));
    ASSERT_EQ(page.model().view().rows->size(), 50);
    auto *csv = child<QPushButton>(&page, "exportCsvButton");
    ASSERT_TRUE(csv->isEnabled());
    click(csv);
    ASSERT_TRUE(waitFor([&] { return messageOf(&page).startsWith("Exported 60 expenses"); }, 30000))
        << messageOf(&page).toStdString();
    QString path;
    // The search goes through subfolders, so the test does not depend on where below the documents
    // folder the report is put.
    QDirIterator files(dirs().documentsDir(), {"expenses_report_2026.csv"}, QDir::Files,
                       QDirIterator::Subdirectories);
    if (files.hasNext())
        path = files.next();
    // If no file was found, the path is still empty and opening it fails the assertion here.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    // The comma or quote after the number is part of the match. Without it "Vendor 1" would also
    // be found in "Vendor 10", and a missing row could pass unnoticed.
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Vendor %1,").arg(i)) ||
                    text.contains(QStringLiteral("Vendor %1\"").arg(i)))
            << i;
    EXPECT_FALSE(text.contains("Not exported"));
    EXPECT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(logEntries(), QStringList{"Export CSV|Exported expense CSV (2026) - 60 expenses"});

    // With no matching expense there is nothing to export, so the three buttons are disabled.
    child<QLineEdit>(&page, "expenseSearch")->setText("no such payee");
    for (const char *name : {"exportCsvButton", "exportExcelButton", "exportPdfButton"})
        EXPECT_FALSE(child<QPushButton>(&page, name)->isEnabled()) << name;
}

TEST_F(ExpensesWidgetTest, ARefusedLogEntryKeepsADeletedExpenseButNotAnExportedFile)
{
    addExpense(addFund("General"), 12.5, QDate(2026, 6, 3), "Check", "Edison");
    refuseLogEntries();
    ExpensesPage page(2026);
    page.show();
    ASSERT_TRUE(waitFor([&] { return page.model().view().count == 1; }));

    // A delete and its entry are one: nothing is deleted.
    page.requestDelete(page.model().view().pageExpenses.first().expense);
    QuestionDialog *question = nullptr;
    ASSERT_TRUE(waitFor([&] { return (question = page.findChild<QuestionDialog *>()) != nullptr; }));
    question->confirmButton()->click();
    // Any message ends this wait, so a wrong one shows up in the comparison below instead of as a
    // timeout.
    ASSERT_TRUE(waitFor([&] { return !messageOf(&page).isEmpty(); }));
    EXPECT_EQ(messageOf(&page), "Could not delete expense: The log is full.");
    EXPECT_EQ(expenses().size(), 1);

    // The file is written before its entry: the export is told done, and that
    // its entry failed.
    auto *csv = child<BusyButton>(&page, "exportCsvButton");
    // The order differs from the delete: the file can't be taken back by a database rollback, so
    // the message has to report both the finished export and the failed entry.
    click(csv);
    const QString told =
        "Exported 1 expenses to expenses_report_2026.csv, but its activity log entry failed: "
        "The log is full.";
    ASSERT_TRUE(waitFor([&] { return messageOf(&page) == told; }, 30000)) << messageOf(&page).toStdString();
    QDirIterator files(dirs().documentsDir(), {"expenses_report_2026.csv"}, QDir::Files,
                       QDirIterator::Subdirectories);
    EXPECT_TRUE(files.hasNext());
    // A failed log entry must still release the button, otherwise no further export could be
    // started.
    EXPECT_FALSE(csv->isBusy());
    EXPECT_TRUE(csv->isEnabled());
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(ExpensesWidgetTest, ASaveWhoseLogEntryIsRefusedStoresNothingAndTheFormSavesOnceAgain)
{
    const RowId general = addFund("General");
    addCategory("Utilities");
    addDonation(500, "General");
    addExpense(general, 60, QDate(2026, 3, 1), "Check", "City Power", "Utilities");
    // Kept as the reference: after a refused save the table must equal exactly this one row, for
    // the add case as well as for the edit case.
    const Expense stored = expenses().first();
    // refused is the message while the log is blocked, entry is the one log line after the second
    // save, and count is the number of expenses then stored: two after an add, one after an edit.
    struct Case {
        const char *name;
        bool edit;
        QString refused;
        QString entry;
        int count;
    };
    const QList<Case> cases = {
        {"add", false, "Could not save expense: The log is full.",
         "Create Expense|Expense $12.00 paid to Edison from General / Utilities", 2},
        {"edit", true, "Could not update expense: The log is full.",
         "Update Expense|Updated expense $12.00 paid to Edison from General / Utilities", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case: the expense added there is removed and the log emptied, so
        // both cases start from the one stored expense. This comes before the log is blocked
        // again.
        for (const Expense &row : expenses())
            if (row.id != stored.id)
                ExpenseStore(db()).deleteExpense(row.id).waitForFinished();
        db().customStatement("DELETE FROM activity_logs").waitForFinished();
        refuseLogEntries();
        ExpensesPage page(2026);
        page.show();
        // A guarded pointer is needed because the dialog is destroyed after a successful save. It
        // then turns null, which is what the last wait of the loop looks for.
        QPointer<ExpenseDialog> dialog;
        if (c.edit)
            dialog = page.openEditDialog(stored);
        else
            dialog = page.openAddDialog();
        ASSERT_TRUE(loaded(*dialog));
        fill(dialog, "Edison", "12");
        click(dialog, "saveButton");
        // The dialog survives a refused save, so the end of saving is the signal here, not its
        // disappearance.
        ASSERT_TRUE(waitFor([&] { return !dialog->isSaving(); }));
        EXPECT_EQ(messageOf(&page), c.refused);
        EXPECT_TRUE(dialog->isVisible());
        // Expense and log entry are written together or not at all, so blocking the entry must
        // leave the expenses untouched.
        EXPECT_EQ(expenses(), QList<Expense>{stored});
        EXPECT_TRUE(logEntries().isEmpty());

        // Once the log accepts entries again, the same dialog saves without being filled in anew.
        // Dropping the trigger also lets the next case create it again.
        db().customStatement("DROP TRIGGER refuse_log").waitForFinished();
        click(dialog, "saveButton");
        ASSERT_TRUE(waitFor([&] { return !dialog; }));
        EXPECT_EQ(expenses().size(), c.count);
        EXPECT_EQ(logEntries(), QStringList{c.entry});
    }
}

TEST_F(ExpensesWidgetTest, EscAndTheCloseButtonWaitForTheSaveAndTheExpenseIsStoredWithItsEntry)
{
    addFund("General");
    addCategory("Utilities");
    addDonation(500, "General");
    ExpensesPage page(2026);
    page.show();
    QPointer<ExpenseDialog> dialog = page.openAddDialog();
    ASSERT_TRUE(loaded(*dialog));
    fill(dialog, "Edison", "12");
    // Keep the database busy so the save is still on its way.
    const auto busy = db().customSelect("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                        "WHERE x < 3000000) SELECT count(*) FROM c");
    // Nothing waits for the slow query. Counting to three million just has to last longer than the
    // key press and the close call below, so that both meet a save still under way.
    click(dialog, "saveButton");
    ASSERT_TRUE(dialog->isSaving());
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    // No discard question may appear either: the values are being saved, so there is nothing to
    // throw away.
    EXPECT_EQ(dialog->findChild<QuestionDialog *>("discardQuestion"), nullptr);

    // The dialog goes away by itself when the save ends, and the expense and its entry are then
    // both stored.
    ASSERT_TRUE(waitFor([&] { return !dialog; }));
    EXPECT_EQ(expenses().size(), 1);
    EXPECT_EQ(logEntries(),
              QStringList{"Create Expense|Expense $12.00 paid to Edison from General / Utilities"});
}

TEST_F(ExpensesWidgetTest, AddAsksBeforeTakingAFundBelowZeroAndSavesOnce)
{
    const RowId general = addFund("General");
    addCategory("Utilities");
    addDonation(100, "General");
    addExpense(general, 60);
    AddExpenseDialog dialog(2026);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    EXPECT_EQ(child<AppDropdown>(&dialog, "methodField")->shownText(), "Cash");
    // The date comes from the fixed clock, but its time is midnight and not the clock's 9:30.
    EXPECT_EQ(dialog.selectedDate(), QDateTime(QDate(2026, 6, 15), QTime(0, 0)));

    // Both fields are still empty, and a single click reports both of them.
    click(&dialog, "saveButton");
    EXPECT_TRUE(child<QLabel>(&dialog, "payeeError")->isVisible());
    EXPECT_EQ(child<QLabel>(&dialog, "amountError")->text(), "Required");

    // The fund has 100.00 - 60.00 = 40.00 left, so 40.01 is one cent too much. The spaces around
    // the payee must be gone from the stored row and the log.
    fill(&dialog, "  Edison ", "40.01");
    auto *save = child<QPushButton>(&dialog, "saveButton");
    click(save);
    // The button is disabled within the click itself. That is what keeps a second click from
    // starting another save.
    EXPECT_FALSE(save->isEnabled()); // before the first wait
    ASSERT_TRUE(waitFor([&] { return dialog.warning() != nullptr; }));
    InsufficientBalanceDialog *warning = dialog.warning();
    EXPECT_EQ(warning->sentence(), "This expense exceeds the available balance for \"General\".");
    // Each line is given as label and value, joined by a bar.
    EXPECT_EQ(warning->lines(),
              (QStringList{"Available Balance|$40.00", "Expense Amount|$40.01", "New Balance|$-0.01"}));
    // Cancelling returns to the form with its values and an enabled button. The one expense
    // counted below is the 60.00 added at the start.
    warning->cancelButton()->click();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(expenses().size(), 1);

    // Exactly to zero: no question; a double click stores one expense.
    child<QLineEdit>(&dialog, "amountField")->setText("40");
    // The second click lands while the first save is under way and must have no effect. The counts
    // below would show a second expense or a second log entry.
    click(save);
    click(save);
    ASSERT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.warning(), nullptr);
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(expenses().size(), 2);
    EXPECT_EQ(logEntries(),
              QStringList{"Create Expense|Expense $40.00 paid to Edison from General / Utilities"});
    // The list starts with the newest expense, so the one dated 15 June comes before the one of 1
    // March.
    const Expense saved = expenses().first();
    EXPECT_EQ(saved.payee, "Edison");
    EXPECT_EQ(saved.paymentMethod, "Cash");
    EXPECT_EQ(saved.bankDepositId, std::nullopt);
}

TEST_F(ExpensesWidgetTest, ContinueAnywayStoresTheOverdraft)
{
    addFund("General");
    addCategory("Utilities");
    AddExpenseDialog dialog(2025); // a past year starts on 1 January
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    EXPECT_EQ(dialog.selectedDate(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    // The fund has no donations, so any amount takes it below zero: 0.00 - 10.00.
    fill(&dialog, "Edison", "10");
    click(&dialog, "saveButton");
    ASSERT_TRUE(waitFor([&] { return dialog.warning() != nullptr; }));
    dialog.warning()->continueButton()->click();
    ASSERT_TRUE(waitFor([&] { return expenses().size() == 1; }));
    EXPECT_EQ(expenses().first().expenseDate, QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
}

TEST_F(ExpensesWidgetTest, UnchangedEditNeverAsksAndKeepsWhatWasStored)
{
    const RowId general = addFund("General");
    addCategory("Utilities");
    // An overdrawn fund, a lower-case method and a category spelled with spaces.
    const RowId id = addExpense(general, 75, QDate(2026, 3, 1), "cash", "City Power", " Utilities ");
    // The fund stands at -75.00. The edit gives 75.00 back and takes 75.00 again, which leaves the
    // balance as it was, so no warning is due.
    const Expense stored = expenses().first();
    EditExpenseDialog dialog(stored, 2026);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    EXPECT_EQ(child<AppDropdown>(&dialog, "methodField")->shownText(), "Cash");
    // The amount is shown with two decimals, although it was stored as the plain number 75.
    EXPECT_EQ(child<QLineEdit>(&dialog, "amountField")->text(), "75.00");
    child<QPlainTextEdit>(&dialog, "notesField")->setPlainText("Paid at the counter");
    click(&dialog, "saveButton");
    ASSERT_TRUE(waitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.warning(), nullptr);
    // The comparison covers the whole row: with just the notes changed, the method must still be
    // "cash" and the category must keep its spaces, even though the form shows "Cash".
    Expense expected = stored;
    expected.notes = QStringLiteral("Paid at the counter");
    EXPECT_EQ(expenses().first(), expected);
    EXPECT_EQ(expenses().first().id, id);
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    // The log text uses the trimmed category, unlike the stored row.
    EXPECT_EQ(logEntries().first(),
              "Update Expense|Updated expense $75.00 paid to City Power from General / Utilities");
}

TEST_F(ExpensesWidgetTest, EscAsksBeforeThrowingTypedValuesAway)
{
    addFund("General");
    addFund("Missions");
    addCategory("Utilities");
    addExpense(addFund("Building"), 30);
    const Expense stored = expenses().first();
    struct Case {
        const char *what;
        bool edit;
        // The step that makes the form differ from its starting values. An empty one checks that
        // Esc closes an untouched form without asking.
        std::function<void(ExpenseDialog &)> change;
        bool asks;
    };
    // The stored expense has the default method "Check", so choosing entry 0 has to count as a
    // change even though nothing was typed.
    const QList<Case> cases = {
        {"new, untouched", false, [](ExpenseDialog &) {}, false},
        {"new, payee typed", false,
         [](ExpenseDialog &d) { QTest::keyClicks(child<QLineEdit>(&d, "payeeField"), "Edison"); }, true},
        {"edit, untouched", true, [](ExpenseDialog &) {}, false},
        {"edit, method chosen", true,
         [](ExpenseDialog &d) { Q_EMIT child<AppDropdown>(&d, "methodField")->changed(0); }, true},
        {"edit, check number typed", true,
         [](ExpenseDialog &d) { QTest::keyClicks(child<QLineEdit>(&d, "checkNumberField"), "1042"); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ExpenseDialog> dialog;
        if (c.edit)
            dialog = std::make_unique<EditExpenseDialog>(stored, 2026);
        else
            dialog = std::make_unique<AddExpenseDialog>(2026);
        dialog->show();
        dialog->activateWindow();
        // Esc is sent to the widget with the keyboard focus, and Qt reports none unless a window
        // of the application is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        ASSERT_TRUE(loaded(*dialog));
        c.change(*dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Looks for visible questions only, because one that was cancelled may still be a child of
        // the dialog and would otherwise be taken for a new one.
        const auto shownQuestion = [&]() -> QuestionDialog * {
            for (QuestionDialog *question : dialog->findChildren<QuestionDialog *>("discardQuestion"))
                if (question->isVisible())
                    return question;
            return nullptr;
        };
        QuestionDialog *question = shownQuestion();
        // With nothing to lose, the dialog has to be closed as soon as the key press returns. The
        // rest of the loop body deals with the question.
        if (!c.asks) {
            EXPECT_EQ(question, nullptr);
            EXPECT_FALSE(dialog->isVisible());
            continue;
        }
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->windowTitle(), "Discard this expense?");
        // Cancelling keeps the form open, and a second Esc must ask again. Confirming that second
        // question closes it.
        question->cancelButton()->click();
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return (question = shownQuestion()) != nullptr; }));
        question->confirmButton()->click();
        EXPECT_FALSE(dialog->isVisible());
    }
    // None of the cases saves, so the stored expense must be unchanged, even where an edit was
    // discarded.
    EXPECT_EQ(expenses(), QList<Expense>{stored});
}

TEST_F(ExpensesWidgetTest, DatePickersAreHeadedByTheirHelpText)
{
    addCategory("Utilities");
    addExpense(addFund("General"), 30, QDate(2025, 3, 1));
    // Neither dialog is shown or waited for, so the help text and the calendar limits must be set
    // when the dialog is built.
    AddExpenseDialog add(2025);
    EditExpenseDialog edit(expenses().first(), 2025);
    const QList<std::pair<ExpenseDialog *, QString>> cases = {
        {&add, "Select expense date · Fiscal Year 2025"},
        {&edit, "Select expense date for Fiscal Year 2025"},
    };
    for (const auto &[dialog, help] : cases) {
        auto *field = child<QDateEdit>(dialog, "dateField");
        EXPECT_EQ(datePickerHelpText(field), help);
        // The calendar is limited to the fiscal year of the dialog, 2025, although the fixed clock
        // says 2026.
        EXPECT_EQ(field->calendarWidget()->minimumDate(), QDate(2025, 1, 1));
        EXPECT_EQ(field->calendarWidget()->maximumDate(), QDate(2025, 12, 31));
    }
}

TEST_F(ExpensesWidgetTest, EditOfAnExpenseWhoseFundIsGoneAsksForOne)
{
    addFund("General");
    addCategory("Utilities");
    const RowId gone = addFund("Gone");
    addExpense(gone, 10);
    const Expense stored = expenses().first();
    // Removes the fund row by a direct statement, leaving an expense whose fund id no longer leads
    // anywhere.
    db().customSelect(QStringLiteral("DELETE FROM funds WHERE id = %1").arg(gone)).waitForFinished();

    EditExpenseDialog dialog(stored, 2026);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    EXPECT_EQ(child<AppDropdown>(&dialog, "fundField")->shownText(), "Select a fund");
    EXPECT_TRUE(child<QLabel>(&dialog, "fundNote")->isVisible());
    // The other fields hold valid stored values, so the missing fund alone stops the save. This
    // happens within the click: the message is there without a wait, and saving has not begun.
    click(&dialog, "saveButton");
    EXPECT_EQ(messageOf(&dialog), "Please select a fund.");
    EXPECT_FALSE(dialog.isSaving());
    EXPECT_EQ(expenses().first(), stored);
}

TEST_F(ExpensesWidgetTest, InactiveFundIsShownFirstAndMovingFundsChecksTheNewFund)
{
    const RowId old = addFund("Old Roof", false);
    addFund("General");
    addCategory("Utilities");
    addDonation(30, "General");
    addExpense(old, 40);
    EditExpenseDialog dialog(expenses().first(), 2026);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    auto *fund = child<AppDropdown>(&dialog, "fundField");
    EXPECT_EQ(fund->shownText(), "Old Roof (Inactive)");
    // Entry 0 is the inactive fund of the expense, which puts "General" at 1. The 40.00 was never
    // spent from "General", so the check is 30.00 - 40.00 = -10.00.
    Q_EMIT fund->changed(1); // "General": its own 30.00, nothing given back
    click(&dialog, "saveButton");
    ASSERT_TRUE(waitFor([&] { return dialog.warning() != nullptr; }));
    EXPECT_EQ(dialog.warning()->sentence(),
              "This updated expense exceeds the available balance for \"General\".");
    // The edit dialog words its first two lines differently from the add dialog, which says
    // "Available Balance" and "Expense Amount".
    EXPECT_EQ(dialog.warning()->lines(), (QStringList{"Available Before Edit|$30.00",
                                                      "New Expense Amount|$40.00", "New Balance|$-10.00"}));
}

TEST_F(ExpensesWidgetTest, ExpenseInADepositLocksAmountFundAndMethod)
{
    const RowId general = addFund("General");
    addCategory("Utilities");
    addDonation(100, "General", QDate(2026, 6, 1));
    addExpense(general, 20, QDate(2026, 6, 2), "Cash");
    QObject owner;
    auto *donations = DonationStore(db()).watchUndepositedDonationsWithDonors(&owner, 2026);
    auto *cash = ExpenseStore(db()).watchExpensesWithFundsForYear(&owner, 2026);
    // Both values are dereferenced for the deposit, so each watch needs its first delivery before
    // that.
    ASSERT_TRUE(waitForDelivery(donations, 0));
    ASSERT_TRUE(waitForDelivery(cash, 0));
    DepositStore(db())
        .createBankDeposit("Checking", QDateTime(QDate(2026, 6, 4), QTime()), {}, *cash->value(),
                           *donations->value())
        .result();

    // The expense is read again after the deposit was made, so the row given to the dialog already
    // carries the deposit id.
    EditExpenseDialog dialog(expenses().first(), 2026);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    // The lock is known once loading has finished. Amount, fund and method are then fixed, since
    // changing them would make the expense differ from what was deposited.
    ASSERT_TRUE(dialog.lockingDeposit().has_value());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "amountField")->isReadOnly());
    EXPECT_FALSE(child<AppDropdown>(&dialog, "fundField")->isEnabled());
    EXPECT_FALSE(child<AppDropdown>(&dialog, "methodField")->isEnabled());
    EXPECT_TRUE(child<QLabel>(&dialog, "depositLockNote")->text().contains("DEP-"));
    // The check number is not locked, so the form can still be saved with it.
    child<QLineEdit>(&dialog, "checkNumberField")->setText("R-9");
    click(&dialog, "saveButton");
    // Polls the database for the new check number. The amount and the link to the deposit must
    // have come through the save unchanged.
    ASSERT_TRUE(waitFor([&] { return expenses().first().checkNumber.has_value(); }));
    EXPECT_EQ(expenses().first().amount, 20.0);
    EXPECT_TRUE(expenses().first().bankDepositId.has_value());
}

} // namespace
} // namespace qf::test
