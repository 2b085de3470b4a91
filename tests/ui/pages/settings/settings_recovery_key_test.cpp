// The settings page's new recovery key: made, stored as a hash, shown once.
#include "ui/pages/settings/settings_page_fixture.h"

namespace qf::test {
namespace {

TEST_F(SettingsPageTest, NewRecoveryKeyReplacesTheOldOneAndOnlyItsHashIsStored)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QString oldKey = QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV");
    RecoveryKey::store(oldKey);
    auto *page = show(new SettingsPage);
    ASSERT_NE(page->recoveryKeyButton(), nullptr);

    // The confirmation question is a modal dialog opened by createRecoveryKey, so its acceptance
    // is scheduled beforehand. The cast leaves any other modal window alone.
    QTimer::singleShot(50, [] {
        if (auto *question = qobject_cast<QuestionDialog *>(QApplication::activeModalWidget()))
            question->accept();
    });
    page->createRecoveryKey();
    RecoveryKeyDialog *dialog = nullptr;
    // The dialog opens once the key is stored, which happens after the call has returned, so the
    // page's children are searched until it appears.
    ASSERT_TRUE(waitFor([&] { return (dialog = page->findChild<RecoveryKeyDialog *>()) != nullptr; }));
    const QString newKey = dialog->key();
    EXPECT_NE(newKey, oldKey);
    const QString stored = RecoveryKey::storedHash();
    EXPECT_TRUE(RecoveryKey::matches(newKey, stored));
    EXPECT_FALSE(RecoveryKey::matches(oldKey, stored));
    QFile file(SettingsFile::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains(newKey.toUtf8()));
    // The key is looked for in its normalized form as well as in the form shown, since either one
    // in the file would give it away.
    EXPECT_FALSE(content.contains(RecoveryKey::normalized(newKey).toUtf8()));
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    // The log must record that a key was made without containing the key itself.
    EXPECT_FALSE(logEntries().first().contains(newKey));
    EXPECT_TRUE(logEntries().first().startsWith(QStringLiteral("Create Recovery Key|")));
    dialog->savedCheck()->setChecked(true);
    dialog->accept();

