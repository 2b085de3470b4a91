/*
 * Builds a scrolling page that gathers one fiscal year's undeposited donations into a bank
 * deposit, and keeps it current from live readings of the stores. The constructor lays out the
 * cards, the form and the three lists, then subscribes; a delivery goes into m_model first, and a
 * render method then copies the model's view into the widgets. Ticks, filters and page changes
 * take the same path, so the widgets hold no selection of their own. The widgets have to exist
 * before subscribe() and render() run, because the render methods use their pointers unchecked.
 */
#include "ui/pages/deposits/bank_deposits_page.h"

#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/fiscal_dates.h"
#include "base/format/money_format.h"
#include "base/time/clock.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/list_card.h"
#include "ui/kit/live_list.h"
#include "ui/kit/page_header.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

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
        // The title goes into the calendar's own layout, above the month. The cast covers a layout
        // of another kind: the title is then not inserted, instead of a null pointer being used.
        if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
            column->insertWidget(0, m_title);
    }

    // Both hints are enlarged, so neither the preferred nor the smallest size of the popup leaves
    // the title out.
    QSize sizeHint() const override { return withTitle(QCalendarWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return withTitle(QCalendarWidget::minimumSizeHint()); }

private:
    // Takes the larger width but adds the heights, as the title stands above the month. A 300 x
    // 200 calendar with a 340 x 36 title gives 340 x 236.
    QSize withTitle(QSize size) const
    {
        const QSize title = m_title->sizeHint();
        return {std::max(size.width(), title.width()), size.height() + title.height()};
    }

    QLabel *m_title;
};

} // namespace

// The year is fixed for the life of the page: the badge, the date range, the model and the store
// readings all take this one value. m_depositDate starts with a time of day, not just a date, and
// buildForm() reads it, so it is set before the body runs.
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

    // The Card values are the keys by which renderTotals() finds each card again; the amounts are
    // filled in there.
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
    // Without this the content would keep its own size instead of following the width of the
    // window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The cards follow the window's width; only the page scrolls, downwards.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("bankDepositsContent"));
    // The selector names this one widget. A bare background rule would also apply to the cards and
    // fields inside it.
    content->setStyleSheet(
        QStringLiteral("#bankDepositsContent { background: %1; }").arg(colors::pageBackground.name()));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(20);
    // Each build method also sets the member pointers that rendering uses, so all four must have
    // run before render(). Their order here is the order on the screen.
    layout->addWidget(buildForm());
    layout->addWidget(buildUndepositedTable());
    layout->addWidget(buildCashExpensesTable());
    layout->addWidget(buildHistoryTable());
    // The stretch takes up spare height, so short lists stay together at the top.
    layout->addStretch(1);
    scroll->setWidget(content);
    addContent(scroll, 1);

    subscribe();
    // Draws the model as it stands, so that texts, filter options and table heights are set before
    // the first delivery arrives.
    render();
}

// The child widgets are deleted by the base destructor, before QObject drops the remaining
// connections. Until then the header's signals would still call placeSelectAllBox(), which reads
// members of this class.
BankDepositsPage::~BankDepositsPage()
{
    // Hiding the children during destruction re-lays the header out; this
    // page is no longer a page by then.
    disconnect(m_donationList->table()->horizontalHeader(), nullptr, this, nullptr);
}

// Reads m_year and m_depositDate, and sets the form pointers that setCreating(), depositCreated()
// and renderTotals() use later.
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
    // The field takes only days of the fiscal year, first and last included, whether typed or
    // picked.
    m_dateEdit->setDateRange(fiscalYearStart(m_year).date(), fiscalYearEnd(m_year).date());
    // Set before userDateChanged is connected below. That signal also fires for changes made in
    // code, and its handler would replace the time of day in m_depositDate with the start of the
    // day.
    m_dateEdit->setDate(m_depositDate.date());
    const QString pickerTitle = QStringLiteral("Select deposit date for Fiscal Year %1").arg(m_year);
    m_dateEdit->setToolTip(pickerTitle);
    m_dateEdit->setAccessibleDescription(pickerTitle);
    // Must come after setCalendarPopup(true): Qt ignores a calendar widget that is handed over
    // while the popup is off.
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
    // Enter in either text field does the same as the button. No check is needed here, since
    // createDeposit() returns at once while a deposit is being created.
    connect(m_bankAccount, &QLineEdit::returnPressed, this, &BankDepositsPage::createDeposit);
    connect(m_description, &QLineEdit::returnPressed, this, &BankDepositsPage::createDeposit);
    footer->addWidget(m_create);
    layout->addLayout(footer);
    return new BaseCard(form, 24, this);
}

