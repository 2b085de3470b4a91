/*
 * Checks the PDF engine at three levels: line breaking, page layout and the finished file.
 * PdfMetrics wraps and measures text against a writer; PdfDocument collects blocks and layout()
 * turns them into pages of draw operations with boxes in points, which most tests inspect
 * directly. The render tests go on to toPdf(), write the bytes to a temporary file and let poppler
 * read it back, comparing text, page count and pixels with the layout. The helpers at the top
 * build the same table and footer for many tests, so their sizes are part of what the expectations
 * compute with.
 */
#include "documents/engine/external_readers.h"
#include "documents/engine/pdf_blocks.h"
#include "documents/engine/pdf_document.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace qf {
namespace {

// In points, 72 to the inch. The page is US Letter, 612 by 792, which leaves 540 points of width
// between the margins.
constexpr double kMargin = 36.0;
constexpr double kContentWidth = 612.0 - 2 * kMargin;

// The text ops of a layout page, with their boxes.
std::vector<PdfDrawOp> textOps(const PdfLayout &layout, int page)
{
    std::vector<PdfDrawOp> result;
    for (const PdfDrawOp &op : layout.pages[size_t(page)])
        if (op.kind == PdfDrawOp::Kind::Text)
            result.push_back(op);
    return result;
}

// Returns the first operation whose whole text matches, in page and drawing order, or null. A
// paragraph that was wrapped is stored line by line, so it cannot be found by its full text. The
// pointer leads into the layout and is valid only as long as that lives; pageOut is left alone
// when nothing matches, which is why callers start it at -1.
const PdfDrawOp *findText(const PdfLayout &layout, const QString &text, int *pageOut = nullptr)
{
    for (int p = 0; p < layout.pageCount(); ++p)
        for (const PdfDrawOp &op : layout.pages[size_t(p)])
            if (op.kind == PdfDrawOp::Kind::Text && op.text == text) {
                if (pageOut)
                    *pageOut = p;
                return &op;
            }
    return nullptr;
}

// Builds the footer for page n of total, so it can only be called with real numbers once the body
// has been paged. The footer test takes the 8-point spacer and the divider into account when it
// works out where the footer begins.
PdfDocument::FooterBuilder pageFooter()
{
    return [](int n, int total) {
        return PdfBlocks{
            pdf::divider(), pdf::spacer(8),
            pdf::row({PdfRowCell::flex(pdf::text(QStringLiteral("Grace Church"),
                                                 PdfTextStyle::plain(10, PdfColors::textGrey))),
                      PdfRowCell::fit(pdf::text(QStringLiteral("Page %1 of %2").arg(n).arg(total),
                                                PdfTextStyle::plain(10, PdfColors::textGrey)))})};
    };
}

// Each row has its own donor name and amount, so findText can identify it. The extra text is
// appended to the name: starting it with a line feed gives rows of two lines, and a long one makes
// the column wrap.
PdfTableSpec numberedTable(int rows, const QString &extraLine = {})
{
    PdfTableSpec tableSpec;
    tableSpec.weights = {1.7, 1.0, 1.0};
    tableSpec.header = {QStringLiteral("Donor"), QStringLiteral("Fund"), QStringLiteral("Amount")};
    for (int i = 0; i < rows; ++i)
        tableSpec.rows.push_back({QStringLiteral("Donor %1%2").arg(i).arg(extraLine),
                                  QStringLiteral("General"), QStringLiteral("$%1.00").arg(i)});
    return tableSpec;
}

// The members are declared in the order they depend on each other: the metrics use the writer and
// the writer uses the buffer. They are destroyed in reverse, so nothing outlives what it points
// to.
class PdfMetricsTest : public ::testing::Test
{
protected:
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<PdfMetrics> m_metrics;

