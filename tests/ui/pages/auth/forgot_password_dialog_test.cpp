/*
 * Drives the password reset dialog from typed fields to the stored password, the log and the toast
 * on the login page. Each test that attempts a reset stores a recovery key and adds its users
 * before opening the dialog, because a dialog opened without a key has no fields. The reset runs
 * on after the key press or click, so a test waits until the dialog is idle or gone and then reads
 * the database again. A refused or failed reset has to leave the password and the log as they
 * were.
 */
#include "ui/app/navigation.h"
#include "ui/pages/auth/auth_widget_fixture.h"

#include "data/security/recovery_key.h"
#include "data/settings/settings_file.h"
#include "support/log_refusal.h"
#include "ui/kit/password_field.h"
#include "ui/pages/auth/forgot_password_dialog.h"
#include "ui/pages/auth/login_page.h"

#include <QLabel>
#include <QPointer>

namespace qf::test {
namespace {

const QString kKey = QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV");

class ForgotPasswordDialogTest : public AuthWidgetTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it creates the navigator that show() needs.
        AuthWidgetTest::SetUp();
        m_login = show(navigation::createLoginPage());
    }

    ForgotPasswordDialog *openDialog()
    {
        // Shown with show(), which returns at once, so the test can fill the fields and wait by
        // itself.
        auto *dialog = new ForgotPasswordDialog(m_login);
        dialog->show();
        return dialog;
    }

    void fill(ForgotPasswordDialog *dialog, const QString &username, const QString &email, const QString &key,
              const QString &password, const QString &confirmation)
    {
        typeInto(dialog->usernameField(), username);
        typeInto(dialog->emailField(), email);
        typeInto(dialog->recoveryKeyField(), key);
        typeInto(dialog->newPasswordField(), password);
        typeInto(dialog->confirmPasswordField(), confirmation);
    }

    // Takes the guarded pointer by reference so that a dialog deleted during the wait reads as
    // null. A refusal ends the wait through isUpdating(), and after a success the dialog may be
    // gone.
    bool settled(const QPointer<ForgotPasswordDialog> &dialog)
    {
        return waitFor([&] { return dialog.isNull() || !dialog->isUpdating(); });
    }

    // Toasts are looked up through this page, which is still there when the dialog has gone.
    LoginPage *m_login = nullptr;
};

TEST_F(ForgotPasswordDialogTest, WithoutAStoredKeyItOnlyPointsToTheUsersPage)
{
    ForgotPasswordDialog *dialog = openDialog();
    EXPECT_FALSE(dialog->canReset());
    // No fields exist in this state, so fill() must not be called unless canReset() holds.
    EXPECT_EQ(dialog->usernameField(), nullptr);
    EXPECT_EQ(dialog->updateButton(), nullptr);
    const auto *intro = child<QLabel>(dialog, "resetIntro");
    EXPECT_TRUE(intro->text().contains("Users page")) << intro->text().toStdString();
}

// One set of typed fields with the toast it must bring; name labels the failing case.
struct ResetCase {
    const char *name;
    QString username;
    QString email;
    QString key;
    QString password;
    QString confirmation;
    QString message;
    AppToastType type;
};

