/*
 * Drives the login page through typing, sign-in, logout and the hashing of passwords stored as
 * clear text. A sign-in runs on after the click, so a test waits for the login page to be idle
 * when it expects a refusal, or for the finance shell to be the current page when it expects
 * success. Then it checks such things as the toast, the session, the stored password and the log.
 * One test uses the program's own root in place of the navigator, because keyboard focus after a
 * logout depends on how the old page is removed.
 */
#include "ui/app/navigation.h"
#include "ui/pages/auth/auth_widget_fixture.h"

#include "support/log_refusal.h"
#include "ui/app/app_roots.h"
#include "ui/kit/password_field.h"
#include "ui/pages/auth/clear_password_upgrade.h"
#include "ui/pages/auth/login_page.h"
#include "ui/shell/finance_shell.h"

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace qf::test {
namespace {

class LoginPageTest : public AuthWidgetTest
{
protected:
    LoginPage *openLogin() { return show(navigation::createLoginPage()); }

    // Returns right after the click, with the attempt still running unless the fields were refused
    // at once; follow it with settled() or a wait for the shell.
    void signIn(LoginPage *page, const QString &username, const QString &password)
    {
        typeInto(page->usernameField(), username);
        typeInto(page->passwordField(), password);
        click(page->signInButton());
    }

    // Waits until the attempt has finished (refused, failed or signed in).
    bool settled(const QPointer<LoginPage> &page)
    {
        // A null pointer counts as finished, because a successful sign-in replaces the page and
        // deletes it.
        return waitFor([&] { return page.isNull() || !page->isSigningIn(); });
    }
};

TEST_F(LoginPageTest, EmptyFieldsAskForBothWithoutLookingAnythingUp)
{
    LoginPage *page = openLogin();
    // A user name of blanks counts as empty. The refusal is there as soon as the click returns, so
    // there is nothing to wait for.
    signIn(page, QStringLiteral("   "), QStringLiteral("secret1"));
    EXPECT_EQ(toastText(page), "Please enter username and password.");
    EXPECT_EQ(toastType(page), AppToastType::Warning);
    EXPECT_FALSE(page->isSigningIn());
}

// One sign-in that must fail, with the toast it must bring; name labels the case.
struct Refusal {
    const char *name;
    QString username;
    QString password;
    QString message;
    AppToastType type;
};

TEST_F(LoginPageTest, RefusalsShowTheirToastAndSignNobodyIn)
{
    addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("secret1")));
    addUser(QStringLiteral("retired"), PasswordHasher::hash(QStringLiteral("secret1")),
            QStringLiteral("Treasurer"), false);
    // User names must match in letter case here, unlike in the password reset. An unknown name and
    // a wrong password get the same text, so the answer doesn't say which of the two was wrong.
    // For the retired account the inactive state is reported in spite of the wrong password, so a
    // bad password must not hide it.
    const Refusal cases[] = {
        {"user name differs in letter case", "Admin", "secret1", "Invalid username or password.",
         AppToastType::Error},
        {"unknown user", "nobody", "secret1", "Invalid username or password.", AppToastType::Error},
        {"wrong password", "admin", "secret2", "Invalid username or password.", AppToastType::Error},
        {"inactive, even with a wrong password", "retired", "wrong!!", "This user account is inactive.",
         AppToastType::Warning},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<LoginPage> page = openLogin();
        signIn(page, c.username, c.password);
        ASSERT_TRUE(settled(page));
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(toastText(page), c.message);
        EXPECT_EQ(toastType(page), c.type);
        EXPECT_EQ(navigator()->currentPage(), page.data());
        EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value());
        // The button must come back, or the user could not try again.
        EXPECT_TRUE(page->signInButton()->isEnabled());
    }
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(LoginPageTest, SignInTrimsBothFieldsLogsAndOpensTheShell)
{
    const User admin = addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("secret1")),
                               QStringLiteral("Admin"), true, std::nullopt, QStringLiteral("Grace Hopper"));
    QPointer<LoginPage> page = openLogin();
    signIn(page, QStringLiteral("  admin "), QStringLiteral("  secret1  "));
    // Checked straight after the click, before the event loop gets a chance to finish the attempt:
    // a second sign-in and the way to the reset dialog are shut meanwhile.
    EXPECT_TRUE(page->isSigningIn());
    EXPECT_FALSE(page->signInButton()->isEnabled());
    EXPECT_FALSE(page->forgotPasswordLink()->isEnabled());

    ASSERT_TRUE(waitFor([&] { return qobject_cast<FinanceShell *>(navigator()->currentPage()) != nullptr; }));
    const auto &current = CurrentUserSession::instance().currentUser();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->id, admin.id);
    EXPECT_EQ(logEntries(),
              QStringList{"Login|User admin logged in successfully.|Authentication|Grace Hopper"});
    // The old page goes by a deferred delete, which has to be delivered here before the pointer
    // can read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull()) << "the login page is replaced, not kept behind the shell";
}

