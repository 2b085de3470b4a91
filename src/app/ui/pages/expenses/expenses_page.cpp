/*
 * Shows a fiscal year's expenses with fund figures, filters, a paged table and exports, and starts
 * adding, editing and deleting. Four store watches and the filter controls only write into
 * m_model; render() then copies the model's view into the widgets, so the display has a single
 * source. Row actions go the other way, from a table row through the view's page list to a dialog
 * or a delete. Dialogs and deletes do not touch the shown rows themselves; new rows come in
 * through the watches. All widgets must exist before subscribe() and render() run.
 */
#include "ui/pages/expenses/expenses_page.h"

#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/periods.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "documents/reports/report_export_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/app_pagination.h"
#include "ui/kit/base_card.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/list_card.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/page_slice.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/pages/expenses/add_expense_dialog.h"
#include "ui/pages/expenses/edit_expense_dialog.h"
#include "ui/pages/expenses/expenses_table_model.h"
#include "ui/pages/expenses/fund_balance_panel.h"
#include "ui/theme/app_colors.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {

ExpensesPage::ExpensesPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("expensesPage"),
                   QStringLiteral("Expenses · Fiscal Year %1").arg(fiscalYear),
                   QStringLiteral("Record payments and watch what each fund has left."), parent)
    , m_year(fiscalYear)
    , m_model(fiscalYear, Clock::today())
{
    QPushButton *add = addHeaderButton(QStringLiteral("add"), QStringLiteral("Add Expense"),
                                       QStringLiteral("addExpenseButton"));
    connect(add, &QPushButton::clicked, this, [this] { openAddDialog(); });

    // Created before the pages that go into it, since buildEmptyState() uses it as a parent.
    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new LoadingState(loading), 0, Qt::AlignCenter);
    // QStackedWidget appends when the given index lies past its end, so the slots match their
    // constants only if they are inserted in rising order.
    m_stack->insertWidget(LoadingSlot, loading);
    m_stack->insertWidget(EmptySlot, buildEmptyState());

    auto *content = new QWidget(m_stack);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_panel = new FundBalancePanel(content);
    // This dropdown sits in the balance panel, outside the filter bar, so it has to update the
    // model and render by itself.
    connect(m_panel->fundDropdown(), &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setFundFilter(v.toString());
        render();
    });
    layout->addWidget(m_panel);
    // Also creates m_filters, m_countText and m_exports, which render() uses without testing them.
    layout->addWidget(buildFilters());

    m_list =
        new ListCard({QStringLiteral("expense"), QStringLiteral("All Expenses"), QStringLiteral("payments"),
                      QStringLiteral("No expenses found with the selected filters."), QString()},
                     content);
    m_tableModel = new ExpensesTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    table->setAccessibleName(QStringLiteral("Expenses"));
    m_delegate = new RowActionsDelegate(
        {{EditAction, QStringLiteral("edit"), QStringLiteral("Edit"), colors::accent, Qt::Key_F2},
         {DeleteAction, QStringLiteral("delete"), QStringLiteral("Delete"), colors::error, Qt::Key_Delete}},
        ExpensesTableModel::ActionsColumn, EditAction, this);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, ExpensesTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &ExpensesPage::onRowAction);
    AppPagination *pagination = m_list->addPagination(QStringLiteral("expensesPagination"));
    // The model holds the page number; the table gets the rows of the new page through render().
    connect(pagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setPage(page);
        render();
    });
    layout->addWidget(m_list, 1);
    m_stack->insertWidget(ContentSlot, content);
    addContent(m_stack, 1);

    // Must stay after the widgets are built, because the deliveries call render(). The direct call
    // that follows draws the page without waiting for the first delivery.
    subscribe();
    render();
}

