/*
 * Builds the widgets of the deposit details dialog and then starts its load. A stack shows a
 * loading label first and holds the scrolled content behind it: value boxes, action buttons, a
 * message line and two tables. Everything is created empty and kept in members, which the loading
 * code later fills before it turns the stack to the content. The widgets must therefore exist
 * before load() runs. Clicks on the action buttons all go through trigger(), while both close
 * buttons reject the dialog.
 */
#include "ui/pages/deposits/deposit_details_dialog.h"

#include "ui/kit/accessible_alert.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/table_columns.h"
#include "ui/kit/table_look.h"
#include "ui/pages/deposits/deposit_details_table_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qf {
namespace {

constexpr int kWidth = 1040;
// These are positions in m_stack. deposit_details_dialog_actions.cpp declares the same enum for
// switching pages, so the two must be changed together.
enum Slot { LoadingSlot, ContentSlot };

// Returns a style with the object name still open. The first argument puts a literal "%1" back,
// and because one multi-argument arg() call replaces its places in a single pass, that "%1"
// survives for detailBox() to fill, giving for example "QFrame#depositDateValueBox { … }".
QString boxStyle()
{
    return QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
        .arg(QStringLiteral("%1"), colors::pageBackground.name(), colors::border.name());
}

} // namespace

DepositDetailsDialog::DepositDetailsDialog(RowId depositId, QWidget *parent)
    : QDialog(parent)
    , m_depositId(depositId)
{
    build();
    load();
}

// Read straight from the label, so it is empty before the first action and again when run() clears
// the line. A failed load is not found here: its text goes to the loading label.
QString DepositDetailsDialog::message() const
{
    return m_message->text();
}

