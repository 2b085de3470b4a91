/*
 * Turns delivered donations into the undeposited table, its filter options and the selection
 * figures. A donation or category delivery runs prepareDonations, which hands over to recompute
 * for the filters, then recomputeSelection for the sums, then refreshDonationPage and
 * refreshSelectionTexts for the output. A setter stores its value first and then enters this chain
 * at the step its change affects, because the steps read only members. m_prepared, m_selectedFlags
 * and m_shownFlags run in parallel under one index, and m_shown holds such indexes.
 */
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

QString money(qint64 cents)
{
    return formatMoney(fromCents(cents));
}

// The set has already removed duplicates and put the values in order, so a plain copy is enough.
// QString's own ordering is case-sensitive: "Zoo" comes before "apple".
QStringList sortedOptions(const std::set<QString> &values)
{
    QStringList list;
    list.reserve(qsizetype(values.size()));
    for (const QString &value : values)
        list.append(value);
    return list;
}

// Ignores case and outer spaces, so " Cash " counts towards the cash available, although the
// method filter compares the stored text exactly.
bool isCashMethod(const QString &method)
{
    return method.trimmed().toLower() == QLatin1String("cash");
}

} // namespace

BankDepositsPageModel::BankDepositsPageModel(int year, const QDate &today)
    : m_year(year)
    , m_today(today)
{
    // Running all three on empty lists gives the view its texts, such as the history title with
    // the year, before the first delivery.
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
    // Each prepared row carries its category name, so new categories mean rebuilding the rows even
    // when the donations are unchanged. This also lets the two deliveries arrive in either order.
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
    // The page numbers go back first because the calls below read them while cutting their pages.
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
    // Held as given for now; refreshDonationPage replaces it with the page that pageSlice returns.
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
    // Only donations prepared for this year can be selected; other ids are ignored. The position
    // found here is also the index of the donation's flag.
    const auto it =
        std::find_if(m_prepared.begin(), m_prepared.end(), [id](const Prepared &p) { return p.id == id; });
    if (it == m_prepared.end())
        return;
    // The flag and the id set must change together: the sums read the flags, while toggleDonation
    // and the next delivery read the set.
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
    // m_shown covers every page of the filtered table, and rows hidden by a filter are never
    // visited, so their selection survives.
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
    // One pass after the loop adds everything up, rather than one pass per changed row.
    recomputeSelection();
}

void BankDepositsPageModel::setExpenseSelected(RowId id, bool selected)
{
    // An expense only has to be in the last delivery to be selectable; it may lie outside the
    // chosen period.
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
    // Clearing the set alone would leave recomputeSelection counting the old flags.
    std::fill(m_selectedFlags.begin(), m_selectedFlags.end(), 0);
    m_selectedExpenses.clear();
    // Both calls are needed: the first resets the donation and cash sums, the second the expense
    // sum, and each ends by working out the net again.
    recomputeSelection();
    recomputeExpenses();
}

UndepositedRowDisplay BankDepositsPageModel::donationDisplay(const DonationWithDonor &row,
                                                             const QString &category)
{
    const Donation &d = row.donation;
    UndepositedRowDisplay display;
    display.id = d.id;
    // Only an ordinary donation reads row.donor, so it must come with one. The selected mark stays
    // false here and is set by refreshDonationPage.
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
        // The local calendar day decides the year: 31 December 23:30 UTC is already 1 January one
        // hour further east, and counts for the new year.
        const QDate day = d.donationDate.toLocalTime().date();
        if (day.year() != m_year)
            continue;
        Prepared p;
        // Skipped rows make positions in m_donations and m_prepared differ, so the original
        // position is kept.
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
        // Flag and row are appended as a pair, after the year test, which keeps both vectors
        // aligned.
        m_selectedFlags.push_back(selected);
        m_prepared.push_back(std::move(p));
    }
    // A donation deposited or deleted elsewhere leaves the selection for good,
    // so it is not quietly ticked again if it ever comes back.
    m_selectedDonations = std::move(present);
    recompute();
}

void BankDepositsPageModel::recompute()
{
    BankDepositsPageView &view = m_view;
    // Options come from the whole year's donations, before any filter, so narrowing one filter
    // does not shorten the lists of the others.
    std::set<QString> funds, categories;
    for (const Prepared &p : m_prepared) {
        funds.insert(p.fund);
        categories.insert(p.category);
    }
    view.fundOptions = sortedOptions(funds);
    view.categoryOptions = sortedOptions(categories);
    // The held fund and category are settled against the fresh options before the scan below
    // compares with them.
    m_filters.fund = heldOrAll(m_filters.fund, view.fundOptions);
    m_filters.category = heldOrAll(m_filters.category, view.categoryOptions);

    const DayRange range = sharedPeriodRange(sharedPeriodFromName(m_filters.period), m_year, m_today);
    const bool anyMethod = m_filters.method == kAllFilter;
    const bool anyFund = m_filters.fund == kAllFilter;
    const bool anyCategory = m_filters.category == kAllFilter;
    // Any text other than the two known types means no type filter, and wantSpecial is then not
    // consulted.
    const bool anyType =
        m_filters.type != QLatin1String("Individual") && m_filters.type != QLatin1String("Special Donation");
    const bool wantSpecial = m_filters.type == QLatin1String("Special Donation");

    m_shown.clear();
    // Sized to m_prepared again on every run, because recomputeSelection indexes it by prepared
    // row.
    m_shownFlags.assign(m_prepared.size(), 0);
    view.undepositedCents = 0;
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        const Prepared &p = m_prepared[i];
        if (!range.contains(p.day))
            continue;
        // Added after the period test but before the other filters, so the card covers the whole
        // period. With $20.00 in cash and $30.00 by check in the period and the method filter on
        // cash, this reaches 5000 while one row is shown.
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
    // Walks all prepared rows, not just the shown ones, since hidden selections still belong to
    // the deposit. With three selected and two of them shown, selected is 3, shownSelected is 2
    // and the hidden count is 1.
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
    // Without the empty test, 0 == 0 would tick the box over an empty table.
    view.allShownSelected = !m_shown.empty() && shownSelected == qsizetype(m_shown.size());
    // The second number counts the year's donations whatever the period or filters; the amount
    // covers only selected rows that are shown.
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
    // Comes after the sums are stored, as refreshSelectionTexts reads selectedCents and
    // cashAvailableCents from the view.
    refreshDonationPage();
    refreshSelectionTexts();
}

void BankDepositsPageModel::refreshDonationPage()
{
    const int size = BankDepositsPageView::kDonationPageSize;
    m_view.donationPage = pageSlice(qsizetype(m_shown.size()), m_donationPage, size);
    // Writing the returned page back keeps the stored number in step with the page on display.
    m_donationPage = m_view.donationPage.page;
    // A new list is built each time, so whoever still holds the previous pointer keeps an
    // unchanged list.
    auto rows = std::make_shared<QList<UndepositedRowDisplay>>();
    for (qsizetype i = m_view.donationPage.first; i < m_view.donationPage.end; ++i) {
        const size_t index = size_t(m_shown[size_t(i)]);
        // The mark goes on a copy; the prepared display stays free of selection state, which
        // m_selectedFlags holds.
        UndepositedRowDisplay display = m_prepared[index].display;
        display.selected = m_selectedFlags[index];
        rows->append(std::move(display));
    }
    m_view.donationRows = std::move(rows);
}

} // namespace qf
