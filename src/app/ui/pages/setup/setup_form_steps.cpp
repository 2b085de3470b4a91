/*
 * Builds three entry forms as Qt widgets and hands back what was typed as plain structs. Each
 * constructor creates its inputs, and values() reads them at the moment of the call without
 * trimming or checking, so cleaning and validation belong to the caller. The organization form
 * keeps no pointers to its inputs and finds them again by object name, while the other two hold
 * theirs in members. The proof form also keeps a pair of exclusive buttons whose checked state
 * decides which group of inputs is visible and which kind of proof is reported.
 */
#include "ui/pages/setup/setup_form_steps.h"

#include "ui/kit/labeled_field.h"
#include "ui/kit/password_field.h"
#include "ui/pages/setup/setup_list_step.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

// The strings are only pointed to, and fieldRow converts them from UTF-8 while it runs. objectName
// is also the key by which textOf and field() find the input later, so a rename has to be made in
// both places.
struct FieldSpec {
    const char *objectName;
    const char *caption;
    const char *hint;
};

// The returned layout has no parent yet. The caller must add it to another layout, which then
// takes ownership of it.
QHBoxLayout *fieldRow(QWidget *owner, std::initializer_list<FieldSpec> fieldInfos)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    for (const FieldSpec &fieldInfo : fieldInfos) {
        auto *edit = new QLineEdit(owner);
        edit->setObjectName(QString::fromUtf8(fieldInfo.objectName));
        edit->setPlaceholderText(QString::fromUtf8(fieldInfo.hint));
        // The equal stretch of 1 shares the width evenly. Four fields in a 900 pixel row have 900
        // - 3 * 16 = 852 pixels between them, 213 each, as long as their minimum widths allow it.
        row->addWidget(new LabeledField(QString::fromUtf8(fieldInfo.caption), edit, owner), 1);
    }
    return row;
}

// The search goes through all descendants of owner, so it doesn't matter how deep a field sits. An
// unknown name gives an empty string, which looks the same as a field left blank, so a misspelt
// name shows up only as missing data.
QString textOf(const QWidget *owner, const char *objectName)
{
    const auto *edit = owner->findChild<QLineEdit *>(QString::fromUtf8(objectName));
    return edit ? edit->text() : QString();
}

} // namespace

