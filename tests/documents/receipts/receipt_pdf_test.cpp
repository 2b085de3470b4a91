// Receipt PDFs read back with poppler: the details box, the category and
// fund fallbacks, the tax line only for a deductible gift, and the page's
// foot with the organization and today's date.
#include "documents/engine/external_readers.h"
#include "documents/receipts/receipt_pdf_service.h"
#include "documents/reports/report_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace qf {
namespace {

Category category(RowId id, const QString &name, bool active = true)
{
    Category row;
    row.id = id;
    row.name = name;
    row.active = active;
    return row;
}

// Adds an output folder below the fixture's root, so a test can count the files in it without
// meeting others.
class ReceiptPdf : public test::ReportTest
{
protected:
    QString folder() const { return m_dirs.root() + QStringLiteral("/out"); }
    void SetUp() override { QDir().mkpath(folder()); }

    // The settings have to be written before load(), whose result carries the organization's name
    // and footer to the page. The second category is inactive: a receipt for an old gift must
    // still print its name.
    static ReceiptResources resources()
    {
        writeSettings({{QStringLiteral("organizationName"), QStringLiteral("Grace Church")},
                       {QStringLiteral("receiptFooter"), QStringLiteral("God bless your giving.")}});
        return ReceiptResources::load(
            {category(1, QStringLiteral("Tithe")), category(2, QStringLiteral("Old Building Drive"), false)});
    }

    // The blank fund and the padded envelope number are deliberate; they should print as "General"
    // and "#7". The tax flag keeps its default, which the first test expects to count as
    // deductible. The date is noon local time, away from midnight, where a shift of an hour could
    // change the day.
    static std::pair<Donation, Donor> gift(std::optional<RowId> category)
    {
        Donor donor;
        donor.id = 9;
        donor.firstName = QStringLiteral("Ann");
        donor.lastName = QStringLiteral("Lee");
        donor.envelopeNumber = QStringLiteral(" 7 ");
        Donation donation;
        donation.id = 123;
        donation.donorId = 9;
        donation.amount = 25.0;
        donation.fund = QStringLiteral("  ");
        donation.method = QStringLiteral("Check");
        donation.categoryId = category;
        donation.referenceNumber = QStringLiteral("Check #1042");
        donation.donationDate = test::localNoon(2025, 2, 9);
        return {donation, donor};
    }

    // Returns the output even when pdftotext fails, so the caller's checks on the text then fail
    // too.
    QString text(const QString &path)
    {
        const test::ProcessOutput out = test::pdfToText(path);
        EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
        return out.out;
    }
};

TEST_F(ReceiptPdf, OnePageWithTheGiftsDetailsAndTheFoot)
{
    const auto [donation, donor] = gift(2);
    const QString path = ReceiptPdfService::writeReceipt(donation, donor, resources(), folder());
    // Built from the donor's name and the donation's id, padded to six digits: 123 becomes 000123.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Ann_Lee_Receipt_RCPT-000123.pdf"));
    EXPECT_EQ(test::pdfPageCount(test::pdfInfo(path).out), 1);
    const QString pdf = text(path);
    // The gift is dated 2/9/2025, so "3/7/2025" can come only from the foot. The name is looked
    // for twice, in capitals and as it was typed.
    for (const char *expected :
         {"GRACE CHURCH", "Donation Receipt", "RCPT-000123", "Envelope Number", "#7", "Donation Amount",
          "$25.00", "Old Building Drive", "General", "Payment Method", "Check", "Donation Date", "2/9/2025",
          "Reference", "Check #1042", "God bless your giving.",
          "This receipt may be used for tax-deductible contribution records.", "Grace Church", "3/7/2025"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
    // No household is set on this donor, so the row with its label must be left out, not printed
    // empty.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Family / Household")));
}

TEST_F(ReceiptPdf, GiftWithoutCategoryOrDeductionSaysSo)
{
    // Taken by copy, so the fields can be changed before writing. No category id and an empty
    // category list lead to "Uncategorized".
    auto [donation, donor] = gift(std::nullopt);
    donation.taxDeductible = false;
    // Spaces alone count as no reference: the whole row goes, label included.
    donation.referenceNumber = QStringLiteral("   ");
    const QString pdf =
        text(ReceiptPdfService::writeReceipt(donation, donor, ReceiptResources::load({}), folder()));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Uncategorized")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Thank you for your generous contribution.")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("tax-deductible")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Reference")));
}

TEST_F(ReceiptPdf, WritingAgainReplacesTheFile)
{
    auto [donation, donor] = gift(1);
    const ReceiptResources shared = resources();
    const QString first = ReceiptPdfService::writeReceipt(donation, donor, shared, folder());
    // The amount is not part of the file name, so the second receipt lands on the first one's
    // path.
    donation.amount = 40.0;
    const QString second = ReceiptPdfService::writeReceipt(donation, donor, shared, folder());
    EXPECT_EQ(first, second);
    // One file means that the old receipt was replaced and that nothing temporary was left beside
    // it.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(text(second).contains(QStringLiteral("$40.00")));
}

} // namespace
} // namespace qf
