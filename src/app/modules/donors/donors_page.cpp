/*
 * Shows the donors page: statistics cards, a search and the donor table with its add, edit,
 * profile and delete actions. Delivered donors and search edits both change m_model and then call
 * render(), which brings the result to the widgets. Painted row buttons and keys meet in
 * onRowAction(). A deletion runs in steps, each started by the one before: count the donations,
 * ask, delete, write the log. A profile is pushed on the surrounding shell or laid over the
 * window, and m_ownsProfile tells whether this page has to delete it.
 */
#include "modules/donors/donors_page.h"

#include "core/async/ui_continuation.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/icons.h"
#include "database/stores/donation_store.h"
#include "database/stores/donor_store.h"
#include "modules/donors/add_donor_dialog.h"
#include "modules/donors/donor_display.h"
#include "modules/donors/donor_profile_page.h"
#include "modules/donors/donors_table_delegate.h"
#include "modules/donors/donors_table_model.h"
#include "modules/donors/edit_donor_dialog.h"
#include "services/activity_log_service.h"
#include "shared/layouts/finance_shell.h"
#include "shared/widgets/base_card.h"
#include "shared/widgets/empty_state.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/page_message_bar.h"
#include "shared/widgets/question_dialog.h"
#include "shared/widgets/stat_card.h"
#include "shared/widgets/table_look.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace qf {

namespace {

// Relative widths of Name, Family / Household, Envelope, Phone and Status;
// the actions column keeps its fixed width.
constexpr int kColumnWeights[] = {3, 2, 1, 2, 2};

QString donationsRefusal(qsizetype count)
{
    return count == 1 ? QStringLiteral("This donor has 1 donation and cannot be deleted. "
                                       "Mark the donor inactive instead.")
                      : QStringLiteral("This donor has %1 donations and cannot be deleted. "
                                       "Mark the donor inactive instead.")
                            .arg(count);
}

// Keeps a full-window page over everything else in its window, following
// the window's size.
class WindowCover final : public QObject
{
public:
    // The filter is a child of the page it stretches, so it goes away with that page and Qt then
    // stops calling it.
    WindowCover(QWidget *page, QWidget *window)
        : QObject(page)
        , m_page(page)
    {
        window->installEventFilter(this);
        // Set once by hand, since the window may not be resized for a long time.
        m_page->setGeometry(window->rect());
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed on the window alone, so watched is that window and the cast
        // holds.
        if (event->type() == QEvent::Resize)
            m_page->setGeometry(static_cast<QWidget *>(watched)->rect());
        // False lets the window handle its own resize as well.
        return false;
    }

private:
    QWidget *m_page;
};

} // namespace

