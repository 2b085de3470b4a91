/*
 * Checks how the deposit dialog's model turns stored records into display text, using rows built
 * in memory with no database or widget. Small builders fill the records, one static call makes the
 * whole view, and the tests compare its cells, amounts, notes and fallback texts. A last test
 * covers the wording logged for each action. The tests share no state, so their order does not
 * matter.
 */
#include "ui/pages/deposits/deposit_details_model.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// Stores the names and the fund exactly as given, so a test can pass padded or blank text and see
// what the model does with it.
DonationWithDonor gift(const QString &first, const QString &last, double amount,
                       const QString &fund = "General", bool special = false,
                       std::optional<QString> name = std::nullopt)
{
    Donor donor;
    donor.firstName = first;
    donor.lastName = last;
    DonationWithDonor row;
    row.donor = donor;
    row.donation.amount = amount;
    row.donation.fund = fund;
    row.donation.method = QStringLiteral("Check");
    row.donation.donationDate = QDateTime(QDate(2025, 3, 7), QTime(12, 0));
    row.donation.isSpecialDonation = special;
    row.donation.specialDonationName = name;
    return row;
}

// The fund name is padded on purpose: the expense cells are expected to show it with its spaces.
ExpenseWithFund cost(const QString &payee, double amount)
{
    ExpenseWithFund row;
    row.fund.name = QStringLiteral(" Building ");
    row.expense.payee = payee;
    row.expense.category = QStringLiteral("Supplies");
    row.expense.amount = amount;
    row.expense.expenseDate = QDateTime(QDate(2025, 2, 14), QTime(12, 0));
    return row;
}

// The total is whatever the test passes and is not computed from rows, which lets a test make it
// disagree with the items.
BankDeposit deposit(double total, const std::optional<QString> &description = std::nullopt)
{
    BankDeposit d;
    d.id = 12;
    d.depositDate = QDateTime(QDate(2025, 3, 7), QTime(12, 0));
    d.bankAccount = QStringLiteral("Main");
    d.description = description;
    d.totalAmount = total;
    return d;
}

TEST(DepositDetailsModel, RowsShowTheStoredNamesWithSignsOnTheNumbers)
{
    // The items add up to the stored total: gifts 100 + 20 + 50.5 - 5 = 165.5, expenses 40 - 5 + 0
    // = 35, and 165.5 - 35 = 130.5. That is why the note about the total is expected to be empty
    // at the end.
    const DepositDetailsView view = DepositDetailsModel::view(
        deposit(130.5, QStringLiteral("  Sunday  ")),
        {gift(QStringLiteral(" Ann"), QStringLiteral("Lee "), 100, QStringLiteral(" Building ")),
         gift(QString(), QString(), 20, QStringLiteral("  ")),
         gift(QStringLiteral("Special Donation"), QStringLiteral("Collective Offering"), 50.5, "General",
              true, std::nullopt),
         gift(QStringLiteral("Old"), QStringLiteral("Gift"), -5)},
        {cost(QStringLiteral("Florist"), 40), cost(QStringLiteral("Refund"), -5), cost(QString(), 0)});

    EXPECT_EQ(view.depositDate, QStringLiteral("3/7/2025"));
    EXPECT_EQ(view.depositTotal, QStringLiteral("$130.50"));
    EXPECT_EQ(view.description, QStringLiteral("Sunday"));
    ASSERT_EQ(view.donations.size(), 4);
    // The donor's name loses its outer spaces, while the fund is shown as stored, spaces included.
    EXPECT_EQ(view.donations[0].cells, (QStringList{QStringLiteral("Ann Lee"), QStringLiteral(" Building "),
                                                    QStringLiteral("Check"), QStringLiteral("3/7/2025")}));
    EXPECT_EQ(view.donations[0].amount, QStringLiteral("$100.00"));
    // An empty donor name and a blank fund each fall back to a fixed text, so no cell is left
    // bare.
    EXPECT_EQ(view.donations[1].cells.mid(0, 2),
              (QStringList{QStringLiteral("Unnamed Donor"), QStringLiteral("General")}));
    // The dialog names the donor row a special donation is attached to.
    EXPECT_EQ(view.donations[2].cells.first(), QStringLiteral("Special Donation Collective Offering"));
    // A negative gift keeps its own sign, placed after the dollar sign, unlike the sign in front
    // that marks an expense.
    EXPECT_EQ(view.donations[3].amount, QStringLiteral("$-5.00"));
    ASSERT_EQ(view.expenses.size(), 3);
    EXPECT_EQ(view.expenses[0].cells, (QStringList{QStringLiteral("Florist"), QStringLiteral(" Building "),
                                                   QStringLiteral("Supplies"), QStringLiteral("2/14/2025")}));
    // Expenses reduce the deposit, so their sign is turned round: 40 shows as -$40.00 and a refund
    // of -5 as $5.00. Zero gets no sign, so it must not come out as -$0.00.
    EXPECT_EQ(view.expenses[0].amount, QStringLiteral("-$40.00"));
    EXPECT_EQ(view.expenses[1].amount, QStringLiteral("$5.00"));
    EXPECT_EQ(view.expenses[2].amount, QStringLiteral("$0.00"));
    EXPECT_TRUE(view.totalNote.isEmpty()) << view.totalNote.toStdString();
}

