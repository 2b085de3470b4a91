/*
 * Drives the real setup wizard page through its widgets and then looks at what reached the
 * database, the settings file, the log and the navigator. The fixtures fill the steps and press
 * the main button; finishing runs in the background, so the tests wait for the recovery key dialog
 * or for the end of saving before they check results. The first fixture opens the wizard over an
 * empty database. The second adds books in use afterwards, so its tests open a second page when
 * they need the wizard to know about them.
 */
#include "ui/app/navigation.h"
#include "ui/pages/auth/auth_widget_fixture.h"

#include "data/security/recovery_key.h"
#include "data/settings/settings_file.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/user_activity_store.h"
#include "support/log_refusal.h"
#include "ui/kit/password_field.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/recovery_key_dialog.h"
#include "ui/pages/auth/login_page.h"
#include "ui/pages/setup/setup_form_steps.h"
#include "ui/pages/setup/setup_list_step.h"
#include "ui/pages/setup/setup_wizard_model.h"
#include "ui/pages/setup/setup_wizard_page.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace qf::test {
namespace {

// Opens the wizard before a test body runs. Rows that a test adds later are therefore unknown to
// this page until it finishes, which several tests rely on.
class SetupWizardPageTest : public AuthWidgetTest
{
protected:
    void SetUp() override
    {
        AuthWidgetTest::SetUp();
        m_page = show(navigation::createSetupWizardPage());
    }

    // The country is not typed, because the page already fills in "United States"; with it all
    // seven required fields are set. The name and the phone carry extra spaces so that the finish
    // tests can see them trimmed in the settings file.
    void fillOrganization()
    {
        const std::pair<const char *, const char *> values[] = {{"organizationNameField", "  Grace Chapel "},
                                                                {"legalNameField", "Grace Chapel Inc."},
                                                                {"addressField", "1 Elm St"},
                                                                {"cityField", "Springfield"},
                                                                {"stateField", "IL"},
                                                                {"zipCodeField", "62701"},
                                                                {"phoneField", " (555) 123-4567 "}};
        for (const auto &[name, value] : values)
            typeInto(m_page->organizationStep()->field(QString::fromLatin1(name)), QString::fromUtf8(value));
    }

    void fillAdmin(const QString &email = QStringLiteral("  Pastor@Grace.ORG "),
                   const QString &password = QStringLiteral("  secret1  "),
                   const QString &username = QStringLiteral("admin"))
    {
        typeInto(m_page->adminStep()->emailField(), email);
        typeInto(m_page->adminStep()->passwordField(), password);
        typeInto(m_page->adminStep()->usernameField(), username);
    }

    void pressMain() { click(m_page->mainButton()); }

    // Walks from step 0 to the funds step with valid values.
    void walkToFunds()
    {
        // Four presses lead from step 0 to step 4: church, administrator, donation categories,
        // expense categories. The two list steps pass with the entries the page offers. A failed
        // ASSERT here leaves only this helper, not the calling test.
        fillOrganization();
        pressMain();
        fillAdmin();
        pressMain();
        pressMain();
        pressMain();
        ASSERT_EQ(m_page->currentStep(), 4);
    }

    // Returns null when saving ends without a dialog, or when the wait runs out, so callers assert
    // on the result and print the page's message as the reason.
    RecoveryKeyDialog *waitForRecoveryDialog()
    {
        RecoveryKeyDialog *dialog = nullptr;
        // The second condition ends the wait as soon as a finish fails, instead of letting it run
        // to the time limit. The page pointer is tested in each round because the page may be
        // deleted while events are processed.
        waitFor([&] {
            dialog = m_page ? m_page->findChild<RecoveryKeyDialog *>() : nullptr;
            return dialog != nullptr || (m_page && !m_page->isSaving());
        });
        return dialog;
    }

    // Reads the first column of each row as text and blocks until the query is done. A NULL
    // becomes an empty string, so a query that joins columns with || yields an empty entry when
    // one of them is NULL.
    QStringList column(const QString &sql)
    {
        QStringList values;
        for (const QVariantList &row : db().customSelect(sql).result())
            values.append(row.value(0).toString());
        return values;
    }