// The sign-in happened even when its entry could not be recorded: the shell
// opens and says the entry failed, never that the sign-in did.
TEST_F(LoginPageTest, ASignInWhoseEntryIsRefusedStillOpensTheShellAndSaysSo)
{
    const User admin = addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("secret1")));
    // Set up after addUser and before the sign-in, so that the password check passes and just the
    // entry fails.
    refuseLogEntries(db());
    QPointer<LoginPage> page = openLogin();
    signIn(page, QStringLiteral("admin"), QStringLiteral("secret1"));

    ASSERT_TRUE(waitFor([&] { return qobject_cast<FinanceShell *>(navigator()->currentPage()) != nullptr; }));
    ASSERT_TRUE(CurrentUserSession::instance().currentUser().has_value());
    EXPECT_EQ(CurrentUserSession::instance().currentUser()->id, admin.id);
    // The toast is looked up through the navigator because the login page has been replaced by
    // now.
    EXPECT_EQ(toastText(navigator()), "Signed in, but its activity log entry failed: " + kLogRefusal);
    EXPECT_EQ(toastType(navigator()), AppToastType::Error);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(LoginPageTest, EnterInThePasswordFieldSignsIn)
{
    addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("secret1")));
    LoginPage *page = openLogin();
    typeInto(page->usernameField(), QStringLiteral("admin"));
    typeInto(page->passwordField(), QStringLiteral("secret1"));
    QTest::keyClick(page->passwordField(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return qobject_cast<FinanceShell *>(navigator()->currentPage()) != nullptr; }));
}

// In the program's own root the page that had the focus is simply deleted;
// the login page must take the keyboard itself, or a password typed after a
// logout goes nowhere, or into the open Username field.
TEST_F(LoginPageTest, EveryShowingPutsTheKeyboardInAFieldAfterLogoutToo)
{
    addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("secret1")));
    QuillmoorFinanceApp *root = showInProgramRoot(navigation::createLoginPage());
    // Looked up anew on each call, since sign-in and logout swap the page; null while the shell is
    // shown.
    auto shownLogin = [root] { return qobject_cast<LoginPage *>(root->currentPage()); };
    ASSERT_NE(shownLogin(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), shownLogin()->usernameField());

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("admin"));
    // From here keys go to whatever holds the focus, as a real keyboard's would, so a wrong tab
    // order fails the sign-in.
    pressKey(root, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret1"));
    pressKey(root, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return qobject_cast<FinanceShell *>(root->currentPage()) != nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(root->findChild<QPushButton *>(QStringLiteral("logoutButton")));
    ASSERT_TRUE(waitFor([&] { return shownLogin() != nullptr; }));
    // Delivers the deferred delete of the page just replaced: a focus lost along with it would
    // show in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    LoginPage *login = shownLogin();
    EXPECT_EQ(QApplication::focusWidget(), login->usernameField());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("admin"));
    EXPECT_EQ(login->usernameField()->text(), "admin");

    // Shown again with the username filled: the password field, masked.
    login->hide();
    login->show();
    // The choice of field goes by the user name: empty gives Username, as above, and "admin"
    // already typed gives the password field.
    EXPECT_EQ(QApplication::focusWidget(), login->passwordField());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret1"));
    EXPECT_EQ(login->passwordField()->text(), "secret1");
    EXPECT_EQ(login->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login->usernameField()->text(), "admin");
}

TEST_F(LoginPageTest, OlderClearPasswordSignsInAndIsReplacedByItsHash)
{
    const User legacy =
        addUser(QStringLiteral("treasurer"), QStringLiteral("oldpass1"), QStringLiteral("Treasurer"));
    QPointer<LoginPage> page = openLogin();
    signIn(page, QStringLiteral("treasurer"), QStringLiteral("oldpass1"));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<FinanceShell *>(navigator()->currentPage()) != nullptr; }));

    // The hash must be there by the time the shell is open. Showing the page also upgrades clear
    // values, so either route may have stored it.
    const QString stored = userById(legacy.id)->password;
    EXPECT_TRUE(PasswordHasher::isHash(stored)) << "no clear value stays at rest";
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("oldpass1"), stored).matched);

    // The same password keeps working, now through the hash.
    CurrentUserSession::instance().setCurrentUser(std::nullopt);
    // Opening a login page takes the shell away, so the wait below can't be met by the shell of
    // the first sign-in.
    QPointer<LoginPage> again = openLogin();
    signIn(again, QStringLiteral("treasurer"), QStringLiteral("oldpass1"));
    EXPECT_TRUE(waitFor([&] { return qobject_cast<FinanceShell *>(navigator()->currentPage()) != nullptr; }));
}

