// Leaf blocks: text, vertical space, rules and images.
#include "documents/engine/pdf_blocks.h"

#include <algorithm>

namespace qf {
namespace {

// Nothing is cached: measuring and painting both wrap the text again, so they agree only while
// metrics and width are the same for both.
class TextBlock final : public PdfBlock
{
public:
    TextBlock(QString text, PdfTextStyle style, PdfAlign align)
        : m_text(std::move(text))
        , m_style(std::move(style))
        , m_align(align)
    {}

    // Takes the widest of the lines that wrap() returns for a limit of 0.0; without lines the
    // width is 0.
    double naturalWidth(const PdfMetrics &metrics) const override
    {
        double widest = 0.0;
        const QStringList lines = metrics.wrap(m_text, m_style, 0.0);
        for (const QString &line : lines)
            widest = std::max(widest, metrics.width(m_style, line));
        return widest;
    }

    // The line count decides the height: three lines at a line height of 14 take 42 points.
    double height(const PdfMetrics &metrics, double width) const override
    {
        return metrics.wrap(m_text, m_style, width).size() * metrics.lineHeight(m_style);
    }

    void paint(const PdfMetrics &metrics, PdfOps &ops, const QRectF &rect) const override
    {
        const double lineHeight = metrics.lineHeight(m_style);
        const double ascent = metrics.ascent(m_style);
        double y = rect.top();
        std::vector<double> widths;
        const QStringList lines = metrics.wrap(m_text, m_style, rect.width(), &widths);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            const double w = widths[size_t(i)];
            double x = rect.left();
            if (m_align == PdfAlign::Right)
                x = rect.right() - w;
            else if (m_align == PdfAlign::Center)
                x = rect.left() + (rect.width() - w) / 2.0;
            // A blank line needs no op, but y still advances below, so the gap stays in step with
            // height().
            if (!line.isEmpty()) {
                PdfDrawOp op;
                op.kind = PdfDrawOp::Kind::Text;
                op.rect = QRectF(x, y, w, lineHeight);
                op.text = line;
                op.style = m_style;
                op.baseline = y + ascent;
                ops.push_back(std::move(op));
            }
            y += lineHeight;
        }
    }

private:
    QString m_text;
    PdfTextStyle m_style;
    PdfAlign m_align;
};

class SpacerBlock final : public PdfBlock
{
public:
    explicit SpacerBlock(double height)
        : m_height(height)
    {}

    double naturalWidth(const PdfMetrics &) const override { return 0.0; }
    double height(const PdfMetrics &, double) const override { return m_height; }
    void paint(const PdfMetrics &, PdfOps &, const QRectF &) const override {}

    // Overridden so the space can be flagged as droppable at the top of a page. The paint callable
    // does nothing but is still set, because callers such as the table's paint() invoke it without
    // checking.
    std::vector<PdfPiece> pieces(const PdfMetrics &, double) const override
    {
        PdfPiece piece;
        piece.height = m_height;
        piece.droppableAtPageTop = true;
        piece.paint = [](PdfOps &, QPointF) {};
        return {piece};
    }

private:
    double m_height;
};

class DividerBlock final : public PdfBlock
{
public:
    DividerBlock(QColor color, double thickness)
        : m_color(std::move(color))
        , m_thickness(thickness)
    {}

    double naturalWidth(const PdfMetrics &) const override { return 0.0; }
    double height(const PdfMetrics &, double) const override { return m_thickness; }

    void paint(const PdfMetrics &, PdfOps &ops, const QRectF &rect) const override
    {
        // A stroke spreads evenly to both sides of its line, so the line runs through the middle:
        // at top 100 with thickness 1, y is 100.5 and the ink covers 100 to 101.
        const double y = rect.top() + m_thickness / 2.0;
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::Lines;
        op.lines = {QLineF(rect.left(), y, rect.right(), y)};
        op.rect = QRectF(rect.left(), rect.top(), rect.width(), m_thickness);
        op.stroke = m_color;
        op.strokeWidth = m_thickness;
        ops.push_back(std::move(op));
    }

private:
    QColor m_color;
    double m_thickness;
};

class ImageBlock final : public PdfBlock
{
public:
    ImageBlock(const QImage &image, QSizeF boxSize)
        : m_boxSize(boxSize)
    {
        // Keep about 300 dpi at the printed size: a camera-sized logo would
        // otherwise make every report several megabytes.
        const QSize limit = (boxSize * (300.0 / 72.0)).toSize();
        m_image = std::make_shared<const QImage>(
            (image.width() > limit.width() || image.height() > limit.height())
                ? image.scaled(limit, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : image);
    }

    // The block claims its whole box, whatever shape the image has, so layout does not depend on
    // the picture.
    double naturalWidth(const PdfMetrics &) const override { return m_boxSize.width(); }
    double height(const PdfMetrics &, double) const override { return m_boxSize.height(); }

    void paint(const PdfMetrics &, PdfOps &ops, const QRectF &rect) const override
    {
        // A null image paints nothing, yet its box still takes up space; this also keeps zero
        // sizes out of the scaling below.
        if (m_image->isNull() || m_image->width() <= 0 || m_image->height() <= 0)
            return;
        // Fits the image inside the box without distortion and centres it: 200 x 100 pixels in a
        // 100 x 100 box become 100 x 50, placed 25 points down.
        const QSizeF fitted = QSizeF(m_image->size()).scaled(m_boxSize, Qt::KeepAspectRatio);
        const QPointF origin(rect.left() + (m_boxSize.width() - fitted.width()) / 2.0,
                             rect.top() + (m_boxSize.height() - fitted.height()) / 2.0);
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::Image;
        op.rect = QRectF(origin, fitted);
        op.image = m_image;
        ops.push_back(std::move(op));
    }

private:
    // Shared with the ops, so painting copies no pixels and an op keeps the image alive by itself.
    std::shared_ptr<const QImage> m_image;
    QSizeF m_boxSize;
};

} // namespace

namespace pdf {

PdfBlockPtr text(const QString &text, const PdfTextStyle &style, PdfAlign align)
{
    return std::make_shared<TextBlock>(text, style, align);
}

PdfBlockPtr spacer(double height)
{
    return std::make_shared<SpacerBlock>(height);
}

PdfBlockPtr divider(const QColor &color, double thickness)
{
    return std::make_shared<DividerBlock>(color, thickness);
}

PdfBlockPtr image(const QImage &image, const QSizeF &boxSize)
{
    return std::make_shared<ImageBlock>(image, boxSize);
}

} // namespace pdf
} // namespace qf
