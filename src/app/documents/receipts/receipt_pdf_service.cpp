/*
 * Builds the PDF receipt for a single gift, writes it to a folder and opens it on request.
 * generateReceipt fetches the categories, then on a pool thread loads the ReceiptResources and
 * calls writeReceipt, which lays out the page through document and stores the bytes. openReceipt
 * adds a last step on the UI thread that opens the finished file. The resources are read anew for
 * each generated receipt and passed along by reference, so the text helpers and the layout work
 * from the same settings.
 */
#include "documents/receipts/receipt_pdf_service.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/document_names.h"
#include "base/format/money_format.h"
#include "base/platform/platform_services.h"
#include "base/time/clock.h"
#include "data/backups/app_paths.h"
#include "data/settings/settings_file.h"
#include "data/stores/fund_category_store.h"
#include "documents/engine/document_file.h"
#include "documents/engine/document_notes.h"
#include "documents/engine/pdf_blocks.h"
#include "documents/letterhead/document_letterhead.h"
#include "documents/letterhead/envelope_letterhead.h"
#include "documents/statements/statement_file_names.h"
#include "documents/statements/statement_pdf_service.h"

#include <QDir>
#include <QFileInfo>

namespace qf {
namespace {

const PdfBoxStyle kDetailsBox{PdfColors::boxBackground, std::nullopt, 1.0, 10.0, 20.0};

PdfBlockPtr _pdfRow(const QString &label, const QString &value)
{
    // The label column has a fixed width so that the values line up from row to row however long
    // the label is.
    return pdf::row({PdfRowCell::fixed(pdf::text(label, PdfTextStyle::strong(12)), 150),
                     PdfRowCell::flex(pdf::text(value, PdfTextStyle::plain(12)))});
}

// Treats a missing, an empty and a whitespace-only text alike, so callers need a single test
// before they print a row. A value of " 12 " comes back as "12".
std::optional<QString> nonBlank(const OptionalText &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

void open(const QString &path)
{
    // Without a share service nothing is opened and no error is raised, so openReceipt still
    // delivers the path.
    if (ShareService *share = PlatformServices::instance().share())
        share->openPath(path);
}

} // namespace

ReceiptResources ReceiptResources::load(const QList<Category> &categories)
{
    const OrganizationSettings settings = SettingsFile::read();
    ReceiptResources resources;
    // The profile skips its own logo because the stored bytes are decoded just below by the
    // decoder that belongs to the statements. If there are no logo bytes, the field stays as the
    // profile left it.
    resources.organization = OrganizationProfile::fromSettings(settings, OrganizationProfile::Logo::Skip);
    if (const std::optional<QByteArray> bytes = SettingsFile::readLogo(settings))
        resources.organization.logo = StatementPdfService::decodePrintedLogo(*bytes);
    resources.footer =
        settings.text(QString::fromLatin1(settings_keys::receiptFooter), settings_defaults::receiptFooter());
    resources.disclaimer = settings.text(QString::fromLatin1(settings_keys::statementDisclaimer),
                                         settings_defaults::statementDisclaimer());
    resources.categories = categoryNameMap(categories);
    resources.mailingAddress = settings.flag(QString::fromLatin1(settings_keys::printMailingAddress), true);
    return resources;
}

QString ReceiptPdfService::acknowledgmentText(const Donation &donation, const ReceiptResources &resources)
{
    // The three values go into one arg() call, which replaces the markers in a single pass.
    // Chained calls would also replace a "%2" that happened to stand in the organization's name.
    return QStringLiteral("%1 received this gift of %2 on %3.")
        .arg(resources.organization.name(), formatMoney(donation.amount), formatDate(donation.donationDate));
}

QString ReceiptPdfService::goodsOrServicesText(const ReceiptResources &resources)
{
    // An empty result tells document() to print nothing more, as the footer is printed in any
    // case. The match ignores case, so a footer with "No Goods or Services were provided" counts.
    return resources.footer.contains(QLatin1String("goods or services"), Qt::CaseInsensitive)
               ? QString()
               : resources.disclaimer;
}

QString ReceiptPdfService::fileName(const Donation &donation, const Donor &donor)
{
    return StatementFileNames::receiptFileName(donorFullName(donor.firstName, donor.lastName), donation.id,
                                               donor.id);
}

PdfDocument ReceiptPdfService::document(const Donation &donation, const Donor &donor,
                                        const ReceiptResources &resources, const QDate &today)
{
    const QString number = receiptNumber(donation.id);
    PdfDocument doc(40.0);
    doc.setTitle(QStringLiteral("Donation Receipt %1").arg(number));
    const DocumentLetterhead::Options top{QStringLiteral("Donation Receipt"), number, 6.0, true};
    // The address block needs both the setting and an address that MailingAddress::of accepts;
    // otherwise the receipt falls back to the ordinary letterhead below.
    const std::optional<MailingAddress> address =
        resources.mailingAddress ? MailingAddress::of(donor, donorFullName(donor.firstName, donor.lastName))
                                 : std::nullopt;
    if (address) {
        doc.add(EnvelopeLetterhead::header(resources.organization, top, *address, 40.0));
        doc.add(pdf::spacer(24));
    } else {
        doc.add(DocumentLetterhead::header(resources.organization, top));
        doc.add(pdf::spacer(36));
    }

    PdfBlocks lines;
    // Holds a reference to lines, so it must not be called once lines has been moved into the box.
    const auto addLine = [&lines](const QString &label, const QString &value) {
        lines.push_back(_pdfRow(label, value));
        lines.push_back(pdf::spacer(12));
    };
    addLine(QStringLiteral("Donor"), donorFullName(donor.firstName, donor.lastName));
    if (const auto family = nonBlank(donor.familyName))
        addLine(QStringLiteral("Family / Household"), *family);
    if (const auto envelope = nonBlank(donor.envelopeNumber))
        addLine(QStringLiteral("Envelope Number"), QLatin1Char('#') + *envelope);
    addLine(QStringLiteral("Donation Amount"), formatMoney(donation.amount));
    addLine(QStringLiteral("Category"), categoryName(donation.categoryId, resources.categories));
    addLine(QStringLiteral("Fund"), fundName(donation.fund));
    addLine(QStringLiteral("Payment Method"), donation.method);
    addLine(QStringLiteral("Donation Date"), formatDate(donation.donationDate));
    if (const auto reference = nonBlank(donation.referenceNumber))
        addLine(QStringLiteral("Reference"), *reference);
    doc.add(pdf::box(kDetailsBox, std::move(lines)));

    doc.add(pdf::spacer(34));
    // Printed for every gift, deductible or not; only the texts after it depend on taxDeductible.
    doc.add(pdf::text(resources.footer, PdfTextStyle::plain(14)));
    // A gift recorded as not tax-deductible must not be offered as one.
    if (donation.taxDeductible) {
        // Compares whole cents, so the limit itself is included: 250.00 gives 25000 and passes,
        // 249.99 gives 24999 and does not.
        if (toCents(donation.amount) >= kAcknowledgedCents) {
            doc.add(pdf::spacer(14));
            doc.add(pdf::text(acknowledgmentText(donation, resources), PdfTextStyle::plain(12)));
        }
        // Independent of the amount: a small deductible gift gets this statement too, unless the
        // footer already makes it.
        if (const QString goods = goodsOrServicesText(resources); !goods.isEmpty()) {
            doc.add(pdf::spacer(10));
            doc.add(pdf::text(goods, PdfTextStyle::plain(12)));
        }
        doc.add(pdf::spacer(14));
        doc.add(pdf::text(QStringLiteral("This receipt may be used for tax-deductible contribution records."),
                          PdfTextStyle::plain(12, PdfColors::textGrey)));
    }

    const QString organization = resources.organization.name();
    const QString date = formatDate(today);
    // The callback is stored in the document, which outlives this call, so it owns copies of both
    // texts instead of referring to resources or today.
    doc.setFooter([organization, date](int, int) {
        const PdfTextStyle grey = PdfTextStyle::plain(11, PdfColors::textGrey);
        return PdfBlocks{pdf::divider(PdfColors::border, 1.0), pdf::spacer(10),
                         pdf::row({PdfRowCell::flex(pdf::text(organization, grey)), PdfRowCell::gap(16),
                                   PdfRowCell::fit(pdf::text(date, grey))})};
    });
    return doc;
}

QString ReceiptPdfService::writeReceipt(const Donation &donation, const Donor &donor,
                                        const ReceiptResources &resources, const QString &folder)
{
    QStringList undrawable;
    const QByteArray bytes = document(donation, donor, resources, Clock::today()).toPdf(nullptr, &undrawable);
    QString path = QDir(folder).filePath(fileName(donation, donor));
    try {
        writeDocumentFile(path, bytes);
    } catch (const std::exception &) {
        // A plain ASCII name cannot have been the cause, so that failure goes straight to the
        // caller. Otherwise one more attempt is made, and if that fails too its exception is
        // passed on.
        if (!StatementFileNames::hasNonAscii(QFileInfo(path).fileName()))
            throw;
        // A file system that refuses such letters gets the donor-id name.
        path = QDir(folder).filePath(
            StatementFileNames::receiptFileName(donorFullName(donor.firstName, donor.lastName), donation.id,
                                                donor.id, StatementFileNames::Form::DonorId));
        writeDocumentFile(path, bytes);
    }
    // Comes after the write so that the characters that could not be drawn are noted under the
    // name the file really got, which may be the fallback.
    DocumentNotes::recordUndrawable(path, undrawable);
    return path;
}

QFuture<QString> ReceiptPdfService::generateReceipt(const Donation &donation, const Donor &donor)
{
    return FundCategoryStore().getAllCategories().then(
        QtFuture::Launch::Async, [donation, donor](const QList<Category> &categories) {
            // Loading the resources here keeps reading the settings and decoding the logo on the
            // pool thread as well.
            return writeReceipt(donation, donor, ReceiptResources::load(categories),
                                AppPaths::receiptsDirectory());
        });
}

QFuture<QString> ReceiptPdfService::openReceipt(const Donation &donation, const Donor &donor)
{
    // Runs only if the receipt was written; a failure skips this step and reaches the caller
    // through the returned future.
    return generateReceipt(donation, donor).then(uiContext(), [](const QString &path) {
        open(path);
        return path;
    });
}

QFuture<void> ReceiptPdfService::openReceiptsFolder()
{
    // The folder is resolved in the background, and only the opening is moved to the UI thread.
    return runInBackground([] { return AppPaths::receiptsDirectory(); })
        .then(uiContext(), [](const QString &folder) { open(folder); });
}

} // namespace qf
