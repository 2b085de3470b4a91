/*
 * Checks the rules behind the users page without any widget: how accounts become display rows and
 * counts, which add or edit forms are refused, and which row actions are barred. Each test builds
 * its accounts in memory and passes them, as a full list where a rule needs it, to static
 * functions of UsersPageModel. A refusal comes back as the text to show and std::nullopt means the
 * request may go ahead, so the tests compare whole messages.
 */
#include "ui/pages/users/users_page_model.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Builds an account in memory with a full name derived from the username, so "ana" becomes "ana
// Person". Fields not set here, such as the email, keep their defaults until a test fills them.
User user(RowId id, const QString &username, const QString &role, bool active = true)
{
    User u;
    u.id = id;
    u.fullName = username + QStringLiteral(" Person");
    u.username = username;
    u.role = role;
    u.active = active;
    return u;
}

const QString kAdmin = QStringLiteral("Admin");
const QString kTreasurer = QStringLiteral("Treasurer");

TEST(UsersPageModelTest, ViewCountsAndFormatsEachAccount)
{
    User primary = user(1, QStringLiteral("admin"), kAdmin);
    primary.email = QStringLiteral("  pastor@church.org ");
    // Its role "admin" differs from "Admin" by one capital and it is inactive, so it counts
    // towards total and inactive but not towards admins.
    User odd = user(2, QStringLiteral("odd"), QStringLiteral("admin"), false); // other capitals
    odd.email = QStringLiteral("   ");
    const User legacy = user(3, QStringLiteral("old"), QStringLiteral("Bookkeeper"));
    const UsersView view = UsersPageModel::view({primary, odd, legacy});

    EXPECT_EQ(view.total, 3);
    EXPECT_EQ(view.active, 2);
    EXPECT_EQ(view.inactive, 1);
    EXPECT_EQ(view.admins, 1) << "only the role spelled exactly \"Admin\" counts";
    EXPECT_EQ(view.recordsText, "3 registros");
    ASSERT_EQ(view.rows->size(), 3);
    EXPECT_TRUE(view.rows->at(0).primary);
    EXPECT_EQ(view.rows->at(0).emailText, "pastor@church.org");
    EXPECT_EQ(view.rows->at(0).roleTone, BadgeTone::Blue);
    EXPECT_EQ(view.rows->at(1).emailText, "No email assigned");
    EXPECT_EQ(view.rows->at(1).status, "Inactivo");
    EXPECT_EQ(view.rows->at(1).statusTone, BadgeTone::Red);
    EXPECT_EQ(view.rows->at(2).role, "Bookkeeper") << "an unknown role is shown unchanged";
    EXPECT_EQ(view.rows->at(2).roleTone, BadgeTone::Grey);
    // The list shows an unknown role as stored, but the edit form falls back to "Data Entry",
    // since its dropdown must hold a known role.
    EXPECT_EQ(UsersPageModel::roleForEdit(QStringLiteral("Bookkeeper")), "Data Entry");
    EXPECT_EQ(UsersPageModel::roleForEdit(kTreasurer), kTreasurer);
}

// One form and the refusal expected for it. The form's values are full name, username, email, role
// and password, in that order.
struct FormCase {
    const char *name;
    UserForm form;
    std::optional<QString> problem;
};

TEST(UsersPageModelTest, AddFormProblems)
{
    const QList<User> users{user(1, QStringLiteral("admin"), kAdmin),
                            user(2, QStringLiteral("Maria"), kTreasurer)};
    // The values are trimmed before they are checked: "   " counts as no password, and " 12345 "
    // as five characters although seven were typed. The message about a taken name quotes the
    // trimmed name as typed, "maria", not the stored "Maria".
    const FormCase cases[] = {
        {"blank name",
         {" ", "ana", "", "Data Entry", "secret1"},
         "Full name, username and password are required."},
        {"blank password",
         {"Ana", "ana", "", "Data Entry", "   "},
         "Full name, username and password are required."},
        {"short password",
         {"Ana", "ana", "", "Data Entry", " 12345 "},
         "Password must be at least 6 characters."},
        {"name of another account",
         {"Ana", "admin", "", "Data Entry", "secret1"},
         "Could not create user: The username \"admin\" is already in use."},
        {"name of another account in other capitals",
         {"Ana", " maria ", "", "Data Entry", "secret1"},
         "Could not create user: The username \"maria\" is already in use."},
        {"fine", {"Ana", "ana", "", "Data Entry", "secret1"}, std::nullopt},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UsersPageModel::addProblem(c.form, users), c.problem);
    }
}

