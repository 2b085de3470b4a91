/*
 * Runs the store operations against a real database file: saving, changing and deleting rows,
 * looking up donors and users, fund balances, bank deposits, backups and the check of a database
 * file. Helpers in the fixture write rows through the stores and hand back their ids, and two
 * lookups read rows back, so that the tests compare what was stored and not what was passed in.
 * The deposit tests join several tables, since making a deposit marks gifts and cash expenses and
 * deleting it clears those marks. Operations expected to fail go through failureOf(), and the
 * tests of refused saves and aborted deposits then check that no row was left behind.
 */
#include "base/time/clock.h"
#include "data/database/database_file_check.h"
#include "data/database/database_test_support.h"
#include "data/stores/balance_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/user_activity_store.h"

#include <QFile>

using namespace qf;
using namespace qf::test;

namespace {

// Local time in whole seconds. Stored dates keep no milliseconds, so a value built here compares
// equal after a round trip.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

} // namespace

// Every helper waits for its operation, so rows are committed in the order of the calls and a
// returned id can be used at once. A write that fails throws out of the helper and ends the test.
class OperationsTest : public DatabaseTest
{
protected:
    RowId addDonor(const QString &first, const QString &last, const OptionalText &email = {},
                   const OptionalText &envelope = {})
    {
        DonorsCompanion donor;
        donor.firstName = first;
        donor.lastName = last;
        donor.email = email;
        donor.envelopeNumber = envelope;
        return await(DonorStore(db()).insertDonor(donor));
    }
    RowId addFund(const QString &name)
    {
        FundsCompanion fund;
        fund.name = name;
        return await(FundCategoryStore(db()).insertFund(fund));
    }
    // A donation names its fund by text, not by id, and the name need not belong to an existing
    // fund. The balance test relies on that.
    RowId addDonation(RowId donorId, double amount, const QString &fund, const QDateTime &date)
    {
        DonationsCompanion donation;
        donation.donorId = donorId;
        donation.amount = amount;
        donation.fund = fund;
        donation.donationDate = date;
        return await(DonationStore(db()).insertDonation(donation));
    }
    // Unlike a donation, an expense refers to its fund by id. The id is not checked either: the
    // balance test saves an expense for a fund that does not exist.
    RowId addExpense(RowId fundId, double amount, const QString &method, const QDateTime &date)
    {
        ExpensesCompanion expense;
        expense.fundId = fundId;
        expense.category = QStringLiteral("Supplies");
        expense.payee = QStringLiteral("Store");
        expense.amount = amount;
        expense.paymentMethod = method;
        expense.expenseDate = date;
        return await(ExpenseStore(db()).insertExpense(expense));
    }
    // Searches the full list and returns nullopt for an unknown id. Tests that dereference the
    // result directly rely on the row being there.
    std::optional<Donation> donation(RowId id)
    {
        for (const Donation &d : await(DonationStore(db()).getAllDonations()))
            if (d.id == id)
                return d;
        return std::nullopt;
    }
    std::optional<Expense> expense(RowId id)
    {
        for (const Expense &e : await(ExpenseStore(db()).getAllExpenses()))
            if (e.id == id)
                return e;
        return std::nullopt;
    }
};

TEST_F(OperationsTest, MissingRequiredFieldIsRefusedBeforeAnySql)
{
    // Each companion in this test leaves out one required field (amount, payee, password), and the
    // error has to name that field.
    DonationsCompanion donation;
    donation.donorId = 1;
    donation.donationDate = Clock::now();
    EXPECT_EQ(failureOf(DonationStore(db()).insertDonation(donation)),
              "Cannot save the donation: the field amount is required.");
    ExpensesCompanion expense;
    expense.fundId = 1;
    expense.category = QStringLiteral("c");
    expense.amount = 1.0;
    expense.expenseDate = Clock::now();
    EXPECT_EQ(failureOf(ExpenseStore(db()).insertExpense(expense)),
              "Cannot save the expense: the field payee is required.");
    UsersCompanion user;
    user.fullName = QStringLiteral("x");
    user.username = QStringLiteral("x");
    EXPECT_EQ(failureOf(UserActivityStore(db()).insertUser(user)),
              "Cannot save the user: the field password is required.");
    // The refused saves must not have left a partly filled row.
    EXPECT_TRUE(await(DonationStore(db()).getAllDonations()).isEmpty());
    EXPECT_TRUE(await(UserActivityStore(db()).getAllUsers()).isEmpty());
}

