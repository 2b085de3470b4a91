/*
 * Turns a donor, the categories, the donations and today's date into display-ready data. Donor
 * fields become texts, badges and rows; this donor's donations are totalled by fund, category and
 * year while pointers to them are collected, and those pointers are then sorted for the history.
 * The last donation is read from the front of that list, so it must come after the sort. The
 * caller may pass empty lists, which give zero totals and an empty history.
 */
#include "ui/pages/donors/donor_profile_model.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "base/domain/ordered_totals.h"
#include "base/domain/postal_address.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "ui/pages/donors/donor_display.h"

#include <algorithm>

namespace qf {

namespace {

// A missing text and one of blanks alone both come out empty, so callers need a single isEmpty()
// check.
QString trimmedOrEmpty(const OptionalText &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

QString DonorProfileModel::addressText(const Donor &donor)
{
    const QString lines =
        postalAddressLines(donor.address.value_or(QString()), donor.city.value_or(QString()),
                           donor.state.value_or(QString()), donor.zipCode.value_or(QString()));
    return lines.isEmpty() ? donor_display::emptyMark() : lines;
}

DonorProfileView DonorProfileModel::build(const Donor &donor, const QList<Category> &categories,
                                          const QList<DonationWithDonor> &donations, const QDate &today)
{
    using donor_display::displayValue;

    DonorProfileView view;
    view.name = donorDisplayName(donor.firstName, donor.lastName);
    view.initials = donorInitials(donor.firstName, donor.lastName);
    const QString envelope = trimmedOrEmpty(donor.envelopeNumber);
    view.envelopeLine =
        envelope.isEmpty() ? QStringLiteral("No envelope number") : QStringLiteral("Envelope #") + envelope;

    view.contactRows = {
        {QStringLiteral("Email"), displayValue(donor.email)},
        {QStringLiteral("Phone"), displayValue(donor.phone)},
        {QStringLiteral("Address"), addressText(donor)},
        {QStringLiteral("Family / Household"), displayValue(donor.familyName)},
        {QStringLiteral("Group / Category"), displayValue(donor.groupName)},
    };
    view.badges = {
        {donor.activeDonor ? QStringLiteral("Active Donor") : QStringLiteral("Inactive Donor"),
         donor.activeDonor},
        {donor.receiveStatements ? QStringLiteral("Receives Statements") : QStringLiteral("No Statements"),
         donor.receiveStatements},
        {donor.taxDeductible ? QStringLiteral("Tax Deductible") : QStringLiteral("Not Tax Deductible"),
         donor.taxDeductible},
    };
    view.notes = trimmedOrEmpty(donor.notes);

    // Built once per call, so finding a donation's category name is a map lookup, both for the
    // totals and for the history rows.
    const QHash<RowId, QString> categoryNames = categoryNameMap(categories);
    const auto categoryOf = [&categoryNames](const Donation &donation) {
        return categoryName(donation.categoryId, categoryNames);
    };
    // "This Year" is the clock's calendar year, not the fiscal year selected in the shell.
    const LocalYearTest thisYear(today.year());

    // Pointers into the caller's list avoid copying donations for the sort. They stay valid
    // because the list is const here and outlives the call.
    QList<const Donation *> kept;
    OrderedTotals byFund;
    OrderedTotals byCategory;
    CentsTotal lifetime; // whole cents, as the breakdowns beside it
    CentsTotal thisYearTotal;
    for (const DonationWithDonor &entry : donations) {
        const Donation &donation = entry.donation;
        // Donations of other donors are skipped before anything is added, so they reach no total,
        // no count and no history row.
        if (donation.donorId != donor.id)
            continue;
        kept.append(&donation);
        lifetime.add(donation.amount);
        if (thisYear.contains(donation.donationDate))
            thisYearTotal.add(donation.amount);
        byFund.add(fundName(donation.fund), donation.amount);
        byCategory.add(categoryOf(donation), donation.amount);
    }
    view.lifetimeGiving = lifetime.amount();
    view.thisYearGiving = thisYearTotal.amount();
    view.totalDonations = kept.size();
    // Without donations the average is 0.0 instead of a division by zero. $100.00 over 3 gifts
    // gives 33.33..., left unrounded here.
    view.averageGift = kept.isEmpty() ? 0.0 : view.lifetimeGiving / double(kept.size());
    view.byFund = byFund.largestFirst();
    view.byCategory = byCategory.largestFirst();

    // Newest first; the stable sort keeps donations of the same date in the order delivered, so
    // their rows don't swap places between rebuilds of the same list.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Donation *a, const Donation *b) { return a->donationDate > b->donationDate; });
    view.history.reserve(kept.size());
    for (const Donation *donation : kept) {
        view.history.append({donation->id, formatDate(donation->donationDate), categoryOf(*donation),
                             fundName(donation->fund), donation->method, formatMoney(donation->amount)});
    }
    view.historyRecordsText = QStringLiteral("%1 records").arg(kept.size());

    // The sort above put the newest donation first. With none, the empty text goes through
    // displayValue() like any other blank.
    const QString lastDonation = kept.isEmpty() ? QString() : formatDate(kept.first()->donationDate);
    view.statusRows = {
        {QStringLiteral("Last Donation"), displayValue(lastDonation)},
        {QStringLiteral("Created At"), displayValue(formatDate(donor.createdAt))},
    };
    return view;
}

} // namespace qf