    void SetUp() override
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_buffer);
        m_writer->setResolution(1200);
        // The second argument is the number of device units per point, 1200 / 72 or about 16.67.
        // With it, widths passed in and returned are in points and not in units of the writer.
        m_metrics = std::make_unique<PdfMetrics>(m_writer.get(), 1200 / 72.0);
    }
};

TEST_F(PdfMetricsTest, WrapsAtWordsWithinTheWidthAndKeepsEveryWord)
{
    const PdfTextStyle style = PdfTextStyle::plain(12);
    const QString text = QStringLiteral("This deposit report is intended for internal reconciliation and "
                                        "accounting records of the church treasurer.");
    const QStringList lines = m_metrics->wrap(text, style, 150);
    ASSERT_GT(lines.size(), 2);
    for (const QString &line : lines) {
        EXPECT_LE(m_metrics->width(style, line), 150.0) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' ')));
    }
    // Joining with single spaces gives back the input, so a break swallows exactly the space it
    // replaces and no word is lost or repeated.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
}

TEST_F(PdfMetricsTest, WrappedLinesAreKeptPerStyleAndWidth)
{
    const QString text = QStringLiteral("This deposit report is intended for internal reconciliation and "
                                        "accounting records of the church treasurer.");
    // The width 400 comes back after 150, and both styles alternate within each width. A
    // remembered result that ignored width or style would return the wrong lines on one of these
    // passes.
    for (const double width : {400.0, 150.0, 400.0, 90.0}) {
        for (const PdfTextStyle &style : {PdfTextStyle::plain(12), PdfTextStyle::strong(12)}) {
            std::vector<double> widths;
            const QStringList lines = m_metrics->wrap(text, style, width, &widths);
            ASSERT_EQ(widths.size(), size_t(lines.size()));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                EXPECT_LE(widths[size_t(i)], width) << lines.at(i).toStdString();
                // Compared for exact equality: the width reported along with a line has to be the
                // same value that measuring the line alone gives.
                EXPECT_EQ(widths[size_t(i)], m_metrics->width(style, lines.at(i)));
            }
            EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
            if (width == 90.0) {
                // At 90 points the text needs more lines than at 150, which catches lines kept for
                // the wider column being reused for the narrow one.
                EXPECT_GT(lines.size(), m_metrics->wrap(text, style, 150).size());
            }
        }
    }
}

TEST_F(PdfMetricsTest, BreaksAnOverlongWordAndKeepsLineBreaks)
{
    const PdfTextStyle style = PdfTextStyle::plain(10);
    const QString longWord(60, QLatin1Char('W'));
    const QStringList lines = m_metrics->wrap(longWord, style, 80);
    ASSERT_GT(lines.size(), 1);
    // The word has no spaces, so it is cut between letters. Joining without a separator shows that
    // no hyphen or other character was added.
    EXPECT_EQ(lines.join(QString()), longWord);
    for (const QString &line : lines)
        EXPECT_LE(m_metrics->width(style, line), 80.0);

    // A carriage return with line feed counts as one break, and the blank line survives as an
    // empty string. The width of 500 is ample, so the breaks come from the text alone.
    EXPECT_EQ(m_metrics->wrap(QStringLiteral("12 Main St\r\nSpringfield, IL\n\nUSA"), style, 500),
              (QStringList{QStringLiteral("12 Main St"), QStringLiteral("Springfield, IL"), QString(),
                           QStringLiteral("USA")}));
}

// Text, box and baseline of every text op, page by page.
std::vector<std::tuple<int, QString, QRectF, double>> placedTexts(const PdfLayout &layout)
{
    std::vector<std::tuple<int, QString, QRectF, double>> result;
    for (int p = 0; p < layout.pageCount(); ++p)
        for (const PdfDrawOp &op : textOps(layout, p))
            result.emplace_back(p, op.text, op.rect, op.baseline);
    return result;
}

