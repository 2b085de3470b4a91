/*
 * Places blocks on Letter pages and writes the result as a PDF. A document collects entries and an
 * optional footer; layoutWith() asks the blocks for pieces, breaks them over pages and lets them
 * append draw ops in points, then adds the footers once the page total is known. toPdf() replays
 * those ops through a painter in device units, while layout() stops at the ops. Both set up their
 * writer the same way, so the positions that layout() reports are those that toPdf() paints.
 */
#include "core/documents/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <stdexcept>

namespace qf {
namespace {

// Layout works in points; the writer runs at 1200 dpi because Qt renders a
// font at whole device pixels, and at 72 dpi 10.5 pt text would come out at 11.
constexpr int kDeviceDpi = 1200;
// One point is about 16.67 device units, so 10.5 pt comes to 175 units.
constexpr double kUnitsPerPoint = kDeviceDpi / 72.0;

void setUpWriter(QPdfWriter &writer, const QString &title)
{
    writer.setResolution(kDeviceDpi);
    // The writer gets no margins of its own, because layoutWith() already leaves the document's
    // margins free and the ops count from the corner of the page.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quillmoor Finance"));
}

// Paints draw ops, changing the painter's font, pen and brush only when an
// op needs different ones: a long table has tens of thousands of ops in a
// handful of styles, and every state change costs the PDF engine work.
class OpPainter final
{
public:
    explicit OpPainter(QPainter &painter)
        : m_painter(painter)
    {}

    static QPointF device(QPointF point) { return point * kUnitsPerPoint; }
    static QRectF device(const QRectF &rect) { return {device(rect.topLeft()), device(rect.bottomRight())}; }

    void paint(const PdfDrawOp &op)
    {
        switch (op.kind) {
        case PdfDrawOp::Kind::Text:
            // Colour is not compared, since it belongs to the pen: text in a new colour keeps the
            // font. The remembered style starts empty, so the first text op sets the font.
            if (!m_font || m_font->size != op.style.size || m_font->bold != op.style.bold) {
                m_painter.setFont(op.style.font());
                m_font = op.style;
            }
            usePen(QPen(op.style.color));
            // Drawing at a point puts the baseline there, not the top of the text, hence
            // op.baseline and not the top of the rect.
            m_painter.drawText(device(QPointF(op.rect.left(), op.baseline)), op.text);
            break;
        case PdfDrawOp::Kind::Rect:
            usePen(op.stroke ? QPen(*op.stroke, op.strokeWidth * kUnitsPerPoint) : QPen(Qt::NoPen));
            useBrush(op.fill ? QBrush(*op.fill) : QBrush(Qt::NoBrush));
            if (op.radius > 0.0)
                m_painter.drawRoundedRect(device(op.rect), op.radius * kUnitsPerPoint,
                                          op.radius * kUnitsPerPoint);
            else
                m_painter.drawRect(device(op.rect));
            break;
        case PdfDrawOp::Kind::Lines:
            strokeLines({&op});
            break;
        case PdfDrawOp::Kind::Image:
            if (op.image)
                m_painter.drawImage(device(op.rect), *op.image);
            break;
        }
    }

    // Fills and boxes first, then rules and grids, then images, then text: no
    // document puts a box over text, and grouping the kinds lets the grid
    // lines of a whole page go out as one path instead of one per row.
    void paintPage(const PdfOps &ops)
    {
        std::vector<const PdfDrawOp *> order;
        order.reserve(ops.size());
        for (const PdfDrawOp &op : ops)
            order.push_back(&op);
        // The sort must be stable: ops of one kind keep the order in which the blocks added them,
        // which decides what ends up on top where two fills overlap.
        std::stable_sort(order.begin(), order.end(), [](const PdfDrawOp *a, const PdfDrawOp *b) {
            return layer(a->kind) < layer(b->kind);
        });
        for (size_t i = 0; i < order.size();) {
            if (order[i]->kind != PdfDrawOp::Kind::Lines) {
                paint(*order[i++]);
                continue;
            }
            std::vector<const PdfDrawOp *> group;
            const PdfDrawOp &first = *order[i];
            // A path is stroked with a single pen, so the group ends at the first op with another
            // colour or width.
            while (i < order.size() && order[i]->kind == PdfDrawOp::Kind::Lines &&
                   order[i]->stroke == first.stroke && order[i]->strokeWidth == first.strokeWidth)
                group.push_back(order[i++]);
            strokeLines(group);
        }
    }

private:
    static int layer(PdfDrawOp::Kind kind)
    {
        switch (kind) {
        case PdfDrawOp::Kind::Rect:
            return 0;
        case PdfDrawOp::Kind::Lines:
            return 1;
        case PdfDrawOp::Kind::Image:
            return 2;
        case PdfDrawOp::Kind::Text:
            return 3;
        }
        return 3;
    }

