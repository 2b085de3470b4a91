/*
 * Rebuilds the whole donation report from the stored donations, categories and filters whenever
 * one of them changes. The setters store their input and call recompute(), which builds a fresh
 * view and moves it into m_view at the end. It may also correct m_filters, so callers should read
 * filters() again after a change instead of trusting the value they passed in.
 */
#include "ui/pages/reports/donations_report_model.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"

#include <QSet>

#include <algorithm>

namespace qf {
namespace {

const QString kAll = QStringLiteral("All");

// Makes donor sorting ignore case and stray outer spaces.
QString sortKey(const QString &text)
{
    return text.trimmed().toLower();
}

} // namespace

// The position of a name is its slot in the four method totals, so order and length must stay in
// step with those arrays.
QStringList DonationsReportModel::methodNames()
{
    return {QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card"),
            QStringLiteral("Online")};
}

QStringList DonationsReportModel::typeNames()
{
    return {kAll, QStringLiteral("Individual"), QStringLiteral("Special Donation")};
}

DonationsReportModel::DonationsReportModel(int year, const QDate &today)
    : m_year(year)
    , m_today(today)
{
    recompute();
}

void DonationsReportModel::setDonations(const QList<DonationWithDonor> &donations)
{
    m_donations = donations;
    recompute();
}

void DonationsReportModel::setCategories(const QList<Category> &categories)
{
    m_categories = categories;
    recompute();
}

// Like the other filter setters, this returns to page 1, because the old page number refers to a
// different list.
void DonationsReportModel::setPeriod(const QString &period)
{
    m_filters.period = period;
    m_filters.page = 1;
    recompute();
}

void DonationsReportModel::setCategoryFilter(const QString &category)
{
    m_filters.category = category;
    m_filters.page = 1;
    recompute();
}

void DonationsReportModel::setMethodFilter(const QString &method)
{
    m_filters.method = method;
    m_filters.page = 1;
    recompute();
}

void DonationsReportModel::setFundFilter(const QString &fund)
{
    m_filters.fund = fund;
    m_filters.page = 1;
    recompute();
}

void DonationsReportModel::setTypeFilter(const QString &type)
{
    m_filters.type = type;
    m_filters.page = 1;
    recompute();
}

void DonationsReportModel::setDonor(const std::optional<Donor> &donor)
{
    m_filters.donor = donor;
    m_filters.page = 1;
    recompute();
}

// Takes a number outside the list too; recompute() clamps it to the existing pages.
void DonationsReportModel::setPage(int page)
{
    m_filters.page = page;
    recompute();
}

void DonationsReportModel::clearFilters()
{
    // The default filters also drop the donor and go back to page 1.
    m_filters = DonationReportFilters();
    recompute();
}

// A special donation is listed under its own name, not the donor's. Trimming removes the space
// left over when a first or last name is empty.
QString DonationsReportModel::listName(const DonationWithDonor &row)
{
    if (row.donation.isSpecialDonation)
        return specialDonationName(row.donation.specialDonationName.value_or(QString())) +
               QStringLiteral(" · Special Offering");
    return (row.donor->firstName + QLatin1Char(' ') + row.donor->lastName).trimmed();
}

// The order matters: the first pass collects the options and the gifts of the period, then filters
// that are no longer offered fall back, and only then does the second pass apply them and add up
// the figures. Paging comes last, since it needs the final count.
void DonationsReportModel::recompute()
{
    DonationReportView v;
    const QHash<qint64, QString> names = categoryNameMap(m_categories);
    const LocalYearTest inYear(m_year);
    const SharedPeriod periodName = sharedPeriodFromName(m_filters.period);
    const DayRange period = sharedPeriodRange(periodName, m_year, m_today);
    // A year holds a hundred thousand gifts at a large church: converting each
    // date to a local calendar day is the slow part, so the whole year (the
    // usual choice) skips it and months are found from local month starts.
    const bool wholeYear = periodName == SharedPeriod::AllFiscalYear;
    // Start of each month in local time, as seconds, in ascending order for the binary search
    // below.
    std::array<qint64, 12> monthStarts{};
    for (int month = 1; month <= 12; ++month)
        monthStarts[size_t(month - 1)] = QDate(m_year, month, 1).startOfDay().toSecsSinceEpoch();

    // Options come from the whole year, whatever the other filters hold.
    QSet<QString> categorySet;
    QSet<QString> fundSet;
    QSet<RowId> donorIds;
    // Points into m_donations, which stays unchanged during this function, and keeps the category
    // name so the second pass need not look it up again.
    struct Candidate {
        const DonationWithDonor *row;
        QString category;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(size_t(m_donations.size()));
    for (const DonationWithDonor &row : std::as_const(m_donations)) {
        const Donation &d = row.donation;
        if (!d.donationDate.isValid() || !inYear.contains(d.donationDate.toSecsSinceEpoch()))
            continue;
        const QString category = categoryName(d.categoryId, names);
        categorySet.insert(category);
        const QString fund = d.fund.trimmed();
        if (!fund.isEmpty())
            fundSet.insert(fund);
        // Donors are offered once, and only for ordinary gifts; someone with nothing but special
        // donations does not appear in the picker.
        if (!d.isSpecialDonation && !donorIds.contains(d.donorId)) {
            donorIds.insert(d.donorId);
            v.donorOptions.append(*row.donor);
        }
        // Checked after the options are collected, so a narrow period does not shorten the
        // choices.
        if (wholeYear || period.contains(d.donationDate.date()))
            candidates.push_back({&row, category});
    }
    // Sorts by first name, then last name. The id settles equal names, which keeps the order of
    // namesakes the same from one recompute to the next.
    std::sort(v.donorOptions.begin(), v.donorOptions.end(), [](const Donor &a, const Donor &b) {
        const int first = sortKey(a.firstName).compare(sortKey(b.firstName));
        if (first != 0)
            return first < 0;
        const int last = sortKey(a.lastName).compare(sortKey(b.lastName));
        return last != 0 ? last < 0 : a.id < b.id;
    });
    v.categoryOptions = QStringList(categorySet.begin(), categorySet.end());
    v.categoryOptions.sort();
    v.fundOptions = QStringList(fundSet.begin(), fundSet.end());
    v.fundOptions.sort();

    // A choice that is no longer offered falls back without a message.
    if (m_filters.category != kAll && !v.categoryOptions.contains(m_filters.category))
        m_filters.category = kAll;
    if (m_filters.fund != kAll && !v.fundOptions.contains(m_filters.fund))
        m_filters.fund = kAll;
    // Uses the same ids as the picker, so a donor left with only special donations is dropped as
    // well.
    if (m_filters.donor && !donorIds.contains(m_filters.donor->id))
        m_filters.donor.reset();

    const QStringList methods = methodNames();
    OrderedTotals categoryTotals;
    OrderedTotals fundTotals;
    // Whole cents, as every total (base/domain/cents.h).
    CentsTotal totalIncome;
    CentsTotal specialOfferings;
    std::array<CentsTotal, 4> methodTotals;
    std::array<CentsTotal, 12> byMonth;
    QSet<RowId> givers;
    for (const Candidate &candidate : candidates) {
        const Donation &d = candidate.row->donation;
        if (m_filters.category != kAll && candidate.category != m_filters.category)
            continue;
        if (m_filters.method != kAll && d.method != m_filters.method)
            continue;
        // The options are trimmed, so the stored text is compared trimmed:
        // a gift stored under " Missions" belongs to "Missions".
        if (m_filters.fund != kAll && d.fund.trimmed() != m_filters.fund)
            continue;
        // Special donations are left out once a donor is chosen, so a donor combined with type
        // "Special Donation" gives an empty list.
        if (m_filters.donor && (d.isSpecialDonation || d.donorId != m_filters.donor->id))
            continue;
        if (m_filters.type == QLatin1String("Individual") && d.isSpecialDonation)
            continue;
        if (m_filters.type == QLatin1String("Special Donation") && !d.isSpecialDonation)
            continue;
        v.filtered.append(*candidate.row);
        totalIncome.add(d.amount);
        // Special donations add to income but not to the number of unique donors.
        if (d.isSpecialDonation)
            specialOfferings.add(d.amount);
        else
            givers.insert(d.donorId);
        // A method outside the four names still counts in total income, so the four totals can add
        // up to less than it.
        if (const qsizetype method = methods.indexOf(d.method); method >= 0)
            methodTotals[size_t(method)].add(d.amount);
        categoryTotals.add(candidate.category, d.amount);
        fundTotals.add(fundName(d.fund), d.amount);
        const qint64 seconds = d.donationDate.toSecsSinceEpoch();
        // Counts the month starts at or before the gift. For 15 March these are January, February
        // and March, so the result is 3 and the slot is 2. The max keeps a count of 0 from
        // becoming a negative index.
        const auto month =
            std::upper_bound(monthStarts.begin(), monthStarts.end(), seconds) - monthStarts.begin();
        byMonth[size_t(std::max<qsizetype>(month, 1) - 1)].add(d.amount);
    }
    v.totalIncome = totalIncome.amount();
    v.specialOfferings = specialOfferings.amount();
    for (size_t i = 0; i < methodTotals.size(); ++i)
        v.methodTotals[i] = methodTotals[i].amount();
    for (size_t i = 0; i < byMonth.size(); ++i)
        v.byMonth[i] = byMonth[i].amount();
    v.count = v.filtered.size();
    v.uniqueDonors = givers.size();
    v.categories = categoryTotals.largestFirst();
    v.funds = fundTotals.largestFirst();
    v.empty = v.filtered.isEmpty();
    v.recordsText = QStringLiteral("%1 records").arg(v.count);

    const auto pageSize = DonationReportView::kPageSize;
    // Rounds up: 120 gifts give (120 + 49) / 50 = 3 pages. An empty list still has one page, which
    // keeps the clamp's lower bound from exceeding its upper one.
    v.pageCount = std::max<int>(1, int((v.count + pageSize - 1) / pageSize));
    // When a change shortens the list, the page moves back to the last one that exists.
    m_filters.page = std::clamp(m_filters.page, 1, v.pageCount);
    auto rows = std::make_shared<QList<DonationReportRow>>();
    // Page 3 of 120 gifts starts at index 100 and stops at 120, not 150. Only these rows are
    // formatted.
    const qsizetype from = qsizetype(m_filters.page - 1) * pageSize;
    for (qsizetype i = from; i < std::min(v.count, from + pageSize); ++i) {
        const DonationWithDonor &row = v.filtered.at(i);
        const Donation &d = row.donation;
        // A blank fund is shown as "General", although blank funds add no entry to the fund
        // options.
        const QString fund = d.fund.trimmed().isEmpty() ? QStringLiteral("General") : d.fund;
        rows->append({d.isSpecialDonation, listName(row), categoryName(d.categoryId, names), fund, d.method,
                      formatDate(d.donationDate), formatMoney(d.amount)});
    }
    v.rows = std::move(rows);
    m_view = std::move(v);
}

} // namespace qf