TEST_F(OperationsTest, InsertFillsDefaultsAndReadsBackExactly)
{
    // The insert fills in createdAt from the clock, so the clock is held still to allow an exact
    // comparison.
    FixedClockScope clock(local(2025, 3, 4, 10, 30, 15));
    const RowId donorId = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    DonationsCompanion form;
    form.donorId = donorId;
    // As doubles, 0.1 + 0.2 is 0.30000000000000004 and not 0.3, so any rounding on the way into
    // the database or back would show.
    form.amount = 0.1 + 0.2;
    // Milliseconds are dropped on write.
    form.donationDate = local(2025, 2, 1, 9, 0, 5).addMSecs(789);
    const RowId id = await(DonationStore(db()).insertDonation(form));

    const Donation stored = *donation(id);
    EXPECT_EQ(stored.amount, 0.1 + 0.2);
    EXPECT_EQ(stored.fund, "General");
    EXPECT_EQ(stored.method, "Cash");
    EXPECT_TRUE(stored.taxDeductible);
    EXPECT_FALSE(stored.deposited);
    EXPECT_FALSE(stored.categoryId.has_value());
    EXPECT_EQ(stored.donationDate, local(2025, 2, 1, 9, 0, 5));
    EXPECT_EQ(stored.createdAt, local(2025, 3, 4, 10, 30, 15));

    // Replace writes every column; copyWith can empty a nullable field.
    Donation changed = stored.copyWith([] {
        DonationsCompanion c;
        c.notes = OptionalText(QStringLiteral("envelope"));
        // No category 7 exists; the update stores the id as given.
        c.categoryId = std::optional<RowId>(7);
        return c;
    }());
    EXPECT_TRUE(await(DonationStore(db()).updateDonation(changed)));
    EXPECT_EQ(*donation(id), changed);
    changed = changed.copyWith([] {
        DonationsCompanion c;
        // Assigning nullopt means "make it empty", which differs from not touching the field at
        // all: the id is not set here and is carried over, so the update still finds its row.
        c.notes = std::nullopt;
        return c;
    }());
    EXPECT_TRUE(await(DonationStore(db()).updateDonation(changed)));
    EXPECT_FALSE(donation(id)->notes.has_value());
    Donation missing = changed;
    // An update for an id without a row reports false; it neither throws nor inserts one.
    missing.id = 999;
    EXPECT_FALSE(await(DonationStore(db()).updateDonation(missing)));
}

TEST_F(OperationsTest, DeletesNeverTouchDependentRows)
{
    const RowId donorId = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const RowId donationId = addDonation(donorId, 10.0, QStringLiteral("General"), local(2025, 1, 5));
    // The result is the number of rows removed, so deleting the same donor again gives 0 and is
    // not an error.
    EXPECT_EQ(await(DonorStore(db()).deleteDonor(donorId)), 1);
    EXPECT_EQ(await(DonorStore(db()).deleteDonor(donorId)), 0);
    // The gift stays and keeps the id of a donor that no longer exists, so code that joins the two
    // must cope with a missing donor.
    EXPECT_TRUE(donation(donationId).has_value());
}