    // A QPointer turns null when the page is deleted, which is how a test can tell that the wizard
    // is gone after setup.
    QPointer<SetupWizardPage> m_page;
};

TEST_F(SetupWizardPageTest, StartsOnTheChurchStepWithItsTexts)
{
    EXPECT_EQ(m_page->currentStep(), 0);
    EXPECT_EQ(m_page->title(), "Welcome to Quillmoor Finance");
    EXPECT_EQ(m_page->cardTitle(), "Step 1 · Church Information");
    EXPECT_FALSE(m_page->backButton()->isVisible());
    EXPECT_EQ(m_page->mainButton()->text(), "Continue");
    EXPECT_EQ(m_page->organizationStep()->field(QStringLiteral("countryField"))->text(), "United States");
    EXPECT_EQ(m_page->adminStep()->fullNameField()->text(), "System Administrator");
    EXPECT_EQ(m_page->adminStep()->usernameField()->text(), "admin");
}

TEST_F(SetupWizardPageTest, ContinueValidatesEachStepAndBackDoesNot)
{
    // The phone and the tax number are optional, so filling just these must not let the step pass.
    typeInto(m_page->organizationStep()->field(QStringLiteral("phoneField")), QStringLiteral("555"));
    typeInto(m_page->organizationStep()->field(QStringLiteral("taxIdField")), QStringLiteral("12-3"));
    pressMain();
    EXPECT_EQ(m_page->currentStep(), 0);
    EXPECT_EQ(messageOf(m_page), "Please complete all required organization fields.");

    clearMessages();
    fillOrganization();
    pressMain();
    ASSERT_EQ(m_page->currentStep(), 1);
    EXPECT_EQ(m_page->title(), "Create Administrator Account");
    EXPECT_TRUE(m_page->backButton()->isVisible());

    // Five characters remain once the spaces are trimmed, one short of the minimum, so the spaces
    // must not count towards the length.
    fillAdmin(QStringLiteral("pastor@grace.org"), QStringLiteral("  abcde  "));
    pressMain();
    EXPECT_EQ(m_page->currentStep(), 1);
    EXPECT_EQ(messageOf(m_page), "Password must be at least 6 characters.");

    // Back never validates.
    typeInto(m_page->organizationStep()->field(QStringLiteral("cityField")), QString());
    // Two steps are invalid at this point: the short password is still on the shown step and the
    // city on the step before is now empty. Back must work all the same.
    click(m_page->backButton());
    EXPECT_EQ(m_page->currentStep(), 0);
}

TEST_F(SetupWizardPageTest, ListEditingRemoveAddAndRecommended)
{
    walkToFunds();
    SetupListStep *funds = m_page->listStep(4);
    ASSERT_EQ(funds->fieldCount(), 4);
    EXPECT_EQ(funds->fieldLabel(3)->text(), "Fund 4");
    EXPECT_EQ(funds->removeButton(0)->toolTip(), "Remove");

    // Removing the first row moves the others up, so three clicks take away General, Building Fund
    // and Missions Fund. Youth Fund is left and its label is renumbered from "Fund 4" to "Fund 1".
    while (funds->fieldCount() > 1)
        click(funds->removeButton(0));
    EXPECT_EQ(funds->values(), QStringList{"Youth Fund"});
    EXPECT_EQ(funds->fieldLabel(0)->text(), "Fund 1");
    // A list keeps at least one field to type in, so removing the last row empties it. The value
    // is then one empty string, not an empty list.
    click(funds->removeButton(0));
    EXPECT_EQ(funds->fieldCount(), 1) << "the last field stays, emptied";
    EXPECT_EQ(funds->values(), QStringList{QString()});

    // The single empty entry does not count as a fund, so this finish is refused on the spot and
    // the settings file is not created.
    pressMain();
    EXPECT_EQ(messageOf(m_page), "Please add at least one fund.");
    EXPECT_EQ(m_page->currentStep(), 4);
    EXPECT_FALSE(QFile::exists(SettingsFile::filePath()));

    // Adding a row gives two empty fields, which is the edited state that the loop below starts
    // from.
    click(funds->addButton());
    EXPECT_EQ(funds->fieldCount(), 2);
    EXPECT_EQ(funds->fieldLabel(1)->text(), "Fund 2");
    const QStringList recommended{"General", "Building Fund", "Missions Fund", "Youth Fund"};
    const QStringList edited{QString(), QString()};

    // An edited list is replaced only after the user agrees.
    for (const bool agree : {false, true}) {
        // The first round declines and must leave both empty rows; the second agrees and must
        // bring in the four recommended funds. The order matters, since agreeing first would leave
        // no edited list to ask about.
        click(funds->recommendedButton());
        QPointer<QuestionDialog> question = funds->findChild<QuestionDialog *>();
        ASSERT_NE(question, nullptr) << "asks before replacing an edited list";
        EXPECT_EQ(funds->values(), edited) << "nothing changes before the answer";
        click(agree ? question->confirmButton() : question->cancelButton());
        // Delivers pending deferred deletions now. A question that was closed but not yet deleted
        // could otherwise be found by the next findChild, which would spoil the next round and the
        // check for no question after the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(funds->values(), agree ? recommended : edited);
    }

    // The recommended list itself is simply put back, without a question.
    click(funds->recommendedButton());
    EXPECT_EQ(funds->findChild<QuestionDialog *>(), nullptr);
    EXPECT_EQ(funds->values(), recommended);
}

TEST_F(SetupWizardPageTest, ButtonsStayInTheWindowWithALongListAtTheMinimumSize)
{
    // The size has to be set before the rows are added, so that the list grows beyond the room it
    // has: 4 recommended funds and 30 new rows make 34.
    navigator()->resize(1180, 760);
    walkToFunds();
    SetupListStep *funds = m_page->listStep(4);
    for (int i = 0; i < 30; ++i)
        click(funds->addButton());
    QCoreApplication::processEvents();
    // The button's position is translated into the navigator's coordinates, because its own
    // geometry is relative to its parent and could not be compared with the window's height.
    const QRect button(m_page->mainButton()->mapTo(navigator(), QPoint(0, 0)), m_page->mainButton()->size());
    EXPECT_TRUE(m_page->mainButton()->isVisible());
    EXPECT_LE(button.bottom(), navigator()->height()) << "Finish Setup stays above the window's edge";
    auto *scroll = m_page->findChild<QScrollArea *>(QStringLiteral("setupStepScroll"));
    ASSERT_NE(scroll, nullptr);
    // The card's layout settles over a few rounds of posted layout requests.
    EXPECT_TRUE(waitFor([&] { return scroll->verticalScrollBar()->maximum() > 0; }, 2000))
        << "the list scrolls inside the card instead";
}

TEST_F(SetupWizardPageTest, FinishJumpsBackToTheFirstInvalidStepAndWritesNothing)
{
    walkToFunds();
    // Step 1 was valid when it was left and is changed while the funds step is shown. Finish
    // therefore has to check the earlier steps again and not just the last one.
    typeInto(m_page->adminStep()->emailField(), QStringLiteral("pastor@grace"));
    pressMain();
    EXPECT_EQ(m_page->currentStep(), 1);
    EXPECT_EQ(messageOf(m_page), "Please enter a valid administrator email.");
    EXPECT_FALSE(m_page->isSaving());
    EXPECT_FALSE(QFile::exists(SettingsFile::filePath()));
    // The check comes before anything is stored: besides the missing settings file there is no
    // user row either.
    EXPECT_TRUE(UserActivityStore(db()).getAllUsers().result().isEmpty());
}

TEST_F(SetupWizardPageTest, FinishWritesEverythingShowsTheKeyOnceThenOpensTheLoginPage)
{
    walkToFunds();
    SetupListStep *donations = m_page->listStep(2);
    // The five fields become two categories. The second entry repeats "Tithe" once it is trimmed
    // and compared without case, and the two blanks are dropped, so Tithe and Offering are left in
    // that order.
    typeInto(donations->field(0), QStringLiteral("Tithe"));
    typeInto(donations->field(1), QStringLiteral("  tithe "));
    typeInto(donations->field(2), QString());
    typeInto(donations->field(3), QStringLiteral("Offering"));
    typeInto(donations->field(4), QString());
    pressMain();
    // Saving goes on after the click has returned, so the busy state can be seen here before the
    // test lets events run again. Back is disabled meanwhile, so the steps cannot be changed under
    // a running save.
    EXPECT_TRUE(m_page->isSaving());
    EXPECT_EQ(m_page->mainButton()->text().trimmed(), "Saving...");
    EXPECT_FALSE(m_page->backButton()->isEnabled());

    RecoveryKeyDialog *dialog = waitForRecoveryDialog();
    ASSERT_NE(dialog, nullptr) << messageOf(m_page).toStdString();
    // A screen reader reads the key itself, described as the recovery key.
    auto *keyText = dialog->findChild<QLabel *>(QStringLiteral("recoveryKeyText"));
    ASSERT_NE(keyText, nullptr);
    QAccessibleInterface *keyAccess = QAccessible::queryAccessibleInterface(keyText);
    EXPECT_EQ(keyAccess->text(QAccessible::Name), keyText->text());
    EXPECT_EQ(keyAccess->text(QAccessible::Description), "Recovery key");

    // The settings file: the wizard's keys in order, then only the key's hash.
    QFile file(SettingsFile::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are checked as well as the parsed settings, because layout and order are part
    // of what is expected: organizationName comes before legalName, which alphabetical sorting
    // would turn around.
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("{\n  \"organizationName\": \"Grace Chapel\",\n  \"legalName\""));
    const OrganizationSettings settings = SettingsFile::read();
    EXPECT_EQ(settings.keys(), (QStringList{"organizationName",
                                            "legalName",
                                            "address",
                                            "city",
                                            "state",
                                            "zipCode",
                                            "country",
                                            "phone",
                                            "email",
                                            "website",
                                            "taxId",
                                            "logoPath",
                                            "quickbooksBankAccount",
                                            "quickbooksIncomeAccount",
                                            "receiptFooter",
                                            "statementDisclaimer",
                                            "currencySymbol",
                                            "dateFormat",
                                            "setupCompleted",
                                            "setupCompletedAt",
                                            "passwordRecoveryKeyHash"}));
    // No church e-mail was typed, so this is the administrator's address, trimmed and in lower
    // case.
    EXPECT_EQ(settings.text(QStringLiteral("email")), "pastor@grace.org");
    EXPECT_EQ(settings.text(QStringLiteral("phone")), "(555) 123-4567");
    EXPECT_TRUE(settings.isTrue(QStringLiteral("setupCompleted")));
    // Looks for the key as shown in the dialog in the whole file, so the test would also notice it
    // under an unexpected settings key. The next check shows that the stored hash really belongs
    // to the key shown.
    EXPECT_FALSE(bytes.contains(dialog->key().toUtf8())) << "only the hash is stored";
    EXPECT_TRUE(RecoveryKey::matches(dialog->key(), RecoveryKey::storedHash()));

    // Ordering by id shows that the rows were inserted in the order of the list. The description
    // is built from the name, as in "Tithe contribution category."
    EXPECT_EQ(
        column(QStringLiteral("SELECT name || '|' || description FROM categories ORDER BY id")),
        (QStringList{"Tithe|Tithe contribution category.", "Offering|Offering contribution category."}));
    // The expense step was passed without changes, so the eight entries offered there are stored.
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM expense_categories ORDER BY id")).size(), 8);
    // The columns are joined into one string, so a NULL in any of them would make the whole entry
    // empty and fail the comparison. The fund's own name also serves as its QuickBooks account.
    EXPECT_EQ(column(QStringLiteral(
                         "SELECT name || '|' || description || '|' || quickbooks_account || '|' || active "
                         "FROM funds ORDER BY id"))
                  .first(),
              "General|General church fund.|General|1");

    const QList<User> users = UserActivityStore(db()).getAllUsers().result();
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].username, "admin");
    EXPECT_EQ(users[0].email, OptionalText("pastor@grace.org"));
    EXPECT_EQ(users[0].role, "Admin");
    EXPECT_TRUE(PasswordHasher::isHash(users[0].password));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("secret1"), users[0].password).matched)
        << "stored without the surrounding spaces";
    // One entry covers the whole setup, and it bears the full name typed in the wizard, although
    // no user is signed in who could be named instead.
    EXPECT_EQ(logEntries(),
              QStringList{"Initial Setup Completed|Organization: Grace Chapel|Setup|System Administrator"});
    EXPECT_FALSE(CurrentUserSession::instance().currentUser().has_value())
        << "nobody is signed in after setup";

    EXPECT_EQ(navigator()->currentPage(), m_page.data()) << "the key is acknowledged first";
    // The box is ticked before Continue is pressed, which confirms that the key was saved; the
    // login page opens after that.
    dialog->savedCheck()->setChecked(true);
    click(dialog->continueButton());
    EXPECT_NE(qobject_cast<LoginPage *>(navigator()->currentPage()), nullptr);
    // The wizard may only be marked for deletion when the login page opens. Delivering the
    // deferred deletions makes the QPointer reliable for the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_page.isNull()) << "no way back to the wizard";
}