TEST_F(ForgotPasswordDialogTest, RefusalsChangeNothing)
{
    RecoveryKey::store(kKey);
    const QString original = PasswordHasher::hash(QStringLiteral("before1"));
    const User alice = addUser(QStringLiteral("alice"), original, QStringLiteral("Treasurer"), true,
                               QStringLiteral("alice@church.org"));
    addUser(QStringLiteral("bob"), original, QStringLiteral("Data Entry"), true,
            QStringLiteral("bob@church.org"));
    addUser(QStringLiteral("carol"), original, QStringLiteral("Data Entry"), false,
            QStringLiteral("carol@church.org"));

    // Each case has a single thing wrong, so its message names the check that stopped it. " abcde
    // " is seven characters as typed but five once trimmed, and it matches its confirmation, so
    // length alone refuses it. Bob's e-mail with alice's name gets the same answer as an unknown
    // user, which doesn't tell which half was wrong.
    const ResetCase cases[] = {
        {"empty e-mail", "alice", "  ", kKey, "newpass1", "newpass1", "Please enter your username and email.",
         AppToastType::Warning},
        {"five characters", "alice", "alice@church.org", kKey, " abcde ", "abcde",
         "Password must be at least 6 characters.", AppToastType::Warning},
        {"confirmation differs", "alice", "alice@church.org", kKey, "newpass1", "newpass2",
         "Passwords do not match.", AppToastType::Warning},
        {"wrong recovery key", "alice", "alice@church.org", "ABCDE-FGHJK-LMNPQ-RSTUW", "newpass1", "newpass1",
         "The recovery key is not valid.", AppToastType::Error},
        {"another account's e-mail", "alice", "bob@church.org", kKey, "newpass1", "newpass1",
         "No user was found with that username or email.", AppToastType::Error},
        {"unknown user", "dave", "alice@church.org", kKey, "newpass1", "newpass1",
         "No user was found with that username or email.", AppToastType::Error},
        {"inactive account", "carol", "carol@church.org", kKey, "newpass1", "newpass1",
         "This user account is inactive.", AppToastType::Warning},
    };
    for (const ResetCase &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ForgotPasswordDialog> dialog = openDialog();
        ASSERT_TRUE(dialog->canReset());
        fill(dialog, c.username, c.email, c.key, c.password, c.confirmation);
        click(dialog->updateButton());
        ASSERT_TRUE(settled(dialog));
        EXPECT_EQ(toastText(m_login), c.message);
        EXPECT_EQ(toastType(m_login), c.type);
        ASSERT_FALSE(dialog.isNull()) << "a refusal keeps the dialog open";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->updateButton()->isEnabled());
        // Each case starts from a new dialog, so no typed text or state carries over.
        delete dialog;
    }
    // Five of the seven cases name alice, so her hash is the one that a reset let through by
    // mistake would have changed.
    EXPECT_EQ(userById(alice.id)->password, original);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(ForgotPasswordDialogTest, RightKeyResetsByCaseInsensitiveUsernameAndEmail)
{
    RecoveryKey::store(kKey);
    // The stored e-mail has blanks and capitals of its own, so the match has to even out both
    // sides, not just the typed one.
    const User alice = addUser(QStringLiteral("alice"), PasswordHasher::hash(QStringLiteral("before1")),
                               QStringLiteral("Treasurer"), true, QStringLiteral(" Alice@Church.org "),
                               QStringLiteral("Alice Smith"));
    QPointer<ForgotPasswordDialog> dialog = openDialog();
    // The key may be typed in lower case and without its dashes.
    fill(dialog, QStringLiteral(" ALICE "), QStringLiteral("alice@CHURCH.org"),
         QStringLiteral("abcdefghjklmnpqrstuv"), QStringLiteral(" fresh-pass "),
         QStringLiteral("fresh-pass"));
    QTest::keyClick(dialog->confirmPasswordField(), Qt::Key_Return);
    ASSERT_TRUE(settled(dialog));

    EXPECT_EQ(toastText(m_login), "Password updated successfully. You can sign in now.");
    EXPECT_EQ(toastType(m_login), AppToastType::Success);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    const User after = *userById(alice.id);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("fresh-pass"), after.password).matched);
    EXPECT_EQ(after.fullName, alice.fullName);
    // Still with its blanks and capitals: matching must not rewrite the stored address.
    EXPECT_EQ(after.email, alice.email);
    // Nobody is signed in, so the entry takes its user name from the account that was reset.
    EXPECT_EQ(logEntries(),
              QStringList{"Password Reset|Password was reset for user alice.|Authentication|Alice Smith"});
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value()) << "still signed out";
}

