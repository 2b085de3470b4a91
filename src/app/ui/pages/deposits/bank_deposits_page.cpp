#include "ui/pages/deposits/bank_deposits_page.h"

#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/fiscal_dates.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"
#include "base/time/clock.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/app_pagination.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_header.h"
#include "ui/pages/deposits/deposit_table_delegate.h"
#include "ui/pages/deposits/deposit_table_models.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kAll = QStringLiteral("All");
constexpr int kRowHeight = 52;
constexpr int kHeaderHeight = 42;

QStringList withAll(const QStringList &options)
{
    return QStringList{kAll} + options;
}

QLabel *lineLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("role", QStringLiteral("subtitle"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Tables sit in the page's scroll area, so each is as tall as its rows up to
// a limit and scrolls inside beyond it.
void fitTable(QTableView *table, int rows, int maxRows)
{
    const int header = std::max(kHeaderHeight, table->horizontalHeader()->sizeHint().height());
    table->setFixedHeight(header + kRowHeight * std::clamp(rows, 1, maxRows) + 2);
}

AppPagination *addPagination(ListCard *list, const char *objectName)
{
    auto *pagination = new AppPagination(list);
    pagination->setObjectName(QString::fromLatin1(objectName));
    if (auto *layout = qobject_cast<QVBoxLayout *>(list->layout()))
        layout->addWidget(pagination);
    return pagination;
}

// The date button's calendar, with its title above the month: the picker
// says which year it is limited to. The calendar sizes itself from its
// month view alone, so the title's height is added to its size.
class TitledCalendar final : public QCalendarWidget
{
public:
    TitledCalendar(const QString &title, QWidget *parent)
        : QCalendarWidget(parent)
        , m_title(new QLabel(title, this))
    {
        setObjectName(QStringLiteral("depositDatePicker"));
        setWindowTitle(title);
        setAccessibleName(title);
        // The lists' cell padding would cut two-digit days down to an ellipsis.
        setStyleSheet(QStringLiteral("QTableView::item { padding: 0; border: none; }"));
        m_title->setObjectName(QStringLiteral("depositDatePickerTitle"));
        m_title->setFont(AppTheme::font(14, QFont::DemiBold));
        m_title->setContentsMargins(12, 10, 12, 8);
        if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
            column->insertWidget(0, m_title);
    }

    QSize sizeHint() const override { return withTitle(QCalendarWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return withTitle(QCalendarWidget::minimumSizeHint()); }

private:
    QSize withTitle(QSize size) const
    {
        const QSize title = m_title->sizeHint();
        return {std::max(size.width(), title.width()), size.height() + title.height()};
    }

    QLabel *m_title;
};

void showPagination(AppPagination *pagination, const PageSlice &slice, int pageSize)
{
    pagination->setState(int(slice.total), slice.page, pageSize);
    pagination->setVisible(slice.total > pageSize);
}

} // namespace

BankDepositsPage::BankDepositsPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("bankDepositsPage"), QStringLiteral("Bank Deposits"),
                   QStringLiteral("Group undeposited donations into bank deposits for reconciliation and "
                                  "future QuickBooks export."),
                   parent)
    , m_year(fiscalYear)
    , m_model(fiscalYear, Clock::today())
    , m_depositDate(initialDateWithTime(fiscalYear, Clock::now()))
{
    auto *yearBadge = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    yearBadge->setObjectName(QStringLiteral("fiscalYearBadge"));
    header()->addAction(yearBadge);

    addCardRow({
        {UndepositedCard, QStringLiteral("undepositedFundsCard"), QStringLiteral("Undeposited Funds"),
         QStringLiteral("savings"), colors::warning},
        {DepositedCard, QStringLiteral("depositedFundsCard"), QStringLiteral("Deposited Funds"),
         QStringLiteral("account_balance"), colors::success},
        {SelectedCard, QStringLiteral("selectedTotalCard"), QStringLiteral("Selected Total"),
         QStringLiteral("check_circle"), colors::accent},
        {CountCard, QStringLiteral("totalDepositsCard"), QStringLiteral("Total Deposits"),
         QStringLiteral("receipt_long"), QColor(0x25, 0x63, 0xEB)},
    });

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("bankDepositsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The cards follow the window's width; only the page scrolls, downwards.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("bankDepositsContent"));
    content->setStyleSheet(
        QStringLiteral("#bankDepositsContent { background: %1; }").arg(colors::pageBackground.name()));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(20);
    layout->addWidget(buildForm());
    layout->addWidget(buildUndepositedTable());
    layout->addWidget(buildCashExpensesTable());
    layout->addWidget(buildHistoryTable());
    layout->addStretch(1);
    scroll->setWidget(content);
    addContent(scroll, 1);

    subscribe();
    render();
}

BankDepositsPage::~BankDepositsPage()
{
    // Hiding the children during destruction re-lays the header out; this
    // page is no longer a page by then.
    disconnect(m_donationList->table()->horizontalHeader(), nullptr, this, nullptr);
    // Each table goes before the delegate that filters its events.
    m_donationList->table()->removeEventFilter(m_donationDelegate);
    m_expenseList->table()->removeEventFilter(m_expenseDelegate);
    m_historyList->table()->removeEventFilter(m_historyDelegate);
}

QWidget *BankDepositsPage::buildForm()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("depositForm"));
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *title = new QLabel(QStringLiteral("Create Bank Deposit"), form);
    title->setObjectName(QStringLiteral("depositFormTitle"));
    title->setFont(AppTheme::font(17, QFont::DemiBold));
    layout->addWidget(title);

    auto *fields = new QHBoxLayout;
    fields->setSpacing(16);
    m_dateEdit = new QDateEdit(form);
    m_dateEdit->setObjectName(QStringLiteral("depositDateField"));
    m_dateEdit->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDateRange(fiscalYearStart(m_year).date(), fiscalYearEnd(m_year).date());
    m_dateEdit->setDate(m_depositDate.date());
    const QString pickerTitle = QStringLiteral("Select deposit date for Fiscal Year %1").arg(m_year);
    m_dateEdit->setToolTip(pickerTitle);
    m_dateEdit->setAccessibleDescription(pickerTitle);
    m_dateEdit->setCalendarWidget(new TitledCalendar(pickerTitle, m_dateEdit));
    // The start of the day, not midnight: a day that begins with a
    // daylight-saving jump has no midnight, and an invalid time cannot be stored.
    connect(m_dateEdit, &QDateEdit::userDateChanged, this,
            [this](const QDate &date) { m_depositDate = date.startOfDay(); });
    fields->addWidget(new LabeledField(QStringLiteral("Deposit Date"), m_dateEdit, form), 2);

    m_bankAccount = new QLineEdit(form);
    m_bankAccount->setObjectName(QStringLiteral("bankAccountField"));
    m_bankAccount->setPlaceholderText(QStringLiteral("Bank of America Checking"));
    fields->addWidget(new LabeledField(QStringLiteral("Bank Account"), m_bankAccount, form), 3);

    m_description = new QLineEdit(form);
    m_description->setObjectName(QStringLiteral("depositDescriptionField"));
    m_description->setPlaceholderText(QStringLiteral("Sunday Service Deposit"));
    fields->addWidget(new LabeledField(QStringLiteral("Description"), m_description, form), 3);
    layout->addLayout(fields);

    auto *footer = new QHBoxLayout;
    m_selectionText = new QLabel(form);
    m_selectionText->setObjectName(QStringLiteral("selectionSummaryLabel"));
    m_selectionText->setFont(AppTheme::font(14, QFont::DemiBold));
    footer->addWidget(m_selectionText);
    m_hiddenSelectionText = lineLabel(QStringLiteral("hiddenSelectionLabel"), form);
    footer->addWidget(m_hiddenSelectionText);
    footer->addStretch(1);
    m_create = new BusyButton(QStringLiteral("Create Deposit"), form);
    m_create->setObjectName(QStringLiteral("createDepositButton"));
    m_create->setProperty("variant", QStringLiteral("primary"));
    m_create->setIdleText(QStringLiteral("Create Deposit"));
    connect(m_create, &QPushButton::clicked, this, &BankDepositsPage::createDeposit);
    connect(m_bankAccount, &QLineEdit::returnPressed, this, &BankDepositsPage::createDeposit);
    connect(m_description, &QLineEdit::returnPressed, this, &BankDepositsPage::createDeposit);
    footer->addWidget(m_create);
    layout->addLayout(footer);
    return new BaseCard(form, 24, this);
}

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

    auto *filters = new QHBoxLayout;
    filters->setSpacing(12);
    auto addDropdown = [&](const QString &caption, const char *name, int stretch = 2) {
        auto *dropdown = new AppDropdown(top);
        dropdown->setObjectName(QString::fromLatin1(name));
        // Five filters and a button share one line down to the smallest window.
        dropdown->setMinimumWidth(96);
        dropdown->setAccessibleName(caption);
        filters->addWidget(new LabeledField(caption, dropdown, top), stretch);
        return dropdown;
    };
    m_period = addDropdown(QStringLiteral("Period"), "periodFilter", 3);
    m_method = addDropdown(QStringLiteral("Method"), "methodFilter");
    m_fund = addDropdown(QStringLiteral("Fund"), "fundFilter");
    m_category = addDropdown(QStringLiteral("Category"), "categoryFilter");
    m_type = addDropdown(QStringLiteral("Type"), "typeFilter");
    m_period->setStringItems(sharedPeriodNames());
    // Not squeezed like the others: "All Fiscal Year" stays whole.
    m_period->setMinimumWidth(0);
    m_method->setStringItems({kAll, QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card"),
                              QStringLiteral("Online")});
    m_type->setStringItems({kAll, QStringLiteral("Individual"), QStringLiteral("Special Donation")});
    auto *clear = new QPushButton(QStringLiteral("Clear Filters"), top);
    clear->setObjectName(QStringLiteral("clearFiltersButton"));
    filters->addWidget(clear, 0, Qt::AlignBottom);
    topLayout->addLayout(filters);
    m_donationList->contentLayout()->insertWidget(1, top);

    connect(m_period, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setPeriod(v.toString());
        render();
    });
    connect(m_method, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setMethodFilter(v.toString());
        renderDonations();
    });
    connect(m_fund, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setFundFilter(v.toString());
        renderDonations();
    });
    connect(m_category, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setCategoryFilter(v.toString());
        renderDonations();
    });
    connect(m_type, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setTypeFilter(v.toString());
        renderDonations();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_model.clearFilters();
        render();
    });

    m_donationTable = new UndepositedDonationsTableModel(this);
    QTableView *table = m_donationList->table();
    table->setModel(m_donationTable);
    m_donationDelegate = new DepositTableDelegate(
        {{ToggleAction, QStringLiteral("check_box"), QStringLiteral("Select or unselect donation"),
          colors::accent, Qt::Key_Space}},
        UndepositedDonationsTableModel::BoxColumn, -1, ToggleAction, this);
    m_donationDelegate->attach(table);
    sizeColumnsByWeight(table, UndepositedDonationsTableModel::tableColumns());
    connect(m_donationDelegate, &RowActionsDelegate::actionTriggered, this,
            &BankDepositsPage::onDonationAction);

    // The select-all box sits in the header over the tick column.
    m_selectAll = new QCheckBox(table->horizontalHeader());
    m_selectAll->setObjectName(QStringLiteral("selectAllDonationsBox"));
    m_selectAll->setAccessibleName(QStringLiteral("Select all shown donations"));
    m_selectAll->setToolTip(QStringLiteral("Select all shown donations"));
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            &BankDepositsPage::placeSelectAllBox);
    connect(table->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            &BankDepositsPage::placeSelectAllBox);
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
        m_model.setAllShownSelected(checked);
        renderDonations();
    });
    // Tab reads the filters above the list before the list itself.
    setTabOrder(clear, table);
    setTabOrder(table, m_selectAll);

    m_donationPagination = addPagination(m_donationList, "undepositedPagination");
    connect(m_donationPagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setDonationPage(page);
        renderDonations();
    });
    return m_donationList;
}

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
    m_expenseList->contentLayout()->insertWidget(1, top);
    connect(m_clearExpenses, &QPushButton::clicked, this, [this] {
        m_model.clearExpenseSelection();
        renderExpenses();
        renderTotals();
    });

    m_expenseTable = new CashExpensesTableModel(this);
    QTableView *table = m_expenseList->table();
    table->setModel(m_expenseTable);
    m_expenseDelegate = new DepositTableDelegate(
        {{ToggleAction, QStringLiteral("check_box"), QStringLiteral("Select or unselect expense"),
          colors::accent, Qt::Key_Space}},
        CashExpensesTableModel::BoxColumn, -1, ToggleAction, this);
    m_expenseDelegate->attach(table);
    sizeColumnsByWeight(table, CashExpensesTableModel::tableColumns());
    connect(m_expenseDelegate, &RowActionsDelegate::actionTriggered, this,
            &BankDepositsPage::onExpenseAction);

    m_expensePagination = addPagination(m_expenseList, "cashExpensesPagination");
    connect(m_expensePagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setExpensePage(page);
        renderExpenses();
    });
    return m_expenseList;
}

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

    m_historyPagination = addPagination(m_historyList, "depositHistoryPagination");
    connect(m_historyPagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setHistoryPage(page);
        renderHistory();
    });
    return m_historyList;
}

