#include "ui/pages/receipts/receipts_page.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/giving_store.h"
#include "documents/engine/document_notes.h"
#include "documents/receipts/receipt_pdf_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/list_card.h"
#include "ui/kit/live_list.h"
#include "ui/kit/page_header.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/receipts/receipts_table_model.h"
#include "ui/theme/app_colors.h"

#include <QFileInfo>
#include <QPointer>
#include <QTableView>

#include <memory>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Receipts");

} // namespace

ReceiptsPage::ReceiptsPage(int fiscalYear, QWidget *parent)
    : PageScaffold(
          QStringLiteral("receiptsPage"), QStringLiteral("Receipts"),
          QStringLiteral("Generate, review and manage donation receipts for fiscal year %1.").arg(fiscalYear),
          parent)
    , m_model(fiscalYear)
{
    auto *yearBadge = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    yearBadge->setObjectName(QStringLiteral("fiscalYearBadge"));
    header()->addAction(yearBadge);

    addCardRow({
        {TotalCard, QStringLiteral("totalReceiptsCard"), QStringLiteral("Total Receipts"),
         QStringLiteral("receipt_long"), colors::accent},
        {GeneratedCard, QStringLiteral("generatedReceiptsCard"), QStringLiteral("Generated"),
         QStringLiteral("task_alt"), colors::success},
        {PendingCard, QStringLiteral("pendingReceiptsCard"), QStringLiteral("Pending"),
         QStringLiteral("pending_actions"), colors::warning},
    });

    buildToolbar();

    m_list = new ListCard({QStringLiteral("receipt"), QStringLiteral("Receipt List"),
                           QStringLiteral("receipt_long"), QStringLiteral("No receipts found"),
                           QStringLiteral("Try adjusting the filters or record a new donation.")},
                          this);
    m_tableModel = new ReceiptsTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    table->setAccessibleName(QStringLiteral("Receipt List"));
    m_delegate = new RowActionsDelegate(
        {{OpenAction, QStringLiteral("visibility"), QStringLiteral("Open PDF"), colors::accent, 0},
         {FolderAction, QStringLiteral("folder_open"), QStringLiteral("Open Receipts Folder"),
          QColor(0x25, 0x63, 0xEB), 0}},
        ReceiptsTableModel::ActionsColumn, OpenAction, this);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, ReceiptsTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, [this](int row, int action) {
        if (action == OpenAction)
            openReceipt(row);
        else if (action == FolderAction)
            openFolder();
    });
    addContent(m_list, 1);

    auto *categories =
        feedList(FundCategoryStore().watchCategories(this), m_list,
                 QStringLiteral("Could not load categories"), [this](const QList<Category> &rows) {
                     m_model.setCategories(rows);
                     render();
                 });
    auto *donations =
        feedList(GivingStore().watchReceiptDonations(this, fiscalYear), m_list,
                 QStringLiteral("Could not load donations"), [this](const QList<DonationWithDonor> &rows) {
                     m_model.setDonations(rows);
                     render();
                 });
    showLoadingUntilDelivered({categories, donations}, {m_list});
    render();
}

void ReceiptsPage::buildToolbar()
{
    FilterBar::Setup setup{QStringLiteral("receiptFilters"), FilterBar::Shape::OneLine};
    setup.search = {QStringLiteral("receiptSearch"), QStringLiteral("Search by donor, email or envelope..."),
                    QStringLiteral("Search receipts"),
                    [this](const QString &text) { m_model.setSearch(text); }};
    setup.dropdowns = {
        {QStringLiteral("Method"),
         QStringLiteral("receiptMethodFilter"),
         [this](const QString &v) { m_model.setMethod(v); },
         ReceiptsPageModel::methodOptions(),
         {},
         0,
         170},
        {QStringLiteral("Status"),
         QStringLiteral("receiptStatusFilter"),
         [this](const QString &v) { m_model.setStatus(v); },
         ReceiptsPageModel::statusOptions(),
         {},
         0,
         170},
    };
    setup.clear = [this] { m_model.clearFilters(); };
    m_filters = new FilterBar(std::move(setup), this);
    connect(m_filters, &FilterBar::changed, this, &ReceiptsPage::render);
    addContent(new BaseCard(m_filters, 16, this));
}

