// Blocks that arrange other blocks: columns, rows and boxes.
#include "documents/engine/pdf_blocks.h"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

// Stacks blocks top to bottom, each at the full width. height() and paint() ask for block heights
// at the same width, so the total agrees with the painted positions. pieces() is not overridden,
// so a column moves to the next page whole, even with a table inside.
class ColumnBlock final : public PdfBlock
{
public:
    explicit ColumnBlock(PdfBlocks blocks)
        : m_blocks(std::move(blocks))
    {}

    double naturalWidth(const PdfMetrics &metrics) const override
    {
        double widest = 0.0;
        for (const PdfBlockPtr &block : m_blocks)
            widest = std::max(widest, block->naturalWidth(metrics));
        return widest;
    }

    double height(const PdfMetrics &metrics, double width) const override
    {
        double total = 0.0;
        for (const PdfBlockPtr &block : m_blocks)
            total += block->height(metrics, width);
        return total;
    }

    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        // Blocks 10 and 20 high in a rect starting at 100 are placed at 100 and 110; height left
        // below 130 stays blank.
        double y = rect.top();
        for (const PdfBlockPtr &block : m_blocks) {
            const double h = block->height(metrics, rect.width());
            block->paint(metrics, ops, QRectF(rect.left(), y, rect.width(), h));
            y += h;
        }
    }

private:
    PdfBlocks m_blocks;
};

// Places cells side by side. height() and paint() both take their widths from cellWidths(), so
// text wraps the same way when measured and when drawn.
class RowBlock final : public PdfBlock
{
public:
    explicit RowBlock(std::vector<PdfRowCell> cells)
        : m_cells(std::move(cells))
    {}

    double naturalWidth(const PdfMetrics &metrics) const override
    {
        double total = 0.0;
        // A flex cell counts with its content's natural width here; its value is a weight, not a
        // length.
        for (const PdfRowCell &cell : m_cells)
            total += cell.mode == PdfRowCell::Width::Fixed ? cell.value : cell.block->naturalWidth(metrics);
        return total;
    }

    double height(const PdfMetrics &metrics, double width) const override
    {
        const std::vector<double> widths = cellWidths(metrics, width);
        double tallest = 0.0;
        for (size_t i = 0; i < m_cells.size(); ++i)
            tallest = std::max(tallest, m_cells[i].block->height(metrics, widths[i]));
        return tallest;
    }

    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        const std::vector<double> widths = cellWidths(metrics, rect.width());
        double x = rect.left();
        for (size_t i = 0; i < m_cells.size(); ++i) {
            const PdfRowCell &cell = m_cells[i];
            const double h = cell.block->height(metrics, widths[i]);
            double top = rect.top();
            double cellHeight = h;
            // In a row 40 high, a cell 10 high moves down 15 when centred and 30 at the bottom. A
            // stretched one stays at the top and receives all 40, which lets a box fill the row.
            switch (cell.vertical) {
            case PdfRowCell::Vertical::Top:
                break;
            case PdfRowCell::Vertical::Center:
                top += (rect.height() - h) / 2.0;
                break;
            case PdfRowCell::Vertical::Bottom:
                top += rect.height() - h;
                break;
            case PdfRowCell::Vertical::Stretch:
                cellHeight = rect.height();
                break;
            }
            cell.block->paint(metrics, ops, QRectF(x, top, widths[i], cellHeight));
            x += widths[i];
        }
    }

private:
    // Fixed cells first, then cells sized to their content (shrunk together
    // when they cannot all fit), then the rest shared by weight.
    std::vector<double> cellWidths(const PdfMetrics &metrics, double available) const
    {
        std::vector<double> widths(m_cells.size(), 0.0);
        double fixed = 0.0;
        double fitted = 0.0;
        double weights = 0.0;
        for (size_t i = 0; i < m_cells.size(); ++i) {
            const PdfRowCell &cell = m_cells[i];
            if (cell.mode == PdfRowCell::Width::Fixed) {
                // Fixed widths are never reduced, so a row whose fixed cells exceed the available
                // width runs past its right edge.
                widths[i] = cell.value;
                fixed += cell.value;
            } else if (cell.mode == PdfRowCell::Width::Fit) {
                // A hair of slack so text measured at its own width never wraps.
                widths[i] = std::ceil(cell.block->naturalWidth(metrics) * 100.0) / 100.0 + 0.01;
                fitted += widths[i];
            } else {
                weights += cell.value;
            }
        }
        // With 500 available, 100 fixed and 150 fitted, 250 is left; flex weights 1 and 4 then get
        // 50 and 200.
        const double afterFixed = std::max(0.0, available - fixed);
        // With 200 left and fitted cells of 100 and 150, both are scaled by 0.8 to 80 and 120.
        // Nothing remains for flex cells, which end up with zero width.
        if (fitted > afterFixed && fitted > 0.0) {
            for (size_t i = 0; i < m_cells.size(); ++i)
                if (m_cells[i].mode == PdfRowCell::Width::Fit)
                    widths[i] *= afterFixed / fitted;
            fitted = afterFixed;
        }
        const double rest = std::max(0.0, afterFixed - fitted);
        // When the weights add up to zero, the check avoids dividing by it and flex cells keep
        // zero width.
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (m_cells[i].mode == PdfRowCell::Width::Flex && weights > 0.0)
                widths[i] = rest * m_cells[i].value / weights;
        return widths;
    }

    std::vector<PdfRowCell> m_cells;
};

