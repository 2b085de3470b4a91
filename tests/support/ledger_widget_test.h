/*
 * Fills the test database with linked rows for page tests and reads back the activity log. SetUp
 * inserts one donor whose id addDonation then uses, so a derived fixture that overrides SetUp must
 * call this one first. The insert helpers wait for the store's result, so a returned row id can go
 * straight into the next call.
 */
#pragma once

// The shared widget fixture with a donor, and funds, donations, expenses and
// log entries for the funds and categories pages.

#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "support/widget_test.h"

namespace qf::test {

class LedgerWidgetTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The base opens the database, so it must run before the first insert.
        WidgetTest::SetUp();
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Ada");
        donor.lastName = QStringLiteral("Lovelace");
        m_donor = DonorStore(db()).insertDonor(donor).result();
    }

    RowId addFund(const QString &name, bool active = true, OptionalText account = {})
    {
        FundsCompanion fund;
        fund.name = name;
        fund.active = active;
        fund.quickbooksAccount = std::move(account);
        return FundCategoryStore(db()).insertFund(fund).result();
    }

    // The fund goes in by name here, whereas addExpense takes a row id such as addFund returns.
    RowId addDonation(double amount, const QString &fund, int year = 2026, std::optional<RowId> category = {})
    {
        DonationsCompanion form;
        form.donorId = m_donor;
        form.amount = amount;
        form.fund = fund;
        form.categoryId = category;
        // Year 2025 gives 1 April 2025, 10:00 local time, far enough from New Year that no time
        // zone shift moves the donation into another year.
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
        // The entry must equal a whole joined string; part of one does not match. qWaitFor runs
        // the event loop between checks, so entries written by pending work are still seen.
        return QTest::qWaitFor([&] { return logEntries().contains(entry); });
    }

    // Saves a PNG of `widget` when QF_SCREENSHOT_DIR is set (looking at pages by hand).
    static void screenshot(QWidget *widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(dir + '/' + name + QStringLiteral(".png"));
    }

    RowId m_donor = 0;
};

} // namespace qf::test
