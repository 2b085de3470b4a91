#include "ui/pages/import/csv_file.h"

#include <csv.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qf {
namespace {

// Beyond this a file is not a weekly export or a church's history.
constexpr qint64 kLargestFile = 256LL * 1024 * 1024;

[[noreturn]] void unreadable(const QString &reason)
{
    throw std::runtime_error(
        QStringLiteral("This file is not a CSV file the program can read: %1").arg(reason).toStdString());
}

// The characters Windows-1252 puts at 0x80-0x9F; the rest is Latin-1.
// Unassigned bytes read as themselves (C1 controls), as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(kCp1252High[byte - 0x80]) : QChar(char16_t(byte));
    }
    return text;
}

// UTF-16 without a mark: text in Latin letters has a zero in every other
// byte, which no 8-bit CSV file has.
std::optional<QStringConverter::Encoding> unmarkedUtf16(const QByteArray &bytes)
{
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    if (sample < 4)
        return std::nullopt;
    int evenZeros = 0;
    int oddZeros = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenZeros += bytes.at(i) == 0;
        oddZeros += bytes.at(i + 1) == 0;
    }
    const int pairs = int(sample / 2);
    if (oddZeros * 2 > pairs && evenZeros * 8 < pairs)
        return QStringConverter::Utf16LE;
    if (evenZeros * 2 > pairs && oddZeros * 8 < pairs)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool *failed)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    *failed = decoder.hasError();
    return text;
}

// The record being read gathers its fields' text in one buffer, reused from
// record to record; at its end the text becomes one allocation that all the
// record's fields share (each field a QString into it, followed by the zero
// every QString's text has). A file of fifty thousand rows then costs fifty
// thousand allocations rather than one per field, and reading its rows walks
// memory in order. A field changed later copies itself out, at most with the
// rest of its own record as spare room.
struct ParseState {
    QList<CsvRecord> records;
    std::vector<char16_t> text;  // this record's fields, each ended by a zero
    std::vector<qsizetype> ends; // where each field's text ends in `text`
    int row = 1;                 // the row the next record starts on
    int lastEnd = 0;
    qsizetype width = 8; // fields of the widest record so far
    bool inRecord = false;
    bool anyContent = false;
};

void onField(void *data, size_t length, void *state)
{
    auto *s = static_cast<ParseState *>(state);
    const auto *bytes = static_cast<const char *>(data);
    const qsizetype start = qsizetype(s->text.size());
    bool ascii = true;
    for (size_t i = 0; i < length; ++i)
        ascii &= static_cast<unsigned char>(bytes[i]) < 0x80;
    if (ascii) {
        s->text.resize(size_t(start) + length);
        for (size_t i = 0; i < length; ++i)
            s->text[size_t(start) + i] = char16_t(static_cast<unsigned char>(bytes[i]));
    } else {
        const QString decoded = QString::fromUtf8(bytes, qsizetype(length));
        s->text.insert(s->text.end(), decoded.utf16(), decoded.utf16() + decoded.size());
    }
    // One kind of line break inside a quoted field (a note's lines keep "\n").
    if (length > 0 && std::memchr(bytes, '\r', length)) {
        size_t kept = size_t(start);
        for (size_t i = size_t(start); i < s->text.size(); ++i) {
            if (s->text[i] == u'\r') {
                s->text[kept++] = u'\n';
                if (i + 1 < s->text.size() && s->text[i + 1] == u'\n')
                    ++i;
            } else {
                s->text[kept++] = s->text[i];
            }
        }
        s->text.resize(kept);
    }
    // libcsv has trimmed unquoted fields: only quoted blanks need a look.
    if (!s->anyContent && qsizetype(s->text.size()) > start &&
        !QStringView(s->text.data() + start, qsizetype(s->text.size()) - start).trimmed().isEmpty())
        s->anyContent = true;
    s->ends.push_back(qsizetype(s->text.size()));
    s->text.push_back(u'\0');
    s->inRecord = true;
}

// The record's fields, sharing one copy of its text.
QStringList takeFields(ParseState &s)
{
    QString block(qsizetype(s.text.size()), Qt::Uninitialized);
    std::memcpy(block.data(), s.text.data(), s.text.size() * sizeof(char16_t));
    auto *base = reinterpret_cast<char16_t *>(block.data());
    QTypedArrayData<char16_t> *header = block.data_ptr().d_ptr();
    QStringList fields;
    fields.reserve(std::max<qsizetype>(s.width, qsizetype(s.ends.size())));
    qsizetype start = 0;
    for (const qsizetype end : s.ends) {
        header->ref();
        fields.append(QString(QString::DataPointer(header, base + start, end - start)));
        start = end + 1;
    }
    return fields;
}

