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
#include "ui/kit/labeled_field.h"
#include "ui/kit/list_card.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/donations/add_donation_dialog.h"
#include "ui/pages/donations/donations_table_model.h"
#include "ui/pages/donations/edit_donation_dialog.h"
#include "ui/theme/app_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kAll = QStringLiteral("All");

QStringList withAll(const QStringList &options)
{
    return QStringList{kAll} + options;
}

} // namespace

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
    connect(add, &QPushButton::clicked, this, [this] { openAddDialog(false); });
    connect(addSpecial, &QPushButton::clicked, this, [this] { openAddDialog(true); });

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

    buildToolbar();

    m_list = new ListCard({QStringLiteral("donation"), QStringLiteral("Donation History"),
                           QStringLiteral("volunteer_activism"), QStringLiteral("No donations found"),
                           QStringLiteral("Try adjusting the filters or record a new donation.")},
                          this);
    m_tableModel = new DonationsTableModel(this);
    QTableView *table = m_list->table();
    table->setModel(m_tableModel);
    m_delegate = new RowActionsDelegate(
        {{EditAction, QStringLiteral("edit"), QStringLiteral("Edit donation"), colors::accent, Qt::Key_F2},
         {DeleteAction, QStringLiteral("delete"), QStringLiteral("Delete donation"), colors::error,
          Qt::Key_Delete}},
        DonationsTableModel::ActionsColumn, EditAction, this);
    m_delegate->attach(table);
    sizeColumnsByWeight(table, DonationsTableModel::tableColumns());
    connect(m_delegate, &RowActionsDelegate::actionTriggered, this, &DonationsPage::onRowAction);

    m_pagination = new AppPagination(m_list);
    m_pagination->setObjectName(QStringLiteral("donationsPagination"));
    if (auto *cardLayout = qobject_cast<QVBoxLayout *>(m_list->layout()))
        cardLayout->addWidget(m_pagination);
    connect(m_pagination, &AppPagination::pageChanged, this, [this](int page) {
        m_model.setPage(page);
        render();
    });
    addContent(m_list, 1);

    // Tab reads the page as it is laid out: the header's buttons, the search
    // line, the filters left to right, then the list and its pages.
    const QList<QWidget *> chain = {add,      addSpecial, m_search, m_clearFilters, m_period,
                                    m_method, m_category, m_fund,   table,          m_pagination};
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));

    auto *categories = FundCategoryStore().watchCategories(this);
    categories->onDelivered(guarded(this, [this](const QList<Category> &rows) {
        m_model.setCategories(rows);
        render();
    }));
    categories->onFailed(guarded(this, [this](const QString &message) {
        m_list->showError(QStringLiteral("Could not load categories: %1").arg(message));
    }));
    auto *donations = DonationStore().watchDonationsWithDonorsForYear(this, fiscalYear);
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

DonationsPage::~DonationsPage()
{
    // The table goes before the delegate that filters its events; a filter
    // left on a half-destroyed table would treat it as a table still.
    m_list->table()->removeEventFilter(m_delegate);
}

