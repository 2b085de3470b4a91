// Statement PDFs read back with poppler: the letterhead and donor block, the
// totals, the detailed table over several pages with "Page i of N", the fund
// line, and the run of many statements with a failing write.
#include "documents/engine/external_readers.h"
#include "documents/reports/report_fixture.h"
#include "documents/statements/statement_batch.h"
#include "documents/statements/statement_pdf_service.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace qf {
namespace {

// Writes statement PDFs into a folder of the test and checks the text, page count and file names
// that come out. annLee() makes a request with predictable gifts, resources() supplies the
// settings and categories, and text() turns the finished PDF back into text for searching. Later
// tests take the logo scaling on its own and then a whole run, with one donor left out, one write
// failing, and a cancel that comes before the start.
Category category(RowId id, const QString &name, bool active = true)
{
    Category row;
    row.id = id;
    row.name = name;
    row.active = active;
    return row;
}

using test::donation;

class StatementPdf : public test::ReportTest
{
protected:
    QString folder() const { return m_dirs.root() + QStringLiteral("/out"); }

    void SetUp() override { QDir().mkpath(folder()); }

    // The settings must be written before load() reads them. One category is inactive on purpose,
    // as the detailed test expects its name in print all the same.
    static StatementResources resources()
    {
        writeSettings({{QStringLiteral("organizationName"), QStringLiteral("Grace Church")},
                       {QStringLiteral("address"), QStringLiteral("12 Main St")},
                       {QStringLiteral("city"), QStringLiteral("Springfield")},
                       {QStringLiteral("taxId"), QStringLiteral("12-3456789")}});
        return StatementResources::load(
            {category(1, QStringLiteral("Tithe")), category(2, QStringLiteral("Old Building Drive"), false)});
    }

    // Even gifts get category 1 and odd ones category 2, so 70 gifts split 35 and 35. Dates count
    // back from 28 December, with months 12 to 1 and days 28 to 2, which are valid in every month.
    // The donor has no address, which the summary of the batch test counts on, and id 42 gives the
    // statement number STMT-2025-000042.
    static StatementRequest annLee(int gifts, bool detailed)
    {
        StatementRequest request;
        request.donor.id = 42;
        request.donor.firstName = QStringLiteral("Ann");
        request.donor.lastName = QStringLiteral("Lee");
        request.donor.familyName = QStringLiteral("  Lee Household ");
        request.donor.envelopeNumber = QStringLiteral("12");
        request.year = 2025;
        request.detailed = detailed;
        for (int i = 0; i < gifts; ++i) {
            DonationWithDonor row =
                donation(42, QStringLiteral("Ann"), QStringLiteral("Lee"), 10.10,
                         i % 2 ? std::optional<RowId>(2) : std::optional<RowId>(1), QStringLiteral("General"),
                         QStringLiteral("Check"), test::localNoon(2025, 12 - i % 12, 28 - i % 27));
            row.donor = request.donor;
            request.donations << row;
        }
        return request;
    }

