#pragma once

#include "base/domain/ordered_totals.h"
#include "data/database/rows.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qf {

// A label and its value, already in display form ("—" when blank).
struct DonorInfoRow {
    QString label;
    QString value;
    bool operator==(const DonorInfoRow &) const = default;
};

// A green (true) or red (false) status badge.
struct DonorStatusBadge {
    QString text;
    bool positive = true;
    bool operator==(const DonorStatusBadge &) const = default;
};

struct DonationHistoryRow {
    RowId donationId = 0;
    QString date;
    QString category;
    QString fund;
    QString method;
    QString amount;
    bool operator==(const DonationHistoryRow &) const = default;
};

// Everything the donor profile shows.
struct DonorProfileView {
    QString name; // full name or "Unnamed Donor"
    QString initials;
    QString envelopeLine; // "Envelope #12" or "No envelope number"

    double lifetimeGiving = 0.0;
    double thisYearGiving = 0.0; // the clock's calendar year, not the fiscal year
    qsizetype totalDonations = 0;
    double averageGift = 0.0;

    QList<DonorInfoRow> contactRows; // Email, Phone, Address, Family / Household, Group / Category
    QList<DonorStatusBadge> badges;  // active, statements, tax deductible
    QList<DonorInfoRow> statusRows;  // Last Donation, Created At

    QList<NamedTotal> byFund;     // largest first
    QList<NamedTotal> byCategory; // largest first

    QString notes; // trimmed; empty hides the card

    QList<DonationHistoryRow> history; // newest first
    QString historyRecordsText;        // "{count} records"
};

// Pure model of the donor profile: the donor as it was opened, all delivered
// categories, delivered donations (only those of this donor are kept) and
// today's date from the clock.
class DonorProfileModel final
{
public:
    static DonorProfileView build(const Donor &donor, const QList<Category> &categories,
                                  const QList<DonationWithDonor> &donations, const QDate &today);

    // The address line, then the non-blank parts of city, state and ZIP code
    // joined by ", "; blank lines dropped; "—" when nothing is left.
    static QString addressText(const Donor &donor);
};

} // namespace qf
