#include "ui/pages/expenses/expenses_page.h"

#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/periods.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "documents/engine/document_notes.h"
#include "documents/reports/report_export_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/app_pagination.h"
#include "ui/kit/base_card.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/list_card.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/pages/expenses/add_expense_dialog.h"
#include "ui/pages/expenses/edit_expense_dialog.h"
#include "ui/pages/expenses/expenses_table_model.h"
#include "ui/pages/expenses/fund_balance_panel.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kAll = QStringLiteral("All");

void refill(AppDropdown *dropdown, const QStringList &options, const QString &value, const QString &allLabel)
{
    QVariantList items{kAll};
    for (const QString &option : options)
        items.append(option);
    if (dropdown->items() != items)
        dropdown->setItems(items, [allLabel](const QVariant &item) {
            return item.toString() == kAll ? allLabel : item.toString();
        });
    dropdown->setValue(value);
}

struct ExportKind {
    ReportFormat format;
    const char *objectName;
    QString label;
    QString action;
    QString formatName;
};

const QList<ExportKind> &exportKinds()
{
    static const QList<ExportKind> kinds{
        {ReportFormat::Csv, "exportCsvButton", QStringLiteral("CSV"), QStringLiteral("Export CSV"),
         QStringLiteral("CSV")},
        {ReportFormat::Excel, "exportExcelButton", QStringLiteral("Excel"), QStringLiteral("Export Excel"),
         QStringLiteral("Excel")},
        {ReportFormat::Pdf, "exportPdfButton", QStringLiteral("PDF"), QStringLiteral("Export PDF"),
         QStringLiteral("PDF")},
    };
    return kinds;
}

} // namespace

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

    m_stack = new QStackedWidget(this);
    auto *loading = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new LoadingState(loading), 0, Qt::AlignCenter);
    m_stack->insertWidget(LoadingSlot, loading);
    m_stack->insertWidget(EmptySlot, buildEmptyState());

    auto *content = new QWidget(m_stack);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_panel = new FundBalancePanel(content);
    connect(m_panel->fundDropdown(), &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setFundFilter(v.toString());
        render();
    });
    layout->addWidget(m_panel);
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
    m_pagination = new AppPagination(m_list);
    m_pagination->setObjectName(QStringLiteral("expensesPagination"));
    if (auto *cardLayout = qobject_cast<QVBoxLayout *>(m_list->layout()))
        cardLayout->addWidget(m_pagination);
    connect(m_pagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setPage(page);
        render();
    });
    layout->addWidget(m_list, 1);
    m_stack->insertWidget(ContentSlot, content);
    addContent(m_stack, 1);

    subscribe();
    render();
}

ExpensesPage::~ExpensesPage()
{
    // The table goes before the delegate that filters its events.
    m_list->table()->removeEventFilter(m_delegate);
}

QWidget *ExpensesPage::buildEmptyState()
{
    auto *box = new QWidget(m_stack);
    box->setObjectName(QStringLiteral("expensesEmptyState"));
    auto *layout = new QVBoxLayout(box);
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

QWidget *ExpensesPage::buildFilters()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("expenseFilters"));
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto *searchLine = new QHBoxLayout;
    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("expenseSearch"));
    m_search->setPlaceholderText(
        QStringLiteral("Search by payee, category, fund, method, reference or notes..."));
    m_search->setAccessibleName(QStringLiteral("Search expenses"));
    m_search->setClearButtonEnabled(true);
    searchLine->addWidget(m_search, 1);
    auto *clear = new QPushButton(QStringLiteral("Clear"), bar);
    clear->setObjectName(QStringLiteral("clearFiltersButton"));
    searchLine->addWidget(clear);
    layout->addLayout(searchLine);

    auto *filters = new QHBoxLayout;
    filters->setSpacing(12);
    auto addDropdown = [&](const QString &caption, const char *name) {
        auto *dropdown = new AppDropdown(bar);
        dropdown->setObjectName(QString::fromLatin1(name));
        dropdown->setAccessibleName(caption);
        filters->addWidget(new LabeledField(caption, dropdown, bar), 1);
        return dropdown;
    };
    m_period = addDropdown(QStringLiteral("Period"), "periodFilter");
    m_category = addDropdown(QStringLiteral("Category"), "categoryFilter");
    m_method = addDropdown(QStringLiteral("Payment Method"), "methodFilter");
    m_period->setStringItems(expensePeriodNames());

    // The export buttons sit beside the search, so the filters keep room
    // for their texts even in the smallest window.
    m_countText = new QLabel(bar);
    m_countText->setObjectName(QStringLiteral("expenseCountText"));
    m_countText->setProperty("role", QStringLiteral("caption"));
    filters->addWidget(m_countText, 0, Qt::AlignRight | Qt::AlignBottom);
    for (const ExportKind &kind : exportKinds()) {
        auto *button = new BusyButton(kind.label, bar);
        button->setObjectName(QString::fromLatin1(kind.objectName));
        button->setIcon(Icons::icon(QStringLiteral("download"), colors::accentDark, 18));
        button->setToolTip(QStringLiteral("Export the filtered expenses as %1").arg(kind.formatName));
        button->setAccessibleName(QStringLiteral("Export %1").arg(kind.formatName));
        const ReportFormat format = kind.format;
        connect(button, &QPushButton::clicked, this, [this, format] { exportExpenses(format); });
        searchLine->addWidget(button);
        m_exports.append(button);
    }
    // Tab follows the rows as they read: the search line, then the filters.
    QWidget *previous = clear;
    for (QWidget *next : std::initializer_list<QWidget *>{
             m_exports.value(0), m_exports.value(1), m_exports.value(2), m_period, m_category, m_method}) {
        if (next) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    layout->addLayout(filters);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model.setSearch(text);
        render();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_model.clearFilters();
        const QSignalBlocker blocker(m_search);
        m_search->clear();
        render();
    });
    connect(m_period, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setPeriod(v.toString());
        render();
    });
    connect(m_category, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setCategoryFilter(v.toString());
        render();
    });
    connect(m_method, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setMethodFilter(v.toString());
        render();
    });
    return new BaseCard(bar, 16, this);
}

