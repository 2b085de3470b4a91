/*
 * Drives a bank deposits page through real clicks and key presses and checks what it shows against
 * what the database holds. The fixture stores a donor and a fund, and helpers add gifts and cash
 * expenses before openPage shows the page and waits for its lists to load. Stores and page work
 * asynchronously, so the tests wait for a message, a list total or a log count before they read
 * the outcome with scalar and logEntries. Several tests write through a store or install an SQL
 * trigger behind the page's back, to see how it follows changes and reports refusals.
 */
#include "ui/kit/list_card.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/deposits/bank_deposits_page.h"
#include "ui/pages/deposits/deposit_details_dialog.h"
#include "ui/pages/deposits/deposit_table_models.h"

#include "base/time/clock.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "support/scoped_time_zone.h"
#include "support/widget_test.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QTableView>

namespace qf::test {
namespace {

// A treasurer's Sunday: gifts and a cash expense in 2025, the clock on 15 June 2025.
class BankDepositsWidgetTest : public WidgetTest
{
protected:
    // The donor must exist before addGift is called and the fund before addCashExpense, because
    // both put the ids stored here into their rows.
    void SetUp() override
    {
        WidgetTest::SetUp();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        m_donor = DonorStore(db()).insertDonor(donor).result();
        FundsCompanion fund;
        fund.name = QStringLiteral("General");
        m_fund = FundCategoryStore(db()).insertFund(fund).result();
    }

    // Blocks on result(), so the gift is stored when the id comes back. A test that opens its page
    // afterwards can count on it, and the default time falls on the fixture clock's day.
    RowId addGift(double amount, const QString &method,
                  const QDateTime &when = QDateTime(QDate(2025, 6, 15), QTime(10, 0)))
    {
        DonationsCompanion form;
        form.donorId = m_donor;
        form.amount = amount;
        form.method = method;
        form.donationDate = when;
        return DonationStore(db()).insertDonation(form).result();
    }

    // The payment method is Cash, as the page's list of cash expenses is what these rows are meant
    // to fill. Like addGift, it returns once the row is stored.
    RowId addCashExpense(double amount)
    {
        ExpensesCompanion form;
        form.fundId = m_fund;
        form.amount = amount;
        form.category = QStringLiteral("Supplies");
        form.payee = QStringLiteral("Hardware Store");
        form.paymentMethod = QStringLiteral("Cash");
        form.expenseDate = QDateTime(QDate(2025, 6, 15), QTime(12, 0));
        return ExpenseStore(db()).insertExpense(form).result();
    }

    // Reads the first column of the first row. The value(0) calls fall back to a default, so an
    // empty result gives 0 instead of failing.
    int scalar(const QString &sql) { return db().customSelect(sql).result().value(0).value(0).toInt(); }

    // Flattens each log row to "action|details|module", oldest first, so one string comparison
    // covers the whole entry.
    QStringList logEntries()
    {
        QStringList entries;
        for (const QVariantList &row :
             db().customSelect(
                     QStringLiteral("SELECT action, details, module FROM activity_logs ORDER BY id"))
                 .result())
            entries.append(row.value(0).toString() + '|' + row.value(1).toString() + '|' +
                           row.value(2).toString());
        return entries;
    }

    // The expected totals must match what the test has stored, since the wait ends when both lists
    // report them. Returning earlier would let clicks land on tables whose rows have not loaded.
    std::unique_ptr<BankDepositsPage> openPage(qsizetype gifts, qsizetype expenses)
    {
        auto page = std::make_unique<BankDepositsPage>(2025);
        page->resize(1440, 900);
        page->show();
        // This is an EXPECT because the gtest ASSERT macros return without a value and cannot be
        // used in a function that returns the page. After a mismatch the caller still gets the
        // page and carries on.
        EXPECT_TRUE(waitFor([&] {
            return page->model().view().donationPage.total == gifts &&
                   page->model().view().expensePage.total == expenses;
        }));
        return page;
    }

    // Aims at the middle of column 0, where the tick boxes are. visualRect gives viewport
    // coordinates, so the click must go to the viewport and not to the table itself.
    static void clickBox(QTableView *table, int row)
    {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Tabs once around the window from `start`; every widget the focus visits, in order.
    static QList<QWidget *> tabRound(QWidget *start, int limit = 120)
    {
        start->setFocus(Qt::TabFocusReason);
        // The starting widget goes in first, and the loop stops before adding it again, so a
        // complete round holds it once. A round that never closes ends with 121 entries for the
        // default limit of 120, which a caller can detect by size.
        QList<QWidget *> visited{QApplication::focusWidget()};
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
            visited.append(QApplication::focusWidget());
        }
        return visited;
    }