    // Line ops of one pen, stroked as one path. Table rows each bring their
    // own edges, so the same horizontal edge arrives twice and the column
    // edges arrive in short pieces; joining them keeps a 400-page report's
    // grid small and quick to write.
    void strokeLines(const std::vector<const PdfDrawOp *> &group)
    {
        // Whole thousandths of a point make edges compare equal when they differ by rounding
        // alone: 100.0 and 100.0001 both give 100000.
        const auto key = [](double v) { return qRound64(v * 1000.0); };
        std::map<qint64, std::vector<std::pair<double, double>>> verticals; // x -> (top, bottom)
        std::set<std::tuple<qint64, qint64, qint64>> horizontals;
        QPainterPath path;
        for (const PdfDrawOp *op : group)
            for (const QLineF &line : op->lines) {
                // Vertical lines are held back until the whole group has been read, so that their
                // pieces can be joined below.
                if (line.x1() == line.x2()) {
                    verticals[key(line.x1())].emplace_back(std::min(line.y1(), line.y2()),
                                                           std::max(line.y1(), line.y2()));
                    continue;
                }
                // The insert fails for an edge that is already in the path, such as the bottom of
                // one row that is also the top of the next, and the repeat is dropped. Sloping
                // lines skip this test and are drawn as they come.
                if (line.y1() == line.y2() &&
                    !horizontals
                         .emplace(key(line.y1()), key(std::min(line.x1(), line.x2())),
                                  key(std::max(line.x1(), line.x2())))
                         .second)
                    continue;
                path.moveTo(device(line.p1()));
                path.lineTo(device(line.p2()));
            }
        for (auto &[x, spans] : verticals) {
            // With the spans sorted by their top, one pass can join them: 0 to 20, 20 to 35 and 50
            // to 60 become 0 to 35 and 50 to 60.
            std::sort(spans.begin(), spans.end());
            const double px = double(x) / 1000.0;
            auto current = spans.front();
            // Runs one step past the last span, because a span is written when the next one fails
            // to touch it and the last has no next.
            for (size_t i = 1; i <= spans.size(); ++i) {
                if (i < spans.size() && spans[i].first <= current.second + 0.001) {
                    // The larger bottom wins, as a span may lie wholly inside the one before it.
                    current.second = std::max(current.second, spans[i].second);
                    continue;
                }
                path.moveTo(device(QPointF(px, current.first)));
                path.lineTo(device(QPointF(px, current.second)));
                if (i < spans.size())
                    current = spans[i];
            }
        }
        const PdfDrawOp &first = *group.front();
        // Flat caps end a line exactly at its coordinates; square ones would let it stick out by
        // half the pen's width. The group must hold at least one op, whose pen stands for all of
        // them.
        usePen(QPen(first.stroke.value_or(PdfColors::border), first.strokeWidth * kUnitsPerPoint,
                    Qt::SolidLine, Qt::FlatCap));
        useBrush(QBrush(Qt::NoBrush));
        m_painter.drawPath(path);
    }

    void usePen(const QPen &pen)
    {
        if (m_painter.pen() != pen)
            m_painter.setPen(pen);
    }

    void useBrush(const QBrush &brush)
    {
        if (m_painter.brush() != brush)
            m_painter.setBrush(brush);
    }

    QPainter &m_painter;
    std::optional<PdfTextStyle> m_font;
};

} // namespace

// Texts come in the order in which they were laid out, not the order of painting, so those of the
// footer are last. A page index out of range gives an empty list.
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
    // The space is reserved before the page total is known, so the builder is asked for page 1 of
    // 1. It must return blocks of the same height for the other pages.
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
    // The gap counts only when there is a footer. On a page 792 points high with a bottom margin
    // of 36, a footer of 12 and a gap of 6, the footer starts at 744 and the body ends at 738.
    const double bodyBottom = m_footer ? footerTop - m_footerGap : footerTop;

    // All entries are split before any is placed, because a kept entry has to look at the pieces
    // of those after it.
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
        // On an empty page the check is skipped, since moving on would gain no room.
        if (m_entries[i].keepWithNext && !pageIsEmpty) {
            // A heading needs room for itself, the space after it and the
            // first piece of whatever it introduces.
            double needed = 0.0;
            for (const PdfPiece &piece : pieces[i])
                needed += piece.height;
            // Spaces and further kept entries add their full height and the search goes on; the
            // first ordinary entry adds its first piece and ends it. A heading of 20, a space of 6
            // and a first table piece of 40 need 66 points, so with 60 left the heading moves to
            // the next page.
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
            // Space at the top is dropped from the second page on, where it is left over from a
            // break. On the first page it is kept.
            if (piece.droppableAtPageTop && pageIsEmpty && layout.pages.size() > 1)
                continue;
            // A piece taller than the body is still placed when the page is empty, because another
            // page would offer no more room.
            if (!pageIsEmpty && y + piece.height > bodyBottom) {
                newPage();
                // A space that did not fit has done its work by starting the page, so the next
                // piece begins at the top margin.
                if (piece.droppableAtPageTop)
                    continue;
            }
            piece.paint(layout.pages.back(), QPointF(left, y));
            y += piece.height;
            pageIsEmpty = false;
        }
    }

    if (m_footer) {
        // Footers add no pages, so the total is final here and can be shown on the first page too.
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
    // The writer serves as the device to measure on; nothing is painted to it, and the buffer is
    // thrown away.
    QPdfWriter writer(&buffer);
    setUpWriter(writer, m_title);
    const PdfMetrics metrics(&writer, kUnitsPerPoint);
    return layoutWith(metrics);
}

QByteArray PdfDocument::toPdf() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // This scope ends the writer before the buffer is read, so the bytes returned include
        // whatever it writes while closing.
        QPdfWriter writer(&buffer);
        setUpWriter(writer, m_title);
        const PdfMetrics metrics(&writer, kUnitsPerPoint);
        const PdfLayout pages = layoutWith(metrics);

        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("The PDF document could not be started.");
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // One instance serves all pages, so the font it remembers stays in step with the painter's
        // across page breaks.
        OpPainter opPainter(painter);
        for (int n = 0; n < pages.pageCount(); ++n) {
            // The first page is there as soon as the painter has begun; a call for it too would
            // leave a blank page in front.
            if (n > 0 && !writer.newPage())
                throw std::runtime_error("The PDF document could not start a new page.");
            opPainter.paintPage(pages.pages[size_t(n)]);
        }
        // Ending the painter can fail as well, and the exception keeps a broken document from
        // being returned as a good one.
        if (!painter.end())
            throw std::runtime_error("The PDF document could not be finished.");
    }
    return buffer.data();
}

} // namespace qf
