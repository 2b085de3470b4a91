/*
 * Builds a workbook in memory, saves it and has openpyxl read it back, so the format is judged by
 * an independent reader. The reader reports sheet names and rows of cells as JSON, with a type and
 * a value per cell. Sheet names that Excel does not accept must already fail in the constructor.
 */
#include "core/documents/external_readers.h"
#include "core/documents/xlsx_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace qf {
namespace {

TEST(XlsxWriter, OpenpyxlReadsTheNamedSheetWithTextAndNumberCells)
{
    XlsxWriter writer(QStringLiteral("Financial Report"));
    writer.setText(0, 0, QStringLiteral("Donor / Type"));
    writer.setText(0, 1, QStringLiteral("Amount"));
    // Text that begins with an equals sign must stay text and not become a formula; the middle dot
    // also tests non-ASCII characters.
    writer.setText(1, 0, QStringLiteral("=1+1 · Special Offering"));
    writer.setNumber(1, 1, 0.125);
    // Digits passed as text must stay text, although they look like a number.
    writer.setText(2, 0, QStringLiteral("1250"));
    writer.setNumber(2, 1, -12.5);
    // Row 3 is left out on purpose: the reader must still see five rows, with the total in row 4.
    writer.setText(4, 0, QStringLiteral("TOTAL"));
    writer.setNumber(4, 1, 1e9 + 0.015);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writer.toBytes());
    // Closing flushes the buffered bytes before the reader opens the file by its path.
    file.close();

    const QJsonObject book = test::readXlsx(path);
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_EQ(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Financial Report")});
    const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 5);
    auto cell = [&rows](int r, int c) { return rows.at(r).toArray().at(c).toObject(); };

    EXPECT_EQ(cell(1, 0).value(QStringLiteral("t")).toString(), QStringLiteral("s"));
    EXPECT_EQ(cell(1, 0).value(QStringLiteral("v")).toString(), QStringLiteral("=1+1 · Special Offering"));
    EXPECT_EQ(cell(1, 1).value(QStringLiteral("t")).toString(), QStringLiteral("n"));
    EXPECT_EQ(cell(1, 1).value(QStringLiteral("v")).toDouble(), 0.125);
    EXPECT_EQ(cell(2, 0).value(QStringLiteral("t")).toString(), QStringLiteral("s"));
    EXPECT_EQ(cell(2, 0).value(QStringLiteral("v")).toString(), QStringLiteral("1250"));
    EXPECT_EQ(cell(2, 1).value(QStringLiteral("v")).toDouble(), -12.5);
    // The skipped row reads back as an explicit null; a key absent from the JSON would be
    // undefined and fail this check.
    EXPECT_TRUE(cell(3, 0).value(QStringLiteral("v")).isNull());
    // Compared exactly, so the writer has to print enough digits for the double to survive the
    // round trip.
    EXPECT_EQ(cell(4, 1).value(QStringLiteral("v")).toDouble(), 1e9 + 0.015);
}

TEST(XlsxWriter, RejectsSheetNamesExcelRefuses)
{
    // The last name has 32 characters, one more than the 31 Excel allows; the others are empty or
    // contain a forbidden character.
    for (const QString &name :
         {QString(), QStringLiteral("a/b"), QStringLiteral("[x]"), QString(32, QLatin1Char('x'))})
        EXPECT_THROW(XlsxWriter{name}, std::invalid_argument) << name.toStdString();
}

} // namespace
} // namespace qf
