/*
 * Builds all that the donor profile shows from a donor, the categories and a list of donations,
 * keeping nothing between calls. build() picks the donor's own gifts in one pass, adding up the
 * totals and the sums per fund and category on the way. It then sorts those gifts newest first,
 * which gives both the history and the date of the last donation.
 */
#include "modules/donors/donor_profile_model.h"

#include "core/format/date_format.h"
#include "core/format/money_format.h"
#include "modules/donors/donor_display.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace qf {

namespace {

// Sums amounts per key, keeping the keys in first-seen order so equal sums
// keep a stable order after sorting.
class KeyedSums
{
public:
    void add(const QString &key, double amount)
    {
        // The index maps a key to its position in m_lines. Lines are only appended, so a stored
        // position stays right.
        const auto found = m_index.constFind(key);
        if (found != m_index.constEnd()) {
            m_lines[*found].amount += amount;
            return;
        }
        m_index.insert(key, m_lines.size());
        m_lines.append({key, amount});
    }

    QList<GivingLine> largestFirst() const
    {
        // A copy is sorted, because sorting m_lines itself would break the positions in m_index.
        QList<GivingLine> lines = m_lines;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const GivingLine &a, const GivingLine &b) { return a.amount > b.amount; });
        return lines;
    }

private:
    QHash<QString, qsizetype> m_index;
    QList<GivingLine> m_lines;
};

QString trimmedOrEmpty(const OptionalText &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

QString DonorProfileModel::addressText(const Donor &donor)
{
    QStringList place;
    for (const OptionalText &part : {donor.city, donor.state, donor.zipCode}) {
        const QString text = trimmedOrEmpty(part);
        // Blank parts are dropped before joining, so no stray comma appears: "Springfield", no
        // state and "12345" give "Springfield, 12345" on the line below the street.
        if (!text.isEmpty())
            place.append(text);
    }
    QStringList lines;
    const QString street = trimmedOrEmpty(donor.address);
    if (!street.isEmpty())
        lines.append(street);
    if (!place.isEmpty())
        lines.append(place.join(QStringLiteral(", ")));
    return lines.isEmpty() ? donor_display::emptyMark() : lines.join(QLatin1Char('\n'));
}

DonorProfileView DonorProfileModel::build(const Donor &donor, const QList<Category> &categories,
                                          const QList<DonationWithDonor> &donations, const QDate &today)
{
    using donor_display::displayValue;

    DonorProfileView view;
    view.name = donor_display::displayName(donor);
    // Taken from the full name and not from view.name, so a donor without a name gets "?" instead
    // of the letters of "Unnamed Donor".
    view.initials = donor_display::initials(donor_display::fullName(donor));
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

    QHash<RowId, QString> categoryNames;
    categoryNames.reserve(categories.size());
    for (const Category &category : categories)
        categoryNames.insert(category.id, category.name);
    // A gift without a category and one whose category is not in the list end up under the same
    // name, and so in the same sum.
    const auto categoryName = [&categoryNames](const Donation &donation) {
        if (donation.categoryId) {
            const auto found = categoryNames.constFind(*donation.categoryId);
            if (found != categoryNames.constEnd())
                return *found;
        }
        return QStringLiteral("Uncategorized");
    };
    const auto fundName = [](const Donation &donation) {
        // Trimmed so that "Missions " and "Missions" add up in one line; different letter case
        // still makes separate lines.
        const QString fund = donation.fund.trimmed();
        return fund.isEmpty() ? QStringLiteral("General") : fund;
    };

    // Pointers into the caller's list, which stays unchanged during the call. Sorting them moves
    // no donations.
    QList<const Donation *> kept;
    KeyedSums byFund;
    KeyedSums byCategory;
    for (const DonationWithDonor &entry : donations) {
        const Donation &donation = entry.donation;
        // The list may hold gifts of other donors; they are skipped here, before anything is
        // counted.
        if (donation.donorId != donor.id)
            continue;
        kept.append(&donation);
        view.lifetimeGiving += donation.amount;
        // Compared by local calendar year with the given date, so a gift close to midnight on New
        // Year's Eve counts in the year the user saw.
        if (donation.donationDate.toLocalTime().date().year() == today.year())
            view.thisYearGiving += donation.amount;
        byFund.add(fundName(donation), donation.amount);
        byCategory.add(categoryName(donation), donation.amount);
    }
    view.totalDonations = kept.size();
    // Without gifts the average is 0 instead of a division by zero.
    view.averageGift = kept.isEmpty() ? 0.0 : view.lifetimeGiving / double(kept.size());
    view.byFund = byFund.largestFirst();
    view.byCategory = byCategory.largestFirst();

    // Gifts with the same time keep the order in which they were delivered.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Donation *a, const Donation *b) { return a->donationDate > b->donationDate; });
    view.history.reserve(kept.size());
    for (const Donation *donation : kept) {
        view.history.append({donation->id, formatDate(donation->donationDate), categoryName(*donation),
                             fundName(*donation), donation->method, formatMoney(donation->amount)});
    }
    view.historyRecordsText = QStringLiteral("%1 records").arg(kept.size());

    // This relies on the sort above: the first gift kept is the newest. Without gifts the empty
    // text becomes the dash.
    const QString lastDonation = kept.isEmpty() ? QString() : formatDate(kept.first()->donationDate);
    view.statusRows = {
        {QStringLiteral("Last Donation"), displayValue(lastDonation)},
        {QStringLiteral("Created At"), displayValue(formatDate(donor.createdAt))},
    };
    return view;
}

} // namespace qf
