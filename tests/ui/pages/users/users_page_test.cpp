/*
 * Drives the users page as a person would, through its table, dialogs and row actions, and
 * compares the messages shown with the stored accounts and the activity log. The fixture stores
 * and signs in an administrator before a test opens the page, and other accounts are added before
 * openPage so that the expected count includes them. Saving and loading finish later than the call
 * that starts them, so tests wait on a condition before reading results. Log entries are compared
 * as action, detail, area and author joined by "|".
 */
#include "ui/pages/auth/auth_widget_fixture.h"

#include "support/log_refusal.h"
#include "ui/app/navigation.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/list_card.h"
#include "ui/kit/password_field.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/auth/login_page.h"
#include "ui/pages/users/user_dialog.h"
#include "ui/pages/users/users_page.h"
#include "ui/pages/users/users_table_delegate.h"
#include "ui/pages/users/users_table_model.h"
#include "ui/shell/finance_shell.h"
#include "ui/shell/sidebar.h"

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

namespace qf::test {
namespace {

// Fixture with one administrator, "Ana Admin", stored and signed in. Tests that need another
// author replace the session's user before they open the page or shell.
class UsersPageTest : public AuthWidgetTest
{
protected:
    void SetUp() override
    {
        AuthWidgetTest::SetUp();
        // This has to be the first account stored: the page protects the account with id 1 as the
        // Primary Administrator. It gets a real password hash because one test verifies "secret1"
        // against it after an edit.
        m_primary = addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("secret1")),
                            QStringLiteral("Admin"), true, std::nullopt, QStringLiteral("Ana Admin"));
        CurrentUserSession::instance().setCurrentUser(m_primary);
    }

    // Shows the page and waits until its list has loaded. The count includes the fixture's
    // administrator, so openPage(1) means no other account was added. A load that never reaches
    // the count marks the test as failed but still returns the page.
    UsersPage *openPage(int expectedUsers)
    {
        auto *page = show(new UsersPage);
        EXPECT_TRUE(waitFor([&] { return page->users().size() == expectedUsers; }));
        return page;
    }

    // Waits on the list held by the page, not on the database, so it proves that the page has read
    // the accounts again after a change.
    bool reloaded(UsersPage *page, const std::function<bool(const QList<User> &)> &condition)
    {
        return waitFor([&] { return condition(page->users()); });
    }

    static void submit(UserDialog *dialog) { click(dialog->saveButton()); }
    // Waits for a save to end, whether the dialog was destroyed, hidden, or left open with its
    // button idle again. The null test comes first because the dialog may be deleted while
    // waiting. A true result doesn't tell success from refusal; callers look at the problem label
    // for that.
    static bool settled(const QPointer<UserDialog> &dialog)
    {
        return waitFor(
            [&] { return dialog.isNull() || !dialog->isVisible() || !dialog->saveButton()->isBusy(); });
    }

    // Answers the next question dialog.
    static void answerNextQuestion(bool accept)
    {
        QTimer::singleShot(50, [accept] {
            if (auto *question = qobject_cast<QuestionDialog *>(QApplication::activeModalWidget()))
                accept ? question->accept() : question->reject();
        });
    }

    // The administrator as stored in SetUp. It isn't refreshed, so tests that change the account
    // read it back with userById.
    User m_primary;
};

TEST_F(UsersPageTest, ListShowsEveryAccountWithSpanishHeadingsAndProtectedPrimary)
{
    // The password "x" is a plain filler and not a hash, which is enough for accounts that never
    // sign in during a test.
    addUser(QStringLiteral("old"), QStringLiteral("x"), QStringLiteral("Bookkeeper"), false);
    UsersPage *page = openPage(2);
    // The tester watches the model as long as it lives and aborts the run if a signal or index
    // breaks the rules of Qt item models.
    QAbstractItemModelTester tester(page->tableModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    UsersTableModel *model = page->tableModel();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Usuario");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Usuario");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Rol");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "Estado");
    EXPECT_EQ(model->index(0, UsersTableModel::Name).data().toString(), "Ana Admin");
    EXPECT_TRUE(model->index(0, UsersTableModel::Name).data(UsersTableModel::PrimaryRole).toBool());
    EXPECT_EQ(model->index(1, UsersTableModel::Role).data().toString(), "Bookkeeper");
    EXPECT_EQ(model->index(1, UsersTableModel::Status).data().toString(), "Inactivo");

    // The row buttons of user 1 refuse, and change nothing.
    page->confirmDeleteUser(m_primary.id);
    EXPECT_EQ(messageOf(page), "The Primary Administrator cannot be deleted.");
    // Without this the next check could read the message left by the refused delete.
    clearMessages();
    page->setUserActive(m_primary.id, false);
    EXPECT_EQ(messageOf(page), "The Primary Administrator cannot be deactivated.");
    EXPECT_TRUE(userById(m_primary.id)->active);
}