TEST(PdfDocumentLayout, MeasurementsSharedAcrossDocumentsLayOutAsFreshOnes)
{
    // The same paragraph at two widths and in two styles: the shared widths
    // and wrapped lines must be told apart by text, style and width.
    const QString paragraph =
        QStringLiteral("No goods or services were provided in exchange for these contributions, other than "
                       "intangible religious benefits, where applicable.");
    // The two documents overlap on purpose: they share the paragraph and many table texts, but use
    // them in other styles, sizes and widths.
    PdfDocument first;
    first.add(pdf::text(paragraph, PdfTextStyle::plain(12)));
    first.add(pdf::row({PdfRowCell::fixed(pdf::text(paragraph, PdfTextStyle::plain(12)), 150),
                        PdfRowCell::flex(pdf::text(QStringLiteral("$1,234.50"), PdfTextStyle::plain(12),
                                                   PdfAlign::Right))}));
    first.add(pdf::table(numberedTable(60)));
    first.setFooter(pageFooter());
    PdfDocument second;
    second.add(pdf::text(paragraph, PdfTextStyle::strong(12)));
    second.add(pdf::text(paragraph, PdfTextStyle::plain(10.5)));
    second.add(
        pdf::table(numberedTable(5, QStringLiteral(" with a name long enough to wrap in its column"))));

    const PdfMeasurements shared;
    // The first round fills the shared measurements, and the second lays out each document again
    // after the other has added its own. Every pass is compared with a layout that shares nothing.
    for (const PdfDocument *doc : {&first, &second, &first, &second}) {
        const auto fresh = placedTexts(doc->layout());
        // Guards against an empty comparison: two layouts without any text would also be equal.
        ASSERT_GT(fresh.size(), 20u);
        // Page, text, box and baseline are compared exactly, so even a tiny shift caused by a
        // reused measurement fails.
        EXPECT_EQ(placedTexts(doc->layout(&shared)), fresh);
    }
    EXPECT_TRUE(first.toPdf(&shared).startsWith("%PDF"));
}

TEST(PdfDocumentLayout, LongTableFlowsOverPagesWithHeaderOnlyAtTheTop)
{
    PdfDocument doc(kMargin);
    doc.add(pdf::text(QStringLiteral("Report"), PdfTextStyle::strong(22)));
    doc.add(pdf::table(numberedTable(150)));
    doc.setFooter(pageFooter());
    const PdfLayout layout = doc.layout();

    ASSERT_GE(layout.pageCount(), 3);
    int headerCount = 0;
    // The list count matches whole entries, so "Donor 12" is not taken for the header text
    // "Donor".
    for (int p = 0; p < layout.pageCount(); ++p)
        headerCount += int(layout.texts(p).count(QStringLiteral("Donor")));
    EXPECT_EQ(headerCount, 1);

    int page = -1;
    const PdfDrawOp *header = findText(layout, QStringLiteral("Donor"), &page);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(page, 0);

    // Every row appears once, in order, and all its cells share a page and a line.
    int lastPage = 0;
    double lastY = 0;
    for (int i = 0; i < 150; ++i) {
        int rowPage = -1;
        int amountPage = -1;
        const PdfDrawOp *name = findText(layout, QStringLiteral("Donor %1").arg(i), &rowPage);
        const PdfDrawOp *amount = findText(layout, QStringLiteral("$%1.00").arg(i), &amountPage);
        ASSERT_NE(name, nullptr) << i;
        ASSERT_NE(amount, nullptr) << i;
        EXPECT_EQ(rowPage, amountPage);
        EXPECT_DOUBLE_EQ(name->baseline, amount->baseline);
        // A row either lies on a later page than the one before or further down the same page. The
        // starting values of page 0 and height 0 let the first row pass as well.
        EXPECT_TRUE(rowPage > lastPage || name->rect.top() > lastY) << i;
        lastPage = rowPage;
        lastY = name->rect.top();
    }

    // A continued table starts at the top margin of the next page.
    const std::vector<PdfDrawOp> secondPage = textOps(layout, 1);
    ASSERT_FALSE(secondPage.empty());
    // The first text is expected at 36 + 7 = 43 points, the 7 being the space above it inside its
    // cell. A repeated header or a leftover gap would push it further down.
    EXPECT_NEAR(secondPage.front().rect.top(), kMargin + 7.0, 0.01);
}

