/*
 * Collects CSV text in memory, line by line, until the caller fetches it as UTF-8. Encoded lines
 * and the static encode() go through the same routine, so a field looks the same either way, and
 * its kind decides on quotes and formula guard.
 */
#include "documents/engine/csv_writer.h"

namespace qf {

namespace {

bool needsFormulaGuard(const QString &value)
{
    // front() needs a character, so the empty text is settled first.
    if (value.isEmpty())
        return false;
    switch (value.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

// Appends the field as encode() writes it, without building it apart first:
// a report writes tens of thousands of fields.
void appendEncoded(QString &out, const CsvField &field)
{
    if (field.kind == CsvField::Kind::Bare) {
        out += field.value;
        return;
    }
    out += QLatin1Char('"');
    // Program values skip the guard, so an amount of "-12.50" keeps its minus without an
    // apostrophe.
    if (field.kind == CsvField::Kind::Text && needsFormulaGuard(field.value))
        out += QLatin1Char('\'');
    if (!field.value.contains(QLatin1Char('"'))) {
        out += field.value;
    } else {
        for (const QChar c : field.value) {
            if (c == QLatin1Char('"'))
                out += QLatin1Char('"');
            out += c;
        }
    }
    out += QLatin1Char('"');
}

} // namespace

QString CsvWriter::encode(const CsvField &field)
{
    QString encoded;
    appendEncoded(encoded, field);
    return encoded;
}

QString CsvWriter::guardFormula(const QString &value)
{
    if (!needsFormulaGuard(value))
        return value;
    return QLatin1Char('\'') + value;
}

void CsvWriter::addLine(const std::vector<CsvField> &fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_text += QLatin1Char(',');
        appendEncoded(m_text, fields[i]);
    }
    m_text += QLatin1Char('\n');
}

void CsvWriter::addBareLine(const QStringList &fields)
{
    // Nothing is quoted, so these texts must not contain commas, quotes or line breaks.
    m_text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

void CsvWriter::addEmptyLine()
{
    m_text += QLatin1Char('\n');
}

} // namespace qf
