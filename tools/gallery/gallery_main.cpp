// Renders the shared controls to PNG files for review.
#include "ui/app/app_roots.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/app_pagination.h"
#include "ui/kit/app_toast.h"
#include "ui/kit/badge.h"
#include "ui/kit/base_card.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/donor_picker_dialog.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/page_header.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/recovery_key_dialog.h"
#include "ui/kit/stat_card.h"
#include "ui/kit/table_look.h"
#include "ui/pages/auth/forgot_password_dialog.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>

namespace {

using namespace qf;

// Builds one donor from plain text. The names are set in every case, while an empty family,
// envelope or email leaves that field at its default instead of storing an empty string. The last
// three pointers are dereferenced, so pass "" and not null for a missing value.
Donor sampleDonor(RowId id, const char *first, const char *last, const char *family, const char *envelope,
                  const char *email)
{
    Donor donor;
    donor.id = id;
    donor.firstName = QString::fromUtf8(first);
    donor.lastName = QString::fromUtf8(last);
    if (*family)
        donor.familyName = QString::fromUtf8(family);
    if (*envelope)
        donor.envelopeNumber = QString::fromUtf8(envelope);
    if (*email)
        donor.email = QString::fromUtf8(email);
    return donor;
}

// Donors picked for their gaps: 2 has no family or email, 4 has no text at all, and 5 has a last
// name of several words and no envelope. Each call builds a new list with the same ids, so a donor
// or id taken from one call matches the lists of the others.
QList<Donor> sampleDonors()
{
    return {sampleDonor(1, "Maria", "Lopez", "Lopez", "104", "maria.lopez@example.org"),
            sampleDonor(2, "John", "Smith", "", "7", ""),
            sampleDonor(3, "Grace", "Okafor", "Okafor", "221", "grace@example.org"),
            sampleDonor(4, "", "", "", "", ""),
            sampleDonor(5, "Thomas", "van der Berg", "van der Berg", "", "tvdb@example.org")};
}

// Draws the status column as pills, as page tables will.
class StatusDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain = option;
        plain.text.clear();
        QStyledItemDelegate::paint(painter, plain, index);
        const QString text = index.data().toString();
        // The match is on the exact cell text, so "Undeposited" in the last sample row gets the
        // grey tone and not the green one.
        const BadgeTone tone = text == QLatin1String("Deposited") ? BadgeTone::Green
                               : text == QLatin1String("Pending") ? BadgeTone::Orange
                                                                  : BadgeTone::Grey;
        const QSize size = Badge::sizeFor(text);
        // Centres the pill by hand, 12 pixels in from the left. In a 52-pixel cell starting at y
        // 0, center().y() is 25; a pill 24 high then starts at 25 - 12 + 1 = 14 and leaves 14
        // pixels free above and below. Without the + 1 it would sit one pixel high, as
        // QRect::center() rounds down.
        Badge::paint(painter,
                     QPoint(option.rect.left() + 12, option.rect.center().y() - size.height() / 2 + 1), text,
                     tone);
    }
};

// Returns the table without a parent; the card layout that receives it takes it over. The model
// and the delegate hang on the table, so the three go away together.
QWidget *buildTable()
{
    auto *model = new QStandardItemModel(0, 5);
    model->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Donor"), QStringLiteral("Fund"),
                                      QStringLiteral("Amount"), QStringLiteral("Status")});
    const char *rows[][5] = {{"3/5/2025", "Maria Lopez", "General Fund", "$250.00", "Deposited"},
                             {"3/5/2025", "John Smith", "Building Fund", "$1200.00", "Pending"},
                             {"3/2/2025", "Grace Okafor", "Missions", "$75.50", "Deposited"},
                             {"2/23/2025", "Special Offering", "Youth", "$318.25", "Undeposited"}};
    for (const auto &row : rows) {
        QList<QStandardItem *> items;
        for (const char *cell : row)
            items << new QStandardItem(QString::fromUtf8(cell));
        // The model owns the items from here on.
        model->appendRow(items);
    }
    auto *table = new QTableView;
    table->setModel(model);
    // setModel() doesn't take ownership, so without this parent the model would outlive the table.
    // The same holds for the delegate set below, which gets the table as parent in its
    // constructor.
    model->setParent(table);
    applyTableLook(table);
    table->setItemDelegateForColumn(4, new StatusDelegate(table));
    table->horizontalHeader()->resizeSection(0, 140);
    table->horizontalHeader()->resizeSection(1, 260);
    table->horizontalHeader()->resizeSection(2, 220);
    table->horizontalHeader()->resizeSection(3, 160);
    // The 4 is the number of sample rows and the sum is 250 pixels; change it together with the
    // rows array.
    table->setFixedHeight(40 + 4 * 52 + 2);
    return table;
}

