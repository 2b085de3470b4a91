/*
 * Shows one donor's pledges for one fiscal year in a card, with ways to add, edit and delete them.
 * The constructor builds the header, the table and a stack of pages, then watches the pledges and
 * the funds. Pledge deliveries and failures update the model or the error text and then call
 * render(), which derives the visible page, the count and the heights from that state. Fund
 * deliveries only refresh the names offered in the pledge dialog. Row actions travel from the
 * delegate through triggerRowAction() to a dialog.
 */
#include "ui/pages/donors/donor_pledges_section.h"

#include "data/stores/fund_category_store.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/pledge_dialog.h"
#include "ui/kit/table_columns.h"
#include "ui/kit/table_look.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace qf {
namespace {

// The ids given here come back unchanged in triggerRowAction(), so a new action needs a branch
// there too. F2 and Delete are the matching keys.
QList<RowAction> rowActions()
{
    return {
        {DonorPledgesSection::EditAction, QStringLiteral("edit"), QStringLiteral("Edit pledge"),
         colors::textSecondary, Qt::Key_F2},
        {DonorPledgesSection::DeleteAction, QStringLiteral("delete_outline"), QStringLiteral("Delete pledge"),
         colors::error, Qt::Key_Delete},
    };
}

} // namespace

// Donor and year are fixed for the life of the section: the title and the pledge watch are set up
// once from them, so another year needs a new section.
DonorPledgesSection::DonorPledgesSection(const Donor &donor, int fiscalYear, QWidget *parent)
    : BaseCard(nullptr, 0, parent)
    , m_donor(donor)
    , m_fiscalYear(fiscalYear)
{
    setObjectName(QStringLiteral("pledgesCard"));
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 20, 24, 14);
    titleRow->setSpacing(12);
    auto *title = new QLabel(QStringLiteral("Pledges \u00B7 Fiscal Year %1").arg(fiscalYear), this);
    title->setObjectName(QStringLiteral("pledgesCardTitle"));
    title->setFont(AppTheme::font(17, QFont::DemiBold));
    titleRow->addWidget(title, 1);
    m_records = new QLabel(this);
    m_records->setObjectName(QStringLiteral("pledgesRecordsLabel"));
    m_records->setProperty("role", QStringLiteral("subtitle"));
    titleRow->addWidget(m_records);
    m_add = new QPushButton(Icons::icon(QStringLiteral("add"), colors::textPrimary, 18),
                            QStringLiteral("Add Pledge"), this);
    m_add->setObjectName(QStringLiteral("addDonorPledgeButton"));
    connect(m_add, &QPushButton::clicked, this, [this] { openAddDialog(); });
    titleRow->addWidget(m_add);
    contentLayout()->addLayout(titleRow);

    // Made before the table so it is destroyed after it.
    auto *delegate =
        new DonorPledgesTableDelegate(rowActions(), DonorPledgesTableModel::ActionsColumn, EditAction, this);
    m_model = new DonorPledgesTableModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("donorPledgesTable"));
    m_table->setAccessibleName(QStringLiteral("Pledges"));
    m_table->setModel(m_model);
    applyTableLook(m_table);
    // The profile scrolls as a whole; the table shows every row at its full height.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delegate->attach(m_table);
    sizeColumnsByWeight(m_table, DonorPledgesTableModel::tableColumns());
    connect(delegate, &RowActionsDelegate::actionTriggered, this, &DonorPledgesSection::triggerRowAction);

    m_empty =
        new EmptyState(QStringLiteral("assignment"), QStringLiteral("No pledges for this year yet."),
                       QStringLiteral("Add Pledge records what this donor has committed to give."), this);
    m_empty->setObjectName(QStringLiteral("donorPledgesEmptyState"));
    // Created without texts; render() sets the title from m_errorText each time.
    m_error = new EmptyState(QStringLiteral("error_outline"), QString(), QString(), this);
    m_error->setObjectName(QStringLiteral("donorPledgesErrorState"));
    m_stack = new QStackedWidget(this);
    // render() and isShowingError() use the slot constants as page indexes. The pages must
    // therefore be inserted so that each one's index equals its slot, or the wrong page would
    // show.
    m_stack->insertWidget(TableSlot, m_table);
    m_stack->insertWidget(EmptySlot, m_empty);
    m_stack->insertWidget(ErrorSlot, m_error);
    m_stack->insertWidget(LoadingSlot, new LoadingState(this));
    auto *holder = new QVBoxLayout;
    holder->setContentsMargins(8, 0, 8, 12);
    holder->addWidget(m_stack);
    contentLayout()->addLayout(holder);

    // The year's pledges as the Pledges page reads them; this donor's are kept.
    auto *pledges = PledgeStore().watchPledgeProgress(this, fiscalYear);
    pledges->onDelivered([this](const QList<PledgeProgress> &delivered) {
        // A delivery after a failure clears the error, so render() can go back to the table or the
        // empty page.
        m_errorText.clear();
        m_model->setRows(
            std::make_shared<const QList<DonorPledgeRow>>(donorPledgeRows(delivered, m_donor.id)));
        render();
    });
    pledges->onFailed([this](const QString &message) {
        // The rows delivered earlier stay in the model; the error page merely covers them until
        // the next delivery.
        m_errorText = QStringLiteral("Could not load pledges: ") + message;
        render();
    });
    auto *funds = FundCategoryStore().watchFunds(this);
    funds->onDelivered([this](const QList<Fund> &delivered) {
        // The list is rebuilt on each delivery from active funds only. There is no render() here,
        // because the names are read only when a dialog is opened.
        m_funds.clear();
        for (const Fund &fund : delivered) {
            if (fund.active)
                m_funds << fund.name.trimmed();
        }
    });
    // The gate watches both sources, so the loading page stays until it stops waiting, even if the
    // pledges arrive first.
    m_firstDelivery = new FirstDeliveryGate(this);
    m_firstDelivery->watch(pledges);
    m_firstDelivery->watch(funds);
    m_firstDelivery->whenDone([this] { render(); });
    // Puts up the first page. It must follow the creation of the gate, which isLoading() reads.
    render();
}