TEST_F(LoginPageTest, ClearPasswordsAtRestAreHashedWithoutASignIn)
{
    const User clear =
        addUser(QStringLiteral("volunteer"), QStringLiteral("plain99"), QStringLiteral("Data Entry"));
    const QString hashed = PasswordHasher::hash(QStringLiteral("secret1"));
    const User modern = addUser(QStringLiteral("admin"), hashed);

    QObject context;
    auto upgraded = upgradeClearPasswords(db(), &context);
    ASSERT_TRUE(waitFor([&] { return upgraded.isFinished(); }));
    // The result counts the passwords changed: one of the two accounts had a clear one.
    EXPECT_EQ(upgraded.result(), 1);
    const QString stored = userById(clear.id)->password;
    EXPECT_TRUE(PasswordHasher::isHash(stored));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("plain99"), stored).matched);
    EXPECT_EQ(userById(modern.id)->password, hashed) << "hashes are left as they are";
}

TEST_F(LoginPageTest, ShownPageHashesClearPasswordsAtRest)
{
    const User clear =
        addUser(QStringLiteral("volunteer"), QStringLiteral("plain99"), QStringLiteral("Data Entry"));
    openLogin();
    // Reads the user again on every poll, since the upgrade is still under way when openLogin()
    // returns.
    ASSERT_TRUE(waitFor([&] { return PasswordHasher::isHash(userById(clear.id)->password); }))
        << "the page upgrades clear values once it is on screen, without a sign-in";
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("plain99"), userById(clear.id)->password).matched);
}

TEST_F(LoginPageTest, ADatabaseWithoutAccountsSaysSoInsteadOfBlamingTheTyping)
{
    QPointer<LoginPage> page = openLogin();
    signIn(page, QStringLiteral("admin"), QStringLiteral("secret1"));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(toastText(page), "This database has no user accounts.");
    EXPECT_EQ(toastType(page), AppToastType::Error);
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value());

    // With any account at all, an unknown name is an ordinary refusal.
    addUser(QStringLiteral("ruth"), PasswordHasher::hash(QStringLiteral("secret1")));
    // The same page and the same typing now get another answer, so whether accounts exist has to
    // be looked up anew at each attempt.
    signIn(page, QStringLiteral("admin"), QStringLiteral("secret1"));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(toastText(page), "Invalid username or password.");
}

TEST_F(LoginPageTest, RehashOfAnAccountThatNoLongerExistsFailsTheSignIn)
{
    // The clear password matters: it gives the sign-in a hash to store, and that write is what the
    // trigger drops without an error. The typed password is right, yet the sign-in must not go
    // through when the hash was not kept.
    addUser(QStringLiteral("treasurer"), QStringLiteral("oldpass1"), QStringLiteral("Treasurer"));
    // Storing the new hash matches no row, as when the account was deleted meanwhile.
    db().customStatement(
            QStringLiteral("CREATE TRIGGER vanish BEFORE UPDATE ON users BEGIN SELECT RAISE(IGNORE); END"))
        .waitForFinished();
    QPointer<LoginPage> page = openLogin();
    signIn(page, QStringLiteral("treasurer"), QStringLiteral("oldpass1"));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(toastText(page), "Login failed: This account no longer exists.");
    EXPECT_EQ(navigator()->currentPage(), page.data());
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value());
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(LoginPageTest, DatabaseFailureIsReportedWithItsText)
{
    db().customStatement(QStringLiteral("DROP TABLE users;")).waitForFinished();
    QPointer<LoginPage> page = openLogin();
    signIn(page, QStringLiteral("admin"), QStringLiteral("secret1"));
    ASSERT_TRUE(settled(page));
    EXPECT_TRUE(toastText(page).startsWith("Login failed: ")) << toastText(page).toStdString();
    // Something must follow the prefix; the database's own wording isn't fixed here.
    EXPECT_GT(toastText(page).size(), QStringLiteral("Login failed: ").size());
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value());
    EXPECT_TRUE(page->signInButton()->isEnabled());
}

TEST_F(LoginPageTest, EyeButtonShowsAndHidesThePassword)
{
    LoginPage *page = openLogin();
    PasswordField *field = page->passwordField();
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    field->toggleAction()->trigger();
    EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    field->toggleAction()->trigger();
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    // Reachable by the keyboard: Tab stops on it, Space presses it, and a
    // screen reader hears what it does.
    QToolButton *eye = field->toggleButton();
    ASSERT_NE(eye, nullptr);
    EXPECT_TRUE(eye->focusPolicy() & Qt::TabFocus);
    // The name says what a press will do, not the present state: a masked field offers "Show
    // password".
    EXPECT_EQ(eye->accessibleName(), "Show password");
    eye->setFocus();
    QTest::keyClick(eye, Qt::Key_Space);
    EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->accessibleName(), "Hide password");
}

} // namespace
} // namespace qf::test
