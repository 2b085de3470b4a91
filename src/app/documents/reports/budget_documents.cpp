/*
 * Renders three reports, budget against actual, pledges and fund balances, each as PDF, XLSX and
 * CSV. The budget outputs share reportRows, which lays the report out as rows of text and takes
 * the money format as a parameter, so the three formats show the same lines in the same order. The
 * pledge and fund outputs walk their lists themselves and sum the totals as they go. Amounts stay
 * in whole cents until they are formatted or handed to a sheet, which keeps the sums exact. The
 * functions keep no state between calls and return a document or bytes, leaving the saving to the
 * caller.
 */
#include "documents/reports/budget_documents.h"

#include "base/domain/cents.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "documents/engine/csv_writer.h"
#include "documents/engine/pdf_blocks.h"
#include "documents/engine/xlsx_writer.h"
#include "documents/letterhead/document_letterhead.h"
#include "documents/letterhead/organization_profile.h"

#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

QString money(qint64 cents)
{
    return formatMoney(fromCents(cents));
}

QString plain(qint64 cents)
{
    return formatPlainAmount(fromCents(cents));
}

// A figure without a percentage gives an empty text, not "0.0%". The English locale fixes the
// decimal point whatever the system uses, so 87.46 becomes "87.5%".
QString percent(const BudgetFigure &figure)
{
    const std::optional<double> value = figure.percent();
    return value ? QLocale(QLocale::English).toString(*value, 'f', 1) + QLatin1Char('%') : QString();
}

QString lineName(const BudgetReportRow &row)
{
    // A row without a fund shows the category alone. With category "Missions" and fund "General",
    // an unbudgeted row reads "Missions · General (unbudgeted)".
    QString name =
        row.fund.isEmpty() ? row.category : QStringLiteral("%1 \u00B7 %2").arg(row.category, row.fund);
    if (!row.budgeted)
        name += QStringLiteral(" (unbudgeted)");
    return name;
}

// One figure row: its name and the eight figures, each as `format` gives it.
template <typename Format>
QStringList figureTexts(const QString &name, const BudgetFigure &month, const BudgetFigure &year,
                        Format format)
{
    // The order must match budgetHeader. budgetXlsx also relies on the positions: the percentages
    // have to stay at indexes 4 and 8.
    return {name,           format(month.budget), format(month.actual), format(month.difference()),
            percent(month), format(year.budget),  format(year.actual),  format(year.difference()),
            percent(year)};
}

// Gives each section as a heading, its lines and a total, with one Net row at the end. Two income
// lines and one expense line make 4 + 3 + 1 = 8 rows. Heading rows hold a single cell while the
// others hold nine, so callers that need full rows must fill them up.
template <typename Format> QList<QStringList> reportRows(const BudgetReport &report, Format format)
{
    QList<QStringList> rows;
    const auto section = [&](const QString &heading, const QList<BudgetReportRow> &lines,
                             const QString &total, const BudgetFigure &month, const BudgetFigure &year) {
        rows.append({heading});
        for (const BudgetReportRow &line : lines)
            rows.append(figureTexts(lineName(line), line.month, line.yearToDate, format));
        rows.append(figureTexts(total, month, year, format));
    };
    section(QStringLiteral("Income"), report.income, QStringLiteral("Total Income"), report.incomeMonth,
            report.incomeYearToDate);
    section(QStringLiteral("Expenses"), report.expenses, QStringLiteral("Total Expenses"),
            report.expenseMonth, report.expenseYearToDate);
    rows.append(figureTexts(QStringLiteral("Net"), report.netMonth(), report.netYearToDate(), format));
    return rows;
}

// Built once on first use. Its size is also the column count to which the PDF and CSV outputs fill
// short rows.
const QStringList &budgetHeader()
{
    static const QStringList header = {
        QStringLiteral("Line"),       QStringLiteral("Month Budget"),   QStringLiteral("Month Actual"),
        QStringLiteral("Difference"), QStringLiteral("Month %"),        QStringLiteral("YTD Budget"),
        QStringLiteral("YTD Actual"), QStringLiteral("YTD Difference"), QStringLiteral("YTD %")};
    return header;
}

