/*
 * Collects cells in memory and turns them into .xlsx bytes through libxlsxwriter, whose null
 * pointers and error codes become exceptions here. The constructor refuses a bad sheet name, the
 * setters only append, and toBytes() builds the workbook in a temporary folder, closes it and
 * reads the file back.
 */
#include "core/documents/xlsx_writer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>
#include <stdexcept>

namespace qf {
namespace {

// Frees the workbook when an exception leaves toBytes() early; the close error is dropped because
// another error is already on its way.
struct WorkbookCloser {
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};

void check(lxw_error error, const char *what)
{
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string("The workbook could not be written (") + what +
                                 "): " + lxw_strerror(error));
}

} // namespace

XlsxWriter::XlsxWriter(const QString &sheetName)
    : m_sheetName(sheetName)
{
    const QByteArray name = sheetName.toUtf8();
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, uses
    // two of the 31.
    if (sheetName.isEmpty() || sheetName.size() > 31 ||
        sheetName.contains(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]"))))
        throw std::invalid_argument("Invalid worksheet name: " + name.toStdString());
}

void XlsxWriter::setText(int row, int column, const QString &text)
{
    m_cells.push_back({row, column, false, text, 0.0});
}

void XlsxWriter::setNumber(int row, int column, double value)
{
    m_cells.push_back({row, column, true, QString(), value});
}

QByteArray XlsxWriter::toBytes() const
{
    // libxlsxwriter only writes to a file name; build there, then read back.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("The workbook could not be written: no temporary folder is available.");
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("workbook.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(dir.path());

    lxw_workbook_options options{};
    // With constant memory on, rows would have to arrive in ascending order; off, callers may set
    // cells in any order.
    options.constant_memory = LXW_FALSE;
    // The options hold only a pointer, so the byte array is declared before the workbook and
    // outlives it.
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *raw = workbook_new_opt(path.constData(), &options);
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

    // Closing writes the file, so its error counts here. workbook_close() frees the workbook even
    // when it fails; release() keeps the deleter from closing it a second time.
    check(workbook_close(workbook.release()), "closing");

    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The workbook could not be read back: " + file.errorString().toStdString());
    return file.readAll();
}

} // namespace qf
