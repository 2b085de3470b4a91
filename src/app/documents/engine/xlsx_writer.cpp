/*
 * Collects text and number cells in memory and turns them into the bytes of a one-sheet xlsx
 * workbook. toBytes() replays the cells into libxlsxwriter, closes the workbook so that the
 * package gets written, and reads it back from a PackageFile. If some number would not survive the
 * library's 16 digits, the sheet's XML is unpacked from the zip package, those values are replaced
 * with exact text, and the package is rebuilt around the new member. Failures along the way are
 * thrown as exceptions, so a caller gets a whole workbook or none.
 */
#include "documents/engine/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf {
namespace {

// Closes the workbook when toBytes() leaves by an exception; its result is dropped because another
// error is already on its way.
struct WorkbookCloser {
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};

// Turns a library error code into an exception; what names the step that failed.
void check(lxw_error error, const char *what)
{
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string("The workbook could not be written (") + what +
                                 "): " + lxw_strerror(error));
}

// libxlsxwriter prints numbers with 16 significant digits ("%.16G"), which
// does not bring every double back: 0.1 + 0.2 would read back as 0.3 and a
// report total one binary step off. The shortest text that reads back as the
// same double (at most 17 digits) replaces it in the sheet's XML.
std::string roundTripText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Repeats the library's own formatting and reads the text back. 0.25 comes back unchanged, while
// 0.1 + 0.2 prints as 0.3, a different double, and gives false. NaN equals nothing, itself
// included, so it gives false too.
bool printsExactly(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.16G", value);
    return std::strtod(buffer, nullptr) == value;
}

[[noreturn]] void brokenPackage()
{
    throw std::runtime_error("The workbook could not be written: its package could not be read back.");
}

