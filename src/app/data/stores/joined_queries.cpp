/*
 * Reads donations with their donors and expenses with their funds, both as one-time lists and as
 * live lists that can re-read single rows by id. A local year is applied in two steps: the SQL
 * takes a range widened for time zones, then LocalYearTest drops the rows outside the year. Donors
 * are not joined in SQL but looked up per gift through a cache that lasts for one read, while
 * funds are joined and cached by id. The live lists use the same condition, values and year as the
 * full reads, so both agree on which gifts belong. At the end, fund totals are summed in SQL as
 * whole cents and corrected for opening balances.
 */
#include "data/stores/joined_queries.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"

#include <QHash>

namespace qf::joined {
namespace {

// Gives a column's place in the row schema. That is also its place in a SELECT whose list starts
// with selectColumns<Row>, so a raw value can be read before the row is converted.
template <typename Row> int columnIndex(const char *name)
{
    int index = -1;
    int position = 0;
    detail::forEachField(detail::RowSchema<Row>::fields, [&](const auto &f) {
        // The walk has no early exit, so the index < 0 test keeps the first match while position
        // goes on counting.
        if (index < 0 && qstrcmp(f.column, name) == 0)
            index = position;
        ++position;
    });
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
        // A donor already in the hash is returned without counting as a lookup, so the limit below
        // measures distinct donors and missing ids, not gifts.
        auto found = m_donors.constFind(id);
        if (found != m_donors.cend())
            return &*found;
        // After the full read the hash holds the whole table, so an id not in it has no donor and
        // needs no query.
        if (m_readAll)
            return nullptr;
        // The first 200 misses are read one by one; the 201st reads the table. Ids without a donor
        // are not cached, so asking for one again counts again.
        if (++m_lookups > kLookupLimit) {
            readAll();
            found = m_donors.constFind(id);
            return found == m_donors.cend() ? nullptr : &*found;
        }
        // Prepared at the first miss and kept for the later ones, which only bind another id.
        if (!m_byId)
            m_byId.emplace(m_context.prepare(
                QStringLiteral("SELECT %1 FROM donors WHERE id = ?").arg(detail::selectColumns<Donor>())));
        // SQLite refuses new values on a statement that has been stepped, so the reset has to come
        // before the bind.
        m_byId->reset();
        m_byId->bindAll({QVariant(qlonglong(id))});
        if (!m_byId->step())
            return nullptr;
        int column = 0;
        // The pointer leads into the hash, and a later insert may move its entries. Callers must
        // copy the shared row before they call find again.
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
            // Donors found one by one stay as they are, which saves converting them a second time.
            if (m_donors.contains(id))
                continue;
            int column = 0;
            m_donors.insert(id, DbContext::readRow<Donor>(statement, column));
        }
    }

    DbContext &m_context;
    QHash<RowId, SharedRow<Donor>> m_donors;
    std::optional<SqlStatement> m_byId;
    int m_lookups = 0;
    bool m_readAll = false;
};

// The list's own values are bound in the same statement as the ids, so a slice must stay well
// below SQLite's limit. For 1,200 ids the slices are 500, 500 and 200.
constexpr qsizetype kIdsPerStatement = 500;

// "?, ?, …" for `count` values.
QString placeholders(qsizetype count)
{
    // Three characters per value are enough: three values give "?, ?, ?", which is 7 of the 9
    // reserved.
    QString marks;
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i)
        marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return marks;
}

// Runs `read(idCondition, arguments)` for the ids a slice at a time, so no
// statement binds more values than SQLite allows.
template <typename Read> void forIdSlices(const QList<RowId> &ids, Read read)
{
    // With no ids the loop does not run and read is not called, so no statement with an empty IN
    // () is built.
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
        const QList<RowId> slice = ids.mid(start, kIdsPerStatement);
        QVariantList arguments;
        arguments.reserve(slice.size());
        for (const RowId id : slice)
            arguments << QVariant(qlonglong(id));
        // The ids come first in the arguments. A reader that appends values of its own must place
        // their marks after the id marks in the SQL, or the values bind to the wrong places.
        read(placeholders(slice.size()), arguments);
    }
}