PdfBlockPtr summaryRow(const QList<std::pair<QString, QString>> &items)
{
    const PdfBoxStyle style{PdfColors::boxBackground, PdfColors::border, 1.0, 8.0, 12.0};
    std::vector<PdfRowCell> cells;
    // Gaps go only between the boxes, so five items produce nine cells and the row starts and ends
    // flush.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            cells.push_back(PdfRowCell::gap(12));
        cells.push_back(
            PdfRowCell::flex(
                pdf::box(style, {pdf::text(items[i].first, PdfTextStyle::plain(10, PdfColors::textGrey)),
                                 pdf::spacer(4), pdf::text(items[i].second, PdfTextStyle::strong(15))}))
                .stretched());
    }
    return pdf::row(std::move(cells));
}

// rightFrom is the number of leading columns that are left-aligned. Six weights with rightFrom 2
// give two left and four right columns; a value beyond the column count is cut off by the loop's
// second condition.
PdfTableSpec tableOf(std::vector<double> weights, QStringList header, size_t rightFrom)
{
    PdfTableSpec table;
    // Must run before weights is moved into the table below, because its size sets the number of
    // alignments.
    table.align.assign(weights.size(), PdfAlign::Right);
    for (size_t i = 0; i < rightFrom && i < table.align.size(); ++i)
        table.align[i] = PdfAlign::Left;
    table.weights = std::move(weights);
    table.header = std::move(header);
    table.headerStyle = PdfTextStyle::strong(9);
    table.bodyStyle = PdfTextStyle::plain(8.5);
    table.cellPadding = 5.0;
    return table;
}

PdfDocument startDocument(const QString &title, const OrganizationProfile &organization, const QDate &today)
{
    PdfDocument doc(36.0);
    doc.setTitle(title);
    doc.add(DocumentLetterhead::header(organization, {title, formatDate(today), 0.0, true}));
    doc.add(pdf::spacer(24));
    doc.setFooter(DocumentLetterhead::pageFooter(organization.name()));
    return doc;
}

// Budget against actual by month, income and expenses side by side: four
// bars per month over a common scale, with a legend.
QImage monthChart(const BudgetActual &figures)
{
    // Drawn far larger than it is placed on the page, so that it stays sharp in print. The ratio
    // has to agree with the 540 by 189 used in budgetPdf: 560 / 1600 × 540 = 189.
    const QSize size(1600, 560);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Four sums in cents for each month: income budget, income actual, expense budget, expense
    // actual. The colours and names below are indexed in this same order.
    std::array<std::array<qint64, 4>, 12> values{};
    for (const BudgetActualLine &line : figures.lines) {
        // Income fills slots 0 and 1; a line of another kind is counted as expense in slots 2 and
        // 3.
        const int base = line.kind == BudgetKind::Income ? 0 : 2;
        for (int m = 0; m < 12; ++m) {
            values[m][base] = addCents(values[m][base], line.budget[m]);
            values[m][base + 1] = addCents(values[m][base + 1], line.actual[m]);
        }
    }
    // Starting at 1 keeps the scale above zero, so a year without figures does not divide by zero
    // when the bar heights are worked out.
    qint64 top = 1;
    for (const auto &month : values)
        for (const qint64 v : month)
            top = std::max(top, v);
    const QList<QColor> colours = {QColor(0xA7, 0xE3, 0xD0), QColor(0x01, 0xAD, 0x81),
                                   QColor(0xF5, 0xC2, 0xB0), QColor(0xD9, 0x37, 0x06)};
    const QStringList names = {QStringLiteral("Income budget"), QStringLiteral("Income actual"),
                               QStringLiteral("Expense budget"), QStringLiteral("Expense actual")};
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    // The margins leave 110 pixels on the left for the amounts, 70 above for the legend and 60
    // below for the month names. The plot itself is 1460 by 430 pixels.
    const QRect plot(110, 70, size.width() - 140, size.height() - 130);
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    for (int step = 0; step <= 4; ++step) {
        // Counts upwards from the bottom edge, as y grows downwards. With bottom 499 and height
        // 430 the five lines fall at 499, 392, 284, 177 and 69.
        const int y = plot.bottom() - plot.height() * step / 4;
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(QColor(0x61, 0x61, 0x61));
        // Keeps what stands before the decimal point, so "$300.00" is shown as "$300" and fits the
        // narrow margin.
        painter.drawText(QRect(0, y - 14, plot.left() - 10, 28), Qt::AlignRight | Qt::AlignVCenter,
                         formatMoney(fromCents(top * step / 4)).section(QLatin1Char('.'), 0, 0));
        // The label changed the pen, so the grid colour has to be restored for the next line.
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    }
    // Each month gets a slot of about 121.7 pixels. The four bars share 80 percent of it, roughly
    // 24.3 pixels each, and the remaining tenth on either side separates the months.
    const double slot = plot.width() / 12.0;
    const double bar = slot * 0.8 / 4.0;
    for (int m = 0; m < 12; ++m) {
        for (int s = 0; s < 4; ++s) {
            // A negative sum is drawn as a bar of no height, since the scale begins at zero. The
            // highest sum fills the plot exactly.
            const double height = std::max<qint64>(0, values[m][s]) * double(plot.height()) / double(top);
            painter.fillRect(QRectF(plot.left() + m * slot + slot * 0.1 + s * bar, plot.bottom() - height,
                                    bar - 2, height),
                             colours[s]);
        }
        painter.setPen(QColor(0x61, 0x61, 0x61));
        painter.drawText(QRectF(plot.left() + m * slot, plot.bottom() + 6, slot, 30), Qt::AlignCenter,
                         QLocale(QLocale::English).standaloneMonthName(m + 1, QLocale::ShortFormat));
    }
    // Entries stand 300 pixels apart, so the last begins at 1010 and its text box ends at 1300,
    // well inside the image.
    int x = plot.left();
    for (int s = 0; s < 4; ++s) {
        painter.fillRect(QRect(x, 24, 22, 22), colours[s]);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x + 30, 18, 260, 34), Qt::AlignLeft | Qt::AlignVCenter, names[s]);
        x += 300;
    }
    return image;
}

