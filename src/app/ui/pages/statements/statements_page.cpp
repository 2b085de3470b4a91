/*
 * Shows one year's giving statements as a filterable table and starts the work that produces them.
 * Watched categories and donations, and all donors once households are asked for, go into the page
 * model; render() then copies the model's view to the cards, the fund filter and the table. The
 * actions turn the model's shown rows into StatementRequest values and hand them to the PDF,
 * e-mail or batch service through ActionStep, together with a log entry and callbacks. Opening,
 * sharing and the batch run share one busy flag, raised before the work starts and lowered in both
 * the success and the failure callback.
 */
#include "ui/pages/statements/statements_page.h"

#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/format/money_format.h"
#include "base/platform/platform_services.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/giving_store.h"
#include "documents/engine/document_notes.h"
#include "documents/statements/statement_batch.h"
#include "documents/statements/statement_email.h"
#include "documents/statements/statement_pdf_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/filter_bar.h"
#include "ui/kit/list_card.h"
#include "ui/kit/live_list.h"
#include "ui/kit/page_header.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/statements/statement_batch_dialog.h"
#include "ui/pages/statements/statements_table_delegate.h"
#include "ui/pages/statements/statements_table_model.h"
#include "ui/theme/app_colors.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Statements");

} // namespace

// The toolbar and the list are built before the feeds are watched, because render() writes to
// m_filters, m_list and m_tableModel without testing them; a delivery or the closing render()
// would otherwise meet a null pointer.
StatementsPage::StatementsPage(int fiscalYear, QWidget *parent)
    : PageScaffold(QStringLiteral("statementsPage"), QStringLiteral("Statements"),
                   QStringLiteral("Annual contribution statements and tax summaries for fiscal year %1.")
                       .arg(fiscalYear),
                   parent)
    , m_year(fiscalYear)
    , m_model(fiscalYear)
{
    m_generateAll =
        addHeaderButton(QStringLiteral("library_books"), QStringLiteral("Generate All Statements"),
                        QStringLiteral("generateAllStatementsButton"));
    connect(m_generateAll, &QPushButton::clicked, this, &StatementsPage::generateAll);
    auto *yearBadge = new Badge(QStringLiteral("Fiscal Year %1").arg(fiscalYear), BadgeTone::Accent, this);
    yearBadge->setObjectName(QStringLiteral("fiscalYearBadge"));
    header()->addAction(yearBadge);

    addCardRow({
        {DonorsCard, QStringLiteral("statementDonorsCard"), QStringLiteral("Donors"),
         QStringLiteral("groups"), colors::accent},
        {DonationsCard, QStringLiteral("statementDonationsCard"), QStringLiteral("Statement Donations"),
         QStringLiteral("volunteer_activism"), QColor(0x25, 0x63, 0xEB)},
        {TotalCard, QStringLiteral("statementTotalCard"), QStringLiteral("Statement Total"),
         QStringLiteral("payments"), colors::success},
    });

    buildToolbar();

    m_list = new ListCard({QStringLiteral("statement"), QStringLiteral("Annual Statements"),
                           QStringLiteral("description"), QStringLiteral("No statements found"),
                           QStringLiteral("Try adjusting the search or record individual donations for the "
                                          "selected year.")},
                          this);
    m_tableModel = new StatementsTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    table->setAccessibleName(QStringLiteral("Annual Statements"));
    // Each action carries its Action value, which comes back through actionTriggered as a plain
    // int and is cast again in onRowAction(). The values here and the cases there must stay in
    // step.
    m_delegate = new StatementsTableDelegate(
        {{DetailedAction, QStringLiteral("check_box_outline_blank"),
          QStringLiteral("Include detailed contributions"), colors::accent, Qt::Key_Space},
         {OpenAction, QStringLiteral("visibility"), QStringLiteral("Open Statement"), colors::accent, 0},
         {FolderAction, QStringLiteral("folder_open"), QStringLiteral("Open Statements Folder"),
          QColor(0x25, 0x63, 0xEB), 0},
         {ShareAction, QStringLiteral("email"), QStringLiteral("Share"), QColor(0x25, 0x63, 0xEB), 0}},
        StatementsTableModel::ActionsColumn, OpenAction, this);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, StatementsTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &StatementsPage::onRowAction);
    addContent(m_list, 1);

    // Categories and donations may arrive in either order: setCategories() renames the gifts
    // already held, and setDonations() looks names up in the categories already held. Each
    // callback can therefore store its rows and render without knowing about the other.
    auto *categories =
        feedList(FundCategoryStore().watchCategories(this), m_list,
                 QStringLiteral("Could not load categories"), [this](const QList<Category> &rows) {
                     m_model.setCategories(rows);
                     render();
                 });
    auto *donations =
        feedList(GivingStore().watchStatementDonations(this, fiscalYear), m_list,
                 QStringLiteral("Could not load donations"), [this](const QList<DonationWithDonor> &rows) {
                     m_model.setDonations(rows);
                     render();
                 });
    showLoadingUntilDelivered({categories, donations}, {m_list});
    render();
}

