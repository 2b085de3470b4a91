/*
 * Prepares the surroundings a settings page needs and offers helpers to feed and save it. A test
 * usually writes the settings file first, then builds a page, queues paths in the answer list and
 * saves. The chooser shares that list and the filter text with the fixture through pointers, so a
 * test can script a choice and afterwards read what the page asked for.
 */
#pragma once

// The settings page tests' fixture: an administrator signed in, a scripted
// file chooser and a settings file written as given.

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

namespace keys = settings_keys;

// Hands out the next scripted answer; empty means cancelled.
class ScriptedChooser final : public FileChooserService
{
public:
    // Neither pointer is owned. Both must stay valid for as long as the chooser is registered.
    ScriptedChooser(QStringList *answers, QString *filter)
        : m_answers(answers)
        , m_filter(filter)
    {}
    QString chooseImageFile(QWidget *, const QString &, const QString &filter) override
    {
        *m_filter = filter;
        // Each answer is used up when given, so a test queues one per expected call. An exhausted
        // list also counts as cancelled.
        return m_answers->isEmpty() ? QString() : m_answers->takeFirst();
    }

private:
    QStringList *m_answers;
    QString *m_filter;
};

// The marker text keeps a file that cannot be opened distinct from an empty one in comparisons.
inline QByteArray contents(const QString &path)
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
        // The session is set directly, without a login, so the password given above is never
        // checked here.
        CurrentUserSession::instance().setCurrentUser(m_admin);
    }
    void TearDown() override
    {
        AuthWidgetTest::TearDown();
        // Drops the registered chooser before the fixture members it points to are destroyed.
        PlatformServices::instance().clear();
    }

    // The bytes go to disk unaltered, so tests can store wrong types, unknown keys and a chosen
    // key order. An existing file is replaced.
    void writeFile(const QByteArray &json)
    {
        QDir().mkpath(SettingsFile::folderPath());
        QFile file(SettingsFile::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // The format is passed on explicitly, so it does not depend on the suffix in the name.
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
        // Old messages go first, so the text returned belongs to this save.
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

} // namespace qf::test
