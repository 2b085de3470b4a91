#include "core/documents/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace qf {
namespace {

// One unit on the writer is one PDF point.
void setUpWriter(QPdfWriter &writer, const QString &title)
{
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quillmoor Finance"));
}

void paintOp(QPainter &painter, const PdfDrawOp &op)
{
    switch (op.kind) {
    case PdfDrawOp::Kind::Text:
        painter.setFont(op.style.font());
        painter.setPen(op.style.color);
        painter.drawText(QPointF(op.rect.left(), op.baseline), op.text);
        break;
    case PdfDrawOp::Kind::Rect:
        painter.setPen(op.stroke ? QPen(*op.stroke, op.strokeWidth) : QPen(Qt::NoPen));
        painter.setBrush(op.fill ? QBrush(*op.fill) : QBrush(Qt::NoBrush));
        if (op.radius > 0.0)
            painter.drawRoundedRect(op.rect, op.radius, op.radius);
        else
            painter.drawRect(op.rect);
        break;
    case PdfDrawOp::Kind::Line:
        painter.setPen(
            QPen(op.stroke.value_or(PdfColors::border), op.strokeWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(op.line);
        break;
    case PdfDrawOp::Kind::Image:
        painter.drawImage(op.rect, op.image);
        break;
    }
}

} // namespace

QStringList PdfLayout::texts(int pageIndex) const
{
    QStringList result;
    if (pageIndex < 0 || pageIndex >= pageCount())
        return result;
    for (const PdfDrawOp &op : pages[size_t(pageIndex)])
        if (op.kind == PdfDrawOp::Kind::Text)
            result << op.text;
    return result;
}

PdfDocument::PdfDocument(double margin)
    : m_margins(margin, margin, margin, margin)
{}

void PdfDocument::add(PdfBlockPtr block)
{
    m_entries.push_back({std::move(block), false});
}

void PdfDocument::addKeptWithNext(PdfBlockPtr block)
{
    m_entries.push_back({std::move(block), true});
}

void PdfDocument::setFooter(FooterBuilder builder, double gap)
{
    m_footer = std::move(builder);
    m_footerGap = gap;
}

double PdfDocument::footerHeight(const PdfMetrics &metrics) const
{
    if (!m_footer)
        return 0.0;
    const double width = letterSize().width() - m_margins.left() - m_margins.right();
    double height = 0.0;
    for (const PdfBlockPtr &block : m_footer(1, 1))
        height += block->height(metrics, width);
    return height;
}

PdfLayout PdfDocument::layoutWith(const PdfMetrics &metrics) const
{
    const QSizeF page = letterSize();
    const double left = m_margins.left();
    const double width = page.width() - m_margins.left() - m_margins.right();
    const double footer = footerHeight(metrics);
    const double footerTop = page.height() - m_margins.bottom() - footer;
    const double bodyTop = m_margins.top();
    const double bodyBottom = m_footer ? footerTop - m_footerGap : footerTop;

    std::vector<std::vector<PdfPiece>> pieces;
    pieces.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        pieces.push_back(entry.block->pieces(metrics, width));

    PdfLayout layout;
    layout.pageSize = page;
    layout.pages.emplace_back();
    double y = bodyTop;
    bool pageIsEmpty = true;
    auto newPage = [&] {
        layout.pages.emplace_back();
        y = bodyTop;
        pageIsEmpty = true;
    };

    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].keepWithNext && !pageIsEmpty) {
            // A heading needs room for itself, the space after it and the
            // first piece of whatever it introduces.
            double needed = 0.0;
            for (const PdfPiece &piece : pieces[i])
                needed += piece.height;
            for (size_t j = i + 1; j < m_entries.size() && !pieces[j].empty(); ++j) {
                const bool onlySpace = pieces[j].size() == 1 && pieces[j].front().droppableAtPageTop;
                if (onlySpace || m_entries[j].keepWithNext) {
                    for (const PdfPiece &piece : pieces[j])
                        needed += piece.height;
                    continue;
                }
                needed += pieces[j].front().height;
                break;
            }
            if (y + needed > bodyBottom)
                newPage();
        }
        for (const PdfPiece &piece : pieces[i]) {
            if (piece.droppableAtPageTop && pageIsEmpty && layout.pages.size() > 1)
                continue;
            if (!pageIsEmpty && y + piece.height > bodyBottom) {
                newPage();
                if (piece.droppableAtPageTop)
                    continue;
            }
            piece.paint(layout.pages.back(), QPointF(left, y));
            y += piece.height;
            pageIsEmpty = false;
        }
    }

    if (m_footer) {
        const int total = layout.pageCount();
        for (int n = 1; n <= total; ++n) {
            double fy = footerTop;
            for (const PdfBlockPtr &block : m_footer(n, total)) {
                const double h = block->height(metrics, width);
                block->paint(metrics, layout.pages[size_t(n - 1)], QRectF(left, fy, width, h));
                fy += h;
            }
        }
    }
    return layout;
}

PdfLayout PdfDocument::layout() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpWriter(writer, m_title);
    const PdfMetrics metrics(&writer);
    return layoutWith(metrics);
}

QByteArray PdfDocument::toPdf() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpWriter(writer, m_title);
        const PdfMetrics metrics(&writer);
        const PdfLayout pages = layoutWith(metrics);

        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("The PDF document could not be started.");
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int n = 0; n < pages.pageCount(); ++n) {
            if (n > 0 && !writer.newPage())
                throw std::runtime_error("The PDF document could not start a new page.");
            for (const PdfDrawOp &op : pages.pages[size_t(n)])
                paintOp(painter, op);
        }
        if (!painter.end())
            throw std::runtime_error("The PDF document could not be finished.");
    }
    return buffer.data();
}

} // namespace qf