void ExpensesPage::subscribe()
{
    // The page needs the fund rows and one grouped sum of the year's
    // donations, never the donations themselves or all-years balances.
    auto *funds = FundCategoryStore().watchFunds(this);
    funds->onDelivered(guarded(this, [this](const QList<Fund> &rows) {
        m_model.setFunds(rows);
        render();
    }));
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

void ExpensesPage::render()
{
    const ExpensesPageView &view = m_model.view();
    const ExpensesFilters &filters = m_model.filters();
    if (!m_list->isShowingError())
        m_stack->setCurrentIndex(!view.loaded ? LoadingSlot : view.yearIsEmpty ? EmptySlot : ContentSlot);

    m_panel->setTitles(view.panelTitle, view.panelSubtitle);
    m_panel->setFigures(view.incomeCents, view.expensesCents, view.availableCents, view.visibleLabel,
                        view.visibleCents);
    refill(m_panel->fundDropdown(), view.fundOptions, filters.fund, QStringLiteral("All Funds"));
    refill(m_category, view.categoryOptions, filters.category, QStringLiteral("All Categories"));
    refill(m_method, view.methodOptions, filters.method, QStringLiteral("All Payment Methods"));
    m_period->setValue(filters.period);
    m_countText->setText(view.countText);
    for (BusyButton *button : m_exports)
        if (!button->isBusy())
            button->setEnabled(view.count > 0);

    if (auto *title = m_list->findChild<QLabel *>(QStringLiteral("expenseListTitle")))
        title->setText(view.listTitle);
    m_list->setRecordsText(view.listSummary);
    m_tableModel->setRows(view.rows);
    if (!m_list->isShowingError())
        m_list->showRows(view.count == 0);
    m_pagination->setState(int(view.count), filters.page, ExpensesPageView::kPageSize);
    m_pagination->setVisible(view.count > 0);
}

void ExpensesPage::onRowAction(int row, int action)
{
    if (row < 0 || row >= m_model.view().pageExpenses.size())
        return;
    const Expense expense = m_model.view().pageExpenses.at(row).expense;
    if (action == EditAction)
        openEditDialog(expense);
    else if (action == DeleteAction)
        requestDelete(expense);
}

AddExpenseDialog *ExpensesPage::openAddDialog()
{
    auto *dialog = new AddExpenseDialog(m_year, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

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
                      showFailure(QStringLiteral("delete expense"), message);
                  }));
}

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

void ExpensesPage::exportExpenses(ReportFormat format)
{
    const QList<ExpenseWithFund> rows = m_model.filteredExpenses();
    if (rows.isEmpty())
        return;
    const auto kind = std::find_if(exportKinds().cbegin(), exportKinds().cend(),
                                   [format](const ExportKind &s) { return s.format == format; });
    BusyButton *button = m_exports.value(int(kind - exportKinds().cbegin()));
    button->setBusy(true);
    QFuture<QString> written =
        format == ReportFormat::Csv     ? ReportExportService::openExpensesCsv(rows, m_year)
        : format == ReportFormat::Excel ? ReportExportService::openExpensesExcel(rows, m_year)
                                        : ReportExportService::openExpensesPdf(rows, m_year);
    const QString action = kind->action;
    const QString details = QStringLiteral("Exported expense %1 (%2) - %3 expenses")
                                .arg(kind->formatName)
                                .arg(m_year)
                                .arg(rows.size());
    const qsizetype count = rows.size();
    // The file is written first; its entry is recorded after it.
    ActionStep::effect(
        this, written,
        [action, details](const QString &) {
            return ActivityLogService::entry(action, details, QStringLiteral("Expenses"));
        },
        ActionOutcome<QString>{
            QStringLiteral("Could not export expenses"),
            [count](const QString &path) {
                QString text =
                    QStringLiteral("Exported %1 expenses to %2.").arg(count).arg(QFileInfo(path).fileName());
                if (const QString notes = DocumentNotes::take(path); !notes.isEmpty())
                    text += QLatin1Char(' ') + notes + QLatin1Char('.');
                return text;
            },
            [this, button](const QString &) {
                button->setBusy(false);
                render();
            },
            [this, button](const QString &) {
                button->setBusy(false);
                render();
            },
            {}});
}

} // namespace qf
