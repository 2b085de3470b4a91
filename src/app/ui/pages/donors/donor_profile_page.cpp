/*
 * Builds the donor profile as one scrolling column and keeps its giving figures in step with two
 * live queries. The constructor first makes a view from the donor alone, since header, details and
 * notes are filled from it, then lays out the cards, subscribes to categories and donations, and
 * renders. A delivery stores its list and goes through recompute(), which rebuilds m_view from
 * what is held so far, to render(), which writes it into the widgets the builders kept pointers
 * to. So the builders must run before the first render().
 */
#include "ui/pages/donors/donor_profile_page.h"

#include "base/format/money_format.h"
#include "base/time/clock.h"
#include "data/stores/donation_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/stat_card.h"
#include "ui/kit/table_look.h"
#include "ui/pages/donors/donation_history_table_model.h"
#include "ui/pages/donors/donor_pledges_section.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {

namespace {

constexpr int kLabelColumnWidth = 160;
// Pixels per history row; render() multiplies it by the row count to get the table's fixed height,
// so it has to agree with the height the rows are drawn at.
constexpr int kHistoryRowHeight = 52;

QLabel *cardTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppTheme::font(17, QFont::DemiBold));
    return label;
}

// A label in the fixed label column and its value beside it.
void addInfoRow(QGridLayout *grid, int row, const DonorInfoRow &info, QWidget *parent)
{
    auto *label = new QLabel(info.label, parent);
    label->setProperty("role", QStringLiteral("subtitle"));
    label->setFixedWidth(kLabelColumnWidth);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *value = new QLabel(info.value, parent);
    // The name is the label without its spaces: "Last Donation" becomes "infoValue_LastDonation",
    // which buildDetails() looks up. Changing the label or this scheme breaks that lookup. The
    // copy is needed because remove() edits the string in place.
    value->setObjectName(QStringLiteral("infoValue_") + QString(info.label).remove(QLatin1Char(' ')));
    // The value is donor data, so anything in it that looks like markup is shown as typed.
    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setFont(AppTheme::font(14, QFont::Medium));
    // A screen reader reads the value; the caption is its description.
    value->setAccessibleDescription(info.label);
    label->setBuddy(value);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
}

QGridLayout *infoGrid()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Empties a layout for refilling. Taking items from index 0 until none is left avoids skipping any
// as the rest move up. Widgets are deleted at once, not later, so old and new lines never stand
// side by side.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            delete widget;
        // A nested row is emptied first, because deleting a layout doesn't delete the widgets it
        // arranges. The layout is its own item, so the delete below frees it too.
        if (QLayout *child = item->layout()) {
            clearLayout(child);
        }
        delete item;
    }
}

} // namespace

DonorProfilePage::DonorProfilePage(const Donor &donor, int fiscalYear, QWidget *parent)
    : QWidget(parent)
    , m_donor(donor)
{
    setObjectName(QStringLiteral("donorProfilePage"));
    setAccessibleName(QStringLiteral("Donor profile"));
    // The builders below read names, contact rows, badges and notes from m_view, so it must be
    // filled before they run. Those parts need only the donor; the empty lists leave the giving
    // figures at zero for now.
    m_view = DonorProfileModel::build(m_donor, {}, {}, Clock::today());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    // Only the content scrolls: the area itself is no Tab stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("donorProfileContent"));
    content->setStyleSheet(
        QStringLiteral("#donorProfileContent { background: %1; }").arg(colors::pageBackground.name()));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 28, 32, 32);
    layout->setSpacing(20);
    layout->addWidget(buildHeader());
    layout->addWidget(buildSummary());
    layout->addWidget(buildDetails());
    layout->addWidget(buildBreakdowns());
    // Without notes there is no card at all, so the layout gets no empty gap for it.
    if (QWidget *notes = buildNotes())
        layout->addWidget(notes);
    // The fiscal year goes to this section alone; the "This Year" card counts by the calendar year
    // of today's date.
    layout->addWidget(new DonorPledgesSection(m_donor, fiscalYear, content));
    layout->addWidget(buildHistory());
    layout->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    auto *categories = FundCategoryStore().watchCategories(this);
    // The two queries may deliver in either order. If donations come first, their category names
    // are worked out from an empty category list, and this delivery rebuilds the view with the
    // right ones.
    categories->onDelivered([this](const QList<Category> &rows) {
        m_categories = rows;
        recompute();
    });
    m_donationsQuery = DonationStore().watchDonationsWithDonorsForDonor(this, m_donor.id);
    m_donationsQuery->onDelivered([this](const QList<DonationWithDonor> &rows) {
        m_donations = rows;
        recompute();
    });
    // One handler serves both queries. It only shows the message: the lists and figures held so
    // far stay as they are.
    const auto reportFailure = [this](const QString &error) {
        PageMessageBar::showMessage(this, QStringLiteral("Could not load donations: ") + error);
    };
    categories->onFailed(reportFailure);
    m_donationsQuery->onFailed(reportFailure);
    // Until both have delivered the figures are unknown: no $0.00 and no
    // "No donations found" for a donor who gave.
    m_firstDelivery = new FirstDeliveryGate(this);
    m_firstDelivery->watch(categories);
    m_firstDelivery->watch(m_donationsQuery);
    // The cards, breakdowns and records label are passed by pointer, so this has to come after the
    // builders that create them.
    showLoadingUntilDone(m_firstDelivery, {m_summaryCards, {}, {m_breakdowns, m_historyRecords}});
    // A delivery may have been rendered while the gate was still waiting, with the history on its
    // loading page. This further render() shows the real content once the wait is over.
    m_firstDelivery->whenDone([this] { render(); });
    // Fills the page before data arrives, so that the history and last donation start in their
    // loading state.
    render();
}