TEST(PdfDocumentLayout, FooterSaysPageOfTotalAndBodyStaysAboveIt)
{
    PdfDocument doc(kMargin);
    // Two-line rows make a careless page break visible, since it could leave the lines of one row
    // on different pages.
    doc.add(pdf::table(numberedTable(120, QStringLiteral("\nsecond line"))));
    doc.setFooter(pageFooter(), 16);
    const PdfLayout layout = doc.layout();
    const int total = layout.pageCount();
    ASSERT_GE(total, 3);

    for (int p = 0; p < total; ++p) {
        const QString expected = QStringLiteral("Page %1 of %2").arg(p + 1).arg(total);
        int page = -1;
        const PdfDrawOp *footer = findText(layout, expected, &page);
        ASSERT_NE(footer, nullptr) << expected.toStdString();
        EXPECT_EQ(page, p);
        // The page number sits in a cell that fits its text at the end of the row, so its right
        // edge meets the margin at 576 points.
        EXPECT_NEAR(footer->rect.right(), 612.0 - kMargin, 0.05);
        EXPECT_LE(footer->rect.bottom(), 792.0 - kMargin + 0.01);
        // Goes back from the text to the top of the footer: 8 points for the spacer and 1 for the
        // divider.
        const double footerTop = footer->rect.top() - 8.0 - 1.0;
        // Rows of two lines move whole: no body text reaches into the footer.
        for (const PdfDrawOp &op : layout.pages[size_t(p)]) {
            // Line operations are skipped because the table's grid is made of them too; the check
            // below concerns the body text.
            const bool inFooter = op.kind == PdfDrawOp::Kind::Lines ||
                                  op.text == QLatin1String("Grace Church") ||
                                  op.text.startsWith(QLatin1String("Page "));
            if (!inFooter) {
                // The 16 is the gap passed to setFooter, which has to remain free between body and
                // footer.
                EXPECT_LE(op.rect.bottom(), footerTop - 16.0 + 0.01) << op.text.toStdString();
            }
        }
    }
    int firstLinePage = -1;
    int secondLinePage = -1;
    for (int p = 0; p < total; ++p) {
        const QStringList texts = layout.texts(p);
        // A cell's lines follow each other in drawing order, so the text right after "Donor 60"
        // must be its second line. If the row had been split, that line would not follow on this
        // page and the second page number would stay at -1.
        for (qsizetype i = 0; i + 1 < texts.size(); ++i)
            if (texts.at(i) == QLatin1String("Donor 60")) {
                firstLinePage = p;
                secondLinePage = texts.at(i + 1) == QLatin1String("second line") ? p : -1;
            }
    }
    EXPECT_GE(firstLinePage, 0);
    EXPECT_EQ(firstLinePage, secondLinePage);
}