void writeCells(XlsxWriter &sheet, int row, const QStringList &texts)
{
    for (qsizetype c = 0; c < texts.size(); ++c)
        sheet.setText(row, int(c), texts.at(c));
}

} // namespace

namespace BudgetDocuments {

QString monthName(int month)
{
    // Out-of-range months are pulled to the nearest end: 0 gives January and 15 gives December.
    return QLocale(QLocale::English).standaloneMonthName(std::clamp(month, 1, 12));
}

QList<QStringList> budgetRows(const BudgetReport &report)
{
    return reportRows(report, money);
}

PdfDocument budgetPdf(const BudgetActual &figures, int month, const OrganizationProfile &organization,
                      const QDate &today)
{
    const BudgetReport report = budgetReport(figures, month);
    const QString title = QStringLiteral("Budget vs Actual %1").arg(figures.year);
    PdfDocument doc = startDocument(title, organization, today);
    // The month comes from the report and not from the argument, so the caption and the figures
    // share one source.
    doc.add(
        pdf::text(QStringLiteral("%1 %2 and the year to date").arg(monthName(report.month)).arg(figures.year),
                  PdfTextStyle::plain(11, PdfColors::textGrey)));
    doc.add(pdf::spacer(14));
    doc.add(summaryRow({{QStringLiteral("Income YTD"), money(report.incomeYearToDate.actual)},
                        {QStringLiteral("Income Budget YTD"), money(report.incomeYearToDate.budget)},
                        {QStringLiteral("Expenses YTD"), money(report.expenseYearToDate.actual)},
                        {QStringLiteral("Expense Budget YTD"), money(report.expenseYearToDate.budget)},
                        {QStringLiteral("Net YTD"), money(report.netYearToDate().actual)}}));
    doc.add(pdf::spacer(22));
    PdfTableSpec table = tableOf({2.6, 1.1, 1.1, 1.1, 0.8, 1.1, 1.1, 1.1, 0.8}, budgetHeader(), 1);
    for (const QStringList &row : budgetRows(report)) {
        // Section headings arrive as a single cell. They are filled up with empty cells here, so
        // "Income" gets eight of them and the table has equally long rows.
        QStringList cells = row;
        while (cells.size() < budgetHeader().size())
            cells << QString();
        table.rows.push_back(cells);
    }
    doc.addKeptWithNext(pdf::text(QStringLiteral("Budget vs Actual"), PdfTextStyle::strong(14)));
    doc.add(pdf::spacer(10));
    doc.add(pdf::table(table));
    doc.add(pdf::spacer(24));
    doc.addKeptWithNext(pdf::text(QStringLiteral("Budget and Actual by Month"), PdfTextStyle::strong(14)));
    doc.add(pdf::spacer(10));
    doc.add(pdf::image(monthChart(figures), QSizeF(540, 189)));
    return doc;
}

QByteArray budgetXlsx(const BudgetActual &figures, int month)
{
    const BudgetReport report = budgetReport(figures, month);
    XlsxWriter sheet(QStringLiteral("Budget vs Actual"));
    writeCells(sheet, 0, budgetHeader());
    // Row 0 holds the header, so the figures start at row 1.
    int r = 1;
    // The figures as numbers, the percentages as the texts shown.
    for (const QStringList &row : reportRows(report, plain)) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Column 0 is the line name, and 4 and 8 are percentages that carry a "%" sign, so
            // these stay text. Heading rows have only column 0 and never reach the number branch.
            const bool figure = c > 0 && c != 4 && c != 8;
            if (figure && !row[c].isEmpty())
                sheet.setNumber(r, int(c), row[c].toDouble());
            else
                sheet.setText(r, int(c), row[c]);
        }
        ++r;
    }
    return sheet.toBytes();
}