// Zip fields are little-endian. Putting them together byte by byte works on any host and at any
// alignment, and the range check turns a bad offset into an exception instead of a read past the
// end.
quint32 read32(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        brokenPackage();
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 read16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        brokenPackage();
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// Writes the low 16 bits only, low byte first; higher bits are dropped.
void put16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// size is the unpacked length stated in the zip directory. The buffer has exactly that length, so
// the data must end there: more or less output counts as a broken package.
QByteArray inflateRaw(const QByteArray &compressed, quint32 size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    // Negative window bits select raw deflate data without zlib's header and checksum, the form
    // zip members have. deflateRaw() must use the same setting.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        brokenPackage();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || stream.total_out != size)
        brokenPackage();
    return out;
}

QByteArray deflateRaw(const QByteArray &data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        brokenPackage();
    // deflateBound() gives the largest possible result for this stream's settings, so a single
    // call with Z_FINISH is enough and the buffer is cut to size afterwards.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        brokenPackage();
    out.truncate(qsizetype(stream.total_out));
    return out;
}

// The cell reference "B5" of row 4, column 1.
std::string cellReference(int row, int column)
{
    std::string letters;
    // Letters are base 26 without a zero, hence the c - 1 in each step. Column 1 starts with c = 2
    // and gives B; column 26 starts with c = 27, gives A, goes on with c = 1 and gives another A:
    // AA.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return letters + std::to_string(row + 1);
}

// Replaces the value of each listed number cell (<c r="B5"><v>0.3</v></c>,
// no type attribute) in a worksheet's XML.
QByteArray replaceNumberTexts(const QByteArray &xml,
                              const std::unordered_map<std::string, std::string> &texts)
{
    QByteArray out;
    // Exact texts tend to be slightly longer than the ones they replace; the 4 bytes per cell only
    // save reallocations.
    out.reserve(xml.size() + qsizetype(texts.size()) * 4);
    // Everything before from has already been copied to out or deliberately skipped.
    qsizetype from = 0;
    while (true) {
        const qsizetype cell = xml.indexOf("<c r=\"", from);
        if (cell < 0)
            break;
        const qsizetype refStart = cell + 6;
        const qsizetype refEnd = xml.indexOf('"', refStart);
        const qsizetype tagEnd = xml.indexOf('>', refStart);
        if (refEnd < 0 || tagEnd < 0)
            brokenPackage();
        const auto found = texts.find(std::string(xml.constData() + refStart, size_t(refEnd - refStart)));
        // Looks only at the attributes after the reference. A t attribute marks a cell whose value
        // is not a plain number, such as a string index, which must stay as it is.
        const bool typed = QByteArrayView(xml.constData() + refEnd, tagEnd - refEnd).contains(" t=\"");
        // Cells not to be changed are copied up to the end of their opening tag, and the search
        // resumes there.
        if (found == texts.end() || typed || xml.mid(tagEnd + 1, 3) != "<v>") {
            out.append(xml.constData() + from, tagEnd + 1 - from);
            from = tagEnd + 1;
            continue;
        }
        const qsizetype valueEnd = xml.indexOf("</v>", tagEnd + 4);
        if (valueEnd < 0)
            brokenPackage();
        // Copies up to and including <v>, adds the new text and resumes at </v>, so the old digits
        // are the only part left out. In <c r="B5"><v>0.3</v>, just 0.3 is replaced.
        out.append(xml.constData() + from, tagEnd + 4 - from);
        out.append(found->second.data(), qsizetype(found->second.size()));
        from = valueEnd;
    }
    out.append(xml.constData() + from, xml.size() - from);
    return out;
}

// Rewrites the zip package with one member's content replaced; the other
// members are copied as they are, still compressed.
QByteArray replaceMember(const QByteArray &zip, const QByteArray &memberName,
                         const std::function<QByteArray(const QByteArray &)> &change)
{
    // The end record is at least 22 bytes long and closes the file, possibly followed by a
    // comment, so its signature is searched for backwards from the last place it can start.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && read32(zip, end) != 0x06054b50)
        --end;
    if (end < 0)
        brokenPackage();
    const int count = read16(zip, end + 10);
    // Walks the central directory and not the local headers, because sizes and checksum are
    // reliable there even when a member was written with a data descriptor.
    qsizetype central = read32(zip, end + 16);

    QByteArray locals;
    QByteArray directory;
    for (int i = 0; i < count; ++i) {
        if (read32(zip, central) != 0x02014b50)
            brokenPackage();
        const quint16 flags = read16(zip, central + 8);
        quint16 method = read16(zip, central + 10);
        const quint16 time = read16(zip, central + 12);
        const quint16 date = read16(zip, central + 14);
        quint32 crc = read32(zip, central + 16);
        quint32 compressedSize = read32(zip, central + 20);
        quint32 size = read32(zip, central + 24);
        const quint16 nameLength = read16(zip, central + 28);
        const quint16 extraLength = read16(zip, central + 30);
        const quint16 commentLength = read16(zip, central + 32);
        const quint32 external = read32(zip, central + 38);
        const qsizetype local = read32(zip, central + 42);
        const QByteArray name = zip.mid(central + 46, nameLength);
        central += 46 + nameLength + extraLength + commentLength;
        // A size of 0xFFFFFFFF is the zip64 marker for a size stored elsewhere, a form this code
        // does not read.
        if (compressedSize == 0xFFFFFFFF || read32(zip, local) != 0x04034b50)
            brokenPackage();
        // The local header has name and extra lengths of its own. The extra field may differ from
        // the one in the directory, so its length must come from here.
        const qsizetype dataStart = local + 30 + read16(zip, local + 26) + read16(zip, local + 28);
        if (dataStart + qsizetype(compressedSize) > zip.size())
            brokenPackage();
        QByteArray data = zip.mid(dataStart, compressedSize);

        // Unpacks the member if needed, lets change() produce the new content and packs it again.
        // Checksum, method and both sizes must all be renewed, since readers check them against
        // the data.
        if (name == memberName) {
            if (method != 0 && method != Z_DEFLATED)
                brokenPackage();
            const QByteArray content = change(method == 0 ? data : inflateRaw(data, size));
            data = deflateRaw(content);
            method = Z_DEFLATED;
            crc = quint32(
                crc32(0L, reinterpret_cast<const Bytef *>(content.constData()), uInt(content.size())));
            compressedSize = quint32(data.size());
            size = quint32(content.size());
        }

        // Taken before the local header is appended: this is where the member starts in the new
        // package, and the directory entry must point there.
        const quint32 offset = quint32(locals.size());
        const quint16 plainFlags = flags & ~quint16(0x0008); // sizes are known: no data descriptor
        put32(locals, 0x04034b50);
        put16(locals, 20);
        put16(locals, plainFlags);
        put16(locals, method);
        put16(locals, time);
        put16(locals, date);
        put32(locals, crc);
        put32(locals, compressedSize);
        put32(locals, size);
        // The name is copied, while the extra field and, in the directory, the comment are left
        // out, so their lengths are written as 0.
        put16(locals, nameLength);
        put16(locals, 0);
        locals.append(name).append(data);

        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, plainFlags);
        put16(directory, method);
        put16(directory, time);
        put16(directory, date);
        put32(directory, crc);
        put32(directory, compressedSize);
        put32(directory, size);
        put16(directory, nameLength);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, external);
        put32(directory, offset);
        directory.append(name);
    }

    // The directory follows directly after the local members, so its offset is the size of locals.
    // The member count is unchanged.
    QByteArray out = locals + directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(count));
    put16(out, quint32(count));
    put32(out, quint32(directory.size()));
    put32(out, quint32(locals.size()));
    put16(out, 0);
    return out;
}

