/*
 * Two paths feed one view. Donations and categories go through prepare(), which rebuilds the
 * year's index list, search keys and display rows and then calls recompute(); the filter setters
 * call recompute() directly. A shown row reaches its gift in two hops: the view's order holds
 * positions shared by m_ofYear, m_keys and rows, and m_ofYear turns such a position into an index
 * into m_donations.
 */
#include "ui/pages/receipts/receipts_page_model.h"

#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/domain/local_year.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"

namespace qf {
namespace {

const QString kGenerated = QStringLiteral("Generated");
const QString kPending = QStringLiteral("Pending");

// A missing text becomes an empty part, so the search key keeps its three-part shape.
QString lowered(const OptionalText &text)
{
    return text ? text->toLower() : QString();
}

// Rows carry local time, whose date is read without a zone lookup;
// converting each of a year's hundred thousand gifts to seconds is not.
bool inYear(const QDateTime &when, const LocalYearTest &test, int year)
{
    // Other time specs need the local year test: 2026-01-01 02:00 UTC is still 2025 in a zone five
    // hours behind.
    return when.timeSpec() == Qt::LocalTime ? when.date().year() == year : test.contains(when);
}

} // namespace

QStringList ReceiptsPageModel::methodOptions()
{
    return {kAllFilter, QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Card"),
            QStringLiteral("Online")};
}

QStringList ReceiptsPageModel::statusOptions()
{
    return {kAllFilter, kGenerated, kPending};
}

ReceiptsPageModel::ReceiptsPageModel(int year)
    : m_year(year)
{
    recompute();
}

void ReceiptsPageModel::setDonations(const QList<DonationWithDonor> &donations)
{
    m_donations = donations;
    prepare();
}

void ReceiptsPageModel::setCategories(const QList<Category> &categories)
{
    // Category names are baked into the display rows, so new names need a full prepare(), not just
    // recompute().
    m_categoryNames = categoryNameMap(categories);
    prepare();
}

void ReceiptsPageModel::setSearch(const QString &text)
{
    m_filters.search = text;
    recompute();
}

void ReceiptsPageModel::setMethod(const QString &method)
{
    m_filters.method = heldOrAll(method, methodOptions());
    recompute();
}

void ReceiptsPageModel::setStatus(const QString &status)
{
    m_filters.status = heldOrAll(status, statusOptions());
    recompute();
}

void ReceiptsPageModel::clearFilters()
{
    m_filters = ReceiptsFilters();
    recompute();
}

// The three lists grow together, one entry per gift of the year, so position k means the same gift
// in all of them. A gift skipped here must be skipped in all three.
void ReceiptsPageModel::prepare()
{
    const LocalYearTest year(m_year);
    m_ofYear.clear();
    m_keys.clear();
    auto rows = std::make_shared<QList<ReceiptRowDisplay>>();
    // The null character keeps a search from matching across two parts: a name ending in "lee"
    // next to an email starting with "ann" is not found by "leeann".
    const QChar separator(0);
    for (qsizetype i = 0; i < m_donations.size(); ++i) {
        const DonationWithDonor &row = m_donations.at(i);
        const Donation &d = row.donation;
        if (!inYear(d.donationDate, year, m_year))
            continue;
        // Precondition: a gift of the year carries a donor, since the pointer is dereferenced
        // here.
        const Donor &donor = *row.donor;
        const QString name = donorFullName(donor.firstName, donor.lastName);
        m_ofYear.push_back(i);
        // Family names are not searched on this page.
        m_keys.push_back(name.toLower() + separator + lowered(donor.email) + separator +
                         lowered(donor.envelopeNumber));
        ReceiptRowDisplay display;
        display.donationId = d.id;
        display.donor = name;
        display.initials = donorInitials(donor.firstName, donor.lastName);
        display.amount = formatMoney(d.amount);
        if (d.categoryId && m_categoryNames.contains(*d.categoryId))
            display.category = m_categoryNames.value(*d.categoryId);
        display.fund = fundName(d.fund);
        display.date = formatDate(d.donationDate);
        display.generated = d.receiptGenerated;
        rows->append(std::move(display));
    }
    // A new list replaces the old one instead of being edited, so a table still holding the former
    // pointer keeps consistent rows.
    m_view.rows = std::move(rows);
    recompute();
}

// The figures count what passes the filters, not the whole year: with status "Pending", generated
// is 0 and pending equals total.
void ReceiptsPageModel::recompute()
{
    const QString needle = m_filters.search.trimmed().toLower();
    const bool anyMethod = m_filters.method == kAllFilter;
    const bool anyStatus = m_filters.status == kAllFilter;
    // Read only when a status is chosen; under "All" the test below is skipped.
    const bool wantGenerated = m_filters.status == kGenerated;
    auto order = std::make_shared<QList<qsizetype>>();
    int generated = 0;
    for (size_t k = 0; k < m_ofYear.size(); ++k) {
        const Donation &d = m_donations.at(m_ofYear[k]).donation;
        if (!anyMethod && d.method != m_filters.method)
            continue;
        if (!anyStatus && d.receiptGenerated != wantGenerated)
            continue;
        if (!needle.isEmpty() && !m_keys[k].contains(needle))
            continue;
        // Stores the position in the prepared lists, not the index into m_donations.
        order->append(qsizetype(k));
        generated += d.receiptGenerated ? 1 : 0;
    }
    m_view.total = int(order->size());
    m_view.generated = generated;
    m_view.pending = m_view.total - generated;
    m_view.empty = order->isEmpty();
    m_view.recordsText = QStringLiteral("%1 records").arg(m_view.total);
    m_view.order = std::move(order);
}

// With m_ofYear {0, 1, 4} and order {2}, row 0 leads to m_donations[4]. A row outside the shown
// list gives null. The pointer refers into m_donations, so it must not be kept across the next
// setDonations().
const DonationWithDonor *ReceiptsPageModel::donationAt(int row) const
{
    if (row < 0 || row >= m_view.order->size())
        return nullptr;
    return &m_donations.at(m_ofYear[size_t(m_view.order->at(row))]);
}

QString ReceiptsPageModel::openLogText(const DonationWithDonor &row)
{
    return QStringLiteral("Opened receipt for %1 (%2)")
        .arg(donorFullName(row.donor->firstName, row.donor->lastName), formatMoney(row.donation.amount));
}

} // namespace qf