void onRecordEnd(int terminator, void *state)
{
    auto *s = static_cast<ParseState *>(state);
    const int previous = std::exchange(s->lastEnd, terminator);
    // The LF of a CRLF after a record or a blank line is no row of its own.
    if (!s->inRecord && terminator == CSV_LF && previous == CSV_CR)
        return;
    // Any other line break outside a record (CSV_REPALL_NL) is a blank row.
    if (s->inRecord && s->anyContent) {
        s->width = std::max(s->width, qsizetype(s->ends.size()));
        s->records.append(CsvRecord{s->row, takeFields(*s)});
    } else {
        s->records.append(CsvRecord{s->row, {}});
    }
    s->text.clear();
    s->ends.clear();
    s->inRecord = false;
    s->anyContent = false;
    ++s->row;
}

// Whole-file UTF-8 check, eight ASCII bytes at a time: most exports are
// plain ASCII, and this is the cheapest way to know they need no decoding.
// A zero byte fails it too: no text file has one.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            // Plain ASCII without a zero byte (a zero means binary data,
            // which the slower path below refuses).
            const bool ascii = (word & 0x8080808080808080ULL) == 0;
            const bool zero = ((word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL) != 0;
            if (ascii && !zero) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        int extra = 0;
        if (c == 0)
            return false;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        // Overlong three- and four-byte forms, surrogates, beyond U+10FFFF.
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F) || (c == 0xF0 && p[1] < 0x90) ||
            (c == 0xF4 && p[1] > 0x8F))
            return false;
        p += extra + 1;
    }
    return true;
}

// All records of `utf8`; blank rows come back with no fields so the caller
// can count them.
QList<CsvRecord> parseRecords(const QByteArray &utf8, char delimiter, const QString &fileName)
{
    csv_parser parser;
    // Not strict: stray quotes inside an unquoted field (5" pipe) are common
    // and read as written.
    if (csv_init(&parser, CSV_REPALL_NL) != 0)
        unreadable(QStringLiteral("the parser could not start"));
    // libcsv's own space rule trims spaces and tabs around unquoted fields
    // (never the separator itself): every value is read trimmed anyway, and
    // a function of our own here costs a call per character.
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    ParseState state;
    const size_t parsed =
        csv_parse(&parser, utf8.constData(), size_t(utf8.size()), onField, onRecordEnd, &state);
    // Still inside a quoted field at the end (libcsv's state "field begun",
    // quoted): without strict mode csv_fini would take the rest of the file
    // as one field.
    constexpr int kFieldBegun = 2;
    const bool unclosed = parser.pstate == kFieldBegun && parser.quoted;
    const bool fini =
        parsed == size_t(utf8.size()) && !unclosed && csv_fini(&parser, onField, onRecordEnd, &state) == 0;
    const int error = csv_error(&parser);
    csv_free(&parser);
    if (unclosed)
        unreadable(QStringLiteral("in %1 a quoted field that starts on row %2 is never closed")
                       .arg(fileName)
                       .arg(state.row));
    if (!fini)
        unreadable(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(csv_strerror(error)), fileName));
    // csv_fini reports a last record without a final line break; a trailing
    // line break alone leaves nothing behind it.
    return state.records;
}

