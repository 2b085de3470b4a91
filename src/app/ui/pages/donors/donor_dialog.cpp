/*
 * Builds the widgets of the donor form and sizes the dialog; reading the fields and saving happen
 * elsewhere in the class. The constructor stores the texts and initial values first, because the
 * section builders read them while filling the member pointers for the inputs, error labels and
 * chips. Three section cards and the row of chips go into a scroll area, while the footer buttons
 * stay outside it. The builders must all have run before the size is computed, focus is set or
 * values() is called, since each of those uses widgets they create.
 */
#include "ui/pages/donors/donor_dialog.h"

#include "ui/kit/base_card.h"
#include "ui/kit/busy_indicator.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qf {

namespace {

// The selector tests the dynamic property "chip", so other push buttons in the dialog keep their
// normal look. buildOptions() must set that property for the rule to match.
QString chipStyle()
{
    return QStringLiteral(
               "QPushButton[chip=\"true\"] { border-radius: 18px; padding: 8px 16px; }"
               "QPushButton[chip=\"true\"]:checked { background: %1; border-color: %2; color: %3; }")
        .arg(colors::accentSoft.name(), colors::accent.name(), colors::accentDark.name());
}

// Derives the icon from the checked state alone, so it can be called at any time. It runs once
// when a chip is created and again on each toggle.
void updateChipIcon(QPushButton *chip)
{
    chip->setIcon(chip->isChecked()
                      ? Icons::icon(QStringLiteral("check_circle"), colors::accent, 18)
                      : Icons::icon(QStringLiteral("radio_button_unchecked"), colors::textMuted, 18));
}

// A free function, because the frame is passed to the base class constructor, before any
// DonorDialog member is initialised. Margins are zero here since the scrolled body brings its own
// 28 pixels at each side.
FormDialog::Frame frameOf(const DonorDialog::Texts &texts, bool editing)
{
    FormDialog::Frame frame;
    frame.name = QStringLiteral("donorDialog");
    frame.title = texts.title;
    frame.subtitle = texts.subtitle;
    frame.width = DonorDialog::kWidth;
    frame.margins = QMargins();
    frame.icon = editing ? QStringLiteral("manage_accounts") : QStringLiteral("person_add");
    return frame;
}

} // namespace

// A donor id to ignore means the dialog edits that donor; without one it adds a new donor. This
// choice also picks the icon in frameOf(). The parent is kept as m_page, to receive messages after
// the dialog has closed.
DonorDialog::DonorDialog(const Texts &texts, const DonorFormValues &initial,
                         std::optional<RowId> ignoreDonorId, QWidget *parent)
    : FormDialog(frameOf(texts, ignoreDonorId.has_value()), parent)
    , m_texts(texts)
    , m_ignoreDonorId(ignoreDonorId)
    , m_initial(initial)
    , m_page(parent)
{
    // Set on the dialog itself, so the rule reaches the chips created later as its descendants.
    setStyleSheet(chipStyle());
    QVBoxLayout *layout = frameLayout();

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("donorDialogScroll"));
    // Lets the body follow the width of the viewport. With the horizontal bar switched off, a body
    // wider than the viewport could not be reached by scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("donorDialogBody"));
    // The selector names the body only. A bare background rule would be inherited by the cards and
    // fields inside it.
    body->setStyleSheet(
        QStringLiteral("#donorDialogBody { background: %1; }").arg(colors::pageBackground.name()));
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(28, 8, 28, 8);
    sections->setSpacing(16);
    sections->addWidget(buildBasicSection());
    sections->addWidget(buildContactSection());
    sections->addWidget(buildChurchSection());
    sections->addWidget(buildOptions());
    // Takes up spare height below the options, so the sections keep their natural height when the
    // dialog is taller than its content.
    sections->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    // Comes before the size is worked out, so that sizeHint() already includes the footer.
    buildButtons();

    // Taller than the window: the sections scroll between header and buttons.
    const int wanted = sizeHint().height() + body->sizeHint().height() - scroll->sizeHint().height() + 4;
    // Fallback height when there is neither a parent window nor a screen to measure. In the other
    // two cases 48 pixels are left free.
    int available = 900;
    if (QWidget *window = parent ? parent->window() : nullptr)
        available = window->height() - 48;
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry().height() - 48;
    // The wanted height swaps the scroll area's own hint for the full height of the body. With
    // hints of 400 for the dialog, 900 for the body and 250 for the scroll area it is 400 + 900 -
    // 250 + 4 = 1054. A window 1000 high allows 952, so the dialog gets 952 and scrolls; a window
    // 380 high allows 332, which is raised to 360.
    resize(kWidth, qMax(360, qMin(wanted, available)));

    setTabOrder(m_firstName, m_lastName);
    m_firstName->setFocus();
}

