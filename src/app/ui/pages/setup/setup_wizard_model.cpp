/*
 * Supplies the setup wizard with its texts, its step order, the suggested list entries and the
 * checks on what was typed. Everything is static and works on plain values: the texts sit in two
 * constant tables, and each check returns a message, or an empty string when the values pass. The
 * tables are indexed by the step's value, while the order shown comes from stepOrder, so a step's
 * value and its place on screen are different numbers. The administrator and list checks first run
 * the same cleaning that callers can use for the values to keep, so both judge the same text.
 */
#include "ui/pages/setup/setup_wizard_model.h"

#include "base/domain/password_rules.h"

#include <QRegularExpression>
#include <QSet>

#include <array>

namespace qf {

// Returns a reference into a table built on the first call, so it stays valid for the rest of the
// program.
const SetupWizardModel::StepText &SetupWizardModel::stepText(int step)
{
    // The rows must stay in the order of the Step values. The proof step has value 5, equal to
    // kStepCount, hence one row more than the five regular steps.
    static const std::array<StepText, kStepCount + 1> texts{{
        {QStringLiteral("Church Info"), QStringLiteral("Welcome to Quillmoor Finance"),
         QStringLiteral("Complete the initial setup to prepare this local finance installation."),
         QStringLiteral("Church Information"),
         QStringLiteral("Enter the organization information used for receipts, statements and reports.")},
        {QStringLiteral("Admin"), QStringLiteral("Create Administrator Account"),
         QStringLiteral("Set up the main administrator for this computer."),
         QStringLiteral("Administrator Account"),
         QStringLiteral("Create the main administrator used to access this local installation.")},
        {QStringLiteral("Donations"), QStringLiteral("Set Up Donation Categories"),
         QStringLiteral("Choose the categories your church will use when recording donations."),
         QStringLiteral("Donation Categories"),
         QStringLiteral("Customize the income categories your church will use for tithes, offerings and "
                        "special contributions.")},
        {QStringLiteral("Expenses"), QStringLiteral("Set Up Expense Categories"),
         QStringLiteral("Choose the categories your church will use when recording expenses."),
         QStringLiteral("Expense Categories"),
         QStringLiteral("Customize the expense categories your church will use for payments and budget "
                        "tracking.")},
        {QStringLiteral("Funds"), QStringLiteral("Set Up Church Funds"),
         QStringLiteral("Create the funds your church will use to track balances."), QStringLiteral("Funds"),
         QStringLiteral("Create the funds your church will use to track income, expenses and balances.")},
        {QStringLiteral("Verify"), QStringLiteral("Confirm an Administrator"),
         QStringLiteral("This computer already keeps church books, so an administrator confirms the new "
                        "setup."),
         QStringLiteral("Administrator Check"),
         QStringLiteral("Enter the username and password of an existing administrator, or the recovery key "
                        "saved when this computer was first set up.")},
    }};
    // A step out of range is clamped rather than refused: -1 gives the church texts, 9 gives the
    // proof texts, so at() cannot throw here.
    return texts.at(static_cast<size_t>(qBound(0, step, int(ProofStep))));
}

// Both orders end with FundsStep, the value of kLastStep. A caller that compares with kLastStep to
// recognise the end depends on that.
QList<int> SetupWizardModel::stepOrder(bool withProof)
{
    // With the proof the values run 0, 5, 1, 2, 3, 4, so adding one to a step does not give the
    // next one; go through the position in this list.
    if (withProof)
        return {OrganizationStep,      ProofStep, AdminStep, DonationCategoriesStep,
                ExpenseCategoriesStep, FundsStep};
    return {OrganizationStep, AdminStep, DonationCategoriesStep, ExpenseCategoriesStep, FundsStep};
}

// The number is the place on screen counted from 1, not the step's value: the proof step has value
// 5 but is shown second, so it is passed with number 2.
QString SetupWizardModel::cardTitle(int step, int number)
{
    return QStringLiteral("Step %1 · %2").arg(number).arg(stepText(step).cardName);
}

QString SetupWizardModel::validateProof(const Proof &proof)
{
    // Just the chosen way is looked at, so a username left over from the other way neither helps
    // nor hinders.
    if (proof.useRecoveryKey) {
        if (proof.recoveryKey.trimmed().isEmpty())
            return QStringLiteral("Please enter the recovery key.");
    } else if (proof.username.trimmed().isEmpty() || proof.password.trimmed().isEmpty()) {
        return QStringLiteral("Please enter an administrator's username and password.");
    }
    return {};
}

// Like stepText, it hands out a reference into a table that lives as long as the program.
const SetupWizardModel::ListSpec &SetupWizardModel::listSpec(int step)
{
    // One row for each list step, in the order donation categories, expense categories, funds; the
    // index below relies on it.
    static const std::array<ListSpec, 3> listInfos{{
        {QStringLiteral("Donation Category"),
         QStringLiteral("Example: Tithe"),
         QStringLiteral("These categories will appear when recording donations and generating financial "
                        "reports."),
         QStringLiteral("Please add at least one donation category."),
         {QStringLiteral("Tithe"), QStringLiteral("Offering"), QStringLiteral("Special Offering"),
          QStringLiteral("Missions"), QStringLiteral("Events")}},
        {QStringLiteral("Expense Category"),
         QStringLiteral("Example: Utilities"),
         QStringLiteral(
             "These categories will help organize expenses such as utilities, payroll, maintenance "
             "and missions."),
         QStringLiteral("Please add at least one expense category."),
         {QStringLiteral("Electricity"), QStringLiteral("Gas"), QStringLiteral("Water"),
          QStringLiteral("Payroll"), QStringLiteral("Maintenance"), QStringLiteral("Insurance"),
          QStringLiteral("Office Supplies"), QStringLiteral("Missions")}},
        {QStringLiteral("Fund"),
         QStringLiteral("Example: General"),
         QStringLiteral(
             "Funds are used to separate balances, for example General, Building Fund, Missions Fund "
             "or Youth Fund."),
         QStringLiteral("Please add at least one fund."),
         {QStringLiteral("General"), QStringLiteral("Building Fund"), QStringLiteral("Missions Fund"),
          QStringLiteral("Youth Fund")}},
    }};
    // The step is clamped to 2..4 and then shifted to 0..2: step 3 gives row 1, the expense
    // categories, while step 0 gives row 0 and step 5 gives row 2.
    return listInfos.at(static_cast<size_t>(qBound(int(DonationCategoriesStep), step, int(FundsStep)) -
                                            DonationCategoriesStep));
}

QString SetupWizardModel::validateOrganization(const Organization &o)
{
    // Pointers spare a copy of each text. Adding a field to this list makes it required; the
    // message is the same whichever one is blank.
    for (const QString *required :
         {&o.organizationName, &o.legalName, &o.address, &o.city, &o.state, &o.zipCode, &o.country}) {
        if (required->trimmed().isEmpty())
            return QStringLiteral("Please complete all required organization fields.");
    }
    return {};
}

// The values are given by position, so they must follow the order of the members in Admin.
SetupWizardModel::Admin SetupWizardModel::normalizedAdmin(const Admin &admin)
{
    return {admin.fullName.trimmed(), admin.username.trimmed(), admin.email.trimmed().toLower(),
            admin.password.trimmed()};
}

bool SetupWizardModel::isValidEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[^\\s@]+@[^\\s@]+\\.[^\\s@]+\\z"));
    return pattern.match(email).hasMatch();
}

