/*
 * Measures and wraps text for PDF layout, and gives blocks a default way onto a page. PdfMetrics
 * asks Qt for lengths in device units and converts them, so its public results are in points. Its
 * measurements go through cache(), which keeps the font metrics of a style together with the
 * widths and wrapped paragraphs already found for it. wrap() tries singleLineWidth() first and
 * splits the text only when that gives nothing. These caches change inside const methods, so even
 * read-only use of one PdfMetrics must stay on one thread.
 */
#include "documents/engine/pdf_block.h"

#include <QFontMetricsF>

#include <algorithm>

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

bool PdfTextStyle::canDraw(const QString &text)
{
    // Coverage is a property of the installed fonts, not of the device or
    // size; one metrics object per thread answers for every document.
    thread_local const QFontMetricsF coverage(PdfTextStyle::plain(12).font());
    // The base font covers Latin and its accents: most texts end here,
    // without decoding anything.
    const auto first =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x0250; });
    if (first == text.cend())
        return true;
    // Everything before first is below 0x0250, so the scan can start there without landing inside
    // a surrogate pair.
    for (qsizetype i = first - text.cbegin(); i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A valid pair becomes one code point and the extra step skips its low half; a lone
        // surrogate is looked up as it stands.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // Control characters and separators draw nothing on purpose.
        if (c < 0x0250 || QChar::category(c) == QChar::Other_Control || QChar::isSpace(c))
            continue;
        if (!coverage.inFontUcs4(c))
            return false;
    }
    return true;
}

PdfMetrics::PdfMetrics(const QPaintDevice *device, double unitsPerPoint)
    : m_device(device)
    , m_unitsPerPoint(unitsPerPoint)
{}

PdfMetrics::StyleCache &PdfMetrics::cache(const PdfTextStyle &style) const
{
    // Size is rounded to a hundredth of a point, so 10.5 becomes 1050 and 10.501 shares its entry.
    // Colour is left out because it does not change a width.
    const std::pair<int, bool> key{qRound(style.size * 100), style.bold};
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.emplace(key, StyleCache{QFontMetricsF(style.font(), m_device), {}, {}}).first;
    // Map nodes stay in place, so this reference remains valid when other styles are added.
    return it->second;
}

const QFontMetricsF &PdfMetrics::of(const PdfTextStyle &style) const
{
    return cache(style).metrics;
}

double PdfMetrics::ascent(const PdfTextStyle &style) const
{
    return of(style).ascent() / m_unitsPerPoint;
}

double PdfMetrics::lineHeight(const PdfTextStyle &style) const
{
    const QFontMetricsF &fm = of(style);
    // Leading is not counted, so lines stacked at this height touch without an extra gap.
    return (fm.ascent() + fm.descent()) / m_unitsPerPoint;
}

double PdfMetrics::width(const PdfTextStyle &style, const QString &text) const
{
    StyleCache &c = cache(style);
    auto it = c.widths.constFind(text);
    if (it == c.widths.constEnd()) {
        // Clearing comes before the insert, so the iterator returned below points at a live entry.
        if (c.widths.size() >= kMostCachedTexts)
            c.widths.clear();
        it = c.widths.insert(text, c.metrics.horizontalAdvance(text) / m_unitsPerPoint);
    }
    return it.value();
}

namespace {

// Breaks one word that is wider than the line on its own, character by
// character (never between the halves of a surrogate pair).
void breakLongWord(const QFontMetricsF &fm, const QString &word, double maxWidth, QStringList &lines,
                   QString &current)
{
    // The tail stays in current so that the next word can join it. If four characters fit,
    // "ABCDEFGHIJ" adds "ABCD" and "EFGH" to lines and leaves "IJ".
    for (qsizetype i = 0; i < word.size();) {
        const qsizetype step = (word.at(i).isHighSurrogate() && i + 1 < word.size()) ? 2 : 1;
        const QString next = current + word.mid(i, step);
        // An empty current accepts a character even if it is wider than the line, so no empty line
        // is added and the loop always advances.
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

std::optional<double> PdfMetrics::singleLineWidth(const QString &text, const PdfTextStyle &style,
                                                  double maxWidth) const
{
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            return std::nullopt;
    const double w = width(style, text);
    if (maxWidth <= 0 || w <= maxWidth)
        return w;
    return std::nullopt;
}

QStringList PdfMetrics::wrap(const QString &text, const PdfTextStyle &style, double maxWidth,
                             std::vector<double> *lineWidths) const
{
    // Most table cells are one short line: measure once and be done.
    if (const std::optional<double> w = singleLineWidth(text, style, maxWidth)) {
        if (lineWidths)
            *lineWidths = {*w};
        return {text};
    }

    StyleCache &c = cache(style);
    const std::pair<QString, double> key{text, maxWidth};
    if (const auto found = c.wrapped.constFind(key); found != c.wrapped.constEnd()) {
        if (lineWidths)
            *lineWidths = found->widths;
        return found->lines;
    }
    const QFontMetricsF &fm = c.metrics;
    // Comparisons below use device units: at 1200 dpi, 72 points become 1200 units.
    const double maxUnits = maxWidth * m_unitsPerPoint;
    QString normalized = text;
    // The pair must go first; replacing a lone "\r" earlier would turn one Windows line break into
    // two and add a blank line.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalized.replace(QLatin1Char('\t'), QLatin1Char(' '));

    QStringList lines;
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // A paragraph that fits keeps its runs of spaces, while one that is split loses them
        // below. An empty paragraph fits too, which preserves blank lines. With maxWidth at or
        // below zero only the line breaks split the text.
        if (maxWidth <= 0 || fm.horizontalAdvance(paragraph) <= maxUnits) {
            lines << paragraph;
            continue;
        }
        QString current;
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= maxUnits) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty()) {
                lines << current;
                current.clear();
            }
            if (fm.horizontalAdvance(word) <= maxUnits)
                current = word;
            else
                breakLongWord(fm, word, maxUnits, lines, current);
        }
        // A paragraph of spaces too wide for the line has no words, and becomes one empty line
        // here.
        lines << current;
    }
    Wrapped result{lines, {}};
    result.widths.reserve(size_t(lines.size()));
    for (const QString &line : std::as_const(lines))
        result.widths.push_back(fm.horizontalAdvance(line) / m_unitsPerPoint);
    if (lineWidths)
        *lineWidths = result.widths;
    if (c.wrapped.size() >= kMostCachedTexts)
        c.wrapped.clear();
    c.wrapped.insert(key, std::move(result));
    return lines;
}

// The paint function keeps this block and the metrics by reference, so both must outlive the
// returned piece.
std::vector<PdfPiece> PdfBlock::pieces(const PdfMetrics &metrics, double width) const
{
    const double h = height(metrics, width);
    PdfPiece piece;
    piece.height = h;
    piece.paint = [this, &metrics, width, h](PdfOps &ops, QPointF topLeft) {
        paint(metrics, ops, QRectF(topLeft, QSizeF(width, h)));
    };
    return {piece};
}

} // namespace qf
