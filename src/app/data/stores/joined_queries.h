#pragma once

// Internal to the stores: the joined and year-scoped reads that the donation,
// expense and deposit stores share. Run on the database thread.

#include "data/database/db_context.h"
#include "data/database/live_query_keyed.h"
#include "data/database/year_range.h"

#include <QHash>

#include <optional>

namespace qf::joined {

// Tables a "donations with donors" / "expenses with funds" query reads.
QStringList donationTables();
QStringList expenseTables();

// Donations (`from`: the FROM clause onwards, naming the table "donations")
// with their donors, in the clause's order; a donation whose donor is missing
// is left out, as an inner join would. With `year`, rows dated outside that
// local year are skipped before any value is converted.
QList<DonationWithDonor> donationsWithDonors(DbContext &c, const QString &from,
                                             const QVariantList &arguments = {},
                                             const std::optional<LocalYearTest> &year = {});
// Expenses (in the order of `tail`) with their funds; each fund is converted
// once and shared by its expenses.
QList<ExpenseWithFund> expensesWithFunds(DbContext &c, const QString &tail,
                                         const QVariantList &arguments = {},
                                         const std::optional<LocalYearTest> &year = {});

// The same narrowed to one local year, newest first; `extraCondition` starts
// with "AND".
QList<DonationWithDonor> donationsWithDonorsForYear(DbContext &c, const QString &extraCondition, int year);
QList<ExpenseWithFund> expensesWithFundsForYear(DbContext &c, const QString &extraCondition, int year);

// A list of donations (optionally with their donors): those meeting
// `condition` (SQL on the table "donations", values in `arguments`; empty for
// all) and, with `year`, dated in that local year; newest first, and among
// gifts of the same moment the later entered first (the order the date index
// gives).
struct DonationList {
    QString condition;
    QVariantList arguments;
    std::optional<int> year;
};
// Live forms that re-read only the donations a commit touched (and those of
// donors it touched).
KeyedListQuery<DonationWithDonor> keyedDonationsWithDonors(const DonationList &list);
KeyedListQuery<Donation> keyedDonations(const DonationList &list);
// The full reads of the same lists.
QList<DonationWithDonor> donationsWithDonors(DbContext &c, const DonationList &list);
QList<Donation> donations(DbContext &c, const DonationList &list);
// True when `a` comes before `b` in those lists.
bool newestFirst(const Donation &a, const Donation &b);

// The SQL bounds of a local year widened for time zones (see data/database/year_range.h).
QVariantList yearArguments(int year);

// Rows whose date lies in the local year, after a widened SQL range.
template <typename T, typename DateOf> QList<T> keepLocalYear(QList<T> rows, int year, DateOf dateOf)
{
    const LocalYearTest test(year);
    rows.removeIf([&](const T &row) { return !test.contains(dateOf(row)); });
    return rows;
}

// Every fund's giving (by fund text, read as the pages read it) and spending
// (by fund id) over all years, in whole cents, summed in SQL so a long
// history is not read row by row.
struct FundSums {
    QHash<QString, qint64> donations;
    QHash<RowId, qint64> expenses;
    // By fund id, for a fund with an opening balance: that balance less the
    // gifts and plus the expenses dated before its day (already in it), so the
    // fund's balance is donations - expenses + opening.
    QHash<RowId, qint64> openings;
    qint64 balance(RowId fundId, const QString &fundName) const;
};
FundSums allYearsFundSums(DbContext &c);
// The openings part of FundSums alone, for sums taken elsewhere.
QHash<RowId, qint64> fundOpenings(DbContext &c);

} // namespace qf::joined
