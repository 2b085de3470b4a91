/*
 * Prepares a database and a frozen clock for donation widgets, and offers short ways to store the
 * rows they show. A test usually adds donors, funds and categories first, then passes the donor
 * and category ids it got back to addDonation. Each add helper waits for its insert, so a widget
 * created afterwards finds the row. Results are checked through donations(), logEntries() and
 * messageOf(), and TearDown deletes the widgets before it closes the database.
 */
#pragma once

#include "core/theme/app_theme.h"
#include "core/time/clock.h"
#include "database/database_provider.h"
#include "database/stores/deposit_store.h"
#include "database/stores/donation_store.h"
#include "database/stores/donor_store.h"
#include "database/stores/fund_category_store.h"
#include "shared/widgets/page_message_bar.h"
#include "support/temp_app_dirs.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

// A temporary database behind appDatabase(), the program's theme and a fixed
// clock (15 June 2025), for tests that drive the donation widgets offscreen.
class DonationsWidgetTest : public testing::Test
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
        // QPointer entries turn null when an earlier delete has already destroyed that window, so
        // no window is deleted twice.
        QList<QPointer<QWidget>> roots;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!widget->parentWidget())
                roots.append(widget);
        for (const QPointer<QWidget> &root : roots)
            delete root.data();
        m_database.reset();
    }

    AppDatabase &db() { return m_database->database(); }

    RowId addDonor(const QString &first, const QString &last, const QString &envelope = {})
    {
        DonorsCompanion form;
        form.firstName = first;
        form.lastName = last;
        // An empty envelope leaves the field at the form's default instead of storing empty text.
        if (!envelope.isEmpty())
            form.envelopeNumber = OptionalText(envelope);
        return DonorStore(db()).insertDonor(form).result();
    }

    RowId addFund(const QString &name, bool active = true)
    {
        FundsCompanion form;
        form.name = name;
        form.active = active;
        return FundCategoryStore(db()).insertFund(form).result();
    }

    RowId addCategory(const QString &name, bool active = true)
    {
        CategoriesCompanion form;
        form.name = name;
        form.active = active;
        return FundCategoryStore(db()).insertCategory(form).result();
    }

    // The fund is given by name and the category by id, so addFund's name and addCategory's result
    // are what belong here.
    RowId addDonation(RowId donorId, double amount, const QDate &day, const QString &fund = "General",
                      const QString &method = "Cash", std::optional<RowId> categoryId = std::nullopt)
    {
        DonationsCompanion form;
        form.donorId = donorId;
        form.amount = amount;
        // Each gift is placed at 10:00 on its day. One dated 15 June 2025 therefore lies 30
        // minutes after the frozen clock's 9:30.
        form.donationDate = QDateTime(day, QTime(10, 0));
        form.fund = fund;
        form.method = method;
        form.categoryId = categoryId;
        return DonationStore(db()).insertDonation(form).result();
    }

    QList<Donation> donations() { return DonationStore(db()).getAllDonations().result(); }

    QStringList logEntries()
    {
        QStringList entries;
        // Sorting by id gives the entries in insertion order, each one as "action|details".
        const auto rows =
            db().customSelect(QStringLiteral("SELECT action, details FROM activity_logs ORDER BY id"))
                .result();
        for (const QVariantList &row : rows)
            entries.append(row.value(0).toString() + '|' + row.value(1).toString());
        return entries;
    }

    static QString messageOf(const QWidget *context)
    {
        const PageMessageBar *bar = PageMessageBar::of(context);
        return bar ? bar->currentMessage() : QString();
    }

    template <typename T> static T *child(const QObject *parent, const char *name)
    {
        // A wrong name or type fails the test and returns null, so the caller must not rely on the
        // result after a failure.
        T *found = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no child named " << name;
        return found;
    }

    // As a member, the clock is already frozen when SetUp opens the database, and it stays frozen
    // through TearDown.
    FixedClockScope m_clock{QDateTime(QDate(2025, 6, 15), QTime(9, 30))};

private:
    TempAppDirs m_dirs;
    std::unique_ptr<ScopedAppDatabase> m_database;
};

} // namespace qf::test
