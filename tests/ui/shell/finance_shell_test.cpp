/*
 * Tests the frame around the pages: which menu entries a role gets, how pages are opened, replaced
 * and pushed, and how shortcuts, password change and logout behave. A test signs a user in first
 * and then opens the shell, whose menu follows the role in CurrentUserSession and whose pages
 * follow the year in FiscalYearController. A later change of either one reaches the open shell at
 * once. Results that depend on the database are awaited, and pending deletions are carried out by
 * hand before a test asks whether a page is gone.
 */
#include "ui/app/app_roots.h"
#include "ui/app/navigation.h"
#include "ui/pages/auth/auth_widget_fixture.h"

#include "data/state/fiscal_year_controller.h"
#include "support/log_refusal.h"
#include "ui/kit/app_toast.h"
#include "ui/kit/password_field.h"
#include "ui/pages/auth/login_page.h"
#include "ui/shell/change_password_dialog.h"
#include "ui/shell/finance_menu.h"
#include "ui/shell/finance_shell.h"
#include "ui/shell/sidebar.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf::test {
namespace {

// Reduces menu entries to their labels in the same order, so a comparison checks both the
// selection and the sequence.
QStringList labelsOf(const QList<FinanceMenuPage> &entries)
{
    QStringList labels;
    for (const FinanceMenuPage &entry : entries)
        labels.append(entry.label);
    return labels;
}

TEST(FinanceMenuTest, RolesSeeTheirEntriesInMenuOrder)
{
    const QStringList all{"Dashboard",  "Donors",        "Donations",    "Receipts", "Statements", "Reports",
                          "Categories", "Bank Deposits", "Expenses",     "Funds",    "Budget",     "Pledges",
                          "Import",     "Users",         "Activity Log", "Backups",  "Settings"};
    EXPECT_EQ(labelsOf(FinanceMenu::allEntries()), all);
    EXPECT_EQ(labelsOf(FinanceMenu::allowedEntries(QStringLiteral("Admin"))), all);
    // The first thirteen of the seventeen entries, from "Dashboard" to "Import", so "Users" and
    // everything after it is left out.
    EXPECT_EQ(labelsOf(FinanceMenu::allowedEntries(QStringLiteral("Treasurer"))), all.mid(0, 13));
    EXPECT_EQ(labelsOf(FinanceMenu::allowedEntries(QStringLiteral("Data Entry"))),
              (QStringList{"Dashboard", "Donors", "Donations"}));
    // Role names must match to the letter. Another capital, an empty text or an unknown name leads
    // to the smallest menu and not to an error.
    for (const char *other : {"treasurer", "admin", "Data entry", "", "Unknown Role", "Pastor"})
        EXPECT_EQ(labelsOf(FinanceMenu::allowedEntries(QString::fromUtf8(other))), QStringList{"Dashboard"})
            << other;
}

// Fixture for the shell with its own year controller. No user is signed in until a test calls
// signIn, which the test without a user depends on.
class FinanceShellTest : public AuthWidgetTest
{
protected:
    // Stores "ruth" with the given role, makes her the session's user and returns the copy, whose
    // password is the hash. Tests keep that copy to prove later that the stored hash hasn't
    // changed. The username is fixed, so a test that signs in repeatedly has to empty the table in
    // between.
    User signIn(const QString &role, const QString &password = QStringLiteral("secret1"))
    {
        const User user = addUser(QStringLiteral("ruth"), PasswordHasher::hash(password), role, true,
                                  QStringLiteral("ruth@grace.org"), QStringLiteral("Ruth Brown"));
        CurrentUserSession::instance().setCurrentUser(user);
        return user;
    }

    // Hands the shell this fixture's controller, so that setYear in a test reaches the shell.
    FinanceShell *openShell() { return show(navigation::createFinanceShell(nullptr, &m_years)); }