void BankDepositsPage::subscribe()
{
    auto *categories = FundCategoryStore().watchCategories(this);
    categories->onDelivered(guarded(this, [this](const QList<Category> &rows) {
        m_model.setCategories(rows);
        renderDonations();
    }));
    categories->onFailed(guarded(this, [this](const QString &message) {
        m_donationList->showError(QStringLiteral("Could not load categories: %1").arg(message));
    }));
    auto *donations = DonationStore().watchUndepositedDonationsWithDonors(this, m_year);
    donations->onDelivered(guarded(this, [this](const QList<DonationWithDonor> &rows) {
        m_model.setDonations(rows);
        renderDonations();
    }));
    donations->onFailed(guarded(this, [this](const QString &message) {
        m_donationList->showError(QStringLiteral("Could not load donations: %1").arg(message));
    }));
    // Read again only when expenses or deposits change, not on every redraw.
    auto *expenses = DepositStore().watchAvailableCashExpensesForDeposit(this, m_year);
    expenses->onDelivered(guarded(this, [this](const QList<ExpenseWithFund> &rows) {
        m_model.setCashExpenses(rows);
        renderExpenses();
        renderTotals();
    }));
    expenses->onFailed(guarded(this, [this](const QString &message) {
        m_expenseList->showError(QStringLiteral("Could not load cash expenses: %1").arg(message));
    }));
    auto *deposits = DepositStore().watchBankDeposits(this, m_year);
    deposits->onDelivered(guarded(this, [this](const QList<BankDeposit> &rows) {
        m_model.setDeposits(rows);
        renderHistory();
        renderTotals();
    }));
    deposits->onFailed(guarded(this, [this](const QString &message) {
        m_historyList->showError(QStringLiteral("Could not load deposits: %1").arg(message));
    }));
    showLoadingUntilDelivered({categories, donations, expenses, deposits},
                              {m_donationList, m_expenseList, m_historyList});
}

