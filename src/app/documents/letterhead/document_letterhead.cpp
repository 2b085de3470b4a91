/*
 * Builds the header row and the running footer from the pdf block helpers. The header is put
 * together at once from the profile and the options, while the footer comes back as a function
 * that makes its blocks from a page number and a page count. Neither keeps anything between calls.
 */
#include "documents/letterhead/document_letterhead.h"

#include "documents/engine/pdf_blocks.h"
#include "documents/letterhead/organization_profile.h"

namespace qf {

PdfBlockPtr DocumentLetterhead::header(const OrganizationProfile &organization, const Options &options)
{
    const PdfTextStyle grey = PdfTextStyle::plain(10.5, PdfColors::textGrey);
    PdfBlocks stack{pdf::text(organization.name().toUpper(), PdfTextStyle::strong(22))};
    // A blank address or tax id pushes no block at all, so it leaves no empty line in the column.
    if (const QString address = organization.addressLines(); !address.isEmpty())
        stack.push_back(pdf::text(address, grey));
    if (const QString taxId = organization.taxId(); !taxId.isEmpty())
        stack.push_back(pdf::text(QStringLiteral("Tax ID / EIN: ") + taxId, grey));
    if (options.spaceBeforeTitle > 0.0)
        stack.push_back(pdf::spacer(options.spaceBeforeTitle));
    stack.push_back(pdf::text(options.title, PdfTextStyle::plain(14)));

    std::vector<PdfRowCell> cells;
    // The gap goes in together with the logo, so without one the text column is the row's first
    // cell and starts at its left edge.
    if (options.showLogo && !organization.logo.isNull()) {
        cells.push_back(PdfRowCell::fixed(pdf::image(organization.logo, QSizeF(82, 82)), 82));
        cells.push_back(PdfRowCell::gap(16));
    }
    cells.push_back(PdfRowCell::flex(pdf::column(std::move(stack))));
    cells.push_back(PdfRowCell::gap(16));
    const PdfBoxStyle badgeStyle{std::nullopt, PdfColors::border, 1.0, 8.0, 10.0};
    cells.push_back(
        PdfRowCell::fit(pdf::box(badgeStyle, {pdf::text(options.badge, PdfTextStyle::strong(12))})));
    return pdf::row(std::move(cells));
}

PdfDocument::FooterBuilder DocumentLetterhead::pageFooter(const QString &organizationName,
                                                          const QColor &dividerColor)
{
    // Both values are captured by copy, because the function can run after this call has returned,
    // when references to the arguments would dangle.
    return [organizationName, dividerColor](int page, int pageCount) {
        const PdfTextStyle grey = PdfTextStyle::plain(10, PdfColors::textGrey);
        return PdfBlocks{pdf::divider(dividerColor, 1.0), pdf::spacer(8),
                         pdf::row({PdfRowCell::flex(pdf::text(organizationName, grey)), PdfRowCell::gap(16),
                                   PdfRowCell::fit(pdf::text(
                                       QStringLiteral("Page %1 of %2").arg(page).arg(pageCount), grey))})};
    };
}

} // namespace qf