// Builds the whole page and returns it without a parent, so the caller must delete it. Widgets are
// made parentless here and get their parent when their layout joins the page or a card, which is
// why none is deleted by hand.
QWidget *buildGallery()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("gallery"));
    page->setAutoFillBackground(true);
    page->resize(1440, 1180);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(40, 32, 40, 32);
    column->setSpacing(20);

    auto *header = new PageHeader(QStringLiteral("Donations"),
                                  QStringLiteral("Record and review gifts for fiscal year 2025"));
    auto *exportButton = new QPushButton(QStringLiteral("Export"));
    auto *addButton = new QPushButton(QStringLiteral("Add Donation"));
    // A dynamic property, which style sheet selectors can match. Qt evaluates such selectors when
    // it polishes the widget, so the property is set before the page is first shown.
    addButton->setProperty("variant", QStringLiteral("primary"));
    header->addAction(exportButton);
    header->addAction(addButton);
    column->addWidget(header);

    auto *stats = new QHBoxLayout;
    stats->setSpacing(16);
    auto *total =
        new StatCard(QStringLiteral("Total Donations"), QStringLiteral("volunteer_activism"), colors::accent);
    total->setValue(QStringLiteral("$48210.75"));
    total->setNote(QStringLiteral("312 gifts this year"));
    auto *expenses =
        new StatCard(QStringLiteral("Expenses"), QStringLiteral("payments"), QColor(0xDC, 0x26, 0x26));
    expenses->setValue(QStringLiteral("$21940.10"));
    auto *donors =
        new StatCard(QStringLiteral("Active Donors"), QStringLiteral("people"), QColor(0x25, 0x63, 0xEB));
    donors->setValue(QStringLiteral("148"));
    auto *undeposited = new StatCard(QStringLiteral("Undeposited"), QStringLiteral("account_balance"),
                                     QColor(0xD9, 0x77, 0x06));
    undeposited->setValue(QStringLiteral("$1843.75"));
    undeposited->setNote(QStringLiteral("9 donations waiting"));
    // Two of the four cards have a note and two don't, so both forms stand side by side in the
    // row.
    for (StatCard *card : {total, expenses, donors, undeposited})
        stats->addWidget(card);
    column->addLayout(stats);

    auto *filters = new BaseCard(nullptr, 20);
    auto *filterRow = new QHBoxLayout;
    filterRow->setSpacing(12);
    auto *search = new QLineEdit;
    search->setPlaceholderText(QStringLiteral("Search donors, funds or notes..."));
    // Stretch 2 against four neighbours with 1 each: the search field gets about 2/6 of the spare
    // width, as far as minimum sizes allow.
    filterRow->addWidget(search, 2);
    auto *fund = new AppDropdown;
    fund->setStringItems({QStringLiteral("All"), QStringLiteral("General Fund"),
                          QStringLiteral("Building Fund"),
                          QStringLiteral("Missions and Outreach for the Whole Region")});
    fund->setValue(QStringLiteral("General Fund"));
    // main() finds the dropdown by this name to open it for its own picture.
    fund->setObjectName(QStringLiteral("galleryFundDropdown"));
    filterRow->addWidget(fund, 1);
    auto *none = new AppDropdown;
    // A dropdown with no entries at all, to show that state beside the filled one.
    none->setItems({});
    filterRow->addWidget(none, 1);
    auto *picker = new DonorPicker;
    picker->setDonors(sampleDonors());
    picker->setHint(QStringLiteral("Select a donor"));
    filterRow->addWidget(picker, 1);
    // The same picker with a donor already chosen, Maria Lopez, next to the one that only has its
    // hint.
    auto *chosen = new DonorPicker;
    chosen->setDonors(sampleDonors());
    chosen->setSelectedDonor(sampleDonors().first());
    filterRow->addWidget(chosen, 1);
    filters->contentLayout()->addLayout(filterRow);
    column->addWidget(filters);

    auto *tableCard = new BaseCard(nullptr, 8);
    tableCard->contentLayout()->addWidget(buildTable());
    auto *pager = new AppPagination;
    pager->setState(51, 2, 50);
    tableCard->contentLayout()->addWidget(pager);
    column->addWidget(tableCard);

    auto *lower = new QHBoxLayout;
    lower->setSpacing(16);
    auto *badges = new BaseCard(nullptr, 24);
    auto *badgeTitle = new QLabel(QStringLiteral("Badges"));
    badgeTitle->setProperty("role", QStringLiteral("section"));
    badges->contentLayout()->addWidget(badgeTitle);
    auto *badgeRow = new QHBoxLayout;
    badgeRow->setSpacing(8);
    // Red, Blue and Accent don't occur in the table's status column, so this row is where they can
    // be seen.
    badgeRow->addWidget(new Badge(QStringLiteral("Deposited"), BadgeTone::Green));
    badgeRow->addWidget(new Badge(QStringLiteral("Overdrawn"), BadgeTone::Red));
    badgeRow->addWidget(new Badge(QStringLiteral("Pending"), BadgeTone::Orange));
    badgeRow->addWidget(new Badge(QStringLiteral("Treasurer"), BadgeTone::Blue));
    badgeRow->addWidget(new Badge(QStringLiteral("Inactive"), BadgeTone::Grey));
    badgeRow->addWidget(new Badge(QStringLiteral("Admin"), BadgeTone::Accent));
    // Takes up the spare width, so the badges stay together at the left.
    badgeRow->addStretch();
    badges->contentLayout()->addLayout(badgeRow);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto *primary = new QPushButton(QStringLiteral("Save"));
    primary->setProperty("variant", QStringLiteral("primary"));
    auto *danger = new QPushButton(QStringLiteral("Delete"));
    danger->setProperty("variant", QStringLiteral("danger"));
    auto *disabled = new QPushButton(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    buttons->addWidget(primary);
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    buttons->addWidget(danger);
    buttons->addWidget(disabled);
    buttons->addStretch();
    badges->contentLayout()->addSpacing(12);
    badges->contentLayout()->addLayout(buttons);
    badges->contentLayout()->addStretch();
    lower->addWidget(badges, 1);
    // This card gets its content widget through the constructor; the others pass nullptr and fill
    // contentLayout() afterwards.
    auto *empty =
        new BaseCard(new EmptyState(QStringLiteral("receipt_long"), QStringLiteral("No receipts yet"),
                                    QStringLiteral("Receipts you print for single donations appear here.")),
                     16);
    lower->addWidget(empty, 1);
    column->addLayout(lower);
    // Absorbs the height left over on the page, so the rows above aren't pulled apart.
    column->addStretch();
    return page;
}

