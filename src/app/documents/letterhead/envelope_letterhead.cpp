#include "documents/letterhead/envelope_letterhead.h"

#include "documents/engine/pdf_blocks.h"
#include "documents/letterhead/organization_profile.h"

#include <algorithm>

namespace qf {
namespace {

namespace windows = envelope_windows;

// The right-hand part starts here, clear of the recipient window's right edge.
constexpr double kRightColumnLeft = 360.0;

PdfBlockPtr addressBlock(const QStringList &lines, double nameSize, double lineSize)
{
    PdfBlocks stack{pdf::text(lines.value(0), PdfTextStyle::strong(nameSize))};
    if (lines.size() > 1)
        stack.push_back(pdf::text(lines.mid(1).join(QLatin1Char('\n')), PdfTextStyle::plain(lineSize)));
    return pdf::column(std::move(stack));
}

QRectF insideWindow(const QRectF &window, QPointF pageOrigin)
{
    return window.translated(pageOrigin)
        .adjusted(windows::kInset, windows::kInset, -windows::kInset, -windows::kInset);
}

class EnvelopeHeaderBlock final : public PdfBlock
{
public:
    EnvelopeHeaderBlock(PdfBlockPtr returnAddress, PdfBlockPtr recipient, PdfBlockPtr right, double margin)
        : m_return(std::move(returnAddress))
        , m_recipient(std::move(recipient))
        , m_right(std::move(right))
        , m_margin(margin)
    {}

    double naturalWidth(const PdfMetrics &) const override
    {
        return PdfDocument::letterSize().width() - 2 * m_margin;
    }

    double height(const PdfMetrics &metrics, double width) const override
    {
        const double windows = windows::kRecipient.bottom() - m_margin;
        return std::max(windows, m_right->height(metrics, rightWidth(width)));
    }

    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        // The windows are fixed on the paper, so the block paints from the page's corner.
        const QPointF page = rect.topLeft() - QPointF(m_margin, m_margin);
        const QRectF returnArea = insideWindow(windows::kReturn, page);
        m_return->paint(metrics, ops,
                        QRectF(returnArea.topLeft(),
                               QSizeF(returnArea.width(), m_return->height(metrics, returnArea.width()))));
        const QRectF recipientArea = insideWindow(windows::kRecipient, page);
        m_recipient->paint(
            metrics, ops,
            QRectF(recipientArea.topLeft(),
                   QSizeF(recipientArea.width(), m_recipient->height(metrics, recipientArea.width()))));
        const double width = rightWidth(rect.width());
        m_right->paint(metrics, ops,
                       QRectF(rect.right() - width, rect.top(), width, m_right->height(metrics, width)));
    }

private:
    double rightWidth(double width) const { return width - (kRightColumnLeft - m_margin); }

    PdfBlockPtr m_return;
    PdfBlockPtr m_recipient;
    PdfBlockPtr m_right;
    double m_margin;
};

} // namespace

PdfBlockPtr EnvelopeLetterhead::header(const OrganizationProfile &organization,
                                       const DocumentLetterhead::Options &options,
                                       const MailingAddress &recipient, double pageMargin)
{
    const QString name = organization.name().toUpper();
    const std::optional<MailingAddress> returnAddress =
        MailingAddress::returnAddress(organization.details, name);
    PdfBlockPtr returnBlock =
        addressBlock(returnAddress ? returnAddress->lines : QStringList{name}, 10.5, 10);
    PdfBlockPtr recipientBlock = addressBlock(recipient.lines, 11, 11);

    PdfBlocks right;
    if (options.showLogo && !organization.logo.isNull()) {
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
