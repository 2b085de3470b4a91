// The three lists of the bank deposits page: the undeposited donations with
// their filters, the cash expenses paid out of them, and the deposit history.

#include "ui/pages/deposits/bank_deposits_page.h"

#include "base/format/periods.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/app_pagination.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/filter_values.h"
#include "ui/kit/list_card.h"
#include "ui/pages/deposits/deposit_table_delegate.h"
#include "ui/pages/deposits/deposit_table_models.h"
#include "ui/theme/app_colors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

// fitTable() multiplies the number of rows by this, so it has to match the height at which the
// rows are drawn.
constexpr int kRowHeight = 52;
// The least height counted for a header; a taller size hint takes its place.
constexpr int kHeaderHeight = 42;

// Tables sit in the page's scroll area, so each is as tall as its rows up to
// a limit and scrolls inside beyond it.
void fitTable(QTableView *table, int rows, int maxRows)
{
    const int header = std::max(kHeaderHeight, table->horizontalHeader()->sizeHint().height());
    // An empty list still gets the height of one row. With a header of 42, no rows give 42 + 52 +
    // 2 = 96, and 25 rows with a limit of 10 give 42 + 520 + 2 = 564.
    table->setFixedHeight(header + kRowHeight * std::clamp(rows, 1, maxRows) + 2);
}

// A pager shows only when its list has more than one page.
void showPage(ListCard *list, const PageSlice &slice, int pageSize)
{
    // The total counts the rows of all pages. With a page size of 25, a total of 25 shows no pager
    // and 26 shows one.
    list->showPage(slice, pageSize, slice.total > pageSize);
}

} // namespace

