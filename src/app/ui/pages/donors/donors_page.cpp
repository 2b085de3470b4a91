/*
 * Keeps the donor list on screen and carries out what its buttons start. Each delivery of the
 * donor query goes into m_model, and render() copies the resulting view to the cards, the table
 * and the records text; a changed search goes through the same model and the same render(). A row
 * button arrives as a row and an action, is turned into a copy of the donor, and leads to the
 * profile, the edit dialog or the deletion. Deletion keeps a fixed order: count the donations,
 * refuse or ask, then write.
 */
#include "ui/pages/donors/donors_page.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/base_card.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/table_columns.h"
#include "ui/pages/donors/add_donor_dialog.h"
#include "ui/pages/donors/donor_profile_page.h"
#include "ui/pages/donors/donors_table_actions.h"
#include "ui/pages/donors/donors_table_model.h"
#include "ui/pages/donors/edit_donor_dialog.h"
#include "ui/shell/finance_shell.h"
#include "ui/theme/app_colors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace qf {

namespace {

// One donation gives the singular sentence; 3 gives "This donor has 3 donations and cannot be
// deleted." requestDelete() calls this for counts above zero, so 0 needs no wording of its own.
QString donationsRefusal(qsizetype count)
{
    return count == 1 ? QStringLiteral("This donor has 1 donation and cannot be deleted. "
                                       "Mark the donor inactive instead.")
                      : QStringLiteral("This donor has %1 donations and cannot be deleted. "
                                       "Mark the donor inactive instead.")
                            .arg(count);
}

} // namespace

// The table, its model and the delegate are made in the initialiser list, the cards and the
// toolbar in the body, and the query comes last. render() writes to the cards and the list, so
// both must exist before the first call.
DonorsPage::DonorsPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("donorsPage"), QStringLiteral("Donors"),
                   QStringLiteral("Manage donors, family households, envelope numbers, and contact details."),
                   parent)
    , m_fiscalYear(fiscalYear)
    , m_tableModel(new DonorsTableModel(this))
    , m_delegate(new RowActionsDelegate(donorRowActions(), DonorsTableModel::ActionsColumn,
                                        int(DonorRowAction::ViewProfile), this))
    , m_list(new ListCard({QStringLiteral("donor"), QStringLiteral("Donor List"),
                           QStringLiteral("person_search"), QStringLiteral("No donors found"),
                           QStringLiteral("Add a donor or adjust your search to see results.")},
                          this))
{
    QPushButton *addButton = addHeaderButton(QStringLiteral("person_add"), QStringLiteral("Add Donor"),
                                             QStringLiteral("addDonorButton"));
    connect(addButton, &QPushButton::clicked, this, &DonorsPage::openAddDialog);
    addCardRow({
        {TotalDonors, QStringLiteral("totalDonorsCard"), QStringLiteral("Total Donors"),
         QStringLiteral("groups"), colors::accent},
        {ActiveDonors, QStringLiteral("activeDonorsCard"), QStringLiteral("Active Donors"),
         QStringLiteral("verified_user"), colors::success},
        {Families, QStringLiteral("familiesCard"), QStringLiteral("Families / Households"),
         QStringLiteral("family_restroom"), QColor(0x25, 0x63, 0xEB)},
        {EnvelopeNumbers, QStringLiteral("envelopeNumbersCard"), QStringLiteral("Envelope Numbers"),
         QStringLiteral("mail"), colors::warning},
    });
    // Must run before the setTabOrder() calls below: m_filters is null until this creates it.
    buildToolbar();

    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, DonorsTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &DonorsPage::onRowAction);
    addContent(m_list, 1);
    // Tab reads the page from the top, though the list was made first.
    setTabOrder(addButton, m_filters->search());
    setTabOrder(m_filters->search(), m_filters->clearButton());
    setTabOrder(m_filters->clearButton(), table);

    auto *donors = DonorStore().watchDonors(this);
    // The flag is cleared before render(), which shows dashes and an empty table as long as it is
    // set. A delivery that follows a failure therefore brings the figures and rows back.
    donors->onDelivered([this](const QList<Donor> &rows) {
        m_loadFailed = false;
        m_model.setDonors(rows);
        render();
    });
    donors->onFailed([this](const QString &message) {
        // Until a delivery succeeds, neither the list nor the counts pretend
        // to know anything.
        m_loadFailed = true;
        // The message is set before render(), whose early return on failure leaves the records
        // text and the list's state alone.
        m_list->showError(QStringLiteral("Could not load donors: ") + message);
        render();
    });
    showLoadingUntilDelivered({donors}, {m_list});
    // With no delivery yet the model holds zeros and no rows, and that is what this first pass
    // writes.
    render();
}

// The search callback only puts the text into the model; drawing is left to the changed signal,
// which calls render(). The setup is moved into the bar, so it must not be read after that.
void DonorsPage::buildToolbar()
{
    FilterBar::Setup setup{QStringLiteral("donorFilters"), FilterBar::Shape::OneLine};
    setup.search = {QStringLiteral("donorSearch"),
                    QStringLiteral("Search by name, family / household, email, phone or envelope..."),
                    QStringLiteral("Search donors"),
                    [this](const QString &text) { m_model.setSearchQuery(text); },
                    true,
                    false};
    setup.clearText = QStringLiteral("Clear Search");
    setup.clearObjectName = QStringLiteral("clearSearchButton");
    m_filters = new FilterBar(std::move(setup), this);
    connect(m_filters, &FilterBar::changed, this, &DonorsPage::render);
    addContent(new BaseCard(m_filters, 16, this));
}

