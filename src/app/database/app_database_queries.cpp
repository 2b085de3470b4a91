// Joined queries, deposits, fund balances and the year-scoped additions.

#include "database/app_database.h"

#include "core/time/clock.h"
#include "database/app_database_jobs.h"
#include "database/local_year.h"

#include <SQLiteCpp/Transaction.h>

#include <QHash>
#include <QSet>

namespace qf {
namespace {

// A live query runs again only when a commit touches a table in its list. Donors are listed with
// donations so that an edited donor also refreshes the gifts shown with that donor.
const QStringList kDonationTables = {QStringLiteral("donations"), QStringLiteral("donors")};
const QStringList kExpenseTables = {QStringLiteral("expenses"), QStringLiteral("funds")};
// Funds belong here because balances match donations by fund name: renaming a fund changes which
// gifts count for it, even when no amount changes.
const QStringList kBalanceTables = {QStringLiteral("funds"), QStringLiteral("donations"),
                                    QStringLiteral("expenses")};

// Finds the position of a column among the schema fields of Row. The result serves as a statement
// column index only while the columns of Row come first in the SELECT list, in schema order.
template <typename Row> int columnIndex(const char *name)
{
    int index = -1;
    int position = 0;
    detail::forEachField(detail::RowSchema<Row>::fields, [&](const auto &f) {
        if (index < 0 && qstrcmp(f.column, name) == 0)
            index = position;
        ++position;
    });
    // A misspelled column name stops a debug build here; where asserts are compiled out, -1 is
    // returned.
    Q_ASSERT(index >= 0);
    return index;
}

// Donors by id for a stream of donations, each read once: one by one through
// the primary key while few are asked for (a profile, a deposit), then all at
// once in one pass over the table when many are (a large church's year has a
// hundred thousand gifts from a few thousand donors).
class DonorLookup final
{
public:
    explicit DonorLookup(DbContext &c)
        : m_context(c)
    {}

    // Null when no donor has this id.
    const SharedRow<Donor> *find(RowId id)
    {
        // The result points into the hash, and a later insert may move the entries, so a caller
        // must copy the row before it calls find again.
        auto found = m_donors.constFind(id);
        if (found != m_donors.cend())
            return &*found;
        // Once the whole table has been read, an id that is not in the hash has no donor, and no
        // further query is needed.
        if (m_readAll)
            return nullptr;
        // Only ids not found in the hash are counted. With the limit at 200, misses 1 to 200 each
        // run the primary-key query, and miss 201 reads the whole table and then looks again.
        if (++m_lookups > kLookupLimit) {
            readAll();
            found = m_donors.constFind(id);
            return found == m_donors.cend() ? nullptr : &*found;
        }
        // Prepared on the first miss and reused for the later ones, so the SQL is compiled once
        // per lookup object.
        if (!m_byId)
            m_byId.emplace(m_context.prepare(
                QStringLiteral("SELECT %1 FROM donors WHERE id = ?").arg(detail::selectColumns<Donor>())));
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset has to come before the bind.
        m_byId->reset();
        m_byId->bindAll({QVariant(qlonglong(id))});
        // A missing donor is not remembered: asking for the same id again runs the query again and
        // counts towards the limit.
        if (!m_byId->step())
            return nullptr;
        int column = 0;
        return &*m_donors.insert(id, DbContext::readRow<Donor>(*m_byId, column));
    }

private:
    static constexpr int kLookupLimit = 200;

    void readAll()
    {
        m_readAll = true;
        SqlStatement statement =
            m_context.prepare(QStringLiteral("SELECT %1 FROM donors").arg(detail::selectColumns<Donor>()));
        while (statement.step()) {
            const RowId id = statement.int64(0); // "id" comes first
            // Donors found one by one before the switch keep their entry, which spares converting
            // them a second time.
            if (m_donors.contains(id))
                continue;
            int column = 0;
            m_donors.insert(id, DbContext::readRow<Donor>(statement, column));
        }
    }

