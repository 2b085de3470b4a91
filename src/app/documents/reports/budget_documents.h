#pragma once

#include "data/stores/budget_store.h"
#include "data/stores/opening_balance_store.h"
#include "data/stores/pledge_store.h"
#include "documents/engine/pdf_document.h"
#include "documents/reports/report_export_service.h"

#include <QByteArray>
#include <QDate>
#include <QFuture>
#include <QStringList>

namespace qf {

struct OrganizationProfile;

// The board's documents: Budget vs Actual for a month and the year to date,
// the year's pledges, and the fund balances over a period. Pure: built from
// figures already read, so they run on any thread. Amounts are whole cents
// throughout, and every total is the sum of the lines above it.
namespace BudgetDocuments {

// Texts of one figure row: line, then month budget, actual, difference, %,
// then the same for the year to date.
QList<QStringList> budgetRows(const BudgetReport &report);
QString monthName(int month);

PdfDocument budgetPdf(const BudgetActual &figures, int month, const OrganizationProfile &organization,
                      const QDate &today);
QByteArray budgetXlsx(const BudgetActual &figures, int month);
QByteArray budgetCsv(const BudgetActual &figures, int month);

PdfDocument pledgesPdf(const QList<PledgeProgress> &pledges, int year,
                       const OrganizationProfile &organization, const QDate &today);
QByteArray pledgesXlsx(const QList<PledgeProgress> &pledges, bool *shortenedTexts = nullptr);
QByteArray pledgesCsv(const QList<PledgeProgress> &pledges);

PdfDocument fundBalancesPdf(const QList<FundPeriodBalance> &funds, const QDate &first, const QDate &last,
                            const OrganizationProfile &organization, const QDate &today);
QByteArray fundBalancesXlsx(const QList<FundPeriodBalance> &funds);
QByteArray fundBalancesCsv(const QList<FundPeriodBalance> &funds);

} // namespace BudgetDocuments

// Writes those documents into the Reports folder, replacing an earlier file of
// the same name atomically: "budget_vs_actual_{year}_{mm}", "pledges_{year}"
// and "fund_balances_{first}_{last}" (ISO dates). The figures are read from
// the database thread and the file is built on a pool thread; the future
// carries the written path or fails with a user-facing message.
namespace BudgetReportExport {

QString budgetFileName(ReportFormat format, int year, int month);
QString pledgesFileName(ReportFormat format, int year);
QString fundBalancesFileName(ReportFormat format, const QDate &first, const QDate &last);

QFuture<QString> exportBudget(ReportFormat format, int year, int month);
QFuture<QString> exportPledges(ReportFormat format, int year);
QFuture<QString> exportFundBalances(ReportFormat format, const QDate &first, const QDate &last);

} // namespace BudgetReportExport
} // namespace qf
