/*
 * Shows one fiscal year's budget: its lines, a chart by month and the comparison with the books
 * for a chosen month. The constructor builds the widgets and then starts the watched queries; each
 * delivery of lines or figures is kept in a member and followed by refresh(), which derives the
 * cards, tables and chart from those members and m_monthValue. The dialogs and the delete question
 * write through the store and do not touch the tables, which change when a query delivers again.
 * Exports run apart from this and log what they wrote.
 */
#include "ui/pages/budget/budget_page.h"

#include "base/domain/cents.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/fund_category_store.h"
#include "documents/reports/budget_documents.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/badge.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/export_bar.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_header.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/pages/budget/budget_table_models.h"
#include "ui/theme/app_colors.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Budget");

QList<StatCardSpec> cardSpecs()
{
    return {
        {BudgetPage::IncomeCard, QStringLiteral("incomeBudgetCard"), QStringLiteral("Income Budget"),
         QStringLiteral("trending_up"), colors::success},
        {BudgetPage::ExpenseCard, QStringLiteral("expenseBudgetCard"), QStringLiteral("Expense Budget"),
         QStringLiteral("trending_down"), colors::error},
        {BudgetPage::NetCard, QStringLiteral("netBudgetCard"), QStringLiteral("Net Budget"),
         QStringLiteral("account_balance"), colors::accent},
        {BudgetPage::ActualCard, QStringLiteral("netActualCard"), QStringLiteral("Net Actual YTD"),
         QStringLiteral("insights"), colors::warning},
    };
}

// The ids come back through the delegate's actionTriggered signal, and triggerRowAction tells them
// apart. F2 and Delete are their keys.
QList<RowAction> rowActions()
{
    return {
        {BudgetPage::EditAction, QStringLiteral("edit"), QStringLiteral("Edit budget line"),
         colors::textSecondary, Qt::Key_F2},
        {BudgetPage::DeleteAction, QStringLiteral("delete_outline"), QStringLiteral("Delete budget line"),
         colors::error, Qt::Key_Delete},
    };
}

// Works for categories, expense categories and funds alike, since it needs just an active flag and
// a name. Inactive rows are left out, and names that differ in outer spaces become one: "Food" and
// " Food " give a single "Food".
QStringList activeNames(const auto &rows)
{
    QStringList names;
    for (const auto &row : rows) {
        if (row.active)
            names << row.name.trimmed();
    }
    names.removeDuplicates();
    return names;
}

} // namespace

