/*
 * Shows one fiscal year's donations as cards, filters and a paged table, and starts adding,
 * editing and deleting. Everything on screen comes from m_model: database feeds, filters and
 * paging change the model, then render() copies its view into the widgets. The dialogs and the
 * delete write to the database and do not touch the table; changed rows come back through the
 * donations feed. A delete runs in steps, from the deposit check through the question to the
 * write.
 */
#include "ui/pages/donations/donations_page.h"

#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/document_names.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donation_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/app_pagination.h"
#include "ui/kit/base_card.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/list_card.h"
#include "ui/kit/live_list.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/page_slice.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/donations/add_donation_dialog.h"
#include "ui/pages/donations/donations_table_model.h"
#include "ui/pages/donations/edit_donation_dialog.h"
#include "ui/theme/app_colors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace qf {

DonationsPage::DonationsPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("donationsPage"), QStringLiteral("Donations"),
                   QStringLiteral("Track donations for fiscal year %1.").arg(fiscalYear), parent)
    , m_year(fiscalYear)
    , m_model(fiscalYear, Clock::today())
{
    QPushButton *add = addHeaderButton(QStringLiteral("add"), QStringLiteral("Add Donation"),
                                       QStringLiteral("addDonationButton"));
    QPushButton *addSpecial =
        addHeaderButton(QStringLiteral("favorite"), QStringLiteral("Add Special Donation"),
                        QStringLiteral("addSpecialDonationButton"));
    // Both buttons open the same dialog; the flag alone decides between an ordinary and a special
    // gift.
    connect(add, &QPushButton::clicked, this, [this] { openAddDialog(false); });
    connect(addSpecial, &QPushButton::clicked, this, [this] { openAddDialog(true); });

    // The cards start without figures. render() fills them by the same ids, so a card added here
    // also needs its setValue() there.
    addCardRow({
        {CountCard, QStringLiteral("donationCountCard"), QStringLiteral("Fiscal Year Donations"),
         QStringLiteral("volunteer_activism"), colors::accent},
        {AmountCard, QStringLiteral("donationAmountCard"), QStringLiteral("Fiscal Year Amount"),
         QStringLiteral("payments"), colors::success},
        {CashCard, QStringLiteral("cashDonationsCard"), QStringLiteral("Cash Donations"),
         QStringLiteral("money"), colors::warning},
        {CheckCard, QStringLiteral("checkDonationsCard"), QStringLiteral("Check Donations"),
         QStringLiteral("receipt_long"), QColor(0x25, 0x63, 0xEB)},
    });

    // Has to come before the tab chain and the first render(), as both use m_filters.
    buildToolbar();

    m_list = new ListCard({QStringLiteral("donation"), QStringLiteral("Donation History"),
                           QStringLiteral("volunteer_activism"), QStringLiteral("No donations found"),
                           QStringLiteral("Try adjusting the filters or record a new donation.")},
                          this);
    m_tableModel = new DonationsTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    // The ids given here are the ones onRowAction() receives, so a new action needs a branch there
    // as well.
    m_delegate = new RowActionsDelegate(
        {{EditAction, QStringLiteral("edit"), QStringLiteral("Edit donation"), colors::accent, Qt::Key_F2},
         {DeleteAction, QStringLiteral("delete"), QStringLiteral("Delete donation"), colors::error,
          Qt::Key_Delete}},
        DonationsTableModel::ActionsColumn, EditAction, this);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, DonationsTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &DonationsPage::onRowAction);

    AppPagination *pagination = m_list->addPagination(QStringLiteral("donationsPagination"));
    // Only the model knows the current page. The table changes when render() reads the new view,
    // so setting the page without it would show nothing.
    connect(pagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setPage(page);
        render();
    });
    addContent(m_list, 1);

    // Tab reads the page as it is laid out: the header's buttons, the search
    // line, the filters left to right, then the list and its pages.
    QList<QWidget *> chain{add, addSpecial};
    chain << m_filters->search() << m_filters->clearButton();
    for (AppDropdown *dropdown : m_filters->dropdowns())
        chain << dropdown;
    chain << table << pagination;
    // Each call puts the second widget right after the first, so the pairs are linked front to
    // back: add to addSpecial, addSpecial to the search line, and so on. A widget missing from the
    // chain would lose its place in this order.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));

    // Categories and donations arrive separately and in no fixed order, so each delivery renders
    // the page with whatever the model holds by then.
    auto *categories =
        feedList(FundCategoryStore().watchCategories(this), m_list,
                 QStringLiteral("Could not load categories"), [this](const QList<Category> &rows) {
                     m_model.setCategories(rows);
                     render();
                 });
    auto *donations =
        feedList(DonationStore().watchDonationsWithDonorsForYear(this, fiscalYear), m_list,
                 QStringLiteral("Could not load donations"), [this](const QList<DonationWithDonor> &rows) {
                     m_model.setDonations(rows);
                     render();
                 });
    showLoadingUntilDelivered({categories, donations}, {m_list});
    // Gives the cards and filters their starting state before the feeds have delivered anything.
    render();
}

