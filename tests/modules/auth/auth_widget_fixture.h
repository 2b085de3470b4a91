/*
 * Gives a widget test a database, a signed-out session and a window, and removes them again
 * afterwards. A test seeds accounts through addUser, hands its page to show, drives it with
 * typeInto and click, and then reads the outcome from the stored log, the toast or the message
 * bar. The database helpers wait for their results, so a row is stored by the time the helper
 * returns. They go through db(), which may be used only between SetUp and TearDown. Toasts and
 * message bars are found from a context widget, which must still be alive at that moment.
 */
#pragma once

#include "core/security/password_hasher.h"
#include "core/session/current_user_session.h"
#include "core/theme/app_theme.h"
#include "database/database_provider.h"
#include "database/installation_settings.h"
#include "database/stores/user_activity_store.h"
#include "main/page_navigator.h"
#include "shared/manual_scheduler.h"
#include "shared/widgets/app_toast.h"
#include "shared/widgets/page_message_bar.h"
#include "support/temp_app_dirs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace qf::test {

// A temporary data folder behind appDatabase() and the settings file, the
// program's theme, and a shown navigator to host the page under test.
class AuthWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AppTheme::install(*qApp);
        // No installation file: nobody is seeded unless a test adds users.
        setInstallationSettingsPathOverride(m_dirs.root() + QStringLiteral("/no-installation.json"));
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        // Opening is asynchronous. Waiting here means the first query of a page does not race with
        // it.
        db().open().waitForFinished();
        // The navigator has no parent, so TearDown finds it among the root windows and deletes it
        // there.
        m_navigator = new PageNavigator;
        m_navigator->resize(1280, 860);
        m_navigator->show();
    }

    void TearDown() override
    {
        // Widgets go first so nothing outlives its database.
        QApplication::closeAllWindows();
        // Dialogs are windows too but die with their parents: only roots are deleted here.
        QList<QPointer<QWidget>> roots;
        // The roots are collected before the first delete, because deleting a window changes the
        // list being walked.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->parentWidget())
                roots.append(widget);
        }
        // Deleting one root may take another with it. Its QPointer is then null, and deleting null
        // does nothing.
        for (const QPointer<QWidget> &root : roots)
            delete root.data();
        // No event loop runs here, so objects waiting on deleteLater are destroyed by hand while
        // the database still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The session is a singleton, and a user left signed in would carry over into the next
        // test.
        CurrentUserSession::instance().setCurrentUser(std::nullopt);
        m_database.reset();
        setInstallationSettingsPathOverride({});
    }

    AppDatabase &db() { return m_database->database(); }
    PageNavigator *navigator() const { return m_navigator; }
    const TempAppDirs &dirs() const { return m_dirs; }

    template <typename Page> Page *show(Page *page)
    {
        m_navigator->replaceAll(page);
        return page;
    }

    // Inserts a user whose stored password is `stored` exactly (a hash or an
    // older clear value).
    User addUser(const QString &username, const QString &stored,
                 const QString &role = QStringLiteral("Admin"), bool active = true,
                 const std::optional<QString> &email = std::nullopt, const QString &fullName = {})
    {
        UsersCompanion form;
        // Without a full name, the user name "ruth" gives "ruth Person".
        form.fullName = fullName.isEmpty() ? username + QStringLiteral(" Person") : fullName;
        form.username = username;
        form.email = email;
        form.password = stored;
        form.role = role;
        form.active = active;
        const RowId id = UserActivityStore(db()).insertUser(form).result();
        // The row is read back so the test gets the stored user with its id. value() throws if the
        // row is missing.
        return userById(id).value();
    }

    std::optional<User> userById(RowId id)
    {
        for (const User &user : UserActivityStore(db()).getAllUsers().result()) {
            if (user.id == id)
                return user;
        }
        return std::nullopt;
    }

    // "action|details|module|user name" of every activity-log entry, oldest first.
    QStringList logEntries()
    {
        QStringList entries;
        // An entry without a user name keeps its last bar, as in "action|details|module|".
        const auto rows =
            db().customSelect(QStringLiteral("SELECT action, details, module, COALESCE(user_name, "
                                             "'') FROM activity_logs ORDER BY id"))
                .result();
        for (const QVariantList &row : rows) {
            QStringList parts;
            for (const QVariant &value : row)
                parts.append(value.toString());
            entries.append(parts.join(QLatin1Char('|')));
        }
        return entries;
    }

    static QString toastText(const QWidget *context)
    {
        // Empty text can also mean that there is no toast. toastType tells the two apart by
        // returning nullopt.
        const AppToast *toast = AppToast::current(context);
        return toast ? toast->message() : QString();
    }

    static std::optional<AppToastType> toastType(const QWidget *context)
    {
        const AppToast *toast = AppToast::current(context);
        return toast ? std::optional(toast->type()) : std::nullopt;
    }

    static QString messageOf(const QWidget *context)
    {
        const PageMessageBar *bar = PageMessageBar::of(context);
        return bar ? bar->currentMessage() : QString();
    }

    // Lets the message bar show its next message at once.
    void clearMessages() { m_time.advance(PageMessageBar::kLifetimeMs); }

    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
    {
        // Events are processed while polling, so queries and signals can finish. False means the
        // time ran out.
        return QTest::qWaitFor(condition, timeoutMs);
    }

    template <typename T> static T *child(const QWidget *parent, const char *name)
    {
        // The search covers all descendants. A missing name fails the test but still returns null
        // to the caller.
        T *found = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no child named " << name;
        return found;
    }

    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

private:
    // Declared before the database, so the folder is destroyed after it.
    TempAppDirs m_dirs;
    ManualScheduler m_time;
    std::unique_ptr<ScopedAppDatabase> m_database;
    PageNavigator *m_navigator = nullptr;
};

} // namespace qf::test
