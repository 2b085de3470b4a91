#pragma once

#include "data/database/database_provider.h"
#include "data/security/password_hasher.h"
#include "data/session/current_user_session.h"
#include "data/settings/installation_settings.h"
#include "data/stores/user_activity_store.h"
#include "support/widget_test.h"
#include "ui/app/app_roots.h"
#include "ui/app/page_navigator.h"
#include "ui/kit/app_toast.h"
#include "ui/kit/manual_scheduler.h"
#include "ui/kit/page_message_bar.h"
#include "ui/theme/app_theme.h"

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

// The shared widget fixture without an installation file, with a shown
// navigator to host the page under test, users and the activity log.
class AuthWidgetTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // No installation file: nobody is seeded unless a test adds users.
        // Set before the database opens, which is when seeding happens.
        setInstallationSettingsPathOverride(dirs().root() + QStringLiteral("/no-installation.json"));
        WidgetTest::SetUp();
        m_navigator = new PageNavigator;
        m_navigator->resize(1280, 860);
        m_navigator->show();
    }

    void TearDown() override
    {
        QApplication::closeAllWindows();
        WidgetTest::TearDown();
        PageNavigator::setRootReplacer({});
        setInstallationSettingsPathOverride({});
    }

    PageNavigator *navigator() const { return m_navigator; }

    // Shows page in the program's own root, which swaps its content the way
    // a started program does (no navigator), in an active window.
    QuillmoorFinanceApp *showInProgramRoot(QWidget *page)
    {
        auto *root = new QuillmoorFinanceApp;
        PageNavigator::setRootReplacer([](const QWidget *from, QWidget *next) {
            QuillmoorFinanceApp *holder = QuillmoorFinanceApp::of(from);
            if (holder)
                holder->replaceContent(next);
            return holder != nullptr;
        });
        root->resize(1440, 900);
        root->replaceContent(page);
        root->show();
        root->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(root));
        // The start page it opened with goes now, as it would long before a sign-in.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return root;
    }

    // A key pressed where the keyboard is: the focused control, or the
    // window when nothing has the focus.
    static void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, key, modifiers);
    }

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
        form.fullName = fullName.isEmpty() ? username + QStringLiteral(" Person") : fullName;
        form.username = username;
        form.email = email;
        form.password = stored;
        form.role = role;
        form.active = active;
        const RowId id = UserActivityStore(db()).insertUser(form).result();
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
        const AppToast *toast = AppToast::current(context);
        return toast ? toast->message() : QString();
    }

    static std::optional<AppToastType> toastType(const QWidget *context)
    {
        const AppToast *toast = AppToast::current(context);
        return toast ? std::optional(toast->type()) : std::nullopt;
    }

    // Lets the message bar show its next message at once.
    void clearMessages() { m_time.advance(PageMessageBar::kLifetimeMs); }

private:
    ManualScheduler m_time;
    PageNavigator *m_navigator = nullptr;
};

} // namespace qf::test
