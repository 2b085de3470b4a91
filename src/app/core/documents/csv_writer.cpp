/*
 * Builds CSV text in one growing string, a line at a time: addLine() sends its fields through
 * encode(), which quotes them unless they are bare and keeps text from being read as a formula,
 * while addBareLine() joins its strings just as they come.
 */
#include "core/documents/csv_writer.h"

namespace qf {

QString CsvWriter::guardFormula(const QString &value)
{
    if (value.isEmpty())
        return value;
    switch (value.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return QLatin1Char('\'') + value;
    default:
        return value;
    }
}

QString CsvWriter::encode(const CsvField &field)
{
    if (field.kind == CsvField::Kind::Bare)
        return field.value;
    // The apostrophe goes inside the quotes: the text =A1 comes out as "'=A1".
    QString value = field.kind == CsvField::Kind::Text ? guardFormula(field.value) : field.value;
    value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

void CsvWriter::addLine(const std::vector<CsvField> &fields)
{
    QStringList encoded;
    encoded.reserve(qsizetype(fields.size()));
    for (const CsvField &field : fields)
        encoded << encode(field);
    m_text += encoded.join(QLatin1Char(',')) + QLatin1Char('\n');
}

void CsvWriter::addBareLine(const QStringList &fields)
{
    m_text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

void CsvWriter::addEmptyLine()
{
    m_text += QLatin1Char('\n');
}

} // namespace qf
