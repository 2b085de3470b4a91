#pragma once

#include "data/database/rows.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace qf {

enum class ReportFormat { Pdf, Excel, Csv };

// Writes donation and expense reports for one fiscal year into the Reports
// folder: "financial_report_{year}.pdf|xlsx|csv" and
// "expenses_report_{year}.pdf|xlsx|csv", replacing an earlier file of the
// same name atomically. Holds no state.
//
// The export and open operations return at once: the category names come
// from the database thread and the document is built and written on a
// thread-pool thread, so a 10,000-row report never blocks the window. The
// future carries the written file's path, or fails with an error whose text
// is fit for the user (an unwritable Reports folder names the path). The open
// variants then hand the file to the desktop's default application on the
// UI thread; the outcome of that request is ignored.
class ReportExportService final
{
public:
    // "pdf", "xlsx" or "csv".
    static QString extensionOf(ReportFormat format);
    // Writes a report file into the Reports folder (atomically, owner-only)
    // and notes whether its workbook had to shorten texts; returns its path.
    static QString writeReport(const QString &fileName, const QByteArray &bytes, bool shortenedTexts = false);

    static QFuture<QString> exportPdf(const QList<DonationWithDonor> &donations, int year);
    static QFuture<QString> exportExcel(const QList<DonationWithDonor> &donations, int year);
    static QFuture<QString> exportCsv(const QList<DonationWithDonor> &donations, int year);
    static QFuture<QString> exportExpensesPdf(const QList<ExpenseWithFund> &expenses, int year);
    static QFuture<QString> exportExpensesExcel(const QList<ExpenseWithFund> &expenses, int year);
    static QFuture<QString> exportExpensesCsv(const QList<ExpenseWithFund> &expenses, int year);

    static QFuture<QString> openPdf(const QList<DonationWithDonor> &donations, int year);
    static QFuture<QString> openExcel(const QList<DonationWithDonor> &donations, int year);
    static QFuture<QString> openCsv(const QList<DonationWithDonor> &donations, int year);
    static QFuture<QString> openExpensesPdf(const QList<ExpenseWithFund> &expenses, int year);
    static QFuture<QString> openExpensesExcel(const QList<ExpenseWithFund> &expenses, int year);
    static QFuture<QString> openExpensesCsv(const QList<ExpenseWithFund> &expenses, int year);

    // The same work on the calling thread (any thread but the UI's): reads the
    // settings file afresh, builds the document, writes it and returns its path.
    static QString writeDonationsReport(ReportFormat format, const QList<DonationWithDonor> &donations,
                                        const QList<Category> &categories, int year);
    static QString writeExpensesReport(ReportFormat format, const QList<ExpenseWithFund> &expenses, int year);

    static QString donationsFileName(ReportFormat format, int year);
    static QString expensesFileName(ReportFormat format, int year);

private:
    static QFuture<QString> exportDonations(ReportFormat format, const QList<DonationWithDonor> &donations,
                                            int year);
    static QFuture<QString> exportExpenses(ReportFormat format, const QList<ExpenseWithFund> &expenses,
                                           int year);
    static QFuture<QString> openWhenWritten(QFuture<QString> written);
};

} // namespace qf
