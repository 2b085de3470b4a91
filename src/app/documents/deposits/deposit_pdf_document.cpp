// The bank deposit report: letterhead, the deposit's data, a summary, the
// included donations, the cash expenses applied and the amount taken to the
// bank, over the shared layout engine.
#include "base/domain/cents.h"
#include "base/format/date_format.h"
#include "base/format/document_names.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_values.h"
#include "documents/engine/pdf_blocks.h"
#include "documents/letterhead/document_letterhead.h"
#include "documents/letterhead/organization_profile.h"

namespace qf {
namespace {

using deposit_values::moneyCents;

// The fixed label width makes the values of successive rows start at the same position, however
// long their labels are.
PdfBlockPtr labelValueRow(const QString &label, const QString &value)
{
    return pdf::row({PdfRowCell::fixed(pdf::text(label, PdfTextStyle::strong(12)), 150),
                     PdfRowCell::flex(pdf::text(value, PdfTextStyle::plain(12)))});
}

// The amount cell fits its text and the label takes the remaining width, so amounts of different
// lengths still end at the same right edge.
PdfBlockPtr summaryRow(const QString &label, const QString &amount, const PdfTextStyle &style)
{
    return pdf::row({PdfRowCell::flex(pdf::text(label, style)), PdfRowCell::gap(16),
                     PdfRowCell::fit(pdf::text(amount, style, PdfAlign::Right))});
}

// The donation and expense tables share these settings, so their columns line up with each other.
// There are five weights, so a caller passes five headings and puts five cells in each row, in the
// same order.
PdfTableSpec depositTable(QStringList header)
{
    PdfTableSpec table;
    table.weights = {1.15, 1.75, 1.35, 1.15, 1.15};
    table.header = std::move(header);
    table.headerStyle = PdfTextStyle::strong(11);
    table.bodyStyle = PdfTextStyle::plain(10.5);
    table.cellPadding = 8.0;
    table.gridColor = PdfColors::border;
    table.headerFill = PdfColors::headerBackground;
    return table;
}

// The table is taken by value and moved on, so a caller that moves its filled table in avoids
// copying the rows and must not use it afterwards.
void addSection(PdfDocument &doc, const QString &heading, PdfTableSpec table)
{
    doc.add(pdf::spacer(28));
    // Kept with what follows, so that a page break does not strand the heading at the foot of a
    // page.
    doc.addKeptWithNext(pdf::text(heading, PdfTextStyle::strong(15)));
    doc.add(pdf::spacer(12));
    doc.add(pdf::table(std::move(table)));
}

QString expensesApplied(const QList<ExpenseWithFund> &expenses, qint64 expensesCents)
{
    // The list decides, not the total: an expense of 10.00 and a refund of 10.00 cancel out but
    // still read "$0.00 (2 expenses)" rather than "None".
    if (expenses.isEmpty())
        return QStringLiteral("None");
    const qsizetype count = expenses.size();
    // The amount goes in first and holds no percent sign, so the later arg calls cannot take a
    // part of it for a place marker. One expense of 40.00 gives "$40.00 (1 expense)".
    return QStringLiteral("%1 (%2 expense%3)")
        .arg(moneyCents(expensesCents))
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

PdfDocument DepositDocuments::pdf(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                  const QList<DonationWithDonor> &donations,
                                  const OrganizationProfile &organization)
{
    // Computed once from the two lists and used by the details, the summary and the closing box
    // alike, so the three places cannot disagree. Both lists must be the ones shown in the tables
    // below.
    const DepositFigures figures = DepositFigures::of(expenses, donations);
    const QString number = depositNumber(deposit.id);

    PdfDocument doc(40.0);
    doc.setTitle(QStringLiteral("Bank Deposit Report %1").arg(number));
    doc.add(DocumentLetterhead::header(organization,
                                       {QStringLiteral("Bank Deposit Report"), number, 6.0, false}));

    doc.add(pdf::spacer(34));
    // The order here is the order on the page. A new entry needs nothing else, because the loop
    // below builds the rows and their spacing.
    const std::pair<QString, QString> details[] = {
        {QStringLiteral("Deposit Date"), formatDate(deposit.depositDate)},
        {QStringLiteral("Bank Account"), deposit.bankAccount},
        {QStringLiteral("Description"), deposit_values::descriptionOrDash(deposit)},
        {QStringLiteral("Number of Donations"), QString::number(donations.size())},
        {QStringLiteral("Cash Expenses Applied"), expensesApplied(expenses, figures.expensesCents)},
        {QStringLiteral("Final Deposit Total"), moneyCents(figures.netCents())},
        {QStringLiteral("Exported"), deposit.exported ? QStringLiteral("Yes") : QStringLiteral("No")},
    };
    PdfBlocks detailRows;
    for (const auto &[label, value] : details) {
        // The gap goes before every row but the first, so the box has no extra space at its top or
        // bottom.
        if (!detailRows.empty())
            detailRows.push_back(pdf::spacer(10));
        detailRows.push_back(labelValueRow(label, value));
    }
    doc.add(pdf::box({PdfColors::boxBackground, std::nullopt, 1.0, 10.0, 18.0}, std::move(detailRows)));

    doc.add(pdf::spacer(24));
    doc.addKeptWithNext(pdf::text(QStringLiteral("Deposit Summary"), PdfTextStyle::strong(15)));
    doc.add(pdf::spacer(12));
    const PdfTextStyle plain = PdfTextStyle::plain(12);
    // Red marks money taken off the deposit. With no expenses, or when refunds outweigh them, the
    // line takes nothing off and stays plain: a total of -500 cents is negated below and prints as
    // "$5.00".
    const PdfTextStyle expenseStyle =
        figures.expensesCents > 0 ? PdfTextStyle::plain(12, PdfColors::negativeRed) : plain;
    // The lines build on each other. With 200.00 in cash, 300.00 in checks and 40.00 of expenses
    // they read $500.00, $200.00, $300.00, -$40.00, then $160.00 to deposit in cash and $460.00 in
    // the end, which is that cash plus the non-cash gifts. Expenses come out of the cash alone,
    // and nothing is clamped: expenses above the cash show a negative amount to deposit.
    doc.add(pdf::box(
        {std::nullopt, PdfColors::border, 1.0, 8.0, 14.0},
        {summaryRow(QStringLiteral("Total Donations Selected"), moneyCents(figures.donationsCents), plain),
         pdf::spacer(8),
         summaryRow(QStringLiteral("Cash Donations"), moneyCents(figures.cashDonationsCents), plain),
         pdf::spacer(8),
         summaryRow(QStringLiteral("Non-Cash Donations"), moneyCents(figures.nonCashDonationsCents()), plain),
         pdf::spacer(8),
         summaryRow(QStringLiteral("Cash Expenses Applied"), moneyCents(-figures.expensesCents),
                    expenseStyle),
         pdf::spacer(8), pdf::divider(PdfColors::divider), pdf::spacer(8),
         summaryRow(QStringLiteral("Cash To Deposit"), moneyCents(figures.cashToDepositCents()),
                    PdfTextStyle::strong(12)),
         pdf::spacer(8),
         summaryRow(QStringLiteral("Final Bank Deposit Total"), moneyCents(figures.netCents()),
                    PdfTextStyle::strong(13.5))}));

    PdfTableSpec donationTable =
        depositTable({QStringLiteral("Date"), QStringLiteral("Donor"), QStringLiteral("Fund"),
                      QStringLiteral("Method"), QStringLiteral("Amount")});
    donationTable.rows.reserve(size_t(donations.size()));
    for (const DonationWithDonor &row : donations) {
        const Donation &d = row.donation;
        // Trimmed once for both the test and the output, so a fund of blanks prints as "General"
        // and stray spaces around a name are dropped.
        const QString fund = d.fund.trimmed();
        // The amount is rounded by toCents just as DepositFigures::of rounds it, so the column
        // adds up to the donation total printed above.
        donationTable.rows.push_back({formatDate(d.donationDate), deposit_values::reportDonor(row),
                                      fund.isEmpty() ? QStringLiteral("General") : fund, d.method,
                                      moneyCents(toCents(d.amount))});
    }
    addSection(doc, QStringLiteral("Included Donations"), std::move(donationTable));

    // Without expenses the section is left out altogether, while the summary and the closing box
    // keep their expense line at "$0.00". The zero is an integer, so negating it cannot print a
    // minus.
    if (!expenses.isEmpty()) {
        PdfTableSpec expenseTable =
            depositTable({QStringLiteral("Date"), QStringLiteral("Payee"), QStringLiteral("Fund"),
                          QStringLiteral("Category"), QStringLiteral("Amount")});
        expenseTable.rows.reserve(size_t(expenses.size()));
        // An expense reads as money applied against the deposit, -$40.00; a
        // refund (stored as a negative expense) keeps the minus of its amount,
        // -$5.00, so that it is not taken for a $5.00 expense.
        for (const ExpenseWithFund &row : expenses) {
            const Expense &e = row.expense;
            const qint64 cents = toCents(e.amount);
            expenseTable.rows.push_back({formatDate(e.expenseDate), e.payee, deposit_values::expenseFund(row),
                                         e.category, moneyCents(cents < 0 ? cents : -cents)});
        }
        addSection(doc, QStringLiteral("Cash Expenses Applied"), std::move(expenseTable));
    }

    doc.add(pdf::spacer(22));
    const PdfTextStyle strong = PdfTextStyle::strong(12);
    // Repeats the result after the tables, in a narrower box set to the right: for the figures
    // above $500.00, -$40.00 and $460.00. The expenses are stored as a positive sum and negated
    // only for display, so the net must still be taken from netCents(), which subtracts them
    // itself.
    doc.add(pdf::box(
        {PdfColors::boxBackground, std::nullopt, 1.0, 8.0, 14.0},
        {summaryRow(QStringLiteral("Total Donations"), moneyCents(figures.donationsCents), strong),
         pdf::spacer(8),
         summaryRow(QStringLiteral("Cash Expenses Applied"), moneyCents(-figures.expensesCents), strong),
         pdf::spacer(8), pdf::divider(PdfColors::divider), pdf::spacer(8),
         summaryRow(QStringLiteral("Net Bank Deposit"), moneyCents(figures.netCents()), strong)},
        280.0, PdfAlign::Right));

    doc.add(pdf::spacer(28));
    doc.add(
        pdf::text(QStringLiteral("This deposit report is intended for internal reconciliation and accounting "
                                 "records. Cash expenses included in this report were intentionally applied "
                                 "before the bank deposit and reduce the final deposited amount."),
                  PdfTextStyle::plain(12, PdfColors::textGrey)));
    // The name comes from the same organization profile as the letterhead, so header and footer
    // agree.
    doc.setFooter(DocumentLetterhead::pageFooter(organization.name(), PdfColors::divider));
    return doc;
}

} // namespace qf