SetupOrganizationStep::SetupOrganizationStep(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("setupOrganizationStep"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addLayout(fieldRow(this, {{"organizationNameField", "Organization Name *", "Church Name"},
                                      {"legalNameField", "Legal Name *", "Church Name Inc."}}));
    layout->addLayout(fieldRow(this, {{"addressField", "Address *", "123 Main Street"}}));
    layout->addLayout(fieldRow(this, {{"cityField", "City *", "Los Angeles"},
                                      {"stateField", "State *", "CA"},
                                      {"zipCodeField", "Zip Code *", "90001"},
                                      {"countryField", "Country *", "United States"}}));
    layout->addLayout(fieldRow(this, {{"phoneField", "Phone", "(555) 555-5555"},
                                      {"websiteField", "Website", "https://www.yourchurch.org"},
                                      {"taxIdField", "Tax ID / EIN", "12-3456789"}}));
    // Must come after the row that creates countryField: the lookup finds only children that
    // already exist, and its result is used here without a null check. Unlike the grey hints in
    // the other fields, this is real text and is returned by values() even if the user never
    // touches it.
    field(QStringLiteral("countryField"))->setText(QStringLiteral("United States"));
    layout->addWidget(
        createSetupInfoBox(QStringLiteral("You can add your church logo later from Settings. The logo "
                                          "will be used for receipts, statements and reports."),
                           this));
}

// Returns null when no line edit below this step has that name.
QLineEdit *SetupOrganizationStep::field(const QString &objectName) const
{
    return findChild<QLineEdit *>(objectName);
}

// The names here must match those given to fieldRow in the constructor. The organization's email
// has no field on this form; finishSetup fills it in from the administrator's email.
SetupWizardModel::Organization SetupOrganizationStep::values() const
{
    SetupWizardModel::Organization organization;
    organization.organizationName = textOf(this, "organizationNameField");
    organization.legalName = textOf(this, "legalNameField");
    organization.address = textOf(this, "addressField");
    organization.city = textOf(this, "cityField");
    organization.state = textOf(this, "stateField");
    organization.zipCode = textOf(this, "zipCodeField");
    organization.country = textOf(this, "countryField");
    organization.phone = textOf(this, "phoneField");
    organization.website = textOf(this, "websiteField");
    organization.taxId = textOf(this, "taxIdField");
    return organization;
}

SetupAdminStep::SetupAdminStep(QWidget *parent)
    : QWidget(parent)
    , m_fullName(new QLineEdit(QStringLiteral("System Administrator")))
    , m_email(new QLineEdit)
    , m_username(new QLineEdit(QStringLiteral("admin")))
    , m_password(new PasswordField(QStringLiteral("Minimum 6 characters")))
{
    setObjectName(QStringLiteral("setupAdminStep"));
    m_fullName->setObjectName(QStringLiteral("adminFullNameField"));
    // The field starts out with this same text, so the placeholder is seen only once the user has
    // cleared it. The username below works the same way.
    m_fullName->setPlaceholderText(QStringLiteral("System Administrator"));
    m_email->setObjectName(QStringLiteral("adminEmailField"));
    m_email->setPlaceholderText(QStringLiteral("admin@yourchurch.org"));
    // These hints steer on-screen keyboards and other input methods. They don't check the address.
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_username->setObjectName(QStringLiteral("adminUsernameField"));
    m_username->setPlaceholderText(QStringLiteral("admin"));
    m_username->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_password->setObjectName(QStringLiteral("adminPasswordField"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *first = new QHBoxLayout;
    first->setSpacing(16);
    first->addWidget(new LabeledField(QStringLiteral("Full Name *"), m_fullName, this), 1);
    first->addWidget(new LabeledField(QStringLiteral("Email *"), m_email, this), 1);
    auto *second = new QHBoxLayout;
    second->setSpacing(16);
    second->addWidget(new LabeledField(QStringLiteral("Username *"), m_username, this), 1);
    second->addWidget(new LabeledField(QStringLiteral("Password *"), m_password, this), 1);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addStretch(1);
}

SetupWizardModel::Admin SetupAdminStep::values() const
{
    // The values are matched by position, with the username before the email, although the form
    // shows the email first. Both are QString, so swapping them would still compile.
    return {m_fullName->text(), m_username->text(), m_email->text(), m_password->text()};
}

// The group, the two field containers and the buttons must all exist before showChoice() runs at
// the end, because it reads the buttons and shows or hides the containers.
SetupProofStep::SetupProofStep(QWidget *parent)
    : QWidget(parent)
    , m_passwordChoice(new QPushButton(QStringLiteral("Administrator password"), this))
    , m_recoveryKeyChoice(new QPushButton(QStringLiteral("Recovery key"), this))
    , m_choices(new QButtonGroup(this))
    , m_passwordFields(new QWidget(this))
    , m_recoveryKeyFields(new QWidget(this))
    , m_username(new QLineEdit)
    , m_password(new PasswordField(QStringLiteral("The administrator's password")))
    , m_recoveryKey(new PasswordField(QStringLiteral("XXXXX-XXXXX-XXXXX-XXXXX")))
    , m_noKeyNote(new QLabel(QStringLiteral("No recovery key is on record on this computer."), this))
{
    setObjectName(QStringLiteral("setupProofStep"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    // Two choices that read as one: checked is outlined in the accent colour.
    auto *choices = new QHBoxLayout;
    choices->setSpacing(10);
    for (QPushButton *choice : {m_passwordChoice, m_recoveryKeyChoice}) {
        choice->setCheckable(true);
        // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could
        // then press a choice instead of the dialog's own button.
        choice->setAutoDefault(false);
        choice->setStyleSheet(
            QStringLiteral("QPushButton:checked { background: %1; border-color: %2; "
                           "color: %3; font-weight: 600; }")
                .arg(colors::accentSoft.name(), colors::accent.name(), colors::accentDark.name()));
        // The group only links the buttons and does not place them, hence the separate addWidget.
        // A QButtonGroup is exclusive by default, so checking one button unchecks the other.
        m_choices->addButton(choice);
        choices->addWidget(choice);
    }
    m_passwordChoice->setObjectName(QStringLiteral("proofPasswordChoice"));
    m_recoveryKeyChoice->setObjectName(QStringLiteral("proofRecoveryKeyChoice"));
    m_noKeyNote->setObjectName(QStringLiteral("proofNoKeyNote"));
    m_noKeyNote->setProperty("role", QStringLiteral("caption"));
    // Hidden explicitly, because a child widget would otherwise appear together with its parent.
    // The note stays away until setRecoveryKeyOnRecord(false) is called.
    m_noKeyNote->hide();
    choices->addWidget(m_noKeyNote);
    choices->addStretch(1);
    layout->addLayout(choices);

    m_username->setObjectName(QStringLiteral("proofUsernameField"));
    m_username->setPlaceholderText(QStringLiteral("admin"));
    m_username->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_password->setObjectName(QStringLiteral("proofPasswordField"));
    auto *passwordRow = new QHBoxLayout(m_passwordFields);
    passwordRow->setContentsMargins(0, 0, 0, 0);
    passwordRow->setSpacing(16);
    // This layout is installed on m_passwordFields, so adding the labeled field moves it from this
    // step into that container. That is why hiding the container hides both of its fields at once.
    passwordRow->addWidget(new LabeledField(QStringLiteral("Administrator Username *"), m_username, this), 1);
    passwordRow->addWidget(new LabeledField(QStringLiteral("Password *"), m_password, this), 1);
    layout->addWidget(m_passwordFields);

    m_recoveryKey->setObjectName(QStringLiteral("proofRecoveryKeyField"));
    auto *keyRow = new QHBoxLayout(m_recoveryKeyFields);
    keyRow->setContentsMargins(0, 0, 0, 0);
    keyRow->addWidget(new LabeledField(QStringLiteral("Recovery Key *"), m_recoveryKey, this), 1);
    keyRow->addStretch(1);
    layout->addWidget(m_recoveryKeyFields);

    layout->addWidget(createSetupInfoBox(
        QStringLiteral("Nothing is written until you finish setup. Donors, donations, expenses and deposits "
                       "stay as they are."),
        this));
    layout->addStretch(1);

    // Checked before the signal is connected, so this first change does not reach showChoice().
    // The direct call below sets the starting visibility and icons.
    m_passwordChoice->setChecked(true);
    // Switching toggles two buttons, so showChoice() runs twice for one click. That does no harm,
    // since it works everything out from the buttons' current state.
    connect(m_choices, &QButtonGroup::buttonToggled, this, [this] { showChoice(); });
    showChoice();
}

// Derives visibility and icons from the checked button alone and keeps no state of its own. Text
// in the hidden group is not cleared, so a user who switches back finds it again.
void SetupProofStep::showChoice()
{
    const bool key = m_recoveryKeyChoice->isChecked();
    m_passwordFields->setVisible(!key);
    m_recoveryKeyFields->setVisible(key);
    for (QPushButton *choice : {m_passwordChoice, m_recoveryKeyChoice})
        choice->setIcon(choice->isChecked()
                            ? Icons::icon(QStringLiteral("check_circle"), colors::accent, 18)
                            : Icons::icon(QStringLiteral("radio_button_unchecked"), colors::textMuted, 18));
}

// Disabling a button does not uncheck it. Without the switch back to the password, a recovery key
// chosen earlier would stay selected and values() would go on reporting it. When a key is on
// record, the current choice is left alone.
void SetupProofStep::setRecoveryKeyOnRecord(bool onRecord)
{
    m_recoveryKeyChoice->setEnabled(onRecord);
    m_noKeyNote->setVisible(!onRecord);
    if (!onRecord)
        setUseRecoveryKey(false);
}

// Checks the wanted button rather than unchecking the other, because Qt does not let the checked
// button of an exclusive group be unchecked directly. The toggle signal then updates the fields.
void SetupProofStep::setUseRecoveryKey(bool use)
{
    (use ? m_recoveryKeyChoice : m_passwordChoice)->setChecked(true);
}

// Returns the text of both groups, including the hidden one, so the first member must be consulted
// to know which counts. finishSetup, for example, copies either the key or the username and
// password into its request, not both.
SetupWizardModel::Proof SetupProofStep::values() const
{
    return {m_recoveryKeyChoice->isChecked(), m_username->text(), m_password->text(), m_recoveryKey->text()};
}

} // namespace qf
