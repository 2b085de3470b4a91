// The receipts page's rules: every gift of the year (special ones too), the
// exact method filter, the status filter and the search without family
// names; the figures over what is listed.
#include "ui/pages/receipts/receipts_page_model.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

DonationWithDonor gift(RowId id, const QString &first, const QString &last, double amount,
                       const QString &method, bool generated, const QDate &day = QDate(2025, 4, 6))
{
    Donor donor;
    donor.id = id * 10;
    donor.firstName = first;
    donor.lastName = last;
    donor.familyName = QStringLiteral("Household %1").arg(id);
    donor.email = QStringLiteral("%1@example.org").arg(first.toLower());
    donor.envelopeNumber = QStringLiteral("ENV-%1").arg(id);
    DonationWithDonor row;
    row.donor = donor;
    row.donation.id = id;
    row.donation.amount = amount;
    row.donation.method = method;
    row.donation.receiptGenerated = generated;
    // Gift 1 alone has a category; the others stand for gifts without one.
    row.donation.categoryId = id == 1 ? std::optional<RowId>(1) : std::nullopt;
    row.donation.donationDate = QDateTime(day, QTime(12, 0));
    return row;
}

class ReceiptsModel : public ::testing::Test
{
protected:
    // Four gifts fall in 2025 and one on the last day of 2024, just outside the model's year. Two
    // methods differ only in letter case, and gift 4 is placed before gift 3 so that a list sorted
    // by id would be noticed.
    void SetUp() override
    {
        Category tithe;
        tithe.id = 1;
        tithe.name = QStringLiteral("Tithe");
        m_model.setCategories({tithe});
        DonationWithDonor special =
            gift(4, QStringLiteral("Special Donation"), QStringLiteral("Collective Offering"), 300.0,
                 QStringLiteral("Cash"), false);
        special.donation.isSpecialDonation = true;
        m_model.setDonations(
            {gift(1, QStringLiteral("Ann"), QStringLiteral("Lee"), 25.0, QStringLiteral("Check"), true),
             gift(2, QStringLiteral("Bob"), QStringLiteral("Stone"), 10.0, QStringLiteral("check"), false),
             special,
             gift(3, QStringLiteral("Cy"), QStringLiteral("Moss"), 5.0, QStringLiteral("Online"), false),
             gift(5, QStringLiteral("Dee"), QStringLiteral("Old"), 9.0, QStringLiteral("Cash"), false,
                  QDate(2024, 12, 31))});
    }

    QStringList donors() const
    {
        QStringList list;
        // The order list holds indexes into the rows, so names are read through it to get them as
        // the page lists them.
        for (qsizetype index : *m_model.view().order)
            list << m_model.view().rows->at(index).donor;
        return list;
    }

    ReceiptsPageModel m_model{2025};
};

TEST_F(ReceiptsModel, ListsTheYearsGiftsWithTheirStatus)
{
    // The four gifts share one day and stay in the order they were handed in: 1, 2, 4, 3. Gift 5
    // is left out because of its year.
    EXPECT_EQ(donors(), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Stone"),
                                     QStringLiteral("Special Donation Collective Offering"),
                                     QStringLiteral("Cy Moss")}));
    EXPECT_EQ(m_model.view().total, 4);
    // Gift 1 is the one with its receipt generated; the other three are pending, and the two
    // figures add up to the total.
    EXPECT_EQ(m_model.view().generated, 1);
    EXPECT_EQ(m_model.view().pending, 3);
    EXPECT_EQ(m_model.view().recordsText, QStringLiteral("4 records"));
    const ReceiptRowDisplay &ann = m_model.view().rows->at(0);
    EXPECT_EQ(ann.category, QStringLiteral("Tithe"));
    // The helper sets no fund, and the row then reads "General".
    EXPECT_EQ(ann.fund, QStringLiteral("General"));
    EXPECT_EQ(ann.amount, QStringLiteral("$25.00"));
    EXPECT_TRUE(m_model.view().rows->at(1).category.isEmpty()); // shown as "—"
}

TEST_F(ReceiptsModel, FiltersCombine)
{
    struct Case {
        QString search, method, status;
        QStringList expected;
    };
    const QList<Case> cases{
        {{},
         QStringLiteral("Check"),
         QStringLiteral("All"),
         {QStringLiteral("Ann Lee")}}, // "check" is not "Check"
        {{}, QStringLiteral("All"), QStringLiteral("Generated"), {QStringLiteral("Ann Lee")}},
        {{}, QStringLiteral("Online"), QStringLiteral("Pending"), {QStringLiteral("Cy Moss")}},
        {QStringLiteral(" BOB@"),
         QStringLiteral("All"),
         QStringLiteral("All"),
         {QStringLiteral("Bob Stone")}},
        {QStringLiteral("env-3"), QStringLiteral("All"), QStringLiteral("All"), {QStringLiteral("Cy Moss")}},
        {QStringLiteral("household"),
         QStringLiteral("All"),
         QStringLiteral("All"),
         {}}, // family names are not searched
        {QStringLiteral("lee"), QStringLiteral("All"), QStringLiteral("Pending"), {}},
    };
    // Each turn sets all three filters, so nothing carries over from the case before.
    for (const Case &c : cases) {
        m_model.setSearch(c.search);
        m_model.setMethod(c.method);
        m_model.setStatus(c.status);
        EXPECT_EQ(donors(), c.expected)
            << c.search.toStdString() << c.method.toStdString() << c.status.toStdString();
        // The total follows the filters; it is not the year's count.
        EXPECT_EQ(m_model.view().total, c.expected.size());
    }
    // The last case left "lee" and "Pending" set, which list nothing, so getting four back shows
    // that both were cleared.
    m_model.clearFilters();
    EXPECT_EQ(m_model.view().total, 4);
}

TEST_F(ReceiptsModel, ShownRowsMapBackToTheirGift)
{
    m_model.setStatus(QStringLiteral("Pending"));
    // Stops here on null, since the next lines dereference the result.
    ASSERT_NE(m_model.donationAt(0), nullptr);
    // "Pending" drops gift 1, so shown row 0 is gift 2. Using the row as an index into the
    // unfiltered gifts would open Ann's receipt instead of Bob's.
    EXPECT_EQ(m_model.donationAt(0)->donation.id, 2);
    // Three rows are shown, at 0 to 2; the row just past the end gives null.
    EXPECT_EQ(m_model.donationAt(3), nullptr);
    EXPECT_EQ(ReceiptsPageModel::openLogText(*m_model.donationAt(0)),
              QStringLiteral("Opened receipt for Bob Stone ($10.00)"));
}

} // namespace
} // namespace qf