// Where libxlsxwriter writes the package, which it only does to a file name.
// On Linux an anonymous in-memory file (through its /proc name): a workbook
// then reaches the disk once, when it is saved, instead of also being
// written, read back and deleted in a temporary folder. Elsewhere, or when
// /proc is not there, that temporary folder.
class PackageFile final
{
public:
    PackageFile()
    {
#ifdef Q_OS_LINUX
        // The descriptor stays open for the life of this object: it keeps the memory alive after
        // the library has closed its own handle, and readAll() reads through it.
        m_fd = memfd_create("workbook.xlsx", MFD_CLOEXEC);
        if (m_fd >= 0) {
            m_path = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(m_fd);
            if (QFileInfo::exists(QFile::decodeName(m_path)))
                return;
            ::close(std::exchange(m_fd, -1));
        }
#endif
        // Reached when there is no usable in-memory file. The folder is deleted together with its
        // content when this object is destroyed.
        m_dir.emplace();
        if (!m_dir->isValid())
            throw std::runtime_error("The workbook could not be written: no temporary folder is available.");
        m_path = QFile::encodeName(m_dir->filePath(QStringLiteral("workbook.xlsx")));
    }
    ~PackageFile()
    {
#ifdef Q_OS_LINUX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    PackageFile(const PackageFile &) = delete;
    PackageFile &operator=(const PackageFile &) = delete;

    const QByteArray &path() const
    {
        return m_path;
    }
    // For libxlsxwriter's own temporary files.
    QByteArray temporaryFolder() const
    {
        return QFile::encodeName(m_dir ? m_dir->path() : QDir::tempPath());
    }

    // Call it only after the workbook has been closed, as the library writes the package at that
    // point.
    QByteArray readAll() const
    {
#ifdef Q_OS_LINUX
        if (m_fd >= 0) {
            struct stat info {
            };
            if (::fstat(m_fd, &info) != 0)
                throw std::runtime_error("The workbook could not be read back.");
            QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
            for (qsizetype done = 0; done < bytes.size();) {
                // pread() may return fewer bytes than asked for, so the loop goes on from done. It
                // takes an explicit offset and so does not depend on the file position. An end of
                // file before the expected size counts as a failure.
                const ssize_t n =
                    ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
                if (n <= 0)
                    throw std::runtime_error("The workbook could not be read back.");
                done += n;
            }
            return bytes;
        }
#endif
        QFile file(QFile::decodeName(m_path));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("The workbook could not be read back: " +
                                     file.errorString().toStdString());
        return file.readAll();
    }

private:
    int m_fd = -1;
    QByteArray m_path;
    std::optional<QTemporaryDir> m_dir;
};

} // namespace