QByteArray budgetCsv(const BudgetActual &figures, int month)
{
    CsvWriter csv;
    csv.addBareLine(budgetHeader());
    for (const QStringList &row : reportRows(budgetReport(figures, month), plain)) {
        std::vector<CsvField> fields;
        // Runs over the header's columns, not the row's. value() gives an empty text past the end,
        // so a heading line still gets nine fields.
        for (qsizetype c = 0; c < budgetHeader().size(); ++c) {
            const QString text = row.value(c);
            fields.push_back(c == 0 ? CsvField::text(text) : CsvField::plain(text));
        }
        csv.addLine(fields);
    }
    return csv.toUtf8();
}

// The summary boxes stand above the table on the page but need its totals, so the rows are
// collected first and the blocks are added afterwards.
PdfDocument pledgesPdf(const QList<PledgeProgress> &pledges, int year,
                       const OrganizationProfile &organization, const QDate &today)
{
    const QString title = QStringLiteral("Pledge Report %1").arg(year);
    PdfDocument doc = startDocument(title, organization, today);
    qint64 pledged = 0, given = 0, remaining = 0;
    int met = 0;
    PdfTableSpec table =
        tableOf({2.2, 1.4, 1.2, 1.2, 1.2, 1.0},
                {QStringLiteral("Donor"), QStringLiteral("Fund"), QStringLiteral("Pledged"),
                 QStringLiteral("Given"), QStringLiteral("Remaining"), QStringLiteral("Status")},
                2);
    // tableOf right-aligned everything from column 2 on; the status is a word, so it is set back
    // to the left.
    table.align[5] = PdfAlign::Left;
    for (const PledgeProgress &p : pledges) {
        pledged = addCents(pledged, p.pledgedCents);
        given = addCents(given, p.givenCents);
        // Sums the pledges' own remainders instead of subtracting given from pledged, so the TOTAL
        // row always agrees with the column above it.
        remaining = addCents(remaining, p.remainingCents());
        met += p.status() == PledgeStatus::Met ? 1 : 0;
        table.rows.push_back({p.donorName, p.pledge.fund, money(p.pledgedCents), money(p.givenCents),
                              money(p.remainingCents()), pledgeStatusName(p.status())});
    }
    // Added for an empty list too, which then shows zero totals and "0 of 0" pledges met.
    table.rows.push_back(
        {QStringLiteral("TOTAL"), QString(), money(pledged), money(given), money(remaining), QString()});
    doc.add(summaryRow(
        {{QStringLiteral("Total Pledged"), money(pledged)},
         {QStringLiteral("Given So Far"), money(given)},
         {QStringLiteral("Remaining"), money(remaining)},
         {QStringLiteral("Pledges Met"), QStringLiteral("%1 of %2").arg(met).arg(pledges.size())}}));
    doc.add(pdf::spacer(22));
    doc.addKeptWithNext(pdf::text(QStringLiteral("Pledges"), PdfTextStyle::strong(14)));
    doc.add(pdf::spacer(10));
    doc.add(pdf::table(table));
    return doc;
}

