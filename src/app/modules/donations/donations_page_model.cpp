/*
 * Turns a year's donations into the filtered and paged view of the donations page. New donations,
 * new categories or another year go through prepare(), which keeps the gifts of that year in a
 * form ready to compare and collects the filter options. A changed filter or page goes straight to
 * recompute(), which filters the prepared rows and replaces m_view. Prepared rows point into
 * m_donations by index, so a change to that list must be followed by prepare().
 */
#include "modules/donations/donations_page_model.h"

#include "core/domain/cents.h"
#include "core/domain/donor_names.h"
#include "core/domain/ledger_names.h"
#include "core/format/date_format.h"
#include "core/format/money_format.h"
#include "core/format/periods.h"

#include <algorithm>
#include <set>

namespace qf {
namespace {

const QString kAll = QStringLiteral("All");

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

// The set has already sorted the values and dropped duplicates. The order is QString's own, which
// is case-sensitive: "Zoo" comes before "apple".
QStringList sortedOptions(const std::set<QString> &values)
{
    QStringList list;
    list.reserve(qsizetype(values.size()));
    for (const QString &value : values)
        list.append(value);
    return list;
}

// Keeps a chosen filter only while the options still offer it. When the last gift with that value
// is gone, the filter falls back to "All" instead of hiding every row.
QString heldOrAll(const QString &held, const QStringList &options)
{
    return held == kAll || options.contains(held) ? held : kAll;
}

} // namespace

DonationsPageModel::DonationsPageModel(int year, const QDate &today)
    : m_year(year)
    , m_today(today)
{
    recompute();
}

void DonationsPageModel::setDonations(const QList<DonationWithDonor> &donations)
{
    m_donations = donations;
    prepare();
}

void DonationsPageModel::setCategories(const QList<Category> &categories)
{
    m_categories = categories;
    prepare();
}

void DonationsPageModel::setYear(int year, const QDate &today)
{
    m_year = year;
    m_today = today;
    prepare();
}

void DonationsPageModel::setSearch(const QString &text)
{
    m_filters.search = text;
    // The filter setters go back to page 1, because the old page number has no meaning in the new
    // result.
    m_filters.page = 1;
    recompute();
}

void DonationsPageModel::setMethodFilter(const QString &method)
{
    m_filters.method = method;
    m_filters.page = 1;
    recompute();
}

void DonationsPageModel::setFundFilter(const QString &fund)
{
    m_filters.fund = fund;
    m_filters.page = 1;
    recompute();
}

void DonationsPageModel::setCategoryFilter(const QString &category)
{
    m_filters.category = category;
    m_filters.page = 1;
    recompute();
}

void DonationsPageModel::setPeriod(const QString &period)
{
    m_filters.period = period;
    m_filters.page = 1;
    recompute();
}

void DonationsPageModel::setPage(int page)
{
    // Only the lower bound is known here; recompute() applies the upper one after it has counted
    // the pages.
    m_filters.page = std::max(1, page);
    recompute();
}

void DonationsPageModel::clearFilters()
{
    // The page number is held with the filters, so it is reset together with them.
    m_filters = DonationsFilters();
    recompute();
}

QString DonationsPageModel::donorName(const DonationWithDonor &row)
{
    // The row must carry a donor: it is dereferenced without a check.
    return donorFullName(row.donor->firstName, row.donor->lastName);
}

MethodTone DonationsPageModel::methodTone(const QString &method)
{
    // Case is ignored but spaces are not: "CHECK" gives Check, while "check " gives Other.
    const auto is = [&method](QLatin1String name) { return method.compare(name, Qt::CaseInsensitive) == 0; };
    if (is(QLatin1String("cash")))
        return MethodTone::Cash;
    if (is(QLatin1String("check")))
        return MethodTone::Check;
    if (is(QLatin1String("card")))
        return MethodTone::Card;
    if (is(QLatin1String("online")))
        return MethodTone::Online;
    return MethodTone::Other;
}

// The category text comes from the caller. recompute() passes an empty one for a gift without a
// known category.
DonationRowDisplay DonationsPageModel::rowDisplay(const DonationWithDonor &row, const QString &categoryName)
{
    const Donation &d = row.donation;
    DonationRowDisplay display;
    display.id = d.id;
    display.special = d.isSpecialDonation;
    if (d.isSpecialDonation) {
        // A special donation is shown under its own name, and the donor on the row is not used.
        display.name = specialDonationName(d.specialDonationName.value_or(QString()));
        display.secondary = QStringLiteral("Special Donation · Collective Offering");
        display.initials = QStringLiteral("♥");
    } else {
        display.name = donorName(row);
        display.initials = donorInitials(row.donor->firstName, row.donor->lastName);
    }
    display.category = categoryName;
    display.fund = d.fund;
    display.method = d.method;
    display.methodTone = methodTone(d.method);
    display.date = formatDate(d.donationDate);
    display.amount = formatMoney(d.amount);
    display.deposited = d.deposited;
    return display;
}

QString DonationsPageModel::deleteLogText(const DonationWithDonor &row)
{
    const Donation &d = row.donation;
    if (d.isSpecialDonation)
        return QStringLiteral("Deleted special donation \"%1\" %2")
            .arg(specialDonationName(d.specialDonationName.value_or(QString())), formatMoney(d.amount));
    return QStringLiteral("Deleted donation %1 from %2").arg(formatMoney(d.amount), donorName(row));
}

QString DonationsPageModel::deleteQuestion(const DonationWithDonor &row)
{
    const Donation &d = row.donation;
    if (d.isSpecialDonation)
        return QStringLiteral("This will permanently delete the special donation \"%1\" of %2.")
            .arg(specialDonationName(d.specialDonationName.value_or(QString())), formatMoney(d.amount));
    return QStringLiteral("This will permanently delete the donation of %1 from %2.")
        .arg(formatMoney(d.amount), donorName(row));
}

void DonationsPageModel::prepare()
{
    const QHash<qint64, QString> names = categoryNameMap(m_categories);
    m_prepared.clear();
    m_prepared.reserve(size_t(m_donations.size()));
    m_searchKeysBuilt = false;
    // A year holds a hundred thousand gifts but a few hundred days: the
    // local day is worked out once per day, not once per gift.
    QDate day;
    qint64 dayStart = 0;
    qint64 dayEnd = 0;
    for (qsizetype i = 0; i < m_donations.size(); ++i) {
        const DonationWithDonor &row = m_donations.at(i);
        const Donation &d = row.donation;
        const qint64 seconds = d.donationDate.toSecsSinceEpoch();
        // The cached day covers the seconds from dayStart up to, but not including, dayEnd. Both
        // ends come from startOfDay(), so a day of 23 or 25 hours at a clock change is measured
        // correctly. Gifts in date order reuse the day most; any other order gives the same result
        // with more conversions.
        if (!day.isValid() || seconds < dayStart || seconds >= dayEnd) {
            day = d.donationDate.toLocalTime().date();
            dayStart = day.startOfDay().toSecsSinceEpoch();
            dayEnd = day.addDays(1).startOfDay().toSecsSinceEpoch();
        }
        // The year is that of the local day: a gift stored as 31 December 23:30 UTC belongs to the
        // next year where local time is an hour ahead.
        if (day.year() != m_year)
            continue;
        Prepared p;
        p.index = i;
        p.day = day;
        p.method = d.method.trimmed();
        // Trimmed like the method filter, so a "Check " gift counts where it is listed.
        p.tone = methodTone(p.method);
        // Converted once here, so that each recompute() only has to add.
        p.cents = toCents(d.amount);
        p.fund = fundName(d.fund);
        p.category = categoryName(d.categoryId, names);
        // categoryShown stays empty for a missing or unknown category, while category still holds
        // the name that the filter and its options use.
        if (d.categoryId && names.contains(*d.categoryId))
            p.categoryShown = p.category;
        m_prepared.push_back(std::move(p));
    }
    // The options follow the delivered year, not the filters: built here, a
    // keystroke in the search does not rebuild them.
    std::set<QString> methods, funds, categories;
    for (const Prepared &p : m_prepared) {
        // A blank method makes no option, so such gifts are listed only while the method filter is
        // "All".
        if (!p.method.isEmpty())
            methods.insert(p.method);
        funds.insert(p.fund);
        categories.insert(p.category);
    }
    m_methodOptions = sortedOptions(methods);
    m_fundOptions = sortedOptions(funds);
    m_categoryOptions = sortedOptions(categories);
    recompute();
}

void DonationsPageModel::buildSearchKeys()
{
    // Built at the first search after a delivery, not with every delivery:
    // most deliveries (a saved gift) are never searched.
    const QChar separator(0);
    // A few thousand donors give the year's gifts: each donor's part of
    // the key is made once.
    QHash<const Donor *, QString> donorKeys;
    for (Prepared &p : m_prepared) {
        // A null character stands between the fields so that a search cannot match across two of
        // them. Without it, a family name "Lee" followed by an email "ann@" would be found by
        // "eeann".
        const DonationWithDonor &row = m_donations.at(p.index);
        const Donation &d = row.donation;
        // The donor's address is the key, so rows that share one donor object share its text. The
        // addresses hold because m_donations does not change during the loop.
        auto donorKey = donorKeys.constFind(&*row.donor);
        if (donorKey == donorKeys.cend()) {
            donorKey = donorKeys.insert(&*row.donor, donorName(row).toLower() + separator +
                                                         lowered(row.donor->familyName) + separator +
                                                         lowered(row.donor->email) + separator +
                                                         lowered(row.donor->envelopeNumber) + separator);
        }
        p.key = *donorKey + lowered(d.referenceNumber) + separator + lowered(d.notes) + separator +
                (d.specialDonationName ? d.specialDonationName->trimmed().toLower() : QString());
    }
    m_searchKeysBuilt = true;
}

// Filters are settled first, then the rows are picked, the totals taken and the page cut out. The
// order matters: the page number can be checked only when the number of matching rows is known.
void DonationsPageModel::recompute()
{
    DonationsPageView view;
    view.methodOptions = m_methodOptions;
    view.fundOptions = m_fundOptions;
    view.categoryOptions = m_categoryOptions;
    m_filters.method = heldOrAll(m_filters.method, view.methodOptions);
    m_filters.fund = heldOrAll(m_filters.fund, view.fundOptions);
    m_filters.category = heldOrAll(m_filters.category, view.categoryOptions);

    const SharedPeriod period = sharedPeriodFromName(m_filters.period);
    const DayRange range = sharedPeriodRange(period, m_year, m_today);
    const QString needle = m_filters.search.trimmed().toLower();
    const bool anyMethod = m_filters.method == kAll;
    const bool anyFund = m_filters.fund == kAll;
    const bool anyCategory = m_filters.category == kAll;
    // This has to run before the loop below, which reads the keys as soon as there is a search
    // text.
    if (!needle.isEmpty() && !m_searchKeysBuilt)
        buildSearchKeys();

    // These pointers stay valid because m_prepared is not changed again before the function ends.
    std::vector<const Prepared *> passed;
    passed.reserve(m_prepared.size());
    for (const Prepared &p : m_prepared) {
        if (!range.contains(p.day))
            continue;
        if (!anyMethod && p.method != m_filters.method)
            continue;
        if (!anyFund && p.fund != m_filters.fund)
            continue;
        if (!anyCategory && p.category != m_filters.category)
            continue;
        if (!needle.isEmpty() && !p.key.contains(needle))
            continue;
        passed.push_back(&p);
    }

    view.count = qsizetype(passed.size());
    // The total and the counts cover every row that passed the filters, not just those on the
    // shown page.
    for (const Prepared *p : passed) {
        view.totalCents = addCents(view.totalCents, p->cents);
        if (p->tone == MethodTone::Cash)
            ++view.cashCount;
        else if (p->tone == MethodTone::Check)
            ++view.checkCount;
    }

    const int size = DonationsPageView::kPageSize;
    // Rounds up: with a page size of 50, 101 gifts would give (101 + 49) / 50 = 3 pages. No gifts
    // still count as one page, because clamp needs an upper bound of at least 1.
    view.pageCount = passed.empty() ? 1 : int((passed.size() + size - 1) / size);
    // Brings the page back when the list has shrunk, for instance from page 3 to 2 after the last
    // gift on page 3 was deleted.
    m_filters.page = std::clamp(m_filters.page, 1, view.pageCount);
    auto rows = std::make_shared<QList<DonationRowDisplay>>();
    const size_t first = size_t(m_filters.page - 1) * size;
    for (size_t i = first; i < passed.size() && i < first + size; ++i) {
        const DonationWithDonor &row = m_donations.at(passed[i]->index);
        rows->append(rowDisplay(row, passed[i]->categoryShown));
        // Appended in step with the display row, so the same index finds the donation behind a
        // row.
        view.pageDonations.append(row);
    }
    view.rows = std::move(rows);
    view.empty = passed.empty();
    view.recordsText = QStringLiteral("%1 records").arg(view.count);
    if (period != SharedPeriod::AllFiscalYear)
        view.title = QStringLiteral("Donation History · %1").arg(sharedPeriodName(period));
    // The view is replaced in one step at the end, so m_view never holds a half-built state.
    m_view = std::move(view);
}

} // namespace qf
