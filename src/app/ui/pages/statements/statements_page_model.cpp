/*
 * Turns a year's donations into table rows and statement requests in three stages, each of which
 * starts the next. prepare() groups the gifts by donor or household, applyFund() keeps and totals
 * the gifts of the chosen fund, and recompute() applies the search and builds the view. A change
 * enters at the first stage it affects, so a new search regroups nothing. Stages refer to earlier
 * results by position in m_donations and m_groups and by address in m_fundGroups, so none of these
 * may change without the later stages running again.
 */
#include "ui/pages/statements/statements_page_model.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "base/domain/ordered_totals.h"
#include "base/format/money_format.h"
#include "documents/statements/statement_file_names.h"

#include <algorithm>
#include <set>

namespace qf {
namespace {

const QString kNone = QStringLiteral("—");
// recompute() shows no category badge for this name or for the dash above.
const QString kUncategorized = QStringLiteral("Uncategorized");

QString lowered(const OptionalText &text)
{
    return text ? text->toLower() : QString();
}

QString topName(const OrderedTotals &totals)
{
    const QList<NamedTotal> ordered = totals.largestFirst();
    return ordered.isEmpty() ? kNone : ordered.first().name;
}

// Rows carry local time, whose date is read without a zone lookup;
// converting each of a year's hundred thousand gifts to seconds is not.
bool inYear(const QDateTime &when, const LocalYearTest &test, int year)
{
    // A time in another zone may lie in a different local year, so its own date is not used: 1
    // January 02:00 UTC is still 31 December in New York.
    return when.timeSpec() == Qt::LocalTime ? when.date().year() == year : test.contains(when);
}

// The household a donor belongs to: the family name without letter case and
// the envelope number, both needed; empty for a donor of no household.
QString householdKey(const Donor &donor)
{
    const QString family = donor.familyName ? donor.familyName->trimmed().toLower() : QString();
    const QString envelope = donor.envelopeNumber ? donor.envelopeNumber->trimmed() : QString();
    if (family.isEmpty() || envelope.isEmpty())
        return {};
    // The null character keeps the parts apart: "lee1" with envelope "2" and "lee" with envelope
    // "12" would otherwise share a key.
    return family + QChar(0) + envelope;
}

QString searchKey(const Donor &donor)
{
    // Stops a search from matching across two fields, such as the end of a name and the start of
    // an e-mail address.
    const QChar separator(0);
    return donorFullName(donor.firstName, donor.lastName).toLower() + separator + lowered(donor.email) +
           separator + lowered(donor.envelopeNumber) + separator + lowered(donor.familyName);
}

} // namespace

StatementsPageModel::StatementsPageModel(int year)
    : m_year(year)
{
    // Gives the page a complete view, with an empty row list instead of a null one, before
    // anything is delivered.
    recompute();
}

void StatementsPageModel::setDonations(const QList<DonationWithDonor> &donations)
{
    m_donations = donations;
    prepare();
}

void StatementsPageModel::setCategories(const QList<Category> &categories)
{
    m_categoryNames = categoryNameMap(categories);
    // Names do not affect the grouping, so only this list is rebuilt. It needs one entry for each
    // donation, in the same order, because it is read by gift position.
    m_categoryOf.clear();
    m_categoryOf.reserve(size_t(m_donations.size()));
    for (const DonationWithDonor &row : std::as_const(m_donations))
        m_categoryOf.push_back(categoryName(row.donation.categoryId, m_categoryNames));
    applyFund();
}

void StatementsPageModel::setDonors(const QList<Donor> &donors)
{
    // Kept even while households are off, so that setHouseholds(true) can use them later.
    m_donors = donors;
    if (m_households)
        prepare();
}

void StatementsPageModel::setHouseholds(bool households)
{
    if (households == m_households)
        return;
    m_households = households;
    prepare();
}

void StatementsPageModel::setSearch(const QString &text)
{
    m_search = text;
    recompute();
}

void StatementsPageModel::setFund(const QString &fund)
{
    m_fund = fund;
    applyFund();
}

void StatementsPageModel::clearFilters()
{
    // Both filters are reset before the single pass: applyFund() ends in recompute(), which reads
    // the emptied search.
    m_search.clear();
    m_fund = kAllFilter;
    applyFund();
}

void StatementsPageModel::setDetailed(RowId donorId, bool detailed)
{
    m_detailed.insert(donorId, detailed);
    recompute();
}

QString StatementsPageModel::heading(const Group &group)
{
    return group.members.size() > 1
               ? StatementRequest::householdHeading(group.members)
               : donorFullName(group.members.first().firstName, group.members.first().lastName);
}

// The order of steps matters: members are sorted before the first is taken as lead, and the groups
// are sorted before applyFund() stores their positions.
void StatementsPageModel::prepare()
{
    // The store already reads one local year without special donations; the
    // rules are applied here too, so the page never depends on how it was read.
    const LocalYearTest year(m_year);
    const size_t size = size_t(m_donations.size());
    // Skipped donations get an empty entry too, so that a gift's position in m_donations also fits
    // these lists.
    m_fundOf.assign(size, QString());
    m_categoryOf.assign(size, QString());
    m_groups.clear();
    QHash<QString, size_t> groupOf;
    QSet<RowId> shownDonors;
    // A year holds a hundred thousand gifts but a handful of fund texts:
    // each is trimmed once.
    QHash<QString, QString> fundNames;
    // Sorted and without duplicates, which gives the filter options their order; texts that differ
    // only in outer spaces become one option.
    std::set<QString> funds;
    for (qsizetype i = 0; i < m_donations.size(); ++i) {
        const DonationWithDonor &row = m_donations.at(i);
        const Donation &d = row.donation;
        if (d.isSpecialDonation || !inYear(d.donationDate, year, m_year))
            continue;
        auto fund = fundNames.constFind(d.fund);
        if (fund == fundNames.cend()) {
            fund = fundNames.insert(d.fund, fundName(d.fund));
            funds.insert(*fund);
        }
        m_fundOf[size_t(i)] = *fund;
        m_categoryOf[size_t(i)] = categoryName(d.categoryId, m_categoryNames);
        const Donor &donor = *row.donor;
        const QString household = m_households ? householdKey(donor) : QString();
        // The "h" keeps households apart from single donors, whose key is a bare number.
        const QString unit = household.isEmpty() ? QString::number(donor.id) : QLatin1Char('h') + household;
        auto found = groupOf.constFind(unit);
        if (found == groupOf.cend()) {
            // The size before the append is the new group's index. An index stays good when
            // m_groups grows and moves its elements; a pointer would not.
            found = groupOf.insert(unit, m_groups.size());
            m_groups.emplace_back();
        }
        Group &group = m_groups[*found];
        if (!shownDonors.contains(donor.id)) {
            shownDonors.insert(donor.id);
            group.members.append(donor);
        }
        group.all.push_back(i);
    }
    // Donors only join groups that a gift has already created, so a household in which nobody gave
    // gets no row.
    if (m_households) {
        // Members who gave nothing this year still share the statement.
        for (const Donor &donor : std::as_const(m_donors)) {
            if (shownDonors.contains(donor.id))
                continue;
            const QString household = householdKey(donor);
            const auto found =
                household.isEmpty() ? groupOf.cend() : groupOf.constFind(QLatin1Char('h') + household);
            if (found != groupOf.cend()) {
                shownDonors.insert(donor.id);
                m_groups[*found].members.append(donor);
            }
        }
    }
    QHash<qint64, QString> names;
    for (Group &group : m_groups) {
        // The lowest id leads: members 41 and 17 are led by 17, whoever gave first. The lead's id
        // identifies the group in m_detailed and m_sharedNames, so it must not depend on gift
        // order.
        std::sort(group.members.begin(), group.members.end(),
                  [](const Donor &a, const Donor &b) { return a.id < b.id; });
        // Holds the details of all members, so searching for one of them finds the household.
        for (const Donor &member : std::as_const(group.members))
            group.key += searchKey(member) + QChar(0);
        const Donor &lead = group.members.first();
        group.lastKey = lead.lastName.trimmed().toLower();
        group.firstKey = lead.firstName.trimmed().toLower();
        names.insert(lead.id, heading(group));
    }
    // Groups with equal names keep the order of their first gifts, since the sort is stable.
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const Group &a, const Group &b) {
        if (a.lastKey != b.lastKey)
            return a.lastKey < b.lastKey;
        return a.firstKey < b.firstKey;
    });
    // Worked out over all groups, not just those shown, so filtering does not change whether
    // request() marks a statement as numbered.
    m_sharedNames = StatementFileNames::sharedNames(names);
    m_fundOptions.clear();
    for (const QString &fund : funds)
        m_fundOptions.append(fund);
    QSet<RowId> leads;
    for (const Group &group : m_groups)
        leads.insert(group.members.first().id);
    // A "detailed" choice goes when its donor no longer leads a group, for example when donor 41
    // joins a household led by 17.
    m_detailed.removeIf(
        [&leads](const QHash<RowId, bool>::iterator it) { return !leads.contains(it.key()); });
    applyFund();
}

