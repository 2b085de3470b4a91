// The two report PDFs: letterhead, summary boxes, three breakdowns and the
// details table, over the shared layout engine.
#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/domain/ordered_totals.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "documents/engine/pdf_blocks.h"
#include "documents/letterhead/document_letterhead.h"
#include "documents/letterhead/organization_profile.h"
#include "documents/reports/report_documents.h"
#include "documents/reports/report_values.h"

#include <QSet>

#include <algorithm>

namespace qf {
namespace {

// One summary box. The value is already formatted text, so counts and money amounts can share the
// same layout.
struct SummaryItem {
    QString label;
    QString value;
};

// One titled list of totals. The emptyText stands in as the only line when there are no entries.
struct Breakdown {
    QString heading;
    QString emptyText;
    QList<NamedTotal> entries;
};

// Everything in which the two reports differ. donationsPdf and expensesPdf fill it, and
// layoutReport turns it into pages without knowing which report it is handling.
struct ReportContent {
    QString title;
    std::vector<SummaryItem> summary;
    std::vector<Breakdown> breakdowns;
    QString detailsHeading;
    PdfTableSpec details;
};

// Lays the boxes side by side with a gap of 12 between neighbours. Three items give five cells
// (box, gap, box, gap, box) and four items give seven, so the same code serves both reports.
PdfBlockPtr summaryRow(const std::vector<SummaryItem> &items)
{
    const PdfBoxStyle style{PdfColors::boxBackground, PdfColors::border, 1.0, 8.0, 12.0};
    std::vector<PdfRowCell> cells;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            cells.push_back(PdfRowCell::gap(12));
        cells.push_back(
            PdfRowCell::flex(
                pdf::box(style, {pdf::text(items[i].label, PdfTextStyle::plain(10, PdfColors::textGrey)),
                                 pdf::spacer(4), pdf::text(items[i].value, PdfTextStyle::strong(15))}))
                .stretched());
    }
    return pdf::row(std::move(cells));
}

// The name takes the width left over by the gap and the amount, while the amount's cell is fitted
// to its text and aligned right, so the amounts line up at the right edge.
PdfBlockPtr breakdownLine(const QString &name, double total)
{
    return pdf::row(
        {PdfRowCell::flex(pdf::text(name, PdfTextStyle::plain(11.5))), PdfRowCell::gap(16),
         PdfRowCell::fit(pdf::text(formatMoney(total), PdfTextStyle::strong(11.5), PdfAlign::Right))});
}

// Adds the blocks in reading order: letterhead, summary, breakdowns, details. The title is used
// both as the document's title and in the letterhead, so the two cannot differ.
PdfDocument layoutReport(const ReportContent &content, const OrganizationProfile &organization,
                         const QDate &today)
{
    PdfDocument doc(36.0);
    doc.setTitle(content.title);
    doc.add(DocumentLetterhead::header(organization, {content.title, formatDate(today), 0.0, true}));
    doc.add(pdf::spacer(28));
    doc.add(summaryRow(content.summary));
    doc.add(pdf::spacer(26));

    for (size_t s = 0; s < content.breakdowns.size(); ++s) {
        const Breakdown &section = content.breakdowns[s];
        // Spacing goes between sections only; the first one already has the gap of 26 added after
        // the summary.
        if (s > 0)
            doc.add(pdf::spacer(22));
        doc.addKeptWithNext(pdf::text(section.heading, PdfTextStyle::strong(15)));
        doc.add(pdf::spacer(10));
        // With no entries the section still shows one line, its emptyText beside a zero amount,
        // instead of a bare heading. The loop below then adds nothing.
        if (section.entries.isEmpty()) {
            doc.add(breakdownLine(section.emptyText, 0.0));
            doc.add(pdf::spacer(7));
        }
        for (const NamedTotal &entry : section.entries) {
            doc.add(breakdownLine(entry.name, entry.amount));
            doc.add(pdf::spacer(7));
        }
    }

    doc.add(pdf::spacer(26));
    doc.addKeptWithNext(pdf::text(content.detailsHeading, PdfTextStyle::strong(15)));
    doc.add(pdf::spacer(12));
    doc.add(pdf::table(content.details));
    doc.setFooter(DocumentLetterhead::pageFooter(organization.name()));
    return doc;
}

// Weights and header texts are matched by position, one of each per column. Rows pushed later must
// give their cells in the same order, as nothing here checks it.
PdfTableSpec detailsTable(std::vector<double> weights, QStringList header)
{
    PdfTableSpec tableSpec;
    tableSpec.weights = std::move(weights);
    tableSpec.header = std::move(header);
    tableSpec.headerStyle = PdfTextStyle::strong(10.5);
    tableSpec.bodyStyle = PdfTextStyle::plain(9.5);
    tableSpec.cellPadding = 7.0;
    return tableSpec;
}

} // namespace

