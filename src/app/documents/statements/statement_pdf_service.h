#pragma once

#include "data/database/rows.h"
#include "data/stores/pledge_store.h"
#include "documents/engine/pdf_document.h"
#include "documents/letterhead/mailing_address.h"
#include "documents/letterhead/organization_profile.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

namespace qf {

// One donor's statement for one year, or one household's: the donors who
// share an envelope get one statement listing every member's gifts.
struct StatementRequest {
    Donor donor; // a household's first member: its number and file name are this donor's
    // Every member of a household statement, the first being `donor`, in
    // the order the heading names them; empty for one donor's statement.
    QList<Donor> household;
    QList<DonationWithDonor> donations; // the gifts of the year, newest first
    bool detailed = false;
    int year = 0;
    QString fund;          // the fund the statement is limited to; empty for every fund
    bool numbered = false; // another statement of the year gives the same file name

    bool isHousehold() const { return household.size() > 1; }
    // The donor's name, or a household's "Ann and Bob Lee" ("Ann, Bob and Cy Lee").
    QString heading() const;
    // The donor's address, or that of the first member who has one.
    std::optional<MailingAddress> mailingAddress() const;
    // False only when every member asked for no statements.
    bool receivesStatements() const;

    // "{first} and {first} {family name}" for the members; the family name as
    // the first member spells it.
    static QString householdHeading(const QList<Donor> &members);
};

// What every statement of a run shares, read once: the letterhead (logo
// already scaled to the size it is printed at), the disclaimer and the
// category names (inactive ones too, so old gifts keep their category).
struct StatementResources {
    OrganizationProfile organization;
    QString disclaimer;
    QHash<qint64, QString> categories;
    bool mailingAddress = true; // the window-envelope address block (printMailingAddress)
    // The run's year's pledges by donor id, for each statement's "Pledges" box.
    QHash<RowId, QList<PledgeProgress>> pledges;

    // Reads the settings file afresh; never fails (defaults for anything missing).
    static StatementResources load(const QList<Category> &categories);
    // load() with the category names and the year's pledges read from the database.
    static QFuture<StatementResources> read(int year);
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
    // Where the file system refuses a name with letters outside ASCII, the
    // statement is written under the donor-id name instead.
    static QString writeStatement(const StatementRequest &request, const StatementResources &resources,
                                  const QString &folder, const PdfMeasurements *measurements = nullptr);
    // True when the statement carries the window-envelope address block.
    static bool hasAddressBlock(const StatementRequest &request, const StatementResources &resources);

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