    // Signed out, the reset dialog takes the new key and refuses the old one.
    CurrentUserSession::instance().setCurrentUser(std::nullopt);
    // The account starts with another password, so "fresh-pass" can match only after a successful
    // reset.
    const User alice = addUser(QStringLiteral("alice"), PasswordHasher::hash(QStringLiteral("before1")),
                               QStringLiteral("Treasurer"), true, QStringLiteral("alice@church.org"));
    auto *login = show(navigation::createLoginPage());
    // The old key has to be tried first. Once the new key has set the password, the check for the
    // old one would find "fresh-pass" in place and could not show a refusal.
    for (const QString &key : {oldKey, newKey}) {
        SCOPED_TRACE(key.toStdString());
        // The dialog may be gone once the reset is done, so a QPointer tracks it. A null pointer
        // then counts as finished, and deleting it does nothing.
        QPointer<ForgotPasswordDialog> reset = new ForgotPasswordDialog(login);
        reset->show();
        typeInto(reset->usernameField(), QStringLiteral("alice"));
        typeInto(reset->emailField(), QStringLiteral("alice@church.org"));
        typeInto(reset->recoveryKeyField(), key);
        typeInto(reset->newPasswordField(), QStringLiteral("fresh-pass"));
        typeInto(reset->confirmPasswordField(), QStringLiteral("fresh-pass"));
        click(reset->updateButton());
        ASSERT_TRUE(waitFor([&] { return reset.isNull() || !reset->isUpdating(); }));
        // The user is read again by id, because the local copy still holds the hash from before
        // the reset.
        const bool resetDone =
            PasswordHasher::verify(QStringLiteral("fresh-pass"), userById(alice.id)->password).matched;
        // Covers both directions: the old key must leave the password alone and the new key must
        // change it.
        EXPECT_EQ(resetDone, key == newKey);
        delete reset;
    }
}

// The settings file and the recovery key are written before their entries:
// when the log refuses an entry the change stands, and the page says both.
TEST_F(SettingsPageTest, WhatIsWrittenStandsWhenItsEntryIsRefusedAndThePageSaysSo)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QString oldKey = QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV");
    RecoveryKey::store(oldKey);
    auto *page = show(new SettingsPage);
    // Refusal starts after the old key is stored and the page is built, so what follows fails at
    // the log entry alone.
    refuseLogEntries(db());

    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("Grace Chapel"));
    EXPECT_EQ(saveAndMessage(page),
              "Settings saved successfully, but its activity log entry failed: " + kLogRefusal);
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::organizationName)), "Grace Chapel");
    // Saves a picture of the window when the environment variable names a folder. The checks do
    // not depend on it.
    if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty())
        page->window()->grab().save(dir + QStringLiteral("/settings_saved_entry_refused.png"));

    // Removes the message of the save above, so that the one awaited below can only come from the
    // key.
    clearMessages();
    QTimer::singleShot(50, [] {
        if (auto *question = qobject_cast<QuestionDialog *>(QApplication::activeModalWidget()))
            question->accept();
    });
    page->createRecoveryKey();
    RecoveryKeyDialog *dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = page->findChild<RecoveryKeyDialog *>()) != nullptr; }))
        << "the stored key is shown: the old one no longer works";
    EXPECT_TRUE(RecoveryKey::matches(dialog->key(), RecoveryKey::storedHash()));
    // The old key stops matching even though the log entry failed, which is why the new one has to
    // be shown regardless.
    EXPECT_FALSE(RecoveryKey::matches(oldKey, RecoveryKey::storedHash()));
    // The key is shown as soon as it is stored; its entry's outcome follows.
    EXPECT_TRUE(waitFor([&] {
        return messageOf(page) ==
               "A new recovery key was created, but its activity log entry failed: " + kLogRefusal;
    })) << messageOf(page).toStdString();
    // A refused entry must not leave the button disabled, or no further key could be made from
    // this page.
    EXPECT_TRUE(page->recoveryKeyButton()->isEnabled());
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(SettingsPageTest, ANewKeyIsShownEvenWhenThePageWasLeftWhileItWasStored)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    // The page gets a parent window that outlives it, so there is still somewhere for the dialog
    // to open once the page is deleted.
    QWidget window;
    auto *page = new SettingsPage(&window);
    window.resize(1440, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(50, [] {
        if (auto *question = qobject_cast<QuestionDialog *>(QApplication::activeModalWidget()))
            question->accept();
    });
    page->createRecoveryKey();
    // The call has returned with the question accepted, but the result is still to be delivered
    // through the event loop. Deleting the page here means that it arrives without one.
    delete page; // another page was opened while the key was hashed
    RecoveryKeyDialog *dialog = nullptr;
    // The search starts at the window, since the dialog cannot be a child of the deleted page.
    ASSERT_TRUE(waitFor([&] { return (dialog = window.findChild<RecoveryKeyDialog *>()) != nullptr; }))
        << "the old key no longer works, so the new one must be seen";
    EXPECT_TRUE(RecoveryKey::matches(dialog->key(), RecoveryKey::storedHash()));
}

TEST_F(SettingsPageTest, RecoveryKeySectionIsForAdministratorsOnly)
{
    // Copying the administrator and changing the role alone shows that the role decides, not the
    // user's name or id.
    User treasurer = m_admin;
    treasurer.role = QStringLiteral("Treasurer");
    CurrentUserSession::instance().setCurrentUser(treasurer);
    auto *page = show(new SettingsPage);
    // The session is switched before the page is built. For this role the button does not exist at
    // all, rather than being hidden or disabled.
    EXPECT_EQ(page->recoveryKeyButton(), nullptr);
}

} // namespace
} // namespace qf::test