void DepositDetailsDialog::build()
{
    setObjectName(QStringLiteral("depositDetailsDialog"));
    setWindowTitle(QStringLiteral("Deposit Details"));
    setAccessibleName(QStringLiteral("Deposit Details"));
    setModal(true);
    // Only the width is fixed; the 820 below is a starting height that the user can change.
    setFixedWidth(kWidth);
    resize(kWidth, 820);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(14);

    auto *header = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(QStringLiteral("Deposit Details"), this);
    title->setObjectName(QStringLiteral("depositDetailsTitle"));
    title->setFont(AppTheme::font(22, QFont::Bold));
    auto *subtitle = new QLabel(QStringLiteral("Review, print, share or export this bank deposit."), this);
    subtitle->setObjectName(QStringLiteral("depositDetailsSubtitle"));
    subtitle->setProperty("role", QStringLiteral("subtitle"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    header->addLayout(texts, 1);
    auto *close =
        new QPushButton(Icons::icon(QStringLiteral("close"), colors::textSecondary, 20), QString(), this);
    close->setObjectName(QStringLiteral("depositDetailsClose"));
    close->setProperty("variant", QStringLiteral("ghost"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over Enter
    // while focused. Turning it off leaves Enter to the default button at the bottom.
    close->setAutoDefault(false);
    // Reachable by Tab, but a mouse click does not move the focus here.
    close->setFocusPolicy(Qt::TabFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_stack = new QStackedWidget(this);
    m_loadState = new QLabel(QStringLiteral("Loading deposit…"), m_stack);
    m_loadState->setObjectName(QStringLiteral("depositDetailsLoadState"));
    m_loadState->setAlignment(Qt::AlignCenter);
    m_loadState->setWordWrap(true);
    m_loadState->setProperty("role", QStringLiteral("subtitle"));
    // The loading label has to go in first: inserting at index 0 and then 1 is what makes the
    // positions agree with Slot.
    m_stack->insertWidget(LoadingSlot, m_loadState);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("depositDetailsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the content scrolls: the area itself takes no Tab stop, and
    // follows the focus as Tab walks the buttons and tables.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The viewport needs a name of its own because the style sheet below picks its targets by
    // name. Naming the three widgets keeps the transparent background from spreading to the boxes
    // and tables inside them.
    scroll->viewport()->setObjectName(QStringLiteral("depositDetailsViewport"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea#depositDetailsScroll, QWidget#depositDetailsViewport, "
                                         "QWidget#depositDetailsContent { background: transparent; }"));
    // buildContent() returns a widget without a parent; the scroll area takes ownership of it
    // here.
    scroll->setWidget(buildContent());
    m_stack->insertWidget(ContentSlot, scroll);
    m_stack->setCurrentIndex(LoadingSlot);
    layout->addWidget(m_stack, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("depositDetailsCloseButton"));
    // Enter closes the dialog unless the focus is on an auto-default button, as the action buttons
    // are.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
}

// Makes one captioned value box and hands its value label back through the last parameter. The
// frame has no parent yet; it gets one when the caller's layout is installed. The frame is named
// after the value plus "Box", so valueName must be unique within the dialog.
QWidget *DepositDetailsDialog::detailBox(const QString &label, const char *valueName, QLabel **value)
{
    auto *box = new QFrame;
    box->setObjectName(QString::fromLatin1(valueName) + QStringLiteral("Box"));
    // The style selects by object name because QLabel is itself a QFrame: a plain QFrame rule
    // would draw the border round the caption and value as well.
    box->setStyleSheet(boxStyle().arg(box->objectName()));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);
    auto *caption = new QLabel(label, box);
    caption->setProperty("role", QStringLiteral("subtitle"));
    caption->setFont(AppTheme::font(12, QFont::DemiBold));
    *value = new QLabel(box);
    (*value)->setObjectName(QString::fromLatin1(valueName));
    (*value)->setFont(AppTheme::font(16, QFont::DemiBold));
    (*value)->setWordWrap(true);
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The box and its value are read as "Deposit Total: $85.50" (setBoxValue).
    (*value)->setProperty("caption", label);
    // Must follow the "caption" property, which setBoxValue() reads. With no text yet, the box is
    // announced by its caption alone.
    setBoxValue(*value, QString());
    caption->setBuddy(*value);
    column->addWidget(caption);
    column->addWidget(*value);
    column->addStretch(1); // boxes of one row share the tallest height; values stay under their labels
    return box;
}

// Sets the visible text and the spoken name together, so changing a value by setText() alone would
// leave screen readers with the old one. It relies on the label being a direct child of its box,
// as detailBox() creates it.
void DepositDetailsDialog::setBoxValue(QLabel *value, const QString &text)
{
    const QString caption = value->property("caption").toString();
    const QString spoken = text.isEmpty() ? caption : QStringLiteral("%1: %2").arg(caption, text);
    value->setText(text);
    value->setAccessibleName(spoken);
    if (QWidget *box = value->parentWidget())
        box->setAccessibleName(spoken);
}

// Builds a heading over a bordered frame that holds both a table and an empty-list label, and
// returns them through the last two parameters. Both sit in the same layout; render() shows one
// and hides the other. The section has no parent until the caller adds it to a layout.
QWidget *DepositDetailsDialog::tableSection(const QString &title, const char *name,
                                            DepositDetailsTableModel *model, QTableView **table,
                                            QLabel **empty)
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *heading = new QLabel(title, section);
    heading->setFont(AppTheme::font(17, QFont::Bold));
    column->addWidget(heading);

    auto *frame = new QFrame(section);
    frame->setObjectName(QString::fromLatin1(name) + QStringLiteral("Frame"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 12px; background: %3; }")
            .arg(frame->objectName(), colors::border.name(), colors::surface.name()));
    auto *inner = new QVBoxLayout(frame);
    // One pixel on each side keeps the table from covering the frame's border.
    inner->setContentsMargins(1, 1, 1, 1);
    *table = new QTableView(frame);
    (*table)->setObjectName(QString::fromLatin1(name));
    (*table)->setAccessibleName(title);
    applyTableLook(*table);
    (*table)->setModel(model);
    // Comes after setModel(), since a header has no sections to size before its view has a model.
    sizeColumnsByWeight(*table, model->columns());
    *empty = new QLabel(frame);
    (*empty)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Empty"));
    (*empty)->setAlignment(Qt::AlignCenter);
    (*empty)->setProperty("role", QStringLiteral("subtitle"));
    (*empty)->setMinimumHeight(72);
    inner->addWidget(*table);
    inner->addWidget(*empty);
    column->addWidget(frame);
    heading->setBuddy(*table);
    return section;
}

// Creates the content page in reading order and fills the widget members that render(), setBusy()
// and showMessage() use. It must run once, before any of them.
QWidget *DepositDetailsDialog::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("depositDetailsContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 16, 0);
    layout->setSpacing(16);

    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    boxes->addWidget(detailBox(QStringLiteral("Deposit Date"), "depositDateValue", &m_date), 1);
    boxes->addWidget(detailBox(QStringLiteral("Bank Account"), "bankAccountValue", &m_bankAccount), 1);
    QWidget *totalBox = detailBox(QStringLiteral("Deposit Total"), "depositTotalValue", &m_total);
    m_totalNote = new QLabel(totalBox);
    m_totalNote->setObjectName(QStringLiteral("storedTotalNote"));
    m_totalNote->setWordWrap(true);
    m_totalNote->setStyleSheet(QStringLiteral("color: %1;").arg(colors::warning.name()));
    m_totalNote->hide();
    // The cast holds because detailBox() installs a QVBoxLayout. That column has three items:
    // caption, value and stretch. Inserting at 3 - 1 = 2 puts the note right under the total and
    // leaves the stretch last.
    auto *totalColumn = static_cast<QVBoxLayout *>(totalBox->layout());
    totalColumn->insertWidget(totalColumn->count() - 1, m_totalNote);
    boxes->addWidget(totalBox, 1);
    layout->addLayout(boxes);
    layout->addWidget(detailBox(QStringLiteral("Description"), "descriptionValue", &m_description));

    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    for (const DepositDetailsAction action : DepositDetailsModel::actions()) {
        const DepositActionTexts texts = DepositDetailsModel::texts(action);
        auto *button = new BusyButton(texts.button, content);
        button->setObjectName(texts.objectName);
        button->setAccessibleName(texts.button);
        // Enter on a focused action runs it; elsewhere Enter closes the dialog.
        button->setAutoDefault(true);
        // Stays disabled until loaded() sets m_loaded and calls setBusy(false).
        button->setEnabled(false);
        if (action == DepositDetailsAction::DepositsFolder)
            button->setProperty("variant", QStringLiteral("primary"));
        connect(button, &QPushButton::clicked, this, [this, action] { trigger(action); });
        // Keyed by the action's number, which is how setBusy() finds the button to show as
        // working.
        m_buttons.insert(int(action), button);
        actions->addWidget(button);
    }
    layout->addLayout(actions);

    m_message = new QLabel(content);
    m_message->setObjectName(QStringLiteral("depositDetailsMessage"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    markAsAlert(m_message);
    m_message->hide();
    layout->addWidget(m_message);

    // The models are parented to the dialog because a view does not take ownership of its model.
    m_donationModel =
        new DepositDetailsTableModel(DepositDetailsTableModel::donationColumns(), colors::success, this);
    m_expenseModel =
        new DepositDetailsTableModel(DepositDetailsTableModel::expenseColumns(), colors::error, this);
    layout->addWidget(tableSection(QStringLiteral("Included Donations"), "donationsTable", m_donationModel,
                                   &m_donationTable, &m_donationsEmpty));
    layout->addWidget(tableSection(QStringLiteral("Cash Expenses Applied"), "expensesTable", m_expenseModel,
                                   &m_expenseTable, &m_expensesEmpty));
    layout->addStretch(1);
    return content;
}

} // namespace qf