BudgetPage::BudgetPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("budgetPage"), QStringLiteral("Budget"),
                   QStringLiteral("The approved budget per category and fund, and the books against it by "
                                  "month and year to date."),
                   parent)
    , m_fiscalYear(fiscalYear)
    , m_monthValue(BudgetPageModel::defaultMonth(fiscalYear, Clock::now().date()))
{
    // Set by hand because refresh() can run on the lines' delivery before the figures have
    // arrived, and would otherwise hand build() figures without this year.
    m_actualFigures.year = fiscalYear;
    auto *chip = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    chip->setObjectName(QStringLiteral("fiscalYearChip"));
    header()->addAction(chip);
    QPushButton *add = addHeaderButton(QStringLiteral("add"), QStringLiteral("Add Budget Line"),
                                       QStringLiteral("addBudgetLineButton"));
    connect(add, &QPushButton::clicked, this, &BudgetPage::openAddDialog);
    QPushButton *copy = addHeaderButton(QStringLiteral("content_copy"), QStringLiteral("Copy from Last Year"),
                                        QStringLiteral("copyBudgetButton"));
    connect(copy, &QPushButton::clicked, this, &BudgetPage::openCopyDialog);
    addCardRow(cardSpecs());

    auto *delegate =
        new RowActionsDelegate(rowActions(), BudgetLinesTableModel::ActionsColumn, EditAction, this);
    m_lines =
        new ListCard({QStringLiteral("budgetLine"), QStringLiteral("Budget Lines \u00B7 %1").arg(fiscalYear),
                      QStringLiteral("savings"), QStringLiteral("No budget lines yet."),
                      QStringLiteral("Add a line per category, or copy last year's budget.")},
                     this);
    m_linesModel = new BudgetLinesTableModel(this);
    QTableView *lines = m_lines->table();
    lines->setModel(m_linesModel);
    lines->setAccessibleName(QStringLiteral("Budget lines"));
    delegate->attach(lines);
    sizeColumnsByWeight(lines, BudgetLinesTableModel::tableColumns());
    connect(delegate, &RowActionsDelegate::actionTriggered, this, &BudgetPage::triggerRowAction);
    // The lines and, beside them, the year's months budget against actual.
    auto *top = new QWidget(this);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(20);
    m_lines->setParent(top);
    topLayout->addWidget(m_lines, 3);
    m_chart = new ChartCard(QStringLiteral("budgetByMonthChart"), QStringLiteral("Budget vs Actual by Month"),
                            QStringLiteral("Nothing budgeted or recorded yet."), top);
    topLayout->addWidget(m_chart, 2);
    addContent(top, 1);

    // The month chooser and the report's files sit above the comparison.
    auto *bar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto *monthLabel = new QLabel(QStringLiteral("Month"), bar);
    barLayout->addWidget(monthLabel);
    m_month = new AppDropdown(bar);
    m_month->setObjectName(QStringLiteral("budgetMonthField"));
    m_month->setAccessibleName(QStringLiteral("Month"));
    QVariantList months;
    for (int month = 1; month <= 12; ++month)
        months << month;
    // The values are 1 to 12 and the names are indexed from 0, so 3 shows the name at index 2.
    m_month->setItems(
        months, [](const QVariant &value) { return BudgetPageModel::monthNames().value(value.toInt() - 1); });
    // Set before the signal is connected: setMonth() calls refresh(), which uses the comparison
    // table, and that is created further down.
    m_month->setValue(m_monthValue);
    m_month->setMinimumWidth(160);
    monthLabel->setBuddy(m_month);
    connect(m_month, &AppDropdown::changed, this, [this](const QVariant &value) { setMonth(value.toInt()); });
    barLayout->addWidget(m_month);
    barLayout->addStretch(1);
    m_exports = buildExports(barLayout->spacing(), bar);
    barLayout->addWidget(m_exports);
    auto *balances = new QPushButton(QStringLiteral("Fund Balances"), bar);
    balances->setObjectName(QStringLiteral("fundBalancesExportButton"));
    auto *balancesMenu = new QMenu(balances);
    // The format is captured by value for each menu entry; the date range, though, is worked out
    // when the entry is triggered, from the month then chosen.
    for (const auto &[name, format] : {std::pair{QStringLiteral("PDF"), ReportFormat::Pdf},
                                       std::pair{QStringLiteral("Excel"), ReportFormat::Excel},
                                       std::pair{QStringLiteral("CSV"), ReportFormat::Csv}})
        balancesMenu->addAction(QStringLiteral("Export ") + name, this,
                                [this, format] { exportFundBalances(format); });
    balances->setMenu(balancesMenu);
    barLayout->addWidget(balances);
    addContent(bar);

    // Made before its list, as the lines' delegate: destroyed first.
    auto *actualDelegate = new BudgetActualDelegate(this);
    m_actual = new ListCard({QStringLiteral("budgetActual"), QStringLiteral("Budget vs Actual"),
                             QStringLiteral("insights"), QStringLiteral("Nothing budgeted or recorded yet."),
                             QString()},
                            this);
    m_actualModel = new BudgetActualTableModel(this);
    QTableView *actual = m_actual->table();
    actual->setModel(m_actualModel);
    actual->setAccessibleName(QStringLiteral("Budget vs actual"));
    actualDelegate->attach(actual);
    sizeColumnsByWeight(actual, BudgetActualTableModel::tableColumns(), 70);
    addContent(m_actual, 1);

    BudgetStore store;
    auto *linesQuery = store.watchBudgetLines(this, fiscalYear);
    linesQuery->onDelivered([this](const QList<BudgetLine> &delivered) {
        m_lineList = delivered;
        refresh();
    });
    linesQuery->onFailed([this](const QString &message) {
        m_lines->showError(QStringLiteral("Could not load the budget: ") + message);
    });
    auto *actualQuery = store.watchBudgetActual(this, fiscalYear);
    actualQuery->onDelivered([this](const BudgetActual &delivered) {
        m_actualFigures = delivered;
        refresh();
    });
    actualQuery->onFailed([this](const QString &message) {
        m_actual->showError(QStringLiteral("Could not load the figures: ") + message);
    });
    FundCategoryStore names;
    // The dialogs offer the names these deliver, so the page waits for them too.
    auto *categories = names.watchCategories(this);
    // The names feed the dialogs alone, so no refresh follows. A line dialog copies m_choices as
    // it is created and keeps that copy, so a later delivery reaches the next dialog and not the
    // open one.
    categories->onDelivered(
        [this](const QList<Category> &delivered) { m_choices.incomeCategories = activeNames(delivered); });
    auto *expenseCategories = names.watchExpenseCategories(this);
    expenseCategories->onDelivered([this](const QList<ExpenseCategory> &delivered) {
        m_choices.expenseCategories = activeNames(delivered);
    });
    auto *funds = names.watchFunds(this);
    funds->onDelivered([this](const QList<Fund> &delivered) { m_choices.funds = activeNames(delivered); });
    showLoadingUntilDelivered({linesQuery, actualQuery, categories, expenseCategories, funds},
                              {m_lines, m_actual});
}