TEST_F(OperationsTest, FindDuplicateDonorNormalisesAndSkipsIgnoredDonor)
{
    const RowId ann = addDonor(QStringLiteral("mary ann"), QStringLiteral("smith"));
    // The stored e-mail has capitals and a trailing space, so the stored side needs normalising
    // just like the side searched for.
    const RowId bob = addDonor(QStringLiteral("Bob"), QStringLiteral("Jones"),
                               QStringLiteral("Bob@Example.org "), QStringLiteral("E-12"));
    struct Case {
        const char *name;
        QString email, envelope, first, last;
        // The donor being edited, who would otherwise be reported as a duplicate of themselves.
        std::optional<RowId> ignore;
        std::optional<RowId> expected;
    };
    // In the first case "  MARY  ANN " has to lose its outer spaces, shrink the inner run to one
    // space and drop its capitals before it equals the stored "mary ann". A name match needs both
    // first and last name, while an e-mail or an envelope number is enough alone.
    const QList<Case> cases = {
        {"names with runs of spaces and capitals",
         {},
         {},
         QStringLiteral("  MARY  ANN "),
         QStringLiteral("Smith"),
         std::nullopt,
         ann},
        {"only the first name matches",
         {},
         {},
         QStringLiteral("Mary Ann"),
         QStringLiteral("Other"),
         std::nullopt,
         std::nullopt},
        {"empty first name never matches on names",
         {},
         {},
         QString(),
         QStringLiteral("Smith"),
         std::nullopt,
         std::nullopt},
        {"e-mail in another case", QStringLiteral("bob@example.ORG"), {}, {}, {}, std::nullopt, bob},
        {"envelope number", {}, QStringLiteral(" e-12"), {}, {}, std::nullopt, bob},
        {"the edited donor itself is ignored",
         QStringLiteral("bob@example.org"),
         {},
         QStringLiteral("Bob"),
         QStringLiteral("Jones"),
         bob,
         std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<Donor> found =
            await(DonorStore(db()).findDuplicateDonor(c.email, c.envelope, c.first, c.last, c.ignore));
        // Reducing the donor to an optional id lets "found nobody" and "found the wrong one" fail
        // in the same comparison.
        EXPECT_EQ(found ? std::optional<RowId>(found->id) : std::nullopt, c.expected) << c.name;
    }
}

TEST_F(OperationsTest, SpecialDonorIsCreatedOnceAndDuplicatesAreAnError)
{
    // Looking up the special donor does not create it; on an empty table the answer is simply
    // none.
    EXPECT_FALSE(await(DonorStore(db()).getSpecialDonationDonor()).has_value());
    const Donor special = await(DonorStore(db()).getOrCreateSpecialDonationDonor());
    EXPECT_EQ(special.firstName, "Special Donation");
    EXPECT_EQ(special.lastName, "Collective Offering");
    EXPECT_EQ(special.familyName, OptionalText(QStringLiteral("System")));
    EXPECT_EQ(special.envelopeNumber, OptionalText(QStringLiteral("SYSTEM-SPECIAL-DONATION")));
    EXPECT_EQ(special.groupName, OptionalText(QStringLiteral("System")));
    EXPECT_FALSE(special.activeDonor);
    EXPECT_FALSE(special.receiveStatements);
    EXPECT_FALSE(special.taxDeductible);
    EXPECT_FALSE(special.email.has_value());
    // The second call must return the stored row, equal in every compared field, and the count
    // after it shows that no other row was added.
    EXPECT_EQ(await(DonorStore(db()).getOrCreateSpecialDonationDonor()), special);
    EXPECT_EQ(await(DonorStore(db()).getAllDonors()).size(), 1);

    // Two rows now carry the special names. Both calls report an error and do not pick one, so
    // gifts cannot be split between them unnoticed.
    addDonor(QStringLiteral("Special Donation"), QStringLiteral("Collective Offering"));
    EXPECT_NE(failureOf(DonorStore(db()).getSpecialDonationDonor()), "");
    EXPECT_NE(failureOf(DonorStore(db()).getOrCreateSpecialDonationDonor()), "");
}

TEST_F(OperationsTest, SpecialDonorIsFoundByThePagesRuleNotCreatedTwice)
{
    // Stored with other letter case and padding: the donors page hides it
    // as the special donor, so the store must find it too.
    const RowId stored =
        addDonor(QStringLiteral(" special donation"), QStringLiteral("COLLECTIVE OFFERING "));
    const Donor found = await(DonorStore(db()).getOrCreateSpecialDonationDonor());
    EXPECT_EQ(found.id, stored);
    EXPECT_EQ(await(DonorStore(db()).getAllDonors()).size(), 1);
}

TEST_F(OperationsTest, UserByUsernameTrimsButKeepsCase)
{
    UsersCompanion user;
    user.fullName = QStringLiteral("Treasurer");
    user.username = QStringLiteral("treasurer");
    user.password = QStringLiteral("hash");
    await(UserActivityStore(db()).insertUser(user));
    // Spaces around the name searched for are dropped before the lookup.
    EXPECT_TRUE(await(UserActivityStore(db()).getUserByUsername(QStringLiteral("  treasurer "))).has_value());
    EXPECT_FALSE(await(UserActivityStore(db()).getUserByUsername(QStringLiteral("Treasurer"))).has_value());
}

TEST_F(OperationsTest, FundBalancesMatchByTrimmedExactNameAndCountEveryRow)
{
    const RowId donor = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const RowId building = addFund(QStringLiteral("Building"));
    // The padding is deliberate: it must not matter when gifts are matched to the fund, yet it
    // does count in the sort order.
    const RowId general = addFund(QStringLiteral(" General "));
    const RowId empty = addFund(QStringLiteral("Youth"));
    // Padded on the donation's side this time, so both the fund's name and the gift's text have to
    // be trimmed before they are compared.
    addDonation(donor, 100.0, QStringLiteral("  Building "), local(2025, 1, 1));
    addDonation(donor, 50.0, QStringLiteral("building"), local(2025, 1, 1)); // case differs: no fund
    addDonation(donor, 25.0, QStringLiteral("General"), local(2024, 6, 1));
    addExpense(building, 30.0, QStringLiteral("Check"), local(2025, 2, 1));
    addExpense(general, 5.0, QStringLiteral("Cash"), local(2024, 2, 1));
    addExpense(999, 7.0, QStringLiteral("Cash"), local(2025, 2, 1)); // fund gone: counted nowhere

    const QList<FundBalance> all = await(BalanceStore(db()).getFundBalances());
    ASSERT_EQ(all.size(), 3);
    // Sorting goes by the name as stored, where a leading space comes before "B". Trimmed, General
    // would follow Building.
    EXPECT_EQ(all[0].fund.id, general); // " General " sorts first by name
    EXPECT_EQ(all[0].totalDonations, 25.0);
    // 25 given less 5 spent leaves 20. Both rows are dated 2024, so they drop out of the 2025
    // figures below.
    EXPECT_EQ(all[0].balance, 20.0);
    EXPECT_EQ(all[1].fund.id, building);
    // Just the padded gift of 100 counts. The 50 given to "building" appears in no fund's total.
    EXPECT_EQ(all[1].totalDonations, 100.0);
    EXPECT_EQ(all[1].totalExpenses, 30.0);
    EXPECT_EQ(all[1].balance, 70.0);
    // A fund without gifts or expenses is still listed, with zeros.
    EXPECT_EQ(all[2].fund.id, empty);
    EXPECT_EQ(all[2].totalDonations, 0.0);
    EXPECT_EQ(all[2].totalExpenses, 0.0);
    EXPECT_EQ(all[2].balance, 0.0);

    // The year limits the rows that are added up, not the funds that are listed, so the same
    // indexes still apply: General comes first with nothing in 2025.
    const QList<FundBalance> year2025 = await(BalanceStore(db()).getFundBalances(2025));
    EXPECT_EQ(year2025[0].totalDonations, 0.0);
    EXPECT_EQ(year2025[0].totalExpenses, 0.0);
    EXPECT_EQ(year2025[1].totalDonations, 100.0);
    EXPECT_EQ(year2025[1].totalExpenses, 30.0);
}

TEST_F(OperationsTest, CreateBankDepositStoresTotalItemsAndMarks)
{
    const RowId donor = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const RowId fund = addFund(QStringLiteral("General"));
    const RowId d1 = addDonation(donor, 100.0, QStringLiteral("General"), local(2025, 3, 1));
    const RowId d2 = addDonation(donor, 20.5, QStringLiteral("General"), local(2025, 3, 2));
    const RowId e1 = addExpense(fund, 15.25, QStringLiteral("CASH"), local(2025, 3, 3));

    const QList<ExpenseWithFund> cash = await(DepositStore(db()).getAvailableCashExpensesForDeposit(2025));
    ASSERT_EQ(cash.size(), 1); // method stored in capitals still counts as cash
    QList<DonationWithDonor> donations;
    // No deposit has the id 0, and the answer is an empty list, not an error.
    for (const DonationWithDonor &row : await(DepositStore(db()).getDonationsForDeposit(0)))
        donations << row;
    EXPECT_TRUE(donations.isEmpty());

    auto *undeposited = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(undeposited, 1));
    ASSERT_EQ(undeposited->value()->size(), 2);

    // The description is given as two spaces, to check below that a blank text is stored as no
    // value.
    const RowId depositId = await(DepositStore(db()).createBankDeposit(
        QStringLiteral("Checking"), local(2025, 3, 5), QStringLiteral("  "), cash, *undeposited->value()));
    const QList<DonationWithDonor> inDeposit = await(DepositStore(db()).getDonationsForDeposit(depositId));
    ASSERT_EQ(inDeposit.size(), 2);
    EXPECT_EQ(inDeposit[0].donation.id, d2); // newest first
    EXPECT_TRUE(inDeposit[0].donation.deposited);
    EXPECT_EQ(await(DepositStore(db()).getCashExpensesForDeposit(depositId)).size(), 1);
    EXPECT_EQ(expense(e1)->bankDepositId, std::optional<RowId>(depositId));
    // An expense tied to a deposit is no longer offered for another one, so the same cash cannot
    // be taken off twice.
    EXPECT_TRUE(await(DepositStore(db()).getAvailableCashExpensesForDeposit(2025)).isEmpty());

    auto *deposits = DepositStore(db()).watchBankDeposits(&m_owner);
    ASSERT_TRUE(waitForDeliveries(deposits, 1));
    ASSERT_EQ(deposits->value()->size(), 1);
    const BankDeposit stored = deposits->value()->first();
    // Cash spent is taken off the gifts: 120.5 - 15.25 = 105.25. All these amounts are exact as
    // doubles, so comparing for equality works.
    EXPECT_EQ(stored.totalAmount, 100.0 + 20.5 - 15.25);
    EXPECT_FALSE(stored.description.has_value()); // blank description is NULL
    EXPECT_EQ(stored.bankAccount, "Checking");
    EXPECT_FALSE(stored.exported);
    await(DepositStore(db()).markBankDepositExported(depositId));
    // The live list learns of the export mark only after the commit, so the check has to let that
    // delivery through first.
    settle();
    EXPECT_TRUE(deposits->value()->first().exported);

    // Deleting gives everything back; a second delete finds nothing.
    EXPECT_EQ(await(DepositStore(db()).deleteBankDeposit(depositId)), 1);
    EXPECT_FALSE(donation(d1)->deposited);
    EXPECT_FALSE(donation(d2)->deposited);
    EXPECT_FALSE(expense(e1)->bankDepositId.has_value());
    // Counts the items directly in the table, because rows left over from a deleted deposit would
    // not show in a list read for one deposit.
    EXPECT_EQ(
        await(db().customSelect(QStringLiteral("SELECT count(*) FROM bank_deposit_items")))[0][0].toInt(), 0);
    EXPECT_EQ(await(DepositStore(db()).deleteBankDeposit(depositId)), 0);
}