TEST_F(SetupWizardPageTest, SeededAdminIsUpdatedInPlaceAndOtherUsersAreLeftAlone)
{
    // The account found by its username is an inactive Data Entry user with another password.
    // Setup has to turn it into an active Admin with the typed password but keep its id and
    // creation time, so records that refer to the id still fit.
    const User seeded = addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("installer")),
                                QStringLiteral("Data Entry"), false);
    const User other = addUser(QStringLiteral("helper"), QStringLiteral("x"), QStringLiteral("Data Entry"));
    walkToFunds();
    // This finish goes through without proof although "secret1" is not the stored password:
    // accounts alone, with no login entry and no bookings, do not count as books in use.
    pressMain();
    ASSERT_NE(waitForRecoveryDialog(), nullptr) << messageOf(m_page).toStdString();

    const User admin = *userById(seeded.id);
    EXPECT_EQ(admin.username, "admin");
    EXPECT_EQ(admin.createdAt, seeded.createdAt);
    EXPECT_EQ(admin.role, "Admin");
    EXPECT_TRUE(admin.active);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("secret1"), admin.password).matched);
    EXPECT_EQ(UserActivityStore(db()).getAllUsers().result().size(), 2);
    // Compares the whole record, so a change to any compared field of the second user would show.
    EXPECT_EQ(userById(other.id), other);
}