// Null before the first run and again once the dialog has been closed: generateAll() sets
// WA_DeleteOnClose, and the QPointer clears itself when the dialog is deleted.
StatementBatchDialog *StatementsPage::batchDialog() const
{
    return m_batchDialog.data();
}

// The filter callbacks change only the model, which recomputes its view at once; drawing it is
// left to the bar's changed signal, connected to render() below.
void StatementsPage::buildToolbar()
{
    FilterBar::Setup setup{QStringLiteral("statementFilters"), FilterBar::Shape::OneLine};
    setup.search = {QStringLiteral("statementSearch"),
                    QStringLiteral("Search donor by name, family, email or envelope..."),
                    QStringLiteral("Search statements"),
                    [this](const QString &text) { m_model.setSearch(text); }};
    setup.dropdowns = {{QStringLiteral("Fund"),
                        QStringLiteral("statementFundFilter"),
                        [this](const QString &v) { m_model.setFund(v); },
                        {},
                        {},
                        0,
                        190}};
    setup.clear = [this] { m_model.clearFilters(); };
    // The two check boxes are created inside this callback, so m_householdsBox and m_combinedBox
    // stay null until the bar has called it. setHouseholds() and setCombinedFile() need them.
    setup.extra = [this](QWidget *parent) { return buildMailingOptions(parent); };
    m_filters = new FilterBar(std::move(setup), this);
    connect(m_filters, &FilterBar::changed, this, &StatementsPage::render);
    addContent(new BaseCard(m_filters, 16, this));
}

// Copies the finished view to the widgets and filters nothing itself. A change to the model's rows
// or filters stays invisible until this runs.
void StatementsPage::render()
{
    const StatementsPageView &view = m_model.view();
    if (StatCardRow *cards = cardRow()) {
        cards->setValue(DonorsCard, QString::number(view.donorCount));
        cards->setValue(DonationsCard, QString::number(view.donationCount));
        cards->setValue(TotalCard, formatMoney(fromCents(view.totalCents)));
    }
    // The selection is written back along with the options, because the model returns to all funds
    // by itself when the chosen fund no longer has gifts.
    m_filters->setOptions(FundFilter, view.fundOptions, m_model.fund());

    m_list->setRecordsText(view.recordsText);
    m_tableModel->setRows(view.rows);
    // An error stays on screen until something else clears it: a render caused by the other feed
    // or by a filter must not cover a failed load with rows.
    if (!m_list->isShowingError())
        m_list->showRows(view.empty);
}

// The row number is only good for the rows last rendered. It finds the right statement in
// m_model.request() because the model fills its shown list and its display rows together, and
// render() follows such changes.
void StatementsPage::onRowAction(int row, int action)
{
    switch (Action(action)) {
    case DetailedAction:
        toggleDetailed(row);
        break;
    case OpenAction:
        openStatement(row);
        break;
    case FolderAction:
        openFolder();
        break;
    case ShareAction:
        shareStatement(row);
        break;
    }
}

// Disabling the widgets stops clicks, but the public methods can also be called directly, so
// openStatement(), shareStatement() and generateAll() test m_busy as well.
void StatementsPage::setBusy(bool busy)
{
    m_busy = busy;
    m_generateAll->setEnabled(!busy);
    QTableView *table = m_list->table();
    // Disabling the table drops its focus; give it back when the work is done.
    if (busy)
        m_tableHadFocus = table->hasFocus();
    table->setEnabled(!busy);
    if (!busy && m_tableHadFocus)
        table->setFocus();
}

// The switch is stored under the row's donor id, not its position, so it survives searching and
// changing the fund.
void StatementsPage::toggleDetailed(int row)
{
    const StatementRowDisplay *display = m_tableModel->rowAt(row);
    if (!display)
        return;
    // Both values are read from the row before render() replaces the table's rows.
    m_model.setDetailed(display->donorId, !display->detailed);
    render();
}

