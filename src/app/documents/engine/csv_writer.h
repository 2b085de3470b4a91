#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace qf {

// One field of a CSV line.
struct CsvField {
    enum class Kind {
        Text,  // typed by a user (names, payees, notes...): quoted and guarded against formulas
        Value, // produced by the program (amounts, dates): quoted as it is
        Bare,  // a fixed program text written without quotes
    };

    QString value;
    Kind kind = Kind::Text;

    static CsvField text(const QString &value) { return {value, Kind::Text}; }
    static CsvField plain(const QString &value) { return {value, Kind::Value}; }
    static CsvField bare(const QString &value) { return {value, Kind::Bare}; }
};

// Builds a CSV text: fields separated by commas, double quotes inside a field
// doubled, every line ended by one line feed, UTF-8 without a byte-order mark.
class CsvWriter final
{
public:
    void addLine(const std::vector<CsvField> &fields);
    // Fixed header texts, joined with commas and left unquoted.
    void addBareLine(const QStringList &fields);
    void addEmptyLine();

    QByteArray toUtf8() const { return m_text.toUtf8(); }

    // The field as written: quotes doubled and enclosed in quotes. A text
    // field that a spreadsheet would run as a formula ("=", "+", "-", "@",
    // tab, carriage return first) gets a leading apostrophe, so a donor name
    // typed as "=HYPERLINK(...)" stays text when the file is opened.
    static QString encode(const CsvField &field);
    static QString guardFormula(const QString &value);

private:
    QString m_text;
};

} // namespace qf