// Unlike the PDF, the sheet and the CSV include the frequency, which moves the amounts to columns
// 3 to 5 and the status to 6. shortenedTexts is optional and may be null.
QByteArray pledgesXlsx(const QList<PledgeProgress> &pledges, bool *shortenedTexts)
{
    XlsxWriter sheet(QStringLiteral("Pledges"));
    writeCells(sheet, 0,
               {QStringLiteral("Donor"), QStringLiteral("Fund"), QStringLiteral("Frequency"),
                QStringLiteral("Pledged"), QStringLiteral("Given"), QStringLiteral("Remaining"),
                QStringLiteral("Status")});
    int r = 1;
    qint64 pledged = 0, given = 0, remaining = 0;
    for (const PledgeProgress &p : pledges) {
        writeCells(sheet, r, {p.donorName, p.pledge.fund, p.pledge.frequency});
        sheet.setNumber(r, 3, fromCents(p.pledgedCents));
        sheet.setNumber(r, 4, fromCents(p.givenCents));
        sheet.setNumber(r, 5, fromCents(p.remainingCents()));
        sheet.setText(r, 6, pledgeStatusName(p.status()));
        pledged = addCents(pledged, p.pledgedCents);
        given = addCents(given, p.givenCents);
        remaining = addCents(remaining, p.remainingCents());
        ++r;
    }
    // Skips one row to set the total apart. Three pledges fill rows 1 to 3, row 4 stays blank and
    // TOTAL goes into row 5.
    ++r;
    sheet.setText(r, 0, QStringLiteral("TOTAL"));
    sheet.setNumber(r, 3, fromCents(pledged));
    sheet.setNumber(r, 4, fromCents(given));
    sheet.setNumber(r, 5, fromCents(remaining));
    // Asked only after the last cell is written, so that the answer covers the whole sheet.
    if (shortenedTexts)
        *shortenedTexts = sheet.shortenedTexts();
    return sheet.toBytes();
}

QByteArray pledgesCsv(const QList<PledgeProgress> &pledges)
{
    CsvWriter csv;
    csv.addBareLine({QStringLiteral("Donor"), QStringLiteral("Fund"), QStringLiteral("Frequency"),
                     QStringLiteral("Pledged"), QStringLiteral("Given"), QStringLiteral("Remaining"),
                     QStringLiteral("Status")});
    qint64 pledged = 0, given = 0, remaining = 0;
    for (const PledgeProgress &p : pledges) {
        csv.addLine({CsvField::text(p.donorName), CsvField::text(p.pledge.fund),
                     CsvField::text(p.pledge.frequency), CsvField::plain(plain(p.pledgedCents)),
                     CsvField::plain(plain(p.givenCents)), CsvField::plain(plain(p.remainingCents())),
                     CsvField::plain(pledgeStatusName(p.status()))});
        pledged = addCents(pledged, p.pledgedCents);
        given = addCents(given, p.givenCents);
        remaining = addCents(remaining, p.remainingCents());
    }
    csv.addEmptyLine();
    // The empty fields stand for fund, frequency and status. They keep the line at seven fields
    // and the sums under their own headings.
    csv.addLine({CsvField::plain(QStringLiteral("TOTAL")), CsvField::plain({}), CsvField::plain({}),
                 CsvField::plain(plain(pledged)), CsvField::plain(plain(given)),
                 CsvField::plain(plain(remaining)), CsvField::plain({})});
    return csv.toUtf8();
}

