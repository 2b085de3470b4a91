#pragma once

#include "documents/engine/pdf_block.h"
#include "documents/letterhead/document_letterhead.h"
#include "documents/letterhead/mailing_address.h"

#include <QRectF>

namespace qf {

struct OrganizationProfile;

// Where a US Letter page folded in thirds shows through a standard #10
// double-window envelope (9.5 × 4.125 in), measured on the page from its
// top-left corner, in points:
// - the return window, 0.5 in from the left and 0.5 in from the top, 3.25 × 1 in;
// - the recipient window, 0.75 in from the left and 2 in from the top, 4 × 1.125 in.
namespace envelope_windows {
inline constexpr QRectF kReturn{36.0, 36.0, 234.0, 72.0};
inline constexpr QRectF kRecipient{54.0, 144.0, 288.0, 81.0};
// The folded page shifts about 1/8 in inside the envelope, so text keeps this far inside a window.
inline constexpr double kInset = 9.0;
} // namespace envelope_windows

// The top of a statement or receipt that goes out in a window envelope: the
// church's return address in the upper window, the donor's address in the
// lower one, and the title, the document number, the tax id and the logo on
// the right, clear of both windows. It must be the first block of the
// document, whose margin is `pageMargin`: the windows are fixed on the page.
class EnvelopeLetterhead final
{
public:
    static PdfBlockPtr header(const OrganizationProfile &organization,
                              const DocumentLetterhead::Options &options, const MailingAddress &recipient,
                              double pageMargin);
};

} // namespace qf
