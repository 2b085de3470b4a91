#include "ui/pages/pledges/pledges_page.h"

#include "data/activity/activity_log_service.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "documents/reports/budget_documents.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/badge.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_header.h"
#include "ui/kit/pledge_dialog.h"
#include "ui/pages/pledges/pledges_table_model.h"
#include "ui/theme/app_colors.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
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

    auto *bar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(10);
    const auto filter = [&](const QString &caption, const QString &name) {
        auto *label = new QLabel(caption, bar);
        auto *dropdown = new AppDropdown(bar);
        dropdown->setObjectName(name);
        dropdown->setAccessibleName(caption);
        dropdown->setMinimumWidth(180);
        label->setBuddy(dropdown);
        barLayout->addWidget(label);
        barLayout->addWidget(dropdown);
        connect(dropdown, &AppDropdown::changed, this, [this] { refresh(); });
        return dropdown;
    };
    m_fund = filter(QStringLiteral("Fund"), QStringLiteral("pledgeFundFilter"));
    m_fund->setStringItems({PledgesPageModel::kAllFunds});
    m_status = filter(QStringLiteral("Status"), QStringLiteral("pledgeStatusFilter"));
    m_status->setStringItems(PledgesPageModel::statusOptions());
    barLayout->addStretch(1);
    for (const auto &[name, format] : {std::pair{QStringLiteral("PDF"), ReportFormat::Pdf},
                                       std::pair{QStringLiteral("Excel"), ReportFormat::Excel},
                                       std::pair{QStringLiteral("CSV"), ReportFormat::Csv}}) {
        auto *button = new QPushButton(QStringLiteral("Export ") + name, bar);
        button->setObjectName(QStringLiteral("pledgeExport%1Button").arg(name));
        connect(button, &QPushButton::clicked, this, [this, format] { exportReport(format); });
        barLayout->addWidget(button);
    }
    addContent(bar);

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
    m_fund->setValue(fund);
    m_status->setValue(status);
    refresh();
}

void PledgesPage::refresh()
{
    m_view = PledgesPageModel::build(m_pledges, m_fund->shownText(), m_status->shownText());
    const QString fund = m_fund->shownText();
    m_fund->setStringItems(m_view.fundOptions);
    m_fund->setValue(m_view.fundOptions.contains(fund) ? fund : PledgesPageModel::kAllFunds);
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