// Stacks the caption row, the input and, if given, the error label. The block starts without a
// parent and is adopted when its grid joins a card, while the input and the error label become
// children of the block at once. Passing no error label means the field can show no message of its
// own.
QWidget *DonorDialog::fieldBlock(const QString &label, QWidget *input, QLabel *error, bool required)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(3);
    auto *caption = new QLabel(label, block);
    caption->setFont(AppTheme::font(13, QFont::DemiBold));
    caption->setBuddy(input);
    labelRow->addWidget(caption);
    if (required) {
        auto *mark = new QLabel(QStringLiteral("*"), block);
        mark->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
        // The star alone says little to a screen reader, so it is given a spoken name.
        mark->setAccessibleName(QStringLiteral("required"));
        labelRow->addWidget(mark);
    }
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    input->setAccessibleName(label);
    column->addWidget(input);
    if (error) {
        error->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors::error.name()));
        // Hidden until save() finds a fault. A hidden label takes no room in the layout, so the
        // form grows only when there is a message.
        error->hide();
        column->addWidget(error);
    }
    return block;
}

// Creates and names the field but places it nowhere: it has no parent until fieldBlock() puts it
// in a block. Each result must therefore be passed on to fieldBlock(), or nothing owns it.
QLineEdit *DonorDialog::addField(const QString &objectName, const QString &value)
{
    auto *edit = new QLineEdit(value);
    edit->setObjectName(objectName);
    return edit;
}

namespace {

// Returns a card that already holds its title, its hint and a 12 pixel gap; the caller appends its
// grid to the same content layout. The card's own object name is left for the caller to set.
BaseCard *sectionCard(const QString &title, const QString &hint, QWidget *parent)
{
    auto *card = new BaseCard(nullptr, 22, parent);
    auto *heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("sectionTitle"));
    heading->setProperty("role", QStringLiteral("section"));
    card->contentLayout()->addWidget(heading);
    auto *hintLabel = new QLabel(hint, card);
    hintLabel->setObjectName(QStringLiteral("sectionHint"));
    hintLabel->setProperty("role", QStringLiteral("caption"));
    card->contentLayout()->addWidget(hintLabel);
    card->contentLayout()->addSpacing(12);
    return card;
}

// Equal stretch makes the columns share the width evenly. The grid has no parent yet, so the
// caller must pass it to addLayout(), which takes ownership of it and reparents the widgets placed
// in it.
QGridLayout *fieldGrid(int columns)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(14);
    for (int i = 0; i < columns; ++i)
        grid->setColumnStretch(i, 1);
    return grid;
}

} // namespace

// The only section with error labels, because validation reports on the two names alone.
QWidget *DonorDialog::buildBasicSection()
{
    BaseCard *card = sectionCard(QStringLiteral("Basic Information"), m_texts.basicHint, this);
    card->setObjectName(QStringLiteral("basicSection"));
    m_firstName = addField(QStringLiteral("firstNameField"), m_initial.firstName);
    m_lastName = addField(QStringLiteral("lastNameField"), m_initial.lastName);
    m_familyName = addField(QStringLiteral("familyNameField"), m_initial.familyName);
    m_envelopeNumber = addField(QStringLiteral("envelopeNumberField"), m_initial.envelopeNumber);
    m_firstNameError = new QLabel;
    m_firstNameError->setObjectName(QStringLiteral("firstNameError"));
    m_lastNameError = new QLabel;
    m_lastNameError->setObjectName(QStringLiteral("lastNameError"));

    QGridLayout *grid = fieldGrid(2);
    // Top alignment keeps the two name fields level when only one of them shows an error.
    // Otherwise the shorter block would be stretched to the height of the row and its field could
    // slip down.
    grid->addWidget(fieldBlock(QStringLiteral("First Name"), m_firstName, m_firstNameError, true), 0, 0,
                    Qt::AlignTop);
    grid->addWidget(fieldBlock(QStringLiteral("Last Name"), m_lastName, m_lastNameError, true), 0, 1,
                    Qt::AlignTop);
    grid->addWidget(fieldBlock(QStringLiteral("Family / Household"), m_familyName), 1, 0);
    grid->addWidget(fieldBlock(QStringLiteral("Envelope Number"), m_envelopeNumber), 1, 1);
    card->contentLayout()->addLayout(grid);
    return card;
}

QWidget *DonorDialog::buildContactSection()
{
    BaseCard *card = sectionCard(m_texts.contactTitle, m_texts.contactHint, this);
    card->setObjectName(QStringLiteral("contactSection"));
    m_phone = addField(QStringLiteral("phoneField"), m_initial.phone);
    m_email = addField(QStringLiteral("emailField"), m_initial.email);
    m_address = addField(QStringLiteral("addressField"), m_initial.address);
    m_city = addField(QStringLiteral("cityField"), m_initial.city);
    m_state = addField(QStringLiteral("stateField"), m_initial.state);
    m_zipCode = addField(QStringLiteral("zipCodeField"), m_initial.zipCode);

    // Six columns let rows of different division share one grid: halves span 3 + 3, the address
    // spans all 6, and city, state and ZIP code span 2 + 2 + 2.
    QGridLayout *grid = fieldGrid(6);
    grid->addWidget(fieldBlock(QStringLiteral("Phone"), m_phone), 0, 0, 1, 3);
    grid->addWidget(fieldBlock(QStringLiteral("Email"), m_email), 0, 3, 1, 3);
    grid->addWidget(fieldBlock(QStringLiteral("Address"), m_address), 1, 0, 1, 6);
    grid->addWidget(fieldBlock(QStringLiteral("City"), m_city), 2, 0, 1, 2);
    grid->addWidget(fieldBlock(QStringLiteral("State"), m_state), 2, 2, 1, 2);
    grid->addWidget(fieldBlock(QStringLiteral("ZIP Code"), m_zipCode), 2, 4, 1, 2);
    card->contentLayout()->addLayout(grid);
    return card;
}

