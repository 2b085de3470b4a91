/*
 * Builds the expense report page once, then keeps it current by redrawing everything from the
 * model's view. Data comes from two store watches and choices from the filter dropdowns; both
 * paths change m_model first and call render() afterwards. The widgets hold no figures of their
 * own, so a model change shows only after render(). Exports read the same filtered view when they
 * are started.
 */
#include "ui/pages/reports/expenses_report_view.h"

#include "base/async/ui_continuation.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_header.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card_row.h"
#include "ui/kit/wrap_row_layout.h"
#include "ui/pages/reports/report_cards.h"
#include "ui/pages/reports/report_table_models.h"
#include "ui/pages/reports/report_texts.h"
#include "ui/theme/app_colors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {

// Creates the widgets in page order, then the two watches, and renders last. The member pointers
// start as null and render() uses nearly all of them without a check, so anything it draws has to
// be created before that final call.
ExpensesReportsPage::ExpensesReportsPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("expensesReportsPage"), QStringLiteral("Expense Reports"),
                   QStringLiteral("Review outgoing payments by fund, category and payment method."), parent)
    , m_model(fiscalYear, Clock::today())
{
    // The first callback starts an export from the filters in force at that moment; the second
    // builds the activity log entry from the format and row count. The year is captured by value,
    // so the second needs nothing from the page.
    m_exports = new ExportBar([this](ReportFormat format) { return exportRows(format); },
                              [year = fiscalYear](ReportFormat format, qsizetype rows) {
                                  return ActivityLogService::entry(
                                      report_texts::exportAction(format),
                                      report_texts::expensesExportDetails(format, year, rows),
                                      QStringLiteral("Expense Reports"));
                              },
                              this);
    header()->addAction(m_exports);
    auto *badge = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    badge->setObjectName(QStringLiteral("fiscalYearBadge"));
    header()->addAction(badge);

    addContent(buildFilters());
    // The Card values are the keys by which render() later sets each figure, so a card added here
    // also needs a setValue() there.
    addCardRow({
        {TotalCard, QStringLiteral("totalExpensesCard"), QStringLiteral("Total Expenses"),
         QStringLiteral("payments"), colors::error},
        {CountCard, QStringLiteral("transactionsCard"), QStringLiteral("Transactions"),
         QStringLiteral("receipt_long"), report_texts::blue()},
        {AverageCard, QStringLiteral("averageExpenseCard"), QStringLiteral("Average Expense"),
         QStringLiteral("functions"), report_texts::violet()},
        {LargestCard, QStringLiteral("largestExpenseCard"), QStringLiteral("Largest Expense"),
         QStringLiteral("trending_up"), colors::warning},
    });

    auto *cards = new QWidget(this);
    auto *cardLine = new WrapRowLayout(cards);
    cardLine->setContentsMargins(0, 0, 0, 0);
    cardLine->setSpacing(20);
    m_funds = new ReportBreakdownCard(
        QStringLiteral("expensesByFundCard"), QStringLiteral("Expenses by Fund"),
        QStringLiteral("No fund expense data available."), report_texts::blue(), cards);
    m_categories = new ReportBreakdownCard(
        QStringLiteral("expensesByCategoryCard"), QStringLiteral("Expenses by Category"),
        QStringLiteral("No category expense data available."), report_texts::violet(), cards);
    m_methods = new ReportBreakdownCard(
        QStringLiteral("expensesByMethodCard"), QStringLiteral("Expenses by Method"),
        QStringLiteral("No payment method expense data available."), colors::warning, cards);
    // Equal stretch gives the three breakdowns the same weight; the charts below use 3 to 2 in
    // favour of the twelve months.
    cardLine->addWidget(m_funds, 1);
    cardLine->addWidget(m_categories, 1);
    cardLine->addWidget(m_methods, 1);
    addContent(cards);

    auto *charts = new QWidget(this);
    auto *chartLine = new WrapRowLayout(charts);
    chartLine->setContentsMargins(0, 0, 0, 0);
    chartLine->setSpacing(20);
    m_monthChart = new ChartCard(QStringLiteral("expensesByMonthChart"), QStringLiteral("Spending by Month"),
                                 QStringLiteral("No expenses match the filters."), charts);
    m_categoryChart =
        new ChartCard(QStringLiteral("expensesByCategoryChart"), QStringLiteral("Spending by Category"),
                      QStringLiteral("No expenses match the filters."), charts);
    chartLine->addWidget(m_monthChart, 3);
    chartLine->addWidget(m_categoryChart, 2);
    addContent(charts);

    m_list = new ListCard({QStringLiteral("expenseReport"), QStringLiteral("Filtered Expenses"),
                           QStringLiteral("insert_chart"), QStringLiteral("No expense reports available"),
                           QStringLiteral("Adjust filters or record expenses to generate reports.")},
                          this);
    m_list->setMinimumHeight(560);
    m_table = new ExpenseReportTableModel(this);
    QTableView *table = m_list->table();
    // The model is set before the columns are sized, since a table header has no sections until a
    // model supplies columns.
    table->setModel(m_table);
    m_delegate = new RowActionsDelegate({}, -1, -1, this);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, ExpenseReportTableModel::tableColumns());
    addContent(m_list, 1);

    // The two watches may deliver in either order, and each delivery replaces only its own part of
    // the model. Until the categories arrive the category options are empty, so that filter stays
    // at "All" even if expenses are already shown.
    auto *categories = FundCategoryStore().watchActiveExpenseCategories(this);
    categories->onDelivered(guarded(this, [this](const QList<ExpenseCategory> &rows) {
        m_model.setActiveCategories(rows);
        render();
    }));
    // A failure leaves the model alone: the figures stay as they were and only the list shows the
    // message.
    categories->onFailed(guarded(this, [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load expense categories: %1").arg(message));
    }));
    auto *expenses = ExpenseStore().watchExpensesWithFundsForYear(this, fiscalYear);
    expenses->onDelivered(guarded(this, [this](const QList<ExpenseWithFund> &rows) {
        m_model.setExpenses(rows);
        render();
    }));
    expenses->onFailed(guarded(this, [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load expenses: %1").arg(message));
    }));
    // The list and the two rows of cards wait for both watches. The rows are local variables
    // above, so they are reached here as the parents of one of their cards.
    showLoadingUntilDelivered({categories, expenses}, {m_list},
                              {m_methods->parentWidget(), m_monthChart->parentWidget()});
    // Fills the page from the still empty model, so zero figures, the built-in methods and the
    // current period are set before the first delivery.
    render();
}

