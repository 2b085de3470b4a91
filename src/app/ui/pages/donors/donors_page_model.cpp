/*
 * Turns the delivered donors and a search text into the view the page shows. setDonors() does the
 * formatting once per delivery: it picks the listed donors, prepares a search key and the row
 * texts for each, and counts the figures. applyFilter() then only chooses indexes, either afresh
 * from m_listed or by thinning the current rows. The keys, the row texts and the donors share one
 * set of indexes, so they have to be replaced together.
 */
#include "ui/pages/donors/donors_page_model.h"

#include "base/domain/donor_names.h"
#include "base/domain/reserved_donor.h"
#include "ui/pages/donors/donor_display.h"

namespace qf {

namespace {

// A query of spaces alone becomes empty, and passes() then lets every listed donor through.
QString normalisedQuery(const QString &query)
{
    return query.trimmed().toLower();
}

// Missing, empty and blank text all count as not filled, so a family name of two spaces adds
// nothing to the figures.
bool isFilled(const OptionalText &text)
{
    return text && !text->trimmed().isEmpty();
}

// Without it, envelope "12" followed by an e-mail starting with "3" would match the query "123".
constexpr QChar kSeparator = QChar(0);

// The five searched fields, lower-cased, in one string; a NUL between them
// keeps a query from matching across two fields.
QString searchKey(const Donor &donor)
{
    QString key = donorFullName(donor.firstName, donor.lastName);
    for (const OptionalText *field : {&donor.familyName, &donor.envelopeNumber, &donor.email, &donor.phone}) {
        key.append(kSeparator);
        if (*field)
            key.append(**field);
    }
    return key.toLower();
}

QString recordsText(qsizetype count)
{
    return QStringLiteral("%1 records").arg(count);
}

} // namespace

void DonorsPageModel::setDonors(const QList<Donor> &delivered)
{
    m_view.donors = delivered;
    m_listed.clear();
    m_listed.reserve(size_t(delivered.size()));
    // Sized for the whole delivery, so an index into donors fits here too. If the middle one of
    // three donors is special, m_listed becomes {0, 2} and key 1 stays empty.
    m_keys.assign(size_t(delivered.size()), QString());
    auto displays = std::make_shared<QList<DonorRowDisplay>>(delivered.size());
    DonorStatistics statistics;
    for (qsizetype i = 0; i < delivered.size(); ++i) {
        const Donor &donor = delivered.at(i);
        if (special_donor::isSpecialDonor(donor.firstName, donor.lastName))
            continue;
        m_listed.push_back(i);
        m_keys[size_t(i)] = searchKey(donor);
        (*displays)[i] = rowDisplay(donor);
        ++statistics.totalDonors;
        if (donor.activeDonor)
            ++statistics.activeDonors;
        if (isFilled(donor.familyName))
            ++statistics.familiesHouseholds;
        if (isFilled(donor.envelopeNumber))
            ++statistics.envelopeNumbers;
    }
    m_view.statistics = statistics;
    m_view.displays = std::move(displays);
    // False forces a full pass: the old rows are indexes into a list that has just been replaced.
    applyFilter(false);
}

void DonorsPageModel::setSearchQuery(const QString &query)
{
    m_query = query;
    applyFilter(true);
}

bool DonorsPageModel::passes(qsizetype index, const QString &needle) const
{
    if (needle.isEmpty())
        return true;
    const QString &key = m_keys[size_t(index)];
    // The separator cannot be typed; a query holding one is compared field by field.
    if (!needle.contains(kSeparator))
        return key.contains(needle);
    // The pieces hold no separator after the split, so a needle containing one ends at false
    // instead of matching across fields.
    for (const QStringView field : QStringView(key).split(kSeparator)) {
        if (field.contains(needle))
            return true;
    }
    return false;
}

// Going from "an" to "ann" thins the current rows; going back to "an" starts again from m_listed,
// since dropped rows may match once more.
void DonorsPageModel::applyFilter(bool narrowing)
{
    const QString needle = normalisedQuery(m_query);
    QList<qsizetype> &rows = m_view.rows;
    // Text that extends the previous text can only match rows that matched it.
    if (narrowing && !m_needle.isEmpty() && needle.contains(m_needle)) {
        // kept never runs ahead of i, so each row is read before its slot is overwritten. If 5
        // fails in {2, 5, 9}, the list becomes {2, 9}, still in order.
        qsizetype kept = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (passes(rows[i], needle))
                rows[kept++] = rows[i];
        }
        rows.resize(kept);
    } else {
        rows.clear();
        rows.reserve(qsizetype(m_listed.size()));
        for (qsizetype index : m_listed) {
            if (passes(index, needle))
                rows.append(index);
        }
    }
    // Stored after the comparison above, which needs the previous needle.
    m_needle = needle;
    m_view.recordsText = recordsText(rows.size());
    m_view.showEmptyState = rows.isEmpty();
}

DonorsPageView DonorsPageModel::build(const QList<Donor> &delivered, const QString &query)
{
    DonorsPageModel model;
    // Set directly, so setDonors() filters once, with the query already in place.
    model.m_query = query;
    model.setDonors(delivered);
    return model.m_view;
}

DonorRowDisplay DonorsPageModel::rowDisplay(const Donor &donor)
{
    DonorRowDisplay row;
    row.name = donorDisplayName(donor.firstName, donor.lastName);
    row.initials = donorInitials(donor.firstName, donor.lastName);
    row.email = donor_display::displayValue(donor.email);
    row.familyName = donor.familyName ? donor.familyName->trimmed() : QString();
    row.envelope = isFilled(donor.envelopeNumber) ? QLatin1Char('#') + donor.envelopeNumber->trimmed()
                                                  : donor_display::emptyMark();
    row.phone = donor_display::displayValue(donor.phone);
    row.active = donor.activeDonor;
    return row;
}

} // namespace qf
