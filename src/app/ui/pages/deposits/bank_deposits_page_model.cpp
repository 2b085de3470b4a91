#include "ui/pages/deposits/bank_deposits_page_model.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"

#include <algorithm>
#include <set>

namespace qf {
namespace {

const QString kAll = QStringLiteral("All");

QString money(qint64 cents)
{
    return formatMoney(fromCents(cents));
}

QStringList sortedOptions(const std::set<QString> &values)
{
    QStringList list;
    list.reserve(qsizetype(values.size()));
    for (const QString &value : values)
        list.append(value);
    return list;
}

QString heldOrAll(const QString &held, const QStringList &options)
{
    return held == kAll || options.contains(held) ? held : kAll;
}

// An empty list still has one page; a page asked for beyond either end
// shows the nearest one.
PageSlice sliceOf(qsizetype total, int requested, int size)
{
    PageSlice slice;
    slice.total = total;
    slice.pageCount = total <= 0 ? 1 : int((total + size - 1) / size);
    slice.page = std::clamp(requested, 1, slice.pageCount);
    return slice;
}

qsizetype firstOf(const PageSlice &slice, int size)
{
    return qsizetype(slice.page - 1) * size;
}

bool isCashMethod(const QString &method)
{
    return method.trimmed().toLower() == QLatin1String("cash");
}

} // namespace

BankDepositsPageModel::BankDepositsPageModel(int year, const QDate &today)
    : m_year(year)
    , m_today(today)
{
    recompute();
    recomputeExpenses();
    recomputeHistory();
}

void BankDepositsPageModel::setDonations(const QList<DonationWithDonor> &donations)
{
    m_donations = donations;
    prepareDonations();
}

void BankDepositsPageModel::setCategories(const QList<Category> &categories)
{
    m_categories = categories;
    prepareDonations();
}

void BankDepositsPageModel::setCashExpenses(const QList<ExpenseWithFund> &expenses)
{
    m_expenses = expenses;
    prepareExpenses();
}

void BankDepositsPageModel::setDeposits(const QList<BankDeposit> &deposits)
{
    m_deposits = deposits;
    recomputeHistory();
}

void BankDepositsPageModel::setPeriod(const QString &period)
{
    m_filters.period = period;
    m_donationPage = m_expensePage = m_historyPage = 1;
    recompute();
    recomputeExpenses();
    recomputeHistory();
}

void BankDepositsPageModel::setMethodFilter(const QString &method)
{
    m_filters.method = method;
    m_donationPage = 1;
    recompute();
}

void BankDepositsPageModel::setFundFilter(const QString &fund)
{
    m_filters.fund = fund;
    m_donationPage = 1;
    recompute();
}

void BankDepositsPageModel::setCategoryFilter(const QString &category)
{
    m_filters.category = category;
    m_donationPage = 1;
    recompute();
}

void BankDepositsPageModel::setTypeFilter(const QString &type)
{
    m_filters.type = type;
    m_donationPage = 1;
    recompute();
}

void BankDepositsPageModel::clearFilters()
{
    m_filters = DepositFilters();
    m_donationPage = m_expensePage = m_historyPage = 1;
    recompute();
    recomputeExpenses();
    recomputeHistory();
}

void BankDepositsPageModel::setDonationPage(int page)
{
    m_donationPage = page;
    refreshDonationPage();
}

void BankDepositsPageModel::setExpensePage(int page)
{
    m_expensePage = page;
    recomputeExpenses();
}

void BankDepositsPageModel::setHistoryPage(int page)
{
    m_historyPage = page;
    recomputeHistory();
}

void BankDepositsPageModel::setDonationSelected(RowId id, bool selected)
{
    const auto it =
        std::find_if(m_prepared.begin(), m_prepared.end(), [id](const Prepared &p) { return p.id == id; });
    if (it == m_prepared.end())
        return;
    m_selectedFlags[size_t(it - m_prepared.begin())] = selected;
    if (selected)
        m_selectedDonations.insert(id);
    else
        m_selectedDonations.remove(id);
    recomputeSelection();
}

void BankDepositsPageModel::toggleDonation(RowId id)
{
    setDonationSelected(id, !m_selectedDonations.contains(id));
}

void BankDepositsPageModel::setAllShownSelected(bool selected)
{
    for (qsizetype i : m_shown) {
        char &flag = m_selectedFlags[size_t(i)];
        if (bool(flag) == selected)
            continue;
        flag = selected;
        if (selected)
            m_selectedDonations.insert(m_prepared[size_t(i)].id);
        else
            m_selectedDonations.remove(m_prepared[size_t(i)].id);
    }
    recomputeSelection();
}

void BankDepositsPageModel::setExpenseSelected(RowId id, bool selected)
{
    const bool known = std::any_of(m_expenses.begin(), m_expenses.end(),
                                   [id](const ExpenseWithFund &row) { return row.expense.id == id; });
    if (!known)
        return;
    if (selected)
        m_selectedExpenses.insert(id);
    else
        m_selectedExpenses.remove(id);
    recomputeExpenses();
}

void BankDepositsPageModel::toggleExpense(RowId id)
{
    setExpenseSelected(id, !m_selectedExpenses.contains(id));
}

void BankDepositsPageModel::clearExpenseSelection()
{
    m_selectedExpenses.clear();
    recomputeExpenses();
}

void BankDepositsPageModel::clearSelections()
{
    m_selectedDonations.clear();
    std::fill(m_selectedFlags.begin(), m_selectedFlags.end(), 0);
    m_selectedExpenses.clear();
    recomputeSelection();
    recomputeExpenses();
}

std::optional<QString> BankDepositsPageModel::precheck(const QString &bankAccount) const
{
    if (m_view.selectedCount == 0)
        return QStringLiteral("Select at least one undeposited donation.");
    if (bankAccount.trimmed().isEmpty())
        return QStringLiteral("Bank account is required.");
    return std::nullopt;
}

std::variant<DepositPlan, QString>
BankDepositsPageModel::plan(const QString &bankAccount, const QList<ExpenseWithFund> &availableExpenses) const
{
    if (const std::optional<QString> refusal = precheck(bankAccount))
        return *refusal;
    DepositPlan plan;
    qint64 donationsCents = 0;
    qint64 cashCents = 0;
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        if (!m_selectedFlags[i])
            continue;
        const Prepared &p = m_prepared[i];
        plan.donations.append(m_donations.at(p.index));
        donationsCents = addCents(donationsCents, p.cents);
        if (p.cash)
            cashCents = addCents(cashCents, p.cents);
    }
    qint64 expensesCents = 0;
    for (const ExpenseWithFund &row : availableExpenses) {
        if (!m_selectedExpenses.contains(row.expense.id))
            continue;
        plan.expenses.append(row);
        expensesCents = addCents(expensesCents, toCents(row.expense.amount));
    }
    // Whole cents: cash exactly equal to the expenses passes, and a net that
    // shows as $0.00 is refused however the doubles add up.
    if (cashCents < expensesCents)
        return QStringLiteral("Cash expenses cannot exceed selected cash donations.");
    plan.netCents = donationsCents - expensesCents;
    if (plan.netCents <= 0)
        return QStringLiteral("Deposit total must be greater than zero.");
    return plan;
}