    // Gives nullptr when the dialog does not appear in time, because the outcome of the wait
    // itself is dropped. Callers therefore check the pointer before they use it.
    static QuestionDialog *waitForQuestion(QWidget *page, const char *name)
    {
        QuestionDialog *question = nullptr;
        waitFor([&] {
            return (question = page->findChild<QuestionDialog *>(QString::fromLatin1(name))) != nullptr;
        });
        return question;
    }

    // As a member it is in place before SetUp runs and holds until the fixture is destroyed, so
    // the page's default dates do not depend on the day the tests run.
    FixedClockScope m_clock{QDateTime(QDate(2025, 6, 15), QTime(9, 30))};
    RowId m_donor = 0;
    RowId m_fund = 0;
};

TEST_F(BankDepositsWidgetTest, ClickedTwiceCreatesOneDepositAndResetsTheForm)
{
    addGift(40.0, QStringLiteral("Cash"));
    addGift(25.0, QStringLiteral("Check"));
    addGift(10.0, QStringLiteral("Cash"));
    addCashExpense(15.0);
    auto page = openPage(3, 1);
    QTableView *gifts = child<QTableView>(page.get(), "undepositedDonationsTable");
    QTableView *expenses = child<QTableView>(page.get(), "cashExpensesTable");
    // Stays alive for the whole test, so it checks the model's signals and indexes through ticking
    // and reloading too. In Fatal mode a broken model rule stops the run at once.
    QAbstractItemModelTester tester(gifts->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    auto *selectAll = child<QCheckBox>(page.get(), "selectAllDonationsBox");
    EXPECT_FALSE(selectAll->isChecked());
    click(selectAll);
    EXPECT_TRUE(selectAll->isChecked());
    clickBox(expenses, 0);
    EXPECT_EQ(child<QLabel>(page.get(), "selectionSummaryLabel")->text(), "3 donations selected · $75.00");
    EXPECT_EQ(child<QLabel>(page.get(), "cashExpensesSummaryLabel")->text(),
              "1 selected · Cash available $50.00 · Cash expenses $15.00 · Net deposit $60.00");
    // The header box must reach the rows themselves, not just the summary label, so the first
    // row's own check state is read as well.
    EXPECT_EQ(gifts->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // The blanks around the name are deliberate: the log entry and the history row below expect
    // "Main Checking" without them.
    typeInto(page.get(), "bankAccountField", " Main Checking ");
    typeInto(page.get(), "depositDescriptionField", "Sunday Service Deposit");
    auto *create = child<QPushButton>(page.get(), "createDepositButton");
    click(create);
    // Read straight after the click, before any wait lets the creation finish.
    EXPECT_TRUE(page->isCreating());
    EXPECT_FALSE(create->isEnabled());
    // The disabled button ignores this click. The direct call that follows gets past the button,
    // so the page itself has to turn away a second creation while the first is running.
    click(create);
    page->createDeposit();
    ASSERT_TRUE(waitFor([&] { return messageOf(page.get()) == "Bank deposit created successfully."; }));

    EXPECT_EQ(scalar("SELECT count(*) FROM bank_deposits"), 1);
    // One item for each of the three gifts. The cash expense is part of the deposit but adds no
    // item row, so the count is not 4.
    EXPECT_EQ(scalar("SELECT count(*) FROM bank_deposit_items"), 3);
    EXPECT_EQ(logEntries(), QStringList{"Create Deposit|Created deposit $60.00 with 3 donations and 1 cash "
                                        "expenses into Main Checking|Bank Deposits"});
    EXPECT_TRUE(page->model().selectedDonationIds().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(page.get(), "bankAccountField")->text().isEmpty());
    EXPECT_TRUE(create->isEnabled());
    // The lists reload on their own after the write, so the success message does not yet mean that
    // the rows have moved from the gift list to the history.
    ASSERT_TRUE(waitFor([&] {
        return page->model().view().donationPage.total == 0 && page->model().view().historyPage.total == 1;
    }));
    EXPECT_EQ(page->model().view().expensePage.total, 0);
    // With no gifts left to select, the header box must fall back to unticked, or it would claim a
    // selection that no longer exists.
    EXPECT_FALSE(selectAll->isChecked());
    EXPECT_EQ(page->model().view().historyRows->first().total, "$60.00");
    EXPECT_EQ(page->model().view().historyRows->first().bankAccount, "Main Checking");
}

// Covers two refusals: one with nothing selected, and one where the selected cash does not cover
// the expenses. The only gift is a check, so the available cash is $0.00 against $5.00 of
// expenses.
TEST_F(BankDepositsWidgetTest, RefusalsAreShownAndKeepTheSelectionAndForm)
{
    addGift(100.0, QStringLiteral("Check"));
    addCashExpense(5.0);
    auto page = openPage(1, 1);
    auto *create = child<QPushButton>(page.get(), "createDepositButton");

    click(create);
    // Read without a wait, so this refusal has to be shown before the click returns.
    EXPECT_EQ(messageOf(page.get()), "Select at least one undeposited donation.");

    clickBox(child<QTableView>(page.get(), "undepositedDonationsTable"), 0);
    clickBox(child<QTableView>(page.get(), "cashExpensesTable"), 0);
    // The warning strip appears as soon as the ticks make expenses exceed cash, before any attempt
    // to create the deposit.
    EXPECT_TRUE(child<QLabel>(page.get(), "cashShortfallStrip")->isVisible());
    typeInto(page.get(), "bankAccountField", "Checking");
    click(create);
    ASSERT_TRUE(waitFor([&] { return !page->isCreating(); }));
    // The first refusal's message may still be on show. Requiring an empty queue as well as the
    // text makes sure the newest message is the one compared.
    ASSERT_TRUE(waitFor([&] {
        return PageMessageBar::of(page.get())->waitingCount() == 0 &&
               messageOf(page.get()) == "Cash expenses cannot exceed selected cash donations.";
    }));
    EXPECT_EQ(scalar("SELECT count(*) FROM bank_deposits"), 0);
    // The selection and the typed account must outlive the refusal, so the treasurer can correct
    // one thing and press the button again.
    EXPECT_EQ(page->model().view().selectedCount, 1);
    EXPECT_EQ(page->model().view().selectedExpenseCount, 1);
    EXPECT_EQ(child<QLineEdit>(page.get(), "bankAccountField")->text(), "Checking");
    EXPECT_TRUE(create->isEnabled());
}

// The deposit is 30.00 - 4.50 = $25.50. Because it is marked exported, deletion passes through two
// dialogs, the export warning and then the ordinary question, before anything is removed.
TEST_F(BankDepositsWidgetTest, DeletingAnExportedDepositAsksTwiceAndGivesEverythingBack)
{
    addGift(30.0, QStringLiteral("Cash"));
    addCashExpense(4.5);
    auto page = openPage(1, 1);
    click(child<QCheckBox>(page.get(), "selectAllDonationsBox"));
    clickBox(child<QTableView>(page.get(), "cashExpensesTable"), 0);
    typeInto(page.get(), "bankAccountField", "Checking");
    click(page.get(), "createDepositButton");
    ASSERT_TRUE(waitFor([&] { return page->model().view().historyPage.total == 1; }));
    const RowId id = page->model().view().pageDeposits.first().id;
    // Marked through the store and not through the page, so the wait that follows also shows that
    // the page picks up changes made elsewhere.
    DepositStore(db()).markBankDepositExported(id).waitForFinished();
    ASSERT_TRUE(waitFor([&] { return page->model().view().pageDeposits.first().exported; }));
    EXPECT_EQ(page->model().view().donationPage.total, 0);
    EXPECT_EQ(page->model().view().expensePage.total, 0);

    // The bin button of the first history row.
    QTableView *history = child<QTableView>(page.get(), "depositsTable");
    QAbstractItemModelTester tester(history->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(history->model()->index(0, DepositHistoryTableModel::StatusColumn).data().toString(),
              "Exported");
    history->setFocus();
    // The keys act on the current row, so one has to be set before Return and Delete are sent.
    history->setCurrentIndex(history->model()->index(0, 0));
    // Enter opens the deposit's details over the page.
    QTest::keyClick(history, Qt::Key_Return);
    // The QPointer turns null when the dialog is destroyed, which is how the wait after close()
    // can tell deletion from mere hiding.
    QPointer<DepositDetailsDialog> details;
    ASSERT_TRUE(waitFor([&] { return (details = page->findChild<DepositDetailsDialog *>()) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return details->isLoaded(); }));
    EXPECT_EQ(details->depositId(), id);
    details->close();
    ASSERT_TRUE(waitFor([&] { return details.isNull(); })) << "closed details are deleted";
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Delete);
    QuestionDialog *warning = waitForQuestion(page.get(), "exportedDepositQuestion");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), "This deposit was already exported to QuickBooks. Deleting it here does not "
                               "remove it there. Delete anyway?");
    // Confirming the warning deletes nothing yet. It leads to the second question, which names the
    // amount.
    warning->confirmButton()->click();
    QuestionDialog *question = waitForQuestion(page.get(), "deleteDepositQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), "This will delete this bank deposit and mark its donations as undeposited "
                                "again.\n\nDeposit total: $25.50");
    question->confirmButton()->click();

    ASSERT_TRUE(waitFor([&] { return page->model().view().historyPage.total == 0; }));
    ASSERT_TRUE(waitFor([&] {
        return page->model().view().donationPage.total == 1 && page->model().view().expensePage.total == 1;
    }));
    // Two entries are expected, one for creating and one for deleting. Marking the deposit as
    // exported through the store adds none.
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 2; }));
    EXPECT_EQ(logEntries().last(), "Delete Deposit|Deleted deposit $25.50 from Checking|Bank Deposits");
    // Looks past the lists at the stored links: the gift must lose its deposited flag and the
    // expense its deposit id, or neither could go into a new deposit.
    EXPECT_EQ(scalar("SELECT count(*) FROM donations WHERE deposited = 1"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM expenses WHERE bank_deposit_id IS NOT NULL"), 0);
}

// Los Angeles is eight hours behind UTC in December, so the gift at 19:00 and the deposit at 20:00
// are 03:00 and 04:00 on 1 January in UTC. Filtering by the UTC year would drop both from 2025.
TEST_F(BankDepositsWidgetTest, NewYearsEveDepositWestOfUtcIsListedInItsYearAndDeletes)
{
    // Has to come before any QDateTime is built, since the local times below are read in this
    // zone.
    ScopedTimeZone zone("America/Los_Angeles");
    // 31 December 2025 at 20:00 here is 1 January 2026 in UTC.
    addGift(80.0, QStringLiteral("Check"), QDateTime(QDate(2025, 12, 31), QTime(19, 0)));
    auto page = openPage(1, 0);
    const DonationWithDonor gift{DonationStore(db()).getAllDonations().result().value(0), Donor()};
    DepositStore(db())
        .createBankDeposit(QStringLiteral("Checking"), QDateTime(QDate(2025, 12, 31), QTime(20, 0)),
                           QString(), {}, {gift})
        .waitForFinished();
    ASSERT_TRUE(waitFor([&] { return page->model().view().historyPage.total == 1; }));
    EXPECT_EQ(page->model().view().historyRows->first().date, "12/31/2025");

    // The deposit was never exported, so the plain question comes first, without the export
    // warning.
    page->requestDelete(page->model().view().pageDeposits.first());
    QuestionDialog *question = waitForQuestion(page.get(), "deleteDepositQuestion");
    ASSERT_NE(question, nullptr);
    question->confirmButton()->click();
    ASSERT_TRUE(waitFor([&] { return messageOf(page.get()) == "Deposit deleted."; }));
    ASSERT_TRUE(waitFor([&] { return page->model().view().donationPage.total == 1; }));
    EXPECT_EQ(page->model().view().historyPage.total, 0);
}

// A failing log insert stands in for any late error in the write. The deposit, its items and the
// gift's flag must then all be as they were before.
TEST_F(BankDepositsWidgetTest, ARefusedLogEntryStoresNoDepositAndKeepsTheForm)
{
    const RowId giftId = addGift(30.0, QStringLiteral("Cash"));
    auto page = openPage(1, 0);
    // RAISE(ABORT) makes each insert into the log fail with this text, which reaches the page as
    // the part of its message after "Could not create deposit: ".
    db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                        "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
        .waitForFinished();
    click(child<QCheckBox>(page.get(), "selectAllDonationsBox"));
    typeInto(page.get(), "bankAccountField", "Checking");
    click(page.get(), "createDepositButton");
    // The deposit and its entry are one write: neither is stored, and the
    // treasurer can try again with the same selection.
    ASSERT_TRUE(waitFor([&] { return !messageOf(page.get()).isEmpty(); }));
    EXPECT_EQ(messageOf(page.get()), "Could not create deposit: The log is full.");
    EXPECT_EQ(scalar("SELECT count(*) FROM bank_deposits"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM bank_deposit_items"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM donations WHERE deposited = 1"), 0);
    EXPECT_TRUE(logEntries().isEmpty());
    // Compares ids and not just a count, so the very gift that was ticked must still be selected.
    EXPECT_EQ(page->model().selectedDonationIds(), QSet<RowId>{giftId});
    EXPECT_EQ(child<QLineEdit>(page.get(), "bankAccountField")->text(), "Checking");
    EXPECT_FALSE(page->isCreating());
    EXPECT_TRUE(child<QPushButton>(page.get(), "createDepositButton")->isEnabled());
}

TEST_F(BankDepositsWidgetTest, ADeleteThatFailsKeepsTheDepositAndOneAlreadyGoneLogsNothing)
{
    addGift(30.0, QStringLiteral("Cash"));
    auto page = openPage(1, 0);
    const DonationWithDonor gift{DonationStore(db()).getAllDonations().result().value(0), Donor()};
    DepositStore(db())
        .createBankDeposit(QStringLiteral("Checking"), QDateTime(QDate(2025, 6, 15), QTime(12, 0)), QString(),
                           {}, {gift})
        .waitForFinished();
    ASSERT_TRUE(waitFor([&] { return page->model().view().historyPage.total == 1; }));
    // Kept as a copy, because the last part of the test asks to delete this deposit after it has
    // gone from the database.
    const BankDeposit deposit = page->model().view().pageDeposits.first();

    // The two triggers break the delete at different steps, the log entry and the deposit row.
    // Whichever step fails, the other must not stay behind.
    const struct {
        const char *what;
        const char *trigger;
        const char *message;
    } refusals[] = {
        {"the log refuses the entry",
         "CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs BEGIN SELECT RAISE(ABORT, 'The log is "
         "full.'); END",
         "Could not delete deposit: The log is full."},
        {"the deposit cannot be deleted",
         "CREATE TRIGGER refuse_delete BEFORE DELETE ON bank_deposits BEGIN SELECT RAISE(ABORT, 'delete "
         "refused'); END",
         "Could not delete deposit: delete refused"},
    };
    for (const auto &refusal : refusals) {
        db().customStatement(QString::fromLatin1(refusal.trigger)).waitForFinished();
        page->requestDelete(deposit);
        QuestionDialog *question = waitForQuestion(page.get(), "deleteDepositQuestion");
        ASSERT_NE(question, nullptr) << refusal.what;
        question->confirmButton()->click();
        EXPECT_TRUE(
            waitFor([&] { return messageOf(page.get()) == QString::fromLatin1(refusal.message); }, 10000))
            << refusal.what << ": " << messageOf(page.get()).toStdString();
        // After each refusal the deposit stands, its gift is still marked deposited and the log is
        // empty, so no half of the delete was kept.
        EXPECT_EQ(scalar("SELECT count(*) FROM bank_deposits"), 1) << refusal.what;
        EXPECT_EQ(scalar("SELECT count(*) FROM donations WHERE deposited = 1"), 1) << refusal.what;
        EXPECT_TRUE(logEntries().isEmpty()) << refusal.what;
        // Each round installs one trigger, hence IF EXISTS for both. A log trigger left in place
        // could make the second round fail for the first round's reason.
        db().customStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse_log")).waitForFinished();
        db().customStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse_delete")).waitForFinished();
    }

    // Deleted elsewhere meanwhile: the page says so and records no delete.
    DepositStore(db()).deleteBankDeposit(deposit.id).waitForFinished();
    // The question is still asked for a deposit that is gone. Its absence is reported after the
    // confirmation, as a message and not as an error.
    page->requestDelete(deposit);
    QuestionDialog *question = waitForQuestion(page.get(), "deleteDepositQuestion");
    ASSERT_NE(question, nullptr);
    question->confirmButton()->click();
    EXPECT_TRUE(waitFor([&] { return messageOf(page.get()) == "This deposit was already deleted."; }, 15000))
        << messageOf(page.get()).toStdString();
    EXPECT_TRUE(logEntries().isEmpty());
}

// The list runs from the newest gift down, so rows 0 and 1 hold the gifts of 3 and 2 June, and
// ticking them gives 10 + 20 = $30.00.
TEST_F(BankDepositsWidgetTest, GiftsAreTickedOneByOneFromTheKeyboard)
{
    addGift(10.0, QStringLiteral("Cash"), QDateTime(QDate(2025, 6, 3), QTime(10, 0)));
    addGift(20.0, QStringLiteral("Check"), QDateTime(QDate(2025, 6, 2), QTime(10, 0)));
    addGift(30.0, QStringLiteral("Cash"), QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
    auto page = openPage(3, 0);
    QTableView *gifts = child<QTableView>(page.get(), "undepositedDonationsTable");
    QAbstractItemModelTester tester(gifts->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto idAt = [&](int row) { return page->model().view().donationRows->at(row).id; };
    // Taken before any key is pressed, because idAt reads the live rows and a row number means
    // another gift once the list changes.
    const RowId first = idAt(0);
    const RowId second = idAt(1);
    gifts->setFocus();
    // Column 1 is not the tick box column, so Space must tick the row from whichever cell is
    // current.
    gifts->setCurrentIndex(gifts->model()->index(0, 1));

    // Each tick redraws the list; the place stays, so Down goes on from it.
    QTest::keyClick(gifts, Qt::Key_Space);
    EXPECT_EQ(gifts->currentIndex().row(), 0);
    QTest::keyClick(gifts, Qt::Key_Down);
    QTest::keyClick(gifts, Qt::Key_Space);
    EXPECT_EQ(page->model().selectedDonationIds(), (QSet<RowId>{first, second}));
    EXPECT_EQ(gifts->currentIndex().row(), 1);
    EXPECT_EQ(child<QLabel>(page.get(), "selectionSummaryLabel")->text(), "2 donations selected · $30.00");

    // A delivery from elsewhere (a new gift listed first) keeps the place on the same gift.
    addGift(5.0, QStringLiteral("Cash"), QDateTime(QDate(2025, 6, 4), QTime(10, 0)));
    ASSERT_TRUE(waitFor([&] { return page->model().view().donationPage.total == 4; }));
    // The gift of 4 June goes to the top and pushes this one from row 1 to row 2. Holding on to
    // the row number would leave the focus on the wrong gift.
    EXPECT_EQ(page->model().view().donationRows->at(gifts->currentIndex().row()).id, second);
}

TEST_F(BankDepositsWidgetTest, ADepositDatedOnADayWithoutMidnightIsStored)
{
    // Chile moves its clocks from midnight to 01:00 on 7 September 2025.
    ScopedTimeZone zone("America/Santiago");
    // Guards the premise: if the system's zone data has no such gap, the test stops here, as
    // passing would prove nothing.
    ASSERT_FALSE(QDateTime(QDate(2025, 9, 7), QTime(0, 0)).isValid()) << "the zone has no such gap";
    addGift(50.0, QStringLiteral("Check"));
    auto page = openPage(1, 0);
    auto *date = child<QDateEdit>(page.get(), "depositDateField");
    date->setDate(QDate(2025, 9, 7));
    // A date and time made from this day's midnight would be invalid, so the page has to pick a
    // time that exists and still keep the day.
    ASSERT_TRUE(page->depositDate().isValid());
    EXPECT_EQ(page->depositDate().date(), QDate(2025, 9, 7));

    click(child<QCheckBox>(page.get(), "selectAllDonationsBox"));
    typeInto(page.get(), "bankAccountField", "Checking");
    click(page.get(), "createDepositButton");
    ASSERT_TRUE(waitFor([&] { return !page->isCreating(); }));
    EXPECT_EQ(messageOf(page.get()), "Bank deposit created successfully.");
    ASSERT_TRUE(waitFor([&] { return page->model().view().historyPage.total == 1; }));
    EXPECT_EQ(page->model().view().historyRows->first().date, "9/7/2025");
}

TEST_F(BankDepositsWidgetTest, TheDatePickerIsTitledWithTheFiscalYear)
{
    auto page = openPage(0, 0);
    auto *date = child<QDateEdit>(page.get(), "depositDateField");
    EXPECT_EQ(date->accessibleDescription(), "Select deposit date for Fiscal Year 2025");
    // The button's arrow opens the calendar, titled above its month.
    QStyleOptionComboBox option;
    option.initFrom(date);
    // A date edit with a calendar popup is drawn as an editable combo box. Describing it that way
    // lets the style say where its arrow is, so the click needs no fixed pixel position.
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        date->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, date);
    QTest::mouseClick(date, Qt::LeftButton, {}, arrow.center());
    QCalendarWidget *calendar = date->calendarWidget();
    ASSERT_TRUE(waitFor([&] { return calendar->isVisible(); }));
    auto *title = child<QLabel>(calendar, "depositDatePickerTitle");
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), "Select deposit date for Fiscal Year 2025");
    EXPECT_EQ(calendar->accessibleName(), "Select deposit date for Fiscal Year 2025");
    // This is the object name Qt gives the calendar's own navigation bar. The check for null comes
    // first because its geometry is read next.
    const QWidget *month = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_NE(month, nullptr);
    EXPECT_LE(title->geometry().bottom(), month->geometry().top());
    // The picker is limited to the page's year, from its first to its last day, and opens on the
    // fixture clock's date.
    EXPECT_EQ(calendar->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2025, 12, 31));
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 6, 15));
    // The picture is made when the variable names a folder; otherwise the block is skipped and the
    // test's checks are unaffected.
    if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // The page with the open picker drawn where it stands over the page.
        QPixmap shot = page->grab();
        // The popup is a window of its own and is missing from the page's grab, so it is painted
        // in at its mapped position.
        QPainter painter(&shot);
        QWidget *popup = calendar->window();
        painter.drawPixmap(page->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        painter.end();
        shot.save(dir + QStringLiteral("/bank_deposits_date_picker.png"));
    }
    QTest::keyClick(calendar, Qt::Key_Escape);
}