QWidget *DonorDialog::buildChurchSection()
{
    BaseCard *card = sectionCard(QStringLiteral("Church Information"), m_texts.churchHint, this);
    card->setObjectName(QStringLiteral("churchSection"));
    m_groupName = addField(QStringLiteral("groupNameField"), m_initial.groupName);
    m_notes = new QPlainTextEdit(m_initial.notes);
    m_notes->setObjectName(QStringLiteral("notesField"));
    // By default Tab types a tab character in a plain text edit, which would hold keyboard users
    // in the notes.
    m_notes->setTabChangesFocus(true);
    // Four lines of text plus the field's padding.
    m_notes->setFixedHeight(QFontMetrics(m_notes->font()).lineSpacing() * 4 + 28);

    QGridLayout *grid = fieldGrid(1);
    grid->addWidget(fieldBlock(QStringLiteral("Group / Category"), m_groupName), 0, 0);
    grid->addWidget(fieldBlock(QStringLiteral("Notes"), m_notes), 1, 0);
    card->contentLayout()->addLayout(grid);
    return card;
}

// The options are checkable push buttons in one row. Their checked state is the only record of the
// choice, and values() reads it from there.
QWidget *DonorDialog::buildOptions()
{
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("donorOptions"));
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Captures by reference, which is fine because the helper is called only inside this function,
    // while the holder and the row are in scope.
    const auto chip = [&](const QString &text, const QString &objectName, bool checked) {
        auto *button = new QPushButton(text, holder);
        button->setObjectName(objectName);
        button->setProperty("chip", true);
        button->setCheckable(true);
        button->setChecked(checked);
        // Push buttons in a dialog are auto-default unless told otherwise, so Enter on a focused
        // chip would press the chip instead of the default save button.
        button->setAutoDefault(false);
        button->setAccessibleName(text);
        // The checked state was set before the signal is connected, so the first icon has to be
        // set by hand.
        updateChipIcon(button);
        connect(button, &QPushButton::toggled, button, [button] { updateChipIcon(button); });
        row->addWidget(button);
        return button;
    };
    m_activeChip =
        chip(QStringLiteral("Active donor"), QStringLiteral("activeDonorChip"), m_initial.activeDonor);
    m_statementsChip = chip(QStringLiteral("Receive statements"), QStringLiteral("receiveStatementsChip"),
                            m_initial.receiveStatements);
    m_taxChip = chip(QStringLiteral("Tax deductible enabled"), QStringLiteral("taxDeductibleChip"),
                     m_initial.taxDeductible);
    row->addStretch(1);
    return holder;
}

// The save button's parent is taken from the base class's button row, so that row must exist by
// now. m_saveLabel and m_spinner, made here, are what setSaving() switches later.
void DonorDialog::buildButtons()
{
    addCancelButton(QStringLiteral("donorDialogCancel"));
    QWidget *footer = buttonRow()->parentWidget();

    // The save button holds its own label and spinner so "Saving..." can
    // show the spinner beside the text.
    m_save = new QPushButton(footer);
    m_save->setObjectName(QStringLiteral("donorDialogSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    // The button has no text of its own, so it needs an accessible name. setSaving() keeps that
    // name in step with the label.
    m_save->setAccessibleName(m_texts.saveText);
    auto *inner = new QHBoxLayout(m_save);
    inner->setContentsMargins(16, 0, 16, 0);
    inner->setSpacing(8);
    // This stretch and the one after the label keep the spinner and text centred, whether or not
    // the spinner is visible.
    inner->addStretch(1);
    m_spinner = new BusyIndicator(m_save, 16);
    m_spinner->hide();
    inner->addWidget(m_spinner);
    m_saveLabel = new QLabel(m_texts.saveText, m_save);
    m_saveLabel->setObjectName(QStringLiteral("donorDialogSaveLabel"));
    m_saveLabel->setStyleSheet(QStringLiteral("color: white;"));
    m_saveLabel->setFont(AppTheme::font(14, QFont::Medium));
    // Mouse events over the label go to the button beneath, so the whole surface presses as one.
    m_saveLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(m_saveLabel);
    inner->addStretch(1);
    // The size hint of a push button does not count a layout placed inside it, and this one has no
    // text, so its minimum size is set by hand.
    m_save->setMinimumWidth(160);
    m_save->setMinimumHeight(40);
    connect(m_save, &QPushButton::clicked, this, &DonorDialog::save);
    buttonRow()->addWidget(m_save);
    disableWhileSaving(m_save);
}

} // namespace qf
