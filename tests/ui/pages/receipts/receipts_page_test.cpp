/*
 * Opens receipts from the real page and follows what each opening leaves behind: the PDF in the
 * documents folder, the gift's generated flag, the activity log entry and the figures on the
 * cards. One test covers success and a repeat; the others cover a folder that cannot be made, a
 * log that refuses its entry, and a name that cannot be drawn. Opening runs in the background, so
 * the tests wait for the page to stop being busy, or for a card, message or log entry to change,
 * before they check results.
 */
#include "data/stores/donor_store.h"
#include "data/stores/giving_store.h"
#include "ui/kit/list_card.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/receipts/receipts_page.h"

#include "support/ledger_widget_test.h"

#include <QDir>
#include <QFile>
#include <QTableView>

namespace qf {
namespace {

class ReceiptsPageTest : public test::LedgerWidgetTest
{
protected:
    // Returns once the window is exposed, without waiting for data; callers go on with
    // waitForRows.
    ReceiptsPage *showPage()
    {
        auto *page = new ReceiptsPage(2026);
        page->resize(1440, 900);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        return page;
    }

    static QString card(const ReceiptsPage *page, const char *name)
    {
        return child<StatCard>(page, name)->value();
    }

    QString receiptsDir() const
    {
        return dirs().documentsDir() + QStringLiteral("/Quillmoor Finance/Receipts");
    }

    // Returns the outcome so that the caller can ASSERT on it; reading a gift by row is sound only
    // once the rows are there.
    static bool waitForRows(ReceiptsPage *page, int count)
    {
        return waitFor([&] { return page->list()->table()->model()->rowCount() == count; });
    }
};

TEST_F(ReceiptsPageTest, OpeningAReceiptWritesItLogsItAndMovesItFromPendingToGenerated)
{
    addDonation(25.0, QStringLiteral("General"));
    addDonation(40.0, QStringLiteral("Missions"));
    addDonation(70.0, QStringLiteral("General"), 2025); // another year
    ReceiptsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 2));
    EXPECT_EQ(card(page, "totalReceiptsCard"), QStringLiteral("2"));
    EXPECT_EQ(card(page, "pendingReceiptsCard"), QStringLiteral("2"));
    screenshot(page, QStringLiteral("receipts_page"));

    // The order of the two gifts is not taken for granted, so the row is found by its amount.
    const int row = page->model().donationAt(0)->donation.amount == 25.0 ? 0 : 1;
    // The id is padded with zeros to six digits: id 7 gives RCPT-000007.
    const QString file = QStringLiteral("Ada_Lovelace_Receipt_RCPT-%1.pdf")
                             .arg(page->model().donationAt(row)->donation.id, 6, 10, QLatin1Char('0'));
    page->openReceipt(row);
    // Checked without a wait: the page must be busy, with its table disabled, by the time
    // openReceipt returns, so a second opening cannot be started from the table.
    EXPECT_TRUE(page->isBusy());
    EXPECT_FALSE(page->list()->table()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return card(page, "generatedReceiptsCard") == QLatin1String("1"); }));
    EXPECT_EQ(card(page, "pendingReceiptsCard"), QStringLiteral("1"));
    // A second wait, as the card may change before the page is idle again.
    ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
    EXPECT_TRUE(page->list()->table()->isEnabled());
    EXPECT_TRUE(QFile::exists(receiptsDir() + '/' + file));
    const QString entry =
        QStringLiteral("Open Receipt PDF|Opened receipt for Ada Lovelace ($25.00)|Receipts");
    EXPECT_EQ(logEntries().count(entry), 1);

    // Again: the file is written afresh and logged again; the figures stay.
    QFile::remove(receiptsDir() + '/' + file);
    page->openReceipt(row);
    // The card already reads 1 and cannot signal the end of this run, so the second log entry
    // does.
    ASSERT_TRUE(waitFor([&] { return logEntries().count(entry) == 2; }));
    EXPECT_TRUE(QFile::exists(receiptsDir() + '/' + file));
    // The gift was generated before, so opening it again must not raise the count to 2.
    EXPECT_EQ(card(page, "generatedReceiptsCard"), QStringLiteral("1"));
}