PdfDocument fundBalancesPdf(const QList<FundPeriodBalance> &funds, const QDate &first, const QDate &last,
                            const OrganizationProfile &organization, const QDate &today)
{
    // The two dates serve only as the caption; the balances must already have been worked out for
    // that period.
    PdfDocument doc = startDocument(QStringLiteral("Fund Balances"), organization, today);
    doc.add(pdf::text(QStringLiteral("%1 to %2").arg(formatDate(first), formatDate(last)),
                      PdfTextStyle::plain(11, PdfColors::textGrey)));
    doc.add(pdf::spacer(14));
    PdfTableSpec table =
        tableOf({2.2, 1.3, 1.3, 1.3, 1.3},
                {QStringLiteral("Fund"), QStringLiteral("Opening Balance"), QStringLiteral("Income"),
                 QStringLiteral("Expenses"), QStringLiteral("Closing Balance")},
                1);
    qint64 opening = 0, income = 0, expenses = 0, closing = 0;
    for (const FundPeriodBalance &f : funds) {
        table.rows.push_back(
            {f.fund.name, money(f.opening), money(f.income), money(f.expenses), money(f.closing())});
        opening = addCents(opening, f.opening);
        income = addCents(income, f.income);
        expenses = addCents(expenses, f.expenses);
        // Adds the closing balance of each fund, so the total is the sum of the printed column.
        closing = addCents(closing, f.closing());
    }
    table.rows.push_back(
        {QStringLiteral("TOTAL"), money(opening), money(income), money(expenses), money(closing)});
    doc.add(summaryRow({{QStringLiteral("Opening Balance"), money(opening)},
                        {QStringLiteral("Income"), money(income)},
                        {QStringLiteral("Expenses"), money(expenses)},
                        {QStringLiteral("Closing Balance"), money(closing)}}));
    doc.add(pdf::spacer(22));
    doc.add(pdf::table(table));
    return doc;
}

QByteArray fundBalancesXlsx(const QList<FundPeriodBalance> &funds)
{
    XlsxWriter sheet(QStringLiteral("Fund Balances"));
    writeCells(sheet, 0,
               {QStringLiteral("Fund"), QStringLiteral("Opening Balance"), QStringLiteral("Income"),
                QStringLiteral("Expenses"), QStringLiteral("Closing Balance")});
    int r = 1;
    // Entry c belongs to sheet column c + 1, as column 0 holds the fund's name. The values array
    // below has to keep the same order as the header.
    qint64 totals[4] = {};
    for (const FundPeriodBalance &f : funds) {
        sheet.setText(r, 0, f.fund.name);
        const qint64 values[4] = {f.opening, f.income, f.expenses, f.closing()};
        for (int c = 0; c < 4; ++c) {
            sheet.setNumber(r, c + 1, fromCents(values[c]));
            totals[c] = addCents(totals[c], values[c]);
        }
        ++r;
    }
    // Leaves a blank row before the total: two funds fill rows 1 and 2, and TOTAL lands in row 4.
    ++r;
    sheet.setText(r, 0, QStringLiteral("TOTAL"));
    for (int c = 0; c < 4; ++c)
        sheet.setNumber(r, c + 1, fromCents(totals[c]));
    return sheet.toBytes();
}

QByteArray fundBalancesCsv(const QList<FundPeriodBalance> &funds)
{
    CsvWriter csv;
    csv.addBareLine({QStringLiteral("Fund"), QStringLiteral("Opening Balance"), QStringLiteral("Income"),
                     QStringLiteral("Expenses"), QStringLiteral("Closing Balance")});
    qint64 totals[4] = {};
    for (const FundPeriodBalance &f : funds) {
        // Opening, income, expenses, closing, matching the header after the name. The totals line
        // repeats this order because it is built from the same indexes.
        const qint64 values[4] = {f.opening, f.income, f.expenses, f.closing()};
        std::vector<CsvField> fields{CsvField::text(f.fund.name)};
        for (int c = 0; c < 4; ++c) {
            fields.push_back(CsvField::plain(plain(values[c])));
            totals[c] = addCents(totals[c], values[c]);
        }
        csv.addLine(fields);
    }
    csv.addEmptyLine();
    // Built after the loop, when the sums are complete; with no funds the line still appears, with
    // four zero amounts.
    std::vector<CsvField> total{CsvField::plain(QStringLiteral("TOTAL"))};
    for (const qint64 value : totals)
        total.push_back(CsvField::plain(plain(value)));
    csv.addLine(total);
    return csv.toUtf8();
}

} // namespace BudgetDocuments

} // namespace qf
