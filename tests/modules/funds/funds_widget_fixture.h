/*
 * Gives widget tests a fresh temporary database, one donor and helpers to seed rows, operate
 * widgets and read results. SetUp() opens the database before anything is inserted, and TearDown()
 * destroys the widgets before the database they use. The add helpers block until their row is
 * stored and return its id, so a test can seed first and show a page afterwards. The waiting
 * helper keeps events running, which lets work started by a widget finish.
 */
#pragma once

#include "core/theme/app_theme.h"
#include "database/database_provider.h"
#include "database/stores/donation_store.h"
#include "database/stores/donor_store.h"
#include "database/stores/expense_store.h"
#include "database/stores/fund_category_store.h"
#include "shared/widgets/page_message_bar.h"
#include "support/temp_app_dirs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

// A temporary database behind appDatabase() for tests that drive the funds
// and categories widgets offscreen.
class LedgerWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AppTheme::install(*qApp);
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        // The stores used below need an open database, so opening is waited for here.
        db().open().waitForFinished();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ada");
        donor.lastName = QStringLiteral("Lovelace");
        m_donor = DonorStore(db()).insertDonor(donor).result();
    }

    void TearDown() override
    {
        // Only widgets without a parent are collected, as parents delete their own dialogs.
        // Deleting one root may destroy another, and QPointer then turns null, which makes the
        // later delete do nothing.
        QList<QPointer<QWidget>> roots;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!widget->parentWidget())
                roots.append(widget);
        for (const QPointer<QWidget> &root : roots)
            delete root.data();
        // Comes last, so no widget outlives the database it reads from.
        m_database.reset();
    }

    AppDatabase &db() { return m_database->database(); }

    RowId addFund(const QString &name, bool active = true, OptionalText account = {})
    {
        FundsCompanion fund;
        fund.name = name;
        fund.active = active;
        fund.quickbooksAccount = std::move(account);
        return FundCategoryStore(db()).insertFund(fund).result();
    }

    // Every gift belongs to the donor from SetUp(). The fund is given as text, unlike in
    // addExpense(), which takes the fund's id; an empty text is allowed.
    RowId addDonation(double amount, const QString &fund, int year = 2026, std::optional<RowId> category = {})
    {
        DonationsCompanion form;
        form.donorId = m_donor;
        form.amount = amount;
        form.fund = fund;
        form.categoryId = category;
        form.donationDate = QDateTime(QDate(year, 4, 1), QTime(10, 0));
        return DonationStore(db()).insertDonation(form).result();
    }

    RowId addExpense(RowId fund, double amount, int year = 2026)
    {
        ExpensesCompanion form;
        form.fundId = fund;
        form.amount = amount;
        form.category = QStringLiteral("Utilities");
        form.payee = QStringLiteral("City Power");
        form.paymentMethod = QStringLiteral("Check");
        form.expenseDate = QDateTime(QDate(year, 5, 1), QTime(10, 0));
        return ExpenseStore(db()).insertExpense(form).result();
    }

    // "action|details|module" of every activity-log entry, oldest first.
    QStringList logEntries()
    {
        QStringList entries;
        const auto rows =
            db().customSelect(QStringLiteral("SELECT action, details, module FROM activity_logs ORDER BY id"))
                .result();
        for (const QVariantList &row : rows)
            entries.append(row.value(0).toString() + '|' + row.value(1).toString() + '|' +
                           row.value(2).toString());
        return entries;
    }

    bool waitForLog(const QString &entry)
    {
        // The log is queried again on each poll, and the whole "action|details|module" string has
        // to match.
        return QTest::qWaitFor([&] { return logEntries().contains(entry); });
    }

    static QString messageOf(const QWidget *context)
    {
        const PageMessageBar *bar = PageMessageBar::of(context);
        // Without a message bar the result is empty, so a comparison with an expected message
        // fails instead of crashing.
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
        auto *edit = child<QLineEdit>(parent, name);
        // keyClicks() adds to what is already there, so the field is emptied first. Sending keys
        // makes the line edit react as it does to real typing.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void click(const QWidget *parent, const char *name)
    {
        // A real mouse event, so a disabled button ignores it as it would for a user.
        QTest::mouseClick(child<QAbstractButton>(parent, name), Qt::LeftButton);
    }

    // Saves a PNG of `widget` when QF_SCREENSHOT_DIR is set (looking at pages by hand).
    static void screenshot(QWidget *widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(dir + '/' + name + QStringLiteral(".png"));
    }

    RowId m_donor = 0;

private:
    // Declared before m_database and therefore destroyed after it, because the database lives in
    // this directory.
    TempAppDirs m_dirs;
    std::unique_ptr<ScopedAppDatabase> m_database;
};

} // namespace qf::test
