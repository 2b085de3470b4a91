/*
 * Builds the settings form from the field table of SettingsPageModel, fills it from the settings
 * file and writes it back on Save. addInput makes each input and files it in m_inputs under its
 * settings key; loadSettings and collect later walk the same table and find the inputs by that
 * key. Two logo members work together: m_savedLogo is the path the settings hold, m_chosenLogo a
 * new image not yet copied. A save checks the values, writes the file and then records an activity
 * entry, with m_busy blocking a second save meanwhile.
 */
#include "ui/pages/settings/settings_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/domain/user_roles.h"
#include "base/platform/platform_services.h"
#include "data/activity/activity_log_service.h"
#include "data/security/recovery_key.h"
#include "data/session/current_user_session.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/base_card.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/recovery_key_dialog.h"
#include "ui/pages/settings/logo_file.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qf {

namespace keys = settings_keys;

namespace {

const QString kModule = QStringLiteral("Settings");

// A text box with a fixed height of the given number of lines plus 24 px for the frame and
// margins: with a line spacing of 16 px, three lines give 16 * 3 + 24 = 72 px.
QPlainTextEdit *textArea(const QString &objectName, const QString &hint, int lines, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(hint);
    // Tab moves on to the next input instead of typing a tab character, so the form can be walked
    // by keyboard.
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 24);
    return edit;
}