// Makes an empty line of secondary text; renderTotals() and renderDonations() fill it. The text
// can be selected with the mouse, so amounts can be copied.
QLabel *BankDepositsPage::lineLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("role", QStringLiteral("subtitle"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Builds from the top down: the summary and filters, the table with its delegate, the select-all
// box, the pager. The box comes after the table because it lives in the table's header.
QWidget *BankDepositsPage::buildUndepositedTable()
{
    m_donationList = new ListCard(
        {QStringLiteral("undepositedDonation"), QStringLiteral("Undeposited Donations"),
         QStringLiteral("volunteer_activism"), QStringLiteral("No donations match these filters"),
         QStringLiteral("Adjust the filters or clear them to see more records.")},
        this);
    auto *top = new QWidget(m_donationList);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(24, 0, 24, 12);
    topLayout->setSpacing(14);
    m_donationSummary = lineLabel(QStringLiteral("undepositedSummaryLabel"), top);
    topLayout->addWidget(m_donationSummary);

    FilterBar::Setup setup{QStringLiteral("undepositedFilters"), FilterBar::Shape::OneLine};
    // The order must match the Filter enum, which is used as an index into these dropdowns here
    // and in renderDonations(). The callbacks only change the model; the redraw is left to the
    // bar's changed signal. Fund and Category start without options, as theirs come from the
    // delivered data.
    setup.dropdowns = {
        {QStringLiteral("Period"),
         QStringLiteral("periodFilter"),
         [this](const QString &v) { m_model.setPeriod(v); },
         sharedPeriodNames(),
         {},
         3},
        {QStringLiteral("Method"),
         QStringLiteral("methodFilter"),
         [this](const QString &v) { m_model.setMethodFilter(v); },
         withAll({QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card"),
                  QStringLiteral("Online")}),
         {},
         2},
        {QStringLiteral("Fund"),
         QStringLiteral("fundFilter"),
         [this](const QString &v) { m_model.setFundFilter(v); },
         {},
         {},
         2},
        {QStringLiteral("Category"),
         QStringLiteral("categoryFilter"),
         [this](const QString &v) { m_model.setCategoryFilter(v); },
         {},
         {},
         2},
        {QStringLiteral("Type"),
         QStringLiteral("typeFilter"),
         [this](const QString &v) { m_model.setTypeFilter(v); },
         withAll({QStringLiteral("Individual"), QStringLiteral("Special Donation")}),
         {},
         2},
    };
    // Only the model is reset. renderDonations() then writes the model's filters back into the
    // dropdowns.
    setup.clear = [this] { m_model.clearFilters(); };
    m_filters = new FilterBar(std::move(setup), top);
    // Five filters and a button share one line down to the smallest window;
    // the period is not squeezed like the others: "All Fiscal Year" stays whole.
    for (AppDropdown *dropdown : m_filters->dropdowns())
        dropdown->setMinimumWidth(dropdown == m_filters->dropdown(PeriodFilter) ? 0 : 96);
    // The period narrows the history and the cash expenses too.
    connect(m_filters, &FilterBar::changed, this, &BankDepositsPage::render);
    topLayout->addWidget(m_filters);
    m_donationList->addAboveRows(top);

    m_donationTable = new UndepositedDonationsTableModel(this);
    QTableView *table = m_donationList->table();
    table->setModel(m_donationTable);
    // The space bar ticks or unticks the current row. The tick column is given and -1 stands where
    // an actions column would be named; the history table below does it the other way round.
    m_donationDelegate = new DepositTableDelegate(
        {{ToggleAction, QStringLiteral("check_box"), QStringLiteral("Select or unselect donation"),
          colors::accent, Qt::Key_Space}},
        UndepositedDonationsTableModel::BoxColumn, -1, ToggleAction, this);
    m_donationDelegate->attach(table);
    // Needs the model to be set first: a header has no sections to size before that.
    sizeColumnsByWeight(table, UndepositedDonationsTableModel::tableColumns());
    connect(m_donationDelegate, &RowActionsDelegate::actionTriggered, this,
            &BankDepositsPage::onDonationAction);

    // The select-all box sits in the header over the tick column.
    m_selectAll = new QCheckBox(table->horizontalHeader());
    m_selectAll->setObjectName(QStringLiteral("selectAllDonationsBox"));
    m_selectAll->setAccessibleName(QStringLiteral("Select all shown donations"));
    m_selectAll->setToolTip(QStringLiteral("Select all shown donations"));
    // Connected only after the box exists, since placeSelectAllBox() uses m_selectAll unchecked.
    // The destructor cuts these connections again.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            &BankDepositsPage::placeSelectAllBox);
    connect(table->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            &BankDepositsPage::placeSelectAllBox);
    // Listens to clicked and not to toggled: renderDonations() calls setChecked(), which would
    // fire toggled and change the selection from a mere redraw.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
        m_model.setAllShownSelected(checked);
        renderDonations();
    });
    // Tab reads the filters above the list before the list itself.
    setTabOrder(m_filters->clearButton(), table);
    setTabOrder(table, m_selectAll);

    connect(m_donationList->addPagination(QStringLiteral("undepositedPagination")),
            &AppPagination::pageChanged, this, [this](int page) {
                // The model picks the rows of the new page; the redraw then shows them and moves
                // the pager along.
                m_model.setDonationPage(page);
                renderDonations();
            });
    return m_donationList;
}