    // Starts at a fixed 2025 whatever the clock says, which gives page keys such as
    // "Dashboard-2025".
    FiscalYearController m_years{2025};
};

TEST_F(FinanceShellTest, DataEntrySeesExactlyThreeEntriesAndItsUserBox)
{
    signIn(QStringLiteral("Data Entry"));
    FinanceShell *shell = openShell();
    EXPECT_EQ(shell->sidebar()->entryLabels(), (QStringList{"Dashboard", "Donors", "Donations"}));
    EXPECT_EQ(shell->selectedLabel(), "Dashboard");
    // Entry 0, the first one allowed, is open from the start without any click.
    EXPECT_TRUE(shell->sidebar()->entry(0)->isSelected());
    EXPECT_EQ(shell->sidebar()->userName(), "Ruth Brown");
    EXPECT_EQ(shell->sidebar()->userRole(), "Data Entry");
}

TEST_F(FinanceShellTest, WithoutAUserOnlyTheDashboardAndUnknownNames)
{
    // The session is left empty on purpose: the shell must still open, with the smallest menu and
    // placeholder names.
    FinanceShell *shell = openShell();
    EXPECT_EQ(shell->sidebar()->entryLabels(), QStringList{"Dashboard"});
    EXPECT_EQ(shell->sidebar()->userName(), "Unknown User");
    EXPECT_EQ(shell->sidebar()->userRole(), "Unknown Role");
    shell->changePassword();
    EXPECT_EQ(shell->findChild<ChangePasswordDialog *>(), nullptr) << "nobody to change a password for";
}

TEST_F(FinanceShellTest, PagesAreBuiltPerEntryAndAnewForEveryYear)
{
    signIn(QStringLiteral("Treasurer"));
    FinanceShell *shell = openShell();
    QPointer<QWidget> dashboard = shell->currentPage();
    // The key joins the entry's label and the year, so it tells which page was built and for which
    // year.
    EXPECT_EQ(dashboard->property("pageKey").toString(), "Dashboard-2025");

    click(shell->sidebar()->entry(0));
    // Comparing the pointers shows that the page wasn't rebuilt; an equal key alone couldn't tell.
    EXPECT_EQ(shell->currentPage(), dashboard.data()) << "clicking the selected row does nothing";

    click(shell->sidebar()->entry(2));
    EXPECT_EQ(shell->selectedLabel(), "Donations");
    EXPECT_TRUE(shell->sidebar()->entry(2)->isSelected());
    EXPECT_FALSE(shell->sidebar()->entry(0)->isSelected());
    QPointer<QWidget> donations = shell->currentPage();
    EXPECT_EQ(donations->property("pageKey").toString(), "Donations-2025");

    // The entry stays selected while its page is replaced, so the key changes from
    // "Donations-2025" to "Donations-2024".
    m_years.setYear(2024);
    EXPECT_EQ(shell->currentPage()->property("pageKey").toString(), "Donations-2024");
    // The old page is only marked for deletion when it's replaced. This carries the deletion out,
    // so the QPointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(donations.isNull()) << "a change of year gives a fresh page";

    QPointer<QWidget> rebuilt = shell->currentPage();
    m_years.setYear(2024);
    EXPECT_EQ(shell->currentPage(), rebuilt.data()) << "the same year rebuilds nothing";
}

TEST_F(FinanceShellTest, KeyboardOpensEntriesFindsTheSearchAndPressesAdd)
{
    signIn(QStringLiteral("Admin"));
    // Counts clicks on the main button of whichever page is open. The pages' buttons refer to this
    // variable, so it has to outlive the shell's use of them in this test.
    int adds = 0;
    // Each page has a search field; only the Donors page has an "add" main button,
    // the Settings page's main button saves.
    auto pages = [&adds](const FinanceMenuPage &entry, int, QWidget *parent) -> QWidget * {
        auto *page = new QWidget(parent);
        auto *layout = new QVBoxLayout(page);
        auto *search = new QLineEdit(page);
        search->setObjectName(QStringLiteral("pageSearchField"));
        layout->addWidget(search);
        auto *button = new QPushButton(entry.label, page);
        // Both kinds of button are marked as primary, so that mark alone can't decide what Ctrl+N
        // presses; the object names differ between the Donors page and the others.
        button->setProperty("variant", QStringLiteral("primary"));
        button->setObjectName(entry.id == PageId::Donors ? QStringLiteral("addDonorButton")
                                                         : QStringLiteral("saveButton"));
        QObject::connect(button, &QPushButton::clicked, [&adds] { ++adds; });
        layout->addWidget(button);
        return page;
    };
    // Passes its own page builder in place of the program's pages, which keeps the search field
    // and the button under the test's control.
    FinanceShell *shell = show(new FinanceShell(pages, nullptr, &m_years));
    shell->activateWindow();
    // Shortcuts are handled just for an active window, so the keys below would be lost without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell));
    // Entry 2 is the third in the menu and gets Ctrl+3. The tenth, at index 9, uses Ctrl+0, and
    // from the eleventh on there is no digit left and no hint.
    EXPECT_EQ(shell->sidebar()->entry(2)->toolTip(), "Donations (Ctrl+3)");
    EXPECT_EQ(shell->sidebar()->entry(9)->toolTip(), "Funds (Ctrl+0)");
    EXPECT_TRUE(shell->sidebar()->entry(10)->toolTip().isEmpty());

    QTest::keyClick(shell, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(shell->selectedLabel(), "Donations");
    QTest::keyClick(shell, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shell->selectedLabel(), "Funds");

    QTest::keyClick(shell, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), shell->currentPage()->findChild<QLineEdit *>("pageSearchField"));
    // The Funds page is open here and its main button is named "saveButton", so Ctrl+N must not
    // press it.
    QTest::keyClick(shell, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(adds, 0) << "a page whose main action is not an add";
    QTest::keyClick(shell, Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(shell->selectedLabel(), "Donors");
    // Sends the key to the widget that has the focus, as a real keyboard would, and to the shell
    // if nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shell, Qt::Key_N,
                    Qt::ControlModifier);
    EXPECT_EQ(adds, 1);
}

// The program's root deletes the login page, and the focus with it: the
// shell must take the keyboard itself, or its shortcuts wait for a click.
TEST_F(FinanceShellTest, ShortcutsWorkRightAfterSignInAndAfterEveryPageSwitch)
{
    addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("secret1")));
    QuillmoorFinanceApp *root = showInProgramRoot(navigation::createLoginPage());
    auto *login = qobject_cast<LoginPage *>(root->currentPage());
    ASSERT_NE(login, nullptr);
    typeInto(login->usernameField(), QStringLiteral("admin"));
    typeInto(login->passwordField(), QStringLiteral("secret1"));
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return qobject_cast<FinanceShell *>(root->currentPage()) != nullptr; }));
    // Deletes the login page for real, with the password field that had the focus. Checking the
    // focus before that would not show whether the shell took it over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *shell = qobject_cast<FinanceShell *>(root->currentPage());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(shell->currentPage()->isAncestorOf(QApplication::focusWidget()))
        << "the dashboard's first control";

    // The keys go through the program root and no click comes before them, so they work only if
    // the shell already holds the keyboard.
    pressKey(root, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(shell->selectedLabel(), "Donors");
    // Removes the dashboard that was just left, so that the search shortcut meets the state a user
    // would have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pressKey(root, Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(
        QApplication::focusWidget()->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive))
        << QApplication::focusWidget()->objectName().toStdString();

    // The focused search field goes with its page; the next page takes the keyboard.
    pressKey(root, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(shell->selectedLabel(), "Donations");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(shell->currentPage()->isAncestorOf(QApplication::focusWidget()));
    pressKey(root, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(shell->selectedLabel(), "Dashboard");
}

// One change of role while the shell is open: the entry shown before, the new role, the menu it
// must give, and the entry shown afterwards.
struct RoleChangeCase {
    const char *name;
    const char *shownBefore;
    QString newRole;
    QStringList menu;
    const char *shownAfter;
    bool samePage; // the page the role still opens is kept as it is
};

TEST_F(FinanceShellTest, AChangedRoleOfTheSignedInUserRebuildsTheMenuAndLeavesClosedPages)
{
    const QStringList treasurer{"Dashboard", "Donors",     "Donations",     "Receipts", "Statements",
                                "Reports",   "Categories", "Bank Deposits", "Expenses", "Funds",
                                "Budget",    "Pledges",    "Import"};
    const QStringList dataEntry{"Dashboard", "Donors", "Donations"};
    // Settings is closed to a Treasurer, so the dashboard takes its place. Donations is open to
    // Data Entry as well, so the page must survive. "treasurer" with a small letter is an unknown
    // role and loses Funds.
    const RoleChangeCase cases[] = {
        {"an administrator page gives way to the first allowed one", "Settings", "Treasurer", treasurer,
         "Dashboard", false},
        {"a page the new role opens stays, at its new place", "Donations", "Data Entry", dataEntry,
         "Donations", true},
        {"an unknown role keeps the dashboard only", "Funds", "treasurer", {"Dashboard"}, "Dashboard", false},
    };
    for (const RoleChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        User user = signIn(QStringLiteral("Admin"));
        FinanceShell *shell = openShell();
        shell->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell->window()));
        // Looks up the index in the list of allowed pages, because selectEntry counts the entries
        // the role can see.
        shell->selectEntry(static_cast<int>(labelsOf(shell->allowedPages()).indexOf(c.shownBefore)));
        ASSERT_EQ(shell->selectedLabel(), c.shownBefore);
        QPointer<QWidget> before = shell->currentPage();

        user.role = c.newRole;
        // Sets the same user with another role, as an edit of one's own account would. The checks
        // follow without a wait, so the shell must react within this call.
        CurrentUserSession::instance().setCurrentUser(user);
        EXPECT_EQ(shell->sidebar()->entryLabels(), c.menu);
        EXPECT_EQ(labelsOf(shell->allowedPages()), c.menu);
        EXPECT_EQ(shell->selectedLabel(), c.shownAfter);
        EXPECT_TRUE(shell->sidebar()->entry(shell->selectedIndex())->isSelected());
        EXPECT_EQ(shell->currentPage()->property("pageKey").toString(),
                  QStringLiteral("%1-2025").arg(c.shownAfter));
        // Compares the page objects: true means the very same widget was kept, with whatever was
        // typed in it, and not an equal one built again.
        EXPECT_EQ(shell->currentPage() == before.data(), c.samePage);
        EXPECT_EQ(shell->sidebar()->userRole(), c.newRole);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(shell->isAncestorOf(QApplication::focusWidget())) << "the keyboard stays in the shell";

        // The shortcuts count the new menu: the fourth entry is gone for every role but Treasurer.
        pressKey(shell, Qt::Key_4, Qt::ControlModifier);
        // A Treasurer's entry at index 3 is "Receipts", so Ctrl+4 opens it. The other two menus
        // have three entries and one, so value() returns the fallback and the selection must not
        // move.
        EXPECT_EQ(shell->selectedLabel(), c.menu.value(3, c.shownAfter));
        // The next case opens a shell and stores "ruth" again, so both the old shell and the old
        // row have to go first.
        delete shell;
        db().customStatement(QStringLiteral("DELETE FROM users")).waitForFinished();
    }
}