TEST_F(SetupWizardPageTest, AnotherUsernameAddsANewAdministrator)
{
    const User seeded = addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("installer")));
    fillOrganization();
    pressMain();
    fillAdmin(QStringLiteral("pastor@grace.org"), QStringLiteral("secret1"), QStringLiteral("pastor"));
    // Four presses from here: the administrator step, the two category lists, and Finish on the
    // funds step.
    pressMain();
    pressMain();
    pressMain();
    pressMain();
    ASSERT_NE(waitForRecoveryDialog(), nullptr) << messageOf(m_page).toStdString();
    // No account is called "pastor" yet, so one is added next to the seeded "admin", which must
    // stay as it was.
    EXPECT_EQ(UserActivityStore(db()).getAllUsers().result().size(), 2);
    EXPECT_EQ(userById(seeded.id), seeded);
}

TEST_F(SetupWizardPageTest, AnAdministratorThatNoLongerExistsFailsTheSetup)
{
    // The account has to exist so that setup chooses an update over an insert. RAISE(IGNORE) in
    // the trigger below skips the row without an SQL error, so the failure can be noticed only by
    // seeing that no row was changed.
    addUser(QStringLiteral("admin"), PasswordHasher::hash(QStringLiteral("installer")));
    // Updating the found account matches no row, as when it was deleted meanwhile.
    db().customStatement(
            QStringLiteral("CREATE TRIGGER vanish BEFORE UPDATE ON users BEGIN SELECT RAISE(IGNORE); END"))
        .waitForFinished();
    walkToFunds();
    pressMain();
    ASSERT_TRUE(waitFor([&] { return !m_page->isSaving(); }));
    EXPECT_EQ(messageOf(m_page), "Setup could not be completed: This account no longer exists.");
    // No key may be shown for a setup that failed, since its hash was not stored.
    EXPECT_EQ(m_page->findChild<RecoveryKeyDialog *>(), nullptr);
    EXPECT_FALSE(QFile::exists(SettingsFile::filePath()))
        << "no settings file says setup is complete while no administrator was saved";
}

// Books kept on this computer while the settings file went missing: an
// administrator who signed in, a donation and an expense, their lists.
class SetupOverBooksInUseTest : public SetupWizardPageTest
{
protected:
    // The base class opens its page first, over a database that is still empty, and the books are
    // added after that. That page does not ask for proof; tests that need a page which does call
    // openWizard().
    void SetUp() override
    {
        SetupWizardPageTest::SetUp();
        // Ruth is the active administrator whose password can prove the right to set up again. The
        // e-mail and the full name are given because the wizard is later expected to fill them in.
        m_ruth = addUser(QStringLiteral("ruth"), PasswordHasher::hash(QStringLiteral("secret9")),
                         QStringLiteral("Admin"), true, QStringLiteral("ruth@grace.org"),
                         QStringLiteral("Ruth Treasurer"));
        // Written directly as SQL, this row stands for a sign-in by Ruth. It is also the oldest
        // log entry, so the tests read the last entry when they look for the completion of setup.
        db().customStatement(QStringLiteral("INSERT INTO activity_logs (user_id, user_name, module, action, "
                                            "created_at) VALUES (?, 'ruth', 'Authentication', 'Login', 0)"),
                             {m_ruth.id})
            .waitForFinished();
        // The lower-case name differs from the "Tithe" spelling on purpose: the stored category
        // has to be kept and shown as it is.
        m_tithe = FundCategoryStore(db())
                      .insertCategory([] {
                          CategoriesCompanion form;
                          form.name = QStringLiteral("tithe");
                          return form;
                      }())
                      .result();
        m_roof = FundCategoryStore(db())
                     .insertFund([] {
                         FundsCompanion form;
                         form.name = QStringLiteral("Roof Fund");
                         return form;
                     }())
                     .result();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        DonationsCompanion gift;
        gift.donorId = DonorStore(db()).insertDonor(donor).result();
        gift.amount = 20.0;
        gift.donationDate = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
        // The donation refers to its fund by name, whereas the expense below refers to the same
        // fund by its id. Setup must therefore change neither the name nor the id of an existing
        // fund.
        gift.fund = QStringLiteral("Roof Fund");
        gift.categoryId = std::optional<RowId>(m_tithe);
        DonationStore(db()).insertDonation(gift).waitForFinished();
        ExpensesCompanion bill;
        bill.fundId = m_roof;
        // The expense keeps its category as text and no row is added to expense_categories. That
        // table stays empty, so a later test can see setup fill this one list while it keeps the
        // other two.
        bill.category = QStringLiteral("Repairs");
        bill.payee = QStringLiteral("Roofers Inc.");
        bill.amount = 5.0;
        bill.paymentMethod = QStringLiteral("Check");
        bill.expenseDate = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
        ExpenseStore(db()).insertExpense(bill).waitForFinished();
    }