void BankDepositsPage::render()
{
    renderDonations();
    renderExpenses();
    renderHistory();
}

void BankDepositsPage::renderDonations()
{
    const BankDepositsPageView &view = m_model.view();
    const DepositFilters &filters = m_model.filters();
    const auto refill = [](AppDropdown *dropdown, const QStringList &options, const QString &value) {
        const QStringList items = withAll(options);
        QStringList shown;
        for (const QVariant &item : dropdown->items())
            shown.append(item.toString());
        if (shown != items)
            dropdown->setStringItems(items);
        dropdown->setValue(value);
    };
    refill(m_fund, view.fundOptions, filters.fund);
    refill(m_category, view.categoryOptions, filters.category);
    m_method->setValue(filters.method);
    m_type->setValue(filters.type);
    m_period->setValue(filters.period);

    m_donationList->setRecordsText(view.donationsRecordsText);
    m_donationSummary->setText(view.donationsSummary);
    m_selectAll->setChecked(view.allShownSelected);
    m_selectAll->setEnabled(view.donationPage.total > 0);
    m_donationTable->setRows(view.donationRows);
    const bool empty = view.donationPage.total == 0;
    if (!m_donationList->isShowingError())
        m_donationList->showRows(empty);
    fitTable(m_donationList->table(), int(view.donationRows->size()), 10);
    showPagination(m_donationPagination, view.donationPage, BankDepositsPageView::kDonationPageSize);
    placeSelectAllBox();
    renderTotals();
}

