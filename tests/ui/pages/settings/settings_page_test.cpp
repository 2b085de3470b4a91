#include "ui/pages/auth/auth_widget_fixture.h"

#include "base/platform/platform_services.h"
#include "data/security/password_hasher.h"
#include "data/security/recovery_key.h"
#include "data/settings/settings_file.h"
#include "support/file_size_limit.h"
#include "support/log_refusal.h"
#include "ui/app/navigation.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/password_field.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/recovery_key_dialog.h"
#include "ui/pages/auth/forgot_password_dialog.h"
#include "ui/pages/auth/login_page.h"
#include "ui/pages/settings/settings_page.h"
#include "ui/pages/settings/settings_page_model.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace qf::test {
namespace {

namespace keys = settings_keys;

// Hands out the next scripted answer; empty means cancelled.
class ScriptedChooser final : public FileChooserService
{
public:
    ScriptedChooser(QStringList *answers, QString *filter)
        : m_answers(answers)
        , m_filter(filter)
    {}
    QString chooseImageFile(QWidget *, const QString &, const QString &filter) override
    {
        *m_filter = filter;
        return m_answers->isEmpty() ? QString() : m_answers->takeFirst();
    }

private:
    QStringList *m_answers;
    QString *m_filter;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class SettingsPageTest : public AuthWidgetTest
{
protected:
    void SetUp() override
    {
        AuthWidgetTest::SetUp();
        PlatformServices::instance().registerFileChooser(
            std::make_unique<ScriptedChooser>(&m_answers, &m_filter));
        m_admin = addUser(QStringLiteral("admin"), QStringLiteral("x"), QStringLiteral("Admin"));
        CurrentUserSession::instance().setCurrentUser(m_admin);
    }
    void TearDown() override
    {
        AuthWidgetTest::TearDown();
        PlatformServices::instance().clear();
    }

    void writeFile(const QByteArray &json)
    {
        QDir().mkpath(SettingsFile::folderPath());
        QFile file(SettingsFile::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    QString image(const QString &name, QSize size, const char *format)
    {
        const QString path = dirs().root() + QLatin1Char('/') + name;
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    QString saveAndMessage(SettingsPage *page)
    {
        clearMessages();
        page->saveSettings();
        // The file is written at once; the button comes back once its entry is recorded.
        EXPECT_TRUE(waitFor([&] { return page->saveButton()->isEnabled(); }));
        return messageOf(page);
    }

    QStringList m_answers;
    QString m_filter; // the last filter the chooser was given
    User m_admin;
};

TEST_F(SettingsPageTest, WrongTypedValuesShowAsTextAndMissingOnesAsDefaults)
{
    writeFile(R"({"organizationName": "  Grace Church ", "zipCode": 90001, "phone": null,
                 "city": {"a": 1}, "currencySymbol": "CHF", "setupCompleted": true})");
    const SettingsValues values = SettingsPageModel::load(SettingsFile::read());
    EXPECT_EQ(values.organization.organizationName, "  Grace Church ") << "shown untrimmed";
    EXPECT_EQ(values.organization.zipCode, "90001");
    EXPECT_EQ(values.organization.phone, "");
    EXPECT_EQ(values.organization.city, "") << "an object counts as missing";
    EXPECT_EQ(values.organization.country, "United States");
    EXPECT_EQ(values.receiptFooter, "Thank you for your generous contribution.");
    EXPECT_EQ(values.currencySymbol, "CHF");
    EXPECT_FALSE(values.logoPath.has_value());
}

TEST_F(SettingsPageTest, EveryTextOfTheTableShowsAndSavesUnderItsOwnKey)
{
    // Each key holds a value of its own, so a field read from or written to
    // another key's place shows up here.
    const QList<SettingsTextField> &fields = SettingsPageModel::textFields();
    QJsonObject file;
    for (const SettingsTextField &field : fields)
        file.insert(QLatin1String(field.key), QStringLiteral("v-") + QLatin1String(field.key));
    writeFile(QJsonDocument(file).toJson());
    auto *page = show(new SettingsPage);
    EXPECT_EQ(page->field(QLatin1String(keys::city))->text(), "v-city");
    EXPECT_EQ(page->disclaimerEdit()->toPlainText(), "v-statementDisclaimer");
    EXPECT_EQ(page->dateFormatDropdown()->value().toString(), "v-dateFormat") << "kept though not offered";
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("Grace Chapel"));
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    const OrganizationSettings saved = SettingsFile::read();
    for (const SettingsTextField &field : fields) {
        const QString key = QLatin1String(field.key);
        const QString expected = field.key == QLatin1String(keys::organizationName)
                                     ? QStringLiteral("Grace Chapel")
                                     : QStringLiteral("v-") + key;
        EXPECT_EQ(saved.shownText(key).value_or(QString()), expected) << key.toStdString();
    }
}

TEST_F(SettingsPageTest, SaveKeepsUnknownKeysOrderAndSetupCompleted)
{
    writeFile(R"({"zzCustom": "keep me", "organizationName": "Old", "setupCompleted": true,
                 "currencySymbol": "CHF", "setupCompletedAt": "2025-01-01T10:00:00.000"})");
    auto *page = show(new SettingsPage);
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("  Grace Church  "));
    page->field(QLatin1String(keys::zipCode))->setText(QStringLiteral(" 90001 "));
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");