// Creates the four dropdowns that render() fills and returns them wrapped in a card for the caller
// to place. Signals are connected here too, so this has to run before the constructor's render().
QWidget *ExpensesReportsPage::buildFilters()
{
    auto *filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("expenseReportFilters"));
    auto *layout = new QHBoxLayout(filters);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Only the dropdowns sit in the wrapping layout. The clear button is added to the outer row,
    // so it keeps its place beside them when they wrap.
    auto *dropdowns = new WrapRowLayout;
    dropdowns->setSpacing(12);
    layout->addLayout(dropdowns, 1);
    auto addDropdown = [&](const QString &caption, const char *name) {
        auto *dropdown = new AppDropdown(filters);
        dropdown->setObjectName(QString::fromLatin1(name));
        dropdown->setAccessibleName(caption);
        dropdowns->addWidget(new LabeledField(caption, dropdown, filters), 1);
        return dropdown;
    };
    m_period = addDropdown(QStringLiteral("Period"), "periodFilter");
    m_fund = addDropdown(QStringLiteral("Fund"), "fundFilter");
    m_category = addDropdown(QStringLiteral("Category"), "categoryFilter");
    m_method = addDropdown(QStringLiteral("Payment Method"), "methodFilter");
    // The period names do not depend on the data, so they are set once; the other three lists are
    // refilled on each render().
    m_period->setStringItems(sharedPeriodNames());
    auto *clear = new QPushButton(QStringLiteral("Clear Filters"), filters);
    clear->setObjectName(QStringLiteral("clearFiltersButton"));
    // The alignment keeps the button at its own height on the lower edge of the row instead of
    // stretching it to the full height.
    layout->addWidget(clear, 0, Qt::AlignBottom);

    connect(clear, &QPushButton::clicked, this, [this] {
        m_model.clearFilters();
        render();
    });
    // Connects a dropdown to one model setter, passed as a member pointer, so all four filters
    // follow the same path: store the choice, recompute, redraw. The redraw also hands the model's
    // filters back to the dropdowns, which matters when the model has replaced a choice with
    // "All".
    const auto bind = [this](AppDropdown *dropdown, void (ExpensesReportModel::*setter)(const QString &)) {
        connect(dropdown, &AppDropdown::changed, this, [this, setter](const QVariant &value) {
            (m_model.*setter)(value.toString());
            render();
        });
    };
    bind(m_period, &ExpensesReportModel::setPeriod);
    bind(m_fund, &ExpensesReportModel::setFundFilter);
    bind(m_category, &ExpensesReportModel::setCategoryFilter);
    bind(m_method, &ExpensesReportModel::setMethodFilter);
    return new BaseCard(filters, 16, this);
}