// The role is stored as a dynamic property and no font or colour is set here, so the look is
// decided outside this function.
QLabel *textLabel(const QString &text, const QString &role, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("role", role);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order matters: the sections create the inputs, the lookups and dropdown entries need those
// inputs, and loadSettings needs everything, including the logo preview and the mailing address
// box.
SettingsPage::SettingsPage(QWidget *parent)
    : PageScaffold(QStringLiteral("settingsPage"), QStringLiteral("Settings"),
                   QStringLiteral("Manage organization information, receipts and statement defaults."),
                   parent)
{
    m_save = addHeaderButton(QStringLiteral("save"), QStringLiteral("Save Settings"),
                             QStringLiteral("saveSettingsButton"));

    using Section = SettingsTextField::Section;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(18);
    column->addWidget(
        section(QStringLiteral("Organization Information"),
                QStringLiteral("This information will be used later in receipts, statements and "
                               "reports."),
                organizationSection()));
    // Only the first field of the section is placed in the card, so the table should hold exactly
    // one for it; the same goes for the statement section below.
    column->addWidget(section(QStringLiteral("Receipt Settings"),
                              QStringLiteral("Default text used in donation receipts."),
                              fieldsOf(Section::Receipt).value(0)));
    column->addWidget(section(QStringLiteral("Statement Settings"),
                              QStringLiteral("Default disclaimer used in annual contribution statements."),
                              statementSection(fieldsOf(Section::Statement).value(0))));
    column->addWidget(section(QStringLiteral("Financial Defaults"),
                              QStringLiteral("Basic display preferences for the finance system."),
                              fieldRow(Section::Defaults, 1)));
    column->addWidget(section(QStringLiteral("QuickBooks Integration"),
                              QStringLiteral("Accounts used when exporting deposits to QuickBooks Desktop."),
                              fieldRow(Section::QuickBooks, 0)));
    // The inputs exist only after the sections above were built. Each cast gives null if the table
    // changes the field's kind, and the two dropdowns are used right away, so their fields must
    // stay of kind Choice.
    m_footer = qobject_cast<QPlainTextEdit *>(m_inputs.value(QLatin1String(keys::receiptFooter)));
    m_disclaimer = qobject_cast<QPlainTextEdit *>(m_inputs.value(QLatin1String(keys::statementDisclaimer)));
    m_currency = qobject_cast<AppDropdown *>(m_inputs.value(QLatin1String(keys::currencySymbol)));
    m_currency->setStringItems(SettingsPageModel::currencySymbols());
    m_dateFormat = qobject_cast<AppDropdown *>(m_inputs.value(QLatin1String(keys::dateFormat)));
    m_dateFormat->setStringItems(SettingsPageModel::dateFormats());

    // Decided once, when the page is built: without a signed-in user, or with another role, the
    // card and its button are not created.
    const auto &user = CurrentUserSession::instance().currentUser();
    if (user && user->role == user_roles::admin())
        column->addWidget(
            section(QStringLiteral("Recovery Key"),
                    QStringLiteral("The key that lets an administrator reset a password from the "
                                   "sign-in screen."),
                    recoveryKeySection()));
    // Takes up the spare height, so the cards stay together at the top of a tall window.
    column->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // Has to come after setWidget, which switches the widget's background filling on; with both
    // fills off the page's own background shows through.
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    addContent(scroll, 1);

    connect(m_save, &QPushButton::clicked, this, &SettingsPage::saveSettings);
    // Comes last because it writes into the inputs, the check box and the preview, and the
    // dropdowns should have their entries by then.
    loadSettings();
}

// Returns the input wrapped with its caption. Callers place the wrapper; the bare input is reached
// later through m_inputs, so each key may appear only once in the table or the later input hides
// the earlier one.
QWidget *SettingsPage::addInput(const SettingsTextField &field)
{
    const QString key = QLatin1String(field.key);
    QWidget *input = nullptr;
    switch (field.kind) {
    case SettingsTextField::Kind::Line: {
        auto *edit = new QLineEdit;
        edit->setObjectName(key + QStringLiteral("Field"));
        edit->setPlaceholderText(field.hint);
        // Only single-line inputs are filed here as well. saveSettings takes the organization name
        // from this map to set the focus, so that field must stay of kind Line.
        m_fields.insert(key, edit);
        input = edit;
        break;
    }
    case SettingsTextField::Kind::Area:
        // For a text area the field's size is its number of lines; in the organization grid the
        // same number is a count of columns.
        input = textArea(key + QStringLiteral("Field"), field.hint, field.size, nullptr);
        break;
    case SettingsTextField::Kind::Choice:
        input = new AppDropdown;
        input->setObjectName(key + QStringLiteral("Dropdown"));
        break;
    }
    input->setAccessibleName(field.caption);
    m_inputs.insert(key, input);
    return new LabeledField(field.caption, input);
}

// Each call creates new inputs and overwrites their entries in m_inputs, so a section must be
// asked for only once.
QList<QWidget *> SettingsPage::fieldsOf(SettingsTextField::Section section)
{
    QList<QWidget *> fields;
    for (const SettingsTextField &field : SettingsPageModel::textFields())
        if (field.section == section)
            fields.append(addInput(field));
    return fields;
}

// A stretch of 1 shares the width equally among the fields; with 0 the layout goes by the inputs'
// own size hints and policies.
QWidget *SettingsPage::fieldRow(SettingsTextField::Section section, int stretch)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (QWidget *field : fieldsOf(section))
        layout->addWidget(field, stretch);
    return row;
}

// The card is made without a parent and gets one when the caller adds it to the page's column.
BaseCard *SettingsPage::section(const QString &title, const QString &subtitle, QWidget *body)
{
    auto *card = new BaseCard(nullptr, 24);
    card->contentLayout()->setSpacing(6);
    card->contentLayout()->addWidget(textLabel(title, QStringLiteral("section"), card));
    card->contentLayout()->addWidget(textLabel(subtitle, QStringLiteral("subtitle"), card));
    card->contentLayout()->addSpacing(12);
    card->contentLayout()->addWidget(body);
    return card;
}

