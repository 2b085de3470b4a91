// The donation, expense and donor writes carry the entry that records them:
// a refused entry leaves the books as they were (also where the write checks
// a deposit in a transaction of its own), and a row gone meanwhile is
// neither written nor recorded.

#include "data/activity/activity_log_service.h"
#include "data/database/database_test_support.h"
#include "data/session/current_user_session.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"

#include <functional>

using namespace qf;
using namespace qf::test;

namespace {

// Each check starts from seed(), which empties the log along with the books, so entries() counts
// only what the write under test added. books() is compared before and after the write, and
// refuseLogEntries() decides whether the write's entry can be stored.
class RecordedLedgerWrites : public DatabaseTest
{
protected:
    // The rows are as the stores read them back, ids included, so a test can change one field and
    // pass the whole row to an update.
    struct Seed {
        Donor donor;
        // The delete donor case takes this one, so no gift loses its donor.
        RowId spareDonorId; // without gifts
        Donation donation;
        Expense expense;
    };

    // Two donors, one gift, one expense and an empty log.
    Seed seed()
    {
        // Rows that refer to others go first: expenses before funds, donations before donors.
        // Table names can't be bound as arguments, so they are put into the text from this fixed
        // list.
        for (const char *table : {"activity_logs", "expenses", "donations", "donors", "funds"})
            await(db().customStatement(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        // The inserts here pass no entry. That keeps the log empty, and lets seed() run while the
        // refusing trigger is still in place.
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        await(DonorStore(db()).insertDonor(donor));
        DonorsCompanion spare;
        spare.firstName = QStringLiteral("Cy");
        spare.lastName = QStringLiteral("Moss");
        const RowId spareId = await(DonorStore(db()).insertDonor(spare));
        FundsCompanion fund;
        fund.name = QStringLiteral("General");
        const RowId fundId = await(FundCategoryStore(db()).insertFund(fund));
        const Donor ann = await(DonorStore(db()).getAllDonors()).value(0); // by name: Ann first
        DonationsCompanion gift;
        gift.donorId = ann.id;
        gift.amount = 40;
        gift.fund = QStringLiteral("General");
        gift.donationDate = QDateTime(QDate(2025, 3, 2), QTime(10, 0));
        await(DonationStore(db()).insertDonation(gift));
        ExpensesCompanion bill;
        bill.fundId = fundId;
        bill.amount = 60;
        bill.category = QStringLiteral("Utilities");
        bill.payee = QStringLiteral("City Power");
        bill.paymentMethod = QStringLiteral("Check");
        bill.expenseDate = QDateTime(QDate(2025, 3, 3), QTime(10, 0));
        await(ExpenseStore(db()).insertExpense(bill));
        return {ann, spareId, await(DonationStore(db()).getAllDonations()).value(0),
                await(ExpenseStore(db()).getAllExpenses()).value(0)};
    }

    // What the books hold, in one line.
    QString books()
    {
        // An empty table makes its group_concat NULL, and joining with || then makes the whole
        // line NULL, which reads back as an empty string. Only first names and amounts are shown
        // besides the ids, so an update must change one of those to be noticed here.
        return await(db().customSelect(QStringLiteral(
                         "SELECT (SELECT group_concat(id || ':' || first_name) FROM donors) || ' / ' || "
                         "(SELECT group_concat(id || ':' || amount) FROM donations) || ' / ' || "
                         "(SELECT group_concat(id || ':' || amount) FROM expenses)")))
            .value(0)
            .value(0)
            .toString();
    }

    int entries()
    {
        return await(db().customSelect(QStringLiteral("SELECT COUNT(*) FROM activity_logs")))
            .value(0)
            .value(0)
            .toInt();
    }

    void refuseLogEntries(bool refuse)
    {
        // Dropping first lets this be called in either state. RAISE(ABORT) undoes only the failing
        // INSERT and leaves an open transaction open, so a book change made earlier in that
        // transaction is undone only if the transaction is rolled back.
        await(db().customStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse_log")));
        if (refuse)
            await(db().customStatement(
                QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                               "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END")));
    }

    // Static, so the lambdas below can call it without capturing the fixture.
    static ActivityLogsCompanion entry()
    {
        return ActivityLogService::entry(CurrentUserSession::instance(), QStringLiteral("Write"),
                                         QStringLiteral("details"), QStringLiteral("Donations"));
    }
};

TEST_F(RecordedLedgerWrites, ARefusedEntryLeavesTheBooksAsTheyWere)
{
    using Write = std::function<std::string(AppDatabase &, const Seed &)>;
    // Each write returns the text of its failure, or an empty string when it succeeds. It gets the
    // seeded rows as an argument because their ids are known only at run time.
    const QList<std::pair<const char *, Write>> writes = {
        {"insert donor",
         [](AppDatabase &db, const Seed &) {
             DonorsCompanion form;
             form.firstName = QStringLiteral("Bo");
             form.lastName = QStringLiteral("Ray");
             return failureOf(DonorStore(db).insertDonor(form, entry()));
         }},
        {"update donor",
         [](AppDatabase &db, const Seed &s) {
             Donor changed = s.donor;
             changed.firstName = QStringLiteral("Bea");
             return failureOf(DonorStore(db).updateDonor(changed, entry()));
         }},
        {"delete donor",
         [](AppDatabase &db, const Seed &s) {
             return failureOf(DonorStore(db).deleteDonor(s.spareDonorId, entry()));
         }},
        {"insert donation",
         [](AppDatabase &db, const Seed &s) {
             DonationsCompanion form;
             form.donorId = s.donor.id;
             form.amount = 5;
             form.donationDate = QDateTime(QDate(2025, 3, 4), QTime(10, 0));
             return failureOf(DonationStore(db).insertDonation(form, entry()));
         }},
        {"update donation",
         [](AppDatabase &db, const Seed &s) {
             Donation changed = s.donation;
             changed.amount = 41;
             return failureOf(DonationStore(db).updateDonation(changed, entry()));
         }},
        {"delete donation",
         [](AppDatabase &db, const Seed &s) {
             // This is the only gift, so books() turns into an empty string, which still differs
             // from the seeded line. Deleting the only expense works the same way.
             return failureOf(DonationStore(db).deleteDonation(s.donation.id, entry()));
         }},
        {"insert expense",
         [](AppDatabase &db, const Seed &s) {
             ExpensesCompanion form;
             form.fundId = s.expense.fundId;
             form.amount = 7;
             form.category = QStringLiteral("Rent");
             form.payee = QStringLiteral("Landlord");
             form.paymentMethod = QStringLiteral("Cash");
             form.expenseDate = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
             return failureOf(ExpenseStore(db).insertExpense(form, entry()));
         }},
        {"update expense",
         [](AppDatabase &db, const Seed &s) {
             Expense changed = s.expense;
             changed.amount = 61;
             return failureOf(ExpenseStore(db).updateExpense(changed, entry()));
         }},
        {"delete expense",
         [](AppDatabase &db, const Seed &s) {
             return failureOf(ExpenseStore(db).deleteExpense(s.expense.id, entry()));
         }},
    };
    for (const auto &[name, write] : writes) {
        SCOPED_TRACE(name);
        const Seed refused = seed();
        const QString before = books();
        refuseLogEntries(true);
        EXPECT_EQ(write(db(), refused), "The log is full.");
        EXPECT_EQ(books(), before);
        EXPECT_EQ(entries(), 0);

        // The same write with the entry taken changes the books and records it once.
        const Seed taken = seed();
        // The second seed may hand out other ids, so the line to compare with is read again.
        const QString seeded = books();
        refuseLogEntries(false);
        EXPECT_EQ(write(db(), taken), "");
        EXPECT_NE(books(), seeded);
        EXPECT_EQ(entries(), 1);
    }
}

TEST_F(RecordedLedgerWrites, AnUpdateOfARowGoneMeanwhileWritesAndRecordsNothing)
{
    // The rows in `s` are copies held in memory, so they outlive the deletes below, like an edit
    // begun before the row was removed. An update reports the missing row by returning false
    // rather than by failing.
    const Seed s = seed();
    await(db().customStatement(QStringLiteral("DELETE FROM expenses")));
    await(db().customStatement(QStringLiteral("DELETE FROM donations")));
    await(db().customStatement(QStringLiteral("DELETE FROM donors")));
    EXPECT_FALSE(await(DonorStore(db()).updateDonor(s.donor, entry())));
    EXPECT_FALSE(await(DonationStore(db()).updateDonation(s.donation, entry())));
    EXPECT_FALSE(await(ExpenseStore(db()).updateExpense(s.expense, entry())));
    // No refusing trigger is set in this test, so a recorded update would show up in this count.
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(books(), QString());
}

} // namespace