// Besides the list, this creates the summary, the shortfall strip and the Clear button.
// renderTotals() updates those three, so they must exist before its first call.
QWidget *BankDepositsPage::buildCashExpensesTable()
{
    m_expenseList =
        new ListCard({QStringLiteral("cashExpense"), QStringLiteral("Cash Expenses Paid Before Deposit"),
                      QStringLiteral("payments"), QStringLiteral("No available cash expenses"),
                      QStringLiteral("Only unpaid Cash expenses from the selected fiscal year appear here.")},
                     this);
    auto *top = new QWidget(m_expenseList);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(24, 0, 24, 12);
    topLayout->setSpacing(12);
    auto *line = new QHBoxLayout;
    m_expenseSummary = lineLabel(QStringLiteral("cashExpensesSummaryLabel"), top);
    line->addWidget(m_expenseSummary, 1);
    m_clearExpenses = new QPushButton(QStringLiteral("Clear"), top);
    m_clearExpenses->setObjectName(QStringLiteral("clearExpensesButton"));
    m_clearExpenses->setAccessibleName(QStringLiteral("Clear selected cash expenses"));
    line->addWidget(m_clearExpenses);
    topLayout->addLayout(line);
    // The wording is fixed; renderTotals() only shows or hides the strip, depending on whether the
    // chosen expenses exceed the cash.
    m_shortfall =
        new QLabel(QStringLiteral("Cash expenses exceed the selected cash donations. Remove one or more "
                                  "expenses before creating the deposit."),
                   top);
    m_shortfall->setObjectName(QStringLiteral("cashShortfallStrip"));
    m_shortfall->setWordWrap(true);
    m_shortfall->setStyleSheet(
        QStringLiteral("QLabel { background: #FFF7ED; color: %1; border: 1px solid #FED7AA;"
                       " border-radius: 10px; padding: 10px 14px; font-weight: 600; }")
            .arg(colors::warning.name()));
    topLayout->addWidget(m_shortfall);
    m_expenseList->addAboveRows(top);
    // Both redraws are needed: the first removes the ticks from the rows, the second updates the
    // summary and hides the strip and this button.
    connect(m_clearExpenses, &QPushButton::clicked, this, [this] {
        m_model.clearExpenseSelection();
        renderExpenses();
        renderTotals();
    });

    m_expenseTable = new CashExpensesTableModel(this);
    QTableView *table = m_expenseList->table();
    table->setModel(m_expenseTable);
    // Works like the donation table: a tick column, no actions column, and the space bar to
    // toggle.
    m_expenseDelegate = new DepositTableDelegate(
        {{ToggleAction, QStringLiteral("check_box"), QStringLiteral("Select or unselect expense"),
          colors::accent, Qt::Key_Space}},
        CashExpensesTableModel::BoxColumn, -1, ToggleAction, this);
    m_expenseDelegate->attach(table);
    sizeColumnsByWeight(table, CashExpensesTableModel::tableColumns());
    connect(m_expenseDelegate, &RowActionsDelegate::actionTriggered, this,
            &BankDepositsPage::onExpenseAction);

    connect(m_expenseList->addPagination(QStringLiteral("cashExpensesPagination")),
            &AppPagination::pageChanged, this, [this](int page) {
                // Turning a page changes no tick, so the totals are not drawn again.
                m_model.setExpensePage(page);
                renderExpenses();
            });
    return m_expenseList;
}

// Unlike the other two lists, this one has no ticks; its rows offer viewing and deleting instead.
QWidget *BankDepositsPage::buildHistoryTable()
{
    m_historyList =
        new ListCard({QStringLiteral("deposit"), QStringLiteral("Deposit History"),
                      QStringLiteral("account_balance"), QStringLiteral("No deposits yet"),
                      QStringLiteral("Create your first bank deposit from undeposited donations.")},
                     this);
    m_historyTable = new DepositHistoryTableModel(this);
    QTableView *table = m_historyList->table();
    table->setModel(m_historyTable);
    // No tick column here, hence the -1. The Delete key asks to delete the current row, while
    // viewing is given no key of its own (0). The actions arrive in onHistoryAction().
    m_historyDelegate =
        new DepositTableDelegate({{ViewAction, QStringLiteral("visibility"),
                                   QStringLiteral("View deposit details"), colors::accent, 0},
                                  {DeleteAction, QStringLiteral("delete"), QStringLiteral("Delete deposit"),
                                   colors::error, Qt::Key_Delete}},
                                 -1, DepositHistoryTableModel::ActionsColumn, ViewAction, this);
    m_historyDelegate->attach(table);
    sizeColumnsByWeight(table, DepositHistoryTableModel::tableColumns());
    connect(m_historyDelegate, &RowActionsDelegate::actionTriggered, this,
            &BankDepositsPage::onHistoryAction);

    connect(m_historyList->addPagination(QStringLiteral("depositHistoryPagination")),
            &AppPagination::pageChanged, this, [this](int page) {
                m_model.setHistoryPage(page);
                renderHistory();
            });
    return m_historyList;
}

