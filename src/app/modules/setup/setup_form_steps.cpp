/*
 * Builds the wizard's two form pages and reads their fields back as plain model values. The
 * organization page finds its inputs by object name: fieldRow assigns the names, and field() and
 * textOf look them up again. The administrator page keeps pointers to its inputs instead. Both
 * values() functions return the text as typed, without trimming or checking it.
 */
#include "modules/setup/setup_form_steps.h"

#include "modules/setup/setup_list_step.h"
#include "shared/widgets/labeled_field.h"
#include "shared/widgets/password_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qf {
namespace {

// The pointers refer to string literals, which live as long as the program, so nothing is copied
// until fieldRow turns them into QStrings.
struct FieldSpec {
    const char *objectName;
    const char *caption;
    const char *hint;
};

// Builds one row of captioned inputs. The layout is returned without a parent, and the caller's
// addLayout takes it over. The inputs are created as children of owner, so a search from owner
// finds them by name.
QHBoxLayout *fieldRow(QWidget *owner, std::initializer_list<FieldSpec> fieldInfos)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    for (const FieldSpec &fieldInfo : fieldInfos) {
        auto *edit = new QLineEdit(owner);
        edit->setObjectName(QString::fromUtf8(fieldInfo.objectName));
        edit->setPlaceholderText(QString::fromUtf8(fieldInfo.hint));
        // The equal stretch of 1 shares the width: a single field fills its row, while four fields
        // get about a quarter each.
        row->addWidget(new LabeledField(QString::fromUtf8(fieldInfo.caption), edit, owner), 1);
    }
    return row;
}

// A name that matches no input gives an empty string, not an error. Renaming a field in the
// constructor without changing values() would therefore silently return it blank.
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
    // The object names in these rows must match those used in values() and the list given in the
    // header.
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
    // Country holds real text from the start, while the other fields show their examples as
    // placeholders. Placeholders are not part of text(): an untouched Phone reads as "", an
    // untouched Country as "United States".
    field(QStringLiteral("countryField"))->setText(QStringLiteral("United States"));
    layout->addWidget(
        createSetupInfoBox(QStringLiteral("You can add your church logo later from Settings. The logo "
                                          "will be used for receipts, statements and reports."),
                           this));
}

// Searches nested children too, so it finds an input inside its LabeledField. An unknown name
// gives nullptr.
QLineEdit *SetupOrganizationStep::field(const QString &objectName) const
{
    return findChild<QLineEdit *>(objectName);
}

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

// Full name and username start with real text, so they count as entered even if the user never
// touches them; e-mail and password start empty. The username "admin" is also that of the seeded
// account, which SetupFinisher updates instead of adding another.
SetupAdminStep::SetupAdminStep(QWidget *parent)
    : QWidget(parent)
    , m_fullName(new QLineEdit(QStringLiteral("System Administrator")))
    , m_email(new QLineEdit)
    , m_username(new QLineEdit(QStringLiteral("admin")))
    , m_password(new PasswordField(QStringLiteral("Minimum 6 characters")))
{
    setObjectName(QStringLiteral("setupAdminStep"));
    m_fullName->setObjectName(QStringLiteral("adminFullNameField"));
    m_fullName->setPlaceholderText(QStringLiteral("System Administrator"));
    m_email->setObjectName(QStringLiteral("adminEmailField"));
    m_email->setPlaceholderText(QStringLiteral("admin@yourchurch.org"));
    // Input method hints guide on-screen keyboards and similar input methods. They do not
    // validate, so typed or pasted text can still be something other than an e-mail address.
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
    // Takes up the spare height, so the two rows stay at the top of the page.
    layout->addStretch(1);
}

SetupWizardModel::Admin SetupAdminStep::values() const
{
    // Filled by position: full name, username, e-mail, password. That differs from the order on
    // screen, where e-mail comes before username, and swapping two of the line edits' texts would
    // still compile.
    return {m_fullName->text(), m_username->text(), m_email->text(), m_password->text()};
}

} // namespace qf
