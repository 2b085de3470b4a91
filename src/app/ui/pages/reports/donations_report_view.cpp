/*
 * Shows the donation report and passes user input to its model. Store deliveries, filter widgets
 * and the pager all follow one path: call a setter on m_model, then render(), which copies the
 * model's view and filters back into the widgets. Widgets therefore hold no report state of their
 * own, and a filter the model has corrected shows its corrected value. Exports read the same view,
 * but take all the filtered donations rather than the page on display.
 */
#include "ui/pages/reports/donations_report_view.h"

#include "base/async/ui_continuation.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donation_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/app_pagination.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/chart_card.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/export_bar.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace qf {

// Today's date is read once, so periods relative to today keep the day on which the view was
// built. The widgets must all exist before the first render() at the end, because it writes to
// them without null checks.
DonationsReportView::DonationsReportView(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("donationsReportView"), QStringLiteral("Donation Reports"),
                   QStringLiteral("Financial reports, special offerings and contribution analytics for the "
                                  "active fiscal year."),
                   parent)
    , m_model(fiscalYear, Clock::today())
{
    auto *badge = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    badge->setObjectName(QStringLiteral("fiscalYearBadge"));
    header()->addAction(badge);
    // The first callback starts an export and reports its row count; the second builds the
    // matching activity log entry. The year is captured by value because the callback outlives the
    // constructor's parameter.
    m_exports = new ExportBar([this](ReportFormat format) { return exportRows(format); },
                              [year = fiscalYear](ReportFormat format, qsizetype rows) {
                                  return ActivityLogService::entry(
                                      report_texts::exportAction(format),
                                      report_texts::donationsExportDetails(format, year, rows),
                                      QStringLiteral("Reports"));
                              },
                              this);
    header()->addAction(m_exports);

    addContent(buildFilters());
    addCardRow({
        {IncomeCard, QStringLiteral("totalIncomeCard"), QStringLiteral("Total Income"),
         QStringLiteral("payments"), colors::success},
        {CountCard, QStringLiteral("donationCountCard"), QStringLiteral("Donations"),
         QStringLiteral("volunteer_activism"), colors::accent},
        {DonorsCard, QStringLiteral("uniqueDonorsCard"), QStringLiteral("Unique Donors"),
         QStringLiteral("people"), report_texts::blue()},
        {SpecialCard, QStringLiteral("specialOfferingsCard"), QStringLiteral("Special Offerings"),
         QStringLiteral("favorite"), report_texts::violet()},
    });

    // Both card rows and charts sit in plain container widgets, which the loading setup below
    // reaches through parentWidget().
    auto *cards = new QWidget(this);
    auto *cardLine = new WrapRowLayout(cards);
    cardLine->setContentsMargins(0, 0, 0, 0);
    cardLine->setSpacing(20);
    // Has no text for the empty case, since render() gives it four entries even when all the
    // amounts are zero.
    m_methods = new ReportBreakdownCard(QStringLiteral("paymentMethodsCard"),
                                        QStringLiteral("Payment Methods"), {}, colors::accent, cards);
    m_categories = new ReportBreakdownCard(
        QStringLiteral("categoriesBreakdownCard"), QStringLiteral("Categories Breakdown"),
        QStringLiteral("No category data available."), report_texts::violet(), cards);
    m_funds =
        new ReportBreakdownCard(QStringLiteral("fundsBreakdownCard"), QStringLiteral("Funds Breakdown"),
                                QStringLiteral("No funds data available."), report_texts::blue(), cards);
    cardLine->addWidget(m_methods, 1);
    cardLine->addWidget(m_categories, 1);
    cardLine->addWidget(m_funds, 1);
    addContent(cards);

    auto *charts = new QWidget(this);
    auto *chartLine = new WrapRowLayout(charts);
    chartLine->setContentsMargins(0, 0, 0, 0);
    chartLine->setSpacing(20);
    m_monthChart = new ChartCard(QStringLiteral("donationsByMonthChart"), QStringLiteral("Giving by Month"),
                                 QStringLiteral("No donations match the filters."), charts);
    m_fundChart = new ChartCard(QStringLiteral("donationsByFundChart"), QStringLiteral("Giving by Fund"),
                                QStringLiteral("No donations match the filters."), charts);
    // The month chart gets the larger share, 3 to 2, as it has twelve bars to fit.
    chartLine->addWidget(m_monthChart, 3);
    chartLine->addWidget(m_fundChart, 2);
    addContent(charts);

    m_list = new ListCard({QStringLiteral("donationReport"), QStringLiteral("Filtered Donations"),
                           QStringLiteral("insert_chart"), QStringLiteral("No reports available"),
                           QStringLiteral("Adjust filters or record donations to generate reports.")},
                          this);
    m_list->setMinimumHeight(560);
    m_table = new DonationReportTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_table);
    // This list offers no row actions, so the delegate gets an empty set.
    m_delegate = new RowActionsDelegate({}, -1, -1, this);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, DonationReportTableModel::tableColumns());
    m_pagination = new AppPagination(m_list);
    m_pagination->setObjectName(QStringLiteral("donationReportPagination"));
    // The pager goes below the table inside the card. This relies on the card using a vertical box
    // layout; with another layout the pager would remain a child of the card but not be placed by
    // it.
    if (auto *cardLayout = qobject_cast<QVBoxLayout *>(m_list->layout()))
        cardLayout->addWidget(m_pagination);
    // The model clamps the page, and render() then hands the page actually used back to the pager.
    connect(m_pagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setPage(page);
        render();
    });
    addContent(m_list, 1);

    // Categories and donations may arrive in either order. Each delivery recomputes from whatever
    // the model holds, so rows built before the category names came in get their names on the
    // later delivery.
    auto *categories = FundCategoryStore().watchCategories(this);
    categories->onDelivered(guarded(this, [this](const QList<Category> &rows) {
        m_model.setCategories(rows);
        render();
    }));
    // A failure is shown on the list card and leaves the model as it was, so the figures keep
    // their last values.
    categories->onFailed(guarded(this, [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load categories: %1").arg(message));
    }));
    auto *donations = DonationStore().watchDonationsWithDonorsForYear(this, fiscalYear);
    donations->onDelivered(guarded(this, [this](const QList<DonationWithDonor> &rows) {
        m_model.setDonations(rows);
        render();
    }));
    donations->onFailed(guarded(this, [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load donations: %1").arg(message));
    }));
    // Needs both watches and the finished cards, so it comes after them. The second group names
    // the containers of the breakdown cards and of the charts.
    showLoadingUntilDelivered({categories, donations}, {m_list},
                              {m_methods->parentWidget(), m_monthChart->parentWidget()});
    // Fills the page from the empty model, so that figures, filters and pager have a defined state
    // before the first delivery.
    render();
}

