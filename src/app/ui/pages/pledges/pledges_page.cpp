#include "ui/pages/pledges/pledges_page.h"

#include "data/activity/activity_log_service.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "documents/reports/budget_documents.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/badge.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/filter_values.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_header.h"
#include "ui/kit/pledge_dialog.h"
#include "ui/pages/pledges/pledges_table_model.h"
#include "ui/theme/app_colors.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace qf {
namespace {

QList<StatCardSpec> cardSpecs()
{
    return {
        {PledgesPage::PledgedCard, QStringLiteral("totalPledgedCard"), QStringLiteral("Total Pledged"),
         QStringLiteral("assignment"), colors::accent},
        {PledgesPage::GivenCard, QStringLiteral("totalGivenCard"), QStringLiteral("Given So Far"),
         QStringLiteral("volunteer_activism"), colors::success},
        {PledgesPage::RemainingCard, QStringLiteral("totalRemainingCard"), QStringLiteral("Remaining"),
         QStringLiteral("hourglass_empty"), colors::warning},
        {PledgesPage::MetCard, QStringLiteral("pledgesMetCard"), QStringLiteral("Pledges Met"),
         QStringLiteral("check_circle"), colors::violet},
    };
}

QList<RowAction> rowActions()
{
    return {
        {PledgesPage::EditAction, QStringLiteral("edit"), QStringLiteral("Edit pledge"),
         colors::textSecondary, Qt::Key_F2},
        {PledgesPage::DeleteAction, QStringLiteral("delete_outline"), QStringLiteral("Delete pledge"),
         colors::error, Qt::Key_Delete},
    };
}

} // namespace

PledgesPage::PledgesPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("pledgesPage"), QStringLiteral("Pledges"),
                   QStringLiteral("Members' commitments for the year and how far their gifts have come."),
                   parent)
    , m_fiscalYear(fiscalYear)
{
    auto *chip = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    chip->setObjectName(QStringLiteral("fiscalYearChip"));
    header()->addAction(chip);
    QPushButton *add = addHeaderButton(QStringLiteral("add"), QStringLiteral("Add Pledge"),
                                       QStringLiteral("addPledgeButton"));
    connect(add, &QPushButton::clicked, this, &PledgesPage::openAddDialog);
    addCardRow(cardSpecs());

    FilterBar::Setup setup{QStringLiteral("pledgeFilters"), FilterBar::Shape::OneLine};
    setup.dropdowns = {
        {QStringLiteral("Fund"), QStringLiteral("pledgeFundFilter"),
         [this](const QString &value) { m_fundValue = value; }, withAll({}), PledgesPageModel::kAllFunds, 0,
         160},
        {QStringLiteral("Status"), QStringLiteral("pledgeStatusFilter"),
         [this](const QString &value) { m_statusValue = value; }, withAll({}), PledgesPageModel::kAllStatuses,
         0, 160},
    };
    setup.clear = [this] {
        m_fundValue = kAllFilter;
        m_statusValue = kAllFilter;
    };
    setup.extra = [this](QWidget *parent) {
        auto *exports = new QWidget(parent);
        auto *row = new QHBoxLayout(exports);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addStretch(1);
        for (const auto &[name, format] : {std::pair{QStringLiteral("PDF"), ReportFormat::Pdf},
                                           std::pair{QStringLiteral("Excel"), ReportFormat::Excel},
                                           std::pair{QStringLiteral("CSV"), ReportFormat::Csv}}) {
            auto *button = new QPushButton(QStringLiteral("Export ") + name, exports);
            button->setObjectName(QStringLiteral("pledgeExport%1Button").arg(name));
            connect(button, &QPushButton::clicked, this, [this, format] { exportReport(format); });
            row->addWidget(button);
        }
        return exports;
    };
    m_filters = new FilterBar(std::move(setup), this);
    connect(m_filters, &FilterBar::changed, this, &PledgesPage::refresh);
    addContent(m_filters);

    // Made before the list so it is destroyed first.
    auto *delegate =
        new PledgesTableDelegate(rowActions(), PledgesTableModel::ActionsColumn, EditAction, this);
    m_list = new ListCard(
        {QStringLiteral("pledge"), QStringLiteral("Pledges \u00B7 Fiscal Year %1").arg(fiscalYear),
         QStringLiteral("assignment"), QStringLiteral("No pledges for this year yet."), QString()},
        this);
    m_model = new PledgesTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_model);
    table->setAccessibleName(QStringLiteral("Pledges"));
    delegate->attach(table);
    sizeColumnsByWeight(table, PledgesTableModel::tableColumns());
    connect(delegate, &RowActionsDelegate::actionTriggered, this, &PledgesPage::triggerRowAction);
    addContent(m_list, 1);

    auto *pledges = PledgeStore().watchPledgeProgress(this, fiscalYear);
    pledges->onDelivered([this](const QList<PledgeProgress> &delivered) {
        m_pledges = delivered;
        refresh();
    });
    pledges->onFailed([this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load pledges: ") + message);
    });
    auto *donors = DonorStore().watchDonors(this);
    donors->onDelivered([this](const QList<Donor> &delivered) { m_donors = delivered; });
    auto *funds = FundCategoryStore().watchFunds(this);
    funds->onDelivered([this](const QList<Fund> &delivered) {
        m_funds.clear();
        for (const Fund &fund : delivered) {
            if (fund.active)
                m_funds << fund.name.trimmed();
        }
    });
    showLoadingUntilDelivered({pledges, donors, funds}, {m_list});
}