    DbContext &m_context;
    // Lives as long as the lookup object, which is one run of a query, so the next run reads
    // donors afresh and sees their edits.
    QHash<RowId, SharedRow<Donor>> m_donors;
    std::optional<SqlStatement> m_byId;
    int m_lookups = 0;
    // When true, m_donors is complete and find no longer touches the database.
    bool m_readAll = false;
};

// Donations (`from`: the FROM clause onwards, naming the table "donations")
// with their donors, in the clause's order; a donation whose donor
// is missing is left out, as an inner join would. With `year`, rows dated
// outside that local year are skipped before any value is converted.
QList<DonationWithDonor> donationsWithDonors(DbContext &c, const QString &from,
                                             const QVariantList &arguments = {},
                                             const std::optional<LocalYearTest> &year = {})
{
    // The donation columns open the SELECT list below, so these schema positions are also
    // statement positions. They depend only on the schema and are worked out once, on the first
    // call.
    static const int dateIndex = columnIndex<Donation>("donation_date");
    static const int donorIndex = columnIndex<Donation>("donor_id");
    SqlStatement statement = c.prepare(
        QStringLiteral("SELECT %1 %2").arg(detail::selectColumns<Donation>("donations"), from), arguments);
    DonorLookup donors(c);
    QList<DonationWithDonor> rows;
    while (statement.step()) {
        // Reads the stored date as a raw integer. For the year queries a row has to pass both the
        // bounds in the SQL and this test.
        if (year && !year->contains(statement.int64(dateIndex)))
            continue;
        // The donor is looked up before the donation is converted, so a gift without a donor costs
        // no conversion.
        const SharedRow<Donor> *donor = donors.find(statement.int64(donorIndex));
        if (!donor)
            continue;
        int column = 0;
        // The donor row is copied out of the lookup here, before the next find can move it.
        rows.append(DonationWithDonor{DbContext::readRow<Donation>(statement, column), *donor});
    }
    return rows;
}

// Expenses (in the order of `tail`) with their funds; each fund is converted
// once and shared by its expenses. With `year`, rows dated outside that local
// year are skipped before any value is converted.
QList<ExpenseWithFund> expensesWithFunds(DbContext &c, const QString &tail,
                                         const QVariantList &arguments = {},
                                         const std::optional<LocalYearTest> &year = {})
{
    // Holds because the expense columns stand before the fund columns in the SELECT list.
    static const int dateIndex = columnIndex<Expense>("expense_date");
    SqlStatement statement = c.prepare(
        QStringLiteral("SELECT %1, %2 FROM expenses INNER JOIN funds ON funds.id = expenses.fund_id %3")
            .arg(detail::selectColumns<Expense>("expenses"), detail::selectColumns<Fund>("funds"), tail),
        arguments);
    QHash<RowId, Fund> funds;
    QList<ExpenseWithFund> rows;
    while (statement.step()) {
        if (year && !year->contains(statement.int64(dateIndex)))
            continue;
        int column = 0;
        // readRow moves column past the fields it reads. Afterwards column stands on the first
        // fund column, so the expense must be read before the fund id, and the fund is then read
        // from the same position.
        Expense expense = DbContext::readRow<Expense>(statement, column);
        const RowId fundId = statement.int64(column); // "id" comes first
        auto fund = funds.constFind(fundId);
        // For a fund already seen, only its id is read from the row; the other fund columns are
        // left unread.
        if (fund == funds.cend())
            fund = funds.insert(fundId, DbContext::readRow<Fund>(statement, column));
        rows.append({std::move(expense), *fund});
    }
    return rows;
}

// The two bounds, lower first, for a clause of the form "date >= ? AND date < ?". These must be
// the first placeholders in the statement, because arguments are bound by position.
QVariantList yearArguments(int year)
{
    const LocalYearRange range = localYearRange(year);
    return {range.sqlFrom, range.sqlTo};
}

// Applies the local year test to rows that are already converted, for the plain selects that do
// not filter while stepping. The remaining rows keep their order, so the ORDER BY of the query
// still holds.
template <typename T, typename DateOf> QList<T> keepLocalYear(QList<T> rows, int year, DateOf dateOf)
{
    const LocalYearTest test(year);
    rows.removeIf([&](const T &row) { return !test.contains(dateOf(row)); });
    return rows;
}

// The extra condition is pasted into the SQL between the date bounds and ORDER BY. It must
// therefore start with AND, must be fixed text and cannot contain placeholders, since only the two
// year bounds are bound. For example, "AND donations.deposited = 0" narrows the year to gifts not
// yet deposited, and an empty string leaves the whole year.
QList<DonationWithDonor> donationsWithDonorsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return donationsWithDonors(c,
                               QStringLiteral("FROM donations WHERE donations.donation_date >= ? AND "
                                              "donations.donation_date < ? %1 "
                                              "ORDER BY donations.donation_date DESC")
                                   .arg(extraCondition),
                               yearArguments(year), LocalYearTest(year));
}

// The extra condition follows the same rules as for donations. Its columns need the "expenses."
// prefix wherever funds has a column of the same name, because the clause is appended to a join of
// both tables.
QList<ExpenseWithFund> expensesWithFundsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return expensesWithFunds(c,
                             QStringLiteral("WHERE expenses.expense_date >= ? AND "
                                            "expenses.expense_date < ? %1 "
                                            "ORDER BY expenses.expense_date DESC")
                                 .arg(extraCondition),
                             yearArguments(year), LocalYearTest(year));
}