// The separator whose records most often have the header's field count.
char sniffDelimiter(const QByteArray &utf8, const QString &fileName)
{
    // The first lines are enough; cut after a line break well into them.
    QByteArray sample = utf8.left(16 * 1024);
    if (sample.size() < utf8.size()) {
        const qsizetype lastBreak = sample.lastIndexOf('\n');
        if (lastBreak > 0)
            sample.truncate(lastBreak + 1);
    }
    char best = ',';
    int bestScore = -1;
    for (const char candidate : {',', ';', '\t'}) {
        QList<CsvRecord> records;
        try {
            records = parseRecords(sample, candidate, fileName);
        } catch (const std::runtime_error &) {
            continue; // a quote cut off by the sample
        }
        records.removeIf([](const CsvRecord &r) { return r.fields.isEmpty(); });
        if (records.isEmpty() || records.first().fields.size() < 2)
            continue;
        const qsizetype columns = records.first().fields.size();
        int score = 0;
        for (const CsvRecord &record : std::as_const(records))
            score += record.fields.size() == columns;
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

} // namespace

QString delimiterName(char delimiter)
{
    switch (delimiter) {
    case ';':
        return QStringLiteral("Semicolon");
    case '\t':
        return QStringLiteral("Tab");
    default:
        return QStringLiteral("Comma");
    }
}

DecodedText decodeCsvBytes(const QByteArray &bytes)
{
    bool failed = false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), &failed),
                QStringLiteral("UTF-8 with BOM")};
    if (bytes.startsWith("\xFF\xFE"))
        return {decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), &failed),
                QStringLiteral("UTF-16 LE")};
    if (bytes.startsWith("\xFE\xFF"))
        return {decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), &failed),
                QStringLiteral("UTF-16 BE")};
    if (const auto utf16 = unmarkedUtf16(bytes))
        return {decodeWith(*utf16, bytes, &failed), *utf16 == QStringConverter::Utf16LE
                                                        ? QStringLiteral("UTF-16 LE")
                                                        : QStringLiteral("UTF-16 BE")};
    if (isValidUtf8(bytes))
        return {decodeWith(QStringConverter::Utf8, bytes, &failed), QStringLiteral("UTF-8")};
    // Not UTF-8: spreadsheet programs on Windows save "CSV" in the ANSI code page.
    return {fromWindows1252(bytes), QStringLiteral("Windows-1252")};
}

CsvTable parseCsv(const QByteArray &bytes, const QString &fileName, std::optional<char> delimiter)
{
    if (bytes.trimmed().isEmpty())
        unreadable(QStringLiteral("%1 is empty").arg(fileName));
    if (bytes.startsWith("PK\x03\x04"))
        unreadable(QStringLiteral("%1 is a workbook or another zipped file; save it from the spreadsheet as "
                                  "CSV and choose that file")
                       .arg(fileName));
    // UTF-8 is parsed as it is; UTF-16 and Windows-1252 become UTF-8 first
    // (libcsv reads bytes, and the separators are ASCII in all three).
    QByteArray utf8;
    QString encoding;
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = QByteArrayView(bytes).sliced(bom ? 3 : 0);
    if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && !unmarkedUtf16(bytes) &&
        isValidUtf8(body)) {
        utf8 = bom ? body.toByteArray() : bytes;
        encoding = bom ? QStringLiteral("UTF-8 with BOM") : QStringLiteral("UTF-8");
    } else {
        const DecodedText decoded = decodeCsvBytes(bytes);
        utf8 = decoded.text.toUtf8();
        encoding = decoded.encoding;
        if (utf8.contains('\0')) // the check above refuses zero bytes itself
            unreadable(QStringLiteral("%1 holds binary data, not text").arg(fileName));
    }

    CsvTable table;
    table.fileName = fileName;
    table.encoding = encoding;
    table.delimiter = delimiter.value_or(sniffDelimiter(utf8, fileName));
    QList<CsvRecord> records = parseRecords(utf8, table.delimiter, fileName);

    qsizetype first = 0;
    while (first < records.size() && records.at(first).fields.isEmpty())
        ++first;
    if (first == records.size())
        unreadable(QStringLiteral("%1 has no header row").arg(fileName));
    table.header = records.at(first).fields;
    for (QString &name : table.header)
        name = name.trimmed();
    table.headerRowNumber = records.at(first).rowNumber;
    if (table.header.size() < 2)
        unreadable(QStringLiteral("no comma, semicolon or tab separates the columns of %1").arg(fileName));
    table.records.reserve(records.size() - first - 1);
    for (qsizetype i = first + 1; i < records.size(); ++i) {
        if (records.at(i).fields.isEmpty())
            ++table.blankRows;
        else
            table.records.append(std::move(records[i]));
    }
    if (table.records.isEmpty())
        unreadable(QStringLiteral("%1 has a header row but no rows below it").arg(fileName));
    return table;
}

CsvTable readCsvFile(const QString &path, std::optional<char> delimiter)
{
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        unreadable(QStringLiteral("%1 cannot be opened (%2)").arg(fileName, file.errorString()));
    if (file.size() > kLargestFile)
        unreadable(QStringLiteral("%1 is larger than 256 MB").arg(fileName));
    return parseCsv(file.readAll(), fileName, delimiter);
}

} // namespace qf
