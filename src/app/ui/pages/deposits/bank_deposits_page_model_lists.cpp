// The cash expenses paid out of the deposit and the deposit history.

#include "ui/pages/deposits/bank_deposits_page_model.h"

#include "base/domain/cents.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"

namespace qf {
namespace {

// Sums stay in whole cents and become decimal text only here, for display.
QString money(qint64 cents)
{
    return formatMoney(fromCents(cents));
}

} // namespace

// Leaves selected at false, because a static method cannot see the selection; recomputeExpenses
// sets it on the result.
CashExpenseRowDisplay BankDepositsPageModel::expenseDisplay(const ExpenseWithFund &row)
{
    CashExpenseRowDisplay display;
    display.id = row.expense.id;
    display.payee = row.expense.payee;
    display.fund = row.fund.name;
    display.category = row.expense.category;
    display.date = formatDate(row.expense.expenseDate);
    display.amount = formatMoney(row.expense.amount);
    return display;
}

DepositRowDisplay BankDepositsPageModel::depositDisplay(const BankDeposit &deposit)
{
    DepositRowDisplay display;
    display.id = deposit.id;
    display.date = formatDate(deposit.depositDate);
    display.bankAccount = deposit.bankAccount;
    // A missing description and one of spaces only both end as the dash, and other text loses its
    // outer spaces: " May " becomes "May".
    const QString description = deposit.description.value_or(QString()).trimmed();
    display.description = description.isEmpty() ? QStringLiteral("—") : description;
    display.total = formatMoney(deposit.totalAmount);
    display.exported = deposit.exported;
    return display;
}

void BankDepositsPageModel::prepareExpenses()
{
    // Rebuilds the selection from the ids found in the new delivery, so an expense that has gone
    // leaves it. The set is replaced before the recompute, which counts from it.
    QSet<RowId> present;
    for (const ExpenseWithFund &row : std::as_const(m_expenses)) {
        if (m_selectedExpenses.contains(row.expense.id))
            present.insert(row.expense.id);
    }
    m_selectedExpenses = std::move(present);
    recomputeExpenses();
}

void BankDepositsPageModel::recomputeExpenses()
{
    BankDepositsPageView &view = m_view;
    const DayRange range = sharedPeriodRange(sharedPeriodFromName(m_filters.period), m_year, m_today);
    // Points into m_expenses instead of copying rows. The pointers hold only while that list is
    // unchanged, which is the case until this method returns.
    QList<const ExpenseWithFund *> listed;
    qint64 selectedCents = 0;
    qsizetype selected = 0;
    for (const ExpenseWithFund &row : std::as_const(m_expenses)) {
        const bool isSelected = m_selectedExpenses.contains(row.expense.id);
        // Counted before the period test, so a selected expense outside the period still reduces
        // the net deposit. A selected $15.00 expense from another month adds 1500 here without
        // being listed.
        if (isSelected) {
            ++selected;
            selectedCents = addCents(selectedCents, toCents(row.expense.amount));
        }
        if (range.contains(row.expense.expenseDate.toLocalTime().date()))
            listed.append(&row);
    }
    view.expensesCents = selectedCents;
    view.selectedExpenseCount = selected;
    view.expensesRecordsText = QStringLiteral("%1 records").arg(listed.size());

    const int size = BankDepositsPageView::kExpensePageSize;
    view.expensePage = pageSlice(listed.size(), m_expensePage, size);
    // Keeps the page that pageSlice returned, so the next recompute starts from the page on
    // display.
    m_expensePage = view.expensePage.page;
    auto rows = std::make_shared<QList<CashExpenseRowDisplay>>();
    for (qsizetype i = view.expensePage.first; i < view.expensePage.end; ++i) {
        CashExpenseRowDisplay display = expenseDisplay(*listed.at(i));
        display.selected = m_selectedExpenses.contains(display.id);
        rows->append(std::move(display));
    }
    view.expenseRows = std::move(rows);
    // Runs last because the net and the summary read the expense figures stored above.
    refreshSelectionTexts();
}

void BankDepositsPageModel::refreshSelectionTexts()
{
    BankDepositsPageView &view = m_view;
    // Works only from figures already in the view, so either side can call it after updating its
    // own. With 6000 selected, 2000 of it cash, and expenses of 2500, the net is 3500, yet
    // expensesExceedCash is true because expenses are held against the cash alone. Expenses equal
    // to the cash do not set it.
    view.netCents = view.selectedCents - view.expensesCents;
    view.expensesExceedCash = view.expensesCents > view.cashAvailableCents;
    view.expensesSummary =
        QStringLiteral("%1 selected · Cash available %2 · Cash expenses %3 · Net deposit %4")
            .arg(view.selectedExpenseCount)
            .arg(money(view.cashAvailableCents), money(view.expensesCents), money(view.netCents));
}

void BankDepositsPageModel::recomputeHistory()
{
    BankDepositsPageView &view = m_view;
    const DayRange range = sharedPeriodRange(sharedPeriodFromName(m_filters.period), m_year, m_today);
    QList<const BankDeposit *> listed;
    // The sum builds up directly in the view, so it must restart from zero on every run.
    view.depositedCents = 0;
    for (const BankDeposit &deposit : std::as_const(m_deposits)) {
        if (!range.contains(deposit.depositDate.toLocalTime().date()))
            continue;
        listed.append(&deposit);
        view.depositedCents = addCents(view.depositedCents, toCents(deposit.totalAmount));
    }
    // The count and the total cover every deposit in the period, not just the page cut below.
    view.depositCount = listed.size();
    view.historyTitle = QStringLiteral("Deposit History · Fiscal Year %1").arg(m_year);
    view.historyRecordsText = QStringLiteral("%1 records").arg(listed.size());

    const int size = BankDepositsPageView::kHistoryPageSize;
    view.historyPage = pageSlice(listed.size(), m_historyPage, size);
    m_historyPage = view.historyPage.page;
    auto rows = std::make_shared<QList<DepositRowDisplay>>();
    // Cleared and then filled in the same loop as the rows, so that row i of the page and
    // pageDeposits entry i are the same deposit.
    view.pageDeposits.clear();
    for (qsizetype i = view.historyPage.first; i < view.historyPage.end; ++i) {
        rows->append(depositDisplay(*listed.at(i)));
        view.pageDeposits.append(*listed.at(i));
    }
    view.historyRows = std::move(rows);
}

} // namespace qf