// The scroll area is transparent, so the page paints the background behind it itself.
void DonorProfilePage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::pageBackground);
}

// Name, initials and envelope are written once from m_view and no pointers to them are kept. They
// show the donor as the page was opened; a later delivery doesn't touch them.
QWidget *DonorProfilePage::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    auto *tile = new QLabel(m_view.initials, header);
    tile->setObjectName(QStringLiteral("profileInitials"));
    tile->setFixedSize(64, 64);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFont(AppTheme::font(22, QFont::Bold));
    tile->setStyleSheet(
        QStringLiteral("background: %1; color: white; border-radius: 18px;").arg(colors::accent.name()));
    tile->setAccessibleName(QStringLiteral("Initials ") + m_view.initials);
    row->addWidget(tile);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *name = new QLabel(m_view.name, header);
    name->setObjectName(QStringLiteral("profileName"));
    name->setTextFormat(Qt::PlainText);
    name->setFont(AppTheme::font(26, QFont::Bold));
    texts->addWidget(name);
    auto *envelope = new QLabel(m_view.envelopeLine, header);
    envelope->setObjectName(QStringLiteral("profileEnvelope"));
    envelope->setTextFormat(Qt::PlainText);
    envelope->setProperty("role", QStringLiteral("subtitle"));
    texts->addWidget(envelope);
    row->addLayout(texts, 1);

    auto *back = new QPushButton(Icons::icon(QStringLiteral("arrow_back"), colors::textPrimary, 18),
                                 QStringLiteral("Back to Donors"), header);
    back->setObjectName(QStringLiteral("backToDonorsButton"));
    // Escape activates the button itself, so key and mouse both end in clicked and emit
    // backRequested. The page doesn't close itself; that is left to whoever handles the signal.
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(back, &QPushButton::clicked, this, &DonorProfilePage::backRequested);
    row->addWidget(back, 0, Qt::AlignVCenter);
    return header;
}

// Creates the cards with titles only; their values come from render(), which finds them by
// position in m_summaryCards.
QWidget *DonorProfilePage::buildSummary()
{
    struct CardLook {
        const char *title;
        const char *icon;
        QColor tint;
        const char *objectName;
    };
    // The order here is a contract with render(): index 0 gets the lifetime sum, 1 this year's, 2
    // the count and 3 the average. Moving an entry without changing render() puts a figure under
    // the wrong title.
    const CardLook looks[] = {
        {"Lifetime Giving", "volunteer_activism", colors::accent, "lifetimeGivingCard"},
        {"This Year", "calendar_today", QColor(0x25, 0x63, 0xEB), "thisYearCard"},
        {"Total Donations", "receipt_long", colors::warning, "totalDonationsCard"},
        {"Average Gift", "trending_up", colors::success, "averageGiftCard"},
    };
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (const CardLook &look : looks) {
        auto *card =
            new StatCard(QString::fromLatin1(look.title), QString::fromLatin1(look.icon), look.tint, row);
        card->setObjectName(QString::fromLatin1(look.objectName));
        layout->addWidget(card, 1);
        m_summaryCards.append(card);
    }
    return row;
}

