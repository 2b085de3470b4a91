/*
 * Lays out a table and splits it into pieces that can fall on different pages. The weights give
 * the column widths; each row is then wrapped and measured, and the result is handed in a shared
 * LaidOutRow to the closure that paints it. height() and paint() go through pieces() too, so a
 * table inside another block takes the same room as one that the page flow splits. The closures
 * read colours, padding and alignment from the block, which must therefore outlive its pieces.
 */
#include "core/documents/pdf_blocks.h"

#include <algorithm>
#include <numeric>

namespace qf {
namespace {

class TableBlock final : public PdfBlock
{
public:
    explicit TableBlock(PdfTableSpec tableSpec)
        : m_spec(std::move(tableSpec))
    {}

    // The columns divide whatever width they are given, so the table asks for none of its own.
    double naturalWidth(const PdfMetrics &) const override { return 0.0; }

    double height(const PdfMetrics &metrics, double width) const override
    {
        double total = 0.0;
        for (const PdfPiece &piece : pieces(metrics, width))
            total += piece.height;
        return total;
    }

    // Rows keep their own heights, so in a taller rect the rest stays blank below the last row.
    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        double y = rect.top();
        for (const PdfPiece &piece : pieces(metrics, rect.width())) {
            piece.paint(ops, QPointF(rect.left(), y));
            y += piece.height;
        }
    }

    // One piece per body row; the header travels with the first row so it
    // never stands alone at the foot of a page.
    std::vector<PdfPiece> pieces(const PdfMetrics &metrics, double width) const override
    {
        const std::vector<double> widths = columnWidths(width);
        std::vector<PdfPiece> result;
        result.reserve(m_spec.rows.size() + 1);

        auto header =
            std::make_shared<LaidOutRow>(layoutRow(metrics, m_spec.header, m_spec.headerStyle, widths, true));
        // A table without rows still shows its header, as a single piece.
        if (m_spec.rows.empty()) {
            result.push_back(piece(header, nullptr, widths));
            return result;
        }
        for (size_t i = 0; i < m_spec.rows.size(); ++i) {
            auto body = std::make_shared<LaidOutRow>(
                layoutRow(metrics, m_spec.rows[i], m_spec.bodyStyle, widths, false));
            result.push_back(piece(i == 0 ? header : nullptr, body, widths));
        }
        return result;
    }

private:
    // A row wrapped and measured ahead of time, so painting needs no metrics. cellLines and
    // lineWidths run in parallel, by column and then by line.
    struct LaidOutRow {
        std::vector<QStringList> cellLines;
        std::vector<std::vector<double>> lineWidths;
        PdfTextStyle style;
        double lineHeight = 0.0;
        double ascent = 0.0;
        double height = 0.0;
        bool isHeader = false;
    };

    std::vector<double> columnWidths(double width) const
    {
        const size_t count = columnCount();
        std::vector<double> weights = m_spec.weights;
        // Columns without a weight count as 1: weights 2 and 1 under three headings share 400
        // points as 200, 100 and 100. If the sum is not positive, the columns are equally wide.
        weights.resize(count, 1.0);
        const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
        std::vector<double> widths(count, 0.0);
        for (size_t i = 0; i < count; ++i)
            widths[i] = sum > 0.0 ? width * weights[i] / sum : width / double(count);
        return widths;
    }

    size_t columnCount() const
    {
        // Body rows have no say in the count: cells past the last column are not laid out, and
        // missing ones are blank. At least one column is assumed, so there is always something to
        // divide the width by.
        size_t count = std::max<size_t>(m_spec.weights.size(), size_t(m_spec.header.size()));
        return std::max<size_t>(count, 1);
    }

    LaidOutRow layoutRow(const PdfMetrics &metrics, const QStringList &cells, const PdfTextStyle &style,
                         const std::vector<double> &widths, bool isHeader) const
    {
        LaidOutRow row;
        row.style = style;
        row.lineHeight = metrics.lineHeight(style);
        row.ascent = metrics.ascent(style);
        row.isHeader = isHeader;
        // Starts at one so that a row of blank cells is still a line high.
        size_t tallest = 1;
        for (size_t c = 0; c < widths.size(); ++c) {
            const QString text = c < size_t(cells.size()) ? cells.at(qsizetype(c)) : QString();
            std::vector<double> lineWidths;
            // Text has to fit between the paddings: a column of 60 with a padding of 4 wraps at
            // 52.
            QStringList lines = metrics.wrap(text, style, widths[c] - 2.0 * m_spec.cellPadding, &lineWidths);
            tallest = std::max<size_t>(tallest, size_t(lines.size()));
            row.lineWidths.push_back(std::move(lineWidths));
            row.cellLines.push_back(std::move(lines));
        }
        // The tallest cell sets the height for the whole row: three lines of 12 with a padding of
        // 4 make 44.
        row.height = double(tallest) * row.lineHeight + 2.0 * m_spec.cellPadding;
        return row;
    }

