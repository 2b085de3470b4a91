// 15. The four files of a deposit of 500 gifts and 5 cash expenses: the
//     report PDF, the workbook, the CSV and the QuickBooks IIF, built by
//     DepositDocuments and written atomically, beside a bare QPdfWriter loop
//     drawing the report's texts on its pages, a bare libxlsxwriter loop
//     writing the table's cells and plain file writes of the same CSV and IIF
//     text.

#include "bench_registry.h"

#include "base/domain/cents.h"
#include "base/format/date_format.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_values.h"
#include "documents/engine/document_file.h"
#include "documents/engine/pdf_document.h"
#include "documents/engine/pdf_style.h"
#include "documents/letterhead/organization_profile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <optional>
#include <utility>

namespace qf::bench {
namespace {

constexpr int kDepositDocuments = 15;
// The title, the scale text and the registered name spell out 500 by hand and must change with
// this; the line count check follows by itself.
constexpr int kGifts = 500;
constexpr int kExpenses = 5;

// Derives every value from the index alone, so each run and both sides work on identical gifts.
QList<DonationWithDonor> gifts()
{
    static const char *firstNames[] = {"Maria", "John", "Ana", "Peter", "Grace", "Samuel", "Ruth"};
    static const char *lastNames[] = {"Gonzalez", "Smith", "Lopez", "O'Brien", "Kim", "Okafor", "Novak"};
    static const char *funds[] = {"General", "Building", "Missions", "Youth"};
    QList<DonationWithDonor> rows;
    rows.reserve(kGifts);
    for (int i = 0; i < kGifts; ++i) {
        Donor donor;
        donor.id = 1 + i;
        donor.firstName = QString::fromLatin1(firstNames[i % 7]);
        // The last name moves on once the seven first names are used up, and the number varies it
        // further: i = 10 takes first name 3, last name 1 and the suffix 10.
        donor.lastName = QString::fromLatin1(lastNames[(i / 7) % 7]) + QString::number(i % 97);
        DonationWithDonor row;
        row.donor = donor;
        // Amounts run from 5.00 to 404.75. For i = 11, 407 % 400 = 7 and 11 % 4 = 3, so the gift
        // is 5 + 7 + 0.75 = 12.75. Quarters are exact in binary, so adding them up brings no
        // rounding error.
        row.donation.amount = 5.0 + (i * 37 % 400) + (i % 4) * 0.25;
        row.donation.fund = QString::fromLatin1(funds[i % 4]);
        // Every third gift, starting with the first, is cash: 167 of the 500.
        row.donation.method = i % 3 ? QStringLiteral("Check") : QStringLiteral("Cash");
        // Each gift is one minute earlier than the one before. The last lies 499 minutes back, at
        // 01:41, so all of them stay on the same day.
        row.donation.donationDate = QDateTime(QDate(2025, 3, 2), QTime(10, 0)).addSecs(-60 * i);
        rows.push_back(row);
    }
    return rows;
}

// Five cash expenses of 12.50 to 16.50, 72.50 together, dated the day before the deposit.
QList<ExpenseWithFund> expenses()
{
    QList<ExpenseWithFund> rows;
    for (int i = 0; i < kExpenses; ++i) {
        ExpenseWithFund row;
        row.fund.name = QStringLiteral("General");
        row.expense.payee = QStringLiteral("Supplier %1").arg(i + 1);
        row.expense.category = QStringLiteral("Supplies");
        row.expense.amount = 12.5 + i;
        row.expense.paymentMethod = QStringLiteral("Cash");
        row.expense.expenseDate = QDateTime(QDate(2025, 3, 1), QTime(12, 0));
        rows.push_back(row);
    }
    return rows;
}

// The floor: every text the report shows (the letterhead, the summaries, each
// page's table header and footer, every cell), in its face, size and colour,
// at its place and on its page, drawn one after another. The layout is made
// before the timing; the grid, fills and layout work are left to the program.
QByteArray barePdf(const PdfLayout &layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: leaving it destroys the painter and then the writer, which
        // completes the PDF. Only then does the buffer hold the whole file.
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        // Without margins the painter's origin is the corner of the paper, so the layout's
        // positions need only scaling.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // Converts points, 72 to the inch, to the writer's 1200 units per inch: 36 points become
        // 600 units.
        const double unit = 1200 / 72.0;
        // Both start empty, and an empty optional differs from any value, so the first text always
        // sets its font and pen. Later ones set them only on a change.
        std::optional<std::pair<double, bool>> font;
        std::optional<QColor> colour;
        for (size_t page = 0; page < layout.pages.size(); ++page) {
            // QPdfWriter begins with a page already open, so a call before the first page would
            // leave a blank one in front.
            if (page > 0)
                writer.newPage();
            for (const PdfDrawOp &op : layout.pages[page]) {
                if (op.kind != PdfDrawOp::Kind::Text)
                    continue;
                // Only size and weight are compared. If styles came to differ in anything else
                // that font() uses, it would have to join this pair, or texts would be drawn in
                // the previous font.
                if (font != std::pair(op.style.size, op.style.bold)) {
                    painter.setFont(op.style.font());
                    font = std::pair(op.style.size, op.style.bold);
                }
                if (colour != op.style.color) {
                    painter.setPen(op.style.color);
                    colour = op.style.color;
                }
                // With a point, drawText places the text's baseline there, not its top edge, hence
                // op.baseline.
                painter.drawText(QPointF(op.rect.left() * unit, op.baseline * unit), op.text);
            }
        }
    }
    return buffer.data();
}

// Writes each row's last column as a number from amounts and the others as text. amounts therefore
// needs one entry per row, and every row at least one cell.
void bareXlsx(const QString &path, const QList<QStringList> &cells, const QList<double> &amounts)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(name.constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Deposit Report");
    for (qsizetype r = 0; r < cells.size(); ++r) {
        // The loop stops before the last cell, whose text is not used. With five cells, columns 0
        // to 3 are strings and column 4 is the number. Rows count from 0, so the first gift lands
        // in the sheet's row 13.
        for (qsizetype c = 0; c + 1 < cells[r].size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(r + 12), lxw_col_t(c), cells[r][c].toUtf8().constData(),
                                   nullptr);
        worksheet_write_number(sheet, lxw_row_t(r + 12), lxw_col_t(cells[r].size() - 1), amounts[r], nullptr);
    }
    // Closing is what writes the file and frees the workbook with its sheet, so neither pointer
    // may be used afterwards.
    workbook_close(workbook);
}

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The data is made here and does not depend on a database or a scale; the two unnamed parameters
// only fit the call made by the registration.
void depositDocuments(benchmark::State &state, const BenchContext &, const ChurchScale &)
{
    const ComparisonSpec comparison{
        kDepositDocuments, QStringLiteral("Deposit documents, 500 gifts (PDF, XLSX, CSV, IIF)"),
        QStringLiteral("500 gifts"), 1.5,
        QStringLiteral("bare QPdfWriter loop of the report's texts on its pages + libxlsxwriter loop, "
                       "plain writes of the CSV and IIF text")};
    try {
        const QList<DonationWithDonor> donations = gifts();
        const QList<ExpenseWithFund> costs = expenses();
        BankDeposit deposit;
        deposit.id = 4821;
        deposit.depositDate = QDateTime(QDate(2025, 3, 2), QTime(12, 0));
        deposit.bankAccount = QStringLiteral("Operating Checking");
        deposit.description = QStringLiteral("Sunday services");
        OrganizationProfile organization;
        organization.details.organizationName = QStringLiteral("Grace Community Church");
        organization.details.address = QStringLiteral("123 Main Street");
        organization.details.city = QStringLiteral("Springfield");
        organization.details.state = QStringLiteral("IL");
        const QuickBooksAccounts accounts = QuickBooksAccounts::from({}, {}, {}, {});

        // Prepared once, outside the timing, so the floor pays for writing the cells but not for
        // formatting them. Both lists are filled in the same loop, which keeps their rows in step.
        QList<QStringList> cells;
        QList<double> amounts;
        for (const DonationWithDonor &row : donations) {
            cells.push_back({formatDate(row.donation.donationDate), deposit_values::reportDonor(row),
                             row.donation.fund, row.donation.method,
                             deposit_values::moneyCents(toCents(row.donation.amount))});
            amounts.push_back(row.donation.amount);
        }
        const PdfLayout layout = DepositDocuments::pdf(costs, deposit, donations, organization).layout();
        // Both texts are the bytes the floor writes; the CSV is also what each pass's result must
        // equal.
        const QByteArray csvText = DepositDocuments::csv(costs, deposit, donations);
        const QByteArray iifText = DepositDocuments::iif(costs, deposit, donations, accounts);

        // Both sides write into this folder, so they meet the same file system, and their file
        // names do not collide. The folder is removed with its contents when dir goes out of
        // scope.
        QTemporaryDir dir;
        const QDir folder(dir.path());
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            // Declared outside the timed lambda so that the results are still there for the check
            // and freeing them is not timed.
            QByteArray pdf, xlsx, csv, iif;
            double floorSeconds = 0.0;
            auto runFloor = [&] {
                floorSeconds = timeSeconds([&] {
                    writePlain(folder.filePath(QStringLiteral("floor.pdf")), barePdf(layout));
                    bareXlsx(folder.filePath(QStringLiteral("floor.xlsx")), cells, amounts);
                    writePlain(folder.filePath(QStringLiteral("floor.csv")), csvText);
                    writePlain(folder.filePath(QStringLiteral("floor.iif")), iifText);
                });
            };
            // The floor runs exactly once per pass, before the program in odd passes and after it
            // in even ones. This test must leave iteration unchanged, because the second test
            // needs the same value and does the increment.
            if (iteration % 2)
                runFloor();
            const double subject = timeSeconds([&] {
                pdf = DepositDocuments::pdf(costs, deposit, donations, organization).toPdf();
                xlsx = DepositDocuments::xlsx(costs, deposit, donations);
                csv = DepositDocuments::csv(costs, deposit, donations);
                iif = DepositDocuments::iif(costs, deposit, donations, accounts);
                writeDocumentFile(folder.filePath(QStringLiteral("DEP-004821.pdf")), pdf);
                writeDocumentFile(folder.filePath(QStringLiteral("DEP-004821.xlsx")), xlsx);
                writeDocumentFile(folder.filePath(QStringLiteral("DEP-004821.csv")), csv);
                writeDocumentFile(folder.filePath(QStringLiteral("DEP-004821.iif")), iif);
            });
            if (iteration++ % 2 == 0)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // The PDF and the workbook, which is a ZIP archive, are checked only by their first
            // bytes, the CSV in full. The IIF must have 510 line ends: one for each of the 500
            // gifts and 5 expenses, and 5 more.
            if (!pdf.startsWith("%PDF") || !xlsx.startsWith("PK") || csv != csvText ||
                iif.count('\n') != 3 + 1 + kGifts + kExpenses + 1) {
                reportFailure(state, comparison,
                              QStringLiteral("a deposit document came out empty or incomplete"));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerDepositDocuments(const BenchContext &context, const ChurchScale &scale)
{
    // The work is the same at every scale, so it is registered for the first one only.
    if (scale.name != firstScaleName())
        return;
    // Nine passes give five with the floor last and four with it first; an odd number also makes
    // the median a single measured value.
    benchmark::RegisterBenchmark(
        benchmarkName(kDepositDocuments, "deposit documents, 500 gifts", QStringLiteral("500 gifts")).c_str(),
        depositDocuments, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(9);
}

} // namespace

QF_BENCH_REGISTRAR(registerDepositDocuments)

} // namespace qf::bench
