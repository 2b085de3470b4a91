#include "ui/pages/receipts/receipts_page.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/giving_store.h"
#include "documents/engine/document_notes.h"
#include "documents/receipts/receipt_pdf_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_header.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/receipts/receipts_table_model.h"
#include "ui/theme/app_colors.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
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

    auto *categories = FundCategoryStore().watchCategories(this);
    categories->onDelivered(guarded(this, [this](const QList<Category> &rows) {
        m_model.setCategories(rows);
        render();
    }));
    categories->onFailed(guarded(this, [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load categories: %1").arg(message));
    }));
    auto *donations = GivingStore().watchReceiptDonations(this, fiscalYear);
    donations->onDelivered(guarded(this, [this](const QList<DonationWithDonor> &rows) {
        m_model.setDonations(rows);
        render();
    }));
    donations->onFailed(guarded(this, [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load donations: %1").arg(message));
    }));
    showLoadingUntilDelivered({categories, donations}, {m_list});
    render();
}

ReceiptsPage::~ReceiptsPage()
{
    // The table goes before the delegate that filters its events.
    m_list->table()->removeEventFilter(m_delegate);
}

void ReceiptsPage::buildToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("receiptFilters"));
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_search = new QLineEdit(toolbar);
    m_search->setObjectName(QStringLiteral("receiptSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by donor, email or envelope..."));
    m_search->setAccessibleName(QStringLiteral("Search receipts"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search, 1, Qt::AlignBottom);

    const auto addDropdown = [&](const QString &caption, const char *name, const QStringList &items) {
        auto *dropdown = new AppDropdown(toolbar);
        dropdown->setObjectName(QString::fromLatin1(name));
        dropdown->setAccessibleName(caption);
        dropdown->setFixedWidth(170);
        dropdown->setStringItems(items);
        dropdown->setValue(items.first());
        layout->addWidget(new LabeledField(caption, dropdown, toolbar), 0, Qt::AlignBottom);
        return dropdown;
    };
    m_method =
        addDropdown(QStringLiteral("Method"), "receiptMethodFilter", ReceiptsPageModel::methodOptions());
    m_status =
        addDropdown(QStringLiteral("Status"), "receiptStatusFilter", ReceiptsPageModel::statusOptions());

    auto *clear = new QPushButton(QStringLiteral("Clear Filters"), toolbar);
    clear->setObjectName(QStringLiteral("clearFiltersButton"));
    layout->addWidget(clear, 0, Qt::AlignBottom);
    addContent(new BaseCard(toolbar, 16, this));

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model.setSearch(text);
        render();
    });
    connect(m_method, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_model.setMethod(value.toString());
        render();
    });
    connect(m_status, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_model.setStatus(value.toString());
        render();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_model.clearFilters();
        const QSignalBlocker blocker(m_search);
        m_search->clear();
        render();
    });
}

void ReceiptsPage::render()
{
    const ReceiptsPageView &view = m_model.view();
    if (StatCardRow *cards = cardRow()) {
        cards->setValue(TotalCard, QString::number(view.total));
        cards->setValue(GeneratedCard, QString::number(view.generated));
        cards->setValue(PendingCard, QString::number(view.pending));
    }
    m_method->setValue(m_model.filters().method);
    m_status->setValue(m_model.filters().status);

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