// The WHERE clause of a donation list (with the widened year range), and its values.
QString listWhere(const DonationList &list, QVariantList &arguments)
{
    // Values are appended in the order of their conditions, year bounds first, behind whatever the
    // caller has already put in. An empty result means no restriction, so callers add WHERE or AND
    // only when there is text.
    QStringList conditions;
    if (list.year) {
        conditions << QStringLiteral("donations.donation_date >= ? AND donations.donation_date < ?");
        arguments << yearArguments(*list.year);
    }
    if (!list.condition.isEmpty()) {
        // The parentheses keep an OR inside the condition from reaching past the AND that joins it
        // to the year or to an id list.
        conditions << QStringLiteral("(%1)").arg(list.condition);
        arguments << list.arguments;
    }
    return conditions.join(QStringLiteral(" AND "));
}

// The exact half of the year filter; without it, gifts of the neighbouring years near New Year
// would pass the widened SQL range.
std::optional<LocalYearTest> yearTest(const DonationList &list)
{
    return list.year ? std::optional<LocalYearTest>(LocalYearTest(*list.year)) : std::nullopt;
}

// Must sort as newestFirst does, because the full read takes its order from here and the live list
// compares rows with that function.
const QString kNewestFirstOrder = QStringLiteral("ORDER BY donations.donation_date DESC, donations.id DESC");

// The ids of the list's donations that belong to the given donors.
std::optional<QSet<RowId>> donationsOfDonors(DbContext &c, const DonationList &list,
                                             const QSet<RowId> &donorIds)
{
    if (donorIds.size() > detail::kMostPatchedRows / 10)
        return std::nullopt; // a donor import: read the list again
    // Only the widened SQL range is applied here, so the set may hold a gift just outside the
    // local year; the read by key applies the exact test and leaves it out.
    QSet<RowId> keys;
    forIdSlices(
        QList<RowId>(donorIds.cbegin(), donorIds.cend()), [&](const QString &marks, QVariantList arguments) {
            const QString where = listWhere(list, arguments);
            // Both texts go in through a single arg() call, so a percent sign followed by a digit
            // in the list's condition is not taken for a placeholder.
            SqlStatement statement =
                c.prepare(QStringLiteral("SELECT donations.id FROM donations WHERE "
                                         "donations.donor_id IN (%1)%2")
                              .arg(marks, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                          arguments);
            while (statement.step())
                keys.insert(statement.int64(0));
        });
    return keys;
}

// Fills in what both kinds of list share: the key is the donation's id and the order is
// newestFirst. donationOf must return a reference into the row it is given, since a reference to a
// temporary copy would dangle before the id is read.
template <typename Row>
KeyedListQuery<Row> keyedDonationList(QStringList tables, std::function<QList<Row>(DbContext &)> all,
                                      std::function<QList<Row>(DbContext &, const QList<RowId> &)> withKeys,
                                      std::function<const Donation &(const Row &)> donationOf)
{
    KeyedListQuery<Row> query;
    query.tables = std::move(tables);
    query.all = std::move(all);
    query.withKeys = std::move(withKeys);
    query.keyOf = [donationOf](const Row &row) { return donationOf(row).id; };
    query.before = [donationOf](const Row &a, const Row &b) {
        return newestFirst(donationOf(a), donationOf(b));
    };
    // A changed donation is its own key, so the ids pass through unchanged. They are wrapped in an
    // optional because an empty one stands for reading the whole list again.
    query.keysFor.insert(detail::tableName<Donation>(),
                         [](DbContext &, const QSet<RowId> &ids) { return std::optional<QSet<RowId>>(ids); });
    return query;
}

} // namespace

// Compares whole seconds, the unit the date column is queried in, so that ties fall as they do in
// SQL. Of gifts 7 and 9 in the same second, 9 comes first; a gift is not before itself, which
// keeps this a valid sort order.
bool newestFirst(const Donation &a, const Donation &b)
{
    const qint64 aDate = a.donationDate.toSecsSinceEpoch();
    const qint64 bDate = b.donationDate.toSecsSinceEpoch();
    return aDate != bDate ? aDate > bDate : a.id > b.id;
}

// Only builds the clause and its values; the overload that takes a FROM clause does the reading,
// the donor lookup and the exact year test.
QList<DonationWithDonor> donationsWithDonors(DbContext &c, const DonationList &list)
{
    QVariantList arguments;
    const QString where = listWhere(list, arguments);
    return donationsWithDonors(
        c,
        QStringLiteral("FROM donations %1 %2")
            .arg(where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where, kNewestFirstOrder),
        arguments, yearTest(list));
}