TEST_F(OperationsTest, DepositOfOnlyACashExpenseHasNegativeTotal)
{
    const RowId fund = addFund(QStringLiteral("General"));
    addExpense(fund, 20.0, QStringLiteral("Cash"), local(2025, 4, 1));
    // An empty list of gifts is accepted, and the total is then 0 - 20 = -20. The description "
    // Sun " is stored without its outer spaces.
    const RowId id = await(DepositStore(db()).createBankDeposit(
        QStringLiteral("Checking"), local(2025, 4, 2), QStringLiteral(" Sun "),
        await(DepositStore(db()).getAvailableCashExpensesForDeposit(2025)), {}));
    const auto rows = await(db().customSelect(
        QStringLiteral("SELECT total_amount, description FROM bank_deposits WHERE id = ?"), {id}));
    EXPECT_EQ(rows[0][0].toDouble(), -20.0);
    EXPECT_EQ(rows[0][1].toString(), "Sun");
}

TEST_F(OperationsTest, FailureInsideCreateBankDepositLeavesNoTrace)
{
    const RowId donor = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const RowId fund = addFund(QStringLiteral("General"));
    // Four gifts give the deposit more than two items, enough to reach the trigger below whatever
    // the expense adds. The first two inserts find 0 and 1 items and pass; the third finds 2 and
    // is aborted.
    for (int i = 0; i < 4; ++i)
        addDonation(donor, 10.0 + i, QStringLiteral("General"), local(2025, 5, 1 + i));
    addExpense(fund, 3.0, QStringLiteral("Cash"), local(2025, 5, 1));
    // The third item of any deposit fails.
    await(db().customStatement(QStringLiteral(
        "CREATE TRIGGER fail_third_item BEFORE INSERT ON bank_deposit_items "
        "WHEN (SELECT count(*) FROM bank_deposit_items WHERE bank_deposit_id = NEW.bank_deposit_id) >= 2 "
        "BEGIN SELECT RAISE(ABORT, 'third item refused'); END")));

    auto *undeposited = DonationStore(db()).watchUndepositedDonationsWithDonors(&m_owner, 2025);
    ASSERT_TRUE(waitForDeliveries(undeposited, 1));
    // Two items are already written when the trigger fires, so the empty tables checked below show
    // a real rollback and not a refusal made beforehand.
    const std::string error = failureOf(DepositStore(db()).createBankDeposit(
        QStringLiteral("Checking"), local(2025, 5, 9), QString(),
        await(DepositStore(db()).getAvailableCashExpensesForDeposit(2025)), *undeposited->value()));
    // The trigger's own text must reach the caller, which shows that the deposit failed for this
    // reason and not for another.
    EXPECT_NE(error.find("third item refused"), std::string::npos) << error;

    // A table name cannot be bound as a parameter, so it is put into the text; the names come from
    // this fixed list.
    for (const char *table : {"bank_deposits", "bank_deposit_items"})
        EXPECT_EQ(await(db().customSelect(
                      QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))))[0][0]
                      .toInt(),
                  0)
            << table;
    EXPECT_EQ(
        await(db().customSelect(QStringLiteral("SELECT count(*) FROM donations WHERE deposited = 1")))[0][0]
            .toInt(),
        0);
    // The expense must be free again too, ready for the next attempt.
    EXPECT_EQ(await(DepositStore(db()).getAvailableCashExpensesForDeposit(2025)).size(), 1);
}

