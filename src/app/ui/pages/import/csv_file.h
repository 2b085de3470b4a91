#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// One record of a CSV file. Its row number is the one a spreadsheet shows
// for it: the header is row 1 when it is the first line, blank lines count,
// and a quoted field with line breaks keeps its record on one row.
struct CsvRecord {
    int rowNumber = 0;
    QStringList fields;
};

// A CSV file as read: its encoding and separator (sniffed unless given),
// the header row and the records below it (blank rows left out).
struct CsvTable {
    QString fileName;
    QString encoding;     // "UTF-8", "UTF-8 with BOM", "UTF-16 LE", "UTF-16 BE", "Windows-1252"
    char delimiter = ','; // ',', ';' or '\t'
    QStringList header;
    int headerRowNumber = 1;
    QList<CsvRecord> records;
    int blankRows = 0;
};

// How the separator is named on screen: "Comma", "Semicolon", "Tab".
QString delimiterName(char delimiter);

// Reads a CSV file whole: UTF-8 with or without a byte-order mark, UTF-16
// (with a mark, or told apart by its zero bytes) or Windows-1252; comma,
// semicolon or tab; quoted fields with line breaks and doubled quotes (the
// parsing is libcsv's). Unquoted fields lose the spaces around them; quoted
// fields keep everything between their quotes. Throws
// std::runtime_error "This file is not a CSV file the program can read:
// {reason}" when it cannot.
CsvTable readCsvFile(const QString &path, std::optional<char> delimiter = std::nullopt);
// The same over bytes already read; `fileName` is only for the texts.
CsvTable parseCsv(const QByteArray &bytes, const QString &fileName,
                  std::optional<char> delimiter = std::nullopt);

// The text of the bytes and the name of their encoding, as readCsvFile
// decides it; line breaks are left as they are.
struct DecodedText {
    QString text;
    QString encoding;
};
DecodedText decodeCsvBytes(const QByteArray &bytes);

} // namespace qf
