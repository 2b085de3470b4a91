#pragma once

#include "documents/engine/pdf_block.h"

#include <QSizeF>

namespace qf {

// A cell of a row: a fixed width, the width of its content, or a share of
// what is left.
struct PdfRowCell {
    enum class Width { Fixed, Fit, Flex };
    enum class Vertical { Top, Center, Bottom, Stretch };

    PdfBlockPtr block;
    Width mode = Width::Flex;
    double value = 1.0; // Fixed: points; Flex: weight
    Vertical vertical = Vertical::Top;

    static PdfRowCell fixed(PdfBlockPtr block, double width)
    {
        return {std::move(block), Width::Fixed, width};
    }
    static PdfRowCell fit(PdfBlockPtr block) { return {std::move(block), Width::Fit, 0.0}; }
    static PdfRowCell flex(PdfBlockPtr block, double weight = 1.0)
    {
        return {std::move(block), Width::Flex, weight};
    }
    // Empty horizontal space.
    static PdfRowCell gap(double width);
    PdfRowCell stretched() const;
    PdfRowCell centered() const;
};

// A grid table with weighted columns; the header row is drawn only at the top
// of the table, and body rows move whole to the next page.
struct PdfTableSpec {
    std::vector<double> weights;
    QStringList header;
    std::vector<QStringList> rows;
    PdfTextStyle headerStyle = PdfTextStyle::strong(10.5);
    PdfTextStyle bodyStyle = PdfTextStyle::plain(9.5);
    double cellPadding = 7.0;
    QColor gridColor = PdfColors::border;
    double gridWidth = 1.0;
    QColor headerFill = PdfColors::headerBackground;
    std::vector<PdfAlign> align; // per column; left when not given
};

// The blocks documents are made of.
namespace pdf {

// Wrapped text; line breaks in the text start new lines.
PdfBlockPtr text(const QString &text, const PdfTextStyle &style, PdfAlign align = PdfAlign::Left);
// Vertical space; dropped when it would open a new page.
PdfBlockPtr spacer(double height);
// A horizontal rule across the available width.
PdfBlockPtr divider(const QColor &color = PdfColors::border, double thickness = 1.0);
// Blocks stacked top to bottom.
PdfBlockPtr column(PdfBlocks blocks);
// Blocks side by side.
PdfBlockPtr row(std::vector<PdfRowCell> cells);
// A rounded box around blocks; with a width it is that wide and aligned in the space it gets.
PdfBlockPtr box(const PdfBoxStyle &style, PdfBlocks content, std::optional<double> width = std::nullopt,
                PdfAlign align = PdfAlign::Left);
// An image scaled to fit a box of the given size, keeping its proportions, centred.
PdfBlockPtr image(const QImage &image, const QSizeF &boxSize);
PdfBlockPtr table(PdfTableSpec tableSpec);

} // namespace pdf
} // namespace qf