    void openWizard()
    {
        // Replaces the fixture's page with one that opens over the filled database. The page finds
        // out about the books in the background, so a test that went on at once could still meet
        // the order of steps without proof.
        m_page = show(navigation::createSetupWizardPage());
        ASSERT_TRUE(waitFor([&] { return m_page->asksForProof(); }));
    }

    // Church details, then on to the proof step.
    void toProofStep()
    {
        fillOrganization();
        pressMain();
        // With books in use, Continue on the church step leads to the proof step and not straight
        // to the administrator.
        ASSERT_EQ(m_page->currentStep(), SetupWizardModel::ProofStep);
    }

    // Presses Continue on the proof step and waits for its check.
    void submitProof()
    {
        pressMain();
        // The button's text tells whether the check is still running. When a check ends, the page
        // has either moved on or shown a message, so callers can look at both right away.
        ASSERT_TRUE(waitFor([&] { return !m_page->mainButton()->text().contains("Checking"); }));
    }

    // Every column of every row that setup could change.
    QStringList snapshot()
    {
        // Each entry joins the table name, the id and the quoted values, as in funds1'Roof Fund'
        // for a fund with id 1. SQL's quote() turns a NULL into the word NULL, so a missing value
        // neither wipes out the entry nor looks like an empty text. For users the entry covers
        // username, password, full name, e-mail and role, because that table is asked for username
        // instead of name.
        QStringList rows;
        for (const char *table : {"users", "categories", "expense_categories", "funds"})
            rows +=
                column(QStringLiteral("SELECT '%1' || quote(id) || quote(name) FROM %1 ORDER BY id")
                           .arg(QLatin1String(table))
                           .replace(QStringLiteral("quote(name)"),
                                    QLatin1String(table) == QLatin1String("users")
                                        ? QStringLiteral("quote(username) || quote(password) || "
                                                         "quote(full_name) || quote(email) || quote(role)")
                                        : QStringLiteral("quote(name)")));
        return rows;
    }

    // Looked up anew on each call, because openWizard() replaces the page and a stored pointer
    // would still lead to the old one.
    QLabel *notice() const { return m_page->findChild<QLabel *>(QStringLiteral("setupExistingDataNotice")); }

    User m_ruth;
    RowId m_tithe = 0;
    RowId m_roof = 0;
};

TEST_F(SetupOverBooksInUseTest, SaysWhyItIsShownAndAsksForProofBeforeTheAdministrator)
{
    EXPECT_FALSE(m_page->asksForProof()) << "the page of the fixture opened over an empty database";
    openWizard();
    EXPECT_EQ(m_page->currentStep(), 0);
    ASSERT_TRUE(notice()->isVisible());
    EXPECT_TRUE(notice()->text().startsWith("The settings file is missing or damaged; your data is intact."))
        << notice()->text().toStdString();

    toProofStep();
    EXPECT_EQ(m_page->title(), "Confirm an Administrator");
    EXPECT_EQ(m_page->cardTitle(), "Step 2 · Administrator Check");
    auto *indicator = m_page->findChild<QWidget *>(QStringLiteral("setupStepIndicator"));
    // The proof step makes six steps out of five and is counted where it is shown. The step
    // numbers used in code do not shift: listStep(2) still means the donation categories, although
    // they are now the fourth step.
    EXPECT_EQ(indicator->accessibleName(), "Step 2 of 6: Verify");
    // No settings file exists in this test, so there is no hash that a recovery key could be
    // compared with.
    EXPECT_FALSE(m_page->proofStep()->recoveryKeyChoice()->isEnabled()) << "no key on record";

    // Both fields are still empty, so the page answers with a request to fill them in and stays on
    // the step.
    pressMain();
    EXPECT_EQ(messageOf(m_page), "Please enter an administrator's username and password.");
    EXPECT_EQ(m_page->currentStep(), SetupWizardModel::ProofStep);

    click(m_page->backButton());
    EXPECT_EQ(m_page->currentStep(), 0);
    pressMain();
    EXPECT_EQ(m_page->currentStep(), SetupWizardModel::ProofStep)
        << "Back and Continue follow the shown order";
}