// Runs before the stat cards, charts and table are created, so nothing in it may call render()
// directly. The handlers connected here can do so because they run later, on user input.
QWidget *DonationsReportView::buildFilters()
{
    auto *filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("donationReportFilters"));
    auto *layout = new QVBoxLayout(filters);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto *donorLine = new QHBoxLayout;
    donorLine->setSpacing(10);
    m_donor = new DonorPicker(filters);
    m_donor->setObjectName(QStringLiteral("donorFilter"));
    m_donor->setHint(QStringLiteral("All Donors"));
    m_donor->setAccessibleName(QStringLiteral("Donor"));
    auto *donorField = new LabeledField(QStringLiteral("Donor"), m_donor, filters);
    donorLine->addWidget(donorField, 1);
    m_clearDonor = new QToolButton(filters);
    m_clearDonor->setObjectName(QStringLiteral("clearDonorButton"));
    m_clearDonor->setText(QStringLiteral("×"));
    m_clearDonor->setToolTip(QStringLiteral("Clear donor filter"));
    m_clearDonor->setAccessibleName(QStringLiteral("Clear donor filter"));
    donorLine->addWidget(m_clearDonor, 0, Qt::AlignBottom);
    auto *clear = new QPushButton(QStringLiteral("Clear Filters"), filters);
    clear->setObjectName(QStringLiteral("clearFiltersButton"));
    donorLine->addWidget(clear, 0, Qt::AlignBottom);
    layout->addLayout(donorLine);

    // Has no parent yet; addLayout() below gives it one.
    auto *dropdowns = new WrapRowLayout;
    dropdowns->setSpacing(12);
    // Captures locals by reference, which is fine because it is called only inside this function.
    // The returned dropdown is already placed in the row with its caption.
    auto addDropdown = [&](const QString &caption, const char *name) {
        auto *dropdown = new AppDropdown(filters);
        dropdown->setObjectName(QString::fromLatin1(name));
        dropdown->setAccessibleName(caption);
        dropdowns->addWidget(new LabeledField(caption, dropdown, filters), 1);
        return dropdown;
    };
    m_period = addDropdown(QStringLiteral("Period"), "periodFilter");
    m_category = addDropdown(QStringLiteral("Category"), "categoryFilter");
    m_method = addDropdown(QStringLiteral("Payment Method"), "methodFilter");
    m_fund = addDropdown(QStringLiteral("Fund"), "fundFilter");
    m_type = addDropdown(QStringLiteral("Donation Type"), "typeFilter");
    // These three have fixed choices and are filled once, before their signals are bound, so
    // filling them cannot reach render(). Category and fund depend on the donations and are
    // refilled on each render().
    m_period->setStringItems(sharedPeriodNames());
    m_method->setStringItems(QStringList{QStringLiteral("All")} + DonationsReportModel::methodNames());
    m_type->setStringItems(DonationsReportModel::typeNames());
    layout->addLayout(dropdowns);

    connect(m_donor, &DonorPicker::donorSelected, this, [this](const Donor &donor) {
        m_model.setDonor(donor);
        render();
    });
    // No donor means all donors; the other filters stay as they are, unlike with Clear Filters.
    connect(m_clearDonor, &QToolButton::clicked, this, [this] {
        m_model.setDonor(std::nullopt);
        render();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_model.clearFilters();
        render();
    });
    // Connects a dropdown to the model setter for its filter. The inner lambda copies the member
    // pointer, so the connection stays valid after this function returns.
    const auto bind = [this](AppDropdown *dropdown, void (DonationsReportModel::*setter)(const QString &)) {
        connect(dropdown, &AppDropdown::changed, this, [this, setter](const QVariant &value) {
            (m_model.*setter)(value.toString());
            render();
        });
    };
    bind(m_period, &DonationsReportModel::setPeriod);
    bind(m_category, &DonationsReportModel::setCategoryFilter);
    bind(m_method, &DonationsReportModel::setMethodFilter);
    bind(m_fund, &DonationsReportModel::setFundFilter);
    bind(m_type, &DonationsReportModel::setTypeFilter);
    return new BaseCard(filters, 16, this);
}

