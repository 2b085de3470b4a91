/*
 * Fills small workbooks through XlsxWriter, saves the bytes to a temporary directory and checks
 * what outside readers make of them. Most checks go through test::readXlsx, which gives the sheet
 * names and rows as JSON; the number test runs a Python script instead, because it needs the exact
 * double. Cells are set first, then toBytes() is written to disk, and the file is closed before a
 * reader opens it by path. The last test writes no file and covers the names the constructor
 * refuses.
 */
#include "documents/engine/external_readers.h"
#include "documents/engine/xlsx_writer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace qf {
namespace {

TEST(XlsxWriter, OpenpyxlReadsTheNamedSheetWithTextAndNumberCells)
{
    // The cells cover the ways a type can be lost: a text that starts with "=" must not become a
    // formula, and the text "1250" must not become a number. Row 3 is left unwritten on purpose,
    // so the reader has to show a gap before row 4.
    XlsxWriter writer(QStringLiteral("Financial Report"));
    writer.setText(0, 0, QStringLiteral("Donor / Type"));
    writer.setText(0, 1, QStringLiteral("Amount"));
    writer.setText(1, 0, QStringLiteral("=1+1 · Special Offering"));
    writer.setNumber(1, 1, 0.125);
    writer.setText(2, 0, QStringLiteral("1250"));
    writer.setNumber(2, 1, -12.5);
    writer.setText(4, 0, QStringLiteral("TOTAL"));
    writer.setNumber(4, 1, 1e9 + 0.015);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writer.toBytes());
    // Closing flushes QFile's buffer; a reader that opens the path earlier could find a truncated
    // workbook.
    file.close();

    const QJsonObject book = test::readXlsx(path);
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Financial Report")});
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 5);
    // Row and column count from zero, as in setText and setNumber. In the returned object "t" is
    // the cell type and "v" its value.
    auto cell = [&rows](int r, int c) { return rows.at(r).toArray().at(c).toObject(); };

    EXPECT_EQ(cell(1, 0).value(QStringLiteral("t")).toString(), QStringLiteral("s"));
    EXPECT_EQ(cell(1, 0).value(QStringLiteral("v")).toString(), QStringLiteral("=1+1 · Special Offering"));
    EXPECT_EQ(cell(1, 1).value(QStringLiteral("t")).toString(), QStringLiteral("n"));
    EXPECT_EQ(cell(1, 1).value(QStringLiteral("v")).toDouble(), 0.125);
    EXPECT_EQ(cell(2, 0).value(QStringLiteral("t")).toString(), QStringLiteral("s"));
    EXPECT_EQ(cell(2, 0).value(QStringLiteral("v")).toString(), QStringLiteral("1250"));
    EXPECT_EQ(cell(2, 1).value(QStringLiteral("v")).toDouble(), -12.5);
    // isNull() is true for a JSON null but false for a missing key, so the unwritten row must
    // still come back with a cell whose value is null.
    EXPECT_TRUE(cell(3, 0).value(QStringLiteral("v")).isNull());
    EXPECT_EQ(cell(4, 1).value(QStringLiteral("v")).toDouble(), 1e9 + 0.015);
}

// Excel takes at most 32,767 characters in a cell. A longer text (a pasted
// note, a long description) is cut to fit with "…" and the workbook is still
// written; before, the whole export failed.
TEST(XlsxWriter, LongTextsAreShortenedToExcelsLimitNotRefused)
{
    const QString emoji = QStringLiteral("\U0001F64F"); // two UTF-16 units
    // Lengths here are UTF-16 units, as QString counts them. The name goes to SCOPED_TRACE, so a
    // failure says which case it was.
    struct Case {
        const char *name;
        QString text;
        QString expected;
    };
    const QString atLimit(XlsxWriter::kMaxTextLength, QLatin1Char('a'));
    const QString ellipsis(QChar(0x2026));
    // Where a text is cut, the ellipsis takes one of the 32,767 places: 32,768 units become 32,766
    // plus "…". In the last case a cut after 32,766 would keep half of the emoji, so 32,765 units
    // stay and the result is 32,766 long, one below the limit.
    const std::vector<Case> cases{
        {"at the limit", atLimit, atLimit},
        {"one over", atLimit + QLatin1Char('b'), atLimit.left(32766) + ellipsis},
        {"far over", QString(100000, QLatin1Char('c')), QString(32766, QLatin1Char('c')) + ellipsis},
        // The cut would fall between the two halves of the emoji: it goes before it.
        {"pair at the cut", QString(32765, QLatin1Char('d')) + emoji + QStringLiteral("tail"),
         QString(32765, QLatin1Char('d')) + ellipsis},
    };
    XlsxWriter writer(QStringLiteral("Deposit Report"));
    for (size_t i = 0; i < cases.size(); ++i)
        writer.setText(int(i), 0, cases[i].text);
    // A short text after the long ones shows that shortening does not disturb the cells that
    // follow.
    writer.setText(int(cases.size()), 0, QStringLiteral("after"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writer.toBytes());
    file.close();
    // One shortened text is enough to set this for the whole writer; the first case and "after"
    // both fit.
    EXPECT_TRUE(writer.shortenedTexts());

    const QJsonObject book = test::readXlsx(path);
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), qsizetype(cases.size() + 1));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString value =
            rows.at(qsizetype(i)).toArray().at(0).toObject().value(QStringLiteral("v")).toString();
        EXPECT_LE(value.size(), XlsxWriter::kMaxTextLength);
        EXPECT_EQ(value.size(), cases[i].expected.size());
        // The comparison sits inside EXPECT_TRUE so that a failure prints the last eight
        // characters, where the cut shows, and not two texts of 32,767.
        EXPECT_TRUE(value == cases[i].expected) << value.right(8).toStdString();
    }
    EXPECT_EQ(
        rows.at(qsizetype(cases.size())).toArray().at(0).toObject().value(QStringLiteral("v")).toString(),
        QStringLiteral("after"));

    // A new writer is needed, since the first one already reports shortened texts.
    XlsxWriter shortOnly(QStringLiteral("Deposit Report"));
    shortOnly.setText(0, 0, atLimit);
    EXPECT_FALSE(shortOnly.shortenedTexts()) << "a text that fits is not counted as shortened";
}

