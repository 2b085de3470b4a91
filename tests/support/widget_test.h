#pragma once

// The fixture every widget test builds on: a temporary database behind
// appDatabase(), the program's theme, and small helpers to find, type,
// click and wait for live deliveries the way a user's actions arrive.

#include "data/database/database_provider.h"
#include "data/database/live_query.h"
#include "data/session/current_user_session.h"
#include "support/temp_app_dirs.h"
#include "ui/app/navigation.h"
#include "ui/app/page_navigator.h"
#include "ui/kit/page_message_bar.h"
#include "ui/shell/finance_shell.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qf::test {

class WidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AppTheme::install(*qApp);
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        db().open().waitForFinished();
    }

    void TearDown() override
    {
        // Widgets go first so no live query outlives its database. Dialogs
        // are windows too but die with their parents: only roots go here.
        QList<QPointer<QWidget>> roots;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!widget->parentWidget())
                roots.append(widget);
        for (const QPointer<QWidget> &root : roots)
            delete root.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentUserSession::instance().setCurrentUser(std::nullopt);
        m_database.reset();
    }

    AppDatabase &db() { return m_database->database(); }
    const TempAppDirs &dirs() const { return m_dirs; }

    // Signs in an account of the role, opens the real finance shell in a
    // navigator as the program does, and selects the menu entry: pages are
    // tested where they live, not on their own.
    FinanceShell *openShellAt(const QString &entry, const QString &role = QStringLiteral("Admin"))
    {
        User user;
        user.id = 1;
        user.username = QStringLiteral("treasurer");
        user.fullName = QStringLiteral("Test Treasurer");
        user.role = role;
        user.active = true;
        CurrentUserSession::instance().setCurrentUser(user);
        auto *navigator = new PageNavigator;
        navigator->resize(1440, 900);
        FinanceShell *shell = navigation::createFinanceShell();
        navigator->replaceAll(shell);
        navigator->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator));
        const auto entries = shell->allowedPages();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].label == entry)
                shell->selectEntry(i);
        EXPECT_EQ(shell->selectedLabel(), entry);
        return shell;
    }

    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // Waits for the next delivery of a live query after `before` deliveries.
    static bool waitForDelivery(const LiveQueryBase *query, int before)
    {
        return waitFor([&] { return query->deliveryCount() > before; });
    }

    static QString messageOf(const QWidget *context)
    {
        const PageMessageBar *bar = PageMessageBar::of(context);
        return bar ? bar->currentMessage() : QString();
    }

    template <typename T> static T *child(const QObject *parent, const char *name)
    {
        T *found = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no child named " << name;
        return found;
    }

    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static void typeInto(const QWidget *parent, const char *name, const QString &text)
    {
        typeInto(child<QLineEdit>(parent, name), text);
    }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void click(const QWidget *parent, const char *name)
    {
        click(child<QAbstractButton>(parent, name));
    }

private:
    TempAppDirs m_dirs;
    std::unique_ptr<ScopedAppDatabase> m_database;
};

} // namespace qf::test
