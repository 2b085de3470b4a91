/*
 * Builds a giving statement as a PDF, writes it to disk and can ask the desktop to open it. A
 * request says whose gifts to print, while the resources hold what several statements can share:
 * letterhead, disclaimer, category names, pledges. The asynchronous path reads those resources
 * first, lays out the document and writes it on a pool thread, then returns to the UI context just
 * to open the result. A caller with resources at hand can run the same layout and write on its own
 * thread. The gifts are printed and totalled as the request lists them, so the caller must already
 * have limited them to the year and fund.
 */
#include "documents/statements/statement_pdf_service.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/document_names.h"
#include "base/format/money_format.h"
#include "base/platform/platform_services.h"
#include "data/backups/app_paths.h"
#include "data/settings/settings_file.h"
#include "data/stores/fund_category_store.h"
#include "documents/engine/document_file.h"
#include "documents/engine/document_notes.h"
#include "documents/engine/pdf_blocks.h"
#include "documents/letterhead/document_letterhead.h"
#include "documents/letterhead/envelope_letterhead.h"
#include "documents/statements/statement_file_names.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace qf {
namespace {

const PdfBoxStyle kDonorBox{PdfColors::boxBackground, std::nullopt, 1.0, 10.0, 18.0};
const PdfBoxStyle kTotalBox{PdfColors::boxBackground, std::nullopt, 1.0, 8.0, 14.0};

// A label in a 150-point column and its value beside it, both 12 pt.
PdfBlockPtr _pdfRow(const QString &label, const QString &value)
{
    return pdf::row({PdfRowCell::fixed(pdf::text(label, PdfTextStyle::strong(12)), 150),
                     PdfRowCell::flex(pdf::text(value, PdfTextStyle::plain(12)))});
}

// Blank text counts as missing: a family name of three spaces gives nullopt, so document() leaves
// out the whole row instead of printing a label with no value.
std::optional<QString> nonBlank(const OptionalText &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A household's table names each gift's giver in its own column.
PdfTableSpec contributionTable(const QList<DonationWithDonor> &donations,
                               const QHash<qint64, QString> &categories, bool givers)
{
    PdfTableSpec table;
    // Weights, header and row cells must agree in number and order: five columns here, six once
    // the givers' column is added.
    table.weights = {1.15, 1.45, 1.35, 1.15, 1.15};
    table.header = {QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Fund"),
                    QStringLiteral("Method"), QStringLiteral("Amount")};
    // The giver goes in at index 1, right after the date, and the rows below insert at the same
    // index. Moving one without the other would put names under the wrong heading.
    if (givers) {
        table.weights = {1.05, 1.4, 1.3, 1.25, 1.05, 1.1};
        table.header.insert(1, QStringLiteral("Given By"));
    }
    table.headerStyle = PdfTextStyle::strong(11);
    table.bodyStyle = PdfTextStyle::plain(10.5);
    table.cellPadding = 8.0;
    table.rows.reserve(size_t(donations.size()));
    for (const DonationWithDonor &row : donations) {
        const Donation &d = row.donation;
        QStringList cells{formatDate(d.donationDate), categoryName(d.categoryId, categories),
                          fundName(d.fund), d.method, formatMoney(d.amount)};
        // With givers set, each row must carry its donor, because the pointer is followed here
        // without a test. The single-donor table does not touch it.
        if (givers)
            cells.insert(1, donorDisplayName(row.donor->firstName, row.donor->lastName));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

// Does nothing when no share service is registered; the callers' futures still succeed, since the
// file or folder exists by then.
void open(const QString &path)
{
    if (ShareService *share = PlatformServices::instance().share())
        share->openPath(path);
}

} // namespace

// Joins the distinct first names and adds one family name. Members Ann, Bob and Ann of family Lee
// give firsts = [Ann, Bob] and so "Ann and Bob Lee"; an empty list gives an empty string.
QString StatementRequest::householdHeading(const QList<Donor> &members)
{
    QStringList firsts;
    for (const Donor &member : members) {
        const QString first = member.firstName.trimmed();
        if (!first.isEmpty() && !firsts.contains(first))
            firsts << first;
    }
    // The first member alone decides the family name: the family name field when it is not blank,
    // otherwise the last name. The isEmpty() test must come first, as first() needs a non-empty
    // list.
    const QString family = members.isEmpty() ? QString()
                           : members.first().familyName && !members.first().familyName->trimmed().isEmpty()
                               ? members.first().familyName->trimmed()
                               : members.first().lastName.trimmed();
    QString names;
    // value(0) gives an empty string when no member has a first name, where last() would need at
    // least one entry.
    if (firsts.size() <= 1)
        names = firsts.value(0);
    else
        names = QStringList(firsts.mid(0, firsts.size() - 1)).join(QStringLiteral(", ")) +
                QStringLiteral(" and ") + firsts.last();
    // Both parts are filled in by a single arg() call, so a percent sign inside a name is not
    // taken for a placeholder. The trim drops the joining space when either part is empty.
    return QStringLiteral("%1 %2").arg(names, family).trimmed();
}

QString StatementRequest::heading() const
{
    return isHousehold() ? householdHeading(household) : donorFullName(donor.firstName, donor.lastName);
}

// The addressee is the heading in both cases, so a household's letter names all its members even
// though the street address comes from one of them.
std::optional<MailingAddress> StatementRequest::mailingAddress() const
{
    const QString addressee = heading();
    if (!isHousehold())
        return MailingAddress::of(donor, addressee);
    // List order decides: if the first member has no address and the second and third do, the
    // second's is used.
    for (const Donor &member : household)
        if (std::optional<MailingAddress> address = MailingAddress::of(member, addressee))
            return address;
    return std::nullopt;
}

// One willing member is enough for a household, because its single statement covers everyone in
// it.
bool StatementRequest::receivesStatements() const
{
    if (!isHousehold())
        return donor.receiveStatements;
    return std::any_of(household.cbegin(), household.cend(),
                       [](const Donor &member) { return member.receiveStatements; });
}

// Pledged, given and remaining per fund for the statement's donor (or every
// member of its household); only the statement's fund when it has one.
static PdfBlockPtr pledgesBox(const StatementRequest &request, const StatementResources &resources)
{
    // Treating a lone donor as a list of one lets the same loop serve both kinds of statement.
    const QList<Donor> members = request.isHousehold() ? request.household : QList<Donor>{request.donor};
    // QHash keeps no order, so this list remembers the funds as they are first met and fixes the
    // order of the printed rows.
    QStringList funds;
    QHash<QString, std::array<qint64, 3>> byFund;
    for (const Donor &member : members) {
        for (const PledgeProgress &pledge : resources.pledges.value(member.id)) {
            // The year is tested again here, so resources holding pledges of other years would not
            // distort the box. Both fund names pass through fundName() so that they are compared
            // in the same form.
            if (pledge.pledge.fiscalYear != request.year ||
                (!request.fund.isEmpty() && fundName(pledge.pledge.fund) != fundName(request.fund)))
                continue;
            // This test must stay ahead of the operator[] below, which inserts the key; after it
            // the fund would look known and never reach the list.
            if (!byFund.contains(pledge.pledge.fund))
                funds << pledge.pledge.fund;
            // A new entry starts as three zeros: pledged, given, remaining. Two members pledging
            // 10000 and 5000 cents to one fund leave 15000 in sums[0].
            std::array<qint64, 3> &sums = byFund[pledge.pledge.fund];
            sums[0] = addCents(sums[0], pledge.pledgedCents);
            sums[1] = addCents(sums[1], pledge.givenCents);
            // Remaining adds up what each pledge reports for itself; it is not worked out from the
            // two totals before it.
            sums[2] = addCents(sums[2], pledge.remainingCents());
        }
    }
    // A null block tells document() to leave out the heading as well as the table.
    if (funds.isEmpty())
        return nullptr;
    PdfTableSpec table;
    table.weights = {2.0, 1.0, 1.0, 1.0};
    table.header = {QStringLiteral("Fund"), QStringLiteral("Pledged"), QStringLiteral("Given"),
                    QStringLiteral("Remaining")};
    table.align = {PdfAlign::Left, PdfAlign::Right, PdfAlign::Right, PdfAlign::Right};
    table.headerStyle = PdfTextStyle::strong(10.5);
    table.bodyStyle = PdfTextStyle::plain(10.5);
    for (const QString &fund : std::as_const(funds)) {
        const std::array<qint64, 3> &sums = byFund[fund];
        table.rows.push_back({fund, formatMoney(fromCents(sums[0])), formatMoney(fromCents(sums[1])),
                              formatMoney(fromCents(sums[2]))});
    }
    return pdf::table(std::move(table));
}

StatementResources StatementResources::load(const QList<Category> &categories)
{
    const OrganizationSettings settings = SettingsFile::read();
    StatementResources resources;
    // The profile is asked to skip the logo because it is decoded below at the printed size.
    // Without a stored logo the profile keeps whatever it has by default.
    resources.organization = OrganizationProfile::fromSettings(settings, OrganizationProfile::Logo::Skip);
    if (const std::optional<QByteArray> bytes = SettingsFile::readLogo(settings))
        resources.organization.logo = StatementPdfService::decodePrintedLogo(*bytes);
    resources.disclaimer = settings.text(QString::fromLatin1(settings_keys::statementDisclaimer),
                                         settings_defaults::statementDisclaimer());
    resources.categories = categoryNameMap(categories);
    resources.mailingAddress = settings.flag(QString::fromLatin1(settings_keys::printMailingAddress), true);
    return resources;
}

QFuture<StatementResources> StatementResources::read(int year)
{
    // On a pool thread, which may wait for the database thread's second read.
    // The year's pledges are read once for a whole run and grouped by donor.
    return FundCategoryStore().getAllCategories().then(
        QtFuture::Launch::Async, [year](const QList<Category> &categories) {
            StatementResources resources = load(categories);
            // result() waits for the read and rethrows its failure, which makes the returned
            // future fail instead of yielding statements without their pledges.
            for (const PledgeProgress &pledge : PledgeStore().getPledgeProgress(year).result())
                resources.pledges[pledge.pledge.donorId].append(pledge);
            return resources;
        });
}

// Repeats the condition by which document() picks the envelope letterhead. The two must change
// together, or callers would be told of an address block that is not printed.
bool StatementPdfService::hasAddressBlock(const StatementRequest &request,
                                          const StatementResources &resources)
{
    return resources.mailingAddress && request.mailingAddress().has_value();
}

QImage StatementPdfService::decodePrintedLogo(const QByteArray &bytes)
{
    // Formats that can (JPEG) decode straight at the printed size, so a
    // phone photo is never held at full size; the rest are scaled after.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // An invalid size means the format cannot tell its dimensions before decoding; the image is
    // then read whole and printedLogo() shrinks it.
    const QSize size = reader.size();
    // Only larger images are scaled, so a small logo is not blown up. With a limit of 342, a 3420
    // x 1710 image is read as 342 x 171.
    if (size.isValid() && (size.width() > kPrintedLogoPixels || size.height() > kPrintedLogoPixels))
        reader.setScaledSize(size.scaled(kPrintedLogoPixels, kPrintedLogoPixels, Qt::KeepAspectRatio));
    return printedLogo(reader.read());
}

QImage StatementPdfService::printedLogo(const QImage &logo)
{
    // Null passes through unchanged, which is how bytes that are not an image reach the caller as
    // a null logo.
    if (logo.isNull() || (logo.width() <= kPrintedLogoPixels && logo.height() <= kPrintedLogoPixels))
        return logo;
    return logo.scaled(kPrintedLogoPixels, kPrintedLogoPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// For a household the name comes from the joint heading but the id from the first member, the same
// donor whose id makes up the statement number.
QString StatementPdfService::fileName(const StatementRequest &request)
{
    return StatementFileNames::statementFileName(request.heading(), request.donor.id, request.year,
                                                 request.detailed, request.fund, request.numbered);
}

// Lays the page out from top to bottom; the order of the add() calls is the printed order. Nothing
// is read or written here, so everything printed must already be in the request and the resources.
PdfDocument StatementPdfService::document(const StatementRequest &request,
                                          const StatementResources &resources)
{
    const Donor &donor = request.donor;
    const QString name = request.heading();
    // Gifts are added as cents and turned back into an amount for printing: 50.10 and 25.25 give
    // 5010 + 2525 = 7535 cents. The same text serves the donor box and the total box, so they
    // cannot differ.
    const QString total = formatMoney(fromCents(
        sumCents(request.donations, [](const DonationWithDonor &row) { return row.donation.amount; })));
    const QString number = statementNumber(request.year, donor.id);

    PdfDocument doc(40.0);
    doc.setTitle(QStringLiteral("Annual Contribution Statement %1").arg(number));
    const DocumentLetterhead::Options top{QStringLiteral("Annual Contribution Statement"), number, 6.0, true};
    // Switching the address block off and having no address on record end the same way: the plain
    // letterhead with its wider gap below.
    const std::optional<MailingAddress> address =
        resources.mailingAddress ? request.mailingAddress() : std::nullopt;
    if (address) {
        doc.add(EnvelopeLetterhead::header(resources.organization, top, *address, 40.0));
        doc.add(pdf::spacer(24));
    } else {
        doc.add(DocumentLetterhead::header(resources.organization, top));
        doc.add(pdf::spacer(34));
    }

    PdfBlocks lines;
    const auto addLine = [&lines](const QString &label, const QString &value) {
        lines.push_back(_pdfRow(label, value));
        lines.push_back(pdf::spacer(10));
    };
    addLine(request.isHousehold() ? QStringLiteral("Donors") : QStringLiteral("Donor"), name);
    // Family name and envelope number are taken from the request's donor, which for a household is
    // its first member.
    if (const auto family = nonBlank(donor.familyName))
        addLine(QStringLiteral("Family / Household"), *family);
    if (const auto envelope = nonBlank(donor.envelopeNumber))
        addLine(QStringLiteral("Envelope Number"), QLatin1Char('#') + *envelope);
    addLine(QStringLiteral("Year"), QString::number(request.year));
    addLine(QStringLiteral("Total Contributions"), total);
    addLine(QStringLiteral("Number of Donations"), QString::number(request.donations.size()));
    doc.add(pdf::box(kDonorBox, std::move(lines)));

    doc.add(pdf::spacer(28));
    doc.add(pdf::text(QStringLiteral("Dear %1,").arg(name), PdfTextStyle::plain(13)));
    doc.add(pdf::spacer(12));
    doc.add(pdf::text(QStringLiteral("Thank you for your generous contributions during the year %1. This "
                                     "statement summarizes the contributions recorded under %2.")
                          .arg(request.year)
                          .arg(request.isHousehold() ? QStringLiteral("your household's donor profiles")
                                                     : QStringLiteral("your donor profile")),
                      PdfTextStyle::plain(12)));
    doc.add(pdf::spacer(12));
    doc.add(pdf::text(resources.disclaimer, PdfTextStyle::plain(12)));

    // Only the table depends on this flag; a summary still shows the total, the number of gifts
    // and the pledges.
    if (request.detailed) {
        doc.add(pdf::spacer(26));
        doc.addKeptWithNext(pdf::text(QStringLiteral("Contribution Details"), PdfTextStyle::strong(15)));
        doc.add(pdf::spacer(12));
        doc.add(
            pdf::table(contributionTable(request.donations, resources.categories, request.isHousehold())));
    }

    if (PdfBlockPtr pledges = pledgesBox(request, resources)) {
        doc.add(pdf::spacer(24));
        doc.addKeptWithNext(pdf::text(QStringLiteral("Pledges"), PdfTextStyle::strong(15)));
        doc.add(pdf::spacer(10));
        doc.add(std::move(pledges));
    }

    doc.add(pdf::spacer(22));
    PdfBlocks totalLines{pdf::row(
        {PdfRowCell::fit(pdf::text(QStringLiteral("Total"), PdfTextStyle::strong(12))), PdfRowCell::gap(12),
         PdfRowCell::flex(pdf::text(total, PdfTextStyle::plain(12), PdfAlign::Right))})};
    // A statement of one fund must not pass for the donor's whole giving.
    if (!request.fund.isEmpty()) {
        totalLines.push_back(pdf::spacer(6));
        totalLines.push_back(pdf::text(QStringLiteral("Fund: %1").arg(request.fund),
                                       PdfTextStyle::plain(11, PdfColors::textGrey), PdfAlign::Right));
    }
    doc.add(pdf::box(kTotalBox, std::move(totalLines), 220.0, PdfAlign::Right));
    doc.add(pdf::spacer(28));
    doc.add(pdf::text(QStringLiteral("Please retain this statement for your records."),
                      PdfTextStyle::plain(12, PdfColors::textGrey)));
    doc.setFooter(DocumentLetterhead::pageFooter(resources.organization.name()));
    return doc;
}

QString StatementPdfService::writeStatement(const StatementRequest &request,
                                            const StatementResources &resources, const QString &folder,
                                            const PdfMeasurements *measurements)
{
    QStringList undrawable;
    // The bytes are made once, ahead of the first attempt, and used again for the second, so both
    // names would hold the same document.
    const QByteArray bytes = document(request, resources).toPdf(measurements, &undrawable);
    QString path = QDir(folder).filePath(fileName(request));
    try {
        writeDocumentFile(path, bytes);
    } catch (const std::exception &) {
        // Only the file's own name is tested, not the folder. A plain ASCII name was not refused
        // for its letters, so the error goes on to the caller.
        if (!StatementFileNames::hasNonAscii(QFileInfo(path).fileName()))
            throw;
        // Some file systems (an old USB stick, a network share) refuse such
        // letters: the donor id names the file instead.
        const QString plain = QDir(folder).filePath(StatementFileNames::statementFileName(
            request.heading(), request.donor.id, request.year, request.detailed, request.fund,
            request.numbered, StatementFileNames::Form::DonorId));
        // A failure here is not caught and reaches the caller. On success the path is changed,
        // since the caller must get the name that exists on disk.
        writeDocumentFile(plain, bytes);
        path = plain;
    }
    // Recorded only after a successful write and under the final path, so the note belongs to the
    // file that was really written.
    DocumentNotes::recordUndrawable(path, undrawable);
    return path;
}

QFuture<QString> StatementPdfService::generateStatement(const StatementRequest &request)
{
    // The request is captured by value because the work may run after the caller's copy is gone. A
    // failed read skips the write and fails the returned future.
    return StatementResources::read(request.year)
        .then(QtFuture::Launch::Async, [request](const StatementResources &resources) {
            return writeStatement(request, resources, AppPaths::statementsDirectory());
        });
}

// When writing fails the continuation is skipped, so nothing is opened and the error stays in the
// returned future.
QFuture<QString> StatementPdfService::openStatement(const StatementRequest &request)
{
    // No owner to guard: the file is written, so it is opened whoever asked.
    return generateStatement(request).then(uiContext(), [](const QString &path) {
        open(path);
        return path;
    });
}

QFuture<void> StatementPdfService::openStatementsFolder()
{
    // The folder is resolved in the background because that may touch the disk; only the request
    // to open it runs in the UI context.
    return runInBackground([] { return AppPaths::statementsDirectory(); })
        .then(uiContext(), [](const QString &folder) { open(folder); });
}

} // namespace qf