// Sums per trimmed fund text (donations) and per fund id (expenses), then one
// entry per fund in name order.
QList<FundBalance> buildBalances(const QList<Fund> &funds, const QHash<QString, double> &donationsByFund,
                                 const QHash<RowId, double> &expensesByFund)
{
    QList<FundBalance> balances;
    balances.reserve(funds.size());
    for (const Fund &fund : funds) {
        FundBalance balance;
        balance.fund = fund;
        // Donations are matched by fund name and not by id. The comparison is exact apart from
        // outer white space, so "general" does not count for "General", and a sum whose text
        // matches no fund appears in no balance.
        balance.totalDonations = donationsByFund.value(fund.name.trimmed(), 0.0);
        balance.totalExpenses = expensesByFund.value(fund.id, 0.0);
        // A fund with 500 in donations and 120 in expenses gets 380; a fund with neither gets 0,
        // because both lookups fall back to 0.0.
        balance.balance = balance.totalDonations - balance.totalExpenses;
        balances.append(balance);
    }
    return balances;
}

QList<FundBalance> fundBalancesAllYears(DbContext &c)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    // Aggregated in SQL so a long history is not read row by row; the fund
    // text is trimmed here to keep Qt's notion of white space.
    QHash<QString, double> donations;
    // SQL groups by the untrimmed text, so "General" and "General " arrive as two rows. With sums
    // of 100 and 50, the += below joins them into 150 under "General".
    SqlStatement donationSums =
        c.prepare(QStringLiteral("SELECT fund, SUM(amount) FROM donations GROUP BY fund ORDER BY fund"));
    while (donationSums.step())
        donations[donationSums.text(0).trimmed()] += donationSums.real(1);
    QHash<RowId, double> expenses;
    SqlStatement expenseSums =
        c.prepare(QStringLiteral("SELECT fund_id, SUM(amount) FROM expenses GROUP BY fund_id"));
    while (expenseSums.step())
        expenses[expenseSums.int64(0)] += expenseSums.real(1);
    return buildBalances(funds, donations, expenses);
}

// Adds the amounts row by row where the all-years version uses SUM, because the local year test
// runs here and has to see the date of each row before its amount is counted.
QList<FundBalance> fundBalancesForYear(DbContext &c, int year)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC"));
    const QVariantList range = yearArguments(year);
    const LocalYearTest yearTest(year);
    QHash<QString, double> donations;
    SqlStatement donationRows = c.prepare(
        QStringLiteral("SELECT fund, amount, donation_date FROM donations WHERE donation_date >= ? AND "
                       "donation_date < ? ORDER BY donation_date DESC"),
        range);
    while (donationRows.step()) {
        // Column 2 is the date, selected only for this test.
        if (yearTest.contains(donationRows.int64(2)))
            donations[donationRows.text(0).trimmed()] += donationRows.real(1);
    }
    QHash<RowId, double> expenses;
    SqlStatement expenseRows = c.prepare(
        QStringLiteral("SELECT fund_id, amount, expense_date FROM expenses WHERE expense_date >= ? AND "
                       "expense_date < ? ORDER BY expense_date DESC"),
        range);
    while (expenseRows.step()) {
        if (yearTest.contains(expenseRows.int64(2)))
            expenses[expenseRows.int64(0)] += expenseRows.real(1);
    }
    return buildBalances(funds, donations, expenses);
}

} // namespace

// Covers all years, and each delivery is the complete list again, not a list of changes.
LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchDonationsWithDonors(QObject *owner)
{
    return watch<QList<DonationWithDonor>>(owner, kDonationTables, [](DbContext &c) {
        return donationsWithDonors(c, QStringLiteral("FROM donations ORDER BY donations.donation_date DESC"));
    });
}

LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchUndepositedDonationsWithDonors(QObject *owner,
                                                                                      int year)
{
    return watch<QList<DonationWithDonor>>(owner, kDonationTables, [year](DbContext &c) {
        // The deposited flag alone decides here. createBankDeposit sets it and deleteBankDeposit
        // clears it, so gifts leave this list and return to it through those two operations.
        return donationsWithDonorsForYear(c, QStringLiteral("AND donations.deposited = 0"), year);
    });
}

LiveQuery<QList<ExpenseWithFund>> *AppDatabase::watchExpensesWithFunds(QObject *owner)
{
    return watch<QList<ExpenseWithFund>>(owner, kExpenseTables, [](DbContext &c) {
        return expensesWithFunds(c, QStringLiteral("ORDER BY expenses.expense_date DESC"));
    });
}

// ---- Bank deposits ---------------------------------------------------------

LiveQuery<QList<BankDeposit>> *AppDatabase::watchBankDeposits(QObject *owner, std::optional<int> fiscalYear)
{
    // The year is captured by value because the query runs again long after this call has
    // returned. Without a year, all deposits are delivered.
    return watch<QList<BankDeposit>>(owner, {QStringLiteral("bank_deposits")}, [fiscalYear](DbContext &c) {
        if (!fiscalYear)
            return c.selectRows<BankDeposit>(QStringLiteral("ORDER BY deposit_date DESC"));
        return keepLocalYear(
            c.selectRows<BankDeposit>(
                QStringLiteral("WHERE deposit_date >= ? AND deposit_date < ? ORDER BY deposit_date DESC"),
                yearArguments(*fiscalYear)),
            *fiscalYear, [](const BankDeposit &row) { return row.depositDate; });
    });
}

QFuture<RowId> AppDatabase::createBankDeposit(const QString &bankAccount, const QDateTime &depositDate,
                                              const QString &description,
                                              const QList<ExpenseWithFund> &cashExpenses,
                                              const QList<DonationWithDonor> &donations)
{
    // The total is worked out from the rows the caller passes in, not read again from the
    // database. Donations of 300 and 200 with a cash expense of 50 give 450.
    double total = 0.0;
    for (const DonationWithDonor &row : donations)
        total += row.donation.amount;
    double expensesTotal = 0.0;
    for (const ExpenseWithFund &row : cashExpenses)
        expensesTotal += row.expense.amount;
    total -= expensesTotal;

    // Only the ids travel to the database thread; the job needs nothing else from the donation and
    // expense rows.
    QList<RowId> donationIds;
    for (const DonationWithDonor &row : donations)
        donationIds << row.donation.id;
    QList<RowId> expenseIds;
    for (const ExpenseWithFund &row : cashExpenses)
        expenseIds << row.expense.id;
    const QString trimmedDescription = description.trimmed();

    return run<RowId>([=](DbContext &c) {
        // If a statement below throws, the transaction is destroyed without a commit and rolls
        // everything back, so no deposit is left with only some of its gifts marked.
        SQLite::Transaction transaction(c.db());
        // Read once, so the deposit and its items carry the same creation time.
        const QDateTime now = Clock::now();
        BankDepositsCompanion deposit;
        deposit.depositDate = depositDate;
        deposit.bankAccount = bankAccount;
        // A description of nothing but white space is stored as absent, not as an empty text.
        deposit.description =
            trimmedDescription.isEmpty() ? OptionalText() : OptionalText(trimmedDescription);
        deposit.totalAmount = total;
        deposit.exported = false;
        deposit.createdAt = now;
        // The deposit goes in first, because the items and the expenses below refer to its id.
        const RowId depositId = c.insert<BankDeposit>(deposit);
        for (RowId donationId : donationIds) {
            BankDepositItemsCompanion item;
            item.bankDepositId = depositId;
            item.donationId = donationId;
            item.createdAt = now;
            // The item row ties the gift to this deposit, while the flag takes it off the
            // undeposited list. Both must change together, or the two views of the gift would
            // disagree.
            c.insert<BankDepositItem>(item);
            c.execute(QStringLiteral("UPDATE donations SET deposited = ? WHERE id = ?"), {true, donationId});
        }
        // Expenses have no item rows. They carry the deposit id in their own column, so an expense
        // can belong to one deposit at a time.
        for (RowId expenseId : expenseIds)
            c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = ? WHERE id = ?"),
                      {depositId, expenseId});
        transaction.commit();
        return depositId;
    });
}