// Contact rows and badges are final once built, as they depend on the donor alone. Of the status
// rows only the last donation changes with deliveries, so its label is the one remembered.
QWidget *DonorProfilePage::buildDetails()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *contact = new BaseCard(nullptr, 24, row);
    contact->setObjectName(QStringLiteral("contactCard"));
    contact->contentLayout()->addWidget(cardTitle(QStringLiteral("Contact Information"), contact));
    contact->contentLayout()->addSpacing(8);
    QGridLayout *contactGrid = infoGrid();
    for (int i = 0; i < m_view.contactRows.size(); ++i)
        addInfoRow(contactGrid, i, m_view.contactRows[i], contact);
    contact->contentLayout()->addLayout(contactGrid);
    contact->contentLayout()->addStretch(1);
    layout->addWidget(contact, 1);

    auto *status = new BaseCard(nullptr, 24, row);
    status->setObjectName(QStringLiteral("statusCard"));
    status->contentLayout()->addWidget(cardTitle(QStringLiteral("Donor Status"), status));
    status->contentLayout()->addSpacing(8);
    auto *badges = new QHBoxLayout;
    badges->setSpacing(8);
    for (const DonorStatusBadge &badge : m_view.badges) {
        auto *pill = new Badge(badge.text, badge.positive ? BadgeTone::Green : BadgeTone::Red, status);
        pill->setObjectName(QStringLiteral("statusBadge"));
        badges->addWidget(pill);
    }
    badges->addStretch(1);
    status->contentLayout()->addLayout(badges);
    status->contentLayout()->addSpacing(10);
    QGridLayout *statusGrid = infoGrid();
    for (int i = 0; i < m_view.statusRows.size(); ++i)
        addInfoRow(statusGrid, i, m_view.statusRows[i], status);
    status->contentLayout()->addLayout(statusGrid);
    status->contentLayout()->addStretch(1);
    // Searches the card by the object name that addInfoRow() made from the label, so it must
    // follow the loop above. It gives null if no label has that name, which render() checks for.
    m_lastDonation = status->findChild<QLabel *>(QStringLiteral("infoValue_LastDonation"));
    layout->addWidget(status, 1);
    return row;
}

// Builds two cards with empty line layouts and keeps the layouts, so fillLines() can replace the
// lines without rebuilding the cards.
QWidget *DonorProfilePage::buildBreakdowns()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    const auto addCard = [&](const QString &title, const QString &objectName) {
        auto *card = new BaseCard(nullptr, 24, row);
        card->setObjectName(objectName);
        card->contentLayout()->addWidget(cardTitle(title, card));
        card->contentLayout()->addSpacing(8);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(10);
        // Adding the layout to the card before it is filled lets the labels that fillLines()
        // creates without a parent be adopted by the card. The stretch after it keeps a short list
        // at the top.
        card->contentLayout()->addLayout(lines);
        card->contentLayout()->addStretch(1);
        layout->addWidget(card, 1);
        return lines;
    };
    m_fundLines = addCard(QStringLiteral("Giving By Fund"), QStringLiteral("givingByFundCard"));
    m_categoryLines = addCard(QStringLiteral("Giving By Category"), QStringLiteral("givingByCategoryCard"));
    m_breakdowns = row;
    return row;
}

// Returns null when the donor has no notes, so the caller must check before adding the card.
QWidget *DonorProfilePage::buildNotes()
{
    if (m_view.notes.isEmpty())
        return nullptr;
    auto *card = new BaseCard(nullptr, 24, this);
    card->setObjectName(QStringLiteral("notesCard"));
    card->contentLayout()->addWidget(cardTitle(QStringLiteral("Notes"), card));
    card->contentLayout()->addSpacing(6);
    auto *notes = new QLabel(m_view.notes, card);
    notes->setObjectName(QStringLiteral("profileNotes"));
    notes->setTextFormat(Qt::PlainText);
    notes->setWordWrap(true);
    notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    card->contentLayout()->addWidget(notes);
    return card;
}

// Puts table, empty state and loading state in one stack under the title row. Rows, visible page
// and heights are left to render().
QWidget *DonorProfilePage::buildHistory()
{
    auto *card = new BaseCard(nullptr, 0, this);
    card->setObjectName(QStringLiteral("historyCard"));
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(24, 20, 24, 14);
    titleRow->addWidget(cardTitle(QStringLiteral("Donation History"), card), 1);
    m_historyRecords = new QLabel(card);
    m_historyRecords->setObjectName(QStringLiteral("historyRecordsLabel"));
    m_historyRecords->setProperty("role", QStringLiteral("subtitle"));
    titleRow->addWidget(m_historyRecords);
    card->contentLayout()->addLayout(titleRow);

    m_historyModel = new DonationHistoryTableModel(this);
    m_historyTable = new QTableView(card);
    m_historyTable->setObjectName(QStringLiteral("donationHistoryTable"));
    m_historyTable->setAccessibleName(QStringLiteral("Donation History"));
    m_historyTable->setModel(m_historyModel);
    applyTableLook(m_historyTable);
    m_historyTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The page scrolls as a whole; the table shows every row at its full height.
    m_historyTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_historyTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *empty =
        new EmptyState(QStringLiteral("receipt_long"), QStringLiteral("No donations found"),
                       QStringLiteral("This donor does not have any recorded donations yet."), card);
    empty->setObjectName(QStringLiteral("historyEmptyState"));
    m_historyStack = new QStackedWidget(card);
    // insertWidget() appends when the index lies past the end, so the pages must go in by
    // ascending slot number. Otherwise a page would land on another index than the one render()
    // selects.
    m_historyStack->insertWidget(HistoryTableSlot, m_historyTable);
    m_historyStack->insertWidget(HistoryEmptySlot, empty);
    m_historyStack->insertWidget(HistoryLoadingSlot, new LoadingState(card));
    auto *holder = new QVBoxLayout;
    holder->setContentsMargins(8, 0, 8, 12);
    holder->addWidget(m_historyStack);
    card->contentLayout()->addLayout(holder);
    return card;
}