TEST(UsersPageModelTest, EditFormProblems)
{
    const User primary = user(1, QStringLiteral("admin"), kAdmin);
    const User soleAdmin = user(5, QStringLiteral("boss"), kAdmin);
    const User maria = user(2, QStringLiteral("maria"), kTreasurer);
    // Here user 1 is stored as inactive, which leaves user 5 as the one active administrator and
    // lets the last-administrator rule be tested apart from id 1.
    const QList<User> users{user(1, QStringLiteral("admin"), kAdmin, false), soleAdmin, maria};
    const FormCase cases[] = {
        {"blank password keeps the old one", {"Maria", "maria", "", "Treasurer", ""}, std::nullopt},
        {"short new password",
         {"Maria", "maria", "", "Treasurer", "abc"},
         "Password must be at least 6 characters."},
        {"blank username", {"Maria", "  ", "", "Treasurer", ""}, "Full name and username are required."},
        {"own name in other capitals", {"Maria", "MARIA", "", "Treasurer", ""}, std::nullopt},
        {"another's name",
         {"Maria", "Boss", "", "Treasurer", ""},
         "Could not update user: The username \"Boss\" is already in use."},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The edited account is passed beside the list so that its own row is skipped in the
        // search for a taken name: "MARIA" is fine for maria, while "Boss" collides with user 5.
        EXPECT_EQ(UsersPageModel::editProblem(c.form, maria, users), c.problem);
    }
    // The only active administrator is not id 1 here: demoting it is refused all the same.
    EXPECT_EQ(UsersPageModel::editProblem({"Boss", "boss", "", "Treasurer", ""}, soleAdmin, users),
              "At least one active administrator is required.");
    // The Primary Administrator keeps "Admin" whatever the dropdown says.
    EXPECT_EQ(UsersPageModel::editedRole({"A", "admin", "", "Data Entry", ""}, primary), kAdmin);
    // "Bookkeeper" is no known role, so saving the form stores "Data Entry" instead.
    EXPECT_EQ(UsersPageModel::editedRole({"M", "maria", "", "Bookkeeper", ""}, maria), "Data Entry");
}

TEST(UsersPageModelTest, RowActionRefusals)
{
    const User primary = user(1, QStringLiteral("admin"), kAdmin);
    const User second = user(7, QStringLiteral("second"), kAdmin);
    const User maria = user(2, QStringLiteral("maria"), kTreasurer);
    const QList<User> twoAdmins{primary, second, maria};
    // The same three accounts with user 1 inactive: user 7 becomes the last active administrator,
    // so what twoAdmins permits is refused here.
    const QList<User> primaryInactive{user(1, QStringLiteral("admin"), kAdmin, false), second, maria};

    EXPECT_EQ(UsersPageModel::deleteProblem(primary, twoAdmins),
              "The Primary Administrator cannot be deleted.");
    EXPECT_EQ(UsersPageModel::activeChangeProblem(primary, false, twoAdmins),
              "The Primary Administrator cannot be deactivated.");
    EXPECT_EQ(UsersPageModel::deleteProblem(second, twoAdmins), std::nullopt);
    EXPECT_EQ(UsersPageModel::deleteProblem(second, primaryInactive),
              "At least one active administrator is required.");
    EXPECT_EQ(UsersPageModel::activeChangeProblem(second, false, primaryInactive),
              "At least one active administrator is required.");
    // Activating can't reduce the number of active administrators, so the rule that blocks
    // deactivation doesn't apply.
    EXPECT_EQ(UsersPageModel::activeChangeProblem(second, true, primaryInactive), std::nullopt);
    // Maria is a treasurer, so removing her leaves user 7 in place as the active administrator.
    EXPECT_EQ(UsersPageModel::deleteProblem(maria, primaryInactive), std::nullopt);
}

} // namespace
} // namespace qf::test
