/*
 * Shows the year's funds as summary cards and a table, and starts the changes the user asks for.
 * Data flows one way: a live query delivers balances, showBalances turns them into a view, and the
 * cards, the list and the table model are filled from it. Header buttons and row actions lead to
 * dialogs or store writes, and none of these touch the table themselves; a change shows up with
 * the next delivery.
 */
#include "ui/pages/funds/funds_page.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/balance_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/badge.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_header.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/funds/fund_dialog.h"
#include "ui/pages/funds/funds_table_delegate.h"
#include "ui/pages/funds/funds_table_model.h"
#include "ui/pages/funds/opening_balance_dialog.h"
#include "ui/theme/app_colors.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace qf {
namespace {

// The module name given to the activity entries written from this page.
const QString kModule = QStringLiteral("Funds");

// The Card values are the keys by which showBalances later finds each card to set its number, so a
// new card needs an entry here and a setValue call there.
QList<StatCardSpec> cardSpecs()
{
    return {
        {FundsPage::TotalCard, QStringLiteral("totalFundsCard"), QStringLiteral("Total Funds"),
         QStringLiteral("account_balance_wallet"), colors::accent},
        {FundsPage::ActiveCard, QStringLiteral("activeFundsCard"), QStringLiteral("Active Funds"),
         QStringLiteral("check_circle"), colors::success},
        {FundsPage::InactiveCard, QStringLiteral("inactiveFundsCard"), QStringLiteral("Inactive Funds"),
         QStringLiteral("pause_circle"), colors::error},
        {FundsPage::MappedCard, QStringLiteral("mappedFundsCard"), QStringLiteral("QB Mapped"),
         QStringLiteral("link"), colors::warning},
    };
}

// Each action has an id, an icon, a description, a colour and a key. The id is what comes back
// through actionTriggered, so each one needs a case in triggerRowAction.
QList<RowAction> rowActions()
{
    return {
        {FundsPage::ToggleAction, QStringLiteral("toggle_on"), QStringLiteral("Activate or deactivate fund"),
         colors::accent, Qt::Key_Space, true},
        {FundsPage::EditAction, QStringLiteral("edit"), QStringLiteral("Edit fund"), colors::textSecondary,
         Qt::Key_F2},
        {FundsPage::DeleteAction, QStringLiteral("delete_outline"), QStringLiteral("Delete fund"),
         colors::error, Qt::Key_Delete},
    };
}

} // namespace