// Reddish pixels in the rectangle: the delete button's red icon.
int redPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    // QRect's bottom and right are the last coordinates inside the rectangle, so the loops include
    // them.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red must lead both other channels by more than 60: (200, 40, 40) counts, whereas a
            // grey such as (150, 150, 150) has no lead at all and doesn't.
            if (c.red() > c.green() + 60 && c.red() > c.blue() + 60)
                ++count;
        }
    return count;
}

TEST_F(UsersPageTest, PrimaryAdministratorsDeleteButtonIsGreyedRefusesEveryWayInAndSaysWhy)
{
    // The second row serves as the control: its button must stay red, show the ordinary tooltip
    // and open the question, or the checks on the first row would prove little.
    addUser(QStringLiteral("zed"), QStringLiteral("x"), QStringLiteral("Treasurer"), true, std::nullopt,
            QStringLiteral("Zed Second"));
    UsersPage *page = openPage(2);
    QTableView *table = page->list()->table();
    UsersTableDelegate *delegate = page->delegate();
    const int deleteButton = 2;
    // The position 2 is used below for the rectangle, the action's name and the menu entry, so the
    // test stops here if the actions are ever put in another order.
    ASSERT_EQ(delegate->actions().at(deleteButton).id, UsersTableDelegate::Delete);
    // Finds the delete button inside the row's Actions cell. The rectangle is in viewport
    // coordinates, which is why the mouse and help events go to the viewport and not to the table.
    auto buttonRect = [&](int row) {
        return delegate->actionRect(
            table->visualRect(page->tableModel()->index(row, UsersTableModel::Actions)), deleteButton);
    };
    auto tooltipAt = [&](int row) {
        const QPoint at = buttonRect(row).center();
        // The help event is sent directly, so the tooltip appears without the hover delay. It
        // needs the point both in the viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &help);
        return QToolTip::text();
    };
    ASSERT_TRUE(
        page->tableModel()->index(0, UsersTableModel::Name).data(UsersTableModel::PrimaryRole).toBool());

    EXPECT_EQ(tooltipAt(0), "Primary Administrator cannot be deleted");
    EXPECT_EQ(tooltipAt(1), delegate->actions().at(deleteButton).name);
    const QImage shot = table->viewport()->grab().toImage();
    EXPECT_EQ(redPixels(shot, buttonRect(0)), 0) << "greyed";
    // Shows that the pixel count does see a red icon, which gives the zero for the first row its
    // meaning.
    EXPECT_GT(redPixels(shot, buttonRect(1)), 10);

    // Neither a click, nor the Delete key, nor the row menu starts a delete.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, buttonRect(0).center());
    // The Delete key and Shift+F10 act on the current row of the focused table, so both have to be
    // set before the keys are sent.
    table->setFocus();
    table->setCurrentIndex(page->tableModel()->index(0, UsersTableModel::Name));
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(page->findChild<QuestionDialog *>(QStringLiteral("deleteUserDialog")), nullptr);
    // The greyed button and the key stay silent, unlike a direct call of confirmDeleteUser, which
    // answers with a message.
    EXPECT_TRUE(messageOf(page).isEmpty());
    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = table->findChild<QMenu *>(QStringLiteral("rowActionsMenu"));
    ASSERT_NE(menu, nullptr);
    // The row menu lists the actions in the delegate's order, so the same position finds the
    // delete entry and position 1 the edit entry.
    EXPECT_FALSE(menu->actions().at(deleteButton)->isEnabled());
    EXPECT_TRUE(menu->actions().at(1)->isEnabled()) << "editing stays open";
    menu->close();

    // Another account's button works as before.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, buttonRect(1).center());
    // The question is found right after the click, without a wait: it's opened without blocking,
    // so the click returns while it is still on screen.
    auto *question = page->findChild<QuestionDialog *>(QStringLiteral("deleteUserDialog"));
    ASSERT_NE(question, nullptr);
    question->reject();
    EXPECT_TRUE(userById(m_primary.id).has_value());
}

