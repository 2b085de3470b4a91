/*
 * Runs each test against a real database file in temporary folders, with the program's theme
 * installed. SetUp opens the database and looks up the backups folder; TearDown destroys the
 * windows before it closes the database. The helpers addDonor, addUser and column go through db(),
 * which is valid only while m_database is set. A test that resets it to work on closed files must
 * create it again before it uses them.
 */
#pragma once

#include "data/backups/app_paths.h"
#include "data/database/database_provider.h"
#include "support/temp_app_dirs.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QVariantList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

template <typename T> T await(QFuture<T> future)
{
    // Runs the event loop while waiting, so work that needs this thread can go on. A timeout
    // records a failure, but result() below still blocks, and it rethrows an exception stored in
    // the future.
    EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 20000));
    if constexpr (!std::is_void_v<T>)
        return future.result();
    else
        future.waitForFinished();
}

// A temporary database behind appDatabase(), the documents tree with its
// Backups folder, and the program's theme.
class BackupsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AppTheme::install(*qApp);
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        db().open().waitForFinished();
        m_backups = AppPaths::backupsDirectory();
    }

    void TearDown() override
    {
        // Deleting one window can delete another in the list; the QPointer then turns null, and
        // deleting null does nothing.
        QList<QPointer<QWidget>> roots;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!widget->parentWidget())
                roots.append(widget);
        for (const QPointer<QWidget> &root : roots)
            delete root.data();
        // Objects given to deleteLater() go now, while the database still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_database.reset();
    }

    AppDatabase &db() { return m_database->database(); }
    QString livePath() const { return m_dirs.internalDir() + QStringLiteral("/quillmoor_finance.sqlite"); }
    QString pendingPath() const
    {
        return m_dirs.internalDir() + QStringLiteral("/quillmoor_finance_pending_restore.sqlite");
    }

    void addDonor(const QString &first)
    {
        await(db().customStatement(
            QStringLiteral("INSERT INTO donors (first_name, last_name, created_at) VALUES (?, 'Test', 0)"),
            {first}));
    }
    void addUser(const QString &username, const QString &password)
    {
        await(db().customStatement(
            QStringLiteral("INSERT INTO users (full_name, username, password, role, active, created_at) "
                           "VALUES (?, ?, ?, 'Admin', 1, 0)"),
            {username.toUpper(), username, password}));
    }
    QStringList column(const QString &sql)
    {
        QStringList values;
        for (const QVariantList &row : await(db().customSelect(sql)))
            values << row.value(0).toString();
        return values;
    }

    TempAppDirs m_dirs;
    std::unique_ptr<ScopedAppDatabase> m_database;
    QString m_backups;
};

} // namespace qf::test
