// The report workbooks and CSV files: a header row, one row per record in
// the page's order, an empty row and the total. Amounts are whole cents in
// both (the workbook's numbers too), and the total is their sum.
#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "documents/engine/csv_writer.h"
#include "documents/engine/xlsx_writer.h"
#include "documents/reports/report_documents.h"
#include "documents/reports/report_values.h"

namespace qf {
namespace {

// Fills a row from column 0 onwards, one text per column. Callers put the amount and any later
// columns in themselves, starting at the column after the last text.
void writeTextRow(XlsxWriter &sheet, int row, const QStringList &texts)
{
    for (qsizetype c = 0; c < texts.size(); ++c)
        sheet.setText(row, int(c), texts.at(c));
}

} // namespace

QByteArray ReportDocuments::donationsXlsx(const QList<DonationWithDonor> &donations,
                                          const CategoryNames &categories, bool *shortenedTexts)
{
    using report_values::donorOrType;
    XlsxWriter sheet(QStringLiteral("Financial Report"));
    writeTextRow(sheet, 0,
                 {QStringLiteral("Donor / Type"), QStringLiteral("Category"), QStringLiteral("Fund"),
                  QStringLiteral("Method"), QStringLiteral("Amount"), QStringLiteral("Date")});
    // Row 0 holds the header, so records start at 1. After the loop this is the first free row,
    // and one more step leaves it empty: three donations fill rows 1 to 3 and the total lands in
    // row 5. With no donations the total is in row 2.
    int row = 1;
    CentsTotal total;
    for (const DonationWithDonor &r : donations) {
        const Donation &d = r.donation;
        writeTextRow(sheet, row,
                     {donorOrType(r), categoryName(d.categoryId, categories), fundName(d.fund), d.method});
        // The four texts above take columns 0 to 3, so the amount belongs in column 4, under its
        // header. It is stored as a number so that a spreadsheet can calculate with it. Moving a
        // column means changing the header, this index and the total row together.
        sheet.setNumber(row, 4, wholeCents(d.amount));
        sheet.setText(row, 5, formatDate(d.donationDate));
        total.add(d.amount);
        ++row;
    }
    ++row; // one empty row before the total
    writeTextRow(sheet, row, {QStringLiteral("TOTAL"), QString(), QString(), QString()});
    sheet.setNumber(row, 4, total.amount());
    sheet.setText(row, 5, QString());
    // Asked only after the last text has been set, so the answer covers the whole sheet. Callers
    // who do not need it may leave the pointer null.
    if (shortenedTexts)
        *shortenedTexts = sheet.shortenedTexts();
    return sheet.toBytes();
}

// Uses the same columns and order as donationsXlsx, with the amount before the date, unlike the
// PDF table, where the date comes first.
QByteArray ReportDocuments::donationsCsv(const QList<DonationWithDonor> &donations,
                                         const CategoryNames &categories)
{
    using report_values::donorOrType;
    CsvWriter csv;
    csv.addBareLine({QStringLiteral("Donor / Type"), QStringLiteral("Category"), QStringLiteral("Fund"),
                     QStringLiteral("Method"), QStringLiteral("Amount"), QStringLiteral("Date")});
    CentsTotal total;
    for (const DonationWithDonor &r : donations) {
        const Donation &d = r.donation;
        // Names and other stored words go in as text fields, while amounts and dates, which are
        // formatted here, go in as plain ones. Keep that split when adding a column.
        csv.addLine({CsvField::text(donorOrType(r)), CsvField::text(categoryName(d.categoryId, categories)),
                     CsvField::text(fundName(d.fund)), CsvField::text(d.method),
                     CsvField::plain(formatPlainAmount(d.amount)),
                     CsvField::plain(formatDate(d.donationDate))});
        total.add(d.amount);
    }
    csv.addEmptyLine();
    // Six fields, as in the header, so the total falls in the fifth column under Amount.
    csv.addLine({CsvField::plain(QStringLiteral("TOTAL")), CsvField::plain({}), CsvField::plain({}),
                 CsvField::plain({}), CsvField::plain(formatPlainAmount(total.amount())),
                 CsvField::plain({})});
    return csv.toUtf8();
}

// Builds the sheet in the same way as donationsXlsx, with eight columns. The check number and the
// notes are optional, and a missing one becomes an empty text, so the later columns stay in place.
QByteArray ReportDocuments::expensesXlsx(const QList<ExpenseWithFund> &expenses, bool *shortenedTexts)
{
    XlsxWriter sheet(QStringLiteral("Expenses Report"));
    writeTextRow(sheet, 0,
                 {QStringLiteral("Payee"), QStringLiteral("Fund"), QStringLiteral("Category"),
                  QStringLiteral("Payment Method"), QStringLiteral("Check / Reference"),
                  QStringLiteral("Amount"), QStringLiteral("Date"), QStringLiteral("Notes")});
    int row = 1;
    CentsTotal total;
    for (const ExpenseWithFund &r : expenses) {
        const Expense &e = r.expense;
        writeTextRow(sheet, row,
                     {e.payee, r.fund.name, e.category, e.paymentMethod, e.checkNumber.value_or(QString())});
        // Five texts come first here, so the amount is in column 5, followed by the date in 6 and
        // the notes in 7.
        sheet.setNumber(row, 5, wholeCents(e.amount));
        sheet.setText(row, 6, formatDate(e.expenseDate));
        sheet.setText(row, 7, e.notes.value_or(QString()));
        total.add(e.amount);
        ++row;
    }
    // Skips one row, as in the donations sheet: two expenses fill rows 1 and 2, and the total goes
    // in row 4.
    ++row;
    writeTextRow(sheet, row, {QStringLiteral("TOTAL"), QString(), QString(), QString(), QString()});
    sheet.setNumber(row, 5, total.amount());
    sheet.setText(row, 6, QString());
    sheet.setText(row, 7, QString());
    if (shortenedTexts)
        *shortenedTexts = sheet.shortenedTexts();
    return sheet.toBytes();
}

QByteArray ReportDocuments::expensesCsv(const QList<ExpenseWithFund> &expenses)
{
    CsvWriter csv;
    // The reference column is headed "Check/Reference" here but "Check / Reference" in the
    // workbook, so anything that finds columns by title must treat the two formats separately.
    csv.addBareLine({QStringLiteral("Payee"), QStringLiteral("Fund"), QStringLiteral("Category"),
                     QStringLiteral("Payment Method"), QStringLiteral("Check/Reference"),
                     QStringLiteral("Amount"), QStringLiteral("Date"), QStringLiteral("Notes")});
    CentsTotal total;
    for (const ExpenseWithFund &r : expenses) {
        const Expense &e = r.expense;
        csv.addLine({CsvField::text(e.payee), CsvField::text(r.fund.name), CsvField::text(e.category),
                     CsvField::text(e.paymentMethod), CsvField::text(e.checkNumber.value_or(QString())),
                     CsvField::plain(formatPlainAmount(e.amount)), CsvField::plain(formatDate(e.expenseDate)),
                     CsvField::text(e.notes.value_or(QString()))});
        total.add(e.amount);
    }
    csv.addEmptyLine();
    // Five fields before the total and two after it keep the row at eight, with the sum under
    // Amount.
    csv.addLine({CsvField::plain(QStringLiteral("TOTAL")), CsvField::plain({}), CsvField::plain({}),
                 CsvField::plain({}), CsvField::plain({}), CsvField::plain(formatPlainAmount(total.amount())),
                 CsvField::plain({}), CsvField::plain({})});
    return csv.toUtf8();
}

} // namespace qf