TEST(PdfDocumentLayout, TableCellsWrapAndAlignWithinTheirColumns)
{
    PdfTableSpec grid;
    grid.weights = {1.0, 1.0, 1.0};
    grid.header = {QStringLiteral("Name"), QStringLiteral("Fund"), QStringLiteral("Amount")};
    grid.align = {PdfAlign::Left, PdfAlign::Center, PdfAlign::Right};
    grid.rows = {{QStringLiteral("one\ntwo\nthree"), QStringLiteral("mid"), QStringLiteral("$5.00")},
                 {QStringLiteral("next"), QString(), QStringLiteral("$6.00\n$7.00")}};
    PdfDocument doc(kMargin);
    doc.add(pdf::table(grid));
    const PdfLayout layout = doc.layout();

    // Three equal weights divide 540 points into columns of 180. The centred text therefore has
    // its middle at 36 + 270 = 306, and the right-aligned texts end at 576 less the padding.
    const double column = kContentWidth / 3.0;
    // The padding applies above and below the text as well as beside it, so a row of three lines
    // is three line heights plus twice the padding tall.
    const double pad = grid.cellPadding;
    const PdfDrawOp *one = findText(layout, QStringLiteral("one"));
    const PdfDrawOp *two = findText(layout, QStringLiteral("two"));
    const PdfDrawOp *three = findText(layout, QStringLiteral("three"));
    const PdfDrawOp *mid = findText(layout, QStringLiteral("mid"));
    const PdfDrawOp *five = findText(layout, QStringLiteral("$5.00"));
    const PdfDrawOp *next = findText(layout, QStringLiteral("next"));
    const PdfDrawOp *six = findText(layout, QStringLiteral("$6.00"));
    const PdfDrawOp *seven = findText(layout, QStringLiteral("$7.00"));
    for (const PdfDrawOp *op : {one, two, three, mid, five, next, six, seven})
        ASSERT_NE(op, nullptr);

    // Each cell's lines start at the row's top and follow one another.
    const double lineHeight = one->rect.height();
    EXPECT_DOUBLE_EQ(one->rect.left(), kMargin + pad);
    EXPECT_DOUBLE_EQ(two->rect.left(), kMargin + pad);
    EXPECT_NEAR(two->rect.top(), one->rect.top() + lineHeight, 1e-9);
    EXPECT_NEAR(three->rect.top(), one->rect.top() + 2 * lineHeight, 1e-9);
    EXPECT_DOUBLE_EQ(mid->rect.top(), one->rect.top());
    EXPECT_DOUBLE_EQ(five->rect.top(), one->rect.top());
    EXPECT_NEAR(mid->rect.center().x(), kMargin + 1.5 * column, 1e-9);
    EXPECT_NEAR(five->rect.right(), kMargin + 3 * column - pad, 1e-9);

    // The tallest cell sets the row's height; the next row starts below it.
    EXPECT_NEAR(next->rect.top(), one->rect.top() + 3 * lineHeight + 2 * pad, 1e-9);
    EXPECT_DOUBLE_EQ(six->rect.top(), next->rect.top());
    EXPECT_NEAR(seven->rect.top(), next->rect.top() + lineHeight, 1e-9);
    EXPECT_NEAR(seven->rect.right(), kMargin + 3 * column - pad, 1e-9);
    // Drawing order goes cell by cell, not line by line: all of "one", "two", "three" come before
    // "mid". The empty cell in the second row leaves no text operation.
    EXPECT_EQ(layout.texts(0),
              (QStringList{QStringLiteral("Name"), QStringLiteral("Fund"), QStringLiteral("Amount"),
                           QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"),
                           QStringLiteral("mid"), QStringLiteral("$5.00"), QStringLiteral("next"),
                           QStringLiteral("$6.00"), QStringLiteral("$7.00")}));
}

TEST(PdfDocumentLayout, SpaceIsDroppedAtThePageTopAndHeadingsKeepWithWhatFollows)
{
    // Fill the first page to a little above its foot.
    PdfDocument doc(kMargin);
    // This takes 660 of the 720 usable points and leaves 60. One heading line of 15 points would
    // fit there by itself, so it moves to the next page only because it is kept with what follows.
    doc.add(pdf::spacer(792 - 2 * kMargin - 60));
    doc.addKeptWithNext(pdf::text(QStringLiteral("Donation Details"), PdfTextStyle::strong(15)));
    doc.add(pdf::spacer(12));
    doc.add(pdf::table(numberedTable(3)));
    doc.add(pdf::spacer(200));
    // After the heading, the table and the 200 points of space, page two cannot hold another 500.
    // The spacer goes over to page three and is dropped at its top; had it been kept, the note
    // would start at 536 instead of 36.
    doc.add(pdf::spacer(500));
    doc.add(pdf::text(QStringLiteral("Closing note"), PdfTextStyle::plain(12)));
    const PdfLayout layout = doc.layout();

    int headingPage = -1;
    const PdfDrawOp *heading = findText(layout, QStringLiteral("Donation Details"), &headingPage);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(headingPage, 1);
    EXPECT_DOUBLE_EQ(heading->rect.top(), kMargin);

    int notePage = -1;
    const PdfDrawOp *note = findText(layout, QStringLiteral("Closing note"), &notePage);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(notePage, 2);
    EXPECT_DOUBLE_EQ(note->rect.top(), kMargin);
    EXPECT_EQ(layout.pageCount(), 3);
}