// Draws a rectangle and lays out its content as a column inside the padding. Width and alignment
// are settled within the space given, so a narrow box can sit left, centred or right in a wide
// one.
class BoxBlock final : public PdfBlock
{
public:
    BoxBlock(PdfBoxStyle style, PdfBlocks content, std::optional<double> width, PdfAlign align)
        : m_style(std::move(style))
        , m_content(std::move(content))
        , m_width(width)
        , m_align(align)
    {}

    double naturalWidth(const PdfMetrics &metrics) const override
    {
        // A set width is the outer width, padding included.
        return m_width ? *m_width : m_content.naturalWidth(metrics) + 2.0 * m_style.padding;
    }

    double height(const PdfMetrics &metrics, double width) const override
    {
        // Content is measured at the width it will be painted in: a 200-point box with padding 10
        // wraps its content at 180 and adds 20 to the height.
        return m_content.height(metrics, innerWidth(width)) + 2.0 * m_style.padding;
    }

    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        const double w = boxWidth(rect.width());
        double x = rect.left();
        if (m_align == PdfAlign::Right)
            x = rect.right() - w;
        else if (m_align == PdfAlign::Center)
            x = rect.left() + (rect.width() - w) / 2.0;
        // Uses the height given rather than the content's own, so a stretched cell lengthens the
        // box.
        const QRectF boxRect(x, rect.top(), w, rect.height());

        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::Rect;
        // The border is drawn inside the box so boxes line up with text edges.
        const double inset = m_style.border ? m_style.borderWidth / 2.0 : 0.0;
        // A stroke is centred on its path, so a 1-point border is moved in by 0.5 to keep its
        // outer edge on boxRect.
        op.rect = boxRect.adjusted(inset, inset, -inset, -inset);
        op.fill = m_style.fill;
        op.stroke = m_style.border;
        op.strokeWidth = m_style.borderWidth;
        op.radius = m_style.radius;
        // Added before the content, so the rectangles of nested boxes come later and are painted
        // over this one.
        ops.push_back(std::move(op));

        // Padding counts from the box's outer edge, so the border takes up part of it.
        const double p = m_style.padding;
        m_content.paint(metrics, ops, boxRect.adjusted(p, p, -p, -p));
    }

private:
    // A set width gives way when less space is available.
    double boxWidth(double available) const { return m_width ? std::min(*m_width, available) : available; }
    double innerWidth(double available) const
    {
        return std::max(0.0, boxWidth(available) - 2.0 * m_style.padding);
    }

    PdfBoxStyle m_style;
    ColumnBlock m_content;
    std::optional<double> m_width;
    PdfAlign m_align;
};

} // namespace

PdfRowCell PdfRowCell::gap(double width)
{
    // The spacer has no height, so a gap never makes its row taller.
    return fixed(pdf::spacer(0.0), width);
}

PdfRowCell PdfRowCell::stretched() const
{
    // Works on a copy, leaving the original cell unchanged; both point to the same block.
    PdfRowCell copy = *this;
    copy.vertical = Vertical::Stretch;
    return copy;
}

PdfRowCell PdfRowCell::centered() const
{
    PdfRowCell copy = *this;
    copy.vertical = Vertical::Center;
    return copy;
}

namespace pdf {

PdfBlockPtr column(PdfBlocks blocks)
{
    return std::make_shared<ColumnBlock>(std::move(blocks));
}

PdfBlockPtr row(std::vector<PdfRowCell> cells)
{
    return std::make_shared<RowBlock>(std::move(cells));
}

PdfBlockPtr box(const PdfBoxStyle &style, PdfBlocks content, std::optional<double> width, PdfAlign align)
{
    return std::make_shared<BoxBlock>(style, std::move(content), width, align);
}

} // namespace pdf
} // namespace qf