QString BankDepositsPageModel::createLogText(const DepositPlan &plan, const QString &bankAccount)
{
    return QStringLiteral("Created deposit $%1 with %2 donations and %3 cash expenses into %4")
        .arg(formatPlainAmount(fromCents(plan.netCents)))
        .arg(plan.donations.size())
        .arg(plan.expenses.size())
        .arg(bankAccount.trimmed());
}

QString BankDepositsPageModel::deleteLogText(const BankDeposit &deposit)
{
    return QStringLiteral("Deleted deposit $%1 from %2")
        .arg(formatPlainAmount(deposit.totalAmount), deposit.bankAccount);
}

QString BankDepositsPageModel::deleteQuestion(const BankDeposit &deposit)
{
    return QStringLiteral("This will delete this bank deposit and mark its donations as undeposited "
                          "again.\n\nDeposit total: %1")
        .arg(formatMoney(deposit.totalAmount));
}

UndepositedRowDisplay BankDepositsPageModel::donationDisplay(const DonationWithDonor &row,
                                                             const QString &category)
{
    const Donation &d = row.donation;
    UndepositedRowDisplay display;
    display.id = d.id;
    display.special = d.isSpecialDonation;
    display.name = d.isSpecialDonation ? specialOfferingName(d.specialDonationName.value_or(QString()))
                                       : donorDisplayName(row.donor->firstName, row.donor->lastName);
    display.category = category;
    display.fund = d.fund.trimmed().isEmpty() ? QStringLiteral("General") : d.fund;
    display.method = d.method;
    display.date = formatDate(d.donationDate);
    display.amount = formatMoney(d.amount);
    return display;
}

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
    const QString description = deposit.description.value_or(QString()).trimmed();
    display.description = description.isEmpty() ? QStringLiteral("—") : description;
    display.total = formatMoney(deposit.totalAmount);
    display.exported = deposit.exported;
    return display;
}

