/*
 * Builds the dashboard's widgets once, in the constructor, and from then on refreshes them in
 * place. Deliveries from the live figures query and the minute timer feed the model, and render()
 * copies the model's finished view into the widgets. The budget card stands outside that path: it
 * has its own query and writes its tiles directly. Everything below the four top cards stays
 * hidden until the first figures arrive. render() reaches nearly every widget through its member
 * pointer, so it may run only after they have all been created.
 */
#include "ui/pages/dashboard/dashboard_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "base/time/clock.h"
#include "data/backups/automatic_backups.h"
#include "data/state/fiscal_year_controller.h"
#include "data/stores/budget_store.h"
#include "data/stores/dashboard_store.h"
#include "documents/letterhead/organization_profile.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/stat_card_row.h"
#include "ui/kit/wrap_row_layout.h"
#include "ui/pages/dashboard/dashboard_cards.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace qf {
namespace {

const QColor kBlue{0x25, 0x63, 0xEB};
const QColor kViolet{0x7C, 0x3A, 0xED};
const QColor kAmber{0xF5, 0x9E, 0x0B};
// A pale grey-blue for the earlier year's bars, which stand beside the accent-coloured ones of the
// page's own year.
const QColor kPreviousYear{0xCB, 0xD5, 0xE1};

// Appends an empty wrapping row to the given layout, which takes ownership of it. The returned
// pointer is only for adding cards to the row.
WrapRowLayout *cardLine(QVBoxLayout *into)
{
    auto *line = new WrapRowLayout;
    line->setSpacing(20);
    into->addLayout(line);
    return line;
}

// Gives "Jan" to "Dec" in US English whatever the system locale is, like the rest of the page's
// text. The order matches the monthly arrays, where index 0 is January.
QStringList monthNames()
{
    QStringList names;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        names << english.monthName(month, QLocale::ShortFormat);
    return names;
}

// The chart takes a QList, while the model keeps fixed arrays of twelve months. The order is kept,
// so each value stays under its month's name.
QList<double> toList(const std::array<double, 12> &values)
{
    return QList<double>(values.begin(), values.end());
}

} // namespace