void StatementsPageModel::applyFund()
{
    m_view.fundOptions = m_fundOptions;
    // Otherwise a fund whose last gift was removed would leave the table empty under a filter that
    // is no longer offered.
    if (m_fund != kAllFilter && !m_fundOptions.contains(m_fund))
        m_fund = kAllFilter;
    const bool anyFund = m_fund == kAllFilter;

    // From here until recompute() clears it, m_shown points to entries that are gone and must not
    // be read.
    m_fundGroups.clear();
    m_fundGroups.reserve(m_groups.size());
    for (size_t g = 0; g < m_groups.size(); ++g) {
        Shown shown;
        shown.group = g;
        OrderedTotals byCategory;
        OrderedTotals byFund;
        for (const qsizetype i : m_groups[g].all) {
            const QString &fund = m_fundOf[size_t(i)];
            if (!anyFund && fund != m_fund)
                continue;
            const double amount = m_donations.at(i).donation.amount;
            shown.gifts.push_back(i);
            // Added in whole cents so that totals stay exact: 0.10 + 0.20 is not quite 0.30 in a
            // double, but 10 + 20 is 30.
            shown.cents = addCents(shown.cents, toCents(amount));
            byCategory.add(m_categoryOf[size_t(i)], amount);
            byFund.add(fund, amount);
        }
        if (shown.gifts.empty())
            continue;
        shown.topCategory = topName(byCategory);
        shown.topFund = topName(byFund);
        m_fundGroups.push_back(std::move(shown));
    }
    recompute();
}

