#include "ui/pages/donors/donor_dialog.h"

#include "base/async/ui_continuation.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donor_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/base_card.h"
#include "ui/kit/busy_indicator.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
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

QString chipStyle()
{
    return QStringLiteral(
               "QPushButton[chip=\"true\"] { border-radius: 18px; padding: 8px 16px; }"
               "QPushButton[chip=\"true\"]:checked { background: %1; border-color: %2; color: %3; }")
        .arg(colors::accentSoft.name(), colors::accent.name(), colors::accentDark.name());
}

void updateChipIcon(QPushButton *chip)
{
    chip->setIcon(chip->isChecked()
                      ? Icons::icon(QStringLiteral("check_circle"), colors::accent, 18)
                      : Icons::icon(QStringLiteral("radio_button_unchecked"), colors::textMuted, 18));
}

} // namespace

DonorDialog::DonorDialog(const Texts &texts, const DonorFormValues &initial,
                         std::optional<RowId> ignoreDonorId, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
    , m_ignoreDonorId(ignoreDonorId)
    , m_initial(initial)
    , m_page(parent)
{
    setWindowTitle(texts.title);
    setAccessibleName(texts.title);
    setModal(true);
    setFixedWidth(kWidth);
    setStyleSheet(chipStyle());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildHeader(layout);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("donorDialogScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("donorDialogBody"));
    body->setStyleSheet(
        QStringLiteral("#donorDialogBody { background: %1; }").arg(colors::pageBackground.name()));
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(28, 8, 28, 8);
    sections->setSpacing(16);
    sections->addWidget(buildBasicSection());
    sections->addWidget(buildContactSection());
    sections->addWidget(buildChurchSection());
    sections->addWidget(buildOptions());
    sections->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    buildButtons(layout);

    // Taller than the window: the sections scroll between header and buttons.
    const int wanted = sizeHint().height() + body->sizeHint().height() - scroll->sizeHint().height() + 4;
    int available = 900;
    if (QWidget *window = parent ? parent->window() : nullptr)
        available = window->height() - 48;
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry().height() - 48;
    resize(kWidth, qMax(360, qMin(wanted, available)));

    setTabOrder(m_firstName, m_lastName);
    m_firstName->setFocus();
}

void DonorDialog::buildHeader(QVBoxLayout *layout)
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("donorDialogHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(28, 24, 20, 16);
    row->setSpacing(14);

    auto *icon = new QLabel(header);
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(
        isEditing() ? QStringLiteral("manage_accounts") : QStringLiteral("person_add"), colors::accent, 24));
    icon->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 14px;").arg(colors::accentSoft.name()));
    row->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(m_texts.title, header);
    title->setObjectName(QStringLiteral("donorDialogTitle"));
    title->setFont(AppTheme::font(22, QFont::Bold));
    texts->addWidget(title);
    auto *subtitle = new QLabel(m_texts.subtitle, header);
    subtitle->setObjectName(QStringLiteral("donorDialogSubtitle"));
    subtitle->setProperty("role", QStringLiteral("subtitle"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);

    auto *close = m_close =
        new QPushButton(Icons::icon(QStringLiteral("close"), colors::textSecondary, 20), QString(), header);
    close->setObjectName(QStringLiteral("donorDialogClose"));
    close->setProperty("variant", QStringLiteral("ghost"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::TabFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close, 0, Qt::AlignTop);
    layout->addWidget(header);
}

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
        mark->setAccessibleName(QStringLiteral("required"));
        labelRow->addWidget(mark);
    }
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    input->setAccessibleName(label);
    column->addWidget(input);
    if (error) {
        error->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors::error.name()));
        error->hide();
        column->addWidget(error);
    }
    return block;
}

QLineEdit *DonorDialog::addField(const QString &objectName, const QString &value)
{
    auto *edit = new QLineEdit(value);
    edit->setObjectName(objectName);
    return edit;
}

namespace {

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
    m_notes->setTabChangesFocus(true);
    // Four lines of text plus the field's padding.
    m_notes->setFixedHeight(QFontMetrics(m_notes->font()).lineSpacing() * 4 + 28);

    QGridLayout *grid = fieldGrid(1);
    grid->addWidget(fieldBlock(QStringLiteral("Group / Category"), m_groupName), 0, 0);
    grid->addWidget(fieldBlock(QStringLiteral("Notes"), m_notes), 1, 0);
    card->contentLayout()->addLayout(grid);
    return card;
}

