#include "documents/engine/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace qf {
namespace {

// Layout works in points; the writer runs at 1200 dpi because Qt renders a
// font at whole device pixels, and at 72 dpi 10.5 pt text would come out at 11.
constexpr int kDeviceDpi = 1200;
constexpr double kUnitsPerPoint = kDeviceDpi / 72.0;

void setUpWriter(QPdfWriter &writer, const QString &title)
{
    writer.setResolution(kDeviceDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quillmoor Finance"));
}

// Paints draw ops, changing the painter's font, pen and brush only when an
// op needs different ones: a long table has tens of thousands of ops in a
// handful of styles, and every state change costs the PDF engine work. One
// painter serves every page of a document, so its working buffers are kept
// from page to page.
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
            if (!m_font || m_font->size != op.style.size || m_font->bold != op.style.bold) {
                m_painter.setFont(op.style.font());
                m_font = op.style;
            }
            // Most text runs share one colour; comparing colours spares
            // building and comparing a pen for every line of text.
            if (m_textPen != op.style.color) {
                usePen(QPen(op.style.color));
                m_textPen = op.style.color;
            }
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
            m_group.assign(1, &op);
            strokeLines();
            break;
        case PdfDrawOp::Kind::Image:
            if (op.image)
                m_painter.drawImage(device(op.rect), *op.image);
            break;
        }
    }

    // Fills and boxes first, then rules and grids, then images, then text: no
    // document puts a box over text, and grouping the kinds lets the grid
    // lines of a whole page go out as one path instead of one per row. Each
    // kind keeps the order the layout gave it.
    void paintPage(const PdfOps &ops)
    {
        for (const PdfDrawOp &op : ops)
            if (op.kind == PdfDrawOp::Kind::Rect)
                paint(op);

        m_group.clear();
        for (const PdfDrawOp &op : ops) {
            if (op.kind != PdfDrawOp::Kind::Lines)
                continue;
            if (!m_group.empty() &&
                (op.stroke != m_group.front()->stroke || op.strokeWidth != m_group.front()->strokeWidth))
                strokeLines();
            m_group.push_back(&op);
        }
        if (!m_group.empty())
            strokeLines();

        for (const PdfDrawOp &op : ops)
            if (op.kind == PdfDrawOp::Kind::Image)
                paint(op);
        for (const PdfDrawOp &op : ops)
            if (op.kind == PdfDrawOp::Kind::Text)
                paint(op);
    }

private:
    using Key = std::tuple<qint64, qint64, qint64>;
    static qint64 key(double v) { return qRound64(v * 1000.0); }

    // The line ops in m_group (one pen), stroked as one path and emptied.
    // Table rows each bring their own edges, so the same horizontal edge
    // arrives twice and the column edges arrive in short pieces; joining them
    // keeps a 400-page report's grid small and quick to write.
    void strokeLines()
    {
        m_path.clear();
        m_pathLines.clear();
        m_horizontals.clear();
        m_verticals.clear();
        for (const PdfDrawOp *op : m_group)
            for (const QLineF &line : op->lines) {
                if (line.x1() == line.x2()) {
                    m_verticals.emplace_back(key(line.x1()), std::min(line.y1(), line.y2()),
                                             std::max(line.y1(), line.y2()));
                    continue;
                }
                if (line.y1() == line.y2())
                    m_horizontals.emplace_back(Key{key(line.y1()), key(std::min(line.x1(), line.x2())),
                                                   key(std::max(line.x1(), line.x2()))},
                                               m_pathLines.size());
                m_pathLines.emplace_back(line, true);
            }
        // A horizontal edge seen before is drawn once, where it first came.
        std::sort(m_horizontals.begin(), m_horizontals.end());
        for (size_t i = 1; i < m_horizontals.size(); ++i)
            if (m_horizontals[i].first == m_horizontals[i - 1].first)
                m_pathLines[m_horizontals[i].second].second = false;
        for (const auto &[line, drawn] : m_pathLines)
            if (drawn) {
                m_path.moveTo(device(line.p1()));
                m_path.lineTo(device(line.p2()));
            }

        // Column edges left to right, touching or overlapping pieces joined.
        std::sort(m_verticals.begin(), m_verticals.end());
        for (size_t i = 0; i < m_verticals.size();) {
            const qint64 x = std::get<0>(m_verticals[i]);
            const double px = double(x) / 1000.0;
            double top = std::get<1>(m_verticals[i]);
            double bottom = std::get<2>(m_verticals[i]);
            for (++i; i <= m_verticals.size(); ++i) {
                if (i < m_verticals.size() && std::get<0>(m_verticals[i]) == x &&
                    std::get<1>(m_verticals[i]) <= bottom + 0.001) {
                    bottom = std::max(bottom, std::get<2>(m_verticals[i]));
                    continue;
                }
                m_path.moveTo(device(QPointF(px, top)));
                m_path.lineTo(device(QPointF(px, bottom)));
                if (i == m_verticals.size() || std::get<0>(m_verticals[i]) != x)
                    break;
                top = std::get<1>(m_verticals[i]);
                bottom = std::get<2>(m_verticals[i]);
            }
        }

        const PdfDrawOp &first = *m_group.front();
        usePen(QPen(first.stroke.value_or(PdfColors::border), first.strokeWidth * kUnitsPerPoint,
                    Qt::SolidLine, Qt::FlatCap));
        useBrush(QBrush(Qt::NoBrush));
        m_painter.drawPath(m_path);
        m_group.clear();
    }

    void usePen(const QPen &pen)
    {
        m_textPen.reset();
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
    std::optional<QColor> m_textPen; // the painter's pen is QPen(this colour)
    std::vector<const PdfDrawOp *> m_group;
    QPainterPath m_path;
    std::vector<std::pair<QLineF, bool>> m_pathLines;            // line, drawn
    std::vector<std::pair<Key, size_t>> m_horizontals;           // edge, index in m_pathLines
    std::vector<std::tuple<qint64, double, double>> m_verticals; // x, top, bottom
};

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