QWidget *ExpensesPage::buildEmptyState()
{
    auto *box = new QWidget(m_stack);
    box->setObjectName(QStringLiteral("expensesEmptyState"));
    auto *layout = new QVBoxLayout(box);
    // One part of stretch above and two below: with 300 pixels to spare, 100 go above the message
    // and 200 below it, so it sits a little above the middle.
    layout->addStretch(1);
    auto *empty = new EmptyState(
        QStringLiteral("payments"), QStringLiteral("No expenses registered for %1.").arg(m_year),
        QStringLiteral("Add expenses for this fiscal year or change the Fiscal Year from the Dashboard."),
        box);
    layout->addWidget(empty);
    auto *add = new QPushButton(QStringLiteral("Add First Expense"), box);
    add->setObjectName(QStringLiteral("addFirstExpenseButton"));
    add->setProperty("variant", QStringLiteral("primary"));
    connect(add, &QPushButton::clicked, this, [this] { openAddDialog(); });
    layout->addWidget(add, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return new BaseCard(box, 24, m_stack);
}

// Builds the search line, the dropdowns and the count text. The callbacks given to the bar only
// change the model; the redraw comes from the single connection to FilterBar::changed.
QWidget *ExpensesPage::buildFilters()
{
    FilterBar::Setup setup{QStringLiteral("expenseFilters"), FilterBar::Shape::SearchAbove};
    setup.search = {QStringLiteral("expenseSearch"),
                    QStringLiteral("Search by payee, category, fund, method, reference or notes..."),
                    QStringLiteral("Search expenses"),
                    [this](const QString &text) { m_model.setSearch(text); }};
    // render() addresses these dropdowns by PeriodFilter, CategoryFilter and MethodFilter, so a
    // change in their order has to go together with those constants. Category and method start
    // without options because theirs come from the model's view.
    setup.dropdowns = {
        {QStringLiteral("Period"), QStringLiteral("periodFilter"),
         [this](const QString &v) { m_model.setPeriod(v); }, expensePeriodNames()},
        {QStringLiteral("Category"),
         QStringLiteral("categoryFilter"),
         [this](const QString &v) { m_model.setCategoryFilter(v); },
         {},
         QStringLiteral("All Categories")},
        {QStringLiteral("Payment Method"),
         QStringLiteral("methodFilter"),
         [this](const QString &v) { m_model.setMethodFilter(v); },
         {},
         QStringLiteral("All Payment Methods")},
    };
    setup.clearText = QStringLiteral("Clear");
    // Only the model is cleared here; the controls follow when render() writes the model's filter
    // values back into them.
    setup.clear = [this] { m_model.clearFilters(); };
    // The export buttons sit beside the search, so the filters keep room
    // for their texts even in the smallest window.
    setup.extra = [this](QWidget *parent) { return m_exports = buildExports(parent); };
    m_filters = new FilterBar(std::move(setup), this);
    connect(m_filters, &FilterBar::changed, this, &ExpensesPage::render);

    m_countText = new QLabel(m_filters);
    m_countText->setObjectName(QStringLiteral("expenseCountText"));
    m_countText->setProperty("role", QStringLiteral("caption"));
    m_filters->dropdownRow()->addWidget(m_countText, 0, Qt::AlignRight | Qt::AlignBottom);
    return new BaseCard(m_filters, 16, this);
}

// Gives the bar two callbacks: one starts the export and reports how many rows it covers, the
// other turns format and row count into the activity entry.
ExportBar *ExpensesPage::buildExports(QWidget *parent)
{
    ExportBar::Look look;
    look.formatIcons = false;
    look.toolTip = QStringLiteral("Export the filtered expenses as %1");
    look.busyText = QString();
    look.othersWait = false;
    look.failure = QStringLiteral("Could not export expenses");
    look.saved = [](const QString &path, qsizetype rows) {
        // The number is filled in first and the file name last, so a percent sign in the name
        // cannot be taken for a placeholder. Only the name is shown, not the folder.
        return QStringLiteral("Exported %1 expenses to %2.").arg(rows).arg(QFileInfo(path).fileName());
    };
    // The bar stands in the search line, spaced as the line is.
    look.spacing = 12;
    auto *bar = new ExportBar(
        [this](ReportFormat format) { return exportExpenses(format); },
        [year = m_year](ReportFormat format, qsizetype rows) {
            const QString name = ExportBar::formatName(format);
            return ActivityLogService::entry(
                QStringLiteral("Export %1").arg(name),
                QStringLiteral("Exported expense %1 (%2) - %3 expenses").arg(name).arg(year).arg(rows),
                QStringLiteral("Expenses"));
        },
        std::move(look), parent);
    // Rendering again after an export applies the current row count to the buttons.
    connect(bar, &ExportBar::finished, this, &ExpensesPage::render);
    return bar;
}

// Starts four independent watches, which may deliver in any order. Each one stores its part in the
// model and renders, and view.loaded decides when the loading state gives way. The donation totals
// and the expenses are limited to the page's year.
void ExpensesPage::subscribe()
{
    // The page needs the fund rows and one grouped sum of the year's
    // donations, never the donations themselves or all-years balances.
    auto *funds = FundCategoryStore().watchFunds(this);
    funds->onDelivered(guarded(this, [this](const QList<Fund> &rows) {
        m_model.setFunds(rows);
        render();
    }));
    // A failure leaves the parts already delivered in the model and only replaces what the list
    // shows.
    funds->onFailed(guarded(this, [this](const QString &message) {
        showLoadError(QStringLiteral("Could not load funds: %1").arg(message));
    }));
    auto *totals = ExpenseStore().watchDonationTotalsByFundForYear(this, m_year);
    totals->onDelivered(guarded(this, [this](const QList<FundTextTotal> &rows) {
        m_model.setDonationTotals(rows);
        render();
    }));
    totals->onFailed(guarded(this, [this](const QString &message) {
        showLoadError(QStringLiteral("Could not load donations: %1").arg(message));
    }));
    auto *categories = FundCategoryStore().watchActiveExpenseCategories(this);
    categories->onDelivered(guarded(this, [this](const QList<ExpenseCategory> &rows) {
        m_model.setCategories(rows);
        render();
    }));
    categories->onFailed(guarded(this, [this](const QString &message) {
        showLoadError(QStringLiteral("Could not load expense categories: %1").arg(message));
    }));
    auto *expenses = ExpenseStore().watchExpensesWithFundsForYear(this, m_year);
    expenses->onDelivered(guarded(this, [this](const QList<ExpenseWithFund> &rows) {
        m_model.setExpenses(rows);
        render();
    }));
    expenses->onFailed(guarded(this, [this](const QString &message) {
        showLoadError(QStringLiteral("Could not load expenses: %1").arg(message));
    }));
}

// Once the list shows an error, render() changes neither the slot nor the list's rows area, so a
// later delivery from another watch cannot cover the message.
void ExpensesPage::showLoadError(const QString &text)
{
    // The failure shows where the list would be, never behind an empty state.
    m_stack->setCurrentIndex(ContentSlot);
    m_list->showError(text);
}

int ExpensesPage::shownSlot() const
{
    return m_stack->currentIndex();
}

// Writes the whole view into the widgets each time, whichever part of the model changed. Call it
// after every change to the model; nothing here changes the model directly.
void ExpensesPage::render()
{
    const ExpensesPageView &view = m_model.view();
    const ExpensesFilters &filters = m_model.filters();
    // The empty slot depends on yearIsEmpty, not on the filtered count. Filters that match nothing
    // therefore keep the content on screen, with the controls needed to undo them.
    if (!m_list->isShowingError())
        m_stack->setCurrentIndex(!view.loaded ? LoadingSlot : view.yearIsEmpty ? EmptySlot : ContentSlot);

    m_panel->setTitles(view.panelTitle, view.panelSubtitle);
    m_panel->setFigures(view.incomeCents, view.expensesCents, view.availableCents, view.visibleLabel,
                        view.visibleCents);
    // The selected value is passed along with the options, so the dropdown follows the model after
    // the filters are cleared.
    FilterBar::fill(m_panel->fundDropdown(), view.fundOptions, filters.fund, QStringLiteral("All Funds"));
    m_filters->setValue(PeriodFilter, filters.period);
    m_filters->setOptions(CategoryFilter, view.categoryOptions, filters.category);
    m_filters->setOptions(MethodFilter, view.methodOptions, filters.method);
    m_countText->setText(view.countText);
    m_exports->setHasRows(view.count > 0);

    m_list->setTitle(view.listTitle);
    m_list->setRecordsText(view.listSummary);
    m_tableModel->setRows(view.rows);
    // An error must survive this call too: showing rows or the no-match text here would replace
    // it.
    if (!m_list->isShowingError())
        m_list->showRows(view.count == 0);
    // The slice is worked out from the filtered count and the current page, so the pagination
    // describes the filtered list, not the whole year.
    m_list->showPage(pageSlice(view.count, filters.page, ExpensesPageView::kPageSize),
                     ExpensesPageView::kPageSize, view.count > 0);
}

// The row is a position on the shown page, so it indexes pageExpenses and not the full filtered
// list. The range test drops an action whose row is no longer there.
void ExpensesPage::onRowAction(int row, int action)
{
    if (row < 0 || row >= m_model.view().pageExpenses.size())
        return;
    // A copy, because a delivery can replace the view while a dialog is open or the deposit is
    // being read.
    const Expense expense = m_model.view().pageExpenses.at(row).expense;
    if (action == EditAction)
        openEditDialog(expense);
    else if (action == DeleteAction)
        requestDelete(expense);
}

// open() returns at once and the dialog deletes itself on closing, so the returned pointer must
// not be kept beyond that. No result is handled here: a saved expense appears when the expenses
// watch delivers it.
AddExpenseDialog *ExpensesPage::openAddDialog()
{
    auto *dialog = new AddExpenseDialog(m_year, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// The dialog works on the expense as the row held it when the action was triggered, and has the
// same lifetime as the one for adding.
EditExpenseDialog *ExpensesPage::openEditDialog(const Expense &expense)
{
    auto *dialog = new EditExpenseDialog(expense, m_year, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void ExpensesPage::showFailure(const QString &what, const QString &message)
{
    PageMessageBar::showMessage(this, QStringLiteral("Could not %1: %2").arg(what, message));
}

// First step of a delete: a deposited expense is refused with a message, any other goes on to
// confirmDelete(), and only an accepted question reaches deleteExpense().
void ExpensesPage::requestDelete(const Expense &expense)
{
    // Read the deposit from the database, not the row: the row may be older
    // than a deposit made since.
    ExpenseStore()
        .depositIdForExpense(expense.id)
        .then(uiContext(), guarded(this,
                                   [this, expense](std::optional<RowId> depositId) {
                                       if (depositId) {
                                           PageMessageBar::showMessage(
                                               this, ExpenseStore::depositedDeleteMessage(*depositId));
                                           return;
                                       }
                                       confirmDelete(expense);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      // If the deposit cannot be read, no question is asked and nothing is
                      // deleted.
                      showFailure(QStringLiteral("delete expense"), message);
                  }));
}

// Only acceptance is connected, so cancelling or closing the question leaves the expense alone.
// The expense is captured by value, since the question outlives this call.
QuestionDialog *ExpensesPage::confirmDelete(const Expense &expense)
{
    auto *question =
        new QuestionDialog(QStringLiteral("Delete Expense"), ExpensesPageModel::deleteQuestion(expense),
                           QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteExpenseQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::accepted, this, [this, expense] { deleteExpense(expense); });
    question->open();
    return question;
}

void ExpensesPage::deleteExpense(const Expense &expense)
{
    // The activity text is built from the copy of the expense, so it does not need the row after
    // the delete. On success only the message is given here; the list itself changes with the next
    // delivery.
    ActionStep::write(this,
                      ExpenseStore().deleteExpense(
                          expense.id, ActivityLogService::entry(QStringLiteral("Delete Expense"),
                                                                ExpensesPageModel::deleteLogText(expense),
                                                                QStringLiteral("Expenses"))),
                      ActionOutcome<int>{QStringLiteral("Could not delete expense"),
                                         [](int) { return QStringLiteral("Expense deleted successfully."); },
                                         {},
                                         {},
                                         {}});
}

// Starts the export and returns at once with the running future and the row count.
ExportBar::Started ExpensesPage::exportExpenses(ReportFormat format)
{
    // Every filtered expense, not only the shown page.
    const QList<ExpenseWithFund> rows = m_model.filteredExpenses();
    // Formats other than CSV and Excel end up as PDF, so a new format needs its own branch here.
    QFuture<QString> written =
        format == ReportFormat::Csv     ? ReportExportService::openExpensesCsv(rows, m_year)
        : format == ReportFormat::Excel ? ReportExportService::openExpensesExcel(rows, m_year)
                                        : ReportExportService::openExpensesPdf(rows, m_year);
    // The count comes from the same list that was handed to the export, so the message and the
    // activity entry agree with it even if the filters change meanwhile.
    return {std::move(written), rows.size()};
}

} // namespace qf
