/*
 * Turns a year's expenses, the active categories and four filter texts into one finished view of
 * figures, breakdowns, filter options and display rows. Each setter stores its input and calls
 * recompute(), which builds a new view from nothing and moves it into place at the end. The stages
 * depend on their order: options are gathered first, filters that no longer fit them are dropped,
 * and only then are rows filtered, sorted and totalled.
 */
#include "ui/pages/reports/expenses_report_model.h"

#include "base/domain/cents.h"
#include "base/domain/local_year.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"

#include <QSet>

#include <algorithm>

namespace qf {
namespace {

// Stands for "no filter" on fund, category and method, and is what recompute() falls back to.
const QString kAll = QStringLiteral("All");

QString orElse(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// A QSet has no fixed order, so without the sort the options could change places between two runs.
QStringList sortedOptions(const QSet<QString> &set)
{
    QStringList options(set.begin(), set.end());
    options.sort(); // by character code
    return options;
}

} // namespace

QStringList ExpensesReportModel::builtInMethods()
{
    return {QStringLiteral("Cash"),        QStringLiteral("Check"),         QStringLiteral("Debit Card"),
            QStringLiteral("Credit Card"), QStringLiteral("Bank Transfer"), QStringLiteral("Zelle"),
            QStringLiteral("Other")};
}

// The given day is kept for the object's whole life, so period ranges are worked out from it even
// after midnight. The first recompute() already offers the built-in methods before any expenses
// are set.
ExpensesReportModel::ExpensesReportModel(int year, const QDate &today)
    : m_year(year)
    , m_today(today)
{
    recompute();
}

void ExpensesReportModel::setExpenses(const QList<ExpenseWithFund> &expenses)
{
    m_expenses = expenses;
    recompute();
}

void ExpensesReportModel::setActiveCategories(const QList<ExpenseCategory> &categories)
{
    m_categories = categories;
    recompute();
}

void ExpensesReportModel::setPeriod(const QString &period)
{
    m_filters.period = period;
    recompute();
}

// The fund has to occur in expenses already set for the year; otherwise recompute() puts the
// filter straight back to "All".
void ExpensesReportModel::setFundFilter(const QString &fund)
{
    m_filters.fund = fund;
    recompute();
}

// Checked against the active categories, so setActiveCategories() has to come first for a choice
// to hold.
void ExpensesReportModel::setCategoryFilter(const QString &category)
{
    m_filters.category = category;
    recompute();
}

void ExpensesReportModel::setMethodFilter(const QString &method)
{
    m_filters.method = method;
    recompute();
}

// Resets the period as well, back to the whole fiscal year.
void ExpensesReportModel::clearFilters()
{
    m_filters = ExpenseReportFilters();
    recompute();
}

void ExpensesReportModel::recompute()
{
    ExpenseReportView v;
    const LocalYearTest inYear(m_year);
    const DayRange period = sharedPeriodRange(sharedPeriodFromName(m_filters.period), m_year, m_today);

    QSet<QString> funds;
    const QStringList builtIn = builtInMethods();
    QSet<QString> methods(builtIn.begin(), builtIn.end());
    QSet<QString> categories;
    for (const ExpenseCategory &category : std::as_const(m_categories))
        if (const QString name = category.name.trimmed(); !name.isEmpty())
            categories.insert(name);
    // Points into m_expenses instead of copying rows; valid because that list is not changed
    // during the run.
    QList<const ExpenseWithFund *> inPeriod;
    for (const ExpenseWithFund &row : std::as_const(m_expenses)) {
        const Expense &e = row.expense;
        if (!inYear.contains(e.expenseDate))
            continue;
        // Options are collected before the period test, so they cover the whole year: a fund used
        // only in March stays on offer while the period is June.
        if (const QString fund = row.fund.name.trimmed(); !fund.isEmpty())
            funds.insert(fund);
        if (const QString method = e.paymentMethod.trimmed(); !method.isEmpty())
            methods.insert(method);
        if (period.contains(e.expenseDate.date()))
            inPeriod.append(&row);
    }
    v.fundOptions = sortedOptions(funds);
    v.categoryOptions = sortedOptions(categories);
    v.methodOptions = sortedOptions(methods);
    // A filter whose option has gone, say after new expenses arrive, would hide every row, so it
    // returns to "All". This must precede the filtering below.
    if (!v.fundOptions.contains(m_filters.fund))
        m_filters.fund = kAll;
    if (!v.categoryOptions.contains(m_filters.category))
        m_filters.category = kAll;
    if (!v.methodOptions.contains(m_filters.method))
        m_filters.method = kAll;

    for (const ExpenseWithFund *row : std::as_const(inPeriod)) {
        const Expense &e = row->expense;
        if (m_filters.fund != kAll && row->fund.name.trimmed() != m_filters.fund)
            continue;
        if (m_filters.category != kAll && e.category.trimmed() != m_filters.category)
            continue;
        if (m_filters.method != kAll && e.paymentMethod.trimmed() != m_filters.method)
            continue;
        v.filtered.append(*row);
    }
    // Newest first; the same day keeps the later entered first.
    std::stable_sort(v.filtered.begin(), v.filtered.end(),
                     [](const ExpenseWithFund &a, const ExpenseWithFund &b) {
                         if (a.expense.expenseDate != b.expense.expenseDate)
                             return a.expense.expenseDate > b.expense.expenseDate;
                         return a.expense.id > b.expense.id;
                     });

    OrderedTotals fundTotals;
    OrderedTotals categoryTotals;
    OrderedTotals methodTotals;
    CentsTotal total; // whole cents, as every total (base/domain/cents.h)
    std::array<CentsTotal, 12> byMonth;
    bool first = true;
    auto rows = std::make_shared<QList<ExpenseReportRow>>();
    for (const ExpenseWithFund &row : std::as_const(v.filtered)) {
        const Expense &e = row.expense;
        total.add(e.amount);
        // The first row always sets the largest amount, because the initial 0.0 would beat
        // negative ones: -5 and -8 give -5, not 0.
        if (first || compareAmounts(e.amount, v.largest) > 0)
            v.largest = wholeCents(e.amount);
        first = false;
        fundTotals.add(row.fund.name.trimmed().isEmpty() ? QStringLiteral("Unknown") : row.fund.name,
                       e.amount);
        categoryTotals.add(orElse(e.category.trimmed(), QStringLiteral("Other")), e.amount);
        methodTotals.add(orElse(e.paymentMethod.trimmed(), QStringLiteral("Other")), e.amount);
        byMonth[size_t(e.expenseDate.date().month() - 1)].add(e.amount);
        // Only the display rows stop at the limit; with 250 matches the totals cover 250 and the
        // list holds 100.
        if (rows->size() < ExpenseReportView::kListLimit)
            rows->append({e.payee, row.fund.name, e.category, e.paymentMethod, formatDate(e.expenseDate),
                          formatMoney(e.amount)});
    }
    v.total = total.amount();
    for (size_t i = 0; i < byMonth.size(); ++i)
        v.byMonth[i] = byMonth[i].amount();
    v.count = v.filtered.size();
    // No matches gives 0 instead of a division by zero. The quotient is not rounded here: 100.00
    // over 3 stays 33.333...
    v.average = v.count > 0 ? v.total / double(v.count) : 0.0;
    v.funds = fundTotals.largestFirst();
    v.categories = categoryTotals.largestFirst();
    v.methods = methodTotals.largestFirst();
    v.recordsText = QStringLiteral("%1 records").arg(v.count);
    v.empty = v.filtered.isEmpty();
    // Each run makes a new row list, so a holder of the previous pointer keeps its rows unchanged.
    v.rows = std::move(rows);
    m_view = std::move(v);
}

} // namespace qf