// A single pass over the rows feeds the total, the donor count, the three breakdowns and the
// details table, so all parts of the report describe the same donations.
PdfDocument ReportDocuments::donationsPdf(const QList<DonationWithDonor> &donations,
                                          const CategoryNames &categories, int year,
                                          const OrganizationProfile &organization, const QDate &today)
{
    ReportContent content;
    content.title = QStringLiteral("Financial Report %1").arg(year);
    content.detailsHeading = QStringLiteral("Donation Details");
    content.details =
        detailsTable({1.7, 1.3, 1.2, 1.1, 1.0, 1.0},
                     {QStringLiteral("Donor / Type"), QStringLiteral("Category"), QStringLiteral("Fund"),
                      QStringLiteral("Method"), QStringLiteral("Date"), QStringLiteral("Amount")});
    content.details.rows.reserve(size_t(donations.size()));

    CentsTotal total;
    // A set of ids, so a donor with several gifts counts once and two donors who share a name
    // count as two.
    QSet<RowId> donors;
    OrderedTotals byCategory;
    OrderedTotals byFund;
    OrderedTotals byMethod;
    for (const DonationWithDonor &row : donations) {
        const Donation &d = row.donation;
        const QString category = categoryName(d.categoryId, categories);
        const QString fund = fundName(d.fund);
        total.add(d.amount);
        // Special donations are left out of the donor count, and the donor is read only for the
        // others. Every row that is not special must therefore carry a donor.
        if (!d.isSpecialDonation)
            donors.insert(row.donor->id);
        byCategory.add(category, d.amount);
        byFund.add(fund, d.amount);
        // The breakdown groups by the name methodName returns, while the details row below shows
        // the method as stored.
        byMethod.add(methodName(d.method), d.amount);
        content.details.rows.push_back({report_values::donorOrType(row), category, fund, d.method,
                                        formatDate(d.donationDate), formatMoney(d.amount)});
    }

    // The second box counts rows and the third counts people. Two gifts from one donor plus one
    // special donation show 3 donations and 1 unique donor.
    content.summary = {{QStringLiteral("Total Income"), formatMoney(total.amount())},
                       {QStringLiteral("Donations"), QString::number(donations.size())},
                       {QStringLiteral("Unique Donors"), QString::number(donors.size())}};
    content.breakdowns = {
        {QStringLiteral("Categories Breakdown"), QStringLiteral("No category data"),
         byCategory.largestFirst()},
        {QStringLiteral("Funds Breakdown"), QStringLiteral("No fund data"), byFund.largestFirst()},
        {QStringLiteral("Payment Methods"), QStringLiteral("No method data"), byMethod.largestFirst()}};
    return layoutReport(content, organization, today);
}

// Follows the same path as donationsPdf, but needs no category map because each expense holds its
// category as text.
PdfDocument ReportDocuments::expensesPdf(const QList<ExpenseWithFund> &expenses, int year,
                                         const OrganizationProfile &organization, const QDate &today)
{
    ReportContent content;
    content.title = QStringLiteral("Expenses Report %1").arg(year);
    content.detailsHeading = QStringLiteral("Expense Details");
    content.details =
        detailsTable({1.7, 1.2, 1.2, 1.1, 1.0, 1.0},
                     {QStringLiteral("Payee"), QStringLiteral("Fund"), QStringLiteral("Category"),
                      QStringLiteral("Method"), QStringLiteral("Date"), QStringLiteral("Amount")});
    content.details.rows.reserve(size_t(expenses.size()));

    // Names exactly as stored: two spellings of one fund are two entries.
    CentsTotal total;
    qint64 largestCents = 0;
    OrderedTotals byFund;
    OrderedTotals byCategory;
    OrderedTotals byMethod;
    for (qsizetype i = 0; i < expenses.size(); ++i) {
        const Expense &e = expenses.at(i).expense;
        const QString &fund = expenses.at(i).fund.name;
        total.add(e.amount);
        // The first row sets the starting value instead of zero, so a list of only negative
        // amounts still reports one of its own: -5.00 and -2.00 give -2.00. The comparison is made
        // in integer cents, and an empty list leaves 0.
        largestCents = i == 0 ? toCents(e.amount) : std::max(largestCents, toCents(e.amount));
        byFund.add(fund, e.amount);
        byCategory.add(e.category, e.amount);
        byMethod.add(e.paymentMethod, e.amount);
        // The cells follow the header given to detailsTable above: payee, fund, category, method,
        // date, amount.
        content.details.rows.push_back(
            {e.payee, fund, e.category, e.paymentMethod, formatDate(e.expenseDate), formatMoney(e.amount)});
    }
    // The average of the listed cents, so it agrees with the total beside it.
    const double average = expenses.isEmpty() ? 0.0 : total.amount() / double(expenses.size());

    // An empty list shows a zero average, because the division is skipped. Otherwise the average
    // is not rounded before formatting: 10.00, 20.00 and 0.01 total 30.01, and formatMoney
    // receives about 10.0033.
    content.summary = {{QStringLiteral("Total Expenses"), formatMoney(total.amount())},
                       {QStringLiteral("Transactions"), QString::number(expenses.size())},
                       {QStringLiteral("Average Expense"), formatMoney(average)},
                       {QStringLiteral("Largest Expense"), formatMoney(fromCents(largestCents))}};
    content.breakdowns = {
        {QStringLiteral("Expenses by Fund"), QStringLiteral("No fund data"), byFund.largestFirst()},
        {QStringLiteral("Expenses by Category"), QStringLiteral("No category data"),
         byCategory.largestFirst()},
        {QStringLiteral("Expenses by Payment Method"), QStringLiteral("No method data"),
         byMethod.largestFirst()}};
    return layoutReport(content, organization, today);
}

} // namespace qf
