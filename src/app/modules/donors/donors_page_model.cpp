/*
 * Turns the delivered donor list and a search text into the view that the donor page shows.
 * setDonors() stores the listed donors with lower-cased search keys, counts the statistics and
 * then runs applyFilter(), which picks the matching rows; setSearchQuery() reruns the filter
 * alone. Donors and keys are parallel lists, so position i in one belongs to position i in the
 * other.
 */
#include "modules/donors/donors_page_model.h"

#include "modules/donors/donor_display.h"

namespace qf {

namespace {

QString lowered(const OptionalText &text)
{
    return text ? text->toLower() : QString();
}

QString normalisedQuery(const QString &query)
{
    return query.trimmed().toLower();
}

bool isFilled(const OptionalText &text)
{
    return text && !text->trimmed().isEmpty();
}

QString recordsText(qsizetype count)
{
    return QStringLiteral("%1 records").arg(count);
}

} // namespace

// The stored query is kept, so a new delivery stays filtered by what was searched before.
// Statistics cover every listed donor, whatever the search.
void DonorsPageModel::setDonors(const QList<Donor> &delivered)
{
    m_view.donors.clear();
    m_view.donors.reserve(delivered.size());
    m_keys.clear();
    m_keys.reserve(size_t(delivered.size()));
    DonorStatistics statistics;
    for (const Donor &donor : delivered) {
        // Skipped before both appends and the counting, which keeps the two lists aligned and the
        // system donor out of the totals.
        if (donor_display::isSystemSpecialDonationDonor(donor))
            continue;
        m_view.donors.append(donor);
        m_keys.push_back({donor_display::fullName(donor).toLower(), lowered(donor.familyName),
                          lowered(donor.envelopeNumber), lowered(donor.email), lowered(donor.phone)});
        ++statistics.totalDonors;
        if (donor.activeDonor)
            ++statistics.activeDonors;
        if (isFilled(donor.familyName))
            ++statistics.familiesHouseholds;
        if (isFilled(donor.envelopeNumber))
            ++statistics.envelopeNumbers;
    }
    m_view.statistics = statistics;
    applyFilter();
}

void DonorsPageModel::setSearchQuery(const QString &query)
{
    m_query = query;
    applyFilter();
}

void DonorsPageModel::applyFilter()
{
    const QString needle = normalisedQuery(m_query);
    QList<qsizetype> &rows = m_view.rows;
    // Rows hold positions in the donor list, not copies: if only the first and third donors match,
    // rows is 0, 2. A blank query matches everyone.
    rows.clear();
    rows.reserve(m_view.donors.size());
    const qsizetype count = m_view.donors.size();
    for (qsizetype i = 0; i < count; ++i) {
        const SearchKeys &keys = m_keys[size_t(i)];
        if (needle.isEmpty() || keys.fullName.contains(needle) || keys.familyName.contains(needle) ||
            keys.envelopeNumber.contains(needle) || keys.email.contains(needle) ||
            keys.phone.contains(needle))
            rows.append(i);
    }
    m_view.recordsText = recordsText(rows.size());
    m_view.showEmptyState = rows.isEmpty();
}

DonorsPageView DonorsPageModel::build(const QList<Donor> &delivered, const QString &query)
{
    DonorsPageModel model;
    // Set directly rather than through setSearchQuery(), so the filter runs once, inside
    // setDonors().
    model.m_query = query;
    model.setDonors(delivered);
    return model.m_view;
}

DonorRowDisplay DonorsPageModel::rowDisplay(const Donor &donor)
{
    DonorRowDisplay row;
    row.name = donor_display::displayName(donor);
    row.initials = donor_display::initials(donor_display::fullName(donor));
    row.email = donor_display::displayValue(donor.email);
    row.familyName = donor.familyName ? donor.familyName->trimmed() : QString();
    // An envelope number of " 12 " becomes "#12"; a missing or blank one shows the empty mark
    // without a "#".
    row.envelope = isFilled(donor.envelopeNumber) ? QLatin1Char('#') + donor.envelopeNumber->trimmed()
                                                  : donor_display::emptyMark();
    row.phone = donor_display::displayValue(donor.phone);
    row.active = donor.activeDonor;
    return row;
}

} // namespace qf
