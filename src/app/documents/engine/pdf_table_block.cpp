/*
 * Lays out a table of texts as page pieces and paints them as fill, grid and text ops. pieces()
 * does the central work: it divides the width into columns, measures the header and then every
 * body row into one shared structure, and returns pieces that paint from it later. height() and
 * paint() are built on pieces(), so their row heights agree for the same metrics and width. Since
 * the pieces refer back to the block for padding, colours and alignment, the block must outlive
 * them.
 */
#include "documents/engine/pdf_blocks.h"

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

    // The table has no width of its own: its columns divide whatever width they are given.
    double naturalWidth(const PdfMetrics &) const override { return 0.0; }

    // Each call measures the whole table afresh, which is costly for a long one; a caller that
    // needs both heights and painting does better to keep the result of pieces().
    double height(const PdfMetrics &metrics, double width) const override
    {
        double total = 0.0;
        for (const PdfPiece &piece : pieces(metrics, width))
            total += piece.height;
        return total;
    }

    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        double y = rect.top();
        for (const PdfPiece &piece : pieces(metrics, rect.width())) {
            piece.paint(ops, QPointF(rect.left(), y));
            y += piece.height;
        }
    }

    // One piece per body row; the header travels with the first row so it
    // never stands alone at the foot of a page. The whole table is laid out
    // once into one flat structure the pieces share: a long report has tens
    // of thousands of cells, and per-cell lists and per-row copies of the
    // column widths cost more than measuring the texts.
    std::vector<PdfPiece> pieces(const PdfMetrics &metrics, double width) const override
    {
        // Held by shared pointer because every piece keeps it, and painting happens after this
        // method has returned.
        auto table = std::make_shared<LaidOutTable>();
        table->widths = columnWidths(width);
        table->width = std::accumulate(table->widths.begin(), table->widths.end(), 0.0);
        table->header = rowStyle(metrics, m_spec.headerStyle);
        table->body = rowStyle(metrics, m_spec.bodyStyle);
        table->rows.reserve(m_spec.rows.size() + 1);
        // Room for one line per cell, the usual case; wrapped cells make the vector grow, which is
        // harmless because rows hold indices and not pointers.
        table->lines.reserve((m_spec.rows.size() + 1) * table->widths.size());

        // The header has to go in first: the code below and the paint callables take row 0 as the
        // header and rows from 1 on as the body.
        layoutRow(metrics, *table, m_spec.header, true);
        for (const QStringList &cells : m_spec.rows)
            layoutRow(metrics, *table, cells, false);

        std::vector<PdfPiece> result;
        result.reserve(std::max<size_t>(m_spec.rows.size(), 1));
        const double headerHeight = table->rows.front().height;
        // Without body rows the header still gets a piece, so an empty table shows its column
        // titles.
        if (m_spec.rows.empty()) {
            result.push_back(piece(table, 0, headerHeight));
            return result;
        }
        for (size_t i = 1; i < table->rows.size(); ++i) {
            // Index 0 stands for the header together with body row 1. With a header of 20 and rows
            // of 18 and 30 points, the pieces are 38 and 30 high.
            const size_t first = i == 1 ? 0 : i;
            result.push_back(piece(table, first, (i == 1 ? headerHeight : 0.0) + table->rows[i].height));
        }
        return result;
    }