TEST_F(FinanceShellTest, PagesCanPushAFullPageAndGoBack)
{
    signIn(QStringLiteral("Admin"));
    FinanceShell *shell = openShell();
    QWidget *entry = shell->currentPage();
    // Created without a parent. After the push its child "inner" finds the shell through
    // FinanceShell::of, so pushing places the page inside the shell.
    auto *profile = new QWidget;
    auto *inner = new QWidget(profile);
    FinanceShell::of(entry)->pushPage(profile);
    EXPECT_EQ(shell->currentPage(), profile);
    EXPECT_FALSE(shell->sidebar()->isVisible()) << "a pushed page covers the whole shell";
    EXPECT_EQ(FinanceShell::of(inner), shell);
    EXPECT_EQ(shell->pushedPageCount(), 1);
    shell->popPage();
    EXPECT_EQ(shell->currentPage(), entry);
    EXPECT_TRUE(shell->sidebar()->isVisible());
    // Nothing is pushed any more, so this second call must leave the page as it is.
    shell->popPage();
    EXPECT_EQ(shell->currentPage(), entry) << "the entry's own page is never popped";

    shell->pushPage(new QWidget);
    // Entry 1 is chosen while a pushed page is open, which has to drop that page and not leave it
    // waiting on top of the new entry.
    click(shell->sidebar()->entry(1));
    EXPECT_EQ(shell->pushedPageCount(), 0) << "choosing an entry closes pushed pages";
}