TEST(PdfDocumentLayout, RowPlacesFixedFitAndFlexCells)
{
    QImage logo(200, 100, QImage::Format_ARGB32);
    logo.fill(Qt::darkGreen);
    PdfDocument doc(kMargin);
    // The fixed cell, the two gaps and the fitted box take their width first, and the flex cell
    // receives what remains of the 540 points. That is what pushes the date box to the right
    // margin.
    doc.add(pdf::row(
        {PdfRowCell::fixed(pdf::image(logo, QSizeF(82, 82)), 82), PdfRowCell::gap(16),
         PdfRowCell::flex(pdf::text(QStringLiteral("GRACE CHURCH"), PdfTextStyle::strong(22))),
         PdfRowCell::gap(16),
         PdfRowCell::fit(pdf::box(PdfBoxStyle{std::nullopt, PdfColors::border, 1, 8, 10},
                                  {pdf::text(QStringLiteral("3/7/2025"), PdfTextStyle::strong(12))}))}));
    const PdfLayout layout = doc.layout();
    ASSERT_EQ(layout.pageCount(), 1);
    const PdfOps &ops = layout.pages[0];

    const auto image = std::find_if(ops.begin(), ops.end(),
                                    [](const PdfDrawOp &op) { return op.kind == PdfDrawOp::Kind::Image; });
    ASSERT_NE(image, ops.end());
    // 200 x 100 fits 82 x 82 as 82 x 41, centred vertically.
    EXPECT_DOUBLE_EQ(image->rect.left(), kMargin);
    EXPECT_DOUBLE_EQ(image->rect.width(), 82.0);
    EXPECT_DOUBLE_EQ(image->rect.height(), 41.0);
    // The row is 82 points high, so the 41-point image has (82 - 41) / 2 = 20.5 above it.
    EXPECT_DOUBLE_EQ(image->rect.top(), kMargin + 20.5);

    const PdfDrawOp *name = findText(layout, QStringLiteral("GRACE CHURCH"));
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->rect.left(), kMargin + 82 + 16);

    const auto box = std::find_if(ops.begin(), ops.end(),
                                  [](const PdfDrawOp &op) { return op.kind == PdfDrawOp::Kind::Rect; });
    ASSERT_NE(box, ops.end());
    // A border is stroked along the middle of its line, so the rectangle lies half of the 1-point
    // border inside the box's outer edge at 576.
    EXPECT_NEAR(box->rect.right(), 612.0 - kMargin - 0.5, 0.01);
    const PdfDrawOp *date = findText(layout, QStringLiteral("3/7/2025"));
    ASSERT_NE(date, nullptr);
    // Subtracting 0.5 returns from the stroked rectangle to the outer edge; from there the text
    // begins after the padding of 10.
    EXPECT_NEAR(date->rect.left(), box->rect.left() - 0.5 + 10, 0.01);
    EXPECT_NEAR(date->rect.top(), kMargin + 10, 0.01);
    EXPECT_EQ(box->radius, 8.0);
}