// Copies the donation part of the view into the widgets, filters included, so the dropdowns follow
// the model after a reset or a new delivery. It ends with the totals, which is why its callers do
// not draw them separately.
void BankDepositsPage::renderDonations()
{
    const BankDepositsPageView &view = m_model.view();
    const DepositFilters &filters = m_model.filters();
    // The options are set together with the chosen value, because the funds and categories on
    // offer can change with a delivery.
    m_filters->setOptions(FundFilter, view.fundOptions, filters.fund);
    m_filters->setOptions(CategoryFilter, view.categoryOptions, filters.category);
    m_filters->setValue(MethodFilter, filters.method);
    m_filters->setValue(TypeFilter, filters.type);
    m_filters->setValue(PeriodFilter, filters.period);

    m_donationList->setRecordsText(view.donationsRecordsText);
    m_donationSummary->setText(view.donationsSummary);
    m_selectAll->setChecked(view.allShownSelected);
    // With no matching donation there is nothing to tick, so the box is disabled.
    m_selectAll->setEnabled(view.donationPage.total > 0);
    m_donationTable->setRows(view.donationRows);
    const bool empty = view.donationPage.total == 0;
    // A load error stays visible: a redraw set off by another reading or a filter must not cover
    // it with rows or with the text for an empty list.
    if (!m_donationList->isShowingError())
        m_donationList->showRows(empty);
    // The height follows the rows of this page, not the total; beyond ten rows the table scrolls
    // inside.
    fitTable(m_donationList->table(), int(view.donationRows->size()), 10);
    showPage(m_donationList, view.donationPage, BankDepositsPageView::kDonationPageSize);
    // Done after the table has its new content and height, since the position is worked out from
    // the header as it then stands.
    placeSelectAllBox();
    renderTotals();
}

// Draws the list alone. A caller that changed the expenses or their ticks must call renderTotals()
// as well.
void BankDepositsPage::renderExpenses()
{
    const BankDepositsPageView &view = m_model.view();
    m_expenseList->setRecordsText(view.expensesRecordsText);
    m_expenseTable->setRows(view.expenseRows);
    if (!m_expenseList->isShowingError())
        m_expenseList->showRows(view.expensePage.total == 0);
    // Six rows at most, so with a header of 42 the table grows no taller than 42 + 312 + 2 = 356.
    fitTable(m_expenseList->table(), int(view.expenseRows->size()), 6);
    showPage(m_expenseList, view.expensePage, BankDepositsPageView::kExpensePageSize);
}

// The title comes from the view too, so it is set again on each redraw.
void BankDepositsPage::renderHistory()
{
    const BankDepositsPageView &view = m_model.view();
    m_historyList->setTitle(view.historyTitle);
    m_historyList->setRecordsText(view.historyRecordsText);
    m_historyTable->setRows(view.historyRows);
    // As in the other lists, an error on display is left in place.
    if (!m_historyList->isShowingError())
        m_historyList->showRows(view.historyPage.total == 0);
    fitTable(m_historyList->table(), int(view.historyRows->size()), 8);
    showPage(m_historyList, view.historyPage, BankDepositsPageView::kHistoryPageSize);
}

// Lines the box up with the left padding of the tick cells and centres it in the header's height:
// a box 18 tall in a header of 42 sits at (42 - 18) / 2 = 12.
void BankDepositsPage::placeSelectAllBox()
{
    QHeaderView *header = m_donationList->table()->horizontalHeader();
    const QSize size = m_selectAll->sizeHint();
    m_selectAll->resize(size);
    m_selectAll->move(header->sectionViewportPosition(UndepositedDonationsTableModel::BoxColumn) +
                          RowActionsDelegate::kCellPadding,
                      (header->height() - size.height()) / 2);
}

// The row counts within the page shown, so it is turned into the donation's id before the model is
// touched. An unknown row gives null and is ignored.
void BankDepositsPage::onDonationAction(int row, int action)
{
    const UndepositedRowDisplay *shown = m_donationTable->rowAt(row);
    if (!shown || action != ToggleAction)
        return;
    m_model.toggleDonation(shown->id);
    renderDonations();
}

void BankDepositsPage::onExpenseAction(int row, int action)
{
    const CashExpenseRowDisplay *shown = m_expenseTable->rowAt(row);
    if (!shown || action != ToggleAction)
        return;
    m_model.toggleExpense(shown->id);
    renderExpenses();
    // A ticked expense changes the summary and perhaps the shortfall strip, which renderExpenses()
    // does not draw.
    renderTotals();
}

void BankDepositsPage::onHistoryAction(int row, int action)
{
    // The index is checked against the current page, which may have become shorter than the row
    // asks for. This relies on pageDeposits having the same order as the rows in the table.
    if (row < 0 || row >= m_model.view().pageDeposits.size())
        return;
    // Copied, because a reference into the view could go stale when the model builds the view
    // again.
    const BankDeposit deposit = m_model.view().pageDeposits.at(row);
    if (action == ViewAction)
        viewDeposit(deposit);
    else if (action == DeleteAction)
        requestDelete(deposit);
}

} // namespace qf