QString SetupWizardModel::validateAdmin(const Admin &typed)
{
    // Checking the normalized copy means that spaces around a password do not count towards its
    // length, and a field of spaces counts as empty.
    const Admin admin = normalizedAdmin(typed);
    // Blank fields come first, so an empty e-mail gets the message about required fields and not
    // the one about its form.
    if (admin.fullName.isEmpty() || admin.username.isEmpty() || admin.email.isEmpty() ||
        admin.password.isEmpty())
        return QStringLiteral("Please complete all required administrator fields.");
    if (!isValidEmail(admin.email))
        return QStringLiteral("Please enter a valid administrator email.");
    if (admin.password.size() < password_rules::kMinimumLength)
        return password_rules::tooShortMessage();
    return {};
}

QString SetupWizardModel::validateTextList(int step, const QStringList &values)
{
    // The list is judged after cleaning, so rows that hold nothing but spaces count as no entry.
    return cleanListValues(values).isEmpty() ? listSpec(step).emptyMessage : QString();
}

// Keeps the order and the spelling of the first occurrence: "Tithe ", "tithe", "", "Gas" becomes
// "Tithe", "Gas".
QStringList SetupWizardModel::cleanListValues(const QStringList &values)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString &value : values) {
        const QString trimmed = value.trimmed();
        if (trimmed.isEmpty())
            continue;
        // The lower-case form serves for the comparison alone; the text as typed is what goes into
        // the result.
        const QString key = trimmed.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(trimmed);
    }
    return kept;
}

} // namespace qf