void StatementsPage::openStatement(int row)
{
    const std::optional<StatementRequest> request = m_model.request(row);
    if (!request || m_busy)
        return;
    setBusy(true);
    // Made from the request before the work starts and captured by value, so the log tells what
    // was asked for even if new donations arrive meanwhile.
    const ActivityLogsCompanion entry = ActivityLogService::entry(
        QStringLiteral("Open Statement PDF"), StatementsPageModel::openLogText(*request), kModule);
    // Carries the document's note from the first callback, which does without the page, to the
    // second, which shows it on the page. Both lambdas hold the pointer, so the text outlives this
    // method.
    auto warning = std::make_shared<QString>();
    ActionStep::effect(
        this, StatementPdfService::openStatement(*request), [entry](const QString &) { return entry; },
        ActionOutcome<QString>{QStringLiteral("Could not create statement"),
                               [warning](const QString &path) {
                                   // Taken whoever still watches, shown after the outcome.
                                   *warning = DocumentNotes::take(path);
                                   return QString();
                               },
                               [this, warning](const QString &) {
                                   setBusy(false);
                                   if (!warning->isEmpty())
                                       PageMessageBar::showMessage(this, *warning);
                               },
                               [this](const QString &) { setBusy(false); },
                               {}});
}

// Takes no row and neither tests nor raises the busy flag, since no document is written here.
void StatementsPage::openFolder()
{
    ActionStep::effect(
        this, StatementPdfService::openStatementsFolder(),
        [](const std::monostate &) {
            return ActivityLogService::entry(QStringLiteral("Open Statements Folder"),
                                             QStringLiteral("Opened statements folder."), kModule);
        },
        ActionOutcome<void>{QStringLiteral("Could not open statements folder"), {}, {}, {}, {}});
}

// Writes the statements of the rows now shown, not of the whole year: if a search leaves 40 of 300
// rows, 40 requests go into the run. A chosen fund limits the gifts in each of them too.
void StatementsPage::generateAll()
{
    if (m_busy)
        return;
    const QList<StatementRequest> requests = m_model.requests();
    if (requests.isEmpty()) {
        PageMessageBar::showMessage(this, QStringLiteral("There are no statements to write."));
        return;
    }
    // Raised only after both early returns. From here on, one of the two outcome callbacks below
    // has to lower it again, or the page would stay disabled.
    setBusy(true);
    // Owned jointly by the run and the dialog, so it lasts as long as the longer-lived of the two.
    auto progress = std::make_shared<StatementBatchProgress>();
    m_batchDialog = new StatementBatchDialog(progress, this);
    m_batchDialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog and returns at once, where exec() would hold up the start of the run
    // below until the dialog was closed.
    m_batchDialog->open();
    // A copy, so that the log callback needs no access to the page, which may be gone when the run
    // ends.
    const int year = m_year;
    // The files are written whoever is still watching: the folder is opened
    // once and the run logged once.
    QFuture<StatementBatchOutcome> run =
        StatementBatch::start(requests, progress, m_model.batchOptions())
            .then(uiContext(), [](const StatementBatchOutcome &outcome) {
                // A run that wrote nothing, such as one cancelled before its first statement,
                // opens no folder; nor does a platform without a share service.
                if (outcome.written > 0) {
                    if (ShareService *share = PlatformServices::instance().share())
                        share->openPath(outcome.folder);
                }
                return outcome;
            });
    ActionStep::effect(
        this, std::move(run),
        [year](const StatementBatchOutcome &outcome) {
            // A 2024 run cancelled after 130 files, with 12 skipped and 1 failed, reads "Generated
            // statements for 2024: 130 written, 12 skipped, 1 failed, cancelled". For a run that
            // was not cancelled, %5 becomes empty.
            const QString text =
                QStringLiteral("Generated statements for %1: %2 written, %3 skipped, %4 failed%5")
                    .arg(year)
                    .arg(outcome.written)
                    .arg(outcome.skipped)
                    .arg(outcome.failures.size())
                    .arg(outcome.cancelled ? QStringLiteral(", cancelled") : QString());
            return ActivityLogService::entry(QStringLiteral("Generate All Statements"), text, kModule);
        },
        ActionOutcome<StatementBatchOutcome>{
            QStringLiteral("Could not create statements"),
            [](const StatementBatchOutcome &outcome) { return StatementBatch::summary(outcome); },
            [this](const StatementBatchOutcome &outcome) {
                // The page is released whether or not the dialog still exists; only the report to
                // the dialog depends on it.
                setBusy(false);
                if (m_batchDialog)
                    m_batchDialog->finish(outcome);
            },
            [this](const QString &error) {
                setBusy(false);
                // Without this call the dialog would not learn that the run broke off, and would
                // go on showing it as running.
                if (m_batchDialog)
                    m_batchDialog->fail(error);
            },
            {}});
}

