/*
 * Sums up one fiscal year for the dashboard. readFigures fills a single DashboardFigures step by
 * step: donations, expenses, fund balances, deposits with donor counts, then the span of years.
 * The donation sums, and the donation part of the fund balances, come either from the held gifts
 * of a GiftLedger or from SQL, and both ways fold their groups under the same display names. The
 * category names have to be in the figures before the sums look them up. getFigures does this
 * once, while watchFigures does it again when a table in dashboardTables changes.
 */
#include "data/stores/dashboard_store.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "data/database/gift_ledger.h"
#include "data/stores/balance_store.h"
#include "data/stores/joined_queries.h"
#include "data/stores/table.h"

#include <QDate>
#include <QMap>

#include <algorithm>
#include <map>
#include <tuple>

namespace qf {
namespace {

// A donation counts while its donor exists (the inner join of every donation
// list); a primary-key probe per row, no join order for the planner to get wrong.
const QString kDonorExists =
    QStringLiteral("EXISTS (SELECT 1 FROM donors WHERE donors.id = donations.donor_id)");

QStringList dashboardTables()
{
    // Serves both as the tables the live query watches and as the list handed to bringUpToDate. A
    // table that a step below reads has to be listed here, or its changes leave the figures stale.
    return {
        detail::tableName<Donation>(),          detail::tableName<Donor>(), detail::tableName<Category>(),
        detail::tableName<Expense>(),           detail::tableName<Fund>(),  detail::tableName<BankDeposit>(),
        QStringLiteral("fund_opening_balances")};
}

// The exact local year as stored seconds: [first local moment of Y, of Y+1).
QVariantList exactYear(int year)
{
    // The two values stand in the order of the placeholders, "date >= ?" and then "date < ?". The
    // end is left out, so a gift at the first moment of the next year belongs to that year alone.
    return {localYearStart(year), localYearStart(year + 1)};
}

qint64 monthStart(int year, int month)
{
    // startOfDay gives the first moment the day has in local time, which is not 00:00 where a
    // clock change skips midnight. The month has to be 1..12.
    return QDate(year, month, 1).startOfDay().toSecsSinceEpoch();
}

// Totals fed in name order, so equal totals keep that order. Every sum here
// is TOTAL(whole_cents(...)): the whole cents of each amount added up, as the
// pages that list the rows add them.
QList<NamedTotal> largestFirst(const QMap<QString, qint64> &centsByName)
{
    // A QMap is walked in key order, which is what feeds the names in sorted. With Building 5000,
    // General 5000 and Missions 7000 cents the result is Missions, Building, General.
    OrderedTotals totals;
    for (auto it = centsByName.cbegin(); it != centsByName.cend(); ++it)
        totals.add(it.key(), fromCents(it.value()));
    return totals.largestFirst();
}

// The donation sums through SQL: for a read inside a write transaction, whose
// rows the held gifts must not take.
void sumDonationsInSql(DbContext &c, int year, DashboardFigures &figures, QMap<QString, qint64> &funds,
                       QMap<QString, qint64> &categoryTotals, QMap<QString, qint64> &methods)
{
    // readDonationFigures has filled this map just before; categoryName looks the ids up in it.
    const QHash<qint64, QString> &categoryNames = figures.categoryNames;
    // One pass over the year's gifts grouped by what the breakdowns key on;
    // the cards are the sums of the groups.
    SqlStatement groups = c.prepare(
        QStringLiteral("SELECT fund, category_id, method, TOTAL(whole_cents(amount)), COUNT(*), "
                       "MAX(amount), TOTAL(CASE WHEN deposited = 0 THEN whole_cents(amount) ELSE 0 END), "
                       "SUM(CASE WHEN deposited = 0 THEN 1 ELSE 0 END) "
                       "FROM donations WHERE donation_date >= ? AND donation_date < ? AND %1 "
                       "GROUP BY fund, category_id, method")
            .arg(kDonorExists),
        exactYear(year));
    qint64 yearCents = 0;
    qint64 undepositedCents = 0;
    // Several groups can end under one name: a blank fund and a fund entered as "General" are two
    // groups in SQL, yet both belong to the "General" entry. So a total is added to its entry,
    // which starts at 0, and not assigned.
    while (groups.step()) {
        const qint64 total = groups.int64(3);
        // Null is tested first, because a plain integer could not tell a missing category from an
        // id.
        const std::optional<qint64> categoryId =
            groups.isNull(1) ? std::nullopt : std::optional<qint64>(groups.int64(1));
        qint64 &fund = funds[fundName(groups.text(0))];
        fund = addCents(fund, total);
        qint64 &category = categoryTotals[categoryName(categoryId, categoryNames)];
        category = addCents(category, total);
        qint64 &method = methods[methodName(groups.text(2))];
        method = addCents(method, total);
        yearCents = addCents(yearCents, total);
        figures.yearDonationCount += groups.int64(4);
        undepositedCents = addCents(undepositedCents, groups.int64(6));
        figures.undepositedCount += groups.int64(7);
    }
    figures.yearGiving = fromCents(yearCents);
    figures.undepositedAmount = fromCents(undepositedCents);

    // Months of this year and the one before in one statement: the bucket is
    // the number of local month starts at or before the date.
    QStringList steps;
    // Values are bound in the order the placeholders stand in the statement: the 23 month starts
    // of the SELECT, then the two bounds of the WHERE.
    QVariantList arguments;
    // i runs from February of last year (1) to December of this year (23), with i = 12 giving this
    // January. A gift of this March is past 11 starts of last year and 3 of this one, so its
    // bucket is 14, and 14 - 12 = 2 is March in givingByMonth.
    for (int i = 1; i < 24; ++i) {
        steps << QStringLiteral("(donation_date >= ?)");
        arguments << monthStart(i < 12 ? year - 1 : year, i % 12 + 1);
    }
    arguments << localYearStart(year - 1) << localYearStart(year + 1);
    // A comparison is 0 or 1 in SQLite, so the terms added up are the bucket itself, and GROUP BY
    // 1 groups by that first column. A month without gifts returns no row and keeps its initial
    // 0.0.
    SqlStatement months = c.prepare(QStringLiteral("SELECT %1, TOTAL(whole_cents(amount)) FROM donations "
                                                   "WHERE donation_date >= ? AND donation_date < ? AND %2 "
                                                   "GROUP BY 1")
                                        .arg(steps.join(QStringLiteral(" + ")), kDonorExists),
                                    arguments);
    while (months.step()) {
        const qint64 bucket = months.int64(0);
        if (bucket < 12)
            figures.previousYearGivingByMonth[size_t(bucket)] = fromCents(months.int64(1));
        else if (bucket < 24)
            figures.givingByMonth[size_t(bucket - 12)] = fromCents(months.int64(1));
    }

    SqlStatement lifetime = c.prepare(
        QStringLiteral("SELECT TOTAL(whole_cents(amount)) FROM donations WHERE %1").arg(kDonorExists));
    if (lifetime.step())
        figures.lifetimeGiving = fromCents(lifetime.int64(0));
}

// The same sums in one pass over the held gifts: what the statements above
// give, without scanning the history.
// Also gives the gifts that can be among the year's largest: those whose
// cents reach the sixth largest cents (an amount's cents never fall as the
// amount grows, so the largest amounts are all among them); none when ties
// make them too many to be worth it.
void sumDonationsHeld(const GiftLedger &ledger, int year, DashboardFigures &figures,
                      QMap<QString, qint64> &funds, QMap<QString, qint64> &categoryTotals,
                      QMap<QString, qint64> &methods, std::optional<QList<RowId>> &largestCandidates)
{
    // Cents and id of this year's counted gifts, kept so the largest can be picked once the pass
    // is over.
    std::vector<std::pair<qint64, RowId>> yearGifts;
    struct Group {
        qint64 cents = 0;
        qint64 count = 0;
        qint64 undepositedCents = 0;
        qint64 undepositedCount = 0;
    };
    // Keyed by the ledger's numbers for the fund and method texts, so the display names are worked
    // out once per group and not once per gift.
    std::map<std::tuple<quint32, qint64, quint32>, Group> groups;
    // The 23 local month starts after the first of last year, as the
    // statement's buckets count them.
    std::array<qint64, 23> monthStarts{};
    for (int i = 1; i < 24; ++i)
        monthStarts[size_t(i - 1)] = monthStart(i < 12 ? year - 1 : year, i % 12 + 1);
    const qint64 yearFrom = localYearStart(year);
    const qint64 yearTo = localYearStart(year + 1);
    const qint64 previousFrom = localYearStart(year - 1);
    std::array<qint64, 24> monthCents{};
    qint64 lifetimeCents = 0;
    // The tests narrow as the loop goes on, so the place of a sum decides what it covers: lifetime
    // comes before the date tests, the months take two years, and the groups take this year alone.
    for (const GiftLedger::Gift &gift : ledger.gifts()) {
        if (!gift.donorExists)
            continue;
        lifetimeCents = addCents(lifetimeCents, gift.cents);
        // Without this test a gift from before last year would be past no month start and land in
        // bucket 0, last year's January, while one from after this year would land in bucket 23,
        // this December.
        if (gift.date < previousFrom || gift.date >= yearTo)
            continue;
        // upper_bound finds the first start later than the date, so the distance to it is the
        // number of starts at or before the date. A gift at the very moment a month begins counts
        // for that month. The result is at most 23, the last index of monthCents.
        const auto bucket = size_t(std::upper_bound(monthStarts.cbegin(), monthStarts.cend(), gift.date) -
                                   monthStarts.cbegin());
        monthCents[bucket] = addCents(monthCents[bucket], gift.cents);
        if (gift.date < yearFrom)
            continue;
        yearGifts.emplace_back(gift.cents, gift.id);
        Group &group = groups[{gift.fund, gift.categoryId, gift.method}];
        group.cents = addCents(group.cents, gift.cents);
        ++group.count;
        if (!gift.deposited) {
            group.undepositedCents = addCents(group.undepositedCents, gift.cents);
            ++group.undepositedCount;
        }
    }
    qint64 yearCents = 0;
    qint64 undepositedCents = 0;
    for (const auto &[key, group] : groups) {
        const auto &[fundText, categoryId, methodText] = key;
        qint64 &fund = funds[fundName(ledger.text(fundText))];
        fund = addCents(fund, group.cents);
        // kNoCategory marks a missing category among the integer keys. It is turned back into
        // nullopt so that categoryName gets the same input as on the SQL path.
        const std::optional<qint64> category =
            categoryId == GiftLedger::kNoCategory ? std::nullopt : std::optional<qint64>(categoryId);
        qint64 &categoryCents = categoryTotals[categoryName(category, figures.categoryNames)];
        categoryCents = addCents(categoryCents, group.cents);
        qint64 &method = methods[methodName(ledger.text(methodText))];
        method = addCents(method, group.cents);
        yearCents = addCents(yearCents, group.cents);
        figures.yearDonationCount += group.count;
        undepositedCents = addCents(undepositedCents, group.undepositedCents);
        figures.undepositedCount += group.undepositedCount;
    }
    figures.yearGiving = fromCents(yearCents);
    figures.undepositedAmount = fromCents(undepositedCents);
    // Buckets 0..11 are last year's months and 12..23 this year's, so i + 12 is the same month one
    // year later.
    for (size_t i = 0; i < 12; ++i) {
        figures.previousYearGivingByMonth[i] = fromCents(monthCents[i]);
        figures.givingByMonth[i] = fromCents(monthCents[i + 12]);
    }
    figures.lifetimeGiving = fromCents(lifetimeCents);

    constexpr qsizetype kMostCandidates = 256;
    const auto size = qsizetype(DashboardFigures::kListSize);
    QList<RowId> candidates;
    if (qsizetype(yearGifts.size()) > size) {
        auto largerCents = [](const auto &a, const auto &b) { return a.first > b.first; };
        // A full sort is not needed: this puts the sixth largest cents at index 5 and leaves the
        // rest unordered. With cents of 900, 800, 700, 600, 500, 500, 500 and 100 the threshold is
        // 500 and seven ids pass; the final query then settles the tie by amount and id.
        std::nth_element(yearGifts.begin(), yearGifts.begin() + (size - 1), yearGifts.end(), largerCents);
        const qint64 threshold = yearGifts[size_t(size - 1)].first;
        for (const auto &[cents, id] : yearGifts) {
            if (cents >= threshold)
                candidates.append(id);
        }
    } else {
        for (const auto &[cents, id] : yearGifts)
            candidates.append(id);
    }
    // Above the limit the optional stays empty, which tells readDonationFigures to query the whole
    // year. A year without gifts is another case: the optional then holds a list of no ids, and
    // the lookup returns no rows.
    if (candidates.size() <= kMostCandidates)
        largestCandidates = candidates;
}

QString jsonIds(const QList<RowId> &ids)
{
    // Ids 4 and 9 give [4,9], bound as one parameter however many there are. No ids give [], which
    // json_each reads as no rows.
    QStringList texts;
    texts.reserve(ids.size());
    for (const RowId id : ids)
        texts << QString::number(id);
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A null ledger means the sums are done in SQL. The two short lists are read from the database
// either way, since the ledger pass yields totals and candidate ids but no full rows.
void readDonationFigures(DbContext &c, int year, const GiftLedger *ledger, DashboardFigures &figures)
{
    QHash<qint64, QString> &categoryNames = figures.categoryNames;
    SqlStatement categories = c.prepare(QStringLiteral("SELECT id, name FROM categories"));
    while (categories.step())
        categoryNames.insert(categories.int64(0), categories.text(1));

    QMap<QString, qint64> funds;
    QMap<QString, qint64> categoryTotals;
    QMap<QString, qint64> methods;
    std::optional<QList<RowId>> largestCandidates;
    if (ledger)
        sumDonationsHeld(*ledger, year, figures, funds, categoryTotals, methods, largestCandidates);
    else
        sumDonationsInSql(c, year, figures, funds, categoryTotals, methods);
    figures.donationFunds = largestFirst(funds);
    figures.donationCategories = largestFirst(categoryTotals);
    figures.donationMethods = largestFirst(methods);

    const QString listWhere =
        QStringLiteral("FROM donations WHERE donation_date >= ? AND donation_date < ? AND %1 ")
            .arg(kDonorExists);
    figures.recentDonations = joined::donationsWithDonors(
        c,
        listWhere +
            QStringLiteral("ORDER BY donation_date DESC, id DESC LIMIT %1").arg(DashboardFigures::kListSize),
        exactYear(year));
    const QString largestOrder =
        QStringLiteral("ORDER BY amount DESC, id ASC LIMIT %1").arg(DashboardFigures::kListSize);
    // The id list fills the first placeholder and the year bounds the next two. Both branches
    // order by the unrounded amount and then by id, so the list does not depend on which one ran.
    if (largestCandidates) {
        // The same conditions over the few candidates, looked up by id (the
        // unary plus keeps the planner off the date index and its whole year).
        figures.largestDonations = joined::donationsWithDonors(
            c,
            QStringLiteral(
                "FROM donations WHERE id IN (SELECT value FROM json_each(?)) AND +donation_date >= ? "
                "AND +donation_date < ? AND %1 ")
                    .arg(kDonorExists) +
                largestOrder,
            QVariantList{jsonIds(*largestCandidates)} + exactYear(year));
    } else {
        figures.largestDonations = joined::donationsWithDonors(c, listWhere + largestOrder, exactYear(year));
    }
    // The year's largest counted gift heads that list.
    if (!figures.largestDonations.isEmpty())
        figures.largestGift = figures.largestDonations.first().donation.amount;
}

void readExpenseFigures(DbContext &c, int year, DashboardFigures &figures)
{
    // The inner join drops expenses whose fund does not exist, from the year's total as well as
    // from the breakdowns. Grouping is by fund id, so two funds of the same name arrive separately
    // and are added together in the map.
    SqlStatement groups =
        c.prepare(QStringLiteral("SELECT funds.name, expenses.category, TOTAL(whole_cents(expenses.amount)) "
                                 "FROM expenses INNER JOIN funds ON funds.id = expenses.fund_id "
                                 "WHERE expenses.expense_date >= ? AND expenses.expense_date < ? "
                                 "GROUP BY expenses.fund_id, expenses.category"),
                  exactYear(year));
    QMap<QString, qint64> funds;
    QMap<QString, qint64> categories;
    qint64 yearCents = 0;
    while (groups.step()) {
        const qint64 total = groups.int64(2);
        qint64 &fund = funds[fundName(groups.text(0))];
        fund = addCents(fund, total);
        // SQL has grouped by the text as stored, so "Food" and "Food " arrive as two totals and
        // meet here under one name.
        const QString name = groups.text(1).trimmed();
        qint64 &category = categories[name.isEmpty() ? QStringLiteral("Other") : name];
        category = addCents(category, total);
        yearCents = addCents(yearCents, total);
    }
    figures.yearExpenses = fromCents(yearCents);
    figures.expenseFunds = largestFirst(funds);
    figures.expenseCategories = largestFirst(categories);
    figures.recentExpenses = joined::expensesWithFunds(
        c,
        QStringLiteral("WHERE expenses.expense_date >= ? AND expenses.expense_date < ? "
                       "ORDER BY expenses.expense_date DESC, expenses.id DESC LIMIT %1")
            .arg(DashboardFigures::kListSize),
        exactYear(year));
}

// Balances cover all years, which is why no year is passed in.
void readFundBalances(DbContext &c, const GiftLedger *ledger, DashboardFigures &figures)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC, id ASC"));
    joined::FundSums sums;
    // The held gifts replace just the donation part; expenses and openings come from the database
    // on both branches.
    if (ledger) {
        sums.donations = ledger->centsByFund();
        SqlStatement expenses = c.prepare(
            QStringLiteral("SELECT fund_id, TOTAL(whole_cents(amount)) FROM expenses GROUP BY fund_id"));
        while (expenses.step()) {
            qint64 &cents = sums.expenses[expenses.int64(0)];
            cents = addCents(cents, expenses.int64(1));
        }
        sums.openings = joined::fundOpenings(c);
    } else {
        sums = joined::allYearsFundSums(c);
    }
    figures.fundBalances = fundBalancesFromSums(funds, sums.donations, sums.expenses);
    // fundBalancesFromSums is given donations and expenses but not the openings, so its balance is
    // replaced here by the one from sums, which holds the openings too.
    for (FundBalance &balance : figures.fundBalances)
        balance.balance = fromCents(sums.balance(balance.fund.id, balance.fund.name));
}

// The deposit figures are for the year, while the donor counts take the whole table whatever the
// year.
void readBankingAndDonors(DbContext &c, int year, DashboardFigures &figures)
{
    SqlStatement deposits =
        c.prepare(QStringLiteral("SELECT TOTAL(whole_cents(total_amount)), COUNT(*) FROM bank_deposits "
                                 "WHERE deposit_date >= ? AND deposit_date < ?"),
                  exactYear(year));
    if (deposits.step()) {
        figures.depositedAmount = fromCents(deposits.int64(0));
        figures.depositCount = deposits.int64(1);
    }
    // TOTAL gives 0.0 on an empty table, where SUM would give null. It is a floating-point value,
    // hence the read as real and the cast.
    SqlStatement donors = c.prepare(
        QStringLiteral("SELECT COUNT(*), TOTAL(CASE WHEN active_donor != 0 THEN 1 ELSE 0 END) FROM donors"));
    if (donors.step()) {
        figures.totalDonors = donors.int64(0);
        figures.activeDonors = qint64(donors.real(1));
    }
}

// The first and last dates through the date indexes (the deposits table is
// small), so offering the years never scans the history.
void readYearSpan(DbContext &c, DashboardFigures &figures)
{
    // Table and column names cannot be bound as parameters, so these fixed texts are put into the
    // statement itself.
    const QString columns[][2] = {{QStringLiteral("donations"), QStringLiteral("donation_date")},
                                  {QStringLiteral("expenses"), QStringLiteral("expense_date")},
                                  {QStringLiteral("bank_deposits"), QStringLiteral("deposit_date")}};
    for (const auto &table : columns) {
        // MIN and MAX stand in subselects of their own because SQLite can answer a lone MIN or MAX
        // from an index, while the two together in one SELECT would walk the rows.
        SqlStatement span =
            c.prepare(QStringLiteral("SELECT (SELECT MIN(%2) FROM %1), (SELECT MAX(%2) FROM %1)")
                          .arg(table[0], table[1]));
        // An empty table gives null here and is skipped, so it cannot pull the span towards 1970.
        if (!span.step() || span.isNull(0))
            continue;
        const int first = QDateTime::fromSecsSinceEpoch(span.int64(0)).date().year();
        const int last = QDateTime::fromSecsSinceEpoch(span.int64(1)).date().year();
        // With donations from 2019 to 2024 and expenses from 2021 to 2025 the span becomes 2019 to
        // 2025.
        figures.firstYear = figures.firstYear ? std::min(*figures.firstYear, first) : first;
        figures.lastYear = figures.lastYear ? std::max(*figures.lastYear, last) : last;
    }
}

// With a reader (a live query's) the held gifts are brought up to date and
// give the sums; without one, or inside a write transaction, SQL does.
DashboardFigures readFigures(DbContext &c, int year, GiftLedger *ledger = nullptr,
                             GiftLedger::ReaderState *reader = nullptr)
{
    DashboardFigures figures;
    // Without a reader the ledger is not updated here but just asked whether it is current: a
    // one-off read uses the held gifts if they are and SQL if not.
    const bool current =
        ledger && (reader ? ledger->bringUpToDate(c, *reader, dashboardTables()) : ledger->isCurrent(c));
    // The same choice goes to the donation figures and the fund balances, so both rest on one
    // source within a read.
    const GiftLedger *held = current ? ledger : nullptr;
    readDonationFigures(c, year, held, figures);
    readExpenseFigures(c, year, figures);
    readFundBalances(c, held, figures);
    readBankingAndDonors(c, year, figures);
    readYearSpan(c, figures);
    return figures;
}

} // namespace

QFuture<void> DashboardStore::prepareFigures() const
{
    return GiftLedger::prepareInSlices(m_db);
}

QFuture<DashboardFigures> DashboardStore::getFigures(int year) const
{
    // The job holds a shared pointer of its own, so the ledger outlives the wait until the job
    // runs.
    std::shared_ptr<GiftLedger> ledger = m_db.giftLedger();
    return m_db.run<DashboardFigures>(
        [year, ledger](DbContext &c) { return readFigures(c, year, ledger.get()); });
}

LiveQuery<DashboardFigures> *DashboardStore::watchFigures(QObject *owner, int year) const
{
    // Created once per live query and captured by its job, so the state carries over from one run
    // to the next and is not shared with another watcher.
    auto reader = std::make_shared<GiftLedger::ReaderState>();
    std::shared_ptr<GiftLedger> ledger = m_db.giftLedger();
    return m_db.watch<DashboardFigures>(owner, dashboardTables(), [year, ledger, reader](DbContext &c) {
        return readFigures(c, year, ledger.get(), reader.get());
    });
}

} // namespace qf
