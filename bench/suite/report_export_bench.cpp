// 6. Report export of 10,000 donations: the donations report as PDF, XLSX and
//    CSV built by ReportDocuments (layout, breakdowns, wrapping, grid), beside
//    a bare QPdfWriter loop drawing the same cell texts and a bare
//    libxlsxwriter loop writing the same cells.

#include "bench_registry.h"

#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "documents/engine/pdf_style.h"
#include "documents/letterhead/organization_profile.h"
#include "documents/reports/report_documents.h"
#include "documents/reports/report_values.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace qf::bench {
namespace {

// The same generated donations go through two paths: ReportDocuments, which is the subject, and
// plain loops over QPdfWriter and libxlsxwriter, which are the floor. reportExport prepares the
// rows and the floor's cell texts once, then times both paths in each iteration, swapping which
// goes first. The outputs are checked after the clocks stop, and the paired times go to
// reportComparison. The floor has no CSV part, so the subject's CSV time is set against nothing of
// its own.
constexpr int kReportExport = 6;
// Also used to check the CSV's line count, so rows and check change together.
constexpr int kRows = 10000;

// Values follow from the row's index alone, without randomness, so each run exports identical
// data.
QList<DonationWithDonor> donations()
{
    static const char *firstNames[] = {"Maria", "John", "Ana", "Peter", "Grace", "Samuel", "Ruth"};
    static const char *lastNames[] = {"Gonzalez", "Smith", "Lopez", "O'Brien", "Kim", "Okafor", "Novak"};
    static const char *funds[] = {"General", "Building", "Missions", "Youth"};
    static const char *methods[] = {"Cash", "Check", "Card", "Online"};
    QList<DonationWithDonor> rows;
    rows.reserve(kRows);
    // Row 10, for example, is donor 11, Peter Smith10, giving 5 + 370 + 0.50 = 375.50 to Missions
    // by Card in category 2 on 11 November 2025.
    for (int i = 0; i < kRows; ++i) {
        Donor donor;
        donor.id = 1 + i % 1500;
        donor.firstName = QString::fromLatin1(firstNames[i % 7]);
        // The index is divided by 7 so that the last name moves on only after all first names were
        // used; the number makes the names more varied still.
        donor.lastName = QString::fromLatin1(lastNames[(i / 7) % 7]) + QString::number(i % 211);
        DonationWithDonor row;
        row.donor = donor;
        // Amounts run from 5.00 to 2004.75, and the quarter steps give the money format cents to
        // write.
        row.donation.amount = 5.0 + (i * 37 % 2000) + (i % 4) * 0.25;
        row.donation.fund = QString::fromLatin1(funds[i % 4]);
        row.donation.method = QString::fromLatin1(methods[i % 4]);
        row.donation.categoryId = 1 + i % 3;
        // Days stop at 28, so the date is valid in each month, February included.
        row.donation.donationDate = QDateTime(QDate(2025, 1 + i % 12, 1 + i % 28), QTime(10, 0));
        rows.push_back(row);
    }
    return rows;
}

// The floor: the same cell texts drawn one after another, no layout.
QByteArray barePdf(const QList<QStringList> &cells)
{
    // Declared outside the inner block because it must outlive the writer. The painter is
    // destroyed first, then the writer, and only then is the document complete and the buffer
    // read.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.setFont(PdfTextStyle::plain(9.5).font());
        // Positions below are in points, 72 to the inch; at 1200 dots per inch one point is 16.67
        // device units, so x = 40 becomes about 667.
        const double unit = 1200 / 72.0;
        double y = 50;
        for (const QStringList &row : cells) {
            // Lines sit at 50, 75 and so on up to 725, which makes 28 to a page; the next would be
            // at 750 and opens a new page. 10,000 rows take 358 pages.
            if (y > 740) {
                writer.newPage();
                y = 50;
            }
            double x = 40;
            for (const QString &cell : row) {
                painter.drawText(QPointF(x * unit, y * unit), cell);
                x += 90;
            }
            y += 25;
        }
    }
    return buffer.data();
}

