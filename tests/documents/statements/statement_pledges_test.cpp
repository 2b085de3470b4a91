// The statements' "Pledges" box, read back with poppler: shown for a donor
// with pledges in the statement's year, per fund, summed over a household,
// limited to a fund statement's fund, and absent otherwise.
#include "documents/engine/external_readers.h"
#include "documents/reports/report_fixture.h"
#include "documents/statements/statement_pdf_service.h"

#include <QDir>
#include <QRegularExpression>

namespace qf {
namespace {

// Writes statement PDFs from hand-built requests and pledge tables, turns them back into text and
// matches the box's rows by regular expression. Pledges reach a statement through the resources'
// map, keyed by donor id, and not through the request. The Given column shows the pledge
// progress's own cents, not the request's single gift of 150.0. The tests therefore fill the map
// first and then pass the same resources to textOf with each request.
PledgeProgress pledge(RowId donor, const char *fund, int year, qint64 pledged, qint64 given)
{
    PledgeProgress p;
    p.pledge.donorId = donor;
    p.pledge.fund = QString::fromLatin1(fund);
    p.pledge.fiscalYear = year;
    p.pledgedCents = pledged;
    p.givenCents = given;
    p.giftCount = given != 0 ? 1 : 0;
    return p;
}

Donor donor(RowId id, const char *first)
{
    Donor d;
    d.id = id;
    d.firstName = QString::fromLatin1(first);
    d.lastName = QStringLiteral("Lee");
    return d;
}

class StatementPledges : public test::ReportTest
{
protected:
    QString folder() const { return m_dirs.root() + QStringLiteral("/out"); }
    void SetUp() override { QDir().mkpath(folder()); }

    // A failed conversion is recorded but does not end the test, so whatever text came out is
    // still returned and checked.
    QString textOf(const StatementRequest &request, const StatementResources &resources)
    {
        const QString path = StatementPdfService::writeStatement(request, resources, folder());
        const test::ProcessOutput out = test::pdfToText(path);
        if (out.exitCode != 0)
            ADD_FAILURE() << "pdftotext: " << out.err.toStdString();
        // QFile::copy does not overwrite, so a PDF of the same name already in that folder stays
        // as it was.
        if (const QString shots = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !shots.isEmpty())
            QFile::copy(path, shots + QLatin1Char('/') + QFileInfo(path).fileName());
        return out.out;
    }
    static StatementRequest requestFor(const Donor &who, bool detailed)
    {
        StatementRequest request;
        request.donor = who;
        request.year = 2025;
        request.detailed = detailed;
        DonationWithDonor gift = test::donation(who.id, who.firstName, who.lastName, 150.0);
        gift.donor = who;
        request.donations << gift;
        return request;
    }
};

TEST_F(StatementPledges, BoxListsEachFundsPledgeGivenAndRemaining)
{
    StatementResources resources = StatementResources::load({});
    // Amounts are in cents: General leaves 120000 - 15013 = 104987, printed as $1049.87. Building
    // is overpaid by 5000 cents, and its remainder must print as $0.00, not as a negative sum.
    resources.pledges[1] = {pledge(1, "General", 2025, 120000, 15013),
                            pledge(1, "Building", 2025, 10000, 15000)};
    resources.pledges[2] = {pledge(2, "General", 2025, 30000, 10000)};
    const Donor ann = donor(1, "Ann");
    const Donor bob = donor(2, "Bob");

    for (const bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "detailed" : "summary");
        const QString text = textOf(requestFor(ann, detailed), resources);
        EXPECT_TRUE(text.contains(QStringLiteral("Pledges")));
        EXPECT_TRUE(
            text.contains(QRegularExpression(QStringLiteral("Fund\\s+Pledged\\s+Given\\s+Remaining"))));
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("General\\s+\\$1200\\.00\\s+\\$150\\.13\\s+\\$1049\\.87"))));
        EXPECT_TRUE(text.contains(
            QRegularExpression(QStringLiteral("Building\\s+\\$100\\.00\\s+\\$150\\.00\\s+\\$0\\.00"))));
    }

    // A household sums its members' pledges per fund.
    StatementRequest household = requestFor(ann, false);
    // Bob has no gift in the request, yet his pledge counts: 120000 + 30000 pledged and 15013 +
    // 10000 given leave 124987 cents.
    household.household = {ann, bob};
    EXPECT_TRUE(textOf(household, resources)
                    .contains(QRegularExpression(
                        QStringLiteral("General\\s+\\$1500\\.00\\s+\\$250\\.13\\s+\\$1249\\.87"))));

    // A fund statement shows that fund's pledge only.
    StatementRequest building = requestFor(ann, false);
    building.fund = QStringLiteral("Building");
    const QString buildingText = textOf(building, resources);
    EXPECT_TRUE(buildingText.contains(QRegularExpression(QStringLiteral("Building\\s+\\$100\\.00"))));
    EXPECT_FALSE(buildingText.contains(QRegularExpression(QStringLiteral("General\\s+\\$1200"))));
}

TEST_F(StatementPledges, NoBoxWithoutAPledgeOfTheYear)
{
    StatementResources resources = StatementResources::load({});
    // The pledge belongs to the right donor, so only its year, 2024 against the request's 2025,
    // can keep the box out.
    resources.pledges[1] = {pledge(1, "General", 2024, 50000, 0)}; // another year
    const QString text = textOf(requestFor(donor(1, "Ann"), false), resources);
    // Shows that the statement was really read; an empty text would pass the next check as well.
    EXPECT_TRUE(text.contains(QStringLiteral("Total Contributions")));
    EXPECT_FALSE(text.contains(QStringLiteral("Pledged")));
    // Donor 3 has no entry in the map at all.
    EXPECT_FALSE(textOf(requestFor(donor(3, "Cy"), true), resources).contains(QStringLiteral("Pledged")));
}

} // namespace
} // namespace qf