TEST_F(ReceiptsPageTest, AReceiptThatCannotBeWrittenSaysWhyAndStaysPending)
{
    addDonation(25.0, QStringLiteral("General"));
    // A file where the Receipts folder belongs.
    ASSERT_TRUE(QDir().mkpath(dirs().documentsDir() + QStringLiteral("/Quillmoor Finance")));
    // A plain file under the folder's name keeps the folder from being created. Its parent had to
    // be made first, or this file could not be opened for writing.
    QFile blocker(receiptsDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ReceiptsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    page->openReceipt(0);
    ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
    // Just the start is compared, since the reason after it can vary with the system.
    EXPECT_TRUE(messageOf(page).startsWith(QStringLiteral("Could not create receipt: ")))
        << messageOf(page).toStdString();
    EXPECT_EQ(card(page, "pendingReceiptsCard"), QStringLiteral("1"));
    // A failed write leaves no trace: the gift stays pending and nothing is logged.
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(ReceiptsPageTest, AWrittenReceiptWhoseEntryIsRefusedKeepsItsFlagAndSaysSo)
{
    const RowId pending = addDonation(25.0, QStringLiteral("General"));
    const RowId generated = addDonation(40.0, QStringLiteral("General"));
    // Flagged through the store and not the page, so one gift is already generated while the log
    // is still empty. Calling result() waits until the write is done.
    ASSERT_TRUE(GivingStore(db()).markReceiptGenerated(generated).result());
    // From here on, SQLite aborts each insert into the log with this text, which must then turn up
    // in the page's message. Waiting makes sure the trigger is in place before a receipt is
    // opened.
    db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                        "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
        .waitForFinished();
    ReceiptsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 2));
    const struct {
        const char *what;
        RowId id;
        const char *told; // after "Saved {file}, but "
    } cases[] = {
        // The flag and the entry are one write: neither is stored.
        {"a pending receipt", pending, "the receipt could not be marked generated or logged"},
        {"a receipt generated before", generated, "its activity log entry failed"},
    };
    // The pending gift runs first, then the generated one; the wording differs because for the
    // second just the log entry is lost.
    for (const auto &c : cases) {
        const int row = page->model().donationAt(0)->donation.id == c.id ? 0 : 1;
        const QString file =
            QStringLiteral("Ada_Lovelace_Receipt_RCPT-%1.pdf").arg(c.id, 6, 10, QLatin1Char('0'));
        const QString told =
            QStringLiteral("Saved %1, but %2: The log is full.").arg(file, QLatin1String(c.told));
        page->openReceipt(row);
        // Waits for the exact message as well as for idle, because the message of the first case
        // may still be showing when the second starts. EXPECT lets the second case run even if the
        // first fails.
        EXPECT_TRUE(waitFor([&] { return !page->isBusy() && messageOf(page) == told; }, 10000))
            << c.what << ": " << messageOf(page).toStdString();
        EXPECT_TRUE(QFile::exists(receiptsDir() + '/' + file)) << c.what;
        EXPECT_TRUE(page->list()->table()->isEnabled()) << c.what;
        if (c.id == pending)
            screenshot(page, QStringLiteral("receipts_unrecorded"));
    }
    // Read back from the database, not the page: the pending gift must still be unflagged, which
    // would fail if its flag were stored apart from the refused entry.
    const QList<Donation> stored = DonationStore(db()).getAllDonations().result();
    for (const Donation &donation : stored)
        EXPECT_EQ(donation.receiptGenerated, donation.id == generated) << donation.id;
    EXPECT_EQ(card(page, "pendingReceiptsCard"), QStringLiteral("1"));
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(ReceiptsPageTest, AReceiptWithANameNoFontCanDrawIsWrittenAndSaysSo)
{
    Donor ada = DonorStore(db()).getAllDonors().result().constFirst();
    // A private-use character beyond the 16-bit range, so it is built from UTF-32. Fonts have no
    // standard glyph for it.
    ada.firstName = QStringLiteral("Ada") + QString::fromUcs4(U"\U000F0000");
    ASSERT_TRUE(DonorStore(db()).updateDonor(ada).result());
    addDonation(25.0, QStringLiteral("General"));
    ReceiptsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    page->openReceipt(0);
    ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
    EXPECT_TRUE(messageOf(page).startsWith(QStringLiteral("Some names could not be drawn in ")))
        << messageOf(page).toStdString();
    // The file name is checked by its ending alone, which leaves open how the odd character
    // appears in the donor's part.
    EXPECT_TRUE(
        messageOf(page).endsWith(QStringLiteral("_Receipt_RCPT-%1.pdf")
                                     .arg(page->model().donationAt(0)->donation.id, 6, 10, QLatin1Char('0'))))
        << messageOf(page).toStdString();
    // The warning does not replace the receipt: exactly one file is there.
    EXPECT_EQ(QDir(receiptsDir()).entryList(QDir::Files).size(), 1);
}

} // namespace
} // namespace qf