    const OrganizationSettings saved = SettingsFile::read();
    const QStringList keysInFile = saved.keys();
    EXPECT_EQ(keysInFile.mid(0, 3), (QStringList{"zzCustom", "organizationName", "setupCompleted"}));
    EXPECT_EQ(saved.text(QStringLiteral("zzCustom")), "keep me");
    EXPECT_TRUE(saved.isTrue(QLatin1String(keys::setupCompleted)));
    EXPECT_EQ(saved.text(QLatin1String(keys::setupCompletedAt)), "2025-01-01T10:00:00.000");
    EXPECT_EQ(saved.text(QLatin1String(keys::organizationName)), "Grace Church");
    EXPECT_EQ(saved.text(QLatin1String(keys::currencySymbol)), "CHF") << "an unlisted value is kept as held";
    EXPECT_EQ(saved.text(QLatin1String(keys::receiptFooter)), "Thank you for your generous contribution.");
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_EQ(logEntries().first(), "Update Settings|Organization: Grace Church|Settings|admin Person");
}

TEST_F(SettingsPageTest, BlankOrganizationNameIsRefused)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QByteArray before = [] {
        QFile file(SettingsFile::filePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    auto *page = show(new SettingsPage);
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("   "));
    EXPECT_EQ(saveAndMessage(page), "Organization Name is required.");
    QFile file(SettingsFile::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(SettingsFile::isSetupCompleted());
}

TEST_F(SettingsPageTest, LogoChecksAndCopyOnSave)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QString text = dirs().root() + QStringLiteral("/notes.png");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image at all");
    }
    const QString huge = image(QStringLiteral("huge.png"), QSize(6001, 2), "PNG");
    const QString good = image(QStringLiteral("logo.jpg"), QSize(300, 200), "JPEG");
    auto *page = show(new SettingsPage);

    m_answers = {QString()}; // cancelled
    page->pickLogo();
    EXPECT_FALSE(page->shownLogoPath().has_value());
    for (const QString &refused : {text, huge}) {
        clearMessages();
        m_answers = {refused};
        page->pickLogo();
        EXPECT_EQ(messageOf(page), "This file is not an image the program can use.");
        EXPECT_FALSE(page->shownLogoPath().has_value());
    }

    clearMessages();
    m_answers = {good};
    page->pickLogo();
    EXPECT_EQ(messageOf(page), "Logo selected. Remember to save settings.");
    const QString copy = QDir(SettingsFile::folderPath()).filePath(QStringLiteral("church_logo.jpg"));
    EXPECT_FALSE(QFile::exists(copy)) << "nothing is copied before Save";
    EXPECT_FALSE(SettingsFile::read().shownText(QLatin1String(keys::logoPath)).has_value());

    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::logoPath)), copy);

    // Choosing the current logo again keeps it as it is.
    clearMessages();
    m_answers = {copy};
    page->pickLogo();
    EXPECT_EQ(page->shownLogoPath(), copy);
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::logoPath)), copy);
}

TEST_F(SettingsPageTest, AFullDiskSaysTheSettingsWereNotSavedAndKeepsThem)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QByteArray saved = contents(SettingsFile::filePath());
    auto *page = show(new SettingsPage);
    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("Grace Chapel"));

    const QString message = inChildWithFileSizeLimit(64, [&] { return saveAndMessage(page); });
    EXPECT_EQ(message, QStringLiteral("Settings could not be saved: Could not write %1: File too large")
                           .arg(SettingsFile::filePath()));
    EXPECT_EQ(contents(SettingsFile::filePath()), saved);
    EXPECT_TRUE(SettingsFile::isSetupCompleted()) << "the next start must not open the wizard";
}