// Starts the export in the chosen format and returns it with the number of rows, which the
// activity log entry uses. With 120 filtered gifts the count is 120, even though the table shows
// 50 at a time.
ExportBar::Started DonationsReportView::exportRows(ReportFormat format) const
{
    // The list as shown when the button was clicked; later filter changes do
    // not reach an export already running.
    const QList<DonationWithDonor> rows = m_model.view().filtered;
    const int year = m_model.year();
    switch (format) {
    case ReportFormat::Csv:
        return {ReportExportService::openCsv(rows, year), rows.size()};
    case ReportFormat::Excel:
        return {ReportExportService::openExcel(rows, year), rows.size()};
    case ReportFormat::Pdf:
        // PDF leaves the switch for the return below it, so the function has a result on every
        // path.
        break;
    }
    return {ReportExportService::openPdf(rows, year), rows.size()};
}

// Can run at any time after construction, as it reads everything from the model. The references v
// and f point into the model, so no setter may run on it until this function has finished with
// them.
void DonationsReportView::render()
{
    const DonationReportView &v = m_model.view();
    const DonationReportFilters &f = m_model.filters();
    cardRow()->setValue(IncomeCard, formatMoney(v.totalIncome));
    cardRow()->setValue(CountCard, QString::number(v.count));
    cardRow()->setValue(DonorsCard, QString::number(v.uniqueDonors));
    cardRow()->setValue(SpecialCard, formatMoney(v.specialOfferings));

    // Until the donations are in, the picker says it is loading, not "No donors found".
    if (!isLoading())
        m_donor->setDonors(v.donorOptions);
    // Written back even though the user may have just chosen it, because the model drops a donor
    // who has no ordinary gift in the year.
    m_donor->setSelectedDonor(f.donor);
    m_clearDonor->setVisible(f.donor.has_value());
    // Options and choice are set together, since new donations can remove the chosen category and
    // put the filter back to "All".
    report_texts::refill(m_category, v.categoryOptions, f.category);
    report_texts::refill(m_fund, v.fundOptions, f.fund);
    // These lists stay the same, but the values must still be written so that Clear Filters shows
    // in the dropdowns.
    m_period->setValue(f.period);
    m_method->setValue(f.method);
    m_type->setValue(f.type);

    const QStringList methods = DonationsReportModel::methodNames();
    // One colour per method in the order of methodNames(); a fifth method would need a fifth
    // colour here, or dots.at(i) runs past the end.
    const QList<QColor> dots = {colors::success, report_texts::amber(), report_texts::blue(),
                                report_texts::violet()};
    QList<ReportEntry> methodEntries;
    for (qsizetype i = 0; i < methods.size(); ++i)
        methodEntries.append({methods.at(i), formatMoney(v.methodTotals[size_t(i)]), dots.at(i), {}});
    m_methods->setEntries(methodEntries);
    m_categories->setEntries(report_texts::entries(v.categories, QStringLiteral("category")));
    m_funds->setEntries(report_texts::entries(v.funds, QStringLiteral("account_balance_wallet")));

    // One unnamed series with a value for each month, January first, to match the month names.
    m_monthChart->setBars(report_texts::monthNames(),
                          {{QString(), colors::accent, QList<double>(v.byMonth.begin(), v.byMonth.end())}},
                          v.empty);
    // Names and amounts are filled side by side, so the bar at a given position belongs to the
    // name there. Both keep the model's order, largest fund first.
    QStringList fundNames;
    QList<double> fundTotals;
    for (const NamedTotal &total : v.funds) {
        fundNames << total.name;
        fundTotals << total.amount;
    }
    m_fundChart->setBars(fundNames, {{QString(), report_texts::blue(), fundTotals}}, v.empty,
                         ChartCard::Orientation::Horizontal);

    m_list->setRecordsText(v.recordsText);
    m_table->setRows(v.rows);
    // A load error stays visible; without this test, the next filter change would cover it with
    // rows or the empty state.
    if (!m_list->isShowingError())
        m_list->showRows(v.empty);
    // Takes the count of all filtered gifts, not of the rows on this page: 120 gifts at 50 a page
    // make three pages.
    m_pagination->setState(int(v.count), f.page, DonationReportView::kPageSize);
    m_pagination->setVisible(!v.empty);
    // Follows the filtered list, so the export bar is told there is nothing to write when no gift
    // matches.
    m_exports->setHasRows(!v.empty);
}

} // namespace qf