void BankDepositsPage::renderExpenses()
{
    const BankDepositsPageView &view = m_model.view();
    m_expenseList->setRecordsText(view.expensesRecordsText);
    m_expenseTable->setRows(view.expenseRows);
    if (!m_expenseList->isShowingError())
        m_expenseList->showRows(view.expensePage.total == 0);
    fitTable(m_expenseList->table(), int(view.expenseRows->size()), 6);
    showPagination(m_expensePagination, view.expensePage, BankDepositsPageView::kExpensePageSize);
}

void BankDepositsPage::renderHistory()
{
    const BankDepositsPageView &view = m_model.view();
    if (auto *title = m_historyList->findChild<QLabel *>(QStringLiteral("depositListTitle")))
        title->setText(view.historyTitle);
    m_historyList->setRecordsText(view.historyRecordsText);
    m_historyTable->setRows(view.historyRows);
    if (!m_historyList->isShowingError())
        m_historyList->showRows(view.historyPage.total == 0);
    fitTable(m_historyList->table(), int(view.historyRows->size()), 8);
    showPagination(m_historyPagination, view.historyPage, BankDepositsPageView::kHistoryPageSize);
}

void BankDepositsPage::renderTotals()
{
    const BankDepositsPageView &view = m_model.view();
    if (StatCardRow *cards = cardRow()) {
        cards->setValue(UndepositedCard, formatMoney(fromCents(view.undepositedCents)));
        cards->setValue(DepositedCard, formatMoney(fromCents(view.depositedCents)));
        cards->setValue(SelectedCard, formatMoney(fromCents(view.selectedCents)));
        cards->setValue(CountCard, QString::number(view.depositCount));
    }
    m_selectionText->setText(view.selectionText);
    m_hiddenSelectionText->setText(view.hiddenSelectionText);
    m_hiddenSelectionText->setVisible(!view.hiddenSelectionText.isEmpty());
    m_expenseSummary->setText(view.expensesSummary);
    m_shortfall->setVisible(view.expensesExceedCash);
    m_clearExpenses->setVisible(view.selectedExpenseCount > 0);
}

void BankDepositsPage::placeSelectAllBox()
{
    QHeaderView *header = m_donationList->table()->horizontalHeader();
    const QSize size = m_selectAll->sizeHint();
    m_selectAll->resize(size);
    m_selectAll->move(header->sectionViewportPosition(UndepositedDonationsTableModel::BoxColumn) +
                          RowActionsDelegate::kCellPadding,
                      (header->height() - size.height()) / 2);
}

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
    renderTotals();
}

void BankDepositsPage::onHistoryAction(int row, int action)
{
    if (row < 0 || row >= m_model.view().pageDeposits.size())
        return;
    const BankDeposit deposit = m_model.view().pageDeposits.at(row);
    if (action == ViewAction)
        viewDeposit(deposit);
    else if (action == DeleteAction)
        requestDelete(deposit);
}

} // namespace qf