// Keeps the month in range, since refresh() and the exports build names and dates from it: 0
// becomes 1 and 13 becomes 12. The value is written back to the dropdown so that both agree when
// the call didn't come from there.
void BudgetPage::setMonth(int month)
{
    m_monthValue = std::clamp(month, 1, 12);
    m_month->setValue(m_monthValue);
    refresh();
}

// Rebuilds the whole view from the lines, the figures and the month, so it can run after any of
// them changes and in any order.
void BudgetPage::refresh()
{
    m_view = BudgetPageModel::build(m_lineList, m_actualFigures, m_monthValue);
    cardRow()->setValue(IncomeCard, m_view.incomeBudget);
    cardRow()->setValue(ExpenseCard, m_view.expenseBudget);
    cardRow()->setValue(NetCard, m_view.netBudget);
    cardRow()->setValue(ActualCard, m_view.netActual);
    m_lines->setRecordsText(m_view.linesRecordsText);
    m_linesModel->setRows(m_view.lines);
    m_lines->showRows(m_view.lines->isEmpty());
    QStringList months;
    for (const QString &name : BudgetPageModel::monthNames())
        months << name.left(3);
    // Four series in a fixed order: income budget, income actual, expense budget, expense actual.
    // The chart gets all twelve months, whichever month is chosen.
    QList<double> series[4];
    for (int month = 0; month < 12; ++month) {
        qint64 sums[4] = {};
        for (const BudgetActualLine &line : m_actualFigures.lines) {
            // An expense line has base 2, so its budget goes to sums[2] and its actual to sums[3];
            // income uses 0 and 1. The setBars call below relies on this order.
            const int base = line.kind == BudgetKind::Income ? 0 : 2;
            sums[base] = addCents(sums[base], line.budget[month]);
            sums[base + 1] = addCents(sums[base + 1], line.actual[month]);
        }
        // The sums stay in whole cents while the lines are added and become decimals once the
        // month is complete.
        for (int s = 0; s < 4; ++s)
            series[s] << fromCents(sums[s]);
    }
    m_chart->setBars(months,
                     {{QStringLiteral("Income budget"), colors::accentSoft.darker(115), series[0]},
                      {QStringLiteral("Income actual"), colors::accent, series[1]},
                      {QStringLiteral("Expense budget"), QColor(0xF5, 0xC2, 0xB0), series[2]},
                      {QStringLiteral("Expense actual"), colors::warning, series[3]}},
                     m_actualFigures.lines.isEmpty());
    m_actual->setRecordsText(m_view.actualTitle);
    m_actualModel->setRows(m_view.actual);
    // Up to three rows still count as empty, provided there are neither budget lines nor figures;
    // otherwise a view with rows but nothing behind them would hide the empty text.
    m_actual->showRows(m_lineList.isEmpty() && m_view.actual->size() <= 3 && m_actualFigures.lines.isEmpty());
}