// The logo the saved settings name keeps its image until settings naming the
// new one are on the disk: a save that fails half-way (here the disk takes
// the small logo, then refuses the settings) leaves the old logo in place,
// whether the new copy would go to the same name or to another.
class SettingsPageLogoTest : public SettingsPageTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(SettingsPageLogoTest, AFailedSaveKeepsTheLogoTheSavedSettingsName)
{
    const QString oldLogo = image(QStringLiteral("old.png"), QSize(2, 2), "PNG");
    QImage green(2, 2, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString newPng = dirs().root() + QStringLiteral("/new.png");
    ASSERT_TRUE(green.save(newPng, "PNG"));
    const qint64 limit = QFileInfo(newPng).size() + 32;
    ASSERT_LT(limit, 400) << "the logo must fit under the limit and the settings must not";

    QDir().mkpath(SettingsFile::folderPath());
    const QString savedLogo = QDir(SettingsFile::folderPath()).filePath(QLatin1String(GetParam()));
    ASSERT_TRUE(QFile::copy(oldLogo, savedLogo));
    writeFile(QStringLiteral(R"({"organizationName": "Grace", "logoPath": "%1"})").arg(savedLogo).toUtf8());
    const QByteArray savedSettings = contents(SettingsFile::filePath());
    auto *page = show(new SettingsPage);
    m_answers = {newPng};
    page->pickLogo();
    ASSERT_EQ(page->shownLogoPath(), newPng);

    const QString message = inChildWithFileSizeLimit(limit, [&] { return saveAndMessage(page); });
    EXPECT_EQ(message, QStringLiteral("Settings could not be saved: Could not write %1: File too large")
                           .arg(SettingsFile::filePath()));
    EXPECT_EQ(contents(SettingsFile::filePath()), savedSettings);
    EXPECT_EQ(contents(savedLogo), contents(oldLogo));
    const QStringList parts =
        QDir(SettingsFile::folderPath()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(parts.isEmpty()) << parts.join(' ').toStdString();

    // Saved for real, the new image takes its name.
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    const QString copy = QDir(SettingsFile::folderPath()).filePath(QStringLiteral("church_logo.png"));
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::logoPath)), copy);
    EXPECT_EQ(contents(copy), contents(newPng));
}

INSTANTIATE_TEST_SUITE_P(SavedLogo, SettingsPageLogoTest,
                         ::testing::Values("church_logo.png", "church_logo.jpg"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return QString::fromLatin1(info.param).remove(QLatin1Char('.')).toStdString();
                         });

// The chooser offers exactly the formats the page then accepts: WebP only
// where this Qt has a reader for it, and every offered extension is taken.
TEST_F(SettingsPageTest, TheChooserOffersOnlyImagesThePageAccepts)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    auto *page = show(new SettingsPage);
    m_answers = {QString()};
    page->pickLogo();
    ASSERT_TRUE(m_filter.startsWith(QStringLiteral("Images (")) && m_filter.endsWith(QLatin1Char(')')))
        << m_filter.toStdString();
    const QStringList patterns = m_filter.mid(8).chopped(1).split(QLatin1Char(' '));
    EXPECT_EQ(patterns.contains(QStringLiteral("*.webp")),
              QImageReader::supportedImageFormats().contains("webp"));
    for (const char *pattern : {"*.png", "*.jpg", "*.jpeg"})
        EXPECT_TRUE(patterns.contains(QLatin1String(pattern))) << pattern;

    // A one-pixel GIF, for systems whose Qt reads GIF but cannot write it.
    static const QByteArray gif =
        QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    for (const QString &pattern : patterns) {
        SCOPED_TRACE(pattern.toStdString());
        const QString suffix = pattern.mid(2);
        const QString path = dirs().root() + QStringLiteral("/offered.") + suffix;
        if (suffix == QLatin1String("gif")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(gif);
        } else {
            ASSERT_TRUE(QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
                << "no way to make a sample here";
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(path));
        }
        clearMessages();
        m_answers = {path};
        page->pickLogo();
        EXPECT_EQ(messageOf(page), "Logo selected. Remember to save settings.");
        EXPECT_EQ(page->shownLogoPath(), path);
    }
}

