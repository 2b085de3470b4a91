/*
 * Gives donor widgets an opened database and lets a test work them by object name. Rows are stored
 * through addDonor and addDonation, which wait for the insert and return the new id. The test then
 * uses typeInto and click, which both look up their target through child, and compares the log
 * entries or the message bar. The program's theme is installed before a test can create a widget,
 * and the database is closed after the last one is gone.
 */
#pragma once

#include "core/theme/app_theme.h"
#include "database/database_provider.h"
#include "shared/widgets/page_message_bar.h"
#include "support/temp_app_dirs.h"

#include "database/stores/donation_store.h"
#include "database/stores/donor_store.h"
#include "donor_rows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

// A temporary database behind appDatabase() and the program's theme, for
// tests that drive the real donor widgets offscreen.
class DonorsWidgetTest : public testing::Test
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
        // Widgets go first so no live query outlives its database.
        QList<QPointer<QWidget>> roots;
        // Child windows are skipped because their parents delete them. The rest are held in
        // QPointers in case one root's deletion removes another.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!widget->parentWidget())
                roots.append(widget);
        for (const QPointer<QWidget> &root : roots)
            delete root.data();
        m_database.reset();
    }

    AppDatabase &db() { return m_database->database(); }

    RowId addDonor(const QString &first, const QString &last, const QString &email = {},
                   const QString &envelope = {})
    {
        DonorsCompanion form;
        form.firstName = first;
        form.lastName = last;
        // Empty email and envelope arguments leave those fields unset, so a test can store a donor
        // without them.
        if (!email.isEmpty())
            form.email = OptionalText(email);
        if (!envelope.isEmpty())
            form.envelopeNumber = OptionalText(envelope);
        return DonorStore(db()).insertDonor(form).result();
    }

    // The full date and time is taken as given, so a test can order several gifts within one day.
    RowId addDonation(RowId donorId, double amount, const QDateTime &date, const QString &fund = "General")
    {
        DonationsCompanion form;
        form.donorId = donorId;
        form.amount = amount;
        form.donationDate = date;
        form.fund = fund;
        return DonationStore(db()).insertDonation(form).result();
    }

    // "action|details|module" of every activity-log entry, oldest first.
    QStringList logEntries()
    {
        QStringList entries;
        const auto rows =
            db().customSelect(QStringLiteral("SELECT action, details, module FROM activity_logs ORDER BY id"))
                .result();
        // The three columns are joined with bars. A NULL column becomes empty text, as in
        // "action||module".
        for (const QVariantList &row : rows)
            entries.append(row.value(0).toString() + '|' + row.value(1).toString() + '|' +
                           row.value(2).toString());
        return entries;
    }

    static QString messageOf(const QWidget *context)
    {
        const PageMessageBar *bar = PageMessageBar::of(context);
        // Empty text stands for a missing bar as well as for a bar without a message.
        return bar ? bar->currentMessage() : QString();
    }

    template <typename T> static T *child(const QWidget *parent, const char *name)
    {
        T *found = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no child named " << name;
        return found;
    }

    static void typeInto(const QWidget *parent, const char *name, const QString &text)
    {
        // The name must belong to a QLineEdit below parent, since the result of child is used
        // directly.
        auto *edit = child<QLineEdit>(parent, name);
        // The old text is cleared first. The new text then arrives as key presses, so validators
        // and edit signals act as they do for a user.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void click(const QWidget *parent, const char *name)
    {
        // A real mouse click is sent, so a disabled button does not react.
        QTest::mouseClick(child<QAbstractButton>(parent, name), Qt::LeftButton);
    }

private:
    // Members are destroyed in reverse order, so the folder outlasts the database inside it.
    TempAppDirs m_dirs;
    std::unique_ptr<ScopedAppDatabase> m_database;
};

} // namespace qf::test