void DonationsPage::buildToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("donationFilters"));
    auto *layout = new QVBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto *searchLine = new QHBoxLayout;
    m_search = new QLineEdit(toolbar);
    m_search->setObjectName(QStringLiteral("donationSearch"));
    m_search->setPlaceholderText(
        QStringLiteral("Search by donor, family, email, envelope, reference or notes..."));
    m_search->setAccessibleName(QStringLiteral("Search donations"));
    m_search->setClearButtonEnabled(true);
    auto *clear = m_clearFilters = new QPushButton(QStringLiteral("Clear Filters"), toolbar);
    clear->setObjectName(QStringLiteral("clearFiltersButton"));
    searchLine->addWidget(m_search, 1);
    searchLine->addWidget(clear);
    layout->addLayout(searchLine);

    auto *filters = new QHBoxLayout;
    filters->setSpacing(12);
    auto addDropdown = [&](const QString &caption, const char *name) {
        auto *dropdown = new AppDropdown(toolbar);
        dropdown->setObjectName(QString::fromLatin1(name));
        dropdown->setAccessibleName(caption);
        filters->addWidget(new LabeledField(caption, dropdown, toolbar), 1);
        return dropdown;
    };
    m_period = addDropdown(QStringLiteral("Period"), "periodFilter");
    m_method = addDropdown(QStringLiteral("Method"), "methodFilter");
    m_category = addDropdown(QStringLiteral("Category"), "categoryFilter");
    m_fund = addDropdown(QStringLiteral("Fund"), "fundFilter");
    m_period->setStringItems(sharedPeriodNames());
    layout->addLayout(filters);
    addContent(new BaseCard(toolbar, 16, this));

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_model.setSearch(text);
        render();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_model.clearFilters();
        const QSignalBlocker blocker(m_search);
        m_search->clear();
        render();
    });
    connect(m_period, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setPeriod(v.toString());
        render();
    });
    connect(m_method, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setMethodFilter(v.toString());
        render();
    });
    connect(m_category, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setCategoryFilter(v.toString());
        render();
    });
    connect(m_fund, &AppDropdown::changed, this, [this](const QVariant &v) {
        m_model.setFundFilter(v.toString());
        render();
    });
}

void DonationsPage::render()
{
    const DonationsPageView &view = m_model.view();
    const DonationsFilters &filters = m_model.filters();
    if (StatCardRow *cards = cardRow()) {
        cards->setValue(CountCard, QString::number(view.count));
        cards->setValue(AmountCard, formatMoney(fromCents(view.totalCents)));
        cards->setValue(CashCard, QString::number(view.cashCount));
        cards->setValue(CheckCard, QString::number(view.checkCount));
    }
    const auto refill = [](AppDropdown *dropdown, const QStringList &options, const QString &value) {
        const QStringList items = withAll(options);
        QStringList shown;
        for (const QVariant &item : dropdown->items())
            shown.append(item.toString());
        if (shown != items)
            dropdown->setStringItems(items);
        dropdown->setValue(value);
    };
    refill(m_method, view.methodOptions, filters.method);
    refill(m_category, view.categoryOptions, filters.category);
    refill(m_fund, view.fundOptions, filters.fund);
    m_period->setValue(filters.period);

    if (auto *title = m_list->findChild<QLabel *>(QStringLiteral("donationListTitle")))
        title->setText(view.title);
    m_list->setRecordsText(view.recordsText);
    m_tableModel->setRows(view.rows);
    if (!m_list->isShowingError())
        m_list->showRows(view.empty);
    m_pagination->setState(int(view.count), filters.page, DonationsPageView::kPageSize);
    m_pagination->setVisible(!view.empty);
}

void DonationsPage::onRowAction(int row, int action)
{
    if (row < 0 || row >= m_model.view().pageDonations.size())
        return;
    const DonationWithDonor donation = m_model.view().pageDonations.at(row);
    if (action == EditAction)
        openEditDialog(donation.donation);
    else if (action == DeleteAction)
        requestDelete(donation);
}

AddDonationDialog *DonationsPage::openAddDialog(bool special)
{
    auto *dialog = new AddDonationDialog(special, m_year, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

EditDonationDialog *DonationsPage::openEditDialog(const Donation &donation)
{
    auto *dialog = new EditDonationDialog(donation, m_year, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void DonationsPage::requestDelete(const DonationWithDonor &row)
{
    // Read the deposit from the database, not the row: the row may be older
    // than a deposit made since.
    DonationStore()
        .depositIdForDonation(row.donation.id)
        .then(uiContext(), guarded(this,
                                   [this, row](std::optional<RowId> depositId) {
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

QuestionDialog *DonationsPage::confirmDelete(const DonationWithDonor &row)
{
    auto *question =
        new QuestionDialog(QStringLiteral("Delete donation?"), DonationsPageModel::deleteQuestion(row),
                           QStringLiteral("Delete"), QuestionDialog::Tone::Danger, this);
    question->setObjectName(QStringLiteral("deleteDonationQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QDialog::accepted, this, [this, row] { deleteDonation(row); });
    question->open();
    return question;
}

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