void StatementsPageModel::recompute()
{
    StatementsPageView view;
    view.fundOptions = m_view.fundOptions;
    const QString needle = m_search.trimmed().toLower();
    m_shown.clear();
    // A new list each time, so whoever still holds the previous rows sees them unchanged.
    auto rows = std::make_shared<QList<StatementRowDisplay>>();
    for (const Shown &shown : m_fundGroups) {
        const Group &group = m_groups[shown.group];
        if (!needle.isEmpty() && !group.key.contains(needle))
            continue;
        // Filled in step with the rows, so that table row n is m_shown[n], as request() expects.
        m_shown.push_back(&shown);
        const Donor &donor = group.members.first();
        StatementRowDisplay row;
        row.donorId = donor.id;
        if (group.members.size() > 1) {
            row.name = heading(group);
            row.initials = donorInitials(row.name);
        } else {
            row.name = donorDisplayName(donor.firstName, donor.lastName);
            row.initials = donorInitials(donor.firstName, donor.lastName);
        }
        row.donations = int(shown.gifts.size());
        row.topCategory = shown.topCategory;
        row.categoryBadge = shown.topCategory != kUncategorized && shown.topCategory != kNone;
        row.topFund = shown.topFund;
        row.total = formatMoney(fromCents(shown.cents));
        row.year = m_year;
        row.detailed = m_detailed.value(donor.id, false);
        rows->append(std::move(row));
        view.donationCount += qsizetype(shown.gifts.size());
        view.totalCents = addCents(view.totalCents, shown.cents);
    }
    // Counts rows, so a household of three counts as one donor here.
    view.donorCount = int(rows->size());
    view.empty = rows->isEmpty();
    view.recordsText = QStringLiteral("%1 donors").arg(view.donorCount);
    view.rows = std::move(rows);
    m_view = std::move(view);
}

// Includes only the gifts the fund filter kept. The household list stays unset for a single donor,
// and an invalid row gives nullopt.
std::optional<StatementRequest> StatementsPageModel::request(int row) const
{
    if (row < 0 || size_t(row) >= m_shown.size())
        return std::nullopt;
    const Shown &shown = *m_shown[size_t(row)];
    const Group &group = m_groups[shown.group];
    StatementRequest request;
    request.donor = group.members.first();
    if (group.members.size() > 1)
        request.household = group.members;
    request.donations.reserve(qsizetype(shown.gifts.size()));
    for (const qsizetype i : shown.gifts)
        request.donations.append(m_donations.at(i));
    request.detailed = m_detailed.value(request.donor.id, false);
    request.year = m_year;
    request.fund = m_fund == kAllFilter ? QString() : m_fund;
    request.numbered = m_sharedNames.contains(request.donor.id);
    return request;
}

QList<StatementRequest> StatementsPageModel::requests() const
{
    QList<StatementRequest> all;
    all.reserve(qsizetype(m_shown.size()));
    for (size_t i = 0; i < m_shown.size(); ++i)
        all.append(*request(int(i)));
    // Each index above was below m_shown.size(), so request() had a value to dereference every
    // time.
    return all;
}

QString StatementsPageModel::openLogText(const StatementRequest &request)
{
    const qint64 cents =
        sumCents(request.donations, [](const DonationWithDonor &row) { return row.donation.amount; });
    // One arg() call fills all four places in a single pass, so a "%3" inside a heading is not
    // taken for a placeholder.
    return QStringLiteral("Opened %1 statement for %2 (%3 · %4)")
        .arg(request.detailed ? QStringLiteral("detailed") : QStringLiteral("summary"), request.heading(),
             QString::number(request.year), formatMoney(fromCents(cents)));
}

} // namespace qf