TEST(PdfDocumentLayout, StretchedBoxesInARowShareTheirHeightAndFixedBoxesAlign)
{
    const PdfBoxStyle filled{PdfColors::boxBackground, std::nullopt, 1, 8, 12};
    PdfDocument doc(kMargin);
    // The two flex cells share 540 - 12 = 528 points, 264 each. The left box holds one line and
    // the right one two, so equal heights can only come from stretching.
    doc.add(pdf::row(
        {PdfRowCell::flex(pdf::box(filled, {pdf::text(QStringLiteral("Total"), PdfTextStyle::plain(10))}))
             .stretched(),
         PdfRowCell::gap(12),
         PdfRowCell::flex(pdf::box(filled, {pdf::text(QStringLiteral("Label"), PdfTextStyle::plain(10)),
                                            pdf::text(QStringLiteral("$5.00"), PdfTextStyle::strong(15))}))
             .stretched()}));
    doc.add(
        pdf::box(filled, {pdf::text(QStringLiteral("Net"), PdfTextStyle::plain(12))}, 280, PdfAlign::Right));
    const PdfLayout layout = doc.layout();

    std::vector<QRectF> rects;
    for (const PdfDrawOp &op : layout.pages[0])
        if (op.kind == PdfDrawOp::Kind::Rect)
            rects.push_back(op.rect);
    // Boxes are drawn in the order they were added: the two in the row first, then the box that
    // stands alone.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_DOUBLE_EQ(rects[0].height(), rects[1].height());
    EXPECT_DOUBLE_EQ(rects[0].width(), rects[1].width());
    EXPECT_DOUBLE_EQ(rects[1].left() - rects[0].right(), 12.0);
    EXPECT_DOUBLE_EQ(rects[2].width(), 280.0);
    // With a width of 280 and right alignment, the box runs from 296 to 576.
    EXPECT_DOUBLE_EQ(rects[2].right(), 612.0 - kMargin);
    // Blocks follow each other without any space of their own; a gap has to be added as a spacer.
    EXPECT_DOUBLE_EQ(rects[2].top(), rects[0].bottom());
}