    PdfPiece piece(std::shared_ptr<LaidOutRow> header, std::shared_ptr<LaidOutRow> body,
                   const std::vector<double> &widths) const
    {
        PdfPiece result;
        result.height = (header ? header->height : 0.0) + (body ? body->height : 0.0);
        // The rows and widths are captured by value, as the closure runs after pieces() has
        // returned; the shared pointers keep the rows alive.
        result.paint = [this, header, body, widths](PdfOps &ops, QPointF topLeft) {
            double y = topLeft.y();
            if (header) {
                paintRow(ops, *header, widths, topLeft.x(), y);
                y += header->height;
            }
            if (body)
                paintRow(ops, *body, widths, topLeft.x(), y);
        };
        return result;
    }

    void paintRow(PdfOps &ops, const LaidOutRow &row, const std::vector<double> &widths, double left,
                  double top) const
    {
        const double pad = m_spec.cellPadding;
        const double tableWidth = std::accumulate(widths.begin(), widths.end(), 0.0);
        const QRectF rowRect(left, top, tableWidth, row.height);
        if (row.isHeader) {
            PdfDrawOp fill;
            fill.kind = PdfDrawOp::Kind::Rect;
            fill.rect = rowRect;
            fill.fill = m_spec.headerFill;
            ops.push_back(std::move(fill));
        }
        // The row's grid as one path: its top and bottom edges and the column
        // edges, centred on the cell borders so neighbouring rows share lines.
        PdfDrawOp grid;
        grid.kind = PdfDrawOp::Kind::Lines;
        grid.rect = rowRect;
        grid.stroke = m_spec.gridColor;
        grid.strokeWidth = m_spec.gridWidth;
        // Room for the top, the bottom and the left edge, plus one right edge per column.
        grid.lines.reserve(widths.size() + 3);
        grid.lines.emplace_back(rowRect.topLeft(), rowRect.topRight());
        grid.lines.emplace_back(rowRect.bottomLeft(), rowRect.bottomRight());
        double edge = left;
        grid.lines.emplace_back(edge, top, edge, rowRect.bottom());
        for (double w : widths) {
            // Each row adds up the same widths from the same left side, so the column edges of all
            // rows get equal x values and can be joined into long lines when painted.
            edge += w;
            grid.lines.emplace_back(edge, top, edge, rowRect.bottom());
        }
        ops.push_back(std::move(grid));

        double x = left;
        for (size_t c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, top, widths[c], row.height);

            // Columns without an alignment are set to the left.
            const PdfAlign align = c < m_spec.align.size() ? m_spec.align[c] : PdfAlign::Left;
            const QStringList &lines = row.cellLines[c];
            double y = top + pad;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const double lineWidth = row.lineWidths[c][size_t(i)];
                double textX = cell.left() + pad;
                if (align == PdfAlign::Right)
                    textX = cell.right() - pad - lineWidth;
                else if (align == PdfAlign::Center)
                    textX = cell.left() + (cell.width() - lineWidth) / 2.0;
                // An empty line needs no op, but y still moves down, so blank lines inside a cell
                // keep their height.
                if (!lines.at(i).isEmpty()) {
                    PdfDrawOp text;
                    text.kind = PdfDrawOp::Kind::Text;
                    text.text = lines.at(i);
                    text.style = row.style;
                    text.rect = QRectF(textX, y, lineWidth, row.lineHeight);
                    text.baseline = y + row.ascent;
                    ops.push_back(std::move(text));
                }
                y += row.lineHeight;
            }
            x += widths[c];
        }
    }

    PdfTableSpec m_spec;
};

} // namespace

namespace pdf {

PdfBlockPtr table(PdfTableSpec tableSpec)
{
    return std::make_shared<TableBlock>(std::move(tableSpec));
}

} // namespace pdf
} // namespace qf
