/*
 * Checks the rules for turning undeposited gifts and cash expenses into a bank deposit, without a
 * window or a database. Each test fills a BankDepositsPageModel with rows, selects and filters
 * them, and reads the view. plan() then gives either a DepositPlan or the text of a refusal.
 * Selections are kept by id and apart from the filters, so hidden rows still count, and amounts
 * are compared in whole cents. The builders at the top make rows in which a test changes just what
 * matters to it.
 */
#include "ui/pages/deposits/bank_deposits_page_model.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace qf::test {
namespace {

const QDate kToday(2025, 6, 15); // a Sunday

// The id matches the donorId set by gift(), so that the donation and its donor belong together.
Donor annLee()
{
    Donor d;
    d.id = 7;
    d.firstName = QStringLiteral("Ann");
    d.lastName = QStringLiteral("Lee");
    return d;
}

// By default a cash gift to General made on kToday, so it passes the period filters that include
// today.
DonationWithDonor gift(RowId id, double amount, const QString &method = QStringLiteral("Cash"),
                       const QDate &day = QDate(2025, 6, 15), const QString &fund = QStringLiteral("General"))
{
    Donation d;
    d.id = id;
    d.donorId = 7;
    d.amount = amount;
    d.method = method;
    d.fund = fund;
    d.donationDate = QDateTime(day, QTime(10, 0));
    return {d, annLee()};
}

// Dated the day before kToday by default, still within the same month.
ExpenseWithFund cashExpense(RowId id, double amount, const QDate &day = QDate(2025, 6, 14))
{
    ExpenseWithFund row;
    row.expense.id = id;
    row.expense.amount = amount;
    row.expense.payee = QStringLiteral("Hardware Store");
    row.expense.category = QStringLiteral("Supplies");
    row.expense.paymentMethod = QStringLiteral("Cash");
    row.expense.expenseDate = QDateTime(day, QTime(12, 0));
    row.fund.id = 1;
    row.fund.name = QStringLiteral("General");
    return row;
}

BankDeposit deposit(RowId id, double total, const QDateTime &date = QDateTime(QDate(2025, 6, 9), QTime(9, 0)))
{
    BankDeposit d;
    d.id = id;
    d.totalAmount = total;
    d.bankAccount = QStringLiteral("Checking");
    d.depositDate = date;
    return d;
}

// plan() returns a variant whose string alternative is the refusal. An empty result here therefore
// means that a plan came back and the deposit may be stored.
QString refusalOf(const BankDepositsPageModel &model, const QList<ExpenseWithFund> &expenses,
                  const QString &bankAccount = QStringLiteral("Checking"))
{
    const auto planned = model.plan(bankAccount, expenses);
    const QString *refusal = std::get_if<QString>(&planned);
    return refusal ? *refusal : QString();
}

TEST(BankDepositsPageModelTest, SelectionsHiddenByFiltersAreCountedAndDeposited)
{
    BankDepositsPageModel model(2025, kToday);
    model.setDonations({gift(1, 20.0, QStringLiteral("Cash")), gift(2, 30.0, QStringLiteral("Check")),
                        gift(3, 5.0, QStringLiteral("Online"))});
    model.setDonationSelected(1, true);
    model.setDonationSelected(2, true);
    // The filter comes after the selection, so gift 1 is selected but no longer shown.
    model.setMethodFilter(QStringLiteral("Check"));

    const BankDepositsPageView &view = model.view();
    // The totals split here: one row is shown, while the selection still holds both gifts, 20 + 30
    // = 5000 cents.
    EXPECT_EQ(view.donationPage.total, 1);
    EXPECT_EQ(view.selectedCount, 2);
    EXPECT_EQ(view.selectedCents, 5000);
    EXPECT_EQ(view.cashAvailableCents, 2000); // the hidden cash gift still pays for cash expenses
    EXPECT_EQ(view.selectionText, QStringLiteral("2 donations selected · $50.00"));
    EXPECT_EQ(view.hiddenSelectionText, QStringLiteral("including 1 not shown"));
    // The summary speaks of the filtered list alone: one of three rows, one of them selected,
    // worth $30.00. The selection text above covers everything selected.
    EXPECT_EQ(view.donationsSummary,
              QStringLiteral("Showing 1 of 3 undeposited records · 1 selected in current filter · $30.00"));

    // The plan takes the hidden gift too, so what is stored agrees with the $50.00 shown as
    // selected.
    const auto planned = model.plan(QStringLiteral("Checking"), {});
    ASSERT_TRUE(std::holds_alternative<DepositPlan>(planned));
    const DepositPlan &plan = std::get<DepositPlan>(planned);
    ASSERT_EQ(plan.donations.size(), 2);
    EXPECT_EQ(plan.netCents, 5000);
    // The account name is trimmed for the log line.
    EXPECT_EQ(BankDepositsPageModel::createLogText(plan, QStringLiteral(" Checking ")),
              QStringLiteral("Created deposit $50.00 with 2 donations and 0 cash expenses into Checking"));
}

// Each case breaks a rule or sits exactly on its limit. The checks run in the order of the four
// texts below, and the first one that fails gives the refusal.
TEST(BankDepositsPageModelTest, ChecksRunInOrderOnWholeCents)
{
    struct Case {
        const char *name;
        QList<DonationWithDonor> gifts;
        QList<ExpenseWithFund> expenses;
        QString bankAccount;
        QString refusal; // empty: the deposit may be stored
    };
    const QString noGift = QStringLiteral("Select at least one undeposited donation.");
    const QString noAccount = QStringLiteral("Bank account is required.");
    const QString overCash = QStringLiteral("Cash expenses cannot exceed selected cash donations.");
    const QString notPositive = QStringLiteral("Deposit total must be greater than zero.");
    // The first case breaks several rules at once, with no gift, an expense without cash and a
    // blank account, and must report the missing gift. Where cash equals the expenses, 1010 + 2020
    // = 3030 cents covers 3030 and the check of 50.00 keeps the net positive. In "net of zero"
    // cash covers the expense as well, so it is the later check of the total that refuses.
    const QList<Case> cases = {
        {"nothing selected comes first", {}, {cashExpense(1, 5.0)}, QString(), noGift},
        {"blank bank account", {gift(1, 10.0)}, {}, QStringLiteral("   "), noAccount},
        {"cash expense against only non-cash gifts",
         {gift(1, 100.0, QStringLiteral("Check"))},
         {cashExpense(1, 5.0)},
         QStringLiteral("Checking"),
         overCash},
        {"cash exactly equal to the expenses passes",
         {gift(1, 10.10), gift(2, 20.20), gift(3, 50.0, QStringLiteral("Check"))},
         {cashExpense(1, 30.30)},
         QStringLiteral("Checking"),
         QString()},
        {"a cent more than the cash is refused",
         {gift(1, 30.30), gift(2, 50.0, QStringLiteral("Check"))},
         {cashExpense(1, 30.31)},
         QStringLiteral("Checking"),
         overCash},
        {"net of zero", {gift(1, 25.0)}, {cashExpense(1, 25.0)}, QStringLiteral("Checking"), notPositive},
        // 10.10 + 20.20 - 30.30 is -3.6e-15 in doubles and 30.30 - (10.10 + 20.20)
        // is +3.6e-15: both are $0.00 and both are refused.
        {"net of 1e-15 in doubles",
         {gift(1, 30.30)},
         {cashExpense(1, 10.10), cashExpense(2, 20.20)},
         QStringLiteral("Checking"),
         notPositive},
        {"a cent of net passes",
         {gift(1, 25.01)},
         {cashExpense(1, 25.0)},
         QStringLiteral("Checking"),
         QString()},
    };
    for (const Case &c : cases) {
        // A new model for each case, so that no selection carries over from the one before.
        BankDepositsPageModel model(2025, kToday);
        model.setDonations(c.gifts);
        model.setCashExpenses(c.expenses);
        // With no filter set, everything is shown and this selects all the gifts. It does not
        // touch the expenses, which are ticked one by one below.
        model.setAllShownSelected(true);
        for (const ExpenseWithFund &row : c.expenses)
            model.setExpenseSelected(row.expense.id, true);
        EXPECT_EQ(refusalOf(model, c.expenses, c.bankAccount), c.refusal) << c.name;
    }
}

TEST(BankDepositsPageModelTest, ExpensesReadAgainDecideTheChecks)
{
    BankDepositsPageModel model(2025, kToday);
    model.setDonations({gift(1, 10.0)});
    model.setCashExpenses({cashExpense(1, 8.0), cashExpense(2, 7.0)});
    model.setAllShownSelected(true);
    model.setExpenseSelected(1, true);
    model.setExpenseSelected(2, true);
    // 8 + 7 = 15 of expenses stands against 10 of cash, so from the model's own rows this deposit
    // would be refused.
    EXPECT_TRUE(model.view().expensesExceedCash);
    // Another window deposited expense 2 meanwhile: only expense 1 is taken.
    const auto planned = model.plan(QStringLiteral("Checking"), {cashExpense(1, 8.0)});
    ASSERT_TRUE(std::holds_alternative<DepositPlan>(planned));
    // Both expenses are still selected in the model. The plan takes those that are selected and
    // also in the list passed in, and runs its checks on them.
    EXPECT_EQ(std::get<DepositPlan>(planned).expenses.size(), 1);
    // 10.00 of cash less the remaining 8.00 is 200 cents.
    EXPECT_EQ(std::get<DepositPlan>(planned).netCents, 200);
}

TEST(BankDepositsPageModelTest, ExpenseSelectionCountsExpensesHiddenByThePeriod)
{
    BankDepositsPageModel model(2025, kToday);
    model.setDonations({gift(1, 100.0)});
    // With kToday in June, the February expense falls outside "This Month" while the first stays
    // inside.
    model.setCashExpenses({cashExpense(1, 5.0, QDate(2025, 6, 15)), cashExpense(2, 7.5, QDate(2025, 2, 1))});
    model.setAllShownSelected(true);
    model.setExpenseSelected(1, true);
    model.setExpenseSelected(2, true);
    model.setPeriod(QStringLiteral("This Month"));

    const BankDepositsPageView &view = model.view();
    // The records text counts what the period shows, here one row, whereas the summary below
    // counts both selected expenses.
    EXPECT_EQ(view.expensesRecordsText, QStringLiteral("1 records"));
    // 5.00 + 7.50 = 12.50 of expenses, and 100.00 - 12.50 = 87.50 net.
    EXPECT_EQ(view.expensesSummary,
              QStringLiteral("2 selected · Cash available $100.00 · Cash expenses $12.50 · "
                             "Net deposit $87.50"));
    // Clearing drops the hidden expense as well, so the net returns to the full 100.00.
    model.clearExpenseSelection();
    EXPECT_EQ(model.view().selectedExpenseCount, 0);
    EXPECT_EQ(model.view().netCents, 10000);
}

TEST(BankDepositsPageModelTest, SelectAllActsOnShownDonationsOnly)
{
    BankDepositsPageModel model(2025, kToday);
    // Nothing shown: the box is unticked, never "all of nothing".
    EXPECT_FALSE(model.view().allShownSelected);
    model.setDonations({gift(1, 10.0, QStringLiteral("Cash")), gift(2, 20.0, QStringLiteral("Check")),
                        gift(3, 30.0, QStringLiteral("Check"))});
    // Gift 1 is cash, so the next filter hides it while it stays selected.
    model.setDonationSelected(1, true);
    model.setMethodFilter(QStringLiteral("Check"));
    // A selected gift exists but is not among those shown, so the box stays unticked.
    EXPECT_FALSE(model.view().allShownSelected);

    model.setAllShownSelected(true);
    EXPECT_TRUE(model.view().allShownSelected);
    // The two shown gifts are added to the selection, which keeps the hidden gift 1.
    EXPECT_EQ(model.selectedDonationIds(), (QSet<RowId>{1, 2, 3}));
    model.setAllShownSelected(false);
    EXPECT_EQ(model.selectedDonationIds(), QSet<RowId>{1}); // the hidden one stays

    model.setMethodFilter(QStringLiteral("Online"));
    EXPECT_EQ(model.view().donationPage.total, 0);
    // An empty list caused by a filter follows the same rule as one with no data at all.
    EXPECT_FALSE(model.view().allShownSelected);

    // The deposit made: its gifts leave the list and the selection with it, so
    // the box ticks everything shown at the first click.
    model.clearFilters();
    model.setAllShownSelected(true);
    // The new list no longer holds gifts 1 to 3, so their ids leave the selection. If they stayed,
    // they would count towards a deposit that cannot contain them.
    model.setDonations({gift(4, 40.0)});
    EXPECT_TRUE(model.selectedDonationIds().isEmpty());
    EXPECT_FALSE(model.view().allShownSelected);
    // Starting from an empty selection, one call selects the new gift.
    model.setAllShownSelected(true);
    EXPECT_EQ(model.selectedDonationIds(), QSet<RowId>{4});
}

TEST(BankDepositsPageModelTest, PaddedCashCountsAsCashButTheMethodFilterIsExact)
{
    BankDepositsPageModel model(2025, kToday);
    model.setDonations({gift(1, 12.0, QStringLiteral(" cash ")), gift(2, 3.0, QStringLiteral("Cash"))});
    model.setAllShownSelected(true);
    // Case and surrounding spaces are ignored when cash is counted, so both gifts add up: 1200 +
    // 300 cents.
    EXPECT_EQ(model.view().cashAvailableCents, 1500);
    model.setMethodFilter(QStringLiteral("Cash"));
    // The filter compares the stored text as it is, so " cash " does not match "Cash" and gift 2
    // is left alone.
    ASSERT_EQ(model.view().donationRows->size(), 1);
    EXPECT_EQ(model.view().donationRows->first().id, 2);
}

TEST(BankDepositsPageModelTest, PagesAreNeverFewerThanOne)
{
    // A requested page outside the range is moved to the nearest one that exists, and page holds
    // the result.
    struct Case {
        int rows;
        int requested;
        int page;
        int pageCount;
        qsizetype shownOnPage;
    };
    // A page holds 50 gifts: 50 rows fit on one, and 51 leave a single row on the second. Asking
    // for page 9 of 2 gives 2, asking for -4 gives 1, and an empty list is page 1 of 1 with no
    // rows.
    for (const Case &c : {Case{0, 1, 1, 1, 0}, Case{0, 3, 1, 1, 0}, Case{50, 2, 1, 1, 50},
                          Case{51, 2, 2, 2, 1}, Case{51, 9, 2, 2, 1}, Case{51, -4, 1, 2, 50}}) {
        BankDepositsPageModel model(2025, kToday);
        QList<DonationWithDonor> gifts;
        for (int i = 0; i < c.rows; ++i)
            gifts.append(gift(i + 1, 1.0));
        model.setDonations(gifts);
        model.setDonationPage(c.requested);
        const BankDepositsPageView &view = model.view();
        EXPECT_EQ(view.donationPage.page, c.page) << c.rows << " rows, page " << c.requested;
        EXPECT_EQ(view.donationPage.pageCount, c.pageCount) << c.rows;
        EXPECT_EQ(view.donationRows->size(), c.shownOnPage) << c.rows << " rows, page " << c.requested;
    }

    // Narrowing a filter while on page 2 shows page 1.
    BankDepositsPageModel model(2025, kToday);
    QList<DonationWithDonor> gifts;
    // The first of the 51 gifts is the one check, so the filter below leaves a single row.
    for (int i = 0; i < 51; ++i)
        gifts.append(gift(i + 1, 1.0, i == 0 ? QStringLiteral("Check") : QStringLiteral("Cash")));
    model.setDonations(gifts);
    model.setDonationPage(2);
    model.setMethodFilter(QStringLiteral("Check"));
    EXPECT_EQ(model.view().donationPage.page, 1);
    EXPECT_EQ(model.view().donationRows->size(), 1);

    // The history: 26 deposits are two pages of 25; none is page 1 of 1.
    QList<BankDeposit> deposits;
    for (int i = 0; i < 26; ++i)
        deposits.append(deposit(i + 1, 10.0));
    model.setDeposits(deposits);
    // 26 deposits leave one on the second page.
    model.setHistoryPage(2);
    EXPECT_EQ(model.view().historyPage.pageCount, 2);
    EXPECT_EQ(model.view().historyRows->size(), 1);
    // The page asked for is still 2 when the list becomes empty, so the page shown has to fall
    // back to 1.
    model.setDeposits({});
    EXPECT_EQ(model.view().historyPage.page, 1);
    EXPECT_EQ(model.view().historyPage.pageCount, 1);
}

TEST(BankDepositsPageModelTest, CardsAndHistoryFollowThePeriodInTheSelectedYear)
{
    // Viewing 2024 on 15 June 2025: "Today" is 15 June 2024.
    BankDepositsPageModel model(2024, kToday);
    model.setDonations({gift(1, 10.0, QStringLiteral("Cash"), QDate(2024, 6, 15)),
                        gift(2, 20.0, QStringLiteral("Check"), QDate(2024, 6, 14)),
                        gift(3, 99.0, QStringLiteral("Cash"), QDate(2025, 6, 15))}); // another year
    // Both deposits are in 2024 but on different days. The first is at 23:30, so "Today" must go
    // by the date and not by the time.
    model.setDeposits({deposit(1, 60.0, QDateTime(QDate(2024, 6, 15), QTime(23, 30))),
                       deposit(2, 15.5, QDateTime(QDate(2024, 3, 1), QTime(9, 0)))});
    // 10 + 20: the gift of 99 is dated 2025 and does not belong to the viewed year. The deposits
    // give 60.00 + 15.50 = 7550 cents.
    EXPECT_EQ(model.view().undepositedCents, 3000);
    EXPECT_EQ(model.view().depositedCents, 7550);
    EXPECT_EQ(model.view().depositCount, 2);
    EXPECT_EQ(model.view().historyTitle, QStringLiteral("Deposit History · Fiscal Year 2024"));

    model.setMethodFilter(QStringLiteral("Check")); // the card is not narrowed by it
    model.setPeriod(QStringLiteral("Today"));
    // Gift 1 is the one made on 15 June 2024. It is cash, and it counts on the card although the
    // list shows checks.
    EXPECT_EQ(model.view().undepositedCents, 1000);
    // The list applies both filters: the gift of that day is cash and the check is from the day
    // before, so no row passes.
    EXPECT_EQ(model.view().donationPage.total, 0);
    EXPECT_EQ(model.view().depositCount, 1);
    EXPECT_EQ(model.view().historyRecordsText, QStringLiteral("1 records"));
}

TEST(BankDepositsPageModelTest, RowsShowTheirNamesAndFallbacks)
{
    DonationWithDonor special = gift(1, 75.0);
    // A special donation is titled by its offering, not by its donor, so Ann Lee does not appear.
    // A blank offering name falls back to "Special Offering", and a blank fund to General.
    special.donation.isSpecialDonation = true;
    special.donation.specialDonationName = QStringLiteral("  ");
    special.donation.fund = QStringLiteral("  ");
    const UndepositedRowDisplay row =
        BankDepositsPageModel::donationDisplay(special, QStringLiteral("Uncategorized"));
    EXPECT_EQ(row.name, QStringLiteral("Special Donation · Special Offering"));
    EXPECT_EQ(row.fund, QStringLiteral("General"));
    EXPECT_EQ(row.amount, QStringLiteral("$75.00"));
    EXPECT_EQ(row.date, QStringLiteral("6/15/2025"));

    BankDeposit d = deposit(4, 1234.5);
    // A description of spaces counts as missing and is shown as a dash.
    d.description = QStringLiteral("   ");
    EXPECT_EQ(BankDepositsPageModel::depositDisplay(d).description, QStringLiteral("—"));
    // The account is the one deposit() fills in, and the amount has two decimals and no thousands
    // separator.
    EXPECT_EQ(BankDepositsPageModel::deleteLogText(d),
              QStringLiteral("Deleted deposit $1234.50 from Checking"));
    // The total is written as in the log line, so the question and the log name the same amount.
    EXPECT_EQ(BankDepositsPageModel::deleteQuestion(d),
              QStringLiteral("This will delete this bank deposit and mark its donations as undeposited again."
                             "\n\nDeposit total: $1234.50"));
}

} // namespace
} // namespace qf::test
