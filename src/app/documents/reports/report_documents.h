#pragma once

#include "data/database/rows.h"
#include "documents/engine/pdf_document.h"

#include <QByteArray>
#include <QDate>
#include <QHash>

namespace qf {

struct OrganizationProfile;

// The donation and expense report files, built in memory from rows the
// calling page has already chosen and ordered. Pure: everything they need is
// passed in, so they run on any thread.
class ReportDocuments final
{
public:
    using CategoryNames = QHash<RowId, QString>;

    static PdfDocument donationsPdf(const QList<DonationWithDonor> &donations,
                                    const CategoryNames &categories, int year,
                                    const OrganizationProfile &organization, const QDate &today);
    static QByteArray donationsXlsx(const QList<DonationWithDonor> &donations,
                                    const CategoryNames &categories, bool *shortenedTexts = nullptr);
    static QByteArray donationsCsv(const QList<DonationWithDonor> &donations,
                                   const CategoryNames &categories);

    static PdfDocument expensesPdf(const QList<ExpenseWithFund> &expenses, int year,
                                   const OrganizationProfile &organization, const QDate &today);
    static QByteArray expensesXlsx(const QList<ExpenseWithFund> &expenses, bool *shortenedTexts = nullptr);
    static QByteArray expensesCsv(const QList<ExpenseWithFund> &expenses);
};

} // namespace qf