PdfMeasurements::PdfMeasurements()
    : m_buffer(std::make_unique<QBuffer>())
{
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    setUpWriter(*m_writer, QString());
    m_metrics = std::make_unique<PdfMetrics>(m_writer.get(), kUnitsPerPoint);
}

PdfMeasurements::~PdfMeasurements() = default;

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

// The pieces of every entry, and for each page the pieces placed on it with
// their tops. Painting waits until the page count is known, and then goes a
// page at a time, so a 400-page report never holds the ops of every page.
struct PdfDocument::Flow {
    struct Placement {
        const PdfPiece *piece = nullptr;
        double top = 0.0;
    };
    std::vector<std::vector<PdfPiece>> pieces;
    std::vector<std::vector<Placement>> pages;
    double left = 0.0;
    double width = 0.0;
    double footerTop = 0.0;
};

PdfDocument::Flow PdfDocument::flow(const PdfMetrics &metrics) const
{
    const QSizeF page = letterSize();
    const double footer = footerHeight(metrics);
    const double bodyTop = m_margins.top();

    Flow flow;
    flow.left = m_margins.left();
    flow.width = page.width() - m_margins.left() - m_margins.right();
    flow.footerTop = page.height() - m_margins.bottom() - footer;
    const double bodyBottom = m_footer ? flow.footerTop - m_footerGap : flow.footerTop;

    std::vector<std::vector<PdfPiece>> &pieces = flow.pieces;
    pieces.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        pieces.push_back(entry.block->pieces(metrics, flow.width));

    flow.pages.emplace_back();
    double y = bodyTop;
    bool pageIsEmpty = true;
    auto newPage = [&] {
        flow.pages.emplace_back();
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
            if (piece.droppableAtPageTop && pageIsEmpty && flow.pages.size() > 1)
                continue;
            if (!pageIsEmpty && y + piece.height > bodyBottom) {
                newPage();
                if (piece.droppableAtPageTop)
                    continue;
            }
            flow.pages.back().push_back({&piece, y});
            y += piece.height;
            pageIsEmpty = false;
        }
    }
    return flow;
}

void PdfDocument::paintPage(const PdfMetrics &metrics, const Flow &flow, int pageIndex, PdfOps &ops) const
{
    for (const Flow::Placement &placed : flow.pages[size_t(pageIndex)])
        placed.piece->paint(ops, QPointF(flow.left, placed.top));
    if (!m_footer)
        return;
    double fy = flow.footerTop;
    for (const PdfBlockPtr &block : m_footer(pageIndex + 1, int(flow.pages.size()))) {
        const double h = block->height(metrics, flow.width);
        block->paint(metrics, ops, QRectF(flow.left, fy, flow.width, h));
        fy += h;
    }
}

PdfLayout PdfDocument::layout(const PdfMeasurements *shared) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpWriter(writer, m_title);
    std::optional<PdfMetrics> own;
    const PdfMetrics &metrics = shared ? shared->metrics() : own.emplace(&writer, kUnitsPerPoint);
    const Flow placed = flow(metrics);
    PdfLayout layout;
    layout.pageSize = letterSize();
    layout.pages.resize(placed.pages.size());
    for (size_t n = 0; n < placed.pages.size(); ++n)
        paintPage(metrics, placed, int(n), layout.pages[n]);
    return layout;
}

int PdfDocument::paintOnto(QPdfWriter &writer, QPainter &painter, const PdfMetrics &metrics,
                           int pagesBefore) const
{
    const Flow placed = flow(metrics);
    OpPainter opPainter(painter);
    PdfOps ops;
    for (size_t n = 0; n < placed.pages.size(); ++n) {
        if ((pagesBefore > 0 || n > 0) && !writer.newPage())
            throw std::runtime_error("The PDF document could not start a new page.");
        ops.clear();
        paintPage(metrics, placed, int(n), ops);
        opPainter.paintPage(ops);
    }
    return int(placed.pages.size());
}

QByteArray PdfDocument::toPdf(const PdfMeasurements *shared, QStringList *undrawable) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        setUpWriter(writer, m_title);
        // Every writer runs at one resolution, so a shared measurer's fonts
        // are the ones this writer renders.
        std::optional<PdfMetrics> own;
        const PdfMetrics &metrics = shared ? shared->metrics() : own.emplace(&writer, kUnitsPerPoint);
        const Flow placed = flow(metrics);

        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("The PDF document could not be started.");
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        OpPainter opPainter(painter);
        PdfOps ops;
        for (size_t n = 0; n < placed.pages.size(); ++n) {
            if (n > 0 && !writer.newPage())
                throw std::runtime_error("The PDF document could not start a new page.");
            ops.clear();
            paintPage(metrics, placed, int(n), ops);
            opPainter.paintPage(ops);
            if (undrawable)
                for (const PdfDrawOp &op : ops)
                    if (op.kind == PdfDrawOp::Kind::Text && !PdfTextStyle::canDraw(op.text) &&
                        !undrawable->contains(op.text))
                        undrawable->append(op.text);
        }
        if (!painter.end())
            throw std::runtime_error("The PDF document could not be finished.");
    }
    return buffer.data();
}

} // namespace qf