QWidget *SettingsPage::organizationSection()
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);

    auto *logo = new QWidget(body);
    auto *logoColumn = new QVBoxLayout(logo);
    logoColumn->setContentsMargins(0, 0, 0, 0);
    logoColumn->setSpacing(8);
    logoColumn->addWidget(textLabel(QStringLiteral("Church Logo"), QStringLiteral("caption"), logo));
    m_preview = new QLabel(logo);
    m_preview->setObjectName(QStringLiteral("logoPreview"));
    // The size is fixed so that the form beside it does not move when a logo is shown or replaced.
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("border: 1px dashed %1; border-radius: 12px; color: %2;")
                                 .arg(colors::border.name(), colors::textSecondary.name()));
    logoColumn->addWidget(m_preview);
    m_chooseLogo = new QPushButton(Icons::icon(QStringLiteral("image"), colors::textPrimary, 18),
                                   QStringLiteral("Choose Logo"), logo);
    m_chooseLogo->setObjectName(QStringLiteral("chooseLogoButton"));
    logoColumn->addWidget(m_chooseLogo);
    logoColumn->addStretch(1);
    row->addWidget(logo);
    connect(m_chooseLogo, &QPushButton::clicked, this, &SettingsPage::pickLogo);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    // Four columns, filled row by row: a field takes as many as its size says.
    int r = 0, c = 0;
    for (const SettingsTextField &field : SettingsPageModel::textFields()) {
        if (field.section != SettingsTextField::Section::Organization)
            continue;
        // A field that does not fit in the rest of the row starts the next one. With sizes 3 and
        // 2, the first takes columns 0 to 2, and since 3 + 2 = 5 is more than 4 the second goes to
        // row 1, leaving column 3 empty. Sizes should stay between 1 and 4.
        if (c + field.size > 4) {
            ++r;
            c = 0;
        }
        grid->addWidget(addInput(field), r, c, 1, field.size);
        c += field.size;
    }
    // Equal stretch keeps the four columns the same width whatever the fields in them ask for, so
    // rows with different splits line up.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    row->addLayout(grid, 1);
    return body;
}

// Puts the ready-made disclaimer field above the mailing address box. The box is not part of the
// field table, so loadSettings and collect each handle it by name.
QWidget *SettingsPage::statementSection(QWidget *disclaimer)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(disclaimer);
    m_mailingAddress =
        new QCheckBox(QStringLiteral("Print the donor's mailing address for window envelopes"), body);
    m_mailingAddress->setObjectName(QStringLiteral("printMailingAddressBox"));
    m_mailingAddress->setToolTip(QStringLiteral("Statements and receipts place the church's and the donor's "
                                                "addresses for a #10 double-window envelope."));
    column->addWidget(m_mailingAddress);
    return body;
}

// Called only for an administrator, and the one place in this code that creates m_recoveryKey.
QWidget *SettingsPage::recoveryKeySection()
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        textLabel(QStringLiteral("Make a new key when the old one was lost or seen by someone else. "
                                 "The old key stops working at once; the new one is shown only once."),
                  QStringLiteral("caption"), body),
        1);
    m_recoveryKey = new QPushButton(Icons::icon(QStringLiteral("key"), colors::textPrimary, 18),
                                    QStringLiteral("Create New Recovery Key"), body);
    m_recoveryKey->setObjectName(QStringLiteral("createRecoveryKeyButton"));
    row->addWidget(m_recoveryKey);
    connect(m_recoveryKey, &QPushButton::clicked, this, &SettingsPage::createRecoveryKey);
    return body;
}

// Copies the stored values into the inputs, choosing the setter by the widget's actual type. A
// field without an input matches none of the casts and is skipped.
void SettingsPage::loadSettings()
{
    SettingsValues values = SettingsPageModel::load(SettingsFile::read());
    for (const SettingsTextField &field : SettingsPageModel::textFields()) {
        QWidget *input = m_inputs.value(QLatin1String(field.key));
        // The accessor gives a reference into values; collect writes through the same one, so a
        // new text field needs only a line in the table to be both loaded and saved.
        const QString &text = field.value(values);
        if (auto *line = qobject_cast<QLineEdit *>(input))
            line->setText(text);
        else if (auto *area = qobject_cast<QPlainTextEdit *>(input))
            area->setPlainText(text);
        else if (auto *choice = qobject_cast<AppDropdown *>(input))
            choice->setValue(text); // a value outside the entries is kept as held until another is chosen
    }
    m_mailingAddress->setChecked(values.printMailingAddress);
    m_savedLogo = values.logoPath;
    // A picture chosen but not saved is forgotten here. Both logo members are set before the
    // preview is refreshed.
    m_chosenLogo.reset();
    refreshPreview();
}

