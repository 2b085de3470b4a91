/*
 * Checks the setup wizard's rules through plain function calls, without widgets, a database or a
 * settings file. The validate functions return the message to show, or an empty string when the
 * step may be left. The cases also fix which message wins when several values are wrong, and how
 * e-mail addresses and list entries are cleaned.
 */
#include "ui/pages/setup/setup_wizard_model.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// The values follow the member order of Organization; the four empty ones at the end are optional.
// The result must stay valid, because the loop below blanks one field at a time and blames that
// field for the refusal.
SetupWizardModel::Organization completeOrganization()
{
    return {QStringLiteral("Grace Chapel"),
            QStringLiteral("Grace Chapel Inc."),
            QStringLiteral("1 Elm St"),
            QStringLiteral("Springfield"),
            QStringLiteral("IL"),
            QStringLiteral("62701"),
            QStringLiteral("United States"),
            {},
            {},
            {},
            {}};
}

TEST(SetupWizardModelTest, OrganizationNeedsAllSevenRequiredFieldsAfterTrimming)
{
    EXPECT_EQ(SetupWizardModel::validateOrganization(completeOrganization()), QString());

    SetupWizardModel::Organization optionalOnly;
    optionalOnly.phone = QStringLiteral("(555) 555-5555");
    optionalOnly.website = QStringLiteral("https://grace.example");
    optionalOnly.taxId = QStringLiteral("12-3456789");
    EXPECT_EQ(SetupWizardModel::validateOrganization(optionalOnly),
              "Please complete all required organization fields.");

    // Pointers to members let one loop blank each required field in turn on a fresh copy. Three
    // spaces instead of an empty string show that a value is trimmed before it is tested.
    QString SetupWizardModel::Organization::*const required[] = {
        &SetupWizardModel::Organization::organizationName,
        &SetupWizardModel::Organization::legalName,
        &SetupWizardModel::Organization::address,
        &SetupWizardModel::Organization::city,
        &SetupWizardModel::Organization::state,
        &SetupWizardModel::Organization::zipCode,
        &SetupWizardModel::Organization::country};
    for (auto field : required) {
        SetupWizardModel::Organization organization = completeOrganization();
        organization.*field = QStringLiteral("   ");
        EXPECT_EQ(SetupWizardModel::validateOrganization(organization),
                  "Please complete all required organization fields.");
    }
}

struct AdminCase {
    const char *name;
    SetupWizardModel::Admin admin;
    QString message;
};

TEST(SetupWizardModelTest, AdminChecksRunInOrderOnTrimmedValues)
{
    // Two rows break two rules at once to fix the order: blank fields first, then the e-mail, then
    // the password length. The length counts after trimming, so nine characters with five inside
    // the spaces are too short.
    const AdminCase cases[] = {
        {"valid", {"System Administrator", "admin", "admin@grace.org", "secret1"}, {}},
        {"capital e-mail is fine", {"A", "admin", "Admin@Grace.ORG", "secret1"}, {}},
        {"blank name",
         {"  ", "admin", "admin@grace.org", "secret1"},
         "Please complete all required administrator fields."},
        {"blank password beats bad e-mail",
         {"A", "admin", "not-an-email", "   "},
         "Please complete all required administrator fields."},
        {"bad e-mail beats short password",
         {"A", "admin", "admin@grace", "abc"},
         "Please enter a valid administrator email."},
        {"five characters inside spaces",
         {"A", "admin", "admin@grace.org", "  abcde  "},
         "Password must be at least 6 characters."},
    };
    for (const AdminCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetupWizardModel::validateAdmin(c.admin), c.message);
    }

    // Trimming works at the ends only, so the space within the password stays. The e-mail is
    // lower-cased as well, while the name keeps its capitals.
    const auto normalized =
        SetupWizardModel::normalizedAdmin({" Ann Lee ", " admin ", " Ann@Grace.ORG ", " pass word "});
    EXPECT_EQ(normalized.fullName, "Ann Lee");
    EXPECT_EQ(normalized.username, "admin");
    EXPECT_EQ(normalized.email, "ann@grace.org");
    EXPECT_EQ(normalized.password, "pass word");
}

TEST(SetupWizardModelTest, EmailShape)
{
    // A valid address has one @ with text before it, and a dot after it with text on both sides.
    // The check does not trim: a trailing space already makes an address invalid.
    const std::pair<const char *, bool> cases[] = {
        {"a@b.c", true},   {"first.last@church.org", true},
        {"a@b.c.d", true}, {"a@b", false},
        {"@b.c", false},   {"a@.c", false},
        {"a@b.", false},   {"a b@c.d", false},
        {"a@@b.c", false}, {"a@b.c ", false},
        {"", false},       {"a@b@c.d", false},
    };
    for (const auto &[email, valid] : cases)
        EXPECT_EQ(SetupWizardModel::isValidEmail(QString::fromUtf8(email)), valid) << email;
}

TEST(SetupWizardModelTest, ListCleaningTrimsDropsEmptiesAndCaseInsensitiveRepeats)
{
    EXPECT_EQ(SetupWizardModel::cleanListValues({"Tithe", "  tithe ", "", "Offering"}),
              (QStringList{"Tithe", "Offering"}));
    // Repeats are found after trimming and without regard to case, and the first spelling wins.
    // The double space inside the name is kept.
    EXPECT_EQ(SetupWizardModel::cleanListValues({"  Building  Fund ", "BUILDING  FUND", "Youth"}),
              (QStringList{"Building  Fund", "Youth"}));
    EXPECT_EQ(SetupWizardModel::cleanListValues({" ", ""}), QStringList());

    // A list that holds only blanks counts as empty.
    EXPECT_EQ(SetupWizardModel::validateTextList(SetupWizardModel::DonationCategoriesStep, {" "}),
              "Please add at least one donation category.");
    EXPECT_EQ(SetupWizardModel::validateTextList(SetupWizardModel::ExpenseCategoriesStep, {}),
              "Please add at least one expense category.");
    EXPECT_EQ(SetupWizardModel::validateTextList(SetupWizardModel::FundsStep, {""}),
              "Please add at least one fund.");
    EXPECT_EQ(SetupWizardModel::validateTextList(SetupWizardModel::FundsStep, {"General"}), QString());
}

} // namespace
} // namespace qf
