// A run of many statements on several threads: the same files, byte for
// byte, and the same outcome as one thread writes; Cancel leaves the first
// statements written and none after; the plan told before the run.
#include "documents/reports/report_fixture.h"
#include "documents/statements/statement_batch.h"
#include "documents/statements/statement_pdf_service.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <thread>

namespace qf {
namespace {

// Writes the same list of statement requests on one thread and on several, compares the folders
// and outcomes, and also checks cancelling, planning and the thread count. person() and gift()
// build the records, year() turns them into a varied list chosen by index, and resources() writes
// the settings and loads what the writers share. Each run gets a progress object of its own, which
// the run fills in and the test reads or cancels through. withoutWritingTime() and
// expectSameOutcome() do the comparing.
Donor person(RowId id, const QString &first, const QString &last)
{
    Donor donor;
    donor.id = id;
    donor.firstName = first;
    donor.lastName = last;
    donor.familyName = last;
    donor.envelopeNumber = QString::number(100 + id);
    return donor;
}

// The day is a running index, not a date: the month is 1 + day % 12 and the day of the month 1 +
// day % 28, so 13 gives 14 February and no month gets a day it lacks. The pair repeats only after
// 84, so a donor's 70 gifts fall on different dates. The whole donor is copied in afterwards
// because donation() is given just the id and names.
DonationWithDonor gift(const Donor &donor, double amount, int day)
{
    DonationWithDonor row = test::donation(donor.id, donor.firstName, donor.lastName, amount, std::nullopt,
                                           QStringLiteral("General"), QStringLiteral("Check"),
                                           test::localNoon(2025, 1 + day % 12, 1 + day % 28));
    row.donor = donor;
    return row;
}

class StatementBatchThreads : public test::ReportTest
{
protected:
    QString folder(const QString &name) const
    {
        const QString path = m_dirs.root() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }

    // The settings have to be written before load() reads them. They hold no logo, so one is put
    // in afterwards to give the writers an image to share as well.
    static StatementResources resources()
    {
        writeSettings({{QStringLiteral("organizationName"), QStringLiteral("Grace Church")},
                       {QStringLiteral("address"), QStringLiteral("12 Main St")},
                       {QStringLiteral("city"), QStringLiteral("Springfield")},
                       {QStringLiteral("state"), QStringLiteral("IL")},
                       {QStringLiteral("zipCode"), QStringLiteral("62701")},
                       {QStringLiteral("taxId"), QStringLiteral("12-3456789")}});
        StatementResources shared = StatementResources::load({});
        QImage logo(400, 300, QImage::Format_RGB32);
        logo.fill(QColor(0x01, 0xAD, 0x81));
        shared.organization.logo = StatementPdfService::printedLogo(logo);
        return shared;
    }

    // Every kind a year's run meets: summaries, detailed statements running
    // over pages, households, addresses or none, donors who asked for none,
    // names in other scripts.
    static QList<StatementRequest> year(int count)
    {
        const QStringList firsts{QStringLiteral("Ann"), QStringLiteral("Bob"),     QStringLiteral("José"),
                                 QStringLiteral("Zoë"), QStringLiteral("Дмитрий"), QStringLiteral("美玲")};
        QList<StatementRequest> requests;
        // The cycles have different lengths, so the kinds mix. Request 1 is detailed with 70
        // gifts, request 2 is a household whose partner takes statements, and request 11 is a
        // household where both declined, since 11 % 7 is 4 and 11 is odd.
        for (int i = 0; i < count; ++i) {
            StatementRequest request;
            request.year = 2025;
            // The index in the last name keeps the file names apart; the donor's id is not part of
            // an ordinary statement name, so equal names would overwrite each other.
            request.donor = person(i + 1, firsts[i % firsts.size()], QStringLiteral("Lee%1").arg(i));
            if (i % 3 == 0) {
                request.donor.address = QStringLiteral("%1 Oak Lane").arg(i);
                request.donor.city = QStringLiteral("Springfield");
                request.donor.state = QStringLiteral("IL");
                request.donor.zipCode = QStringLiteral("62704");
            }
            request.donor.receiveStatements = i % 7 != 4;
            request.detailed = i % 4 == 1;
            const int gifts = i % 11 == 1 ? 70 : 1 + i % 5; // some detailed ones take two pages
            for (int g = 0; g < gifts; ++g)
                request.donations << gift(request.donor, 10.0 + g + i, g);
            if (i % 9 == 2) {
                Donor partner = person(1000 + i, QStringLiteral("Cy"), request.donor.lastName);
                partner.receiveStatements = i % 2 == 0;
                // The donor is copied into the household, as into each gift, so the address and
                // the receiveStatements flag must be set before this point.
                request.household = {request.donor, partner};
                request.donations << gift(partner, 5.0, 3);
            }
            requests << request;
        }
        return requests;
    }