// Connects the filters to the model in one direction: each callback only stores its value, and the
// single changed signal then renders the page. render() writes the model's values back into the
// bar.
void DonationsPage::buildToolbar()
{
    FilterBar::Setup setup{QStringLiteral("donationFilters"), FilterBar::Shape::SearchAbove};
    setup.search = {QStringLiteral("donationSearch"),
                    QStringLiteral("Search by donor, family, email, envelope, reference or notes..."),
                    QStringLiteral("Search donations"),
                    [this](const QString &text) { m_model.setSearch(text); }};
    // Period gets its fixed names here. The other three start without options, because theirs come
    // from the model's view and are set in render().
    setup.dropdowns = {
        {QStringLiteral("Period"), QStringLiteral("periodFilter"),
         [this](const QString &v) { m_model.setPeriod(v); }, sharedPeriodNames()},
        {QStringLiteral("Method"), QStringLiteral("methodFilter"),
         [this](const QString &v) { m_model.setMethodFilter(v); }},
        {QStringLiteral("Category"), QStringLiteral("categoryFilter"),
         [this](const QString &v) { m_model.setCategoryFilter(v); }},
        {QStringLiteral("Fund"), QStringLiteral("fundFilter"),
         [this](const QString &v) { m_model.setFundFilter(v); }},
    };
    // Clearing resets the model only; the dropdowns follow when render() writes the filters back.
    setup.clear = [this] { m_model.clearFilters(); };
    m_filters = new FilterBar(std::move(setup), this);
    connect(m_filters, &FilterBar::changed, this, &DonationsPage::render);
    addContent(new BaseCard(m_filters, 16, this));
}

// Redraws the page from the model and can be called at any time and as often as needed. A change
// to the model stays invisible until this has run.
void DonationsPage::render()
{
    const DonationsPageView &view = m_model.view();
    const DonationsFilters &filters = m_model.filters();
    if (StatCardRow *cards = cardRow()) {
        cards->setValue(CountCard, QString::number(view.count));
        // The total is held in whole cents and becomes an amount only for display.
        cards->setValue(AmountCard, formatMoney(fromCents(view.totalCents)));
        cards->setValue(CashCard, QString::number(view.cashCount));
        cards->setValue(CheckCard, QString::number(view.checkCount));
    }
    m_filters->setValue(PeriodFilter, filters.period);
    // Options and selection are set together, since new rows can change which methods, categories
    // and funds are on offer.
    m_filters->setOptions(MethodFilter, view.methodOptions, filters.method);
    m_filters->setOptions(CategoryFilter, view.categoryOptions, filters.category);
    m_filters->setOptions(FundFilter, view.fundOptions, filters.fund);

    m_list->setTitle(view.title);
    m_list->setRecordsText(view.recordsText);
    // The table gets just the rows of the current page, and onRowAction() looks up the same row
    // number in pageDonations. The two lists must therefore keep the same order and length.
    m_tableModel->setRows(view.rows);
    // A load error stays on screen; showing rows here would cover it with a list that may be
    // incomplete.
    if (!m_list->isShowingError())
        m_list->showRows(view.empty);
    // Uses the count of all matching donations and not the rows of this page, as the number of
    // pages depends on it.
    m_list->showPage(pageSlice(view.count, filters.page, DonationsPageView::kPageSize),
                     DonationsPageView::kPageSize, !view.empty);
}

