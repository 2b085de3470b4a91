#pragma once

#include "documents/engine/pdf_style.h"

#include <QFontMetricsF>
#include <QHash>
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
    enum class Kind { Text, Rect, Lines, Image };
    Kind kind = Kind::Text;
    QRectF rect;         // Text: the line's box; Rect and Image: the area; Lines: their bounds
    QString text;        // Text
    PdfTextStyle style;  // Text
    double baseline = 0; // Text: y of the baseline
    std::optional<QColor> fill;
    std::optional<QColor> stroke; // Rect and Lines
    double strokeWidth = 1.0;
    double radius = 0.0;
    std::vector<QLineF> lines; // Lines: stroked as one path
    std::shared_ptr<const QImage> image;
};

using PdfOps = std::vector<PdfDrawOp>;

// Font measurements on the PDF device, in points. Fonts
// and the widths of whole texts are cached per style: a 10,000-row table
// repeats the same fund, method and date texts thousands of times, and
// measuring text is the dearest part of layout. One thread at a time, so
// no locking; a run of many documents may share one (PdfMeasurements).
class PdfMetrics final
{
public:
    // Measures with the fonts as the device renders them; unitsPerPoint is
    // the device's resolution over 72. Every result is in points.
    PdfMetrics(const QPaintDevice *device, double unitsPerPoint);

    double ascent(const PdfTextStyle &style) const;
    double lineHeight(const PdfTextStyle &style) const;
    double width(const PdfTextStyle &style, const QString &text) const;
    // Splits text into lines no wider than maxWidth: at line breaks, then
    // between words, and inside a word only when the word alone is too wide.
    // lineWidths, when given, receives the width of each line.
    QStringList wrap(const QString &text, const PdfTextStyle &style, double maxWidth,
                     std::vector<double> *lineWidths = nullptr) const;
    // The width of text that stays one line: no line breaks or tabs, and no
    // wider than maxWidth (any width when maxWidth <= 0). Empty otherwise.
    std::optional<double> singleLineWidth(const QString &text, const PdfTextStyle &style,
                                          double maxWidth) const;

private:
    struct Wrapped {
        QStringList lines;
        std::vector<double> widths;
    };
    struct StyleCache {
        QFontMetricsF metrics;
        QHash<QString, double> widths;
        // Paragraphs wrapped at a width: the same disclaimer is wrapped
        // again in every statement of a run.
        QHash<std::pair<QString, double>, Wrapped> wrapped;
    };
    // Past this many texts of one style a cache is emptied and filled
    // afresh: a run of thousands of documents names thousands of donors.
    static constexpr qsizetype kMostCachedTexts = 20'000;
    StyleCache &cache(const PdfTextStyle &style) const;
    const QFontMetricsF &of(const PdfTextStyle &style) const;

    const QPaintDevice *m_device;
    double m_unitsPerPoint;
    mutable std::map<std::pair<int, bool>, StyleCache> m_cache;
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