DonorsPage::DonorsPage(QWidget *parent)
    : QWidget(parent)
    , m_tableModel(new DonorsTableModel(this))
    , m_delegate(new DonorsTableDelegate(this))
    , m_table(new QTableView(this))
    , m_listStack(new QStackedWidget(this))
    , m_recordsLabel(new QLabel(this))
    , m_search(new QLineEdit(this))
    , m_clearSearch(new QPushButton(QStringLiteral("Clear Search"), this))
{
    setObjectName(QStringLiteral("donorsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(20);
    // Each build step appends to the layout made above, so the order of these calls is the order
    // on the page from top to bottom.
    buildHeader();
    buildStatistics();
    buildToolbar();
    buildTable();

    auto *donors = DonorStore().watchDonors(this);
    donors->onDelivered([this](const QList<Donor> &rows) {
        m_model.setDonors(rows);
        render();
    });
    // A failed load only shows a message; the rows delivered before stay in the table.
    donors->onFailed(
        [this](const QString &message) { showError(QStringLiteral("Could not load donors: ") + message); });
    // Gives the cards, the record text and the table their first state without waiting for the
    // donors to arrive.
    render();
}

DonorsPage::~DonorsPage()
{
    // A profile covering the window is not a child of this page; it goes with it.
    closeOwnProfile();
}

void DonorsPage::buildHeader()
{
    auto *header =
        new PageHeader(QStringLiteral("Donors"),
                       QStringLiteral("Manage donors, family households, envelope numbers, and contact "
                                      "details."),
                       this);
    auto *add = new QPushButton(Icons::icon(QStringLiteral("person_add"), Qt::white, 18),
                                QStringLiteral("Add Donor"), header);
    add->setObjectName(QStringLiteral("addDonorButton"));
    add->setProperty("variant", QStringLiteral("primary"));
    connect(add, &QPushButton::clicked, this, &DonorsPage::openAddDialog);
    header->addAction(add);
    // The cast holds because the constructor installs a QVBoxLayout before it calls the build
    // functions.
    static_cast<QVBoxLayout *>(layout())->addWidget(header);
}

void DonorsPage::buildStatistics()
{
    struct CardLook {
        const char *title;
        const char *icon;
        QColor tint;
    };
    // The order is fixed: the object names below and the values in render() reach the cards by
    // index, so a card moved here has to be moved there too.
    const CardLook looks[] = {
        {"Total Donors", "groups", colors::accent},
        {"Active Donors", "verified_user", colors::success},
        {"Families / Households", "family_restroom", QColor(0x25, 0x63, 0xEB)},
        {"Envelope Numbers", "mail", colors::warning},
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    for (const CardLook &look : looks) {
        auto *card =
            new StatCard(QString::fromUtf8(look.title), QString::fromLatin1(look.icon), look.tint, this);
        row->addWidget(card, 1);
        m_statCards.append(card);
    }
    m_statCards[0]->setObjectName(QStringLiteral("totalDonorsCard"));
    m_statCards[1]->setObjectName(QStringLiteral("activeDonorsCard"));
    m_statCards[2]->setObjectName(QStringLiteral("familiesCard"));
    m_statCards[3]->setObjectName(QStringLiteral("envelopeNumbersCard"));
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

void DonorsPage::buildToolbar()
{
    auto *card = new BaseCard(nullptr, 16, this);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    m_search->setObjectName(QStringLiteral("donorSearch"));
    m_search->setPlaceholderText(
        QStringLiteral("Search by name, family / household, email, phone or envelope..."));
    m_search->setAccessibleName(QStringLiteral("Search donors"));
    // The toolbar has its own Clear Search button, so the one inside the field stays off.
    m_search->setClearButtonEnabled(false);
    m_search->addAction(Icons::icon(QStringLiteral("search"), colors::textMuted, 18),
                        QLineEdit::LeadingPosition);
    // textChanged also fires when the text is cleared by code, so the Clear Search button needs no
    // render() of its own.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model.setSearchQuery(text);
        render();
    });
    row->addWidget(m_search, 1);
    m_clearSearch->setObjectName(QStringLiteral("clearSearchButton"));
    connect(m_clearSearch, &QPushButton::clicked, m_search, &QLineEdit::clear);
    row->addWidget(m_clearSearch);
    card->contentLayout()->addLayout(row);
    static_cast<QVBoxLayout *>(layout())->addWidget(card);
}

void DonorsPage::buildTable()
{
    auto *card = new BaseCard(nullptr, 0, this);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 20, 24, 14);
    auto *title = new QLabel(QStringLiteral("Donor List"), card);
    title->setObjectName(QStringLiteral("donorListTitle"));
    title->setFont(AppTheme::font(17, QFont::DemiBold));
    titleRow->addWidget(title, 1);
    m_recordsLabel->setObjectName(QStringLiteral("donorRecordsLabel"));
    m_recordsLabel->setProperty("role", QStringLiteral("subtitle"));
    titleRow->addWidget(m_recordsLabel);
    card->contentLayout()->addLayout(titleRow);

    m_table->setObjectName(QStringLiteral("donorsTable"));
    m_table->setAccessibleName(QStringLiteral("Donor List"));
    m_table->setModel(m_tableModel);
    m_table->setItemDelegate(m_delegate);
    applyTableLook(m_table);
    // Without tracking, the view gets mouse moves only while a mouse button is held.
    m_table->setMouseTracking(true);
    m_table->horizontalHeader()->setStretchLastSection(false);
    // Fixed sections leave the widths to resizeColumns(): the user cannot drag them, and the last
    // column does not stretch over the space meant for the others.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->installEventFilter(this);
    // The viewport narrows when the scroll bar appears; the columns follow it.
    m_table->viewport()->installEventFilter(this);
    // The action travels as an int and is cast back to the enum in onRowAction().
    connect(m_delegate, &DonorsTableDelegate::actionTriggered, this,
            [this](int row, DonorsTableDelegate::Action action) { onRowAction(row, int(action)); });
    // Sent for Enter, or for a double click where the platform activates that way. The actions
    // column is left out because its buttons report through actionTriggered.
    connect(m_table, &QTableView::activated, this, [this](const QModelIndex &index) {
        if (index.column() != DonorsTableModel::ActionsColumn)
            onRowAction(index.row(), int(DonorsTableDelegate::Action::ViewProfile));
    });

    auto *empty = new EmptyState(QStringLiteral("person_search"), QStringLiteral("No donors found"),
                                 QStringLiteral("Add a donor or adjust your search to see results."), card);
    empty->setObjectName(QStringLiteral("donorsEmptyState"));
    // Centred as one block, however tall the card is.
    auto *emptyHolder = new QWidget(card);
    auto *emptyLayout = new QVBoxLayout(emptyHolder);
    // Spare height is split 1 to 2, so the block sits above the middle: of 300 spare pixels, about
    // 100 go above it and 200 below.
    emptyLayout->addStretch(1);
    emptyLayout->addWidget(empty);
    emptyLayout->addStretch(2);
    // The order gives the stack its indexes: 0 is the table and 1 the empty state, as render()
    // expects.
    m_listStack->addWidget(m_table);
    m_listStack->addWidget(emptyHolder);
    auto *stackHolder = new QVBoxLayout;
    stackHolder->setContentsMargins(8, 0, 8, 12);
    stackHolder->addWidget(m_listStack);
    card->contentLayout()->addLayout(stackHolder, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(card, 1);
}

void DonorsPage::render()
{
    const DonorsPageView &view = m_model.view();
    const DonorStatistics &stats = view.statistics;
    m_statCards[0]->setValue(QString::number(stats.totalDonors));
    m_statCards[1]->setValue(QString::number(stats.activeDonors));
    m_statCards[2]->setValue(QString::number(stats.familiesHouseholds));
    m_statCards[3]->setValue(QString::number(stats.envelopeNumbers));
    m_recordsLabel->setText(view.recordsText);
    // The table model receives the address of m_model's own view, so render() has to follow every
    // change of m_model.
    m_tableModel->setView(&view);
    m_listStack->setCurrentIndex(view.showEmptyState ? 1 : 0);
}

bool DonorsPage::eventFilter(QObject *watched, QEvent *event)
{
    // The table and its viewport share this filter. Both resizes matter, since the viewport can
    // change its width while the table keeps its size.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        resizeColumns();
    if (watched == m_table) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            resizeColumns();
        // The row buttons are painted, so the keyboard gets its own way to
        // them: Enter opens the profile (activated), F2 edits, Delete deletes.
        if (event->type() == QEvent::KeyPress && m_table->currentIndex().isValid()) {
            // The cast is valid because the event type was checked first. The valid current index
            // makes sure there is a row to act on.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Delete || key == Qt::Key_F2) {
                onRowAction(m_table->currentIndex().row(),
                            int(key == Qt::Key_Delete ? DonorsTableDelegate::Action::Delete
                                                      : DonorsTableDelegate::Action::Edit));
                // True keeps the key from the table itself, where F2 is a usual key to start
                // editing a cell.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Shares out what the actions column leaves, by weight. With 1003 pixels and weights adding up to
// 10, the first four columns get 300, 200, 100 and 200, and the last weighted one takes the
// remaining 203, so rounding leaves no gap. kColumnWeights needs one entry for each column before
// ActionsColumn.
void DonorsPage::resizeColumns()
{
    const int available = m_table->viewport()->width() - DonorsTableDelegate::kActionsColumnWidth;
    int totalWeight = 0;
    for (int weight : kColumnWeights)
        totalWeight += weight;
    int used = 0;
    for (int column = 0; column < DonorsTableModel::ActionsColumn; ++column) {
        const int width = column == DonorsTableModel::ActionsColumn - 1
                              ? available - used
                              : available * kColumnWeights[column] / totalWeight;
        // A smaller share is raised to 60: with 400 pixels available, the Envelope column's 40
        // becomes 60. This also covers a negative share, when the viewport is narrower than the
        // actions column.
        m_table->setColumnWidth(column, qMax(60, width));
        used += width;
    }
    m_table->setColumnWidth(DonorsTableModel::ActionsColumn, DonorsTableDelegate::kActionsColumnWidth);
}

void DonorsPage::onRowAction(int row, int action)
{
    const Donor *donor = m_tableModel->donorAt(row);
    // A row without a donor is ignored quietly.
    if (!donor)
        return;
    const Donor chosen = *donor; // the view may change while a dialog is open
    switch (DonorsTableDelegate::Action(action)) {
    case DonorsTableDelegate::Action::ViewProfile:
        openProfile(chosen);
        break;
    case DonorsTableDelegate::Action::Edit:
        openEditDialog(chosen);
        break;
    case DonorsTableDelegate::Action::Delete:
        requestDelete(chosen);
        break;
    }
}

void DonorsPage::openAddDialog()
{
    auto *dialog = new AddDonorDialog(this);
    // open() returns at once, so the dialog has to delete itself when it closes. Nothing here
    // reads a result from it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void DonorsPage::openEditDialog(const Donor &donor)
{
    auto *dialog = new EditDonorDialog(donor, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

DonorProfilePage *DonorsPage::openProfile(const Donor &donor)
{
    // Removes a profile still covering the window and resets m_ownsProfile, so the shell branch
    // below starts with it false and this page will not delete the pushed profile.
    closeOwnProfile();
    if (FinanceShell *shell = FinanceShell::of(this)) {
        auto *profile = new DonorProfilePage(donor);
        m_profile = profile;
        // The shell is the context and the page is not captured, so going back works even when
        // this page no longer exists.
        connect(profile, &DonorProfilePage::backRequested, shell, [shell, profile] {
            // Pops only while the profile is on top; a second back request must not remove the
            // page below it.
            if (shell->currentPage() == profile)
                shell->popPage();
        });
        shell->pushPage(profile);
        profile->setFocus();
        return profile;
    }

    // Without a shell (a page shown on its own) the profile covers the window.
    QWidget *host = window();
    auto *profile = new DonorProfilePage(donor, host);
    m_profile = profile;
    m_ownsProfile = true;
    // Owned by the profile, so it needs no deletion here.
    new WindowCover(profile, host);
    connect(profile, &DonorProfilePage::backRequested, this, [this, profile] {
        profile->hide();
        // The profile is still sending this signal, so it is hidden now and deleted when control
        // is back in the event loop.
        profile->deleteLater();
        m_search->setFocus();
    });
    // A child added to a window that is already visible stays hidden until it is shown; raise()
    // then puts it above its siblings.
    profile->show();
    profile->raise();
    profile->setFocus();
    return profile;
}

DonorProfilePage *DonorsPage::openedProfile() const
{
    return m_profile;
}

void DonorsPage::closeOwnProfile()
{
    // A profile that was pushed on the shell is left alone here.
    if (m_ownsProfile)
        delete m_profile;
    m_ownsProfile = false;
}

void DonorsPage::showError(const QString &message)
{
    PageMessageBar::showMessage(this, message);
}

void DonorsPage::requestDelete(const Donor &donor)
{
    // A donor's donations would drop out of every list that joins donors
    // while still counting in fund balances, so such a donor stays; the
    // count is read afresh, not taken from anything shown.
    DonationStore()
        .countDonationsForDonor(donor.id)
        .then(uiContext(), guarded(this,
                                   [this, donor](int donations) {
                                       // The answer arrives after requestDelete() has returned,
                                       // which is why the donor is captured by value and not by
                                       // reference.
                                       if (donations > 0) {
                                           showError(donationsRefusal(donations));
                                           return;
                                       }
                                       // Reached only with no donations; nothing has been deleted
                                       // yet.
                                       confirmDelete(donor);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      // A failed count is reported as a failed deletion, since that is what the
                      // user asked for, and the question is never shown.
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
    // Only the confirming button leads on. On cancel nothing is called, and the question deletes
    // itself.
    connect(question, &QDialog::accepted, this, [this, donor] { deleteDonor(donor); });
    question->open();
}

void DonorsPage::deleteDonor(const Donor &donor)
{
    // Made from the copied donor before the deletion, so the log text needs neither the deleted
    // row nor the page.
    const QString details = QStringLiteral("Deleted donor: %1 %2").arg(donor.firstName, donor.lastName);
    // The log entry is written even if the page went away meanwhile; only
    // what the page shows is guarded.
    auto logFailed = guardedFailure(this, [this](const QString &message) {
        // When this runs the donor is already gone, so the message says so and does not suggest
        // trying again.
        showError(QStringLiteral("Donor deleted, but the activity log entry failed: ") + message);
    });
    // No row is taken out of the table here; the table changes when the donor watch delivers a new
    // list.
    DonorStore()
        .deleteDonor(donor.id)
        .then(uiContext(),
              [details, logFailed](int) {
                  // Logged only after the deletion succeeded. The log has its own failure handler
                  // and its future is not returned, so a failed entry is not reported as a failed
                  // deletion.
                  ActivityLogService::log(QStringLiteral("Delete Donor"), details, QStringLiteral("Donors"))
                      .onFailed(uiContext(), logFailed);
              })
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      showError(QStringLiteral("Could not delete donor: ") + message);
                  }));
}

} // namespace qf