TEST_F(BankDepositsWidgetTest, ADepositThatCannotBeReadIsToldOnThePage)
{
    addGift(30.0, QStringLiteral("Cash"));
    auto page = openPage(1, 0);
    click(child<QCheckBox>(page.get(), "selectAllDonationsBox"));
    typeInto(page.get(), "bankAccountField", "Checking");
    click(page.get(), "createDepositButton");
    ASSERT_TRUE(waitFor([&] { return messageOf(page.get()) == "Bank deposit created successfully."; }));
    ASSERT_TRUE(waitFor([&] { return page->model().view().historyPage.total == 1; }));
    // Renamed after the deposit is stored, because creating one writes to this table. From here on
    // reading the items fails, and the database error names the missing table.
    db().customStatement(QStringLiteral("ALTER TABLE bank_deposit_items RENAME TO moved_items"))
        .waitForFinished();

    page->viewDeposit(page->model().view().pageDeposits.first());
    ASSERT_TRUE(waitFor([&] { return messageOf(page.get()).startsWith("Could not open deposit: "); }))
        << messageOf(page.get()).toStdString();
    EXPECT_TRUE(messageOf(page.get()).contains("bank_deposit_items")) << messageOf(page.get()).toStdString();
    // Carries out pending deleteLater calls now, so a dialog that is merely waiting to be deleted
    // is not mistaken for one left open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->findChild<DepositDetailsDialog *>(), nullptr);
}

TEST_F(BankDepositsWidgetTest, TabVisitsEachListOnceAndNeverTheScrollArea)
{
    addGift(30.0, QStringLiteral("Cash"));
    addGift(20.0, QStringLiteral("Check"));
    addCashExpense(5.0);
    auto page = openPage(2, 1);
    page->activateWindow();
    // Key focus moves reliably in an active window, so the test stops here if the page does not
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    const QList<QWidget *> visited = tabRound(child<QLineEdit>(page.get(), "bankAccountField"));
    ASSERT_LT(visited.size(), 120) << "Tab never came back round";
    for (QWidget *widget : visited)
        EXPECT_EQ(qobject_cast<QScrollArea *>(widget), nullptr) << widget->objectName().toStdString();
    // tabRound records the focus after each key press, so a table that let Tab walk through its
    // cells would be counted once per cell.
    EXPECT_EQ(visited.count(child<QTableView>(page.get(), "undepositedDonationsTable")), 1);
    EXPECT_EQ(visited.count(child<QTableView>(page.get(), "cashExpensesTable")), 1);
}

} // namespace
} // namespace qf::test
