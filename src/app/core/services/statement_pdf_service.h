#pragma once

#include "core/documents/pdf_document.h"
#include "core/services/organization_profile.h"
#include "database/rows.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

namespace qf {

// One donor's statement for one year.
struct StatementRequest {
    Donor donor;
    QList<DonationWithDonor> donations; // the donor's gifts of the year, newest first
    bool detailed = false;
    int year = 0;
    QString fund;          // the fund the statement is limited to; empty for every fund
    bool numbered = false; // another donor of the year gives the same file name
};

// What every statement of a run shares, read once: the letterhead (logo
// already scaled to the size it is printed at), the disclaimer and the
// category names (inactive ones too, so old gifts keep their category).
struct StatementResources {
    OrganizationProfile organization;
    QString disclaimer;
    QHash<qint64, QString> categories;

    // Reads the settings file afresh; never fails (defaults for anything missing).
    static StatementResources load(const QList<Category> &categories);
};

// Yearly giving statements, summary or detailed, written into the Statements
// folder (a file of the same name is replaced) and opened with the desktop's
// default application. The asynchronous operations build and write the PDF
// on a thread-pool thread; their futures fail with a text fit for the user.
class StatementPdfService final
{
public:
    static QFuture<QString> generateStatement(const StatementRequest &request);
    // generateStatement, then asks the desktop to open the file.
    static QFuture<QString> openStatement(const StatementRequest &request);
    // Resolves (creating) the Statements folder and asks the desktop to show it.
    static QFuture<void> openStatementsFolder();

    // On the calling thread: the statement's file name, its document, and the
    // whole write into `folder`, returning the path.
    static QString fileName(const StatementRequest &request);
    static PdfDocument document(const StatementRequest &request, const StatementResources &resources);
    // A run of statements passes one `measurements` for all of them.
    static QString writeStatement(const StatementRequest &request, const StatementResources &resources,
                                  const QString &folder, const PdfMeasurements *measurements = nullptr);

    // The church's logo scaled down to what an 82-point box needs at print
    // resolution; a logo photo of several megapixels would otherwise be
    // embedded whole in every statement.
    static QImage printedLogo(const QImage &logo);
    // The logo file's bytes decoded at that size; null when they are not an image.
    static QImage decodePrintedLogo(const QByteArray &bytes);
    // 82 points at 300 dpi: sharp on paper, a small fraction of a phone photo.
    static constexpr int kPrintedLogoPixels = 342;
};

} // namespace qf