void BankDepositsPageModel::prepareDonations()
{
    const QHash<qint64, QString> names = categoryNameMap(m_categories);
    m_prepared.clear();
    m_prepared.reserve(size_t(m_donations.size()));
    QSet<RowId> present;
    present.reserve(m_selectedDonations.size());
    m_selectedFlags.clear();
    m_selectedFlags.reserve(size_t(m_donations.size()));
    for (qsizetype i = 0; i < m_donations.size(); ++i) {
        const DonationWithDonor &row = m_donations.at(i);
        const Donation &d = row.donation;
        const QDate day = d.donationDate.toLocalTime().date();
        if (day.year() != m_year)
            continue;
        Prepared p;
        p.index = i;
        p.id = d.id;
        p.day = day;
        p.cents = toCents(d.amount);
        p.cash = isCashMethod(d.method);
        p.special = d.isSpecialDonation;
        p.method = d.method;
        p.fund = fundName(d.fund);
        p.category = categoryName(d.categoryId, names);
        p.display = donationDisplay(row, p.category);
        const bool selected = m_selectedDonations.contains(d.id);
        if (selected)
            present.insert(d.id);
        m_selectedFlags.push_back(selected);
        m_prepared.push_back(std::move(p));
    }
    // A donation deposited or deleted elsewhere leaves the selection for good,
    // so it is not quietly ticked again if it ever comes back.
    m_selectedDonations = std::move(present);
    recompute();
}

void BankDepositsPageModel::prepareExpenses()
{
    QSet<RowId> present;
    for (const ExpenseWithFund &row : std::as_const(m_expenses)) {
        if (m_selectedExpenses.contains(row.expense.id))
            present.insert(row.expense.id);
    }
    m_selectedExpenses = std::move(present);
    recomputeExpenses();
}

void BankDepositsPageModel::recompute()
{
    BankDepositsPageView &view = m_view;
    std::set<QString> funds, categories;
    for (const Prepared &p : m_prepared) {
        funds.insert(p.fund);
        categories.insert(p.category);
    }
    view.fundOptions = sortedOptions(funds);
    view.categoryOptions = sortedOptions(categories);
    m_filters.fund = heldOrAll(m_filters.fund, view.fundOptions);
    m_filters.category = heldOrAll(m_filters.category, view.categoryOptions);

    const DayRange range = sharedPeriodRange(sharedPeriodFromName(m_filters.period), m_year, m_today);
    const bool anyMethod = m_filters.method == kAll;
    const bool anyFund = m_filters.fund == kAll;
    const bool anyCategory = m_filters.category == kAll;
    const bool anyType =
        m_filters.type != QLatin1String("Individual") && m_filters.type != QLatin1String("Special Donation");
    const bool wantSpecial = m_filters.type == QLatin1String("Special Donation");

    m_shown.clear();
    m_shownFlags.assign(m_prepared.size(), 0);
    view.undepositedCents = 0;
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        const Prepared &p = m_prepared[i];
        if (!range.contains(p.day))
            continue;
        view.undepositedCents = addCents(view.undepositedCents, p.cents);
        if (!anyMethod && p.method != m_filters.method)
            continue;
        if (!anyFund && p.fund != m_filters.fund)
            continue;
        if (!anyCategory && p.category != m_filters.category)
            continue;
        if (!anyType && p.special != wantSpecial)
            continue;
        m_shown.push_back(qsizetype(i));
        m_shownFlags[i] = 1;
    }
    view.donationsRecordsText = QStringLiteral("%1 records").arg(m_shown.size());
    recomputeSelection();
}