// Makes the export bar with two callbacks that share one month: the first stores it as the export
// starts, the second reads it for the entry. If month 3 is being exported and the user moves to 4,
// the entry still says 3. The second holds no pointer to the page, as it may run after the page is
// gone.
ExportBar *BudgetPage::buildExports(int spacing, QWidget *parent)
{
    // The month of the export under way: the bar runs one at a time, and the
    // entry is recorded once the file exists, perhaps after the page closed.
    auto month = std::make_shared<int>(m_monthValue);
    const int year = m_fiscalYear;
    ExportBar::Look look;
    look.spacing = spacing;
    auto *bar = new ExportBar(
        [this, month, year](ReportFormat format) {
            *month = m_monthValue;
            return ExportBar::Started{BudgetReportExport::exportBudget(format, year, *month), 0};
        },
        [month, year](ReportFormat format, qsizetype) {
            return ActivityLogService::entry(
                QStringLiteral("Export Budget vs Actual"),
                QStringLiteral("%1 %2: %3")
                    .arg(BudgetPageModel::monthNames().value(*month - 1))
                    .arg(year)
                    .arg(BudgetReportExport::budgetFileName(format, year, *month)),
                kModule);
        },
        std::move(look), parent);
    // An empty budget still has its books to compare.
    bar->setHasRows(true);
    // The buttons as this page words them, PDF first.
    auto *row = qobject_cast<QBoxLayout *>(bar->layout());
    QWidget *previous = nullptr;
    for (const ReportFormat format : {ReportFormat::Pdf, ReportFormat::Excel, ReportFormat::Csv}) {
        BusyButton *button = bar->button(format);
        const QString name = ExportBar::formatName(format);
        button->setObjectName(QStringLiteral("budgetExport%1Button").arg(name));
        button->setIdleText(QStringLiteral("Export ") + name);
        button->setIcon(QIcon());
        // Taking a button out and adding it again moves it to the end of the row, so after three
        // rounds they stand in the loop's order. The cast above relies on ExportBar having a box
        // layout.
        row->removeWidget(button);
        row->addWidget(button);
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    return bar;
}

// Goes through the bar rather than straight to the exporter, so the month is fixed and the entry
// made as for a click.
void BudgetPage::exportReport(ReportFormat format)
{
    m_exports->start(format);
}

void BudgetPage::exportFundBalances(ReportFormat format)
{
    const QDate first(m_fiscalYear, 1, 1);
    // The last day of the chosen month comes from the first of the next one, less a day: for month
    // 2 of 2024 that is 1 March back to 29 February. December rolls into the next year and comes
    // back to 31 December.
    const QDate last = QDate(m_fiscalYear, m_monthValue, 1).addMonths(1).addDays(-1);
    ActionStep::effect(
        this, BudgetReportExport::exportFundBalances(format, first, last),
        [first, last](const QString &path) {
            // The dates are captured by value, so the entry gives the range that was exported even
            // if the month has changed since. It records the bare file name, while the message
            // shows the path.
            return ActivityLogService::entry(
                QStringLiteral("Export Fund Balances"),
                QStringLiteral("%1 to %2: %3")
                    .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate), QFileInfo(path).fileName()),
                kModule);
        },
        ActionOutcome<QString>{
            QStringLiteral("Could not export the report"),
            [](const QString &path) {
                return QStringLiteral("Report saved to %1").arg(QDir::toNativeSeparators(path));
            },
            {},
            {},
            {}});
}

void BudgetPage::triggerRowAction(int row, int action)
{
    // A row the model does not have gives no line, and the action is dropped.
    const BudgetLineRow *line = m_linesModel->rowAt(row);
    if (!line)
        return;
    if (action == EditAction)
        openEditDialog(line->line);
    else if (action == DeleteAction)
        confirmDelete(line->line);
}

void BudgetPage::openAddDialog()
{
    // No line means add mode. open() returns at once and the dialog deletes itself on closing, so
    // nothing here holds on to it.
    auto *dialog = new BudgetLineDialog(m_fiscalYear, std::nullopt, m_choices, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void BudgetPage::openEditDialog(const BudgetLine &line)
{
    // The dialog takes its own copy of the line, so a refresh that replaces the model's rows does
    // not affect an edit in progress.
    auto *dialog = new BudgetLineDialog(m_fiscalYear, line, m_choices, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void BudgetPage::openCopyDialog()
{
    auto *dialog = new CopyBudgetDialog(m_fiscalYear, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void BudgetPage::confirmDelete(const BudgetLine &line)
{
    const QString name = BudgetPageModel::lineName(line.category, line.fund);
    auto *question = new QuestionDialog(
        QStringLiteral("Delete budget line?"),
        QStringLiteral("This will remove \"%1\" from the %2 budget.").arg(name).arg(m_fiscalYear),
        QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteBudgetLineQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    // Line and name are captured by value, because the reference points into the table's rows and
    // a delivery can replace those while the question is open.
    connect(question, &QDialog::accepted, this, [this, line, name] {
        // The callbacks after the message are empty: the row goes when the watched lines are
        // delivered again.
        ActionStep::write(this,
                          BudgetStore().deleteBudgetLine(
                              line.id, ActivityLogService::entry(
                                           QStringLiteral("Delete Budget Line"),
                                           QStringLiteral("%1 %2").arg(m_fiscalYear).arg(name), kModule)),
                          ActionOutcome<int>{QStringLiteral("Could not delete budget line"),
                                             [](int) { return QStringLiteral("Budget line deleted."); },
                                             {},
                                             {},
                                             {}});
    });
    question->open();
}

} // namespace qf
