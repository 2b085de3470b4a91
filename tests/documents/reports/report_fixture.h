/*
 * Builds the rows and the environment that the report tests share. The free functions fill
 * donation and expense rows in memory without touching a database, and their default arguments let
 * a test spell out just the values it is about. ReportTest supplies temporary folders and a fixed
 * clock, derives the Reports path from those folders and can store organization settings, which a
 * test must do before it loads a profile.
 */
#pragma once

#include "base/time/clock.h"
#include "data/database/rows.h"
#include "data/settings/settings_file.h"
#include "support/temp_app_dirs.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace qf::test {

// Noon in local time stays clear of midnight, so small time shifts cannot move the row to another
// calendar day.
inline QDateTime localNoon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

inline DonationWithDonor donation(RowId donorId, const QString &first, const QString &last, double amount,
                                  std::optional<RowId> categoryId = std::nullopt,
                                  const QString &fund = QStringLiteral("General"),
                                  const QString &method = QStringLiteral("Cash"),
                                  const QDateTime &date = localNoon(2025, 3, 7))
{
    Donor donor;
    donor.id = donorId;
    donor.firstName = first;
    donor.lastName = last;
    DonationWithDonor row;
    row.donor = donor;
    // The donor id is set on both the donor and the donation, as in a joined database row, so the
    // two cannot disagree.
    row.donation.donorId = donorId;
    row.donation.amount = amount;
    row.donation.categoryId = categoryId;
    row.donation.fund = fund;
    row.donation.method = method;
    row.donation.donationDate = date;
    return row;
}

inline DonationWithDonor specialDonation(double amount, const std::optional<QString> &name)
{
    // The placeholder donor has id 1 and must not count as a unique donor. Reports print the
    // special name, or a fallback if it is absent, instead of this donor's full name.
    DonationWithDonor row = donation(1, QStringLiteral("Special Donation"),
                                     QStringLiteral("Collective Offering"), amount, std::nullopt);
    row.donation.isSpecialDonation = true;
    row.donation.specialDonationName = name;
    return row;
}

inline ExpenseWithFund expense(const QString &payee, const QString &fund, const QString &category,
                               double amount, const QString &method = QStringLiteral("Check"),
                               const std::optional<QString> &checkNumber = std::nullopt,
                               const std::optional<QString> &notes = std::nullopt,
                               const QDateTime &date = localNoon(2025, 2, 14))
{
    ExpenseWithFund row;
    // Just the fund's name is filled in; its id keeps the default.
    row.fund.name = fund;
    row.expense.payee = payee;
    row.expense.category = category;
    row.expense.amount = amount;
    row.expense.paymentMethod = method;
    row.expense.checkNumber = checkNumber;
    row.expense.notes = notes;
    row.expense.expenseDate = date;
    return row;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one look the same to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Temporary folders and a clock pinned to 7 March 2025.
class ReportTest : public ::testing::Test
{
protected:
    TempAppDirs m_dirs;
    FixedClockScope m_clock{QDateTime(QDate(2025, 3, 7), QTime(10, 30))};

    QString reportsDir() const
    {
        // Must match the folder the export service writes to, since tests compare full paths with
        // it.
        return m_dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/Reports");
    }

    static void writeSettings(const QList<std::pair<QString, QString>> &values)
    {
        // Starts from fresh settings, so keys set by an earlier call are not carried over into
        // this object.
        OrganizationSettings settings;
        for (const auto &[key, value] : values)
            settings.setText(key, value);
        SettingsFile::write(settings);
    }
};

} // namespace qf::test