QFuture<int> AppDatabase::deleteBankDeposit(RowId depositId)
{
    return run<int>([depositId](DbContext &c) {
        // The items have to be read before they are deleted, since they are the record of which
        // donations need their flag cleared.
        const QList<BankDepositItem> items =
            c.selectRows<BankDepositItem>(QStringLiteral("WHERE bank_deposit_id = ?"), {depositId});
        SQLite::Transaction transaction(c.db());
        for (const BankDepositItem &item : items)
            c.execute(QStringLiteral("UPDATE donations SET deposited = ? WHERE id = ?"),
                      {false, item.donationId});
        // Items and expense links go before the deposit itself, so nothing still refers to the
        // deposit when its row is removed. The expenses stay and become available for another
        // deposit.
        c.execute(QStringLiteral("DELETE FROM bank_deposit_items WHERE bank_deposit_id = ?"), {depositId});
        c.execute(QStringLiteral("UPDATE expenses SET bank_deposit_id = NULL WHERE bank_deposit_id = ?"),
                  {depositId});
        // The caller receives the result of this statement alone; the items and expenses changed
        // above are not part of it.
        const int removed = c.execute(QStringLiteral("DELETE FROM bank_deposits WHERE id = ?"), {depositId});
        transaction.commit();
        return removed;
    });
}

QFuture<void> AppDatabase::markBankDepositExported(RowId depositId)
{
    // A single UPDATE is atomic in SQLite by itself, so no explicit transaction is opened.
    // Repeating it for an exported deposit leaves the flag at 1.
    return run<void>([depositId](DbContext &c) {
        c.execute(QStringLiteral("UPDATE bank_deposits SET exported = 1 WHERE id = ?"), {depositId});
    });
}

QFuture<QList<DonationWithDonor>> AppDatabase::getDonationsForDeposit(RowId depositId)
{
    return run<QList<DonationWithDonor>>([depositId](DbContext &c) {
        // Starts from the item rows, so the deposit's gifts are found whatever their year. The
        // donation columns are selected with their table name, which keeps them distinct from the
        // item columns in the join.
        return donationsWithDonors(c,
                                   QStringLiteral("FROM bank_deposit_items "
                                                  "INNER JOIN donations ON donations.id = "
                                                  "bank_deposit_items.donation_id "
                                                  "WHERE bank_deposit_items.bank_deposit_id = ? "
                                                  "ORDER BY donations.donation_date DESC"),
                                   {depositId});
    });
}

QFuture<QList<ExpenseWithFund>> AppDatabase::getCashExpensesForDeposit(RowId depositId)
{
    return run<QList<ExpenseWithFund>>([depositId](DbContext &c) {
        return expensesWithFunds(
            c, QStringLiteral("WHERE expenses.bank_deposit_id = ? ORDER BY expenses.expense_date DESC"),
            {depositId});
    });
}

QFuture<QList<ExpenseWithFund>> AppDatabase::getAvailableCashExpensesForDeposit(int year)
{
    return run<QList<ExpenseWithFund>>([year](DbContext &c) {
        // Leaves out expenses already linked to a deposit. The payment method is compared in lower
        // case, so "Cash" and "CASH" both match, while an expense without a payment method does
        // not.
        return expensesWithFundsForYear(
            c,
            QStringLiteral(
                "AND expenses.bank_deposit_id IS NULL AND lower(expenses.payment_method) = 'cash'"),
            year);
    });
}

// ---- Fund balances -----------------------------------------------------------

QFuture<QList<FundBalance>> AppDatabase::getFundBalances(std::optional<int> year)
{
    // Uses the same two calculations as the balance watches, so a single read and a live query
    // over the same data agree.
    return run<QList<FundBalance>>(
        [year](DbContext &c) { return year ? fundBalancesForYear(c, *year) : fundBalancesAllYears(c); });
}

LiveQuery<QList<FundBalance>> *AppDatabase::watchFundBalances(QObject *owner)
{
    // One subscription over the three tables: the first result comes once,
    // then once per commit that touched any of them.
    return watch<QList<FundBalance>>(owner, kBalanceTables,
                                     [](DbContext &c) { return fundBalancesAllYears(c); });
}