// Shows the widget, lets it settle, and writes what it paints to the path, with the image format
// taken from the file suffix. The widget stays open afterwards. A failed write is printed and
// returned as false, and doesn't stop the program.
bool save(QWidget *widget, const QString &path)
{
    widget->show();
    QApplication::processEvents();
    // Handling the first round of events can queue more, such as layout work; this round gives
    // them a turn before the grab.
    QApplication::processEvents();
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

// Takes the pictures one after another into the folder given as first argument, or the current
// one. The exit code is 1 if a picture that was attempted couldn't be written.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Comes before any widget is built, so that sizes measured in constructors already use the
    // theme's font.
    AppTheme::install(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // The result isn't looked at here; if the folder can't be made, the saves below fail and set
    // the exit code.
    QDir().mkpath(out);
    bool ok = true;

    QWidget *gallery = buildGallery();
    gallery->show();
    AppToast::success(gallery, QStringLiteral("Donation saved and added to the undeposited list."));
    PageMessageBar::showMessage(gallery, QStringLiteral("Deposit DEP-2025-014 created."));
    QApplication::processEvents();
    // Let the toast finish sliding in.
    const QTime until = QTime::currentTime().addMSecs(400);
    // Runs the event loop instead of sleeping, because animation timers fire only while events are
    // handled. Each call may return early when nothing is waiting, hence the loop.
    while (QTime::currentTime() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The call stands left of && on purpose: with ok first, one failure would short-circuit and
    // skip every later picture.
    ok = save(gallery, out + QStringLiteral("/gallery.png")) && ok;

    // The name must stay the same as in buildGallery(), or this picture is skipped.
    if (auto *fund = gallery->findChild<AppDropdown *>(QStringLiteral("galleryFundDropdown"))) {
        fund->showPopup();
        QApplication::processEvents();
        // The open list is a window of its own and wouldn't appear in a grab of the gallery.
        // view()->window() reaches that window, and the grab has to come before hidePopup().
        ok = fund->view()->window()->grab().save(out + QStringLiteral("/dropdown_open.png")) && ok;
        fund->hidePopup();
    }

    AlreadyRunningApp alreadyRunning;
    alreadyRunning.resize(1200, 760);
    ok = save(&alreadyRunning, out + QStringLiteral("/already_running.png")) && ok;

    DonorPickerDialog dialog(sampleDonors(), RowId(3));
    // save() uses show() and not exec(), so the dialog doesn't block and main() goes on to the
    // next picture.
    ok = save(&dialog, out + QStringLiteral("/donor_dialog.png")) && ok;

    RecoveryKeyDialog recoveryKey(QStringLiteral("K7MQ2-9XWPA-C4RTD-8HNVE"));
    ok = save(&recoveryKey, out + QStringLiteral("/recovery_key_dialog.png")) && ok;
    // Declared before the dialog that gets its address: locals are destroyed in reverse order, so
    // the host outlives the dialog.
    QWidget toastHost;
    ForgotPasswordDialog reset(&toastHost);
    ok = save(&reset, out + QStringLiteral("/reset_password_dialog.png")) && ok;

    for (AppToastType type : {AppToastType::Error, AppToastType::Warning, AppToastType::Info}) {
        // A new window for each type, destroyed at the end of the round, so no picture shows the
        // toast of the round before.
        QWidget window;
        window.resize(420, 130);
        window.setAutoFillBackground(true);
        window.show();
        AppToast::show(&window, type, QStringLiteral("Login failed: the user name or password is wrong."));
        const QTime until = QTime::currentTime().addMSecs(400);
        while (QTime::currentTime() < until)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        // The title names the file, so "Error" would give toast_error.png. Two types with the same
        // title would overwrite each other's picture.
        ok = save(&window, out + QStringLiteral("/toast_%1.png").arg(AppToast::title(type).toLower())) && ok;
    }

    // The page has no parent to delete it, and widgets must be gone before the QApplication is
    // destroyed at the end of main().
    delete gallery;
    return ok ? 0 : 1;
}