// Python's repr of each number cell of the first sheet, row by row, so a
// value can be compared bit for bit.
QStringList numberReprs(const QString &path)
{
    // With -c, sys.argv[1] is the first argument after the script, here the path. openpyxl gives
    // empty cells the type "n" too, hence the test for None. repr prints the shortest decimal that
    // parses back to the same double.
    static const QString script = QStringLiteral(R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in ws.iter_rows():
    for c in row:
        if c.data_type == "n" and c.value is not None:
            print(c.coordinate, repr(float(c.value)))
)PY");
    const test::ProcessOutput result =
        test::runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // ASSERT_EQ needs a void function, so this does not stop the test; the caller's check on the
    // number of lines does.
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(XlsxWriter, NumbersReadBackBitExact)
{
    // 16 significant digits would store 0.1 + 0.2 as 0.3; each of these
    // needs 17 or its shortest round-trip form.
    const std::vector<double> values{
        0.1 + 0.2, -(0.1 + 0.2), 1.0 / 3.0, 2.0 / 3.0 * 1e-5, 123456.78 + 0.01, 1e21 + 65536.0,
        5e-324,    0.125,        100.0,     -0.0 + 0.0,       1e9 + 0.015};
    // Column A holds texts, which the script leaves out, column B the values under test, and
    // column C two cells that are written twice.
    XlsxWriter writer(QStringLiteral("Numbers"));
    for (size_t i = 0; i < values.size(); ++i) {
        writer.setText(int(i), 0, QStringLiteral("value"));
        writer.setNumber(int(i), 1, values[i]);
    }
    // A cell written twice keeps the last value, a number or a text.
    writer.setNumber(0, 2, 0.1 + 0.2);
    writer.setNumber(0, 2, 0.5);
    writer.setNumber(1, 2, 0.1 + 0.2);
    // C2 ends as a text and so drops out of the script's output, while C1 stays a number.
    writer.setText(1, 2, QStringLiteral("text"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numbers.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writer.toBytes());
    file.close();

    const QStringList reprs = numberReprs(path);
    // Eleven values from column B plus C1 make twelve lines.
    ASSERT_EQ(reprs.size(), qsizetype(values.size() + 1)) << reprs.join(QLatin1Char('|')).toStdString();
    int valueIndex = 0;
    for (const QString &line : reprs) {
        const QStringList parts = line.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 2);
        const double read = std::strtod(parts.at(1).toLatin1().constData(), nullptr);
        // C1 comes between B1 and B2 because the script goes row by row. It is skipped without
        // raising valueIndex, so the next line, B2, still meets values[1].
        if (parts.at(0) == QLatin1String("C1")) {
            EXPECT_EQ(read, 0.5);
            continue;
        }
        EXPECT_EQ(parts.at(0), QStringLiteral("B%1").arg(valueIndex + 1));
        // Comparing the bits also tells 0.0 from -0.0, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<quint64>(read), std::bit_cast<quint64>(values[size_t(valueIndex)]))
            << "cell " << parts.at(0).toStdString() << " read back as " << parts.at(1).toStdString();
        ++valueIndex;
    }
    EXPECT_EQ(reprs.first(), QStringLiteral("B1 0.30000000000000004"));
}

TEST(XlsxWriter, RejectsSheetNamesExcelRefuses)
{
    // An empty name, a slash, square brackets, and 32 characters where Excel allows 31. The braces
    // matter: XlsxWriter(name) as a statement would declare a variable called name instead of
    // building a writer from it.
    for (const QString &name :
         {QString(), QStringLiteral("a/b"), QStringLiteral("[x]"), QString(32, QLatin1Char('x'))})
        EXPECT_THROW(XlsxWriter{name}, std::invalid_argument) << name.toStdString();
}

} // namespace
} // namespace qf