void ReceiptsPage::render()
{
    const ReceiptsPageView &view = m_model.view();
    if (StatCardRow *cards = cardRow()) {
        cards->setValue(TotalCard, QString::number(view.total));
        cards->setValue(GeneratedCard, QString::number(view.generated));
        cards->setValue(PendingCard, QString::number(view.pending));
    }
    m_filters->setValue(MethodFilter, m_model.filters().method);
    m_filters->setValue(StatusFilter, m_model.filters().status);

    m_list->setRecordsText(view.recordsText);
    m_tableModel->setRows(view.rows, view.order);
    if (!m_list->isShowingError())
        m_list->showRows(view.empty);
}

void ReceiptsPage::setBusy(bool busy)
{
    m_busy = busy;
    QTableView *table = m_list->table();
    // Disabling the table drops its focus; give it back when the work is done.
    if (busy)
        m_tableHadFocus = table->hasFocus();
    table->setEnabled(!busy);
    if (!busy && m_tableHadFocus)
        table->setFocus();
}

void ReceiptsPage::openReceipt(int row)
{
    const DonationWithDonor *found = m_model.donationAt(row);
    if (!found || m_busy)
        return;
    const DonationWithDonor gift = *found;
    const RowId donationId = gift.donation.id;
    const bool alreadyGenerated = gift.donation.receiptGenerated;
    const ActivityLogsCompanion entry = ActivityLogService::entry(
        QStringLiteral("Open Receipt PDF"), ReceiptsPageModel::openLogText(gift), kModule);
    setBusy(true);
    auto target = std::make_shared<ActionStep::Target>(this, nullptr);
    QPointer<ReceiptsPage> self(this);
    QPointer<QWidget> window(this->window());
    // The file first; then its flag and its entry, one write made even when
    // the page has gone meanwhile. Only the flag: a change made to the gift
    // since the list was read (a deposit, an edit) stays as it is.
    ReceiptPdfService::openReceipt(gift.donation, *gift.donor)
        .then(uiContext(),
              [self, window, donationId, alreadyGenerated, entry](const QString &path) {
                  const QString warning = DocumentNotes::take(path);
                  const auto settle = [self, warning] {
                      if (!self)
                          return;
                      self->setBusy(false);
                      if (!warning.isEmpty())
                          PageMessageBar::showMessage(self, warning);
                  };
                  const QString file = QFileInfo(path).fileName();
                  ActionStep::write(
                      self ? static_cast<QWidget *>(self.data()) : window.data(),
                      GivingStore().markReceiptGenerated(donationId, entry),
                      ActionOutcome<bool>{
                          alreadyGenerated
                              ? QStringLiteral("Saved %1, but its activity log entry failed").arg(file)
                              : QStringLiteral(
                                    "Saved %1, but the receipt could not be marked generated or logged")
                                    .arg(file),
                          {},
                          [settle](bool) { settle(); },
                          [settle](const QString &) { settle(); },
                          {}});
              })
        .onFailed(uiContext(), [target, self](const std::exception &error) {
            if (isChainEnd(error))
                return;
            if (self)
                self->setBusy(false);
            target->tell(
                ActionStep::failureText(QStringLiteral("Could not create receipt"), userMessage(error)),
                true);
        });
}

void ReceiptsPage::openFolder()
{
    ActionStep::effect(
        this, ReceiptPdfService::openReceiptsFolder(),
        [](const std::monostate &) {
            return ActivityLogService::entry(QStringLiteral("Open Receipts Folder"),
                                             QStringLiteral("Opened receipts folder."), kModule);
        },
        ActionOutcome<void>{QStringLiteral("Could not open receipts folder"), {}, {}, {}, {}});
}

} // namespace qf