void BankDepositsPage::subscribe()
{
    // Categories have no list of their own, so a failure to load them is told on the donation
    // list, which carries the category filter.
    auto *categories =
        feedList(FundCategoryStore().watchCategories(this), m_donationList,
                 QStringLiteral("Could not load categories"), [this](const QList<Category> &rows) {
                     m_model.setCategories(rows);
                     renderDonations();
                 });
    // No renderTotals() call is needed for donations or categories: renderDonations() ends with
    // one.
    auto *donations =
        feedList(DonationStore().watchUndepositedDonationsWithDonors(this, m_year), m_donationList,
                 QStringLiteral("Could not load donations"), [this](const QList<DonationWithDonor> &rows) {
                     m_model.setDonations(rows);
                     renderDonations();
                 });
    // Read again only when expenses or deposits change, not on every redraw.
    auto *expenses =
        feedList(DepositStore().watchAvailableCashExpensesForDeposit(this, m_year), m_expenseList,
                 QStringLiteral("Could not load cash expenses"), [this](const QList<ExpenseWithFund> &rows) {
                     m_model.setCashExpenses(rows);
                     renderExpenses();
                     // renderExpenses() draws only the list. The expense summary, the shortfall
                     // strip and the Clear button belong to renderTotals(), so it has to follow.
                     renderTotals();
                 });
    auto *deposits =
        feedList(DepositStore().watchBankDeposits(this, m_year), m_historyList,
                 QStringLiteral("Could not load deposits"), [this](const QList<BankDeposit> &rows) {
                     m_model.setDeposits(rows);
                     renderHistory();
                     // The deposited amount and the number of deposits on the cards change with
                     // this delivery too.
                     renderTotals();
                 });
    // Four readings stand against three lists, because the donation list draws on both the
    // donations and the categories.
    showLoadingUntilDelivered({categories, donations, expenses, deposits},
                              {m_donationList, m_expenseList, m_historyList});
}

// Redraws the whole page after a change that can touch every list, such as a new filter or a
// stored deposit. The totals are covered by renderDonations().
void BankDepositsPage::render()
{
    renderDonations();
    renderExpenses();
    renderHistory();
}

// Draws the figures that depend on more than one list. Call it after any change of a selection, of
// the expenses or of the deposits, unless renderDonations() runs anyway.
void BankDepositsPage::renderTotals()
{
    const BankDepositsPageView &view = m_model.view();
    if (StatCardRow *cards = cardRow()) {
        // The view keeps amounts in whole cents and they are converted only for display: 12345
        // cents is shown as the amount 123.45.
        cards->setValue(UndepositedCard, formatMoney(fromCents(view.undepositedCents)));
        cards->setValue(DepositedCard, formatMoney(fromCents(view.depositedCents)));
        cards->setValue(SelectedCard, formatMoney(fromCents(view.selectedCents)));
        cards->setValue(CountCard, QString::number(view.depositCount));
    }
    m_selectionText->setText(view.selectionText);
    m_hiddenSelectionText->setText(view.hiddenSelectionText);
    // Hidden when there is nothing to tell, so that the empty label takes no room in the footer.
    m_hiddenSelectionText->setVisible(!view.hiddenSelectionText.isEmpty());
    m_expenseSummary->setText(view.expensesSummary);
    m_shortfall->setVisible(view.expensesExceedCash);
    m_clearExpenses->setVisible(view.selectedExpenseCount > 0);
}

} // namespace qf