private:
    // The measured lines of every row, the header first; rows point into lines.
    struct LaidOutTable {
        struct Style {
            PdfTextStyle text;
            double lineHeight = 0.0;
            double ascent = 0.0;
        };
        // One printed line of a cell; column tells paintRow() which cell it belongs to.
        struct Line {
            QString text;
            double width = 0.0;
            size_t column = 0;
        };
        // Covers the lines from firstLine up to, but not including, endLine.
        struct Row {
            size_t firstLine = 0;
            size_t endLine = 0;
            double height = 0.0;
            bool isHeader = false;
        };
        std::vector<double> widths;
        double width = 0.0;
        Style header;
        Style body;
        std::vector<Line> lines;
        std::vector<Row> rows;
    };

    static LaidOutTable::Style rowStyle(const PdfMetrics &metrics, const PdfTextStyle &style)
    {
        return {style, metrics.lineHeight(style), metrics.ascent(style)};
    }

    // Shares the width out by weight, with 1 for each column that has no weight: weights 2 and 1
    // for three columns at width 400 give 200, 100 and 100. When the weights do not add up to more
    // than zero, the columns are equally wide.
    std::vector<double> columnWidths(double width) const
    {
        const size_t count = columnCount();
        std::vector<double> weights = m_spec.weights;
        weights.resize(count, 1.0);
        const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
        std::vector<double> widths(count, 0.0);
        for (size_t i = 0; i < count; ++i)
            widths[i] = sum > 0.0 ? width * weights[i] / sum : width / double(count);
        return widths;
    }

    // Weights or header, whichever is longer, set the number of columns; body rows have no say.
    // The minimum of 1 keeps columnWidths() from dividing by zero.
    size_t columnCount() const
    {
        size_t count = std::max<size_t>(m_spec.weights.size(), size_t(m_spec.header.size()));
        return std::max<size_t>(count, 1);
    }

    // Appends the lines of one row column by column, an order paintRow() relies on. Missing cells
    // count as empty texts, and cells beyond the last column are left out.
    void layoutRow(const PdfMetrics &metrics, LaidOutTable &table, const QStringList &cells,
                   bool isHeader) const
    {
        const LaidOutTable::Style &style = isHeader ? table.header : table.body;
        LaidOutTable::Row row;
        row.firstLine = table.lines.size();
        row.isHeader = isHeader;
        // Starts at 1 so that a row of empty cells is still one line high.
        size_t tallest = 1;
        std::vector<double> lineWidths;
        for (size_t c = 0; c < table.widths.size(); ++c) {
            const QString text = c < size_t(cells.size()) ? cells.at(qsizetype(c)) : QString();
            const double maxWidth = table.widths[c] - 2.0 * m_spec.cellPadding;
            // The quick path: a text for which a single-line width comes back needs no wrapping
            // and cannot raise the row above one line.
            if (const std::optional<double> w = metrics.singleLineWidth(text, style.text, maxWidth)) {
                table.lines.push_back({text, *w, c});
                continue;
            }
            const QStringList lines = metrics.wrap(text, style.text, maxWidth, &lineWidths);
            tallest = std::max<size_t>(tallest, size_t(lines.size()));
            for (qsizetype i = 0; i < lines.size(); ++i)
                table.lines.push_back({lines.at(i), lineWidths[size_t(i)], c});
        }
        row.endLine = table.lines.size();
        // The tallest cell sets the height of the row: two lines of 12 with a padding of 4 make
        // 32.
        row.height = double(tallest) * style.lineHeight + 2.0 * m_spec.cellPadding;
        table.rows.push_back(row);
    }

    // The piece of body row `row`, or of the header and the first body row
    // when row is 0 (or of the header alone when the table has no rows).
    PdfPiece piece(std::shared_ptr<const LaidOutTable> table, size_t row, double height) const
    {
        PdfPiece result;
        result.height = height;
        // The callable owns a share of the laid-out table but holds the block only as a plain
        // pointer. The position arrives at paint time, so a piece can be measured before its page
        // is known.
        result.paint = [this, table = std::move(table), row](PdfOps &ops, QPointF topLeft) {
            double y = topLeft.y();
            if (row == 0) {
                paintRow(ops, *table, table->rows[0], topLeft.x(), y);
                if (table->rows.size() < 2)
                    return;
                y += table->rows[0].height;
                paintRow(ops, *table, table->rows[1], topLeft.x(), y);
                return;
            }
            paintRow(ops, *table, table->rows[row], topLeft.x(), y);
        };
        return result;
    }

    // Ops are painted in list order, so the fill is added first and the grid and texts after it.
    // Each reference from emplace_back() is used only until the next op is added, as growth may
    // move the ops.
    void paintRow(PdfOps &ops, const LaidOutTable &table, const LaidOutTable::Row &row, double left,
                  double top) const
    {
        const std::vector<double> &widths = table.widths;
        const LaidOutTable::Style &style = row.isHeader ? table.header : table.body;
        const double pad = m_spec.cellPadding;
        const QRectF rowRect(left, top, table.width, row.height);
        if (row.isHeader) {
            PdfDrawOp &fill = ops.emplace_back();
            fill.kind = PdfDrawOp::Kind::Rect;
            fill.rect = rowRect;
            fill.fill = m_spec.headerFill;
        }
        // The row's grid as one path: its top and bottom edges and the column
        // edges, centred on the cell borders so neighbouring rows share lines.
        {
            PdfDrawOp &grid = ops.emplace_back();
            grid.kind = PdfDrawOp::Kind::Lines;
            grid.rect = rowRect;
            grid.stroke = m_spec.gridColor;
            grid.strokeWidth = m_spec.gridWidth;
            // Two horizontal edges, the left edge and one right edge per column: six lines for
            // three columns.
            grid.lines.reserve(widths.size() + 3);
            grid.lines.emplace_back(rowRect.topLeft(), rowRect.topRight());
            grid.lines.emplace_back(rowRect.bottomLeft(), rowRect.bottomRight());
            double edge = left;
            grid.lines.emplace_back(edge, top, edge, rowRect.bottom());
            for (double w : widths) {
                edge += w;
                grid.lines.emplace_back(edge, top, edge, rowRect.bottom());
            }
        }

        double x = left;
        size_t column = 0;
        double y = top + pad;
        for (size_t i = row.firstLine; i < row.endLine; ++i) {
            const LaidOutTable::Line &line = table.lines[i];
            // Lines arrive in column order, so x only moves right. Entering a new column sets y
            // back to the top of the row, while further lines of the same cell continue downwards.
            while (column < line.column) {
                x += widths[column++];
                y = top + pad;
            }
            const double cellWidth = widths[column];
            // Columns without an alignment entry are left-aligned.
            const PdfAlign align = column < m_spec.align.size() ? m_spec.align[column] : PdfAlign::Left;
            double textX = x + pad;
            if (align == PdfAlign::Right)
                textX = (x + cellWidth) - pad - line.width;
            else if (align == PdfAlign::Center)
                textX = x + (cellWidth - line.width) / 2.0;
            if (!line.text.isEmpty()) {
                PdfDrawOp &text = ops.emplace_back();
                text.kind = PdfDrawOp::Kind::Text;
                text.text = line.text;
                text.style = style.text;
                text.rect = QRectF(textX, y, line.width, style.lineHeight);
                text.baseline = y + style.ascent;
            }
            y += style.lineHeight;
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