QWidget *StatementsPage::buildMailingOptions(QWidget *parent)
{
    auto *options = new QWidget(parent);
    auto *column = new QVBoxLayout(options);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_householdsBox = new QCheckBox(QStringLiteral("One statement per household"), options);
    m_householdsBox->setObjectName(QStringLiteral("householdStatementsBox"));
    m_householdsBox->setToolTip(
        QStringLiteral("Donors who share a family name and an envelope number get one statement."));
    m_combinedBox = new QCheckBox(QStringLiteral("Also write one print file"), options);
    m_combinedBox->setObjectName(QStringLiteral("combinedPrintFileBox"));
    m_combinedBox->setToolTip(QStringLiteral("Generate All Statements also writes every statement into one "
                                             "PDF, each starting on a new sheet for two-sided printing."));
    column->addWidget(m_householdsBox);
    column->addWidget(m_combinedBox);
    connect(m_householdsBox, &QCheckBox::toggled, this, &StatementsPage::setHouseholds);
    connect(m_combinedBox, &QCheckBox::toggled, this, &StatementsPage::setCombinedFile);
    return options;
}

// Keeps the box and the model in step whether the user or code makes the change. For
// setHouseholds(true) with the box off, setChecked() emits toggled, the nested call finds box and
// argument equal and does the work, and the outer call returns, so the work is done once.
void StatementsPage::setHouseholds(bool households)
{
    if (m_householdsBox->isChecked() != households) {
        m_householdsBox->setChecked(households); // comes back here through toggled
        return;
    }
    // Members who gave nothing this year are found among all donors, read
    // only once households are asked for.
    if (households && !m_watchingDonors) {
        // Set once and not cleared: the watch goes on when households are turned off, so turning
        // them on again uses the donors already held instead of starting a second watch.
        m_watchingDonors = true;
        auto *donors = DonorStore().watchDonors(this);
        donors->onDelivered(guarded(this, [this](const QList<Donor> &rows) {
            m_model.setDonors(rows);
            render();
        }));
        donors->onFailed(guarded(this, [this](const QString &message) {
            m_list->showError(QStringLiteral("Could not load donors: %1").arg(message));
        }));
    }
    // Does not wait for the donors: households are first formed from those who gave, and members
    // without gifts join when the donor list arrives.
    m_model.setHouseholds(households);
    render();
}

// Needs no early return: the nested call through toggled merely stores the same value a second
// time. There is no render() because no row, card or filter depends on this option.
void StatementsPage::setCombinedFile(bool combined)
{
    if (m_combinedBox->isChecked() != combined)
        m_combinedBox->setChecked(combined);
    m_model.setCombinedFile(combined);
}

void StatementsPage::shareStatement(int row)
{
    const std::optional<StatementRequest> request = m_model.request(row);
    if (!request || m_busy)
        return;
    setBusy(true);
    // Captured by value in the callbacks below, which can run after this method and its local
    // request are gone.
    const StatementRequest shared = *request;
    ActionStep::effect(
        this, StatementEmail::send(shared),
        [shared](const StatementEmail::Outcome &outcome) {
            // Unlike in openStatement(), the entry is made after the work, because its text
            // depends on how the sending turned out.
            return ActivityLogService::entry(QStringLiteral("Share Statement"),
                                             StatementEmail::logText(shared, outcome), kModule);
        },
        ActionOutcome<StatementEmail::Outcome>{
            QStringLiteral("Could not share statement"),
            [shared](const StatementEmail::Outcome &outcome) {
                // Both outcomes arrive here as successes: without a mail program the statement
                // still exists, and the message says where to find it.
                return outcome == StatementEmail::Outcome::MailOpened
                           ? QStringLiteral("The statement for %1 is attached to a new e-mail.")
                                 .arg(shared.heading())
                           : QStringLiteral("No e-mail program is available: the statement is in the "
                                            "Statements folder.");
            },
            [this](const StatementEmail::Outcome &) { setBusy(false); },
            [this](const QString &) { setBusy(false); },
            {},
            {}});
}

} // namespace qf