// RAISE(IGNORE) skips the row without an error, so the UPDATE succeeds with no row changed.
// Success of the statement is therefore not enough: the reset has to notice the untouched row,
// report it, keep the dialog and log nothing.
TEST_F(ForgotPasswordDialogTest, ResetOfAnAccountThatNoLongerExistsSaysSo)
{
    RecoveryKey::store(kKey);
    const User alice = addUser(QStringLiteral("alice"), PasswordHasher::hash(QStringLiteral("before1")),
                               QStringLiteral("Treasurer"), true, QStringLiteral("alice@church.org"));
    // The update matches no row, as when the account was deleted after it was found.
    db().customStatement(
            QStringLiteral("CREATE TRIGGER vanish BEFORE UPDATE ON users BEGIN SELECT RAISE(IGNORE); END"))
        .waitForFinished();
    QPointer<ForgotPasswordDialog> dialog = openDialog();
    fill(dialog, QStringLiteral("alice"), QStringLiteral("alice@church.org"), kKey,
         QStringLiteral("fresh-pass"), QStringLiteral("fresh-pass"));
    QTest::keyClick(dialog->confirmPasswordField(), Qt::Key_Return);
    ASSERT_TRUE(settled(dialog));

    EXPECT_EQ(toastText(m_login), "Password reset failed: This account no longer exists.");
    EXPECT_EQ(toastType(m_login), AppToastType::Error);
    EXPECT_FALSE(dialog.isNull());
    EXPECT_EQ(userById(alice.id)->password, alice.password);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(ForgotPasswordDialogTest, FieldsAreLockedWhileUpdating)
{
    RecoveryKey::store(kKey);
    addUser(QStringLiteral("alice"), PasswordHasher::hash(QStringLiteral("before1")),
            QStringLiteral("Treasurer"), true, QStringLiteral("alice@church.org"));
    QPointer<ForgotPasswordDialog> dialog = openDialog();
    fill(dialog, QStringLiteral("alice"), QStringLiteral("alice@church.org"), kKey,
         QStringLiteral("newpass1"), QStringLiteral("newpass1"));
    // The click returns while the reset is still running, which is the state checked below;
    // letting the event loop run in between could finish it too early.
    click(dialog->updateButton());
    ASSERT_TRUE(dialog->isUpdating());
    EXPECT_FALSE(dialog->updateButton()->isEnabled());
    EXPECT_EQ(dialog->updateButton()->text().trimmed(), "Updating...");
    EXPECT_FALSE(dialog->usernameField()->isEnabled());
    EXPECT_FALSE(dialog->recoveryKeyField()->isEnabled());
    // Neither Esc nor the close button hides the outcome of a reset under way.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(toastText(m_login), "Password updated successfully. You can sign in now.");
    // The attempts to leave neither stopped the reset nor started a second one.
    EXPECT_EQ(logEntries().size(), 1);
}

// The new password and its entry are one change: when the log refuses the
// entry the old password still holds.
TEST_F(ForgotPasswordDialogTest, ALogThatRefusesTheEntryKeepsTheOldPassword)
{
    RecoveryKey::store(kKey);
    const User alice = addUser(QStringLiteral("alice"), PasswordHasher::hash(QStringLiteral("before1")),
                               QStringLiteral("Treasurer"), true, QStringLiteral("alice@church.org"));
    refuseLogEntries(db());
    QPointer<ForgotPasswordDialog> dialog = openDialog();
    fill(dialog, QStringLiteral("alice"), QStringLiteral("alice@church.org"), kKey,
         QStringLiteral("fresh-pass"), QStringLiteral("fresh-pass"));
    click(dialog->updateButton());
    ASSERT_TRUE(settled(dialog));

    EXPECT_EQ(toastText(m_login), "Password reset failed: " + kLogRefusal);
    EXPECT_EQ(toastType(m_login), AppToastType::Error);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    // The stored hash is still the one read before the attempt, so no half of the change stayed
    // behind.
    EXPECT_EQ(userById(alice.id)->password, alice.password);
    EXPECT_TRUE(logEntries().isEmpty());
}

} // namespace
} // namespace qf::test