// The three texts typed into the dialog and the refusal they must lead to.
struct ChangeCase {
    const char *name;
    QString current;
    QString next;
    QString confirmation;
    QString message;
};

TEST_F(FinanceShellTest, ChangePasswordChecksInOrderAndChangesNothingOnRefusal)
{
    const User user = signIn(QStringLiteral("Treasurer"), QStringLiteral("secret1"));
    FinanceShell *shell = openShell();
    // The checks run in the order current password, length, confirmation. The first case fails on
    // the first two and reports the current password. In the second, " secret1 " is accepted once
    // trimmed, and " abcde " is five characters and not seven.
    const ChangeCase cases[] = {
        {"wrong current is reported before a short new one", "secret2", "abc", "abc",
         "Current password is incorrect."},
        {"five characters", " secret1 ", " abcde ", "abcde", "Password must be at least 6 characters."},
        {"confirmation differs", "secret1", "newpass1", "newpass2", "Passwords do not match."},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        click(shell->sidebar()->findChild<QPushButton *>(QStringLiteral("changePasswordButton")));
        QPointer<ChangePasswordDialog> dialog = shell->findChild<ChangePasswordDialog *>();
        ASSERT_FALSE(dialog.isNull());
        typeInto(dialog->currentField(), c.current);
        typeInto(dialog->newField(), c.next);
        typeInto(dialog->confirmField(), c.confirmation);
        click(dialog->saveButton());
        // The current password isn't judged within the click, so the message is read after saving
        // has ended.
        ASSERT_TRUE(waitFor([&] { return !dialog->isSaving(); }));
        EXPECT_EQ(messageOf(shell), c.message);
        EXPECT_TRUE(dialog->isVisible());
        clearMessages();
        // Removes the dialog at once, so that findChild in the next round can't return the old
        // one.
        delete dialog;
    }
    // The stored hash is still the one from signIn, so none of the three attempts wrote anything.
    EXPECT_EQ(userById(user.id)->password, user.password);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(FinanceShellTest, ChangePasswordStoresTheTrimmedHashLogsAndUpdatesTheSession)
{
    const User user = signIn(QStringLiteral("Treasurer"), QStringLiteral("secret1"));
    FinanceShell *shell = openShell();
    shell->changePassword();
    QPointer<ChangePasswordDialog> dialog = shell->findChild<ChangePasswordDialog *>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->newField()->echoMode(), QLineEdit::Password);
    typeInto(dialog->currentField(), QStringLiteral("secret1"));
    // Typed with spaces around it while the confirmation has none. The two match because both are
    // trimmed, and the hash below is verified against "better-pass" without them.
    typeInto(dialog->newField(), QStringLiteral("  better-pass "));
    typeInto(dialog->confirmField(), QStringLiteral("better-pass"));
    click(dialog->saveButton());
    // Saving, it waits for the outcome whatever Esc or the close button say.
    ASSERT_TRUE(dialog->isSaving());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(waitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));

    EXPECT_EQ(messageOf(shell), "Password updated successfully.");
    const User stored = *userById(user.id);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("better-pass"), stored.password).matched);
    // The session carries its own copy of the user, so it must receive the new hash too, or it
    // would still hold the old one.
    EXPECT_EQ(CurrentUserSession::instance().currentUser()->password, stored.password);
    EXPECT_EQ(logEntries(),
              QStringList{"Password Changed|User ruth changed password.|Authentication|Ruth Brown"});
}