TEST_F(SetupOverBooksInUseTest, AShortStepDoesNotScrollBecauseOfALongerHiddenOne)
{
    navigator()->resize(1180, 760);
    openWizard();
    toProofStep();
    // A fixed pause, because the test expects that no scroll range appears. Waiting for a maximum
    // of 0 could succeed before the layout has settled and so prove nothing.
    QTest::qWait(50);
    auto *scroll = m_page->findChild<QScrollArea *>(QStringLiteral("setupStepScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0)
        << "the expense list of step 5 is taller than this one";
}

TEST_F(SetupOverBooksInUseTest, WrongProofIsRefusedAndWritesNothing)
{
    openWizard();
    // Taken before the first attempt, so the comparison at the end covers all three attempts
    // together.
    const QStringList before = snapshot();
    toProofStep();
    // A wrong password for a known user, the right password with the username in other capitals,
    // and an unknown user. All three get the same message, which does not tell which part was
    // wrong, and the second shows that the username is matched by case.
    const struct {
        const char *username;
        const char *password;
    } wrong[] = {{"ruth", "secret8"}, {"RUTH", "secret9"}, {"nobody", "secret9"}};
    for (const auto &attempt : wrong) {
        SCOPED_TRACE(attempt.username);
        // Clears the message of the attempt before; since the texts are equal, an old one could
        // otherwise pass for the new answer.
        clearMessages();
        typeInto(m_page->proofStep()->usernameField(), QString::fromLatin1(attempt.username));
        typeInto(m_page->proofStep()->passwordField(), QString::fromLatin1(attempt.password));
        submitProof();
        EXPECT_EQ(m_page->currentStep(), SetupWizardModel::ProofStep);
        EXPECT_EQ(messageOf(m_page), "The username or password is not that of an active administrator.");
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(QFile::exists(SettingsFile::filePath()));
}

TEST_F(SetupOverBooksInUseTest, TheRightPasswordLetsTheAdministratorSetUpAgainAndKeepsTheBooks)
{
    openWizard();
    toProofStep();
    typeInto(m_page->proofStep()->usernameField(), QStringLiteral("ruth"));
    typeInto(m_page->proofStep()->passwordField(), QStringLiteral("secret9"));
    submitProof();
    ASSERT_EQ(m_page->currentStep(), SetupWizardModel::AdminStep) << messageOf(m_page).toStdString();
    EXPECT_EQ(m_page->cardTitle(), "Step 3 · Administrator Account");
    EXPECT_EQ(m_page->adminStep()->usernameField()->text(), "ruth") << "filled in from the proven account";
    EXPECT_EQ(m_page->adminStep()->emailField()->text(), "ruth@grace.org");
    EXPECT_EQ(m_page->adminStep()->fullNameField()->text(), "Ruth Treasurer");

    // Nothing is typed on the administrator step: the proven account's details are enough to
    // continue, and her stored password still matches after the finish.
    pressMain();
    ASSERT_EQ(m_page->currentStep(), SetupWizardModel::DonationCategoriesStep);
    // Each list is decided on its own. Categories and funds have rows, so they are shown but
    // locked; expense categories have none, so the offered list stays open for editing and is
    // stored.
    EXPECT_FALSE(m_page->listStep(2)->isEnabled()) << "the books' own categories are not edited here";
    EXPECT_EQ(m_page->listStep(2)->values(), QStringList{"tithe"}) << "they are shown instead";
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_TRUE(m_page->listStep(3)->isEnabled()) << "no expense categories yet: this list is used";
    pressMain();
    pressMain();
    ASSERT_EQ(m_page->currentStep(), SetupWizardModel::FundsStep);
    pressMain();
    ASSERT_NE(waitForRecoveryDialog(), nullptr) << messageOf(m_page).toStdString();

    EXPECT_TRUE(SettingsFile::read().isTrue(QStringLiteral("setupCompleted")));
    EXPECT_EQ(SettingsFile::read().text(QStringLiteral("email")), "ruth@grace.org");
    const QList<User> users = UserActivityStore(db()).getAllUsers().result();
    // One user remains, with Ruth's id, so the proven account was updated and no second
    // administrator was added.
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].id, m_ruth.id);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("secret9"), users[0].password).matched)
        << "her password stays what it was";
    // Id and name are joined, so the check fails both when a category is added and when the old
    // one is replaced by a new row of the same name, which would cut the donation off from its
    // category.
    EXPECT_EQ(column(QStringLiteral("SELECT id || name FROM categories")),
              QStringList{QString::number(m_tithe) + "tithe"});
    EXPECT_EQ(column(QStringLiteral("SELECT id || name FROM funds")),
              QStringList{QString::number(m_roof) + "Roof Fund"});
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM expense_categories")).size(), 8)
        << "the empty list filled";
    // The entry of the earlier sign-in comes first in the log, so the completion entry is the last
    // one. It carries Ruth's full name as filled in by the wizard.
    EXPECT_EQ(logEntries().constLast(),
              "Initial Setup Completed|Organization: Grace Chapel|Setup|Ruth Treasurer")
        << logEntries().join('\n').toStdString();
}