TEST_F(UsersPageTest, AddRefusesANameTakenInOtherCapitalsAndAShortPassword)
{
    addUser(QStringLiteral("maria"), QStringLiteral("x"), QStringLiteral("Treasurer"));
    UsersPage *page = openPage(2);
    page->showAddUserDialog();
    QPointer<UserDialog> dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->roleDropdown()->shownText(), "Data Entry");
    typeInto(dialog->fullNameEdit(), QStringLiteral("Maria Two"));
    typeInto(dialog->usernameEdit(), QStringLiteral("MARIA"));
    // The form now has two problems, a taken name and five characters. The length is reported
    // first, and the name comes up once the password has six characters, the least allowed.
    typeInto(dialog->passwordEdit(), QStringLiteral("12345"));
    submit(dialog);
    EXPECT_EQ(dialog->problemLabel()->text(), "Password must be at least 6 characters.");
    typeInto(dialog->passwordEdit(), QStringLiteral("123456"));
    submit(dialog);
    // These refusals come from checking the form against the loaded list, so they are there as
    // soon as submit returns and need no wait.
    EXPECT_EQ(dialog->problemLabel()->text(),
              "Could not create user: The username \"MARIA\" is already in use.");
    EXPECT_TRUE(dialog->isVisible());

    typeInto(dialog->usernameEdit(), QStringLiteral("maria2"));
    submit(dialog);
    // The three accounts are admin, maria and the new maria2.
    ASSERT_TRUE(reloaded(page, [](const QList<User> &users) { return users.size() == 3; }));
    ASSERT_TRUE(waitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
    EXPECT_EQ(messageOf(page), "User created successfully.");
    // Exactly one entry is expected, so the two refused attempts above left none.
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(logEntries().first(), "Create User|Created user: maria2 (Data Entry)|Users|Ana Admin");
    // No password reaches the log.
    EXPECT_FALSE(logEntries().first().contains(QStringLiteral("123456")));
}

TEST_F(UsersPageTest, EditWithBlankPasswordKeepsItAndEditingYourselfRefreshesTheSession)
{
    UsersPage *page = openPage(1);
    page->showEditUserDialog(m_primary.id);
    QPointer<UserDialog> dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Edit Primary Administrator");
    // The Primary Administrator's role is fixed, so its dropdown can't be used.
    EXPECT_FALSE(dialog->roleDropdown()->isEnabled());
    EXPECT_TRUE(dialog->passwordEdit()->text().isEmpty()) << "the stored password is never placed in a field";
    typeInto(dialog->fullNameEdit(), QStringLiteral("Ana Renamed"));
    typeInto(dialog->usernameEdit(), QStringLiteral("ana"));
    submit(dialog);
    ASSERT_TRUE(reloaded(page, [](const QList<User> &users) { return users.first().username == "ana"; }));
    const User after = *userById(m_primary.id);
    EXPECT_EQ(after.role, "Admin");
    EXPECT_TRUE(after.active);
    // The password field was left blank, so the stored hash must still match the old password.
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("secret1"), after.password).matched);
    // The edited account is also the signed-in one, so the session has to take over the new name
    // without a new sign-in.
    ASSERT_TRUE(waitFor([] { return CurrentUserSession::instance().fullName() == "Ana Renamed"; }));
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    // The entry names the author as they were when they saved.
    EXPECT_EQ(logEntries().first(), "Edit User|Updated Primary Administrator: ana|Users|Ana Admin");
}

TEST_F(UsersPageTest, LoweringYourOwnRoleClosesThisPageAndItsMenuEntry)
{
    // The signed-in user is a second administrator. User 1 couldn't change its own role, and
    // because it stays an active administrator, lowering this one isn't refused.
    const User second = addUser(QStringLiteral("second"), QStringLiteral("x"), QStringLiteral("Admin"));
    CurrentUserSession::instance().setCurrentUser(second);
    FinanceShell *shell = show(navigation::createFinanceShell());
    // The entry is looked up by its label, so the test doesn't depend on where "Users" stands in
    // the menu.
    shell->selectEntry(static_cast<int>(shell->sidebar()->entryLabels().indexOf(QStringLiteral("Users"))));
    QPointer<UsersPage> page = qobject_cast<UsersPage *>(shell->currentPage());
    ASSERT_FALSE(page.isNull());
    ASSERT_TRUE(waitFor([&] { return page->users().size() == 2; }));

    page->showEditUserDialog(second.id);
    QPointer<UserDialog> dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    dialog->roleDropdown()->setValue(QStringLiteral("Treasurer"));
    submit(dialog);
    ASSERT_TRUE(waitFor([&] { return shell->selectedLabel() == QLatin1String("Dashboard"); }));
    EXPECT_EQ(CurrentUserSession::instance().currentUser()->role, "Treasurer");
    EXPECT_FALSE(shell->sidebar()->entryLabels().contains(QStringLiteral("Users")));
    // Thirteen is the length of a Treasurer's menu; "Users" and the entries after it are gone.
    EXPECT_EQ(shell->sidebar()->entryLabels().size(), 13);
    // The message is read from the shell because the page that started the save has been left by
    // now.
    EXPECT_EQ(messageOf(shell), "User updated successfully.");
    // Widgets removed with deleteLater live until this event is handled. Sending it now lets the
    // pointers below become null if the page and dialog were really given up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull()) << "the page, and its dialog, are gone: no way to promote yourself back";
    EXPECT_TRUE(dialog.isNull());
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(logEntries().first(), "Edit User|Updated user: second (Treasurer)|Users|second Person");
}