TEST_F(FinanceShellTest, ChangePasswordOfAnAccountThatNoLongerExistsSaysSo)
{
    const User user = signIn(QStringLiteral("Treasurer"), QStringLiteral("secret1"));
    FinanceShell *shell = openShell();
    // Every update of the account matches no row, as when it was deleted
    // after the dialog read it.
    db().customStatement(
            QStringLiteral("CREATE TRIGGER vanish BEFORE UPDATE ON users BEGIN SELECT RAISE(IGNORE); END"))
        .waitForFinished();
    // The trigger is in place before the dialog opens. RAISE(IGNORE) skips the row without an
    // error, so the change fails by touching no row and must be noticed from that.
    shell->changePassword();
    QPointer<ChangePasswordDialog> dialog = shell->findChild<ChangePasswordDialog *>();
    ASSERT_FALSE(dialog.isNull());
    typeInto(dialog->currentField(), QStringLiteral("secret1"));
    typeInto(dialog->newField(), QStringLiteral("better-pass"));
    typeInto(dialog->confirmField(), QStringLiteral("better-pass"));
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return !dialog->isSaving(); }));

    EXPECT_EQ(messageOf(shell), "Password could not be changed: This account no longer exists.");
    EXPECT_TRUE(dialog->isVisible());
    // Neither the session's copy nor the log may act as if the change had happened.
    EXPECT_EQ(CurrentUserSession::instance().currentUser()->password, user.password);
    EXPECT_TRUE(logEntries().isEmpty());
}

