#pragma once

#include <QColor>
#include <QFont>

#include <optional>

namespace qf {

// The greys every document shares, so a statement and a report look like
// pages of one program.
namespace PdfColors {
inline const QColor black{0x00, 0x00, 0x00};
inline const QColor textGrey{0x61, 0x61, 0x61};
inline const QColor border{0xE0, 0xE0, 0xE0};
inline const QColor headerBackground{0xEE, 0xEE, 0xEE};
inline const QColor boxBackground{0xF5, 0xF5, 0xF5};
inline const QColor divider{0xBD, 0xBD, 0xBD};
inline const QColor negativeRed{0xD3, 0x2F, 0x2F};
} // namespace PdfColors

// Helvetica (or Helvetica-Bold) at a size in points and a colour.
struct PdfTextStyle {
    double size = 12.0;
    bool bold = false;
    QColor color = PdfColors::black;

    static PdfTextStyle plain(double size, QColor color = PdfColors::black) { return {size, false, color}; }
    static PdfTextStyle strong(double size, QColor color = PdfColors::black) { return {size, true, color}; }

    QFont font() const;
    // False when some character of text has no glyph in the document font
    // or in any installed font it falls back to: it would print as nothing.
    static bool canDraw(const QString &text);
    bool operator==(const PdfTextStyle &other) const = default;
};

enum class PdfAlign { Left, Center, Right };

// A rounded rectangle: filled, bordered or both, with inner padding.
struct PdfBoxStyle {
    std::optional<QColor> fill;
    std::optional<QColor> border;
    double borderWidth = 1.0;
    double radius = 8.0;
    double padding = 12.0;
};

} // namespace qf