// The row number counts within the current page: row 0 on the second page is the first donation
// shown there, not the first of the year.
void DonationsPage::onRowAction(int row, int action)
{
    // Skips a number that no longer fits, for instance when the list became shorter before the
    // action arrived.
    if (row < 0 || row >= m_model.view().pageDonations.size())
        return;
    // Copied, not referenced: a feed delivery can replace the model's rows while a dialog or
    // question is still open.
    const DonationWithDonor donation = m_model.view().pageDonations.at(row);
    if (action == EditAction)
        openEditDialog(donation.donation);
    else if (action == DeleteAction)
        requestDelete(donation);
}

// open() returns at once, so the caller gets the dialog while it is still showing. It deletes
// itself when closed, and the pointer must not be used after that.
AddDonationDialog *DonationsPage::openAddDialog(bool special)
{
    auto *dialog = new AddDonationDialog(special, m_year, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// Works like openAddDialog(), including the limited life of the returned pointer. The dialog edits
// the donation as it was in the row at the time of the click.
EditDonationDialog *DonationsPage::openEditDialog(const Donation &donation)
{
    auto *dialog = new EditDonationDialog(donation, m_year, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

// First step of a delete. Nothing is removed here: the answer leads either to a message or to the
// question.
void DonationsPage::requestDelete(const DonationWithDonor &row)
{
    // Read the deposit from the database, not the row: the row may be older
    // than a deposit made since.
    DonationStore()
        .depositIdForDonation(row.donation.id)
        .then(uiContext(), guarded(this,
                                   [this, row](std::optional<RowId> depositId) {
                                       // A donation that belongs to a deposit is refused before
                                       // any question is asked, so the user does not confirm
                                       // something that cannot be done.
                                       if (depositId) {
                                           PageMessageBar::showMessage(
                                               this, DonationStore::depositedDeleteMessage(*depositId));
                                           return;
                                       }
                                       confirmDelete(row);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      PageMessageBar::showMessage(
                          this, QStringLiteral("Could not delete donation: %1").arg(message));
                  }));
}

// Second step. Closing or cancelling the question leaves the donation as it is, because only
// accepted leads to deleteDonation().
QuestionDialog *DonationsPage::confirmDelete(const DonationWithDonor &row)
{
    auto *question =
        new QuestionDialog(QStringLiteral("Delete donation?"), DonationsPageModel::deleteQuestion(row),
                           QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteDonationQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The row is captured by value, since this function has long returned when the user answers
    // and the reference would no longer be valid.
    connect(question, &QDialog::accepted, this, [this, row] { deleteDonation(row); });
    question->open();
    return question;
}

// Last step, reached only through the accepted question. The log entry goes along with the delete
// in one call, and its text is made from the row beforehand, while the donation's details are
// still at hand.
void DonationsPage::deleteDonation(const DonationWithDonor &row)
{
    ActionStep::write(this,
                      DonationStore().deleteDonation(
                          row.donation.id, ActivityLogService::entry(QStringLiteral("Delete Donation"),
                                                                     DonationsPageModel::deleteLogText(row),
                                                                     QStringLiteral("Donations"))),
                      ActionOutcome<int>{QStringLiteral("Could not delete donation"), {}, {}, {}, {}});
}

} // namespace qf