TEST_F(SettingsPageTest, NewRecoveryKeyReplacesTheOldOneAndOnlyItsHashIsStored)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
    const QString oldKey = QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV");
    RecoveryKey::store(oldKey);
    auto *page = show(new SettingsPage);
    ASSERT_NE(page->recoveryKeyButton(), nullptr);

    QTimer::singleShot(50, [] {
        if (auto *question = qobject_cast<QuestionDialog *>(QApplication::activeModalWidget()))
            question->accept();
    });
    page->createRecoveryKey();
    RecoveryKeyDialog *dialog = nullptr;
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
    EXPECT_FALSE(content.contains(RecoveryKey::normalized(newKey).toUtf8()));
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 1; }));
    EXPECT_FALSE(logEntries().first().contains(newKey));
    EXPECT_TRUE(logEntries().first().startsWith(QStringLiteral("Create Recovery Key|")));
    dialog->savedCheck()->setChecked(true);
    dialog->accept();

    // Signed out, the reset dialog takes the new key and refuses the old one.
    CurrentUserSession::instance().setCurrentUser(std::nullopt);
    const User alice = addUser(QStringLiteral("alice"), PasswordHasher::hash(QStringLiteral("before1")),
                               QStringLiteral("Treasurer"), true, QStringLiteral("alice@church.org"));
    auto *login = show(navigation::createLoginPage());
    for (const QString &key : {oldKey, newKey}) {
        SCOPED_TRACE(key.toStdString());
        QPointer<ForgotPasswordDialog> reset = new ForgotPasswordDialog(login);
        reset->show();
        typeInto(reset->usernameField(), QStringLiteral("alice"));
        typeInto(reset->emailField(), QStringLiteral("alice@church.org"));
        typeInto(reset->recoveryKeyField(), key);
        typeInto(reset->newPasswordField(), QStringLiteral("fresh-pass"));
        typeInto(reset->confirmPasswordField(), QStringLiteral("fresh-pass"));
        click(reset->updateButton());
        ASSERT_TRUE(waitFor([&] { return reset.isNull() || !reset->isUpdating(); }));
        const bool resetDone =
            PasswordHasher::verify(QStringLiteral("fresh-pass"), userById(alice.id)->password).matched;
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
    refuseLogEntries(db());

    page->field(QLatin1String(keys::organizationName))->setText(QStringLiteral("Grace Chapel"));
    EXPECT_EQ(saveAndMessage(page),
              "Settings saved successfully, but its activity log entry failed: " + kLogRefusal);
    EXPECT_EQ(SettingsFile::read().text(QLatin1String(keys::organizationName)), "Grace Chapel");
    if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty())
        page->window()->grab().save(dir + QStringLiteral("/settings_saved_entry_refused.png"));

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
    EXPECT_FALSE(RecoveryKey::matches(oldKey, RecoveryKey::storedHash()));
    // The key is shown as soon as it is stored; its entry's outcome follows.
    EXPECT_TRUE(waitFor([&] {
        return messageOf(page) ==
               "A new recovery key was created, but its activity log entry failed: " + kLogRefusal;
    })) << messageOf(page).toStdString();
    EXPECT_TRUE(page->recoveryKeyButton()->isEnabled());
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(SettingsPageTest, ANewKeyIsShownEvenWhenThePageWasLeftWhileItWasStored)
{
    writeFile(R"({"organizationName": "Grace", "setupCompleted": true})");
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
    delete page; // another page was opened while the key was hashed
    RecoveryKeyDialog *dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = window.findChild<RecoveryKeyDialog *>()) != nullptr; }))
        << "the old key no longer works, so the new one must be seen";
    EXPECT_TRUE(RecoveryKey::matches(dialog->key(), RecoveryKey::storedHash()));
}

TEST_F(SettingsPageTest, RecoveryKeySectionIsForAdministratorsOnly)
{
    User treasurer = m_admin;
    treasurer.role = QStringLiteral("Treasurer");
    CurrentUserSession::instance().setCurrentUser(treasurer);
    auto *page = show(new SettingsPage);
    EXPECT_EQ(page->recoveryKeyButton(), nullptr);
}

TEST_F(SettingsPageTest, MailingAddressCheckboxReadsOlderFilesAsOnAndSavesTheChoice)
{
    writeFile(R"({"organizationName": "Grace Church", "setupCompleted": true})");
    auto *page = show(new SettingsPage);
    QCheckBox *box = page->mailingAddressBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->setChecked(false);
    EXPECT_EQ(saveAndMessage(page), "Settings saved successfully.");
    EXPECT_EQ(SettingsFile::read().rawValue(QLatin1String(keys::printMailingAddress)),
              std::optional<QVariant>(QVariant(false)));
    EXPECT_FALSE(show(new SettingsPage)->mailingAddressBox()->isChecked());
}

} // namespace
} // namespace qf::test