    // Plain files only, so the folders put in the way of two statements are not listed. Hidden
    // files are included so that a leftover of that kind shows up as a difference.
    static QStringList files(const QString &path)
    {
        return QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// Qt stamps every PDF with the second it was written in; that one field may
// differ between two runs, so it is blanked, keeping every other byte.
QByteArray withoutWritingTime(QByteArray pdf)
{
    const QByteArray field("/CreationDate (D:");
    const qsizetype start = pdf.indexOf(field);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start);
    // An empty result means the field is missing, not closed, or there more than once. The caller
    // asserts that the expected file does not come back empty, so two unusable files cannot pass
    // as equal.
    if (end < 0 || pdf.indexOf(field, end) >= 0)
        return {};
    // Characters are overwritten, not removed, so the length and every later offset stay as they
    // were. Everything up to the closing bracket goes, a time zone included.
    for (qsizetype i = start + field.size(); i < end; ++i)
        pdf[i] = '0';
    return pdf;
}

// Failures are compared by position, so several threads must report them in the same order as one.
// Of the error text only its presence is compared, as the two runs write to different folders. The
// ASSERT on the size guards the indexing below, but it leaves only this helper, not the test that
// called it.
void expectSameOutcome(const StatementBatchOutcome &one, const StatementBatchOutcome &many)
{
    EXPECT_EQ(many.written, one.written);
    EXPECT_EQ(many.skipped, one.skipped);
    EXPECT_EQ(many.withoutAddress, one.withoutAddress);
    EXPECT_EQ(many.combinedFile, one.combinedFile);
    EXPECT_EQ(many.combinedPages, one.combinedPages);
    EXPECT_EQ(many.combinedError, one.combinedError);
    EXPECT_EQ(many.undrawable, one.undrawable);
    EXPECT_EQ(many.cancelled, one.cancelled);
    ASSERT_EQ(many.failures.size(), one.failures.size());
    for (qsizetype i = 0; i < one.failures.size(); ++i) {
        EXPECT_EQ(many.failures[i].donorName, one.failures[i].donorName) << i;
        EXPECT_EQ(many.failures[i].error.isEmpty(), one.failures[i].error.isEmpty()) << i;
    }
}

TEST_F(StatementBatchThreads, SeveralThreadsWriteTheFilesOneThreadWritesByteForByte)
{
    const StatementResources shared = resources();
    const QList<StatementRequest> requests = year(60);
    for (const bool combined : {false, true}) {
        SCOPED_TRACE(combined ? "with the print file" : "single files");
        const QString one = folder(combined ? QStringLiteral("one_book") : QStringLiteral("one"));
        const QString many = folder(combined ? QStringLiteral("many_book") : QStringLiteral("many"));
        // Something already stands where two statements go, so their writes fail.
        for (const QString &path : {one, many})
            for (const int blocked : {6, 37})
                ASSERT_TRUE(QDir(path).mkpath(StatementPdfService::fileName(requests[blocked])));

        StatementBatchProgress oneProgress;
        // Of the 60 requests, the 8 with i % 7 == 4 are left out and the two blocked ones fail,
        // which leaves 50 written. Neither 6 nor 37 is among those left out, so both writes are
        // really tried.
        const StatementBatchOutcome alone =
            StatementBatch::run(requests, shared, one, oneProgress, {combined, 1});
        StatementBatchProgress manyProgress;
        const StatementBatchOutcome together =
            StatementBatch::run(requests, shared, many, manyProgress, {combined, 4});

        ASSERT_EQ(alone.failures.size(), 2);
        EXPECT_EQ(alone.failures[0].donorName, requests[6].heading());
        EXPECT_EQ(alone.failures[1].donorName, requests[37].heading());
        EXPECT_GT(alone.written, 40);
        EXPECT_EQ(combined, !alone.combinedFile.isEmpty()) << alone.combinedError.toStdString();
        expectSameOutcome(alone, together);
        // A failed write counts as done too, so the progress reaches its total in spite of the two
        // blocked files.
        EXPECT_EQ(manyProgress.done(), manyProgress.total());
        EXPECT_EQ(manyProgress.total(), oneProgress.total());

        const QStringList names = files(one);
        ASSERT_EQ(files(many), names);
        for (const QString &name : names) {
            const QByteArray expected = test::readAll(one + QLatin1Char('/') + name);
            ASSERT_FALSE(withoutWritingTime(expected).isEmpty()) << name.toStdString();
            EXPECT_TRUE(withoutWritingTime(test::readAll(many + QLatin1Char('/') + name)) ==
                        withoutWritingTime(expected))
                << name.toStdString();
        }
    }
}

TEST_F(StatementBatchThreads, CancelLeavesTheFirstStatementsWrittenAndNoneAfter)
{
    const StatementResources shared = resources();
    QList<StatementRequest> requests = year(150);
    // With no donor left out, request i is also statement i, and the first N requests can be
    // compared with the N files written.
    for (StatementRequest &request : requests)
        request.donor.receiveStatements = true;
    const QString out = folder(QStringLiteral("cancelled"));
    StatementBatchProgress progress;
    // Cancels from another thread once six statements are done, while the run is under way. The
    // 150 requests leave plenty unwritten at that moment.
    std::thread canceller([&progress] {
        while (progress.done() < 6)
            QThread::msleep(1);
        progress.requestCancel();
    });
    const StatementBatchOutcome outcome = StatementBatch::run(requests, shared, out, progress, {false, 4});
    // The join stands before the first ASSERT: returning from the test with a joinable thread
    // would end the whole program, and the thread also refers to the local progress object.
    canceller.join();

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_GE(outcome.written, 6);
    ASSERT_LT(outcome.written, requests.size());
    EXPECT_EQ(progress.done(), outcome.written);
    QStringList expected;
    // Four writers may finish out of order, yet the files must be an unbroken run from the first
    // request, without a gap or an extra file.
    for (qsizetype i = 0; i < outcome.written; ++i)
        expected << StatementPdfService::fileName(requests[i]);
    expected.sort();
    EXPECT_EQ(files(out), expected);
}

TEST_F(StatementBatchThreads, PlanCountsTheStatementsAndTheDonorsLeftOut)
{
    // A donor, one who asked for none, a household where one member asked
    // for none and a household where both did.
    QList<StatementRequest> requests = year(4);
    for (StatementRequest &request : requests) {
        request.donor.receiveStatements = true;
        request.household.clear();
    }
    requests[1].donor.receiveStatements = false;
    Donor quiet = person(50, QStringLiteral("Cy"), QStringLiteral("Lee"));
    quiet.receiveStatements = false;
    requests[2].household = {requests[2].donor, quiet};
    requests[3].donor.receiveStatements = false;
    requests[3].household = {requests[3].donor, quiet};
    // Requests 0 and 2 give the two statements: one willing member is enough for a household to
    // get one.
    const StatementBatchPlan plan = StatementBatch::plan(requests);
    EXPECT_EQ(plan.statements, 2);
    EXPECT_EQ(plan.skipped, 3);

    // The run tells the same plan through its progress.
    StatementBatchProgress progress;
    const StatementBatchOutcome outcome =
        StatementBatch::run(requests, resources(), folder(QStringLiteral("plan")), progress, {false, 2});
    EXPECT_TRUE(progress.planned());
    EXPECT_EQ(progress.total(), plan.statements);
    EXPECT_EQ(progress.skipped(), plan.skipped);
    EXPECT_EQ(outcome.written, plan.statements);
    EXPECT_EQ(outcome.skipped, plan.skipped);

    struct Case {
        StatementBatchPlan plan;
        const char *text;
    };
    // Covers digit grouping, the singular and plural of both sentences, the second sentence
    // dropped when nobody is left out, and zero taking the plural.
    const Case cases[] = {
        {{13966, 42}, "13,966 statements will be written. 42 donors do not receive statements."},
        {{1, 1}, "1 statement will be written. 1 donor does not receive statements."},
        {{2, 0}, "2 statements will be written."},
        {{0, 3}, "0 statements will be written. 3 donors do not receive statements."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StatementBatch::planText(c.plan), QString::fromUtf8(c.text));
}

TEST_F(StatementBatchThreads, WritersAreOnePerCoreAtMostEightAndNeverMoreThanTheStatements)
{
    // Without a second argument the core count decides, so 4 cores give 4 writers and 16 give 8. A
    // given number replaces the core count but is still held to eight and to the number of
    // statements, and an empty run still gets one.
    const int cores = QThread::idealThreadCount();
    EXPECT_EQ(StatementBatch::threadCount(1000), std::clamp(cores, 1, 8));
    EXPECT_EQ(StatementBatch::threadCount(1000, 3), 3);
    EXPECT_EQ(StatementBatch::threadCount(1000, 40), 8);
    EXPECT_EQ(StatementBatch::threadCount(2, 6), 2);
    EXPECT_EQ(StatementBatch::threadCount(0), 1);
}

} // namespace
} // namespace qf