// ---- Year-scoped and aggregate additions ---------------------------------------

LiveQuery<QList<Donation>> *AppDatabase::watchDonationsForYear(QObject *owner, int year)
{
    // Only donations are watched, because the rows hold no donor data; editing a donor does not
    // run this query again.
    return watch<QList<Donation>>(owner, {QStringLiteral("donations")}, [year](DbContext &c) {
        return keepLocalYear(
            c.selectRows<Donation>(
                QStringLiteral("WHERE donation_date >= ? AND donation_date < ? ORDER BY donation_date DESC"),
                yearArguments(year)),
            year, [](const Donation &row) { return row.donationDate; });
    });
}

LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchDonationsWithDonorsForYear(QObject *owner, int year)
{
    // The empty condition keeps deposited and undeposited gifts alike.
    return watch<QList<DonationWithDonor>>(
        owner, kDonationTables, [year](DbContext &c) { return donationsWithDonorsForYear(c, {}, year); });
}

LiveQuery<QList<Expense>> *AppDatabase::watchExpensesForYear(QObject *owner, int year)
{
    // Reads expenses without their funds, so a change to a fund alone does not refresh it.
    return watch<QList<Expense>>(owner, {QStringLiteral("expenses")}, [year](DbContext &c) {
        return keepLocalYear(
            c.selectRows<Expense>(
                QStringLiteral("WHERE expense_date >= ? AND expense_date < ? ORDER BY expense_date DESC"),
                yearArguments(year)),
            year, [](const Expense &row) { return row.expenseDate; });
    });
}

LiveQuery<QList<ExpenseWithFund>> *AppDatabase::watchExpensesWithFundsForYear(QObject *owner, int year)
{
    return watch<QList<ExpenseWithFund>>(
        owner, kExpenseTables, [year](DbContext &c) { return expensesWithFundsForYear(c, {}, year); });
}

LiveQuery<QList<FundBalance>> *AppDatabase::watchFundBalancesForYear(QObject *owner, int year)
{
    return watch<QList<FundBalance>>(owner, kBalanceTables,
                                     [year](DbContext &c) { return fundBalancesForYear(c, year); });
}

LiveQuery<QList<DonationWithDonor>> *AppDatabase::watchDonationsWithDonorsForDonor(QObject *owner,
                                                                                   RowId donorId)
{
    // Covers all years of one donor. The first gift reads the donor through the primary key and
    // the remaining gifts find it in the lookup, so a long history needs one donor query.
    return watch<QList<DonationWithDonor>>(owner, kDonationTables, [donorId](DbContext &c) {
        return donationsWithDonors(
            c,
            QStringLiteral(
                "FROM donations WHERE donations.donor_id = ? ORDER BY donations.donation_date DESC"),
            {donorId});
    });
}

LiveQuery<double> *AppDatabase::watchLifetimeGiving(QObject *owner)
{
    return watch<double>(owner, kDonationTables, [](DbContext &c) {
        // TOTAL gives 0.0 over no rows, where SUM would give NULL. The inner join leaves out gifts
        // whose donor is missing, which matches the lists built by donationsWithDonors.
        SqlStatement statement =
            c.prepare(QStringLiteral("SELECT TOTAL(donations.amount) FROM donations INNER JOIN donors ON "
                                     "donors.id = donations.donor_id"));
        return statement.step() ? statement.real(0) : 0.0;
    });
}

LiveQuery<QList<DonorGivingTotal>> *AppDatabase::watchDonorGivingTotals(QObject *owner)
{
    return watch<QList<DonorGivingTotal>>(owner, {QStringLiteral("donations")}, [](DbContext &c) {
        // There is no join with donors here. A donor without gifts has no entry, and gifts whose
        // donor row is missing are still totalled under their donor_id.
        SqlStatement statement = c.prepare(QStringLiteral(
            "SELECT donor_id, TOTAL(amount), COUNT(*) FROM donations GROUP BY donor_id ORDER BY donor_id"));
        QList<DonorGivingTotal> totals;
        // The values are filled in by position, so the SELECT order (donor id, sum, number of
        // gifts) has to stay in step with the fields of DonorGivingTotal.
        while (statement.step())
            totals.append({statement.int64(0), statement.real(1), statement.int64(2)});
        return totals;
    });
}

} // namespace qf
