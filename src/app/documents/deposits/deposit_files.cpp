// The deposit's CSV file and workbook: the deposit's data and figures, then
// the included donations and the cash expenses applied.
#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/document_names.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_values.h"
#include "documents/engine/csv_writer.h"
#include "documents/engine/xlsx_writer.h"

namespace qf {
namespace {

using deposit_values::plainCents;

// The order must match the cells that csv and xlsx write for each donation; in the workbook the
// amount goes to column 4, under the last title.
const QStringList &donationHeader()
{
    static const QStringList header{QStringLiteral("Donor"), QStringLiteral("Fund"), QStringLiteral("Method"),
                                    QStringLiteral("Date"), QStringLiteral("Amount")};
    return header;
}

// One column more than for donations, since expenses have a category, so their amount sits in
// column 5.
const QStringList &expenseHeader()
{
    static const QStringList header{QStringLiteral("Payee"),    QStringLiteral("Fund"),
                                    QStringLiteral("Category"), QStringLiteral("Method"),
                                    QStringLiteral("Date"),     QStringLiteral("Amount")};
    return header;
}

// Labels are paired by index with the figureCents arrays in csv and xlsx. A new figure needs a
// place here, in both arrays and in both loop limits.
const QStringList &figureLabels()
{
    static const QStringList labels{QStringLiteral("Donations Total"), QStringLiteral("Cash Donations"),
                                    QStringLiteral("Non-Cash Donations"),
                                    QStringLiteral("Cash Expenses Applied"),
                                    QStringLiteral("Net Deposit Total")};
    return labels;
}

// Fills columns from 0 without gaps, so a number that follows the texts belongs in the column
// equal to their count.
void writeTextRow(XlsxWriter &sheet, int row, const QStringList &texts)
{
    for (qsizetype c = 0; c < texts.size(); ++c)
        sheet.setText(row, int(c), texts.at(c));
}

} // namespace

QString DepositDocuments::fileBaseName(const BankDeposit &deposit)
{
    return depositNumber(deposit.id);
}

// Writes the deposit's details and five figures, then one block for donations and one for
// expenses. An empty list still gets its title and header. Stored free text goes through
// CsvField::text, while fixed labels and formatted dates and amounts use the bare and plain forms.
QByteArray DepositDocuments::csv(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                 const QList<DonationWithDonor> &donations)
{
    const DepositFigures figures = DepositFigures::of(expenses, donations);
    CsvWriter csv;
    csv.addBareLine({QStringLiteral("Deposit ID"), QString::number(deposit.id)});
    csv.addBareLine({QStringLiteral("Deposit Date"), formatDate(deposit.depositDate)});
    csv.addLine({CsvField::bare(QStringLiteral("Bank Account")), CsvField::text(deposit.bankAccount)});
    csv.addLine({CsvField::bare(QStringLiteral("Description")),
                 CsvField::text(deposit.description.value_or(QString()))});
    // Applied expenses are shown as negative, here and in the rows below, because they reduce the
    // deposit: an expense of 45.50 is passed on as -4550 cents.
    const qint64 figureCents[] = {figures.donationsCents, figures.cashDonationsCents,
                                  figures.nonCashDonationsCents(), -figures.expensesCents,
                                  figures.netCents()};
    for (int i = 0; i < 5; ++i)
        csv.addBareLine({figureLabels().at(i), plainCents(figureCents[i])});

    csv.addEmptyLine();
    csv.addBareLine({QStringLiteral("Included Donations")});
    csv.addBareLine(donationHeader());
    for (const DonationWithDonor &row : donations) {
        const Donation &d = row.donation;
        csv.addLine({CsvField::text(deposit_values::donorOrType(row)), CsvField::text(fundName(d.fund)),
                     CsvField::text(d.method), CsvField::plain(formatDate(d.donationDate)),
                     CsvField::plain(plainCents(toCents(d.amount)))});
    }

    csv.addEmptyLine();
    csv.addBareLine({QStringLiteral("Cash Expenses Applied")});
    csv.addBareLine(expenseHeader());
    for (const ExpenseWithFund &row : expenses) {
        const Expense &e = row.expense;
        csv.addLine({CsvField::text(e.payee), CsvField::text(row.fund.name), CsvField::text(e.category),
                     CsvField::text(e.paymentMethod), CsvField::plain(formatDate(e.expenseDate)),
                     CsvField::plain(plainCents(-toCents(e.amount)))});
    }
    return csv.toUtf8();
}

// Lays out the same content as csv, but by explicit row and column, counted from 0. Amounts and
// the deposit id are stored as numbers so that a spreadsheet can calculate with them.
QByteArray DepositDocuments::xlsx(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                  const QList<DonationWithDonor> &donations, bool *shortenedTexts)
{
    // The numbers of the CSV, as numbers: whole cents, the totals their sums.
    const DepositFigures figures = DepositFigures::of(expenses, donations);
    XlsxWriter sheet(QStringLiteral("Deposit Report"));
    sheet.setText(0, 0, QStringLiteral("Deposit ID"));
    sheet.setNumber(0, 1, double(deposit.id));
    writeTextRow(sheet, 1, {QStringLiteral("Deposit Date"), formatDate(deposit.depositDate)});
    writeTextRow(sheet, 2, {QStringLiteral("Bank Account"), deposit.bankAccount});
    writeTextRow(sheet, 3, {QStringLiteral("Description"), deposit.description.value_or(QString())});
    const qint64 figureCents[] = {figures.donationsCents, figures.cashDonationsCents,
                                  figures.nonCashDonationsCents(), -figures.expensesCents,
                                  figures.netCents()};
    for (int i = 0; i < 5; ++i) {
        // The five figures take rows 4 to 8, right below the four detail rows.
        sheet.setText(4 + i, 0, figureLabels().at(i));
        sheet.setNumber(4 + i, 1, fromCents(figureCents[i]));
    }

    // Row 9 stays blank between the figures and the donations. The title is in row 10, the header
    // in row 11 and the first donation in row 12.
    int row = 10;
    sheet.setText(row++, 0, QStringLiteral("Included Donations"));
    writeTextRow(sheet, row++, donationHeader());
    for (const DonationWithDonor &r : donations) {
        const Donation &d = r.donation;
        writeTextRow(
            sheet, row,
            {deposit_values::donorOrType(r), fundName(d.fund), d.method, formatDate(d.donationDate)});
        // The row number moves on only here, after the texts and the amount have gone into the
        // same row.
        sheet.setNumber(row++, 4, wholeCents(d.amount));
    }

    // Skips one row as a separator. After three donations in rows 12 to 14, row 15 stays blank and
    // the expense title goes into row 16.
    ++row;
    sheet.setText(row++, 0, QStringLiteral("Cash Expenses Applied"));
    writeTextRow(sheet, row++, expenseHeader());
    for (const ExpenseWithFund &r : expenses) {
        const Expense &e = r.expense;
        writeTextRow(sheet, row,
                     {e.payee, r.fund.name, e.category, e.paymentMethod, formatDate(e.expenseDate)});
        // Rounding to cents comes before the sign change, so the row shows the same cents as the
        // CSV.
        sheet.setNumber(row++, 5, fromCents(-toCents(e.amount)));
    }
    // Asked only after the last cell is written, so that the answer covers the whole sheet.
    // Callers that don't need it pass null.
    if (shortenedTexts)
        *shortenedTexts = sheet.shortenedTexts();
    return sheet.toBytes();
}

} // namespace qf
