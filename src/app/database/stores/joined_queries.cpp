/*
 * Pairs donations with donors and expenses with funds for the stores. Donations are read alone and
 * their donors fetched through DonorLookup, while expenses are joined to funds in SQL and each
 * distinct fund is decoded once. The year variants add date bounds to the SQL and also pass a
 * LocalYearTest, which checks every row the bounds let through. Reading by column position relies
 * on the select list following the order of the row schema.
 */
#include "database/stores/joined_queries.h"

#include <QHash>

namespace qf::joined {
namespace {

// Walks the schema's fields and keeps the position of the first whose column has this name. The
// position is valid in a statement only if that row type's columns come first in the select list.
template <typename Row> int columnIndex(const char *name)
{
    int index = -1;
    int position = 0;
    detail::forEachField(detail::RowSchema<Row>::fields, [&](const auto &f) {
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
        // Only donors that were found are kept, so an id without a donor is asked for again, and
        // counted again, until the whole table has been read.
        auto found = m_donors.constFind(id);
        if (found != m_donors.cend())
            return &*found;
        // After the full read a miss is final and needs no query.
        if (m_readAll)
            return nullptr;
        // Counts queries, not calls: ids already held return earlier. The first 200 misses each
        // run the prepared statement, and the 201st reads the whole table.
        if (++m_lookups > kLookupLimit) {
            readAll();
            found = m_donors.constFind(id);
            return found == m_donors.cend() ? nullptr : &*found;
        }
        if (!m_byId)
            m_byId.emplace(m_context.prepare(
                QStringLiteral("SELECT %1 FROM donors WHERE id = ?").arg(detail::selectColumns<Donor>())));
        // The statement is reused, so it must be reset before new values are bound and it is
        // stepped again.
        m_byId->reset();
        m_byId->bindAll({QVariant(qlonglong(id))});
        if (!m_byId->step())
            return nullptr;
        int column = 0;
        // The pointer leads into the hash, and a later insert may move the entries. Callers must
        // copy the row before the next find.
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
            // Donors already read keep their shared row, so earlier results and later ones go on
            // sharing it.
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

} // namespace

QStringList donationTables()
{
    return {detail::tableName<Donation>(), detail::tableName<Donor>()};
}

QStringList expenseTables()
{
    return {detail::tableName<Expense>(), detail::tableName<Fund>()};
}

// The from text supplies everything after the column list, starting with FROM, and must keep the
// table name "donations" because the columns are qualified with it. Row order is whatever that
// text asks for.
QList<DonationWithDonor> donationsWithDonors(DbContext &c, const QString &from, const QVariantList &arguments,
                                             const std::optional<LocalYearTest> &year)
{
    static const int dateIndex = columnIndex<Donation>("donation_date");
    static const int donorIndex = columnIndex<Donation>("donor_id");
    SqlStatement statement = c.prepare(
        QStringLiteral("SELECT %1 %2").arg(detail::selectColumns<Donation>("donations"), from), arguments);
    DonorLookup donors(c);
    QList<DonationWithDonor> rows;
    while (statement.step()) {
        // The date is tested on the raw column, before the donor lookup and the decoding, so rows
        // outside the year cost little.
        if (year && !year->contains(statement.int64(dateIndex)))
            continue;
        const SharedRow<Donor> *donor = donors.find(statement.int64(donorIndex));
        // A donation whose donor doesn't exist is left out, as an inner join would do.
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
        // Reading the expense has moved column on to the first fund column. The id is peeked at
        // there, and the fund is decoded only when it is new.
        const RowId fundId = statement.int64(column); // "id" comes first
        auto fund = funds.constFind(fundId);
        if (fund == funds.cend())
            fund = funds.insert(fundId, DbContext::readRow<Fund>(statement, column));
        rows.append({std::move(expense), *fund});
    }
    return rows;
}

QVariantList yearArguments(int year)
{
    const LocalYearRange range = localYearRange(year);
    return {range.sqlFrom, range.sqlTo};
}

// The extra condition lands behind the two date conditions, so it must be empty or begin with AND.
// It can't hold placeholders of its own, because only the two year bounds are bound.
QList<DonationWithDonor> donationsWithDonorsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return donationsWithDonors(c,
                               QStringLiteral("FROM donations WHERE donations.donation_date >= ? AND "
                                              "donations.donation_date < ? %1 "
                                              "ORDER BY donations.donation_date DESC")
                                   .arg(extraCondition),
                               yearArguments(year), LocalYearTest(year));
}

QList<ExpenseWithFund> expensesWithFundsForYear(DbContext &c, const QString &extraCondition, int year)
{
    return expensesWithFunds(c,
                             QStringLiteral("WHERE expenses.expense_date >= ? AND "
                                            "expenses.expense_date < ? %1 "
                                            "ORDER BY expenses.expense_date DESC")
                                 .arg(extraCondition),
                             yearArguments(year), LocalYearTest(year));
}

} // namespace qf::joined