// A page serves one fiscal year for its whole life, because the year is written into titles, empty
// texts and both queries here. The model is initialised before the body runs, as buildHeader()
// already reads its view.
DashboardPage::DashboardPage(int fiscalYear, QWidget *parent)
    : QWidget(parent)
    , m_model(fiscalYear, Clock::now())
{
    setObjectName(QStringLiteral("dashboardPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    // Only the content scrolls: the area itself is no Tab stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Lets the content follow the width of the viewport. With the horizontal scroll bar switched
    // off, content that kept a wider size of its own would be cut off with no way to reach it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("dashboardContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 28, 32, 32);
    layout->setSpacing(20);
    scroll->setWidget(content);

    const QString year = QString::number(fiscalYear);
    layout->addWidget(buildHeader(content));
    layout->addWidget(buildAutomaticBackupNotice(content));

    // The Card values given here are the handles that setNote() below and setValue() in render()
    // use to address a card. These four sit outside m_details, so they are on screen even while
    // the figures load.
    m_cards = new StatCardRow(
        {{LifetimeCard, QStringLiteral("lifetimeGivingCard"), QStringLiteral("Lifetime Giving"),
          QStringLiteral("savings"), colors::accent},
         {YearGivingCard, QStringLiteral("yearGivingCard"), QStringLiteral("Giving %1").arg(year),
          QStringLiteral("volunteer_activism"), colors::success},
         {YearExpensesCard, QStringLiteral("yearExpensesCard"), QStringLiteral("Expenses %1").arg(year),
          QStringLiteral("payments"), colors::warning},
         {NetBalanceCard, QStringLiteral("netBalanceCard"), QStringLiteral("Net Balance"),
          QStringLiteral("account_balance"), kBlue}},
        content);
    m_cards->setNote(LifetimeCard, QStringLiteral("All years"));
    m_cards->setNote(YearGivingCard, QStringLiteral("Selected year"));
    m_cards->setNote(YearExpensesCard, QStringLiteral("Money out"));
    m_cards->setNote(NetBalanceCard, QStringLiteral("Giving minus expenses"));
    layout->addWidget(m_cards);

    // Until the figures arrive one loading state stands for every card
    // below: "No funds yet" or "No Negative Funds" would be claims.
    m_loadingState = new LoadingState(content);
    m_loadingState->setObjectName(QStringLiteral("dashboardLoadingState"));
    layout->addWidget(m_loadingState);
    m_loadError = new EmptyState(QStringLiteral("error_outline"), QString(), QString(), content);
    m_loadError->setObjectName(QStringLiteral("dashboardErrorState"));
    m_loadError->hide();
    layout->addWidget(m_loadError);
    // Holds everything from the charts down, so that one hide() or show() switches all of it at
    // once between the loading or error state and the real figures.
    m_details = new QWidget(content);
    m_details->setObjectName(QStringLiteral("dashboardDetails"));
    m_details->hide();
    layout->addWidget(m_details);
    // Takes up the spare height, so that the cards and the loading state stay at the top while
    // m_details is hidden.
    layout->addStretch(1);
    // From here on `layout` means the layout inside m_details, no longer that of the scrolled
    // content. Cards added directly to it are moved under m_details, although they are created
    // with `content` as their parent, and so they are hidden and shown with it.
    layout = new QVBoxLayout(m_details);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);

    WrapRowLayout *charts = cardLine(layout);
    // The chart compares two years, so its empty text names both: for 2024 it reads "No giving
    // recorded for 2024 or 2023."
    m_givingChart = new ChartCard(
        QStringLiteral("givingByMonthChart"), QStringLiteral("Giving by Month %1").arg(year),
        QStringLiteral("No giving recorded for %1 or %2.").arg(year).arg(fiscalYear - 1), content);
    m_fundChart = new ChartCard(QStringLiteral("fundBalancesChart"), QStringLiteral("Fund Balances"),
                                QStringLiteral("No funds yet."), content);
    charts->addWidget(m_givingChart, 3);
    charts->addWidget(m_fundChart, 2);

    // The first string of each tile is the key by which render() fills it. The two places must use
    // the same spelling, so rename a key in both.
    m_banking = new DashboardMetricsCard(
        QStringLiteral("bankingOverviewCard"), QStringLiteral("Banking Overview"),
        {{QStringLiteral("depositedAmount"), QStringLiteral("Deposited Amount"),
          QStringLiteral("account_balance"), colors::success},
         {QStringLiteral("depositCount"), QStringLiteral("Total Deposits"), QStringLiteral("receipt_long"),
          kBlue},
         {QStringLiteral("undepositedAmount"), QStringLiteral("Undeposited Amount"),
          QStringLiteral("pending_actions"), colors::warning},
         {QStringLiteral("undepositedCount"), QStringLiteral("Undeposited Donations"),
          QStringLiteral("volunteer_activism"), kViolet}},
        4, content);
    layout->addWidget(m_banking);

    // The year so far against the approved budget's months so far (the
    // whole year once it is over).
    auto *budget = new DashboardMetricsCard(
        QStringLiteral("budgetCard"), QStringLiteral("Budget %1 \u00B7 Year to Date").arg(year),
        {{QStringLiteral("incomeActual"), QStringLiteral("Income"), QStringLiteral("trending_up"),
          colors::success},
         {QStringLiteral("incomeBudget"), QStringLiteral("Income Budget"), QStringLiteral("savings"),
          colors::accent},
         {QStringLiteral("expenseActual"), QStringLiteral("Expenses"), QStringLiteral("trending_down"),
          colors::error},
         {QStringLiteral("expenseBudget"), QStringLiteral("Expense Budget"), QStringLiteral("savings"),
          colors::warning}},
        4, content);
    layout->addWidget(budget);
    // This query is separate from the page's main figures and passes neither through the model nor
    // through render(). Its delivery may come first: the card is then filled while still hidden
    // inside m_details, and is seen once the main figures arrive.
    BudgetStore()
        .watchBudgetActual(this, fiscalYear)
        ->onDelivered([budget, fiscalYear](const BudgetActual &figures) {
            const QDate today = Clock::today();
            // Picks the last month to count. With today in May 2025, the 2025 page counts 5
            // months, the 2024 page all 12, and the 2026 page, whose year has not begun, counts
            // January alone. The clock is read anew at each delivery.
            const int month =
                today.year() == fiscalYear ? today.month() : (today.year() > fiscalYear ? 12 : 1);
            const BudgetReport report = budgetReport(figures, month);
            // The report holds whole cents as integers, so they are converted to an amount before
            // formatting.
            const auto money = [](qint64 cents) { return formatMoney(fromCents(cents)); };
            budget->setValue(QStringLiteral("incomeActual"), money(report.incomeYearToDate.actual));
            budget->setValue(QStringLiteral("incomeBudget"), money(report.incomeYearToDate.budget));
            budget->setValue(QStringLiteral("expenseActual"), money(report.expenseYearToDate.actual));
            budget->setValue(QStringLiteral("expenseBudget"), money(report.expenseYearToDate.budget));
        });

    WrapRowLayout *overviewLine = cardLine(layout);
    m_overview = new DashboardMetricsCard(
        QStringLiteral("financialOverviewCard"), QStringLiteral("Financial Overview %1").arg(year),
        {{QStringLiteral("totalCollected"), QStringLiteral("Total Collected"), QStringLiteral("trending_up"),
          colors::success},
         {QStringLiteral("totalExpenses"), QStringLiteral("Total Expenses"), QStringLiteral("trending_down"),
          colors::error},
         {QStringLiteral("netBalance"), QStringLiteral("Net Balance"), QStringLiteral("balance"), kBlue},
         {QStringLiteral("thisMonth"), QStringLiteral("This Month"), QStringLiteral("calendar_month"),
          colors::accent},
         {QStringLiteral("averageGift"), QStringLiteral("Average Gift"), QStringLiteral("functions"),
          kViolet},
         {QStringLiteral("largestGift"), QStringLiteral("Largest Gift"), QStringLiteral("star"), kAmber}},
        3, content);
    m_donors = new DashboardMetricsCard(
        QStringLiteral("donorHealthCard"), QStringLiteral("Donor Health"),
        {{QStringLiteral("totalDonors"), QStringLiteral("Total Donors"), QStringLiteral("people"), kBlue},
         {QStringLiteral("activeDonors"), QStringLiteral("Active Donors"), QStringLiteral("how_to_reg"),
          colors::success},
         {QStringLiteral("inactiveDonors"), QStringLiteral("Inactive Donors"), QStringLiteral("person_off"),
          colors::textSecondary}},
        1, content);
    m_alerts = new DashboardEntriesCard(QStringLiteral("fundAlertsCard"), QStringLiteral("Fund Alerts"), {},
                                        colors::error, content);
    // Having no alerts is good news, so this line has its own success colour instead of the card's
    // error tint.
    m_alerts->setEmptyEntry(
        {QStringLiteral("check_circle"), QStringLiteral("No Negative Funds"), QStringLiteral("OK")},
        colors::success);
    overviewLine->addWidget(m_overview, 2);
    overviewLine->addWidget(m_donors, 1);
    overviewLine->addWidget(m_alerts, 1);

    WrapRowLayout *breakdowns = cardLine(layout);
    // The breakdown cards here and in the next row differ only in title, empty text and tint. How
    // many lines they list is decided in the model, not in the card.
    m_topFunds =
        new DashboardEntriesCard(QStringLiteral("topFundsCard"), QStringLiteral("Top Funds %1").arg(year),
                                 QStringLiteral("No fund data for this year."), colors::accent, content);
    m_expenseFunds = new DashboardEntriesCard(
        QStringLiteral("expenseFundsCard"), QStringLiteral("Expense Funds %1").arg(year),
        QStringLiteral("No expense fund data for this year."), colors::warning, content);
    m_expenseCategories = new DashboardEntriesCard(
        QStringLiteral("expenseCategoriesCard"), QStringLiteral("Expense Categories %1").arg(year),
        QStringLiteral("No expense category data for this year."), colors::error, content);
    breakdowns->addWidget(m_topFunds, 1);
    breakdowns->addWidget(m_expenseFunds, 1);
    breakdowns->addWidget(m_expenseCategories, 1);

    WrapRowLayout *categories = cardLine(layout);
    m_topCategories = new DashboardEntriesCard(
        QStringLiteral("topCategoriesCard"), QStringLiteral("Top Categories %1").arg(year),
        QStringLiteral("No category data for this year."), kViolet, content);
    m_methods =
        new DashboardEntriesCard(QStringLiteral("paymentMethodsCard"), QStringLiteral("Payment Methods"),
                                 QStringLiteral("No payment method data for this year."), kBlue, content);
    categories->addWidget(m_topCategories, 1);
    categories->addWidget(m_methods, 1);

    WrapRowLayout *lists = cardLine(layout);
    m_recentDonations = new DashboardActivityCard(
        QStringLiteral("recentDonationsCard"), QStringLiteral("Recent Donations %1").arg(year),
        QStringLiteral("No recent donations for this year."), colors::accent, content);
    m_recentExpenses = new DashboardActivityCard(
        QStringLiteral("recentExpensesCard"), QStringLiteral("Recent Expenses %1").arg(year),
        QStringLiteral("No recent expenses for this year."), colors::warning, content);
    lists->addWidget(m_recentDonations, 1);
    lists->addWidget(m_recentExpenses, 1);

    m_largestDonations = new DashboardActivityCard(
        QStringLiteral("largestDonationsCard"), QStringLiteral("Largest Donations %1").arg(year),
        QStringLiteral("No donation records for this year."), kAmber, content);
    layout->addWidget(m_largestDonations);
    layout->addStretch(1);

    // The handlers below can run many times, since the query delivers again when its figures
    // change. They therefore update existing widgets and create none.
    m_figures = DashboardStore().watchFigures(this, fiscalYear);
    m_figures->onDelivered(guarded(this, [this](const DashboardFigures &figures) {
        // The clock goes in before render() so that new figures are judged by the current date.
        // After midnight on the last day of a month, "This Month" must already point at the new
        // month.
        m_model.setNow(Clock::now());
        m_model.setFigures(figures);
        render();
        // True until the first delivery. isHidden() reports the explicit hide() above, not whether
        // the page is on screen, so the switch also works for a page not yet shown. Testing the
        // widget instead of m_waiting lets a delivery after a failed start clear the error and
        // bring up the details, as m_waiting is already false by then.
        if (m_details->isHidden()) {
            m_waiting = false;
            m_cards->setLoading(false);
            m_loadingState->hide();
            m_loadError->hide();
            m_details->show();
        }
    }));
    m_figures->onFailed(guarded(this, [this](const QString &message) {
        const QString text = QStringLiteral("Could not load the dashboard: %1").arg(message);
        // Shown for every failure. If figures were delivered earlier they stay in place, and this
        // message is the only sign that the refresh failed.
        PageMessageBar::showMessage(this, text);
        // Only a failure before any delivery gets here, and only the first one, because the flag
        // is cleared at once. Later failures leave the error state as it is and use the message
        // bar alone.
        if (m_waiting) {
            // Without one delivery there are no figures to show, only the reason.
            m_waiting = false;
            m_loadingState->hide();
            m_loadError->setTitle(text);
            m_loadError->show();
        }
    }));
    // The render() at the end of the setup gives these visible cards values from figures that have
    // not been delivered yet. The loading mark keeps them from passing for real totals until the
    // first delivery removes it.
    m_cards->setLoading(true);

    // Read once, off the UI thread; a missing or broken file keeps the default.
    runInBackground([] {
        // Only the name is wanted, so the logo is left out of the load. The function captures
        // nothing and so cannot touch the page from the background thread.
        return OrganizationProfile::load(OrganizationProfile::Logo::Skip).details.organizationName;
    }).then(uiContext(), guarded(this, [this](const QString &name) {
                // The model ignores a blank name, so the label is set from the view and not from
                // `name`: it then shows either the new name or the one it had. No other widget
                // uses the name, so a full render() is not needed.
                m_model.setOrganizationName(name);
                m_organization->setText(m_model.view().organizationName);
            }));
    // Fills the greeting, the organization's name and the year selector at once, without waiting
    // for the database.
    render();

    // An open dashboard outlives the hour and the month it was built in.
    m_clockTick = new QTimer(this);
    // Each timeout starts the next wait itself, with a length worked out afresh from the clock. A
    // repeating 60-second timer would keep its first offset and could drift away from the start of
    // the minute.
    m_clockTick->setSingleShot(true);
    connect(m_clockTick, &QTimer::timeout, this, [this] {
        // Nothing is fetched here: the figures last delivered are only evaluated again for the new
        // time. At 12:00 "Good Morning" becomes "Good Afternoon", and at a month's end "This
        // Month" moves to the next bar.
        m_model.setNow(Clock::now());
        render();
        scheduleClockTick();
    });
    scheduleClockTick();
}

// At 10:15:45 the wait is 15 * 1000 + 200 = 15200 ms, and at 10:15:00 it is 60200 ms. Seconds run
// from 0 to 59, so the wait is at least 1200 ms and the timer cannot spin.
void DashboardPage::scheduleClockTick()
{
    // The clock is read in whole seconds; a little past the minute's start
    // is always inside the new minute.
    m_clockTick->start((60 - Clock::now().time().second()) * 1000 + 200);
}

// Creates the greeting and the name labels empty, as the first render() fills them. The year line
// is set here for good, because the page's year does not change.
QWidget *DashboardPage::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("dashboardHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_greeting = new QLabel(header);
    m_greeting->setObjectName(QStringLiteral("greetingLabel"));
    m_greeting->setProperty("role", QStringLiteral("subtitle"));
    m_greeting->setFont(AppTheme::font(16, QFont::Medium));
    m_organization = new QLabel(header);
    m_organization->setObjectName(QStringLiteral("organizationNameLabel"));
    // The name is typed by users. Without this, QLabel could take a name with markup in it for
    // rich text instead of showing it as written.
    m_organization->setTextFormat(Qt::PlainText);
    m_organization->setFont(AppTheme::font(30, QFont::Bold));
    auto *yearLine = new QLabel(m_model.view().yearLine, header);
    yearLine->setObjectName(QStringLiteral("dashboardYearLine"));
    yearLine->setProperty("role", QStringLiteral("subtitle"));
    texts->addWidget(m_greeting);
    texts->addWidget(m_organization);
    texts->addWidget(yearLine);
    // The texts take all the spare width, which keeps the selector at the right edge.
    row->addLayout(texts, 1);

    m_years = new AppDropdown(header);
    m_years->setObjectName(QStringLiteral("fiscalYearSelector"));
    m_years->setAccessibleName(QStringLiteral("Fiscal Year"));
    m_years->setMinimumWidth(140);
    auto *field = new LabeledField(QStringLiteral("Fiscal Year"), m_years, header);
    row->addWidget(field, 0, Qt::AlignBottom);
    // The value is one of the years render() put into the list, so toInt() gives it back
    // unchanged. The page's own model is left alone.
    connect(m_years, &AppDropdown::changed, this, [](const QVariant &value) {
        // The shell rebuilds every page, this one included, for the new year.
        FiscalYearController::instance().setYear(value.toInt());
    });
    return header;
}

// Keeps the label in step with the shared backup status: once right away, for a result that came
// in before this page was built, and then on every change.
QWidget *DashboardPage::buildAutomaticBackupNotice(QWidget *parent)
{
    // The first page after sign-in, where the daily backup starts: a failed
    // one must not go unseen until someone opens the Backups page.
    m_automaticBackupNotice = new QLabel(parent);
    m_automaticBackupNotice->setObjectName(QStringLiteral("automaticBackupFailure"));
    m_automaticBackupNotice->setTextFormat(Qt::PlainText);
    m_automaticBackupNotice->setWordWrap(true);
    m_automaticBackupNotice->setStyleSheet(
        QStringLiteral("background: #FEF2F2; border: 1px solid #FCA5A5; border-radius: 8px; padding: 8px; "
                       "color: %1; font-weight: 600;")
            .arg(colors::error.name()));
    markAsAlert(m_automaticBackupNotice);
    auto show = [this] {
        const QString notice = AutomaticBackupStatus::instance().notice();
        m_automaticBackupNotice->setText(notice);
        m_automaticBackupNotice->setAccessibleName(notice);
        // An empty notice means there is nothing to report, and the label then takes no room in
        // the layout.
        m_automaticBackupNotice->setVisible(!notice.isEmpty());
        // Announced only when the page is on screen. During construction it is not visible yet, so
        // the first call below sets the text silently.
        if (!notice.isEmpty() && isVisible())
            announceAlert(m_automaticBackupNotice);
    };
    // The status object is shared, while pages are replaced when the year changes. With the page
    // as context, Qt drops the connection when the page is destroyed, so the lambda never runs on
    // a dead one.
    connect(&AutomaticBackupStatus::instance(), &AutomaticBackupStatus::changed, this, show);
    // This calls the lambda above, which hides QWidget::show() inside this method.
    show();
    return m_automaticBackupNotice;
}

// Copies the whole view into the widgets, whichever part changed. It keeps no state of its own, so
// the constructor, each delivery and each clock tick can call it freely, even before any figures
// are there.
void DashboardPage::render()
{
    const DashboardView &v = m_model.view();
    m_greeting->setText(v.greeting + QLatin1Char(','));
    m_organization->setText(v.organizationName);

    QVariantList years;
    for (int year : v.yearOptions)
        years << year;
    // render() runs at least once a minute, while the years change only with the calendar year or
    // the recorded range. The list is therefore replaced only when it differs.
    if (m_years->items() != years)
        m_years->setItems(years, [](const QVariant &year) { return QString::number(year.toInt()); });
    // Set after the items, so that the shown year is already in the list when it is selected.
    m_years->setValue(v.shownYear);

    m_cards->setValue(LifetimeCard, v.lifetimeGiving);
    m_cards->setValue(YearGivingCard, v.yearGiving);
    m_cards->setValue(YearExpensesCard, v.yearExpenses);
    m_cards->setValue(NetBalanceCard, v.netBalance);

    m_banking->setValue(QStringLiteral("depositedAmount"), v.depositedAmount);
    m_banking->setValue(QStringLiteral("depositCount"), v.depositCount);
    m_banking->setValue(QStringLiteral("undepositedAmount"), v.undepositedAmount);
    m_banking->setValue(QStringLiteral("undepositedCount"), v.undepositedCount);
    // The three totals here are the same strings as in the top cards, so the two places cannot
    // disagree.
    m_overview->setValue(QStringLiteral("totalCollected"), v.yearGiving);
    m_overview->setValue(QStringLiteral("totalExpenses"), v.yearExpenses);
    m_overview->setValue(QStringLiteral("netBalance"), v.netBalance);
    m_overview->setValue(QStringLiteral("thisMonth"), v.thisMonth);
    m_overview->setValue(QStringLiteral("averageGift"), v.averageGift);
    m_overview->setValue(QStringLiteral("largestGift"), v.largestGift);
    m_donors->setValue(QStringLiteral("totalDonors"), v.totalDonors);
    m_donors->setValue(QStringLiteral("activeDonors"), v.activeDonors);
    m_donors->setValue(QStringLiteral("inactiveDonors"), v.inactiveDonors);

    // Only the alerts pass a colour for their figures. The other lists leave it at the default.
    m_alerts->setEntries(v.fundAlerts, colors::error);
    m_topFunds->setEntries(v.topFunds);
    m_expenseFunds->setEntries(v.expenseFunds);
    m_expenseCategories->setEntries(v.expenseCategories);
    m_topCategories->setEntries(v.topCategories);
    m_methods->setEntries(v.paymentMethods);
    m_recentDonations->setRows(v.recentDonations);
    m_recentExpenses->setRows(v.recentExpenses);
    m_largestDonations->setRows(v.largestDonations);

    const int year = m_model.year();
    // Draws two series over the same twelve months, the page's year first. The last argument marks
    // the chart as empty, and hasGiving covers both years, so giving in the previous year alone is
    // enough to draw it.
    m_givingChart->setBars(monthNames(),
                           {{QString::number(year), colors::accent, toList(v.givingByMonth)},
                            {QString::number(year - 1), kPreviousYear, toList(v.previousYearGivingByMonth)}},
                           !v.hasGiving);
    // Names and balances are parallel lists: the same index must mean the same fund, so both are
    // filled in one loop.
    QStringList funds;
    QList<double> balances;
    for (const DashboardFundBar &bar : v.fundBars) {
        funds << bar.name;
        balances << bar.balance;
    }
    // There is one series, so it needs no name. The chart counts as empty only when there are no
    // funds at all; funds that all stand at zero are still listed.
    m_fundChart->setBars(funds, {{QString(), kBlue, balances}}, funds.isEmpty(),
                         ChartCard::Orientation::Horizontal);
}

} // namespace qf