TEST_F(UsersPageTest, UnknownRoleOpensAsDataEntryAndIsSavedSo)
{
    const User old = addUser(QStringLiteral("old"), QStringLiteral("x"), QStringLiteral("Bookkeeper"));
    UsersPage *page = openPage(2);
    page->showEditUserDialog(old.id);
    QPointer<UserDialog> dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Edit User");
    EXPECT_EQ(dialog->roleDropdown()->shownText(), "Data Entry");
    // Nothing was changed in the form, yet saving replaces "Bookkeeper" by the role the dropdown
    // showed.
    submit(dialog);
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(userById(old.id)->role, "Data Entry");
    EXPECT_EQ(logEntries().first(), "Edit User|Updated user: old (Data Entry)|Users|Ana Admin");
}

TEST_F(UsersPageTest, LastActiveAdministratorIsKeptWhateverItsId)
{
    // The primary account was demoted by hand; user 2 is the only active administrator.
    User primary = m_primary;
    primary.role = QStringLiteral("Treasurer");
    // The change goes straight to the store, past the page's own checks. Waiting for it makes sure
    // the page loads the account as a Treasurer. It leaves no log entry, as the last check of this
    // test relies on.
    UserActivityStore(db()).updateUser(primary).waitForFinished();
    const User boss = addUser(QStringLiteral("boss"), QStringLiteral("x"), QStringLiteral("Admin"));
    UsersPage *page = openPage(2);

    page->setUserActive(boss.id, false);
    EXPECT_EQ(messageOf(page), "At least one active administrator is required.");
    clearMessages();
    page->confirmDeleteUser(boss.id);
    EXPECT_EQ(messageOf(page), "At least one active administrator is required.");
    page->showEditUserDialog(boss.id);
    QPointer<UserDialog> dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    // The third way to lose the last administrator. Here the refusal appears inside the dialog,
    // while the row actions above report theirs on the page.
    dialog->roleDropdown()->setValue(QStringLiteral("Treasurer"));
    submit(dialog);
    EXPECT_EQ(dialog->problemLabel()->text(), "At least one active administrator is required.");
    EXPECT_EQ(userById(boss.id)->role, "Admin");
    EXPECT_TRUE(userById(boss.id)->active);
    EXPECT_TRUE(logEntries().isEmpty()) << logEntries().join(QLatin1Char('\n')).toStdString();
}

TEST_F(UsersPageTest, DeactivatedUserIsLoggedAndRefusedAtSignIn)
{
    // Bob gets a real hash because he tries to sign in below: with a wrong password the refusal
    // could come from the password and not from the inactive account.
    const User bob = addUser(QStringLiteral("bob"), PasswordHasher::hash(QStringLiteral("secret1")),
                             QStringLiteral("Treasurer"));
    UsersPage *page = openPage(2);
    page->setUserActive(bob.id, false);
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(logEntries().first(), "Deactivate User|User: bob|Users|Ana Admin");
    EXPECT_FALSE(userById(bob.id)->active);

    CurrentUserSession::instance().setCurrentUser(std::nullopt);
    QPointer<LoginPage> login = show(navigation::createLoginPage());
    typeInto(login->usernameField(), QStringLiteral("bob"));
    typeInto(login->passwordField(), QStringLiteral("secret1"));
    click(login->signInButton());
    // A successful sign-in would replace the login page, so the wait ends on either outcome and
    // the next line demands that the page is still there.
    ASSERT_TRUE(waitFor([&] { return login.isNull() || !login->isSigningIn(); }));
    ASSERT_FALSE(login.isNull());
    EXPECT_EQ(toastText(login), "This user account is inactive.");
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value());
}

