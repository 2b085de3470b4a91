#pragma once

#include "documents/engine/pdf_block.h"
#include "documents/engine/pdf_document.h"

namespace qf {

struct OrganizationProfile;

// The top and bottom of every document page the program prints, shared by
// reports, statements, receipts and deposit reports.
class DocumentLetterhead final
{
public:
    struct Options {
        QString title;                 // "Financial Report 2025" (14 pt)
        QString badge;                 // bold text in the bordered box on the right
        double spaceBeforeTitle = 0.0; // 6 on statements, receipts and deposit reports
        bool showLogo = true;
    };

    // Left: the logo (82 x 82, 16 points of space after it) and, stacked, the
    // name in upper case (22 pt bold), the address and "Tax ID / EIN: ..."
    // (10.5 pt grey) when set, then the title. Right: the badge box.
    static PdfBlockPtr header(const OrganizationProfile &organization, const Options &options);

    // A divider, 8 points, then the name as set on the left and
    // "Page {n} of {total}" on the right, both 10 pt grey.
    static PdfDocument::FooterBuilder pageFooter(const QString &organizationName,
                                                 const QColor &dividerColor = PdfColors::border);
};

} // namespace qf