TEST(PdfDocumentRender, PopplerReadsPagesTextAndPageSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdfDocument doc(kMargin);
    doc.setTitle(QStringLiteral("Financial Report 2025"));
    // The dot, the dashes, the curly quotes and the warning sign lie outside ASCII. They must be
    // readable as text in the file, not merely be drawn.
    doc.add(pdf::text(QStringLiteral("Grace · Special Offering — “quoted” ⚠"), PdfTextStyle::strong(22)));
    doc.add(pdf::table(numberedTable(60)));
    doc.setFooter(pageFooter());
    // Fixes the layout's own page count first, so a different number from poppler below points to
    // the rendering.
    ASSERT_EQ(doc.layout().pageCount(), 3);
    const QByteArray bytes = doc.toPdf();
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const test::ProcessOutput info = test::pdfInfo(path);
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // Poppler reports damaged structures on the error stream and may still exit with 0, so the
    // exit code alone does not prove a well-formed file.
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();
    EXPECT_EQ(test::pdfPageCount(info.out), 3);
    EXPECT_TRUE(info.out.contains(QLatin1String("612 x 792 pts (letter)"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QLatin1String("Financial Report 2025")));

    const test::ProcessOutput text = test::pdfToText(path);
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
    // pdftotext closes each page with a form feed, so the split can leave an empty piece after the
    // last page. That is why the count is only checked from below.
    const QStringList pages = text.out.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Grace · Special Offering — “quoted” ⚠")));
    EXPECT_TRUE(pages[1].contains(QLatin1String("Page 2 of 3")));
    // The layout mode fills the space between columns with a varying number of blanks, hence the
    // pattern. A single match shows that the header is not repeated on later pages.
    EXPECT_EQ(text.out.count(QRegularExpression(QStringLiteral("Donor +Fund +Amount"))), 1);
    // The trailing blank keeps "Donor 1 " from matching "Donor 10" and those after it.
    EXPECT_LT(pages[0].indexOf(QLatin1String("Donor 0 ")), pages[0].indexOf(QLatin1String("Donor 1 ")));
}

TEST(PdfDocumentRender, TableGridIsPaintedAlongEveryLaidOutEdgeAndNowhereElse)
{
    // Two tables with a gap between them: the painter joins the edges of a
    // table's rows into long lines, but never across the gap.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdfDocument doc(kMargin);
    doc.add(pdf::table(numberedTable(4, QStringLiteral("\nwrapped"))));
    doc.add(pdf::spacer(60));
    doc.add(pdf::table(numberedTable(3)));
    const PdfLayout layout = doc.layout();
    ASSERT_EQ(layout.pageCount(), 1);
    const QString path = dir.filePath(QStringLiteral("grid.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(doc.toPdf());
    file.close();

    // Two pixels per point: thin lines still show, and converting a position is a plain doubling.
    constexpr int dpi = 144;
    const QImage page = test::pdfPageImage(path, 1, dpi);
    ASSERT_FALSE(page.isNull());
    // The darkest grey within a pixel of a point given in points.
    const auto darkest = [&page](QPointF point) {
        // A line can land on a neighbouring pixel after rounding, so a block of 3 by 3 pixels
        // around the point is searched. The points asked for must lie inside the page by at least
        // a pixel.
        const QPoint center = (point * (dpi / 72.0)).toPoint();
        int result = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                result = std::min(result, qGray(page.pixel(center + QPoint(dx, dy))));
        return result;
    };

    std::vector<QLineF> edges;
    for (const PdfDrawOp &op : layout.pages[0])
        if (op.kind == PdfDrawOp::Kind::Lines)
            edges.insert(edges.end(), op.lines.begin(), op.lines.end());
    // The first table has a header and four rows, the second a header and three, which makes 5 + 4
    // = 9 rows with 6 edges each, 54 in all.
    ASSERT_EQ(edges.size(), size_t(9 * 6)); // nine rows: top, bottom and four column edges
    // Five points along each edge are sampled, away from its ends, where a crossing line could
    // hide a missing piece. White is 255, so anything under 240 counts as painted.
    for (const QLineF &edge : edges)
        for (double t : {0.05, 0.25, 0.5, 0.75, 0.95})
            EXPECT_LT(darkest(edge.pointAt(t)), 240)
                << "gap in the grid at " << edge.pointAt(t).x() << "," << edge.pointAt(t).y();

    // The widest space between neighbouring horizontal edges is the gap.
    std::vector<double> rowEdges;
    // Neighbouring rows each bring their own edge at the height they share, so the sorted list
    // holds values that are equal or nearly so; these give no space and do not disturb the search.
    for (const QLineF &edge : edges)
        if (edge.y1() == edge.y2())
            rowEdges.push_back(edge.y1());
    std::sort(rowEdges.begin(), rowEdges.end());
    double firstBottom = 0.0;
    double secondTop = 0.0;
    for (size_t i = 1; i < rowEdges.size(); ++i)
        if (rowEdges[i] - rowEdges[i - 1] > secondTop - firstBottom) {
            firstBottom = rowEdges[i - 1];
            secondTop = rowEdges[i];
        }
    // Confirms that the space found is the 60-point spacer and not a tall row, before its middle
    // is used for sampling.
    ASSERT_NEAR(secondTop - firstBottom, 60.0, 0.01);
    const double gapMiddle = (firstBottom + secondTop) / 2.0;
    for (const QLineF &edge : edges) {
        // Only vertical edges could be wrongly joined from one table to the other. The middle lies
        // 30 points from both tables, so the pixel block around it must be pure white.
        if (edge.x1() == edge.x2()) {
            EXPECT_EQ(darkest(QPointF(edge.x1(), gapMiddle)), 255)
                << "grid drawn across the gap at x " << edge.x1();
        }
    }
}

} // namespace
} // namespace qf