// The new password and its entry are one change: a log that refuses the
// entry leaves the old password, and the dialog says so.
TEST_F(FinanceShellTest, ChangePasswordWhoseEntryIsRefusedKeepsTheOldPassword)
{
    const User user = signIn(QStringLiteral("Treasurer"), QStringLiteral("secret1"));
    FinanceShell *shell = openShell();
    // Set after signIn, so the account itself is stored normally and just the entry of the
    // password change is refused.
    refuseLogEntries(db());
    shell->changePassword();
    QPointer<ChangePasswordDialog> dialog = shell->findChild<ChangePasswordDialog *>();
    ASSERT_FALSE(dialog.isNull());
    typeInto(dialog->currentField(), QStringLiteral("secret1"));
    typeInto(dialog->newField(), QStringLiteral("better-pass"));
    typeInto(dialog->confirmField(), QStringLiteral("better-pass"));
    click(dialog->saveButton());
    ASSERT_TRUE(waitFor([&] { return !dialog->isSaving(); }));

    EXPECT_EQ(messageOf(shell), "Password could not be changed: " + kLogRefusal);
    EXPECT_TRUE(dialog->isVisible());
    // The database and the session are checked separately: the update must be undone in one and
    // never reach the other.
    EXPECT_EQ(userById(user.id)->password, user.password);
    EXPECT_EQ(CurrentUserSession::instance().currentUser()->password, user.password);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(FinanceShellTest, LogoutLogsClearsTheUserAndLeavesNothingToGoBackTo)
{
    signIn(QStringLiteral("Admin"));
    // A QPointer, because the shell is destroyed by the logout and the test has to see that.
    QPointer<FinanceShell> shell = openShell();
    click(shell->sidebar()->findChild<QPushButton *>(QStringLiteral("logoutButton")));

    ASSERT_TRUE(waitFor([&] { return qobject_cast<LoginPage *>(navigator()->currentPage()) != nullptr; }));
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shell.isNull());
    // Searches the navigator's whole tree, so a shell kept hidden behind the login page would be
    // found as well.
    EXPECT_TRUE(navigator()->findChildren<FinanceShell *>().isEmpty());
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    // The entry names Ruth as its author even though the session is empty by now.
    EXPECT_EQ(logEntries(), QStringList{"Logout|User ruth logged out.|Authentication|Ruth Brown"});
}

TEST_F(FinanceShellTest, LogoutThatCannotBeLoggedStillSignsOutAndSaysWhy)
{
    signIn(QStringLiteral("Admin"));
    openShell();
    // Without the table, writing the entry fails. It is dropped after the shell opened, so the
    // failure falls on the logout.
    db().customStatement(QStringLiteral("DROP TABLE activity_logs")).waitForFinished();
    click(navigator()->findChild<QPushButton *>(QStringLiteral("logoutButton")));

    ASSERT_TRUE(waitFor([&] { return qobject_cast<LoginPage *>(navigator()->currentPage()) != nullptr; }));
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value());
    // The toast is looked up on the navigator, as the shell that started the logout has been
    // replaced by the login page.
    AppToast *toast = AppToast::current(navigator());
    ASSERT_NE(toast, nullptr) << "the failure is told on the login page";
    // Only the beginning is compared, because what follows is the reason given by the database.
    EXPECT_TRUE(toast->message().startsWith("Logged out, but its activity log entry failed: "))
        << toast->message().toStdString();
}

TEST_F(FinanceShellTest, AShellClosedDuringLogoutStillSignsOutAndRecordsIt)
{
    signIn(QStringLiteral("Admin"));
    QPointer<FinanceShell> shell = openShell();
    // Starts the logout directly and doesn't wait, so that the delete on the next line comes while
    // it may still be running.
    shell->logout();
    delete shell;

    // Signing out and writing the entry must therefore finish without the shell. The session is
    // awaited first and the log separately, since neither is certain to be done when the shell is
    // deleted.
    EXPECT_TRUE(waitFor([] { return !CurrentUserSession::instance().currentUser().has_value(); }));
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(logEntries(), QStringList{"Logout|User ruth logged out.|Authentication|Ruth Brown"});
}

} // namespace
} // namespace qf::test