QByteArray bareXlsx(const QList<DonationWithDonor> &rows, const QList<QStringList> &cells)
{
    // libxlsxwriter writes to a path, so the floor needs a real file. The folder removes itself on
    // return, after the file has been read into memory.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("floor.xlsx")));
    lxw_workbook *workbook = workbook_new(path.constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Financial Report");
    for (qsizetype r = 0; r < cells.size(); ++r) {
        // The first four texts fill columns 0 to 3, the amount goes into column 4 as a number, and
        // the date, fifth among the texts, moves to column 5. The formatted amount in cells is
        // left out. rows and cells must have the same order and length.
        for (qsizetype c = 0; c < 4; ++c)
            worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), cells[r][c].toUtf8().constData(),
                                   nullptr);
        worksheet_write_number(sheet, lxw_row_t(r + 1), 4, rows[r].donation.amount, nullptr);
        worksheet_write_string(sheet, lxw_row_t(r + 1), 5, cells[r][4].toUtf8().constData(), nullptr);
    }
    // The workbook is written out and freed here, so the file can't be read before this call and
    // the sheet can't be used after it.
    workbook_close(workbook);
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The context and the scale are unnamed because the data is generated here and no church database
// is involved.
void reportExport(benchmark::State &state, const BenchContext &, const ChurchScale &)
{
    const ComparisonSpec comparison{
        kReportExport, QStringLiteral("Report export, 10,000 donations (PDF, XLSX, CSV)"),
        QStringLiteral("10k rows"), 1.5,
        QStringLiteral("bare QPdfWriter loop of the same texts + bare libxlsxwriter loop")};
    try {
        const QList<DonationWithDonor> rows = donations();
        const ReportDocuments::CategoryNames categories{
            {1, QStringLiteral("Tithe")}, {2, QStringLiteral("Offering")}, {3, QStringLiteral("Missions")}};
        OrganizationProfile organization;
        organization.details.organizationName = QStringLiteral("Grace Community Church");
        organization.details.address = QStringLiteral("123 Main Street");
        organization.details.city = QStringLiteral("Springfield");
        organization.details.state = QStringLiteral("IL");
        organization.details.zipCode = QStringLiteral("62701");

        // Formatted outside the timing, so the floor pays only for drawing and writing, while the
        // subject starts from the raw rows.
        QList<QStringList> cells;
        cells.reserve(rows.size());
        for (const DonationWithDonor &row : rows)
            cells.push_back({report_values::donorOrType(row),
                             categoryName(row.donation.categoryId, categories), fundName(row.donation.fund),
                             row.donation.method, formatDate(row.donation.donationDate),
                             formatMoney(row.donation.amount)});

        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            QByteArray pdf, xlsx, csv, floorPdf, floorXlsx;
            double floorSeconds = 0.0;
            auto runFloor = [&] {
                floorSeconds = timeSeconds([&] {
                    floorPdf = barePdf(cells);
                    floorXlsx = bareXlsx(rows, cells);
                });
            };
            // Odd iterations run the floor first and even ones the subject, so neither always
            // gains from caches the other has warmed.
            if (iteration % 2)
                runFloor();
            const double subject = timeSeconds([&] {
                pdf = ReportDocuments::donationsPdf(rows, categories, 2025, organization, QDate(2025, 12, 31))
                          .toPdf();
                xlsx = ReportDocuments::donationsXlsx(rows, categories);
                csv = ReportDocuments::donationsCsv(rows, categories);
            });
            // The old value is tested before the increment, so this agrees with the test above and
            // the floor runs exactly once per iteration. Of five iterations, 0, 2 and 4 start with
            // the subject.
            if (iteration++ % 2 == 0)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // Guards against a fast time for a failed export. The CSV must hold 10,003 line ends,
            // three more than there are donations.
            if (!pdf.startsWith("%PDF") || xlsx.isEmpty() || csv.count('\n') != kRows + 3) {
                reportFailure(state, comparison, QStringLiteral("an export came out empty or incomplete"));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerReportExport(const BenchContext &context, const ChurchScale &scale)
{
    // The rows don't depend on the scale, so the benchmark is registered for the first one only
    // instead of being repeated for each.
    if (scale.name != firstScaleName())
        return;
    benchmark::RegisterBenchmark(
        benchmarkName(kReportExport, "report export, 10,000 donations", QStringLiteral("10k rows")).c_str(),
        reportExport, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

} // namespace

QF_BENCH_REGISTRAR(registerReportExport)

} // namespace qf::bench