// The year is fixed for the life of the page: the chip, the list title and the subscription all
// take it from here.
FundsPage::FundsPage(int fiscalYear, QWidget *parent)
    : PageScaffold(
          QStringLiteral("fundsPage"), QStringLiteral("Funds"),
          QStringLiteral(
              "Manage fund categories, fiscal year balances and QuickBooks income account mappings."),
          parent)
    , m_fiscalYear(fiscalYear)
{
    auto *chip = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    chip->setObjectName(QStringLiteral("fiscalYearChip"));
    header()->addAction(chip);
    QPushButton *add =
        addHeaderButton(QStringLiteral("add"), QStringLiteral("Add Fund"), QStringLiteral("addFundButton"));
    connect(add, &QPushButton::clicked, this, &FundsPage::openAddDialog);
    QPushButton *opening = addHeaderButton(QStringLiteral("savings"), QStringLiteral("Opening Balances"),
                                           QStringLiteral("openingBalancesButton"));
    // The funds are collected at the click, not when the page is built, so the dialog gets the
    // latest delivery. Before the first one m_view.rows is null, and the dialog opens with an
    // empty list.
    connect(opening, &QPushButton::clicked, this, [this] {
        QList<Fund> funds;
        if (m_view.rows)
            for (const FundRow &row : *m_view.rows)
                funds << row.fund;
        auto *dialog = new OpeningBalanceDialog(funds, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    addCardRow(cardSpecs());

    // EditAction appears here a second time, apart from the list of actions, so the delegate is
    // told about it on its own.
    m_delegate = new FundsTableDelegate(rowActions(), FundsTableModel::ActionsColumn, EditAction, this);
    m_list = new ListCard(
        {QStringLiteral("fund"), QStringLiteral("Fund Accounts \u00B7 Fiscal Year %1").arg(fiscalYear),
         QStringLiteral("account_balance_wallet"), QStringLiteral("No funds found."), QString()},
        this);
    m_model = new FundsTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_model);
    table->verticalHeader()->setDefaultSectionSize(FundsTableDelegate::kRowHeight);
    table->setAccessibleName(QStringLiteral("Funds"));
    m_delegate->attach(table);
    sizeColumnsByWeight(table, FundsTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &FundsPage::triggerRowAction);
    addContent(m_list, 1);

    // Funds, donations and expenses in one subscription: one grouped read of
    // the year per commit, whichever of the three changed.
    auto *balances = BalanceStore().watchFundBalancesForYear(this, fiscalYear);
    // Subscribed last, once the cards, the list and the model that showBalances fills all exist.
    balances->onDelivered([this](const QList<FundBalance> &delivered) { showBalances(delivered); });
    balances->onFailed([this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load funds: ") + message);
    });
    // Covers the time before the first delivery, when there are no rows to show yet.
    showLoadingUntilDelivered({balances}, {m_list});
}

// Replaces the whole view on each delivery instead of patching rows. The model and m_view share
// one row list, which is const, so neither can change it under the other.
void FundsPage::showBalances(const QList<FundBalance> &balances)
{
    m_view = FundsPageModel::build(balances, m_fiscalYear);
    cardRow()->setValue(TotalCard, QString::number(m_view.total));
    cardRow()->setValue(ActiveCard, QString::number(m_view.active));
    cardRow()->setValue(InactiveCard, QString::number(m_view.inactive));
    cardRow()->setValue(MappedCard, QString::number(m_view.mapped));
    m_list->setRecordsText(m_view.recordsText);
    m_model->setRows(m_view.rows);
    // Tells the list whether it is empty, after the model has its new rows.
    m_list->showRows(m_view.rows->isEmpty());
}

// The row is looked up in the model as it is now; an index that no longer has a row is ignored.
void FundsPage::triggerRowAction(int row, int action)
{
    const FundRow *fundRow = m_model->rowAt(row);
    if (!fundRow)
        return;
    // Copied because the pointer leads into the model's rows, which a later delivery replaces.
    const Fund fund = fundRow->fund;
    switch (action) {
    case ToggleAction:
        toggleActive(fund);
        break;
    case EditAction:
        openEditDialog(fund);
        break;
    case DeleteAction:
        confirmDelete(fund);
        break;
    default:
        break;
    }
}

void FundsPage::openAddDialog()
{
    // open() returns at once, so the dialog lives on the heap and deletes itself when it closes.
    auto *dialog = new FundDialog(std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void FundsPage::openEditDialog(const Fund &fund)
{
    // The dialog edits its own copy of the fund as it stood when the action was triggered.
    auto *dialog = new FundDialog(fund, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Writes the whole fund back with only the active flag turned round. The log entry is named after
// the new state: an active fund is logged as "Deactivate Fund".
void FundsPage::toggleActive(const Fund &fund)
{
    Fund changed = fund;
    changed.active = !fund.active;
    ActionStep::write(
        this,
        FundCategoryStore().updateFund(
            changed, ActivityLogService::entry(changed.active ? QStringLiteral("Activate Fund")
                                                              : QStringLiteral("Deactivate Fund"),
                                               QStringLiteral("Fund: ") + changed.name, kModule)),
        ActionOutcome<bool>{QStringLiteral("Could not update fund"), {}, {}, {}, {}});
}

// Nothing is deleted until the question is accepted. The fund is captured by value, since the
// reference may be gone when the answer comes.
void FundsPage::confirmDelete(const Fund &fund)
{
    auto *question = new QuestionDialog(QStringLiteral("Delete fund?"),
                                        QStringLiteral("This will permanently delete \"%1\".").arg(fund.name),
                                        QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteFundQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::accepted, this, [this, fund] { deleteFund(fund); });
    question->open();
}

// The store decides whether the fund is in use, as part of the delete call, so the page does not
// rely on its own figures, which cover a single year.
void FundsPage::deleteFund(const Fund &fund)
{
    ActionStep::write(
        this,
        FundCategoryStore().deleteFundIfUnused(
            fund.id, ActivityLogService::entry(QStringLiteral("Delete Fund"),
                                               QStringLiteral("Deleted fund: ") + fund.name, kModule)),
        ActionOutcome<UsageCheck>{QStringLiteral("Could not delete fund"),
                                  [](const UsageCheck &usage) {
                                      // A refusal arrives as an ordinary result, so it is told
                                      // apart here. With 3 donations, no expenses and nothing
                                      // deleted, the message gives both counts and suggests
                                      // marking the fund inactive.
                                      if (!usage.deleted && (usage.donations > 0 || usage.expenses > 0))
                                          return FundsPageModel::deleteRefusal(usage.donations,
                                                                               usage.expenses);
                                      return QStringLiteral("Fund deleted.");
                                  },
                                  {},
                                  {},
                                  {}});
}

} // namespace qf
