/*
 * Fills the test database through the real stores and reads it back, so widget tests can set up
 * donors, funds, categories and gifts in one line each. The helpers wait for the database before
 * they return, so a row exists by the time its id is used. Each call makes a short-lived store on
 * the shared db().
 */
#pragma once

#include "base/time/clock.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

// The shared widget fixture with a fixed clock (15 June 2025) and donors,
// funds, categories and donations.
class DonationsWidgetTest : public WidgetTest
{
protected:
    // An empty envelope leaves the field unset instead of storing an empty text.
    RowId addDonor(const QString &first, const QString &last, const QString &envelope = {})
    {
        DonorsCompanion form;
        form.firstName = first;
        form.lastName = last;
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

    // The gift is dated 10:00 local time on the given day; without a category id it is stored
    // uncategorized.
    RowId addDonation(RowId donorId, double amount, const QDate &day, const QString &fund = "General",
                      const QString &method = "Cash", std::optional<RowId> categoryId = std::nullopt)
    {
        DonationsCompanion form;
        form.donorId = donorId;
        form.amount = amount;
        form.donationDate = QDateTime(day, QTime(10, 0));
        form.fund = fund;
        form.method = method;
        form.categoryId = categoryId;
        return DonationStore(db()).insertDonation(form).result();
    }

    QList<Donation> donations() { return DonationStore(db()).getAllDonations().result(); }

    // Returns each entry as "action|details", oldest first, so a test can compare the whole log
    // with one list.
    QStringList logEntries()
    {
        QStringList entries;
        const auto rows =
            db().customSelect(QStringLiteral("SELECT action, details FROM activity_logs ORDER BY id"))
                .result();
        for (const QVariantList &row : rows)
            entries.append(row.value(0).toString() + '|' + row.value(1).toString());
        return entries;
    }

    // Makes each later insert into the log fail with this text, which the widgets then show. The
    // trigger stays until it is dropped by name, and a second call before that fails because the
    // name is taken.
    void refuseLogEntries()
    {
        db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                            "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
            .waitForFinished();
    }

    // Saved only when QF_SCREENSHOT_DIR names a folder.
    static void screenshot(QWidget *widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(dir + '/' + name + QStringLiteral(".png"));
    }

    // Tests compare stored dates with Clock::now() exactly, which works because the time stands
    // still during a test.
    FixedClockScope m_clock{QDateTime(QDate(2025, 6, 15), QTime(9, 30))};
};

} // namespace qf::test
