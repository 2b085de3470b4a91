/*
 * Lays out a header whose two addresses land at fixed places on the paper while the rest stacks up
 * in a right-hand column. header() prepares both addresses and that column and hands them to one
 * block, which measures and paints them. The block works back from its own rectangle to the page's
 * corner through the margin, so the margin it is given has to match where it is placed. Address
 * sizes are worked out at each paint, from the window's area.
 */
#include "documents/letterhead/envelope_letterhead.h"

#include "documents/engine/pdf_blocks.h"
#include "documents/letterhead/organization_profile.h"

#include <algorithm>

namespace qf {
namespace {

namespace windows = envelope_windows;

// The right-hand part starts here, clear of the recipient window's right edge.
constexpr double kRightColumnLeft = 360.0;

// value(0) gives an empty string for an empty list, so the index needs no check. The remaining
// lines become a single text block, which leaves only the first line bold.
PdfBlockPtr addressBlock(const QStringList &lines, double nameSize, double lineSize)
{
    PdfBlocks stack{pdf::text(lines.value(0), PdfTextStyle::strong(nameSize))};
    if (lines.size() > 1)
        stack.push_back(pdf::text(lines.mid(1).join(QLatin1Char('\n')), PdfTextStyle::plain(lineSize)));
    return pdf::column(std::move(stack));
}

// An address that must stay inside its window: a long one (two street lines,
// a country, a street that wraps) is set smaller, down to a size still easy
// to read, rather than running under the envelope where nobody sees it.
class FittedAddress final
{
public:
    FittedAddress(QStringList lines, double nameSize, double lineSize)
        : m_lines(std::move(lines))
        , m_nameSize(nameSize)
        , m_lineSize(lineSize)
    {}

    // Starts at full size and takes 5% of the original off both font sizes each round until the
    // height fits the area. It also stops when the next step would bring the line size under 7:
    // lines of 11 go down to a scale of 0.65, or 7.15, since 0.60 would give 6.6. That last block
    // is returned even if it is still too tall, so the loop ends but a fit is not promised.
    PdfBlockPtr fitted(const PdfMetrics &metrics, const QSizeF &area) const
    {
        constexpr double kSmallest = 7.0;
        for (double scale = 1.0;; scale -= 0.05) {
            PdfBlockPtr block = addressBlock(m_lines, m_nameSize * scale, m_lineSize * scale);
            if (block->height(metrics, area.width()) <= area.height() ||
                m_lineSize * (scale - 0.05) < kSmallest)
                return block;
        }
    }

private:
    QStringList m_lines;
    double m_nameSize;
    double m_lineSize;
};

// The inset comes off all four sides: the recipient window of 288 x 81 leaves 270 x 63 for text.
QRectF insideWindow(const QRectF &window, QPointF pageOrigin)
{
    return window.translated(pageOrigin)
        .adjusted(windows::kInset, windows::kInset, -windows::kInset, -windows::kInset);
}

class EnvelopeHeaderBlock final : public PdfBlock
{
public:
    EnvelopeHeaderBlock(FittedAddress returnAddress, FittedAddress recipient, PdfBlockPtr right,
                        double margin)
        : m_return(std::move(returnAddress))
        , m_recipient(std::move(recipient))
        , m_right(std::move(right))
        , m_margin(margin)
    {}

    double naturalWidth(const PdfMetrics &) const override
    {
        return PdfDocument::letterSize().width() - 2 * m_margin;
    }

    // The block reaches at least to the bottom of the lower window, so the block after it does not
    // start inside that window. With a margin of 36 this is 225 - 36 = 189 points; a taller right
    // column wins. The local variable can share the namespace's name because lookup before ::
    // ignores variables.
    double height(const PdfMetrics &metrics, double width) const override
    {
        const double windows = windows::kRecipient.bottom() - m_margin;
        return std::max(windows, m_right->height(metrics, rightWidth(width)));
    }

    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        // The windows are fixed on the paper, so the block paints from the page's corner.
        const QPointF page = rect.topLeft() - QPointF(m_margin, m_margin);
        for (const auto &[address, window] :
             {std::pair{&m_return, windows::kReturn}, std::pair{&m_recipient, windows::kRecipient}}) {
            const QRectF area = insideWindow(window, page);
            // The height is measured at the same width the fitting used, so the rectangle matches
            // the size that was chosen.
            const PdfBlockPtr block = address->fitted(metrics, area.size());
            block->paint(metrics, ops,
                         QRectF(area.topLeft(), QSizeF(area.width(), block->height(metrics, area.width()))));
        }
        const double width = rightWidth(rect.width());
        m_right->paint(metrics, ops,
                       QRectF(rect.right() - width, rect.top(), width, m_right->height(metrics, width)));
    }

private:
    // kRightColumnLeft counts from the page's edge but the width starts at the margin: a margin of
    // 36 and a width of 540 give 540 - 324 = 216.
    double rightWidth(double width) const { return width - (kRightColumnLeft - m_margin); }

    FittedAddress m_return;
    FittedAddress m_recipient;
    PdfBlockPtr m_right;
    double m_margin;
};

} // namespace

PdfBlockPtr EnvelopeLetterhead::header(const OrganizationProfile &organization,
                                       const DocumentLetterhead::Options &options,
                                       const MailingAddress &recipient, double pageMargin)
{
    const QString name = organization.name().toUpper();
    // This is empty when the organization has no street, and the upper window then shows the name
    // alone.
    const std::optional<MailingAddress> returnAddress =
        MailingAddress::returnAddress(organization.details, name);
    FittedAddress returnBlock(returnAddress ? returnAddress->lines : QStringList{name}, 10.5, 10);
    FittedAddress recipientBlock(recipient.lines, 11, 11);

    PdfBlocks right;
    if (options.showLogo && !organization.logo.isNull()) {
        // The flexible empty cell takes up the spare width and so pushes the image to the right;
        // the badge's row does the same.
        right.push_back(pdf::row({PdfRowCell::flex(pdf::spacer(0)),
                                  PdfRowCell::fixed(pdf::image(organization.logo, QSizeF(64, 64)), 64)}));
        right.push_back(pdf::spacer(8));
    }
    right.push_back(pdf::text(options.title, PdfTextStyle::plain(14), PdfAlign::Right));
    right.push_back(pdf::spacer(8));
    const PdfBoxStyle badgeStyle{std::nullopt, PdfColors::border, 1.0, 8.0, 10.0};
    right.push_back(pdf::row(
        {PdfRowCell::flex(pdf::spacer(0)),
         PdfRowCell::fit(pdf::box(badgeStyle, {pdf::text(options.badge, PdfTextStyle::strong(12))}))}));
    if (const QString taxId = organization.taxId(); !taxId.isEmpty()) {
        right.push_back(pdf::spacer(8));
        right.push_back(pdf::text(QStringLiteral("Tax ID / EIN: ") + taxId,
                                  PdfTextStyle::plain(10.5, PdfColors::textGrey), PdfAlign::Right));
    }
    return std::make_shared<EnvelopeHeaderBlock>(std::move(returnBlock), std::move(recipientBlock),
                                                 pdf::column(std::move(right)), pageMargin);
}

} // namespace qf