TEST_F(UsersPageTest, DeletingYourselfAsksThenSignsOut)
{
    // User 2 may be deleted because user 1 remains as an active administrator.
    const User second = addUser(QStringLiteral("second"), QStringLiteral("x"), QStringLiteral("Admin"));
    CurrentUserSession::instance().setCurrentUser(second);
    UsersPage *page = openPage(2);

    page->confirmDeleteUser(second.id);
    auto *question = page->findChild<QuestionDialog *>(QStringLiteral("deleteUserDialog"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().contains(QStringLiteral("you will be signed out")));
    question->reject();
    EXPECT_TRUE(userById(second.id).has_value()) << "cancel changes nothing";

    // Asks again after the cancel. The second question must be a new dialog, so it's looked up
    // again and the old pointer isn't reused.
    page->confirmDeleteUser(second.id);
    question = page->findChild<QuestionDialog *>(QStringLiteral("deleteUserDialog"));
    ASSERT_NE(question, nullptr);
    question->accept();
    ASSERT_TRUE(waitFor([&] { return !userById(second.id).has_value(); }));
    // Signing out follows the delete and may come a little later, so it has its own wait.
    EXPECT_TRUE(waitFor([] { return !CurrentUserSession::instance().currentUser().has_value(); }));
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    // The author is still named in the entry, although by the end both the account and the
    // session's user are gone.
    EXPECT_EQ(logEntries().first(), "Delete User|Deleted user: second|Users|second Person");
}

// When the log refuses the entry, no account changes: the dialogs keep the
// form and say why, the page says which action failed.
TEST_F(UsersPageTest, ALogThatRefusesItsEntryKeepsEveryAccountAsItWasAndSaysSo)
{
    const User bob = addUser(QStringLiteral("bob"), QStringLiteral("x"), QStringLiteral("Treasurer"));
    UsersPage *page = openPage(2);
    // Takes whole rows of the table, password included, so that any changed column would show.
    // Sorting by id makes the two snapshots comparable.
    const auto accounts = [this] {
        return db().customSelect(QStringLiteral("SELECT * FROM users ORDER BY id")).result();
    };
    const auto before = accounts();
    // The refusal starts after bob is stored and the snapshot is taken, so it affects just the
    // actions under test.
    refuseLogEntries(db());
    const QString full = kLogRefusal;

    page->showAddUserDialog();
    QPointer<UserDialog> dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    typeInto(dialog->fullNameEdit(), QStringLiteral("Maria Lopez"));
    typeInto(dialog->usernameEdit(), QStringLiteral("maria"));
    typeInto(dialog->passwordEdit(), QStringLiteral("123456"));
    submit(dialog);
    // This refusal comes from the database after the form has passed its checks, so the test must
    // wait for the save to end before it reads the label.
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(dialog->problemLabel()->text(), "Could not create user: " + full);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();

    page->showEditUserDialog(bob.id);
    dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    typeInto(dialog->fullNameEdit(), QStringLiteral("Robert"));
    submit(dialog);
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(dialog->problemLabel()->text(), "Could not update user: " + full);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();

    page->setUserActive(bob.id, false);
    // Deactivating has no dialog to hold the reason, so the message appears on the page itself.
    ASSERT_TRUE(waitFor([&] { return messageOf(page) == "Could not update user: " + full; }));
    clearMessages();
    page->confirmDeleteUser(bob.id);
    auto *question = page->findChild<QuestionDialog *>(QStringLiteral("deleteUserDialog"));
    ASSERT_NE(question, nullptr);
    question->accept();
    ASSERT_TRUE(waitFor([&] { return messageOf(page) == "Could not delete user: " + full; }));

    EXPECT_EQ(accounts(), before);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(UsersPageTest, ASavingDialogStaysUntilTheAccountAndItsEntryAreStored)
{
    UsersPage *page = openPage(1);
    page->showAddUserDialog();
    QPointer<UserDialog> dialog = page->openDialog();
    ASSERT_TRUE(dialog);
    typeInto(dialog->fullNameEdit(), QStringLiteral("Maria Lopez"));
    typeInto(dialog->usernameEdit(), QStringLiteral("maria"));
    typeInto(dialog->passwordEdit(), QStringLiteral("123456"));
    submit(dialog);
    // Checked straight after the click, before the event loop can deliver the outcome, so the
    // dialog is caught while it is saving.
    ASSERT_TRUE(dialog->saveButton()->isBusy());
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->isEnabled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // close() returns false when the dialog ignores the request. Closing now would hide a later
    // refusal from the user.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());

    // Once the account and its entry are stored, the dialog goes away by itself, with no further
    // click.
    ASSERT_TRUE(waitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
    EXPECT_EQ(messageOf(page), "User created successfully.");
    ASSERT_TRUE(reloaded(page, [](const QList<User> &users) { return users.size() == 2; }));
    EXPECT_EQ(logEntries(), QStringList{"Create User|Created user: maria (Data Entry)|Users|Ana Admin"});
}

} // namespace
} // namespace qf::test