TEST_F(SetupOverBooksInUseTest, TheRecoveryKeyStillReadFromADamagedSettingsFileProvesTheAdministrator)
{
    // A settings file cut off in the middle: no longer JSON, the key's hash still in it.
    const QString key = QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV");
    // The folder may not exist yet, and opening a file for writing does not create it.
    QDir().mkpath(SettingsFile::folderPath());
    QFile damaged(SettingsFile::filePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The text stops inside the organization's name, without a closing quote or brace. The hash
    // stands before the break, so it can still be found although the file as a whole cannot be
    // parsed.
    damaged.write("{\n  \"passwordRecoveryKeyHash\": \"" + RecoveryKey::hash(key).toUtf8() +
                  "\",\n  \"organizationName\": \"Grace Ch");
    damaged.close();

    // The page is opened after the damaged file is in place; in the test without any settings file
    // the same choice stays disabled.
    openWizard();
    toProofStep();
    ASSERT_TRUE(m_page->proofStep()->recoveryKeyChoice()->isEnabled());
    // Choosing the recovery key hides the username field, so the proof then rests on the key
    // alone.
    click(m_page->proofStep()->recoveryKeyChoice());
    EXPECT_FALSE(m_page->proofStep()->usernameField()->isVisible());
    const QStringList before = snapshot();
    // Differs from the right key in the last letter only.
    typeInto(m_page->proofStep()->recoveryKeyField(), QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUW"));
    submitProof();
    EXPECT_EQ(messageOf(m_page), "The recovery key is not valid.");
    EXPECT_EQ(m_page->currentStep(), SetupWizardModel::ProofStep);

    clearMessages();
    // The same key in lower case and without dashes: it is brought into one form before it is
    // compared, so users need not copy the layout.
    typeInto(m_page->proofStep()->recoveryKeyField(), QStringLiteral("abcdefghjklmnpqrstuv"));
    submitProof();
    ASSERT_EQ(m_page->currentStep(), SetupWizardModel::AdminStep) << messageOf(m_page).toStdString();
    EXPECT_EQ(snapshot(), before) << "checking writes nothing";

    // The key proves the right to set up again but names no account. The new username therefore
    // adds a second administrator, and Ruth's record stays untouched.
    fillAdmin(QStringLiteral("pastor@grace.org"), QStringLiteral("secret1"), QStringLiteral("pastor"));
    // Administrator, donation categories, expense categories and Finish on the funds step.
    for (int i = 0; i < 4; ++i)
        pressMain();
    RecoveryKeyDialog *dialog = waitForRecoveryDialog();
    ASSERT_NE(dialog, nullptr) << messageOf(m_page).toStdString();
    EXPECT_EQ(UserActivityStore(db()).getAllUsers().result().size(), 2);
    EXPECT_EQ(userById(m_ruth.id), m_ruth) << "the existing administrator is left as she was";
    // Finishing makes a fresh key and stores its hash over the old one, so the key that proved the
    // administrator stops working from then on.
    EXPECT_FALSE(RecoveryKey::matches(key, RecoveryKey::storedHash())) << "a new key replaces the old one";
    EXPECT_TRUE(RecoveryKey::matches(dialog->key(), RecoveryKey::storedHash()));
}

TEST_F(SetupOverBooksInUseTest, TheDatabaseRefusesAFinishWithoutProofEvenWhenThePageDidNotAsk)
{
    // The fixture's page was made before the books existed: it asks for no
    // proof. Its finish takes over "ruth" only if the database lets it.
    ASSERT_FALSE(m_page->asksForProof());
    // Holds Ruth's stored password hash, among others, so the comparison after the refusal would
    // show a takeover of her account.
    const QStringList before = snapshot();
    fillOrganization();
    pressMain();
    ASSERT_EQ(m_page->currentStep(), SetupWizardModel::AdminStep);
    // The username is Ruth's but the password is not, so what was typed on the administrator step
    // proves nothing about her account.
    fillAdmin(QStringLiteral("x@grace.org"), QStringLiteral("takeover1"), QStringLiteral("ruth"));
    pressMain();
    pressMain();
    pressMain();
    ASSERT_EQ(m_page->currentStep(), SetupWizardModel::FundsStep);
    // The page sees five valid steps and starts saving; the refusal comes from the stored data
    // while the save runs.
    pressMain();
    ASSERT_TRUE(waitFor([&] { return !m_page->isSaving(); }));
    EXPECT_EQ(messageOf(m_page),
              "This computer already keeps church books. Confirm an administrator's password "
              "or the recovery key to set it up again.");
    // The refusal switches the open page over to the order with proof and jumps to that step, so
    // the user can go on without opening the wizard again.
    EXPECT_EQ(m_page->currentStep(), SetupWizardModel::ProofStep) << "the wizard now asks for it";
    EXPECT_TRUE(m_page->asksForProof());
    // The page asks for the state of the lists in the background after the refusal, so the funds
    // step may become locked only a moment later.
    EXPECT_TRUE(waitFor([&] { return !m_page->listStep(4)->isEnabled(); }))
        << "the wizard learns that the books keep their funds";
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(QFile::exists(SettingsFile::filePath()));
    EXPECT_EQ(m_page->findChild<RecoveryKeyDialog *>(), nullptr);
}

TEST_F(SetupWizardPageTest, EnterPressesTheMainButton)
{
    fillOrganization();
    QLineEdit *city = m_page->organizationStep()->field(QStringLiteral("cityField"));
    city->setFocus();
    // Return is the key on the main keyboard and Enter the one on the number pad. Qt reports them
    // as different keys, so the test uses both.
    QTest::keyClick(city, Qt::Key_Return);
    ASSERT_EQ(m_page->currentStep(), 1) << "Enter in a field continues";

    // Enter checks the step like the button does.
    typeInto(m_page->adminStep()->emailField(), QStringLiteral("pastor@grace"));
    // The password is valid here, so the message can come only from the incomplete e-mail address.
    typeInto(m_page->adminStep()->passwordField(), QStringLiteral("secret1"));
    m_page->adminStep()->passwordField()->setFocus();
    QTest::keyClick(m_page->adminStep()->passwordField(), Qt::Key_Enter);
    EXPECT_EQ(m_page->currentStep(), 1);
    EXPECT_EQ(messageOf(m_page), "Please enter a valid administrator email.");
    typeInto(m_page->adminStep()->emailField(), QStringLiteral("pastor@grace.org"));
    QTest::keyClick(m_page->adminStep()->emailField(), Qt::Key_Return);
    EXPECT_EQ(m_page->currentStep(), 2);

    // A focused button takes Enter itself.
    m_page->backButton()->setFocus();
    // From step 2 the wizard goes back to step 1. Had Enter also reached the main button, it would
    // have moved on or ended up on step 2 again.
    QTest::keyClick(m_page->backButton(), Qt::Key_Return);
    EXPECT_EQ(m_page->currentStep(), 1);
}

TEST_F(SetupWizardPageTest, TheKeyboardStartsInTheShownStepsFirstField)
{
    QLineEdit *name = m_page->organizationStep()->field(QStringLiteral("organizationNameField"));
    // Focus arrives only once the window has become active, which can take a while, hence the
    // longer limit.
    ASSERT_TRUE(waitFor([&] { return name->hasFocus(); }, 5000))
        << "typing on a new installation lands in a field";
    // The keys go to whichever widget has the focus and not to the name field directly; only so
    // does the text in the field prove that the keyboard was really there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Grace"));
    EXPECT_EQ(name->text(), QStringLiteral("Grace"));

    fillOrganization();
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(m_page->currentStep(), 1);
    ASSERT_TRUE(waitFor(
        [&] {
            // The cast gives null when no widget or another kind of widget has the focus, and the
            // round then counts as not ready. Any line edit inside the administrator step is
            // accepted, so the test does not depend on which field comes first.
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return field && m_page->adminStep()->isAncestorOf(field);
        },
        5000))
        << "after Continue the keyboard is in the next step";
}

TEST_F(SetupWizardPageTest, FailureIsReportedAndLeavesTheWizardOnTheLastStep)
{
    // A file where the settings folder should be: the settings cannot be written.
    QDir().mkpath(QFileInfo(SettingsFile::folderPath()).path());
    // Only the parent folder is created above. A plain file then takes the name of the settings
    // folder, so neither the folder nor a settings file inside it can be made.
    QFile blocker(SettingsFile::folderPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    walkToFunds();
    pressMain();
    ASSERT_TRUE(waitFor([&] { return !m_page->isSaving(); }));
    EXPECT_TRUE(messageOf(m_page).startsWith("Setup could not be completed: "))
        << messageOf(m_page).toStdString();
    // The typed values are fine, so there is no earlier step to jump to. The button gets its text
    // back and is enabled, which lets the user try again from here.
    EXPECT_EQ(m_page->currentStep(), 4);
    EXPECT_EQ(m_page->mainButton()->text(), "Finish Setup");
    EXPECT_TRUE(m_page->mainButton()->isEnabled());
    EXPECT_EQ(m_page->findChild<RecoveryKeyDialog *>(), nullptr);
    // The settings come last: the database steps are done and are found
    // again (by username) when the user finishes once more.
    EXPECT_EQ(UserActivityStore(db()).getAllUsers().result().size(), 1);

    // Finishing again needs no proof step: the administrator's own password,
    // still on step 2, proves the account the first attempt saved.
    ASSERT_TRUE(QFile::remove(SettingsFile::folderPath()));
    // The blocking file is gone and nothing is typed again: the values of the first attempt are
    // still in the steps, so one press is enough.
    clearMessages();
    pressMain();
    ASSERT_NE(waitForRecoveryDialog(), nullptr) << messageOf(m_page).toStdString();
    EXPECT_FALSE(m_page->asksForProof());
    // The second finish found the account of the first by its username and updated it, so there is
    // still one user.
    EXPECT_EQ(UserActivityStore(db()).getAllUsers().result().size(), 1);
    EXPECT_TRUE(SettingsFile::read().isTrue(QStringLiteral("setupCompleted")));
}

// The completion entry is written with the administrator and the lists:
// when the log refuses it nothing is stored, the settings file is not
// written, and finishing again starts from scratch.
TEST_F(SetupWizardPageTest, ARefusedCompletionEntryStoresNothingAndLeavesSetupToFinish)
{
    // Makes the database turn down new log entries, so the failure comes from the completion entry
    // and not from the settings file as in the test before.
    refuseLogEntries(db());
    walkToFunds();
    pressMain();
    ASSERT_TRUE(waitFor([&] { return !m_page->isSaving(); }));
    EXPECT_EQ(messageOf(m_page), "Setup could not be completed: " + kLogRefusal);
    EXPECT_EQ(m_page->currentStep(), 4);
    EXPECT_EQ(m_page->findChild<RecoveryKeyDialog *>(), nullptr);
    // The administrator is gone as well, unlike after a failed settings write: the refused entry
    // takes the user and the lists back with it.
    EXPECT_TRUE(UserActivityStore(db()).getAllUsers().result().isEmpty());
    EXPECT_FALSE(SettingsFile::isSetupCompleted());

    acceptLogEntries(db());
    clearMessages();
    pressMain();
    ASSERT_NE(waitForRecoveryDialog(), nullptr) << messageOf(m_page).toStdString();
    // One entry in total: the refused attempt left no trace in the log, and the second finish
    // wrote its own.
    EXPECT_EQ(logEntries().size(), 1);
    EXPECT_TRUE(SettingsFile::read().isTrue(QStringLiteral("setupCompleted")));
}

} // namespace
} // namespace qf::test
