/*
 * Turns delivered funds, donation totals, categories and expenses, together with the held filters,
 * into one finished view. A new expense list first goes through prepare(), which keeps the year's
 * dated rows, normalises their names and sorts them; the other setters go straight to recompute(),
 * which rebuilds options, balance figures, filtered list and page in one pass. Results are chained
 * indexes: m_filtered points into m_prepared, whose entries point into m_expenses, so the expenses
 * may only be replaced together with a new prepare(). Setters can come in any order, because each
 * one ends in a recompute over whatever is held.
 */
#include "ui/pages/expenses/expenses_page_model.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "base/format/date_format.h"
#include "base/format/document_names.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"
#include "ui/kit/page_slice.h"
#include "ui/pages/expenses/expense_form.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace qf {
namespace {

// A year repeats a few names thousands of times: hashed while collecting,
// sorted once (plain character order).
QStringList sortedOptions(const QSet<QString> &values)
{
    // Blank names are dropped here, so an expense without a category still shows under the all
    // filter but adds no option of its own.
    QStringList list;
    list.reserve(values.size());
    for (const QString &value : values)
        if (!value.isEmpty())
            list.append(value);
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

ExpensesPageModel::ExpensesPageModel(int year, const QDate &today)
    : m_year(year)
    , m_today(today)
{
    // Builds a complete view before any delivery, with loaded still false, so view() can be read
    // right after construction.
    recompute();
}

void ExpensesPageModel::setFunds(const QList<Fund> &funds)
{
    m_funds = funds;
    recompute();
}

void ExpensesPageModel::setDonationTotals(const QList<FundTextTotal> &totals)
{
    m_donationTotals = totals;
    recompute();
}

void ExpensesPageModel::setCategories(const QList<ExpenseCategory> &categories)
{
    m_categories = categories;
    recompute();
}

void ExpensesPageModel::setExpenses(const QList<ExpenseWithFund> &expenses)
{
    m_expenses = expenses;
    // Must be set before prepare(), whose closing recompute() copies it into the view. An empty
    // list also counts as delivered, which separates a year without expenses from one still
    // loading.
    m_loaded = true;
    prepare();
}

void ExpensesPageModel::setSearch(const QString &text)
{
    m_filters.search = text;
    m_filters.page = 1;
    recompute();
}

void ExpensesPageModel::setFundFilter(const QString &fund)
{
    m_filters.fund = fund;
    m_filters.page = 1;
    recompute();
}

void ExpensesPageModel::setPeriod(const QString &period)
{
    // The round trip through the enum stores the name that expensePeriodName gives, not the
    // caller's raw text.
    m_filters.period = expensePeriodName(expensePeriodFromName(period));
    m_filters.page = 1;
    recompute();
}

void ExpensesPageModel::setCategoryFilter(const QString &category)
{
    m_filters.category = category;
    m_filters.page = 1;
    recompute();
}

void ExpensesPageModel::setMethodFilter(const QString &method)
{
    m_filters.method = method;
    m_filters.page = 1;
    recompute();
}

void ExpensesPageModel::setPage(int page)
{
    // Only the lower bound is applied here: 0 or -3 becomes 1. A page past the end is left to
    // pageSlice in recompute(), where the number of filtered rows is known.
    m_filters.page = std::max(1, page);
    recompute();
}

void ExpensesPageModel::clearFilters()
{
    m_filters = ExpensesFilters();
    recompute();
}

QList<ExpenseWithFund> ExpensesPageModel::filteredExpenses() const
{
    QList<ExpenseWithFund> rows;
    rows.reserve(qsizetype(m_filtered.size()));
    // Two steps per row: if m_filtered holds 2 and m_prepared[2].index is 7, the row is
    // m_expenses.at(7). Paging plays no part.
    for (const qsizetype i : m_filtered)
        rows.append(m_expenses.at(m_prepared[size_t(i)].index));
    return rows;
}

ExpenseRowDisplay ExpensesPageModel::rowDisplay(const ExpenseWithFund &row)
{
    const Expense &e = row.expense;
    ExpenseRowDisplay display;
    display.id = e.id;
    display.payee = e.payee;
    // One arg() call with all four strings fills the places in a single pass, so a category or
    // fund name that itself contains "%1" is not substituted again.
    display.details = QStringLiteral("%1 • %2 • %3 • %4")
                          .arg(e.category, row.fund.name, e.paymentMethod, formatDate(e.expenseDate));
    display.reference = e.checkNumber.value_or(QString()).trimmed();
    if (e.bankDepositId)
        display.deposit = depositNumber(*e.bankDepositId);
    display.amount = formatMoney(e.amount);
    return display;
}

QString ExpensesPageModel::deleteLogText(const Expense &expense)
{
    return QStringLiteral("Deleted expense %1 paid to %2").arg(formatMoney(expense.amount), expense.payee);
}

QString ExpensesPageModel::deleteQuestion(const Expense &expense)
{
    return QStringLiteral("Are you sure you want to delete the expense for \"%1\"?").arg(expense.payee);
}

void ExpensesPageModel::prepare()
{
    m_prepared.clear();
    m_prepared.reserve(size_t(m_expenses.size()));
    const LocalYearTest inYear(m_year);
    for (qsizetype i = 0; i < m_expenses.size(); ++i) {
        const ExpenseWithFund &row = m_expenses.at(i);
        const Expense &e = row.expense;
        // Undated expenses are left out of the list and out of the balance as well, since both
        // read m_prepared.
        if (!e.expenseDate.isValid())
            continue;
        const qint64 seconds = e.expenseDate.toSecsSinceEpoch();
        if (!inYear.contains(seconds))
            continue;
        Prepared p;
        p.index = i;
        p.seconds = seconds;
        p.fund = fundName(row.fund.name);
        p.category = e.category.trimmed();
        p.method = e.paymentMethod.trimmed();
        p.cents = toCents(e.amount);
        m_prepared.push_back(std::move(p));
    }
    // Newest first; the query's order is kept among expenses of one moment.
    std::stable_sort(m_prepared.begin(), m_prepared.end(),
                     [](const Prepared &a, const Prepared &b) { return a.seconds > b.seconds; });
    // The keys match m_prepared by position, so they are void after the new sort. Without the
    // clear, a delivery with the same number of rows would pass the size test in
    // prepareSearchKeys() and be searched by the old texts.
    m_searchKeys.clear();
    recompute();
}

void ExpensesPageModel::prepareSearchKeys()
{
    // Equal sizes mean the keys are current, because prepare() empties them on each delivery.
    // Typing further letters therefore reuses them.
    if (m_searchKeys.size() == m_prepared.size())
        return;
    m_searchKeys.clear();
    m_searchKeys.reserve(m_prepared.size());
    // A null character between fields keeps a search from matching across two of them: payee
    // "Edison" followed by category "Office" is not found by "sonoff".
    const QChar separator(0);
    for (const Prepared &p : m_prepared) {
        const ExpenseWithFund &row = m_expenses.at(p.index);
        const Expense &e = row.expense;
        m_searchKeys.push_back((e.payee + separator + e.category + separator + row.fund.name + separator +
                                e.paymentMethod + separator + e.checkNumber.value_or(QString()) + separator +
                                e.notes.value_or(QString()) + separator + formatPlainAmount(e.amount))
                                   .toLower());
    }
}

void ExpensesPageModel::recompute()
{
    ExpensesPageView view;
    view.loaded = m_loaded;

    // Options: every fund row, the year's donation and expense funds; the
    // active categories and the year's expense categories; the seven methods
    // and whatever the year's expenses use.
    QHash<QString, double> incomeByFund;
    // Totals whose texts give the same fund name are added up first and converted to cents once
    // per fund: 10.25 and 5.50 become 15.75, then 1575 cents.
    for (const FundTextTotal &total : m_donationTotals)
        incomeByFund[fundName(total.fund)] += total.total;
    QSet<QString> funds, categories, methods;
    for (const Fund &fund : m_funds)
        funds.insert(fund.name.trimmed());
    for (auto it = incomeByFund.cbegin(); it != incomeByFund.cend(); ++it)
        funds.insert(it.key());
    for (const ExpenseCategory &category : m_categories)
        categories.insert(category.name.trimmed());
    for (const QString &method : expense_form::paymentMethods())
        methods.insert(method);
    for (const Prepared &p : m_prepared) {
        funds.insert(p.fund);
        categories.insert(p.category);
        methods.insert(p.method);
    }
    view.fundOptions = sortedOptions(funds);
    view.categoryOptions = sortedOptions(categories);
    view.methodOptions = sortedOptions(methods);
    // The option lists must be complete before these three lines, which check the held choices
    // against them. The result replaces the stored filter, so a delivery of data can change
    // filters() too, and everything below has to read the filters after this point.
    m_filters.fund = heldOrAll(m_filters.fund, view.fundOptions);
    m_filters.category = heldOrAll(m_filters.category, view.categoryOptions);
    m_filters.method = heldOrAll(m_filters.method, view.methodOptions);
    const bool anyFund = m_filters.fund == kAllFilter;
    const bool anyCategory = m_filters.category == kAllFilter;
    const bool anyMethod = m_filters.method == kAllFilter;

    // The panel: the whole year of the selected fund (or of all funds).
    for (auto it = incomeByFund.cbegin(); it != incomeByFund.cend(); ++it)
        if (anyFund || it.key() == m_filters.fund)
            view.incomeCents = addCents(view.incomeCents, toCents(it.value()));
    for (const Prepared &p : m_prepared)
        if (anyFund || p.fund == m_filters.fund)
            view.expensesCents = addCents(view.expensesCents, p.cents);
    view.availableCents = addCents(view.incomeCents, -view.expensesCents);
    view.panelTitle = anyFund ? QStringLiteral("All Funds Balance %1").arg(m_year)
                              : QStringLiteral("%1 · %2").arg(m_filters.fund).arg(m_year);
    view.panelSubtitle =
        anyFund ? QStringLiteral("Fiscal year income, expenses and available balance.")
                : QStringLiteral("Fiscal year income, expenses and available balance for this fund.");
    view.visibleLabel = anyFund ? QStringLiteral("Visible Expenses") : QStringLiteral("Fund Expenses");

    // The list.
    const ExpensePeriod period = expensePeriodFromName(m_filters.period);
    // Without a range both bounds below are 0, and as every number is either below 0 or at least
    // 0, no expense passes and the list is empty.
    const std::optional<DayRange> range = expensePeriodRange(period, m_year, m_today);
    // The period's days as stored seconds: from its first local midnight to
    // the one after its last day, so no expense's date is converted.
    const qint64 from = range ? range->first.startOfDay().toSecsSinceEpoch() : 0;
    const qint64 to = range ? range->last.addDays(1).startOfDay().toSecsSinceEpoch() : 0;
    const QString needle = m_filters.search.trimmed().toLower();
    if (!needle.isEmpty())
        prepareSearchKeys();
    m_filtered.clear();
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        const Prepared &p = m_prepared[i];
        // The end is exclusive: for a period ending on 31 March, an expense at 23:59:59 that day
        // is kept and one at midnight on 1 April is not.
        if (p.seconds < from || p.seconds >= to)
            continue;
        if (!anyFund && p.fund != m_filters.fund)
            continue;
        if (!anyCategory && p.category != m_filters.category)
            continue;
        if (!anyMethod && p.method != m_filters.method)
            continue;
        if (!needle.isEmpty() && !m_searchKeys[i].contains(needle))
            continue;
        // Stores the position in m_prepared, not the one in m_expenses. Walking m_prepared in
        // order keeps the filtered list newest first without another sort.
        m_filtered.push_back(qsizetype(i));
        view.visibleCents = addCents(view.visibleCents, p.cents);
    }
    view.count = qsizetype(m_filtered.size());
    // Taken from the whole year, not from m_filtered, so filters that match nothing give a count
    // of 0 without reporting the year as empty.
    view.yearIsEmpty = m_prepared.empty();
    view.emptyTitle = QStringLiteral("No expenses registered for %1.").arg(m_year);
    view.countText = QStringLiteral("%1 · %2 records").arg(m_year).arg(view.count);
    view.listTitle =
        (anyFund ? QStringLiteral("All Expenses") : QStringLiteral("Expenses from %1").arg(m_filters.fund)) +
        QStringLiteral(" • %1 • %2").arg(expensePeriodName(period)).arg(m_year);
    view.listSummary =
        QStringLiteral("%1 records • %2").arg(view.count).arg(formatMoney(fromCents(view.visibleCents)));

    const PageSlice slice =
        pageSlice(qsizetype(m_filtered.size()), m_filters.page, ExpensesPageView::kPageSize);
    view.pageCount = slice.pageCount;
    // The page actually shown is written back, so filters().page agrees with the rows when the
    // list has shrunk.
    m_filters.page = slice.page;
    auto rows = std::make_shared<QList<ExpenseRowDisplay>>();
    // The end is exclusive: 50 and 100 give positions 50 to 99. Both lists are filled in the same
    // loop, so a row number on the page finds its expense in pageExpenses.
    for (size_t i = size_t(slice.first); i < size_t(slice.end); ++i) {
        const ExpenseWithFund &row = m_expenses.at(m_prepared[size_t(m_filtered[i])].index);
        rows->append(rowDisplay(row));
        view.pageExpenses.append(row);
    }
    view.rows = std::move(rows);
    m_view = std::move(view);
}

} // namespace qf
