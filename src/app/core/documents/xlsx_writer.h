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

    // Rows and columns count from 0. An empty text leaves the cell blank.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);

    // The .xlsx file's bytes; throws std::runtime_error when the workbook
    // cannot be built.
    QByteArray toBytes() const;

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
};

} // namespace qf