TEST_F(OperationsTest, BackupIsAConsistentCopyThatPassesTheFileCheck)
{
    addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const QString target = m_dirs.root() + "/backups/copy.sqlite";
    await(db().backupTo(target));
    // The check has no result: it throws to refuse a file and returns quietly to accept it.
    EXPECT_NO_THROW(checkDatabaseFile(target));
    // A finished backup must leave no file with this suffix beside it.
    EXPECT_FALSE(QFile::exists(target + ".partial"));
    {
        // The inner scope closes this copy before the next backup replaces the file it has open.
        AppDatabase copy(AppDatabaseOptions{target, m_dirs.root() + "/none.sqlite"});
        EXPECT_EQ(await(DonorStore(copy).getAllDonors()).size(), 1);
    }

    // A second backup replaces the first.
    addDonor(QStringLiteral("Grace"), QStringLiteral("Hopper"));
    await(db().backupTo(target));
    AppDatabase copy(AppDatabaseOptions{target, m_dirs.root() + "/none.sqlite"});
    // Both donors are there: the new file holds the full current content, not just what was added
    // since the first backup.
    EXPECT_EQ(await(DonorStore(copy).getAllDonors()).size(), 2);
}

TEST_F(OperationsTest, FileCheckRefusesWhatIsNotOurDatabase)
{
    const QString junk = m_dirs.root() + "/junk.sqlite";
    {
        // Leaving the scope closes the file, so its bytes are on disk before the check reads it.
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'j'));
    }
    const QString foreign = m_dirs.root() + "/foreign.sqlite";
    {
        // Starts as a complete database and loses one table. It is valid SQLite, so it can be
        // refused only for what it contains.
        AppDatabase other(AppDatabaseOptions{foreign, m_dirs.root() + "/none.sqlite"});
        // expenses would come back at the next opening; funds would not.
        await(other.customStatement(QStringLiteral("DROP TABLE funds")));
    }
    for (const QString &path : {junk, foreign, m_dirs.root() + "/missing.sqlite"}) {
        // A plain try block and not EXPECT_THROW, because the message is examined as well.
        // Reaching ADD_FAILURE() means the file was accepted, and the loop still goes on to the
        // next path.
        try {
            checkDatabaseFile(path);
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const std::runtime_error &e) {
            // The message must contain the full path, so that the user can tell which file was
            // refused, even when it does not exist.
            EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
        }
    }
}
