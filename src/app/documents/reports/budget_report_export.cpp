// The budget, pledge and fund balance reports written into the Reports folder:
// the figures are read on the database thread, the document is built and
// written on a thread-pool thread.
#include "base/time/clock.h"
#include "documents/letterhead/organization_profile.h"
#include "documents/reports/budget_documents.h"

#include <algorithm>

namespace qf {

namespace BudgetReportExport {

// Month 3 of 2025 as PDF gives "budget_vs_actual_2025_03.pdf": the month is padded to two digits,
// so a year's files sort in calendar order. The clamp keeps the name's month between 01 and 12, so
// 0 is written as 01 and 13 as 12.
QString budgetFileName(ReportFormat format, int year, int month)
{
    return QStringLiteral("budget_vs_actual_%1_%2.%3")
        .arg(year)
        .arg(std::clamp(month, 1, 12), 2, 10, QLatin1Char('0'))
        .arg(ReportExportService::extensionOf(format));
}

QString pledgesFileName(ReportFormat format, int year)
{
    return QStringLiteral("pledges_%1.%2").arg(year).arg(ReportExportService::extensionOf(format));
}

QString fundBalancesFileName(ReportFormat format, const QDate &first, const QDate &last)
{
    // The three texts go in through one arg call, which replaces the markers in a single pass. ISO
    // dates put the year first and hold no slash, so they fit in a file name and sort by start
    // date. An invalid date turns into an empty text.
    return QStringLiteral("fund_balances_%1_%2.%3")
        .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate),
             ReportExportService::extensionOf(format));
}

// Chains the build onto the store's read. If the read fails, the continuation is skipped and the
// failure reaches the caller through the returned future. Format, year and month are captured by
// value because the lambda runs after this function has returned.
QFuture<QString> exportBudget(ReportFormat format, int year, int month)
{
    return BudgetStore().getBudgetActual(year).then(
        QtFuture::Launch::Async, [format, year, month](const BudgetActual &figures) {
            QByteArray bytes;
            switch (format) {
            case ReportFormat::Pdf:
                // Only the PDF branch needs the organization profile and today's date, and both
                // are fetched here on the pool thread, so they reflect the moment of building
                // rather than that of the request.
                bytes =
                    BudgetDocuments::budgetPdf(figures, month, OrganizationProfile::load(), Clock::today())
                        .toPdf();
                break;
            case ReportFormat::Excel:
                bytes = BudgetDocuments::budgetXlsx(figures, month);
                break;
            case ReportFormat::Csv:
                bytes = BudgetDocuments::budgetCsv(figures, month);
                break;
            }
            return ReportExportService::writeReport(budgetFileName(format, year, month), bytes);
        });
}

QFuture<QString> exportPledges(ReportFormat format, int year)
{
    return PledgeStore().getPledgeProgress(year).then(
        QtFuture::Launch::Async, [format, year](const QList<PledgeProgress> &pledges) {
            QByteArray bytes;
            // Stays false for PDF and CSV; only the workbook builder receives its address and can
            // set it.
            bool shortened = false;
            switch (format) {
            case ReportFormat::Pdf:
                bytes =
                    BudgetDocuments::pledgesPdf(pledges, year, OrganizationProfile::load(), Clock::today())
                        .toPdf();
                break;
            case ReportFormat::Excel:
                bytes = BudgetDocuments::pledgesXlsx(pledges, &shortened);
                break;
            case ReportFormat::Csv:
                bytes = BudgetDocuments::pledgesCsv(pledges);
                break;
            }
            return ReportExportService::writeReport(pledgesFileName(format, year), bytes, shortened);
        });
}

QFuture<QString> exportFundBalances(ReportFormat format, const QDate &first, const QDate &last)
{
    // The two dates arrive as references but are captured as copies, since the caller's objects
    // may be gone by the time the continuation runs.
    return OpeningBalanceStore()
        .getFundBalancesForPeriod(first, last)
        .then(QtFuture::Launch::Async, [format, first, last](const QList<FundPeriodBalance> &funds) {
            QByteArray bytes;
            switch (format) {
            case ReportFormat::Pdf:
                bytes = BudgetDocuments::fundBalancesPdf(funds, first, last, OrganizationProfile::load(),
                                                         Clock::today())
                            .toPdf();
                break;
            case ReportFormat::Excel:
                bytes = BudgetDocuments::fundBalancesXlsx(funds);
                break;
            case ReportFormat::Csv:
                bytes = BudgetDocuments::fundBalancesCsv(funds);
                break;
            }
            return ReportExportService::writeReport(fundBalancesFileName(format, first, last), bytes);
        });
}

} // namespace BudgetReportExport
} // namespace qf