// Each gift is rounded to cents before adding: 0.125 becomes 13 cents, and 13 + 13 = 26. Adding
// first would give 0.25, which is the case expected to raise the note.
TEST(DepositDetailsModel, TheStoredTotalIsQuestionedOnlyWhenItsWholeCentsDiffer)
{
    // The store writes a deposit of two 0.125 gifts as 0.26: the gifts'
    // whole cents added up, as this dialog adds them.
    const QList<DonationWithDonor> halves{gift(QStringLiteral("A"), QStringLiteral("B"), 0.125),
                                          gift(QStringLiteral("C"), QStringLiteral("D"), 0.125)};
    struct Case {
        const char *name;
        double stored;
        QString note;
    };
    // In the noise case, 0.1 + 0.2 - 0.3 leaves a tiny remainder instead of zero, so the stored
    // value is not exactly 0.26 yet still rounds to 26 cents. In the last case the stored total
    // counts 100 dollars that are no longer among the items, 10026 cents against 26.
    const Case cases[] = {
        {"as the store writes it", 0.26, QString()},
        {"binary noise", 0.1 + 0.2 - 0.3 + 0.26, QString()},
        {"the unrounded sum of an older program", 0.25,
         QStringLiteral("Stored total $0.25 differs from its items $0.26")},
        {"a donation deleted before the lock", 100.26,
         QStringLiteral("Stored total $100.26 differs from its items $0.26")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DepositDetailsModel::view(deposit(c.stored), halves, {}).totalNote, c.note) << c.name;

    // A description of spaces counts as none and shows a dash. Both lists are empty here, so the
    // view has to supply the texts shown in place of the rows.
    const DepositDetailsView empty = DepositDetailsModel::view(deposit(0, QStringLiteral("   ")), {}, {});
    EXPECT_EQ(empty.description, QStringLiteral("—"));
    EXPECT_EQ(empty.donationsEmptyText, QStringLiteral("No donations found for this deposit."));
    EXPECT_EQ(empty.expensesEmptyText, QStringLiteral("No cash expenses were applied to this deposit."));
}

// The four file actions carry the total with two decimals and no thousands separator, 1234.5 as
// $1234.50. The two folder actions concern no single deposit, so their details name no amount.
TEST(DepositDetailsModel, ActivityTextsCarryTheStoredTotal)
{
    const BankDeposit d = deposit(1234.5);
    // Each expected string joins the action and its details with a bar, so one comparison checks
    // both.
    const std::pair<DepositDetailsAction, QString> cases[] = {
        {DepositDetailsAction::Pdf, QStringLiteral("Open Deposit PDF|Opened PDF for deposit $1234.50")},
        {DepositDetailsAction::Excel, QStringLiteral("Open Deposit Excel|Opened Excel for deposit $1234.50")},
        {DepositDetailsAction::Csv, QStringLiteral("Open Deposit CSV|Opened CSV for deposit $1234.50")},
        {DepositDetailsAction::Iif,
         QStringLiteral("Export QuickBooks IIF|Exported IIF for deposit $1234.50")},
        {DepositDetailsAction::QuickBooksFolder,
         QStringLiteral("Open QuickBooks Folder|Opened QuickBooks export folder.")},
        {DepositDetailsAction::DepositsFolder,
         QStringLiteral("Open Deposits Folder|Opened deposits folder.")},
    };
    for (const auto &[action, expected] : cases)
        EXPECT_EQ(DepositDetailsModel::texts(action).activityAction + QLatin1Char('|') +
                      DepositDetailsModel::activityDetails(action, d),
                  expected);
}

} // namespace
} // namespace qf