QWidget *DonorDialog::buildOptions()
{
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("donorOptions"));
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const auto chip = [&](const QString &text, const QString &objectName, bool checked) {
        auto *button = new QPushButton(text, holder);
        button->setObjectName(objectName);
        button->setProperty("chip", true);
        button->setCheckable(true);
        button->setChecked(checked);
        button->setAutoDefault(false);
        button->setAccessibleName(text);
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

void DonorDialog::buildButtons(QVBoxLayout *layout)
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("donorDialogFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(28, 16, 28, 24);
    row->setSpacing(10);
    row->addStretch(1);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    m_cancel->setObjectName(QStringLiteral("donorDialogCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_cancel);

    // The save button holds its own label and spinner so "Saving..." can
    // show the spinner beside the text.
    m_save = new QPushButton(footer);
    m_save->setObjectName(QStringLiteral("donorDialogSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setAccessibleName(m_texts.saveText);
    auto *inner = new QHBoxLayout(m_save);
    inner->setContentsMargins(16, 0, 16, 0);
    inner->setSpacing(8);
    inner->addStretch(1);
    m_spinner = new BusyIndicator(m_save, 16);
    m_spinner->hide();
    inner->addWidget(m_spinner);
    m_saveLabel = new QLabel(m_texts.saveText, m_save);
    m_saveLabel->setObjectName(QStringLiteral("donorDialogSaveLabel"));
    m_saveLabel->setStyleSheet(QStringLiteral("color: white;"));
    m_saveLabel->setFont(AppTheme::font(14, QFont::Medium));
    m_saveLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(m_saveLabel);
    inner->addStretch(1);
    m_save->setMinimumWidth(160);
    m_save->setMinimumHeight(40);
    connect(m_save, &QPushButton::clicked, this, &DonorDialog::save);
    row->addWidget(m_save);
    layout->addWidget(footer);
}

DonorFormValues DonorDialog::values() const
{
    DonorFormValues values;
    values.firstName = m_firstName->text();
    values.lastName = m_lastName->text();
    values.familyName = m_familyName->text();
    values.envelopeNumber = m_envelopeNumber->text();
    values.phone = m_phone->text();
    values.email = m_email->text();
    values.address = m_address->text();
    values.city = m_city->text();
    values.state = m_state->text();
    values.zipCode = m_zipCode->text();
    values.groupName = m_groupName->text();
    values.notes = m_notes->toPlainText();
    values.activeDonor = m_activeChip->isChecked();
    values.receiveStatements = m_statementsChip->isChecked();
    values.taxDeductible = m_taxChip->isChecked();
    return values;
}

void DonorDialog::reject()
{
    // While the donor is being written the dialog closes by itself (or says why not).
    if (m_saving)
        return;
    QDialog::reject();
}

void DonorDialog::done(int result)
{
    m_open = false;
    QDialog::done(result);
}

void DonorDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_close->setEnabled(!saving);
    m_save->setEnabled(!saving);
    m_saveLabel->setText(saving ? m_texts.savingText : m_texts.saveText);
    m_save->setAccessibleName(m_saveLabel->text());
    m_spinner->setVisible(saving);
}

void DonorDialog::showFailure(const QString &error)
{
    // Shown in the dialog while it is open, so the message is not hidden behind it.
    QWidget *context = m_open ? static_cast<QWidget *>(this) : m_page.data();
    PageMessageBar::showMessage(context, ActionStep::failureText(m_texts.failurePrefix, error));
}

void DonorDialog::save()
{
    if (m_saving)
        return;
    const DonorFormValues form = values();
    const DonorFormErrors errors = DonorForm::validate(form);
    m_firstNameError->setText(errors.firstName);
    m_firstNameError->setVisible(!errors.firstName.isEmpty());
    m_lastNameError->setText(errors.lastName);
    m_lastNameError->setVisible(!errors.lastName.isEmpty());
    if (!errors.isValid()) {
        (errors.firstName.isEmpty() ? m_lastName : m_firstName)->setFocus();
        return;
    }

    setSaving(true);
    DonorStore()
        .findDuplicateDonor(form.email, form.envelopeNumber, form.firstName, form.lastName, m_ignoreDonorId)
        .then(uiContext(), guarded(this,
                                   [this](const std::optional<Donor> &existing) {
                                       if (!m_open)
                                           return;
                                       if (existing) {
                                           setSaving(false);
                                           askAboutDuplicate(*existing);
                                           return;
                                       }
                                       write();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      setSaving(false);
                      showFailure(message);
                  }));
}

void DonorDialog::askAboutDuplicate(const Donor &existing)
{
    auto *warning = new QuestionDialog(QStringLiteral("Possible Duplicate Donor"),
                                       DonorForm::duplicateWarningText(existing, isEditing()),
                                       m_texts.confirmDuplicateText, QuestionDialog::Tone::Warning, this);
    warning->setObjectName(QStringLiteral("duplicateDonorWarning"));
    warning->setAttribute(Qt::WA_DeleteOnClose);
    m_duplicateWarning = warning;
    connect(warning, &QDialog::finished, this, [this](int result) {
        if (!m_open || result != QDialog::Accepted)
            return; // declined: the form stays as it was
        setSaving(true);
        write();
    });
    warning->open();
}

void DonorDialog::write()
{
    const DonorFormValues form = values();
    const QString success = successMessage();
    // The donor and its entry are stored together or not at all: a failure
    // leaves the form open to try again without a second donor.
    ActionStep::write(
        this,
        writeDonor(form, ActivityLogService::entry(logAction(), logDetails(form), QStringLiteral("Donors"))),
        ActionOutcome<void>{m_texts.failurePrefix, [success](std::monostate) { return success; },
                            [this](std::monostate) {
                                if (m_open)
                                    accept();
                            },
                            [this](const QString &) { setSaving(false); },
                            [this](const QString &text, bool failure) {
                                // A failure is read in the dialog, which stays open; a
                                // success on the page it closes to.
                                PageMessageBar::showMessage(
                                    failure ? static_cast<QWidget *>(this) : m_page.data(), text);
                            }});
}

} // namespace qf