// Copies the model's current view to the widgets and filters nothing itself. With 40 donors and a
// search that matches 3, the first card still reads 40 while the records text says "3 records".
void DonorsPage::render()
{
    const DonorsPageView &view = m_model.view();
    const DonorStatistics &stats = view.statistics;
    // Reads the flag on each call, so the four cards turn to dashes together; a 0 would look like
    // a real count.
    const auto figure = [this](qsizetype value) {
        return m_loadFailed ? QStringLiteral("—") : QString::number(value);
    };
    cardRow()->setValue(TotalDonors, figure(stats.totalDonors));
    cardRow()->setValue(ActiveDonors, figure(stats.activeDonors));
    cardRow()->setValue(Families, figure(stats.familiesHouseholds));
    cardRow()->setValue(EnvelopeNumbers, figure(stats.envelopeNumbers));
    // The empty view takes the rows of an earlier delivery off the table, while the model keeps
    // them. A search typed in this state still reaches the model, but shows no rows until a
    // delivery succeeds.
    if (m_loadFailed) {
        m_tableModel->showView(DonorsPageView{});
        return;
    }
    m_tableModel->showView(view);
    m_list->setRecordsText(view.recordsText);
    m_list->showRows(view.showEmptyState);
}

void DonorsPage::showError(const QString &message)
{
    PageMessageBar::showMessage(this, message);
}

// The row is a position among the rows shown, not in the delivered list; rowDonor() translates it
// through the view's indexes. With rows {4, 7}, row 1 means donors.at(7).
void DonorsPage::onRowAction(int row, int action)
{
    // Checked before rowDonor(), which needs a valid position. Row 5 in a view of 3 rows is
    // dropped without a message.
    if (row < 0 || row >= m_model.view().rows.size())
        return;
    const Donor chosen = m_model.view().rowDonor(row); // the view may change while a dialog is open
    // Turns the number given to the delegate in donorRowActions() back into its enum value; a
    // number outside the three cases does nothing.
    switch (DonorRowAction(action)) {
    case DonorRowAction::ViewProfile:
        openProfile(chosen);
        break;
    case DonorRowAction::Edit:
        openEditDialog(chosen);
        break;
    case DonorRowAction::Delete:
        requestDelete(chosen);
        break;
    }
}

// open() returns at once, so the dialog has to live on the heap; WA_DeleteOnClose frees it when it
// is closed.
void DonorsPage::openAddDialog()
{
    auto *dialog = new AddDonorDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The dialog keeps its own copy of the donor, so the reference need not outlive this call.
void DonorsPage::openEditDialog(const Donor &donor)
{
    auto *dialog = new EditDonorDialog(donor, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

DonorProfilePage *DonorsPage::openProfile(const Donor &donor)
{
    FinanceShell *shell = FinanceShell::of(this);
    if (!shell)
        return nullptr; // the page lives in the shell; there is nothing to cover
    auto *profile = new DonorProfilePage(donor, m_fiscalYear);
    // A QPointer turns null by itself when the page is destroyed, so openedProfile() never returns
    // a dangling page.
    m_profile = profile;
    // The check keeps a second request, such as a quick double click, from popping whatever page
    // lies beneath the profile.
    connect(profile, &DonorProfilePage::backRequested, shell, [shell, profile] {
        if (shell->currentPage() == profile)
            shell->popPage();
    });
    shell->pushPage(profile);
    return profile;
}

DonorProfilePage *DonorsPage::openedProfile() const
{
    return m_profile;
}

// Returns before the count is known. The handler therefore holds the donor by value, as the
// caller's reference may be gone when the answer comes.
void DonorsPage::requestDelete(const Donor &donor)
{
    // A donor's donations would drop out of every list that joins donors
    // while still counting in fund balances, so such a donor stays; the
    // count is read afresh, not taken from anything shown.
    DonationStore()
        .countDonationsForDonor(donor.id)
        .then(uiContext(), guarded(this,
                                   [this, donor](int donations) {
                                       if (donations > 0) {
                                           showError(donationsRefusal(donations));
                                           return;
                                       }
                                       confirmDelete(donor);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      // A failed count skips the handler above, so no question is asked: an
                      // unknown count is not taken for zero.
                      showError(QStringLiteral("Could not delete donor: ") + message);
                  }));
}

void DonorsPage::confirmDelete(const Donor &donor)
{
    auto *question = new QuestionDialog(
        QStringLiteral("Delete donor?"),
        QStringLiteral("This will permanently delete %1 %2.").arg(donor.firstName, donor.lastName),
        QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteDonorDialog"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    // Only accepting leads to the write; closing the question any other way leaves the donor as it
    // is. The lambda needs its own copy because this method returns while the question is still
    // open.
    connect(question, &QDialog::accepted, this, [this, donor] { deleteDonor(donor); });
    question->open();
}

// The log text takes the name from the copy in hand, so it does not depend on the row that is
// being removed. The outcome carries a failure text only; its other fields stay empty.
void DonorsPage::deleteDonor(const Donor &donor)
{
    const QString details = QStringLiteral("Deleted donor: %1 %2").arg(donor.firstName, donor.lastName);
    ActionStep::write(
        this,
        DonorStore().deleteDonor(donor.id, ActivityLogService::entry(QStringLiteral("Delete Donor"), details,
                                                                     QStringLiteral("Donors"))),
        ActionOutcome<int>{QStringLiteral("Could not delete donor"), {}, {}, {}, {}});
}

} // namespace qf
