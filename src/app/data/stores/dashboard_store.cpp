#include "data/stores/dashboard_store.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "data/stores/joined_queries.h"
#include "data/stores/table.h"

#include <QDate>
#include <QMap>

namespace qf {
namespace {

// A donation counts while its donor exists (the inner join of every donation
// list); a primary-key probe per row, no join order for the planner to get wrong.
const QString kDonorExists =
    QStringLiteral("EXISTS (SELECT 1 FROM donors WHERE donors.id = donations.donor_id)");

QStringList dashboardTables()
{
    return {
        detail::tableName<Donation>(),          detail::tableName<Donor>(), detail::tableName<Category>(),
        detail::tableName<Expense>(),           detail::tableName<Fund>(),  detail::tableName<BankDeposit>(),
        QStringLiteral("fund_opening_balances")};
}

// The exact local year as stored seconds: [first local moment of Y, of Y+1).
QVariantList exactYear(int year)
{
    return {localYearStart(year), localYearStart(year + 1)};
}

qint64 monthStart(int year, int month)
{
    return QDate(year, month, 1).startOfDay().toSecsSinceEpoch();
}

// Totals fed in name order, so equal totals keep that order. Every sum here
// is TOTAL(whole_cents(...)): the whole cents of each amount added up, as the
// pages that list the rows add them.
QList<NamedTotal> largestFirst(const QMap<QString, qint64> &centsByName)
{
    OrderedTotals totals;
    for (auto it = centsByName.cbegin(); it != centsByName.cend(); ++it)
        totals.add(it.key(), fromCents(it.value()));
    return totals.largestFirst();
}

void readDonationFigures(DbContext &c, int year, DashboardFigures &figures)
{
    QHash<qint64, QString> &categoryNames = figures.categoryNames;
    SqlStatement categories = c.prepare(QStringLiteral("SELECT id, name FROM categories"));
    while (categories.step())
        categoryNames.insert(categories.int64(0), categories.text(1));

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
    QMap<QString, qint64> funds;
    QMap<QString, qint64> categoryTotals;
    QMap<QString, qint64> methods;
    qint64 yearCents = 0;
    qint64 undepositedCents = 0;
    bool anyGift = false;
    while (groups.step()) {
        const qint64 total = groups.int64(3);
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
        const double largest = groups.real(5);
        if (!anyGift || largest > figures.largestGift)
            figures.largestGift = largest;
        anyGift = true;
        undepositedCents = addCents(undepositedCents, groups.int64(6));
        figures.undepositedCount += groups.int64(7);
    }
    figures.yearGiving = fromCents(yearCents);
    figures.undepositedAmount = fromCents(undepositedCents);
    figures.donationFunds = largestFirst(funds);
    figures.donationCategories = largestFirst(categoryTotals);
    figures.donationMethods = largestFirst(methods);

    // Months of this year and the one before in one statement: the bucket is
    // the number of local month starts at or before the date.
    QStringList steps;
    QVariantList arguments;
    for (int i = 1; i < 24; ++i) {
        steps << QStringLiteral("(donation_date >= ?)");
        arguments << monthStart(i < 12 ? year - 1 : year, i % 12 + 1);
    }
    arguments << localYearStart(year - 1) << localYearStart(year + 1);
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

    const QString listWhere =
        QStringLiteral("FROM donations WHERE donation_date >= ? AND donation_date < ? AND %1 ")
            .arg(kDonorExists);
    figures.recentDonations = joined::donationsWithDonors(
        c,
        listWhere +
            QStringLiteral("ORDER BY donation_date DESC, id DESC LIMIT %1").arg(DashboardFigures::kListSize),
        exactYear(year));
    figures.largestDonations = joined::donationsWithDonors(
        c,
        listWhere + QStringLiteral("ORDER BY amount DESC, id ASC LIMIT %1").arg(DashboardFigures::kListSize),
        exactYear(year));
}

void readExpenseFigures(DbContext &c, int year, DashboardFigures &figures)
{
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

void readFundBalances(DbContext &c, DashboardFigures &figures)
{
    const QList<Fund> funds = c.selectRows<Fund>(QStringLiteral("ORDER BY name ASC, id ASC"));
    const joined::FundSums sums = joined::allYearsFundSums(c);
    figures.fundBalances.reserve(funds.size());
    for (const Fund &fund : funds) {
        FundBalance balance;
        balance.fund = fund;
        const qint64 donated = sums.donations.value(fundName(fund.name), 0);
        const qint64 spent = sums.expenses.value(fund.id, 0);
        balance.totalDonations = fromCents(donated);
        balance.totalExpenses = fromCents(spent);
        balance.balance = fromCents(sums.balance(fund.id, fund.name));
        figures.fundBalances.append(balance);
    }
}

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
    const QString columns[][2] = {{QStringLiteral("donations"), QStringLiteral("donation_date")},
                                  {QStringLiteral("expenses"), QStringLiteral("expense_date")},
                                  {QStringLiteral("bank_deposits"), QStringLiteral("deposit_date")}};
    for (const auto &table : columns) {
        SqlStatement span =
            c.prepare(QStringLiteral("SELECT (SELECT MIN(%2) FROM %1), (SELECT MAX(%2) FROM %1)")
                          .arg(table[0], table[1]));
        if (!span.step() || span.isNull(0))
            continue;
        const int first = QDateTime::fromSecsSinceEpoch(span.int64(0)).date().year();
        const int last = QDateTime::fromSecsSinceEpoch(span.int64(1)).date().year();
        figures.firstYear = figures.firstYear ? std::min(*figures.firstYear, first) : first;
        figures.lastYear = figures.lastYear ? std::max(*figures.lastYear, last) : last;
    }
}

DashboardFigures readFigures(DbContext &c, int year)
{
    DashboardFigures figures;
    readDonationFigures(c, year, figures);
    readExpenseFigures(c, year, figures);
    readFundBalances(c, figures);
    readBankingAndDonors(c, year, figures);
    readYearSpan(c, figures);
    return figures;
}

} // namespace

QFuture<DashboardFigures> DashboardStore::getFigures(int year) const
{
    return m_db.run<DashboardFigures>([year](DbContext &c) { return readFigures(c, year); });
}

LiveQuery<DashboardFigures> *DashboardStore::watchFigures(QObject *owner, int year) const
{
    return m_db.watch<DashboardFigures>(owner, dashboardTables(),
                                        [year](DbContext &c) { return readFigures(c, year); });
}

} // namespace qf