QList<Donation> donations(DbContext &c, const DonationList &list)
{
    QVariantList arguments;
    const QString where = listWhere(list, arguments);
    QList<Donation> rows = c.selectRows<Donation>(
        QStringLiteral("%1 %2").arg(where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where,
                                    kNewestFirstOrder),
        arguments);
    // selectRows has already converted the rows of the widened range, so the exact test works on
    // the finished dates.
    if (const std::optional<LocalYearTest> test = yearTest(list))
        rows.removeIf([&](const Donation &row) { return !test->contains(row.donationDate); });
    return rows;
}

// The list is captured by value because the readers run after this call has returned. Reading by
// key repeats the list's condition and year, so a gift that no longer meets them yields no row.
KeyedListQuery<DonationWithDonor> keyedDonationsWithDonors(const DonationList &list)
{
    KeyedListQuery<DonationWithDonor> query = keyedDonationList<DonationWithDonor>(
        donationTables(), [list](DbContext &c) { return donationsWithDonors(c, list); },
        [list](DbContext &c, const QList<RowId> &ids) {
            // Rows are gathered slice by slice without an ORDER BY; their place in the list comes
            // from the query's before function.
            QList<DonationWithDonor> rows;
            forIdSlices(ids, [&](const QString &marks, QVariantList arguments) {
                const QString where = listWhere(list, arguments);
                rows << donationsWithDonors(
                    c,
                    QStringLiteral("FROM donations WHERE donations.id IN (%1)%2")
                        .arg(marks, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                    arguments, yearTest(list));
            });
            return rows;
        },
        [](const DonationWithDonor &row) -> const Donation & { return row.donation; });
    // A donor's change reaches every listed gift of that donor (the joined
    // row), and a donor that appears or goes adds or drops its gifts.
    query.keysFor.insert(detail::tableName<Donor>(), [list](DbContext &c, const QSet<RowId> &donorIds) {
        return donationsOfDonors(c, list, donorIds);
    });
    return query;
}

// Watches the donations table alone, since these rows carry no donor data that a change to a donor
// could alter.
KeyedListQuery<Donation> keyedDonations(const DonationList &list)
{
    return keyedDonationList<Donation>(
        {detail::tableName<Donation>()}, [list](DbContext &c) { return donations(c, list); },
        [list](DbContext &c, const QList<RowId> &ids) {
            QList<Donation> rows;
            const std::optional<LocalYearTest> test = yearTest(list);
            forIdSlices(ids, [&](const QString &marks, QVariantList arguments) {
                const QString where = listWhere(list, arguments);
                const QList<Donation> slice = c.selectRows<Donation>(
                    QStringLiteral("WHERE donations.id IN (%1)%2")
                        .arg(marks, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                    arguments);
                for (const Donation &row : slice) {
                    if (!test || test->contains(row.donationDate))
                        rows << row;
                }
            });
            return rows;
        },
        [](const Donation &row) -> const Donation & { return row; });
}

QStringList donationTables()
{
    return {detail::tableName<Donation>(), detail::tableName<Donor>()};
}

QStringList expenseTables()
{
    return {detail::tableName<Expense>(), detail::tableName<Fund>()};
}

QList<DonationWithDonor> donationsWithDonors(DbContext &c, const QString &from, const QVariantList &arguments,
                                             const std::optional<LocalYearTest> &year)
{
    // Looked up once per process. The indexes fit the statement below because the donation's
    // columns are the only ones selected, in schema order.
    static const int dateIndex = columnIndex<Donation>("donation_date");
    static const int donorIndex = columnIndex<Donation>("donor_id");
    SqlStatement statement = c.prepare(
        QStringLiteral("SELECT %1 %2").arg(detail::selectColumns<Donation>("donations"), from), arguments);
    // Lives for this read only, so a donor changed later is not served from an old cache.
    DonorLookup donors(c);
    QList<DonationWithDonor> rows;
    while (statement.step()) {
        if (year && !year->contains(statement.int64(dateIndex)))
            continue;
        // Comes after the year test so that skipped gifts cost no donor lookup.
        const SharedRow<Donor> *donor = donors.find(statement.int64(donorIndex));
        if (!donor)
            continue;
        int column = 0;
        rows.append(DonationWithDonor{DbContext::readRow<Donation>(statement, column), *donor});
    }
    return rows;
}

QList<ExpenseWithFund> expensesWithFunds(DbContext &c, const QString &tail, const QVariantList &arguments,
                                         const std::optional<LocalYearTest> &year)
{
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
        Expense expense = DbContext::readRow<Expense>(statement, column);
        // Reading the expense has moved column on to the first fund column, so this must follow
        // readRow. The fund's other columns are converted only when its id is new.
        const RowId fundId = statement.int64(column); // "id" comes first
        auto fund = funds.constFind(fundId);
        if (fund == funds.cend())
            fund = funds.insert(fundId, DbContext::readRow<Fund>(statement, column));
        rows.append({std::move(expense), *fund});
    }
    return rows;
}

// The order, from and then to, must match the ">= ?" and "< ?" marks of the queries that bind
// these values.
QVariantList yearArguments(int year)
{
    const LocalYearRange range = localYearRange(year);
    return {range.sqlFrom, range.sqlTo};
}

// Only the two year bounds are bound, so extraCondition must carry its values in its text and hold
// no "?" of its own.
QList<DonationWithDonor> donationsWithDonorsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return donationsWithDonors(c,
                               QStringLiteral("FROM donations WHERE donations.donation_date >= ? AND "
                                              "donations.donation_date < ? %1 "
                                              "ORDER BY donations.donation_date DESC")
                                   .arg(extraCondition),
                               yearArguments(year), LocalYearTest(year));
}