// Rebuilds the whole view instead of patching it, so totals, breakdowns and history come from the
// same lists. Today's date is read afresh each time, so after New Year the next delivery moves
// "This Year" to the new year.
void DonorProfilePage::recompute()
{
    m_view = DonorProfileModel::build(m_donor, m_categories, m_donations, Clock::today());
    render();
}

// Replaces the lines of a breakdown card. It can be called again and again, since the old labels
// and rows are removed first; an empty list leaves one muted line with the given text.
void DonorProfilePage::fillLines(QVBoxLayout *layout, const QList<NamedTotal> &lines,
                                 const QString &emptyText)
{
    clearLayout(layout);
    if (lines.isEmpty()) {
        auto *empty = new QLabel(emptyText);
        empty->setProperty("role", QStringLiteral("muted"));
        layout->addWidget(empty);
        return;
    }
    for (const NamedTotal &line : lines) {
        auto *row = new QHBoxLayout;
        auto *name = new QLabel(line.name);
        name->setTextFormat(Qt::PlainText);
        name->setFont(AppTheme::font(14, QFont::Medium));
        row->addWidget(name, 1);
        auto *amount = new QLabel(formatMoney(line.amount));
        amount->setFont(AppTheme::font(14, QFont::DemiBold));
        amount->setStyleSheet(QStringLiteral("color: %1;").arg(colors::accentDark.name()));
        // On its own the amount would be read out without saying what it belongs to, so its
        // accessible name starts with the fund or category.
        amount->setAccessibleName(line.name + QStringLiteral(": ") + amount->text());
        row->addWidget(amount);
        layout->addLayout(row);
    }
}

// Writes m_view into the widgets and may be called at any time after the builders. It changes no
// data, so repeating it gives the same page.
void DonorProfilePage::render()
{
    m_summaryCards[0]->setValue(formatMoney(m_view.lifetimeGiving));
    m_summaryCards[1]->setValue(formatMoney(m_view.thisYearGiving));
    m_summaryCards[2]->setValue(QString::number(m_view.totalDonations));
    m_summaryCards[3]->setValue(formatMoney(m_view.averageGift));
    // Without a gate nothing counts as loading.
    const bool loading = m_firstDelivery && m_firstDelivery->isWaiting();
    // The row's value would be the blank mark until donations arrive, which reads as "never gave",
    // so the loading text stands in. Last Donation has to stay the first status row for first() to
    // fetch it.
    if (m_lastDonation)
        m_lastDonation->setText(loading ? LoadingState::text() : m_view.statusRows.first().value);

    fillLines(m_fundLines, m_view.byFund, QStringLiteral("No fund giving data available."));
    fillLines(m_categoryLines, m_view.byCategory, QStringLiteral("No category giving data available."));

    m_historyRecords->setText(m_view.historyRecordsText);
    m_historyModel->setRows(m_view.history);
    const int headerHeight = m_historyTable->horizontalHeader()->sizeHint().height();
    // With its scroll bars off, the table must be tall enough for all its rows. Three rows give
    // the header's height plus 3 * 52 + 2, that is 158 pixels more than the header.
    m_historyTable->setFixedHeight(headerHeight + int(m_view.history.size()) * kHistoryRowHeight + 2);
    // Loading is tested before emptiness, because the history is also empty while nothing has been
    // delivered. The empty state therefore appears only once the wait is over.
    const int slot = loading                    ? HistoryLoadingSlot
                     : m_view.history.isEmpty() ? HistoryEmptySlot
                                                : HistoryTableSlot;
    m_historyStack->setCurrentIndex(slot);
    // A stacked widget asks for the size of its largest page, so a long table would leave a gap
    // under the empty state, and the stack is fixed to the page shown. The table's height was set
    // just above and must be set before it is read here.
    m_historyStack->setFixedHeight(slot == HistoryTableSlot
                                       ? m_historyTable->height()
                                       : m_historyStack->widget(slot)->sizeHint().height());
}

} // namespace qf