void BankDepositsPageModel::recomputeSelection()
{
    BankDepositsPageView &view = m_view;
    qint64 selectedCents = 0, cashCents = 0, shownCents = 0;
    qsizetype selected = 0, shownSelected = 0;
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        if (!m_selectedFlags[i])
            continue;
        const Prepared &p = m_prepared[i];
        ++selected;
        selectedCents = addCents(selectedCents, p.cents);
        if (p.cash)
            cashCents = addCents(cashCents, p.cents);
        if (m_shownFlags[i]) {
            ++shownSelected;
            shownCents = addCents(shownCents, p.cents);
        }
    }
    view.selectedCount = selected;
    view.selectedCents = selectedCents;
    view.cashAvailableCents = cashCents;
    view.hiddenSelectedCount = selected - shownSelected;
    view.allShownSelected = !m_shown.empty() && shownSelected == qsizetype(m_shown.size());
    view.donationsSummary =
        QStringLiteral("Showing %1 of %2 undeposited records · %3 selected in current filter · %4")
            .arg(m_shown.size())
            .arg(m_prepared.size())
            .arg(shownSelected)
            .arg(money(shownCents));
    view.selectionText = QStringLiteral("%1 donations selected · %2").arg(selected).arg(money(selectedCents));
    view.hiddenSelectionText = view.hiddenSelectedCount > 0
                                   ? QStringLiteral("including %1 not shown").arg(view.hiddenSelectedCount)
                                   : QString();
    refreshDonationPage();
    refreshSelectionTexts();
}

void BankDepositsPageModel::refreshDonationPage()
{
    const int size = BankDepositsPageView::kDonationPageSize;
    m_view.donationPage = sliceOf(qsizetype(m_shown.size()), m_donationPage, size);
    m_donationPage = m_view.donationPage.page;
    auto rows = std::make_shared<QList<UndepositedRowDisplay>>();
    const qsizetype first = firstOf(m_view.donationPage, size);
    for (qsizetype i = first; i < qsizetype(m_shown.size()) && i < first + size; ++i) {
        const size_t index = size_t(m_shown[size_t(i)]);
        UndepositedRowDisplay display = m_prepared[index].display;
        display.selected = m_selectedFlags[index];
        rows->append(std::move(display));
    }
    m_view.donationRows = std::move(rows);
}

void BankDepositsPageModel::recomputeExpenses()
{
    BankDepositsPageView &view = m_view;
    const DayRange range = sharedPeriodRange(sharedPeriodFromName(m_filters.period), m_year, m_today);
    QList<const ExpenseWithFund *> listed;
    qint64 selectedCents = 0;
    qsizetype selected = 0;
    for (const ExpenseWithFund &row : std::as_const(m_expenses)) {
        const bool isSelected = m_selectedExpenses.contains(row.expense.id);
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
    view.expensePage = sliceOf(listed.size(), m_expensePage, size);
    m_expensePage = view.expensePage.page;
    auto rows = std::make_shared<QList<CashExpenseRowDisplay>>();
    const qsizetype first = firstOf(view.expensePage, size);
    for (qsizetype i = first; i < listed.size() && i < first + size; ++i) {
        CashExpenseRowDisplay display = expenseDisplay(*listed.at(i));
        display.selected = m_selectedExpenses.contains(display.id);
        rows->append(std::move(display));
    }
    view.expenseRows = std::move(rows);
    refreshSelectionTexts();
}

void BankDepositsPageModel::refreshSelectionTexts()
{
    BankDepositsPageView &view = m_view;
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
    view.depositedCents = 0;
    for (const BankDeposit &deposit : std::as_const(m_deposits)) {
        if (!range.contains(deposit.depositDate.toLocalTime().date()))
            continue;
        listed.append(&deposit);
        view.depositedCents = addCents(view.depositedCents, toCents(deposit.totalAmount));
    }
    view.depositCount = listed.size();
    view.historyTitle = QStringLiteral("Deposit History · Fiscal Year %1").arg(m_year);
    view.historyRecordsText = QStringLiteral("%1 records").arg(listed.size());

    const int size = BankDepositsPageView::kHistoryPageSize;
    view.historyPage = sliceOf(listed.size(), m_historyPage, size);
    m_historyPage = view.historyPage.page;
    auto rows = std::make_shared<QList<DepositRowDisplay>>();
    view.pageDeposits.clear();
    const qsizetype first = firstOf(view.historyPage, size);
    for (qsizetype i = first; i < listed.size() && i < first + size; ++i) {
        rows->append(depositDisplay(*listed.at(i)));
        view.pageDeposits.append(*listed.at(i));
    }
    view.historyRows = std::move(rows);
}

} // namespace qf
