/*
 * Measures and wraps text for PDF layout, and supplies the default way a block becomes pieces. A
 * style is turned into a font, the font's metrics are cached, and widths, line heights and
 * wrapping are all worked out from that cache. The device is kept as a plain pointer and used when
 * a new style turns up, so it must outlive the metrics.
 */
#include "core/documents/pdf_block.h"

#include <QFontMetricsF>

namespace qf {

QFont PdfTextStyle::font() const
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(size);
    font.setBold(bold);
    // Measurements must match what the PDF shows, not a screen's pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

PdfMetrics::PdfMetrics(const QPaintDevice *device)
    : m_device(device)
{}

const QFontMetricsF &PdfMetrics::of(const PdfTextStyle &style) const
{
    // The size is keyed in hundredths of a point so the map compares whole numbers: 10.5 becomes
    // 1050. Colour is left out because it does not change a width.
    const std::pair<int, bool> key{qRound(style.size * 100), style.bold};
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.emplace(key, QFontMetricsF(style.font(), m_device)).first;
    return it->second;
}

double PdfMetrics::lineHeight(const PdfTextStyle &style) const
{
    const QFontMetricsF &fm = of(style);
    return fm.ascent() + fm.descent();
}

double PdfMetrics::width(const PdfTextStyle &style, const QString &text) const
{
    return of(style).horizontalAdvance(text);
}

namespace {

// Breaks one word that is wider than the line on its own, character by
// character (never between the halves of a surrogate pair).
void breakLongWord(const QFontMetricsF &fm, const QString &word, double maxWidth, QStringList &lines,
                   QString &current)
{
    // The last fragment stays in current, so the words that follow can share its line.
    for (qsizetype i = 0; i < word.size();) {
        const qsizetype step = (word.at(i).isHighSurrogate() && i + 1 < word.size()) ? 2 : 1;
        const QString next = current + word.mid(i, step);
        // An empty line takes a character whatever its width, so the loop moves on even when
        // maxWidth is narrower than one letter.
        if (!current.isEmpty() && fm.horizontalAdvance(next) > maxWidth) {
            lines << current;
            current = word.mid(i, step);
        } else {
            current = next;
        }
        i += step;
    }
}

} // namespace

QStringList PdfMetrics::wrap(const QString &text, const PdfTextStyle &style, double maxWidth) const
{
    const QFontMetricsF &fm = of(style);
    QString normalized = text;
    // The pair goes first; otherwise one Windows line end would turn into two breaks.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalized.replace(QLatin1Char('\t'), QLatin1Char(' '));

    QStringList lines;
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // A paragraph that fits keeps its spacing, and an empty one yields an empty line. A width
        // of zero or less turns wrapping off.
        if (maxWidth <= 0 || fm.horizontalAdvance(paragraph) <= maxWidth) {
            lines << paragraph;
            continue;
        }
        QString current;
        // Once a paragraph has to be wrapped, runs of spaces shrink to one.
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= maxWidth) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty()) {
                lines << current;
                current.clear();
            }
            if (fm.horizontalAdvance(word) <= maxWidth)
                current = word;
            else
                breakLongWord(fm, word, maxWidth, lines, current);
        }
        lines << current;
    }
    return lines;
}

std::vector<PdfPiece> PdfBlock::pieces(const PdfMetrics &metrics, double width) const
{
    const double h = height(metrics, width);
    PdfPiece piece;
    piece.height = h;
    // The closure refers to this block and to the metrics, so both must live until the piece has
    // been painted.
    piece.paint = [this, &metrics, width, h](PdfOps &ops, QPointF topLeft) {
        paint(metrics, ops, QRectF(topLeft, QSizeF(width, h)));
    };
    return {piece};
}

} // namespace qf
