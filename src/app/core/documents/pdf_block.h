#pragma once

#include "core/documents/pdf_style.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace qf {

// One thing to paint, in points from the top-left corner of the page. Layout
// produces these first, so tests can check positions and page breaks before
// anything is rendered.
struct PdfDrawOp {
    enum class Kind { Text, Rect, Line, Image };
    Kind kind = Kind::Text;
    QRectF rect;         // Text: the line's box; Rect and Image: the area
    QString text;        // Text
    PdfTextStyle style;  // Text
    double baseline = 0; // Text: y of the baseline
    std::optional<QColor> fill;
    std::optional<QColor> stroke;
    double strokeWidth = 1.0;
    double radius = 0.0;
    QLineF line; // Line
    QImage image;
};

using PdfOps = std::vector<PdfDrawOp>;

// Font measurements on the 72-dpi PDF device (one unit = one point), cached
// per text style because a long table asks for the same few fonts many times.
class PdfMetrics final
{
public:
    explicit PdfMetrics(const QPaintDevice *device);

    const QFontMetricsF &of(const PdfTextStyle &style) const;
    double lineHeight(const PdfTextStyle &style) const;
    double width(const PdfTextStyle &style, const QString &text) const;
    // Splits text into lines no wider than maxWidth: at line breaks, then
    // between words, and inside a word only when the word alone is too wide.
    QStringList wrap(const QString &text, const PdfTextStyle &style, double maxWidth) const;

private:
    const QPaintDevice *m_device;
    mutable std::map<std::pair<int, bool>, QFontMetricsF> m_cache;
};

// A part of a block that the flow places as a unit; a block that may span
// pages (a table) yields several.
struct PdfPiece {
    double height = 0.0;
    bool droppableAtPageTop = false; // vertical space is not carried onto a fresh page
    std::function<void(PdfOps &ops, QPointF topLeft)> paint;
};

class PdfBlock
{
public:
    virtual ~PdfBlock() = default;

    // The width the block takes when nothing constrains it (for cells sized to content).
    virtual double naturalWidth(const PdfMetrics &metrics) const = 0;
    virtual double height(const PdfMetrics &metrics, double width) const = 0;
    // Paints into rect; rect may be taller than height() when a row stretches its cells.
    virtual void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const = 0;
    // By default the block moves whole to the next page.
    virtual std::vector<PdfPiece> pieces(const PdfMetrics &metrics, double width) const;
};

using PdfBlockPtr = std::shared_ptr<const PdfBlock>;
using PdfBlocks = std::vector<PdfBlockPtr>;

} // namespace qf