void PledgesPage::setFilters(const QString &fund, const QString &status)
{
    // "All Funds" and "All Statuses" are how the bar's "All" reads.
    m_fundValue = fund == PledgesPageModel::kAllFunds ? kAllFilter : fund;
    m_statusValue = status == PledgesPageModel::kAllStatuses ? kAllFilter : status;
    refresh();
}

AppDropdown *PledgesPage::fundFilter() const
{
    return m_filters->dropdown(FundFilter);
}

AppDropdown *PledgesPage::statusFilter() const
{
    return m_filters->dropdown(StatusFilter);
}

void PledgesPage::refresh()
{
    m_view = PledgesPageModel::build(m_pledges, m_fundValue, m_statusValue);
    // A fund whose last pledge went is no longer offered, nor filtered on.
    if (const QString held = heldOrAll(m_fundValue, m_view.fundOptions.mid(1)); held != m_fundValue) {
        m_fundValue = held;
        m_view = PledgesPageModel::build(m_pledges, m_fundValue, m_statusValue);
    }
    m_filters->setOptions(FundFilter, m_view.fundOptions.mid(1), m_fundValue);
    m_filters->setOptions(StatusFilter, PledgesPageModel::statusOptions().mid(1), m_statusValue);
    cardRow()->setValue(PledgedCard, m_view.totalPledged);
    cardRow()->setValue(GivenCard, m_view.totalGiven);
    cardRow()->setValue(RemainingCard, m_view.totalRemaining);
    cardRow()->setValue(MetCard, m_view.metText);
    m_list->setRecordsText(m_view.recordsText);
    m_list->emptyState()->setTitle(m_view.emptyTitle);
    m_model->setRows(m_view.rows);
    m_list->showRows(m_view.rows->isEmpty());
}

void PledgesPage::exportReport(ReportFormat format)
{
    const int year = m_fiscalYear;
    ActionStep::effect(
        this, BudgetReportExport::exportPledges(format, year),
        [year](const QString &path) {
            return ActivityLogService::entry(
                QStringLiteral("Export Pledge Report"),
                QStringLiteral("%1: %2").arg(year).arg(QFileInfo(path).fileName()),
                QStringLiteral("Pledges"));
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

void PledgesPage::triggerRowAction(int row, int action)
{
    const PledgeRow *pledge = m_model->rowAt(row);
    if (!pledge)
        return;
    if (action == EditAction)
        openEditDialog(pledge->progress.pledge);
    else if (action == DeleteAction)
        confirmDelete(pledge->progress);
}

void PledgesPage::openAddDialog()
{
    auto *dialog = new PledgeDialog(m_fiscalYear, std::nullopt, m_donors, m_funds, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PledgesPage::openEditDialog(const Pledge &pledge)
{
    auto *dialog = new PledgeDialog(m_fiscalYear, pledge, m_donors, m_funds, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void PledgesPage::confirmDelete(const PledgeProgress &pledge)
{
    askToDeletePledge(this, pledge);
}

} // namespace qf