// Applies Excel's rules for sheet names up front: not empty, at most 31 UTF-16 units and none of [
// ] : * ? / \. A bad name throws here and not later in toBytes().
XlsxWriter::XlsxWriter(const QString &sheetName)
    : m_sheetName(sheetName)
{
    const QByteArray name = sheetName.toUtf8();
    if (sheetName.isEmpty() || sheetName.size() > 31 ||
        sheetName.contains(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]"))))
        throw std::invalid_argument("Invalid worksheet name: " + name.toStdString());
}

// Lengths count UTF-16 units. A text that is too long is cut to leave room for an ellipsis and
// sets m_shortenedTexts, so the loss can be noticed.
void XlsxWriter::setText(int row, int column, const QString &text)
{
    if (text.size() <= kMaxTextLength) {
        m_cells.push_back({row, column, false, text, 0.0});
        return;
    }
    qsizetype kept = kMaxTextLength - 1;
    // Cutting after a high surrogate would leave half a character, so the cut moves back by one
    // and the result is one unit shorter.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    m_cells.push_back({row, column, false, text.left(kept) + QChar(0x2026), 0.0});
    m_shortenedTexts = true;
}

void XlsxWriter::setNumber(int row, int column, double value)
{
    m_cells.push_back({row, column, true, QString(), value});
}

QByteArray XlsxWriter::toBytes() const
{
    // libxlsxwriter only writes to a file name; build there, then read back.
    const PackageFile package;
    const QByteArray tmpdir = package.temporaryFolder();

    lxw_workbook_options options{};
    // Constant memory mode needs cells in row order; with it off, they can be written in the order
    // the setters were called.
    options.constant_memory = LXW_FALSE;
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *raw = workbook_new_opt(package.path().constData(), &options);
    if (!raw)
        throw std::runtime_error("The workbook could not be created.");
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(raw);

    const QByteArray sheetName = m_sheetName.toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), sheetName.constData());
    if (!sheet)
        throw std::runtime_error("The worksheet could not be added.");

    for (const Cell &cell : m_cells) {
        if (cell.isNumber) {
            check(worksheet_write_number(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column), cell.number,
                                         nullptr),
                  "number cell");
        } else {
            const QByteArray text = cell.text.toUtf8();
            check(worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column), text.constData(),
                                         nullptr),
                  "text cell");
        }
    }

    // release() comes first because workbook_close() frees the workbook even when it reports an
    // error; the deleter must not close it a second time.
    check(workbook_close(workbook.release()), "closing");

    const QByteArray bytes = package.readAll();

    // Most workbooks hold only cents, which print exactly: they are left as written.
    const auto needsExactText = [](const Cell &cell) {
        return cell.isNumber && std::isfinite(cell.number) && !printsExactly(cell.number);
    };
    if (std::none_of(m_cells.begin(), m_cells.end(), needsExactText))
        return bytes;
    std::unordered_map<std::string, std::string> exactTexts;
    // Goes through the cells in the order they were set. If B5 first gets 0.1 + 0.2 and later 1 or
    // a text, the erase removes the first value's entry, which would otherwise overwrite the newer
    // one.
    for (const Cell &cell : m_cells) {
        // A cell written twice keeps its last value, as in the workbook.
        if (needsExactText(cell))
            exactTexts[cellReference(cell.row, cell.column)] = roundTripText(cell.number);
        else
            exactTexts.erase(cellReference(cell.row, cell.column));
    }
    // The workbook has a single worksheet, which the library stores under this member name.
    return replaceMember(
        bytes, QByteArrayLiteral("xl/worksheets/sheet1.xml"),
        [&exactTexts](const QByteArray &xml) { return replaceNumberTexts(xml, exactTexts); });
}

} // namespace qf