// Mirrors loadSettings: starts from default values and reads each input back by its type.
SettingsValues SettingsPage::collect() const
{
    SettingsValues values;
    for (const SettingsTextField &field : SettingsPageModel::textFields()) {
        QWidget *input = m_inputs.value(QLatin1String(field.key));
        if (auto *line = qobject_cast<QLineEdit *>(input))
            field.value(values) = line->text();
        else if (auto *area = qobject_cast<QPlainTextEdit *>(input))
            field.value(values) = area->toPlainText();
        else if (auto *choice = qobject_cast<AppDropdown *>(input))
            field.value(values) = choice->value().toString();
    }
    // The path saved so far, not the newly chosen image: that one has no copy yet, and
    // saveSettings puts in the copy's path once it is known.
    values.logoPath = m_savedLogo;
    values.printMailingAddress = m_mailingAddress->isChecked();
    return values;
}

void SettingsPage::saveSettings()
{
    // Covers the whole save, including the activity entry that is still being written after this
    // method has returned.
    if (m_busy)
        return;
    SettingsValues values = collect();
    // Checked before the page is locked, so this early return has nothing to undo and the user can
    // correct the input at once.
    if (auto problem = SettingsPageModel::saveProblem(values)) {
        showMessage(*problem);
        m_fields.value(QLatin1String(keys::organizationName))->setFocus();
        return;
    }
    m_busy = true;
    m_save->setEnabled(false);
    try {
        // Captures values by reference on purpose: the logo branch changes logoPath just before
        // calling it, and a copy taken here would save the old path.
        const auto save = [&values] { SettingsFile::saveSettingsPage(SettingsPageModel::toInput(values)); };
        // The chosen image is copied in only now, so leaving without saving
        // changes nothing on disk; LogoFile orders the copy and the save so a
        // failed save keeps the old logo.
        if (m_chosenLogo) {
            // keep decides when this callback runs, before or after the new image takes its place.
            // An exception from the save passes through keep to the handler below.
            LogoFile::keep(*m_chosenLogo, m_savedLogo, [&values, &save](const QString &copy) {
                values.logoPath = copy;
                save();
            });
        } else {
            save();
        }
    } catch (const std::exception &error) {
        // Reached when the image copy or the settings file fails. m_savedLogo and m_chosenLogo are
        // left as they were, so pressing Save again retries with the same image.
        showMessage(QStringLiteral("Settings could not be saved: %1").arg(QString::fromUtf8(error.what())));
        m_busy = false;
        m_save->setEnabled(true);
        return;
    }
    // From here the new path counts as saved, so the next save compares against it. Without a new
    // image this assigns the value it already had.
    m_savedLogo = values.logoPath;
    m_chosenLogo.reset();
    // The file is written; its entry follows, and the button waits for it.
    const QString details = SettingsPageModel::logDetails(values);
    // The work itself is already done, so the step starts from a finished future and has only the
    // entry to record. The success callback unlocks the page for the next save.
    ActionStep::effect(
        this, QtFuture::makeReadyFuture(),
        [details](std::monostate) {
            return ActivityLogService::entry(QStringLiteral("Update Settings"), details, kModule);
        },
        ActionOutcome<void>{QStringLiteral("Settings could not be saved"),
                            [](std::monostate) { return QStringLiteral("Settings saved successfully."); },
                            [this](std::monostate) {
                                m_busy = false;
                                m_save->setEnabled(true);
                            },
                            {},
                            {}});
}

void SettingsPage::showMessage(const QString &message)
{
    PageMessageBar::showMessage(this, message);
}

} // namespace qf
