/*
 * Turns delivered donations and categories into the figures, filter options and page of rows that
 * a donations screen shows. The work has two stages: prepare() reduces the gifts of the chosen
 * year to small name indexes, a day and cents, and recompute() filters, sums and pages those into
 * a fresh view. New data or a new year goes through both stages; a filter or page change runs only
 * the second. Search keys are made in between, when a non-empty search first needs them. Prepared
 * entries refer to gifts by list position, so they are only valid for the list they were made
 * from.
 */
#include "ui/pages/donations/donations_page_model.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "base/format/periods.h"
#include "ui/kit/page_slice.h"

#include <algorithm>

namespace qf {
namespace {

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

} // namespace

DonationsPageModel::DonationsPageModel(int year, const QDate &today)
    : m_year(year)
    , m_today(today)
{
    // Runs on empty lists, so view() already matches the default filters before the first
    // delivery.
    recompute();
}

void DonationsPageModel::setDonations(const QList<DonationWithDonor> &donations)
{
    m_donations = donations;
    // The prepared entries hold positions in the old list, so they must be rebuilt before
    // recompute() reads them.
    prepare();
}

void DonationsPageModel::setCategories(const QList<Category> &categories)
{
    m_categories = categories;
    // Category names are baked into the indexes and options, so new categories need the full pass
    // even when the donations are unchanged.
    prepare();
}

void DonationsPageModel::setYear(int year, const QDate &today)
{
    m_year = year;
    m_today = today;
    // The year test sits in prepare(), not in recompute(), so a new year has to prepare again. The
    // held filters stay.
    prepare();
}

void DonationsPageModel::setSearch(const QString &text)
{
    m_filters.search = text;
    // A new search can leave fewer pages than the one being shown, so each filter setter starts
    // again at page 1.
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
    // Only the lower end is fixed here. The upper end depends on the filtered count, so
    // recompute() takes the final page from pageSlice().
    m_filters.page = std::max(1, page);
    recompute();
}

void DonationsPageModel::clearFilters()
{
    m_filters = DonationsFilters();
    recompute();
}

QString DonationsPageModel::donorName(const DonationWithDonor &row)
{
    // Reads the donor without a check, so the row must carry one.
    return donorFullName(row.donor->firstName, row.donor->lastName);
}

MethodTone DonationsPageModel::methodTone(const QString &method)
{
    // Case is ignored but surrounding spaces are not: "CASH" gives Cash, " cash" gives Other.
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

DonationRowDisplay DonationsPageModel::rowDisplay(const DonationWithDonor &row, const QString &categoryName)
{
    const Donation &d = row.donation;
    DonationRowDisplay display;
    display.id = d.id;
    display.special = d.isSpecialDonation;
    // A special gift is named from its own record, and its donor is not read here. For an ordinary
    // gift the secondary text stays empty, which the table takes as "no second line".
    if (d.isSpecialDonation) {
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
    // Both values go into one arg() call, which fills the places in a single pass: a "%1" inside a
    // donor's name is left as typed.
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
    // m_passed still points into this vector until recompute() clears it, so nothing may read it
    // in between.
    m_prepared.clear();
    m_prepared.reserve(size_t(m_donations.size()));
    // The new entries start with empty keys. Without this reset a held search would scan those and
    // find nothing.
    m_searchKeysBuilt = false;
    m_methods = {};
    m_funds = {};
    m_categoryNames = {};
    m_categoryIds.clear();
    // Matches first by id, then by name. Two categories with ids 4 and 9 that are both named
    // "Missions" get one index, so the filter finds the gifts of both. A gift without a category
    // is looked up under -1.
    const auto categoryIndex = [&](const std::optional<qint64> &id) {
        const qint64 key = id.value_or(-1);
        for (const auto &[seen, index] : m_categoryIds)
            if (seen == key)
                return index;
        const QString name = categoryName(id, names);
        int index = int(m_categoryNames.indexOf(name));
        if (index < 0) {
            index = int(m_categoryNames.size());
            m_categoryNames.append(name);
        }
        m_categoryIds.emplace_back(key, index);
        return index;
    };
    for (qsizetype i = 0; i < m_donations.size(); ++i) {
        const DonationWithDonor &row = m_donations.at(i);
        const Donation &d = row.donation;
        // Rows hold local times: their date is read straight off, without a
        // time-zone conversion per gift (a hundred thousand of them a year).
        const QDate day = d.donationDate.timeSpec() == Qt::LocalTime ? d.donationDate.date()
                                                                     : d.donationDate.toLocalTime().date();
        // The year is the calendar year of the local day: with m_year 2024 a gift of 31 December
        // 2024 stays and one of 1 January 2025 is left out.
        if (day.year() != m_year)
            continue;
        Prepared p;
        p.index = i;
        p.day = day;
        // Trimmed like the method filter, so a "Check " gift counts where it is listed.
        p.method = m_methods.indexOf(d.method, [](const QString &raw) { return raw.trimmed(); });
        p.fund = m_funds.indexOf(d.fund, fundName);
        p.category = categoryIndex(d.categoryId);
        // A gift with a missing or unknown category is still filtered under its fallback name, but
        // this flag makes its row show no category.
        p.categoryKnown = d.categoryId && names.contains(*d.categoryId);
        // Converted once per delivery, so recompute() adds plain integers.
        p.cents = toCents(d.amount);
        m_prepared.push_back(p);
    }
    // One tone per distinct method, in the order of m_methods, so p.method indexes both lists.
    m_methodTones.clear();
    for (const QString &method : m_methods.names())
        m_methodTones.push_back(methodTone(method));
    // The options follow the delivered year, not the filters: built here, a
    // keystroke in the search does not rebuild them.
    m_methodOptions = m_methods.names();
    // A blank method keeps its index but is not offered as a choice; such gifts appear while the
    // method filter is "All".
    m_methodOptions.removeAll(QString());
    m_fundOptions = m_funds.names();
    m_categoryOptions = m_categoryNames;
    // Only these copies are sorted. The indexes in the prepared entries follow the first-seen
    // order of the name lists, so sorting those would assign gifts to wrong names.
    for (QStringList *options : {&m_methodOptions, &m_fundOptions, &m_categoryOptions})
        std::sort(options->begin(), options->end());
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
        const DonationWithDonor &row = m_donations.at(p.index);
        const Donation &d = row.donation;
        // Looked up by the donor object's address, so rows that share the object share the text.
        // The addresses hold because m_donations does not change during the loop.
        auto donorKey = donorKeys.constFind(&*row.donor);
        if (donorKey == donorKeys.cend()) {
            donorKey = donorKeys.insert(&*row.donor, donorName(row).toLower() + separator +
                                                         lowered(row.donor->familyName) + separator +
                                                         lowered(row.donor->email) + separator +
                                                         lowered(row.donor->envelopeNumber) + separator);
        }
        // The separators stop a search from matching across two fields: family name "Lee" followed
        // by an email starting with "ann" is not found by "leeann".
        p.key = *donorKey + lowered(d.referenceNumber) + separator + lowered(d.notes) + separator +
                (d.specialDonationName ? d.specialDonationName->trimmed().toLower() : QString());
    }
    m_searchKeysBuilt = true;
}

void DonationsPageModel::recompute()
{
    DonationsPageView view;
    view.methodOptions = m_methodOptions;
    view.fundOptions = m_fundOptions;
    view.categoryOptions = m_categoryOptions;
    // The results are written back, so filters() reports the choices that were really applied to
    // this view.
    m_filters.method = heldOrAll(m_filters.method, view.methodOptions);
    m_filters.fund = heldOrAll(m_filters.fund, view.fundOptions);
    m_filters.category = heldOrAll(m_filters.category, view.categoryOptions);

    const SharedPeriod period = sharedPeriodFromName(m_filters.period);
    const DayRange range = sharedPeriodRange(period, m_year, m_today);
    const QString needle = m_filters.search.trimmed().toLower();
    // Filters compare small indexes; -1 is "All", -2 a value no gift has.
    const auto wanted = [](const QString &held, const QStringList &names) {
        return held == kAllFilter ? -1 : std::max(-2, int(names.indexOf(held)));
    };
    const int method = wanted(m_filters.method, m_methods.names());
    const int fund = wanted(m_filters.fund, m_funds.names());
    const int category = wanted(m_filters.category, m_categoryNames);
    // Must come before the scan, which reads the keys. A search of only spaces is trimmed to
    // nothing, so it builds no keys and filters nothing.
    if (!needle.isEmpty() && !m_searchKeysBuilt)
        buildSearchKeys();

    // Kept between recomputes: a year's worth of pointers is not worth
    // fresh pages from the system on every keystroke.
    std::vector<const Prepared *> &passed = m_passed;
    // Drops the pointers of the last run, which may refer to replaced entries, but keeps the
    // memory.
    passed.clear();
    passed.reserve(m_prepared.size());
    for (const Prepared &p : m_prepared) {
        if (!range.contains(p.day))
            continue;
        if (method != -1 && p.method != method)
            continue;
        if (fund != -1 && p.fund != fund)
            continue;
        if (category != -1 && p.category != category)
            continue;
        // The text search is the costliest test, so it comes last and runs only on gifts that
        // passed the others.
        if (!needle.isEmpty() && !p.key.contains(needle))
            continue;
        passed.push_back(&p);
    }

    view.count = qsizetype(passed.size());
    // The cards cover the whole filtered set, not just the page. Card, online and other gifts
    // count in the total but have no counter of their own.
    for (const Prepared *p : passed) {
        view.totalCents = addCents(view.totalCents, p->cents);
        const MethodTone tone = m_methodTones[size_t(p->method)];
        if (tone == MethodTone::Cash)
            ++view.cashCount;
        else if (tone == MethodTone::Check)
            ++view.checkCount;
    }

    // Pages count from 1 and slice.end is exclusive: with 120 filtered gifts, page 3 covers
    // positions 100 to 119, so 20 rows.
    const PageSlice slice = pageSlice(qsizetype(passed.size()), m_filters.page, DonationsPageView::kPageSize);
    view.pageCount = slice.pageCount;
    m_filters.page = slice.page;
    auto rows = std::make_shared<QList<DonationRowDisplay>>();
    // Only the rows of the current page are formatted, so the cost of text does not grow with the
    // year's gifts.
    for (size_t i = size_t(slice.first); i < size_t(slice.end); ++i) {
        const DonationWithDonor &row = m_donations.at(passed[i]->index);
        rows->append(
            rowDisplay(row, passed[i]->categoryKnown ? m_categoryNames[passed[i]->category] : QString()));
        // Appended in step with the display row, so a table row number also finds its donation.
        view.pageDonations.append(row);
    }
    view.rows = std::move(rows);
    view.empty = passed.empty();
    view.recordsText = QStringLiteral("%1 records").arg(view.count);
    if (period != SharedPeriod::AllFiscalYear)
        view.title = QStringLiteral("Donation History · %1").arg(sharedPeriodName(period));
    // Replaced in one step at the end. A reference from view() stays valid but now shows the new
    // content, while a kept copy of the old rows pointer still holds the old rows.
    m_view = std::move(view);
}

} // namespace qf