// isVisible() is true only if every parent is visible too, so this also returns an empty text
// while the section itself is not on screen.
QString DonorPledgesSection::recordsText() const
{
    return m_records->isVisible() ? m_records->text() : QString();
}

bool DonorPledgesSection::isLoading() const
{
    return m_firstDelivery->isWaiting();
}

bool DonorPledgesSection::isShowingError() const
{
    return m_stack->currentIndex() == ErrorSlot;
}

// Works out everything from the current state, so it may be called after any change and as often
// as needed. Loading wins over an error, an error over an empty list, and the table comes last: a
// failure with three rows still in the model shows the error page.
void DonorPledgesSection::render()
{
    const bool loading = isLoading();
    const int count = m_model->rowCount();
    // No pledge is added before the funds to choose from are known.
    m_add->setEnabled(!loading);
    m_records->setVisible(!loading && m_errorText.isEmpty());
    m_records->setText(count == 1 ? QStringLiteral("1 pledge") : QStringLiteral("%1 pledges").arg(count));
    m_error->setTitle(m_errorText);
    const int slot = loading                  ? LoadingSlot
                     : !m_errorText.isEmpty() ? ErrorSlot
                     : count == 0             ? EmptySlot
                                              : TableSlot;
    const int headerHeight = m_table->horizontalHeader()->sizeHint().height();
    // The height covers the header, all rows and 2 more pixels. With a 40 pixel header and three
    // rows of 48 it is 40 + 3 * 48 + 2 = 186. It has to be set before the stack's height, which
    // copies it.
    m_table->setFixedHeight(headerHeight + count * m_table->verticalHeader()->defaultSectionSize() + 2);
    m_stack->setCurrentIndex(slot);
    // A stacked widget asks for room for its largest page, so without a fixed height a short page
    // would leave a gap below it.
    m_stack->setFixedHeight(slot == TableSlot ? m_table->height()
                                              : m_stack->widget(slot)->sizeHint().height());
}

// The row is looked up afresh, and a row the model does not have is ignored, as is an unknown
// action id.
void DonorPledgesSection::triggerRowAction(int row, int action)
{
    const DonorPledgeRow *pledge = m_model->rowAt(row);
    if (!pledge)
        return;
    if (action == EditAction)
        openEditDialog(pledge->progress.pledge);
    else if (action == DeleteAction)
        confirmDelete(pledge->progress);
}

// A null pledge means a new one. The donor list holds just this donor, who is also fixed in the
// dialog. The call does not block, and the dialog deletes itself on closing, so callers must not
// keep the returned pointer beyond that.
PledgeDialog *DonorPledgesSection::openDialog(std::optional<Pledge> pledge)
{
    auto *dialog = new PledgeDialog(m_fiscalYear, std::move(pledge), {m_donor}, m_funds, this);
    dialog->fixDonor(m_donor);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

PledgeDialog *DonorPledgesSection::openAddDialog()
{
    return openDialog(std::nullopt);
}

// The pledge is copied into the optional argument, so the dialog does not depend on the model's
// row, which a new delivery may replace.
PledgeDialog *DonorPledgesSection::openEditDialog(const Pledge &pledge)
{
    return openDialog(pledge);
}

// Leaves the model alone: rows change only when the pledge watch delivers a new list.
QuestionDialog *DonorPledgesSection::confirmDelete(const PledgeProgress &pledge)
{
    return askToDeletePledge(this, pledge);
}

} // namespace qf
