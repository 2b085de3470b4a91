#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace qf {

// A workbook of one named worksheet holding text and number cells, nothing
// else (no styles, formats or widths). Cells are collected in memory and the
// whole file is produced at once, so the caller can write it atomically.
class XlsxWriter final
{
public:
    // Throws std::invalid_argument when Excel would refuse the sheet name.
    explicit XlsxWriter(const QString &sheetName);

    // Excel's limit for one cell's text, in UTF-16 units as QString counts them.
    static constexpr qsizetype kMaxTextLength = 32767;

    // Rows and columns count from 0. An empty text leaves the cell blank. A
    // text longer than Excel takes is cut to its first 32,766 units and "…"
    // (one unit fewer where the cut would split a character's surrogate
    // pair), so a long note never fails the export; shortenedTexts() then
    // tells the caller.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);

    // The .xlsx file's bytes; throws std::runtime_error when the workbook
    // cannot be built.
    QByteArray toBytes() const;

    // True when setText() had to shorten a text.
    bool shortenedTexts() const { return m_shortenedTexts; }
    // What an export's message adds when it did, after the outcome.
    static QString shortenedTextsNote()
    {
        return QStringLiteral(" (some long texts were shortened to fit Excel's limit)");
    }

private:
    struct Cell {
        int row = 0;
        int column = 0;
        bool isNumber = false;
        QString text;
        double number = 0.0;
    };

    QString m_sheetName;
    std::vector<Cell> m_cells;
    bool m_shortenedTexts = false;
};

} // namespace qf
