// Statements and receipts ready for the post, read back with poppler: the
// addresses inside a #10 double window envelope's windows (pdftotext -bbox),
// the block left out without an address or when switched off, household
// statements, and the acknowledgment a single gift of $250 or more needs.
#include "documents/engine/external_readers.h"
#include "documents/letterhead/envelope_letterhead.h"
#include "documents/receipts/receipt_pdf_service.h"
#include "documents/reports/report_fixture.h"
#include "documents/statements/statement_batch.h"
#include "documents/statements/statement_pdf_service.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace qf {
namespace {

// Writes statements, receipts and whole batches into the test's folder and checks the finished
// files: plain text for the wording, word boxes for the position, page counts for the print file.
// The church's settings are written before the resources are loaded, and a test that changes a
// setting loads them again. Word boxes are compared with the envelope_windows rectangles in the
// same points from the top left. Most tests start from the annLee request and alter its donor or
// gifts.
struct Word {
    QString text;
    QRectF box; // points from the page's top-left corner
};

// Every word of the first page with its box, as pdftotext -bbox sees it.
QList<Word> firstPageWords(const QString &path)
{
    // Both page limits are 1, and the final "-" sends the result to standard output, where it is
    // captured.
    const test::ProcessOutput out = test::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
    // Captures 1 to 4 are the box's left, top, right and bottom, and capture 5 is the word. The
    // pattern is static so that it is compiled once.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> words;
    for (auto it = word.globalMatch(out.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// Counts a word only if its whole box lies in the area; one cut by the edge is left out. The words
// are joined by single spaces in pdftotext's order, so an address of several lines compares as one
// string.
QString wordsInside(const QList<Word> &words, const QRectF &area)
{
    QStringList inside;
    for (const Word &w : words)
        if (area.contains(w.box))
            inside << w.text;
    return inside.join(QLatin1Char(' '));
}

// Also counts words that only partly overlap the area. Set against wordsInside, it reveals text
// that is cut off by a window's edge or that strays into it.
QString wordsTouching(const QList<Word> &words, const QRectF &area)
{
    QStringList touching;
    for (const Word &w : words)
        if (area.intersects(w.box))
            touching << w.text;
    return touching.join(QLatin1Char(' '));
}

// The donor starts without an address, so that a test can choose whether giveAddress adds one.
Donor person(RowId id, const QString &first, const QString &last)
{
    Donor donor;
    donor.id = id;
    donor.firstName = first;
    donor.lastName = last;
    donor.familyName = last;
    donor.envelopeNumber = QStringLiteral("12");
    return donor;
}

void giveAddress(Donor &donor)
{
    donor.address = QStringLiteral("45 Oak Lane");
    donor.city = QStringLiteral("Springfield");
    donor.state = QStringLiteral("IL");
    donor.zipCode = QStringLiteral("62704");
}

// The gift is dated the 3rd of the given month of 2025, so month must be 1 to 12. The row's donor
// is a full copy, address included, as it stands at the time of the call.
DonationWithDonor gift(const Donor &donor, double amount, int month)
{
    DonationWithDonor row =
        test::donation(donor.id, donor.firstName, donor.lastName, amount, std::nullopt,
                       QStringLiteral("General"), QStringLiteral("Check"), test::localNoon(2025, month, 3));
    row.donor = donor;
    return row;
}

class YearEndMailing : public test::ReportTest
{
protected:
    QString folder() const { return m_dirs.root() + QStringLiteral("/out"); }
    void SetUp() override { QDir().mkpath(folder()); }

    static void church(const QString &mailingSwitch = {})
    {
        QList<std::pair<QString, QString>> values{
            {QStringLiteral("organizationName"), QStringLiteral("Grace Church")},
            {QStringLiteral("address"), QStringLiteral("12 Main St")},
            {QStringLiteral("city"), QStringLiteral("Springfield")},
            {QStringLiteral("state"), QStringLiteral("IL")},
            {QStringLiteral("zipCode"), QStringLiteral("62701")},
            {QStringLiteral("country"), QStringLiteral("United States")},
            {QStringLiteral("taxId"), QStringLiteral("12-3456789")}};
        // With an empty argument the setting is not written at all, which is how the tests cover
        // an absent switch.
        if (!mailingSwitch.isEmpty())
            values.append({QStringLiteral("printMailingAddress"), mailingSwitch});
        writeSettings(values);
    }

    static StatementRequest annLee(bool withAddress)
    {
        StatementRequest request;
        request.donor = person(42, QStringLiteral("Ann"), QStringLiteral("Lee"));
        if (withAddress)
            giveAddress(request.donor);
        request.year = 2025;
        // The gifts total $100.00 and are deliberately given out of date order, March before
        // January.
        request.donations << gift(request.donor, 40, 3) << gift(request.donor, 60, 1);
        return request;
    }

    QString text(const QString &path)
    {
        const test::ProcessOutput out = test::pdfToText(path);
        // EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
        // value; the text is returned even after a failure.
        EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
        return out.out;
    }
};

TEST_F(YearEndMailing, StatementAndReceiptAddressesShowThroughTheEnvelopeWindows)
{
    church();
    const StatementRequest request = annLee(true);
    // The receipt is for a copy of the $40 gift with an id of its own; the request's row is left
    // alone.
    Donation donation = request.donations.first().donation;
    donation.id = 5;
    const QString statement =
        StatementPdfService::writeStatement(request, StatementResources::load({}), folder());
    const QString receipt =
        ReceiptPdfService::writeReceipt(donation, request.donor, ReceiptResources::load({}), folder());
    for (const QString &path : {statement, receipt}) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        const QList<Word> words = firstPageWords(path);
        ASSERT_FALSE(words.isEmpty());
        // Inside each window, kept clear of its edges by the page's play in the envelope.
        const double play = envelope_windows::kInset / 2;
        // adjusted adds to each edge's coordinate, so the left and top move inwards by +play and
        // the right and bottom by -play.
        const QRectF returnArea = envelope_windows::kReturn.adjusted(play, play, -play, -play);
        const QRectF recipientArea = envelope_windows::kRecipient.adjusted(play, play, -play, -play);
        // The name is expected in capitals although the setting is in mixed case, and the country,
        // United States, is expected not to appear.
        EXPECT_EQ(wordsInside(words, returnArea),
                  QStringLiteral("GRACE CHURCH 12 Main St Springfield, IL 62701"));
        EXPECT_EQ(wordsInside(words, recipientArea),
                  QStringLiteral("Ann Lee 45 Oak Lane Springfield, IL 62704"));
        // Nothing else shows through either window.
        EXPECT_EQ(wordsTouching(words, envelope_windows::kReturn), wordsInside(words, returnArea));
        EXPECT_EQ(wordsTouching(words, envelope_windows::kRecipient), wordsInside(words, recipientArea));
        // The whole address sits in the top third, above the first fold.
        const auto zip = std::find_if(words.cbegin(), words.cend(),
                                      [](const Word &w) { return w.text == QLatin1String("62704"); });
        // Must come before the next line, which dereferences the iterator.
        ASSERT_NE(zip, words.cend());
        // The ZIP is the last word of the address, and y grows downwards, so its bottom edge is
        // the address's lowest point. The limit is 792 / 3 = 264 points.
        EXPECT_LT(zip->box.bottom(), 792.0 / 3);
    }
    const QString pdf = text(statement);
    // $100.00 is 40 + 60, and the statement number is the year followed by the donor id padded to
    // six digits, 42 becoming 000042.
    for (const char *expected : {"Annual Contribution Statement", "STMT-2025-000042",
                                 "Tax ID / EIN: 12-3456789", "Dear Ann Lee,", "$100.00", "Page 1 of 1"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
}

// The longest addresses a church meets still show whole through the windows.
TEST_F(YearEndMailing, LongAddressesAreSetSmallerToStayInsideTheirWindows)
{
    // The street holds a line break and the country is Canada, which is printed, so the return
    // block has more lines than in the test above.
    writeSettings(
        {{QStringLiteral("organizationName"), QStringLiteral("Grace Community Church of Springfield")},
         {QStringLiteral("address"),
          QStringLiteral("Fellowship Hall, Rear Entrance\n1200 North Main Street")},
         {QStringLiteral("city"), QStringLiteral("Springfield")},
         {QStringLiteral("state"), QStringLiteral("ON")},
         {QStringLiteral("zipCode"), QStringLiteral("K1A 0B1")},
         {QStringLiteral("country"), QStringLiteral("Canada")}});
    StatementRequest request = annLee(true);
    request.donor.firstName = QStringLiteral("Maximiliana");
    request.donor.lastName = QStringLiteral("Oyelaran-Whitfield");
    request.donor.address = QStringLiteral("Apartment 1205, The Riverside Residences, Tower B\n"
                                           "1500 North Lakeshore Drive Extension");
    const QString statement =
        StatementPdfService::writeStatement(request, StatementResources::load({}), folder());
    const QList<Word> words = firstPageWords(statement);
    const double play = envelope_windows::kInset / 2;
    // Each window is paired with the last word of its block. Finding that word at the end shows
    // that the bottom line was not pushed out of the window.
    for (const auto &[window, last] :
         {std::pair{envelope_windows::kReturn, "Canada"}, std::pair{envelope_windows::kRecipient, "62704"}}) {
        SCOPED_TRACE(last);
        const QString inside = wordsInside(words, window.adjusted(play, play, -play, -play));
        EXPECT_TRUE(inside.endsWith(QLatin1String(last))) << inside.toStdString();
        // Equal only if no word lies in the margin or is cut by the window's edge.
        EXPECT_EQ(wordsTouching(words, window), inside);
    }
    EXPECT_TRUE(wordsInside(words, envelope_windows::kRecipient).startsWith(QLatin1String("Maximiliana")));
    EXPECT_TRUE(wordsInside(words, envelope_windows::kReturn).contains(QLatin1String("Fellowship")));
}

TEST_F(YearEndMailing, NoBlockWithoutAMailableAddressOrWhenSwitchedOff)
{
    // The block field is the expected answer twice over: from hasAddressBlock, and from the
    // street's presence in the written PDF. The two must agree.
    struct Case {
        const char *label;
        QString mailingSwitch;
        bool address;
        bool block;
    };
    const Case cases[] = {{"address, switch absent", {}, true, true},
                          {"address, switched off", QStringLiteral("false"), true, false},
                          {"no address", {}, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        church(c.mailingSwitch);
        const StatementResources resources = StatementResources::load({});
        const StatementRequest request = annLee(c.address);
        EXPECT_EQ(StatementPdfService::hasAddressBlock(request, resources), c.block);
        const QString pdf = text(StatementPdfService::writeStatement(request, resources, folder()));
        EXPECT_EQ(pdf.contains(QStringLiteral("45 Oak Lane")), c.block);
        // Without the block the letterhead is the usual one.
        EXPECT_TRUE(pdf.contains(QStringLiteral("GRACE CHURCH")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("Dear Ann Lee,")));
    }
    // A street without a place, or a city without its state or ZIP, cannot carry mail.
    Donor donor = person(1, QStringLiteral("Ann"), QStringLiteral("Lee"));
    giveAddress(donor);
    // A blank ZIP counts as missing, but the state is still there, and city and state together are
    // enough.
    donor.zipCode = QStringLiteral(" ");
    EXPECT_TRUE(MailingAddress::of(donor, QStringLiteral("Ann Lee")).has_value());
    // Now both state and ZIP are missing, which leaves the city alone.
    donor.state.reset();
    EXPECT_FALSE(MailingAddress::of(donor, QStringLiteral("Ann Lee")).has_value());
    // The ZIP is put back so that the blank street is the sole reason for the refusal.
    donor.zipCode = QStringLiteral("62704");
    donor.address = QStringLiteral("  ");
    EXPECT_FALSE(MailingAddress::of(donor, QStringLiteral("Ann Lee")).has_value());
}

TEST_F(YearEndMailing, BatchCountsStatementsWithoutAnAddress)
{
    church();
    QList<StatementRequest> requests;
    for (int i = 0; i < 4; ++i) {
        // Only Ann gets an address. Bob and Cy are written without one and Dee is skipped, which
        // gives 3 written and 2 without an address.
        StatementRequest request = annLee(i == 0);
        request.donor.id = i + 1;
        request.donor.firstName = QStringList{"Ann", "Bob", "Cy", "Dee"}[i];
        request.donor.receiveStatements = i != 3; // skipped, so not counted as missing
        requests << request;
    }
    StatementBatchProgress progress;
    const StatementBatchOutcome outcome =
        StatementBatch::run(requests, StatementResources::load({}), folder(), progress);
    EXPECT_EQ(outcome.written, 3);
    EXPECT_EQ(outcome.withoutAddress, 2);
    // Covers both the singular ("1 donor that does not") and the plural ("2 statements have")
    // wording.
    EXPECT_EQ(StatementBatch::summary(outcome),
              QStringLiteral("Wrote 3 statements. Skipped 1 donor that does not receive statements. 2 "
                             "statements have no mailing address."));

    // The resources are loaded afresh below, so that this run sees the switch turned off.
    church(QStringLiteral("false"));
    const StatementBatchOutcome off =
        StatementBatch::run(requests, StatementResources::load({}), folder(), progress);
    EXPECT_EQ(off.withoutAddress, 0); // no block asked for, none missing
}

TEST_F(YearEndMailing, HouseholdStatementNamesBothGiversAndUsesTheFirstAddress)
{
    church();
    Donor john = person(7, QStringLiteral("John"), QStringLiteral("Smith"));
    Donor mary = person(9, QStringLiteral("Mary"), QStringLiteral("Smith"));
    giveAddress(mary); // John has none: the household's is Mary's
    StatementRequest request;
    // John is the request's own donor, so the statement number ends in his id, 000007, although
    // the address comes from Mary.
    request.donor = john;
    request.household = {john, mary};
    request.year = 2025;
    request.detailed = true;
    // Mary's gift comes first although John leads the heading; the two add up to the $350.00
    // looked for below.
    request.donations << gift(mary, 300, 6) << gift(john, 50, 2);
    EXPECT_EQ(request.heading(), QStringLiteral("John and Mary Smith"));
    const QString path = StatementPdfService::writeStatement(request, StatementResources::load({}), folder());
    // The file name is built from the household heading, with underscores for its spaces.
    EXPECT_EQ(QFileInfo(path).fileName(),
              QStringLiteral("John_and_Mary_Smith_Contribution_Statement_2025_Detailed.pdf"));
    EXPECT_EQ(wordsInside(firstPageWords(path), envelope_windows::kRecipient),
              QStringLiteral("John and Mary Smith 45 Oak Lane Springfield, IL 62704"));
    const QString pdf = text(path);
    for (const char *expected : {"Donors", "Dear John and Mary Smith,", "your household's donor profiles",
                                 "Given By", "Mary Smith", "John Smith", "$350.00", "STMT-2025-000007"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;

    // Three members, a repeated first name named once; no family name falls back to the last name.
    Donor cy = person(11, QStringLiteral("Cy"), QStringLiteral("Smith"));
    Donor again = person(12, QStringLiteral("John"), QStringLiteral("Smith"));
    // The shared family name is printed once, at the end, with commas between the first names and
    // "and" before the last.
    EXPECT_EQ(StatementRequest::householdHeading({john, mary, cy}),
              QStringLiteral("John, Mary and Cy Smith"));
    john.familyName.reset();
    EXPECT_EQ(StatementRequest::householdHeading({john, again}), QStringLiteral("John Smith"));
}

TEST_F(YearEndMailing, GiftOf250OrMoreIsAcknowledgedWithTheGoodsOrServicesLine)
{
    church();
    Donor donor = person(9, QStringLiteral("Ann"), QStringLiteral("Lee"));
    struct Case {
        double amount;
        bool deductible;
        bool acknowledged;
        bool goodsLine;
    };
    // 250.00 is the limit itself and is acknowledged; 249.99, one cent less, is not, but keeps the
    // goods line. The gift of 300.00 is over the limit but not deductible, so it gets neither.
    const Case cases[] = {
        {250.00, true, true, true}, {249.99, true, false, true}, {300.00, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        Donation donation;
        donation.id = 77;
        donation.amount = c.amount;
        donation.method = QStringLiteral("Check");
        donation.taxDeductible = c.deductible;
        donation.donationDate = test::localNoon(2025, 3, 5);
        // simplified turns line breaks and runs of spaces into single spaces, so a sentence that
        // wraps on the page can still be matched whole.
        const QString pdf =
            text(ReceiptPdfService::writeReceipt(donation, donor, ReceiptResources::load({}), folder()))
                .simplified();
        // The amount is formatted with two decimals, 250 becoming 250.00, and the date has no
        // leading zeros.
        EXPECT_EQ(pdf.contains(QStringLiteral("Grace Church received this gift of $%1 on 3/5/2025.")
                                   .arg(c.amount, 0, 'f', 2)),
                  c.acknowledged);
        EXPECT_EQ(pdf.contains(QStringLiteral("No goods or services were provided in exchange for these "
                                              "contributions, other than intangible religious benefits")),
                  c.goodsLine);
    }
    // The church's own disclaimer is the one printed; a footer that already says it is not repeated.
    writeSettings({{QStringLiteral("organizationName"), QStringLiteral("Grace Church")},
                   {QStringLiteral("statementDisclaimer"), QStringLiteral("You received a mug worth $5.")}});
    ReceiptResources resources = ReceiptResources::load({});
    EXPECT_EQ(ReceiptPdfService::goodsOrServicesText(resources),
              QStringLiteral("You received a mug worth $5."));
    // The footer's wording differs from the standard sentence and still counts, and the result is
    // empty even though the church's disclaimer is set.
    resources.footer = QStringLiteral("Thank you. No goods or services were given for this gift.");
    EXPECT_TRUE(ReceiptPdfService::goodsOrServicesText(resources).isEmpty());
}

TEST_F(YearEndMailing, NameTheFileSystemRefusesFallsBackToTheDonorId)
{
    church();
    StatementRequest request = annLee(false);
    request.donor.firstName = QStringLiteral("明");
    request.donor.lastName = QStringLiteral("李");
    // Something stands where the name in letters would go, as a file system refusing it would.
    ASSERT_TRUE(QDir(folder()).mkpath(StatementPdfService::fileName(request)));
    const QString path = StatementPdfService::writeStatement(request, StatementResources::load({}), folder());
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Donor_42_Contribution_Statement_2025_Summary.pdf"));
    // Tells a written file from a directory like the one made above.
    EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(YearEndMailing, PrintFileStartsEveryStatementOnAnOddPage)
{
    church();
    // One page, three pages (a long detailed table), one page: 1 + blank, 3 + blank, 1.
    QList<StatementRequest> requests;
    for (int i = 0; i < 3; ++i) {
        StatementRequest request = annLee(true);
        request.donor.id = i + 1;
        request.donor.firstName = QStringList{"Ann", "Bob", "Cy"}[i];
        // Only Bob's statement is detailed. With the 26 gifts added below to annLee's two, it
        // lists 28.
        request.detailed = i == 1;
        if (i == 1)
            for (int g = 0; g < 26; ++g)
                request.donations << gift(request.donor, 5, 1 + g % 12);
        requests << request;
    }
    StatementBatchProgress progress;
    const StatementBatchOutcome outcome =
        StatementBatch::run(requests, StatementResources::load({}), folder(), progress, {true});
    ASSERT_EQ(outcome.combinedFile, QStringLiteral("Contribution_Statements_2025.pdf"));
    const QString path = folder() + QLatin1Char('/') + outcome.combinedFile;
    const int bobPages = test::pdfPageCount(
        test::pdfInfo(folder() + QStringLiteral("/Bob_Lee_Contribution_Statement_2025_Detailed.pdf")).out);
    // The page sums below hold only if Bob's statement takes three pages, so the test stops here
    // if the layout changes that.
    ASSERT_EQ(bobPages, 3);
    // Ann, blank, Bob's three, blank, Cy: 7 pages, with no blank after the last statement.
    EXPECT_EQ(test::pdfPageCount(test::pdfInfo(path).out), 1 + 1 + 3 + 1 + 1);
    EXPECT_EQ(outcome.combinedPages, 7);

    // pdftotext ends each page with a form feed, so entry p is page p + 1 and an empty entry
    // follows the last page.
    const QStringList pages = text(path).split(QLatin1Char('\f'));
    QList<int> starts;
    // Relies on the title standing only on a statement's first page; otherwise Bob's later pages
    // would be listed as starts too.
    for (int p = 0; p < pages.size(); ++p)
        if (pages[p].contains(QStringLiteral("Annual Contribution Statement")))
            starts << p + 1;
    EXPECT_EQ(starts, (QList<int>{1, 3, 7}));
    // Entries 1 and 5 are pages 2 and 6, the blanks after Ann and Bob.
    EXPECT_TRUE(pages.value(1).trimmed().isEmpty());
    EXPECT_TRUE(pages.value(5).trimmed().isEmpty());
    EXPECT_TRUE(pages.value(6).contains(QStringLiteral("Dear Cy Lee,")));
    EXPECT_TRUE(StatementBatch::summary(outcome).endsWith(
        QStringLiteral("All of them are in Contribution_Statements_2025.pdf (7 pages) for printing.")));
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")).size(), 0);

    // A cancelled run writes no print file: it would lack statements.
    QFile::remove(path);
    StatementBatchProgress cancelled;
    // The cancel is requested before the run starts, on a progress object of its own.
    cancelled.requestCancel();
    const StatementBatchOutcome stopped =
        StatementBatch::run(requests, StatementResources::load({}), folder(), cancelled, {true});
    EXPECT_TRUE(stopped.combinedFile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")).size(), 0);
}

} // namespace
} // namespace qf