// As with the donations, extraCondition can have no "?" of its own. It may name columns of funds
// as well, because that table is joined in.
QList<ExpenseWithFund> expensesWithFundsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return expensesWithFunds(c,
                             QStringLiteral("WHERE expenses.expense_date >= ? AND "
                                            "expenses.expense_date < ? %1 "
                                            "ORDER BY expenses.expense_date DESC")
                                 .arg(extraCondition),
                             yearArguments(year), LocalYearTest(year));
}

// An opening of 1,000.00 with 300.00 in gifts and 100.00 in expenses before its day gives 100000 -
// 30000 + 10000 = 80000. Entries dated on the day itself are not before it and so are not taken
// out. TOTAL gives 0 where no row matches, while SUM would give NULL.
QHash<RowId, qint64> fundOpenings(DbContext &c)
{
    QHash<RowId, qint64> result;
    // A few funds at most; what came before each day is read by date.
    SqlStatement openings = c.prepare(QStringLiteral(
        "SELECT o.fund_id, o.amount, "
        "(SELECT TOTAL(whole_cents(d.amount)) FROM donations d WHERE d.donation_date < o.balance_date AND "
        "fund_key(d.fund) = fund_key(f.name)), "
        "(SELECT TOTAL(whole_cents(e.amount)) FROM expenses e WHERE e.expense_date < o.balance_date AND "
        "e.fund_id = o.fund_id) "
        "FROM fund_opening_balances o INNER JOIN funds f ON f.id = o.fund_id"));
    while (openings.step())
        result.insert(openings.int64(0), addCents(subtractCents(toCents(openings.real(1)), openings.int64(2)),
                                                  openings.int64(3)));
    return result;
}

FundSums allYearsFundSums(DbContext &c)
{
    FundSums sums;
    SqlStatement donations =
        c.prepare(QStringLiteral("SELECT fund, TOTAL(whole_cents(amount)) FROM donations GROUP BY fund"));
    while (donations.step()) {
        // SQL groups by the raw fund text, and several texts may lead to the same fundName, so
        // their sums are added up instead of overwritten.
        qint64 &cents = sums.donations[fundName(donations.text(0))];
        cents = addCents(cents, donations.int64(1));
    }
    SqlStatement expenses = c.prepare(
        QStringLiteral("SELECT fund_id, TOTAL(whole_cents(amount)) FROM expenses GROUP BY fund_id"));
    while (expenses.step()) {
        qint64 &cents = sums.expenses[expenses.int64(0)];
        cents = addCents(cents, expenses.int64(1));
    }
    sums.openings = fundOpenings(c);
    return sums;
}

qint64 FundSums::balance(RowId fundId, const QString &name) const
{
    return addCents(subtractCents(donations.value(fundName(name), 0), expenses.value(fundId, 0)),
                    openings.value(fundId, 0));
}

} // namespace qf::joined