// Starts an export in the given format and returns it together with the number of rows handed
// over. The list is a copy of its own, so a later delivery or filter change does not alter the
// rows passed on.
ExportBar::Started ExpensesReportsPage::exportRows(ReportFormat format) const
{
    // Every filtered expense, not only the hundred listed.
    const QList<ExpenseWithFund> rows = m_model.view().filtered;
    const int year = m_model.year();
    switch (format) {
    case ReportFormat::Csv:
        return {ReportExportService::openExpensesCsv(rows, year), rows.size()};
    case ReportFormat::Excel:
        return {ReportExportService::openExpensesExcel(rows, year), rows.size()};
    // PDF is handled after the switch, which gives the function a return on every path. A format
    // added to the enum without a case here would be exported as PDF.
    case ReportFormat::Pdf:
        break;
    }
    return {ReportExportService::openExpensesPdf(rows, year), rows.size()};
}

// Redraws the whole page from the model and can be called any number of times. It works nothing
// out itself, so the cards, charts, list and exports all show the same filtered set.
void ExpensesReportsPage::render()
{
    const ExpenseReportView &v = m_model.view();
    const ExpenseReportFilters &f = m_model.filters();
    cardRow()->setValue(TotalCard, formatMoney(v.total));
    cardRow()->setValue(CountCard, QString::number(v.count));
    cardRow()->setValue(AverageCard, formatMoney(v.average));
    cardRow()->setValue(LargestCard, formatMoney(v.largest));

    // The model guarantees that each of these filters is either one of the options passed with it
    // or "All". The options themselves do not contain "All".
    report_texts::refill(m_fund, v.fundOptions, f.fund);
    report_texts::refill(m_category, v.categoryOptions, f.category);
    report_texts::refill(m_method, v.methodOptions, f.method);
    m_period->setValue(f.period);

    m_funds->setEntries(report_texts::entries(v.funds, QStringLiteral("account_balance")));
    m_categories->setEntries(report_texts::entries(v.categories, QStringLiteral("category")));
    m_methods->setEntries(report_texts::entries(v.methods, QStringLiteral("credit_card")));

    // byMonth has twelve values with January first, and the month names have to follow the same
    // order for bars and labels to match. The single series has no name.
    m_monthChart->setBars(report_texts::monthNames(),
                          {{QString(), colors::error, QList<double>(v.byMonth.begin(), v.byMonth.end())}},
                          v.empty);
    // Bars are matched to labels by position, so both lists are filled in one loop. Rent 900 and
    // Food 300 become the names Rent, Food and the totals 900, 300, largest first as the model
    // sorted them.
    QStringList names;
    QList<double> totals;
    for (const NamedTotal &total : v.categories) {
        names << total.name;
        totals << total.amount;
    }
    m_categoryChart->setBars(names, {{QString(), report_texts::violet(), totals}}, v.empty,
                             ChartCard::Orientation::Horizontal);

    // This text counts every match, so it can read "250 records" above a list of 100 rows.
    m_list->setRecordsText(v.recordsText);
    m_table->setRows(v.rows);
    // A load error stays visible: without this test, a delivery from the other watch or a filter
    // change would replace the message with rows.
    if (!m_list->isShowingError())
        m_list->showRows(v.empty);
    // Exports depend on the filtered rows alone, whether or not the list is showing an error.
    m_exports->setHasRows(!v.empty);
}

} // namespace qf