    // A failed read is noted with EXPECT because ASSERT cannot be used in a function that returns
    // a value. The test goes on with whatever text came back.
    QString text(const QString &path)
    {
        const test::ProcessOutput out = test::pdfToText(path);
        EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
        return out.out;
    }
};

TEST_F(StatementPdf, SummaryHasTheLetterheadDonorBlockAndTotalButNoTable)
{
    const StatementRequest request = annLee(3, false);
    const QString path = StatementPdfService::writeStatement(request, resources(), folder());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Ann_Lee_Contribution_Statement_2025_Summary.pdf"));
    const QString pdf = text(path);
    // The organization's name is looked for twice: in capitals as the letterhead prints it, and as
    // typed in the settings. The total is three gifts of 10.10.
    for (const char *expected :
         {"GRACE CHURCH", "12 Main St", "Tax ID / EIN: 12-3456789", "Annual Contribution Statement",
          "STMT-2025-000042", "Family / Household", "Lee Household", "Envelope Number", "#12",
          "Total Contributions", "$30.30", "Number of Donations", "Dear Ann Lee,",
          "Thank you for your generous contributions during the year 2025.",
          "No goods or services were provided", "Please retain this statement for your records.",
          "Grace Church", "Page 1 of 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(pdf.contains(QStringLiteral("Contribution Details")));
    // The request names no fund, so the line has to be absent altogether, not printed empty.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Fund:")));
}

TEST_F(StatementPdf, DetailedTableRunsOverPagesWithEveryGiftAndPageNumbers)
{
    const StatementRequest request = annLee(70, true);
    const QString path = StatementPdfService::writeStatement(request, resources(), folder());
    EXPECT_TRUE(path.endsWith(QStringLiteral("_Detailed.pdf")));
    const int pages = test::pdfPageCount(test::pdfInfo(path).out);
    // Three pages at least, so that there is a middle page which is neither the first nor the
    // last.
    ASSERT_GE(pages, 3);
    const QString pdf = text(path);
    // pdftotext ends each page with a form feed, and skipping empty parts drops the piece after
    // the last one. Below, value() gives an empty string if a page is missing, so the check fails
    // instead of reading out of range.
    const QStringList pageTexts = pdf.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(pageTexts.value(p - 1).contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << p;
    EXPECT_TRUE(pdf.contains(QStringLiteral("Contribution Details")));
    // Counts the payment method once per gift, so a row lost or repeated at a page break changes
    // the number.
    EXPECT_EQ(pdf.count(QStringLiteral("Check")), 70);
    // Inactive categories are still named.
    EXPECT_EQ(pdf.count(QStringLiteral("Old Building Drive")), 35);
    // 70 × 10.10, added in cents.
    EXPECT_TRUE(pdf.contains(QStringLiteral("$707.00")));
    EXPECT_TRUE(pageTexts.last().contains(QStringLiteral("Please retain this statement")));
}

TEST_F(StatementPdf, FundStatementSaysItsFundAndKeepsItsOwnFile)
{
    StatementRequest request = annLee(2, false);
    // The fund goes into the file name between the year and the kind, so this statement cannot
    // overwrite the donor's general one for the same year.
    request.fund = QStringLiteral("Missions Fund");
    const QString path = StatementPdfService::writeStatement(request, resources(), folder());
    EXPECT_EQ(QFileInfo(path).fileName(),
              QStringLiteral("Ann_Lee_Contribution_Statement_2025_Missions_Fund_Summary.pdf"));
    EXPECT_TRUE(text(path).contains(QStringLiteral("Fund: Missions Fund")));
}

TEST_F(StatementPdf, MissingSettingsGiveTheDefaults)
{
    const StatementRequest request = annLee(1, false);
    // No settings are written in this test, so load() has only its defaults. Without a tax id its
    // whole line is left out, label included, while the sentence on goods or services still
    // prints.
    const QString path = StatementPdfService::writeStatement(request, StatementResources::load({}), folder());
    const QString pdf = text(path);
    EXPECT_TRUE(pdf.contains(QStringLiteral("QUILLMOOR FINANCE")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Tax ID")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("No goods or services were provided")));
}

TEST_F(StatementPdf, LargeLogoIsScaledToItsPrintedSize)
{
    QImage photo(3000, 1500, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QImage printed = StatementPdfService::printedLogo(photo);
    // Both sides shrink by the same factor: 342 / 3000 is 0.114, and 1500 times that is 171. An
    // image that already fits, like the one below, is not enlarged.
    EXPECT_EQ(printed.size(), QSize(342, 171));
    QImage small(100, 80, QImage::Format_RGB32);
    EXPECT_EQ(StatementPdfService::printedLogo(small).size(), QSize(100, 80));

    // Decoding from the file's bytes must end at the same size as scaling a loaded image, for both
    // formats. Bytes that are no image give a null image and not an error.
    for (const char *format : {"JPG", "PNG"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, format));
        EXPECT_EQ(StatementPdfService::decodePrintedLogo(bytes).size(), QSize(342, 171)) << format;
    }
    EXPECT_TRUE(StatementPdfService::decodePrintedLogo("not an image").isNull());
}

TEST_F(StatementPdf, BatchSkipsDonorsWithoutStatementsAndReportsAFailedWriteButWritesTheRest)
{
    const StatementResources shared = resources();
    QList<StatementRequest> requests;
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                            QStringLiteral("Dee")};
    // Ann gets a detailed statement and the others summaries; Dee, the last, receives none. The
    // family name stays the same for all four, so only the first name tells the files apart.
    for (int i = 0; i < names.size(); ++i) {
        StatementRequest request = annLee(1, i == 0);
        request.donor.id = i + 1;
        request.donor.firstName = names[i];
        request.donor.receiveStatements = i != 3;
        requests << request;
    }
    // Something already stands where Bob's statement goes, so his write fails.
    ASSERT_TRUE(QDir(folder()).mkpath(StatementPdfService::fileName(requests[1])));

    StatementBatchProgress progress;
    const StatementBatchOutcome outcome = StatementBatch::run(requests, shared, folder(), progress);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(outcome.skipped, 1);
    // Stops the test here if the list is empty, because first() may not be called on an empty
    // list.
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_EQ(outcome.failures.first().donorName, QStringLiteral("Bob Lee"));
    EXPECT_FALSE(outcome.failures.first().error.isEmpty());
    EXPECT_FALSE(outcome.cancelled);
    // The total leaves out the skipped donor, and the failed write still counts as done: Ann, Bob
    // and Cy make three.
    EXPECT_EQ(progress.total(), 3);
    EXPECT_EQ(progress.done(), 3);
    EXPECT_TRUE(
        QFileInfo::exists(folder() + QStringLiteral("/Ann_Lee_Contribution_Statement_2025_Detailed.pdf")));
    EXPECT_TRUE(
        QFileInfo::exists(folder() + QStringLiteral("/Cy_Lee_Contribution_Statement_2025_Summary.pdf")));
    EXPECT_FALSE(
        QFileInfo::exists(folder() + QStringLiteral("/Dee_Lee_Contribution_Statement_2025_Summary.pdf")));
    // None of the four donors has an address, yet the summary says two: only the statements really
    // written are counted, not Bob's failed one or Dee's.
    EXPECT_EQ(
        StatementBatch::summary(outcome),
        QStringLiteral("Wrote 2 statements. Skipped 1 donor that does not receive statements. 1 statement "
                       "could not be written. 2 statements have no mailing address."));
}

TEST_F(StatementPdf, CancelledBatchStopsBeforeTheNextStatement)
{
    StatementBatchProgress progress;
    // Cancel is asked for before run() starts, so the run must respect a request already standing
    // in the progress object and not clear it.
    progress.requestCancel();
    const StatementBatchOutcome outcome =
        StatementBatch::run({annLee(1, false)}, StatementResources::load({}), folder(), progress);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_TRUE(QDir(folder()).isEmpty());
    EXPECT_EQ(StatementBatch::progressText(132, 1480), QStringLiteral("Writing statement 132 of 1,480…"));
}

} // namespace
} // namespace qf
