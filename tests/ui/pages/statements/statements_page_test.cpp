#include "base/platform/platform_services.h"
#include "documents/engine/external_readers.h"
#include "documents/statements/statement_email.h"
#include "ui/kit/list_card.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/statements/statement_batch_dialog.h"
#include "ui/pages/statements/statements_page.h"

#include "support/ledger_widget_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

namespace qf {
namespace {

class StatementsPageTest : public test::LedgerWidgetTest
{
protected:
    // The page is for 2026, so gifts must be dated in that year to be listed. The check is an
    // EXPECT because googletest's fatal ASSERT cannot be used in a function that returns a value.
    StatementsPage *showPage()
    {
        auto *page = new StatementsPage(2026);
        page->resize(1440, 900);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        return page;
    }

    // Adds a donor who gave but does not receive statements: the page lists the row, while a batch
    // run skips it. Each `result()` blocks until the store is done, so the id is there for the
    // gift and both records exist before a page is opened.
    RowId addQuietDonor()
    {
        DonorsCompanion donor;
        donor.firstName = QStringLiteral("Quinn");
        donor.lastName = QStringLiteral("Zane");
        donor.receiveStatements = false;
        const RowId id = DonorStore(db()).insertDonor(donor).result();
        DonationsCompanion form;
        form.donorId = id;
        form.amount = 12.0;
        form.fund = QStringLiteral("General");
        form.donationDate = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
        DonationStore(db()).insertDonation(form).result();
        return id;
    }

    static QString card(const StatementsPage *page, const char *name)
    {
        return child<StatCard>(page, name)->value();
    }

    QString statementsDir() const
    {
        return dirs().documentsDir() + QStringLiteral("/Quillmoor Finance/Statements");
    }

    // Waits for the row count instead of reading it once. Tests wrap this in ASSERT_TRUE, since
    // going on to row 0 of an empty list would crash rather than fail.
    static bool waitForRows(StatementsPage *page, int count)
    {
        return waitFor([&] { return page->list()->table()->model()->rowCount() == count; });
    }
};

TEST_F(StatementsPageTest, DetailedStatementIsWrittenAndLogged)
{
    addDonation(25.0, QStringLiteral("General"));
    addDonation(40.0, QStringLiteral("Missions"));
    StatementsPage *page = showPage();
    // Both gifts belong to Ada, so they make one row with 25 + 40 = 65.
    ASSERT_TRUE(waitForRows(page, 1));
    EXPECT_EQ(card(page, "statementTotalCard"), QStringLiteral("$65.00"));
    page->toggleDetailed(0);
    EXPECT_TRUE(page->model().view().rows->at(0).detailed);
    screenshot(page, QStringLiteral("statements_page"));

    page->openStatement(0);
    // Checked before any waiting, while the statement is still being made: the table must be
    // locked as soon as the action starts.
    EXPECT_FALSE(page->list()->table()->isEnabled());
    ASSERT_TRUE(waitForLog(QStringLiteral(
        "Open Statement PDF|Opened detailed statement for Ada Lovelace (2026 · $65.00)|Statements")));
    // The log entry can be seen before the page has finished, so the end of the work is awaited
    // separately.
    ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
    EXPECT_TRUE(QFile::exists(statementsDir() +
                              QStringLiteral("/Ada_Lovelace_Contribution_Statement_2026_Detailed.pdf")));
}

TEST_F(StatementsPageTest, GenerateAllWritesEveryListedStatementSkipsQuietDonorsAndLogsOnce)
{
    addDonation(25.0, QStringLiteral("General"));
    addQuietDonor();
    StatementsPage *page = showPage();
    // Two rows, because the donor who gets no statement is still listed.
    ASSERT_TRUE(waitForRows(page, 2));
    page->generateAll();
    StatementBatchDialog *dialog = page->batchDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return !dialog->isRunning(); }));
    // The missing mailing address is only reported; Ada's statement is written all the same.
    EXPECT_EQ(dialog->statusText(),
              QStringLiteral("Wrote 1 statement. Skipped 1 donor that does not receive statements. 1 "
                             "statement has no mailing address."));
    EXPECT_TRUE(QFile::exists(statementsDir() +
                              QStringLiteral("/Ada_Lovelace_Contribution_Statement_2026_Summary.pdf")));
    // One file in the folder proves that nothing was written for the skipped donor.
    EXPECT_EQ(QDir(statementsDir()).entryList(QDir::Files).size(), 1);
    ASSERT_TRUE(waitForLog(QStringLiteral(
        "Generate All Statements|Generated statements for 2026: 1 written, 1 skipped, 0 failed|Statements")));
    // The run leaves one entry in total, not one per statement. The count is taken after the wait
    // above, once that entry is known to exist.
    EXPECT_EQ(logEntries().size(), 1);
    screenshot(dialog, QStringLiteral("statements_batch_done"));
}

TEST_F(StatementsPageTest, WrittenStatementsWhoseEntryIsRefusedAreStillToldAsWritten)
{
    addDonation(25.0, QStringLiteral("General"));
    // From here on SQLite refuses each insert into the log with this text, which then turns up in
    // the page's messages. Waiting for the statement to finish makes sure the trigger is in place
    // before the page acts.
    db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                        "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
        .waitForFinished();
    StatementsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    page->openStatement(0);
    // No log entry will come, so the test waits on the busy state instead.
    ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
    EXPECT_EQ(messageOf(page), QStringLiteral("Done, but its activity log entry failed: The log is full."));
    EXPECT_TRUE(QFile::exists(statementsDir() +
                              QStringLiteral("/Ada_Lovelace_Contribution_Statement_2026_Summary.pdf")));

    // Writes the same summary file again; a file that is already there is counted as written, not
    // as failed or skipped.
    page->generateAll();
    StatementBatchDialog *dialog = page->batchDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
    EXPECT_EQ(dialog->statusText(), QStringLiteral("Wrote 1 statement. 1 statement has no mailing address."));
    // The dialog tells only how the run went. The page's message takes the same text, drops its
    // final full stop and adds the refused entry.
    const QString told = QStringLiteral("Wrote 1 statement. 1 statement has no mailing address, but its "
                                        "activity log entry failed: The log is full.");
    EXPECT_TRUE(waitFor([&] { return messageOf(page) == told; }, 10000)) << messageOf(page).toStdString();
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(StatementsPageTest, RowButtonsShowTheirNamesAndTheEyeNamesTheStatement)
{
    addDonation(25.0, QStringLiteral("General"));
    StatementsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    QTableView *table = page->list()->table();
    auto *delegate = qobject_cast<RowActionsDelegate *>(table->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Finds the button's centre through the delegate's own geometry and sends a tooltip event
    // there. It goes to the viewport because item views handle positions in viewport coordinates,
    // and `sendEvent` returns only after delivery, so the text can be read at once.
    const auto toolTip = [&](int action) {
        const QRect cell = table->visualRect(table->model()->index(0, delegate->actionsColumn()));
        const QPoint at = delegate->actionRect(cell, action).center();
        QHelpEvent event(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &event);
        return QToolTip::text();
    };
    EXPECT_EQ(toolTip(0), QStringLiteral("Include detailed contributions"));
    EXPECT_EQ(toolTip(1), QStringLiteral("Open Summary Statement"));
    EXPECT_EQ(toolTip(2), QStringLiteral("Open Statements Folder"));
    page->toggleDetailed(0);
    // The same button gives another text now: it follows the row's switch at the moment of asking.
    EXPECT_EQ(toolTip(1), QStringLiteral("Open Detailed Statement"));
}

// A desktop that records what it was asked to do; `mail` says whether it has a mail program.
class RecordingShare final : public ShareService
{
public:
    explicit RecordingShare(bool mail)
        : m_mail(mail)
    {}
    bool shareFile(const QString &, const QString &, const QString &) override { return false; }
    bool openPath(const QString &path) override
    {
        opened << path;
        return true;
    }
    // The call is recorded before the answer is given, so an attempt is seen even when there is no
    // mail program. Only the file name is kept, which leaves the test's own folder out of the
    // comparison.
    bool emailFile(const QString &path, const QString &recipient, const QString &subject,
                   const QString &) override
    {
        mailed << QStringList{QFileInfo(path).fileName(), recipient, subject};
        return m_mail;
    }
    QStringList opened;
    QList<QStringList> mailed;

private:
    bool m_mail;
};

TEST_F(StatementsPageTest, ShareOpensAMailToTheDonorWithTheStatementOrElseTheFolder)
{
    Donor ada = *DonorStore(db()).getAllDonors().result().begin();
    // The blanks around the address are deliberate; the mail must be addressed without them.
    ada.email = QStringLiteral(" ada@example.org ");
    DonorStore(db()).updateDonor(ada).result();
    addDonation(25.0, QStringLiteral("General"));
    for (const bool mail : {true, false}) {
        SCOPED_TRACE(mail);
        auto share = std::make_unique<RecordingShare>(mail);
        // Taken before the move below, after which `share` is empty and the recorder could no
        // longer be reached.
        RecordingShare *desktop = share.get();
        PlatformServices::instance().registerShare(std::move(share));
        StatementsPage *page = showPage();
        ASSERT_TRUE(waitForRows(page, 1));
        page->shareStatement(0);
        const QString entry =
            mail ? QStringLiteral("Share Statement|E-mailed summary statement for Ada Lovelace "
                                  "(2026 · $25.00)|Statements")
                 : QStringLiteral("Share Statement|Prepared summary statement for Ada Lovelace "
                                  "(2026 · $25.00)|Statements");
        // The two passes expect different words, "E-mailed" and "Prepared", so the entry of the
        // first cannot satisfy the wait of the second.
        ASSERT_TRUE(waitForLog(entry));
        ASSERT_TRUE(waitFor([&] { return !page->isBusy(); }));
        ASSERT_EQ(desktop->mailed.size(), 1);
        EXPECT_EQ(desktop->mailed.first(),
                  (QStringList{QStringLiteral("Ada_Lovelace_Contribution_Statement_2026_Summary.pdf"),
                               QStringLiteral("ada@example.org"),
                               QStringLiteral("Contribution Statement 2026 from QUILLMOOR FINANCE")}));
        // A mail is tried in both passes. The folder, not the file, is opened only when that
        // attempt reports failure.
        EXPECT_EQ(desktop->opened, mail ? QStringList{} : QStringList{statementsDir()});
        delete page;
    }
    // The services are shared by the whole process, so the recorder is taken out again before
    // other tests run.
    PlatformServices::instance().registerShare(nullptr);
    // Text a mail program could take for more than an address is not passed on.
    for (const char *address : {"a@b.org?bcc=x@y.org", "-x@y.org", "a b@c.org", "ann@localhost"})
        EXPECT_FALSE(StatementEmail::isPlainAddress(QString::fromUtf8(address))) << address;
    // Dots, a plus sign and a longer host name are fine. The refused ones above have a query part,
    // a leading dash, a blank inside or a host without a dot.
    EXPECT_TRUE(StatementEmail::isPlainAddress(QStringLiteral("ann.lee+church@mail.example.org")));
}

TEST_F(StatementsPageTest, HouseholdsAndThePrintFileFromThePage)
{
    // Ada's husband gave nothing under his own name; they share the envelope.
    Donor ada = *DonorStore(db()).getAllDonors().result().begin();
    // Family name and envelope number must both match William's for the two to become a household.
    ada.familyName = QStringLiteral("Lovelace");
    ada.envelopeNumber = QStringLiteral("8");
    DonorStore(db()).updateDonor(ada).result();
    DonorsCompanion william;
    william.firstName = QStringLiteral("William");
    william.lastName = QStringLiteral("Lovelace");
    william.familyName = QStringLiteral("Lovelace");
    william.envelopeNumber = QStringLiteral("8");
    DonorStore(db()).insertDonor(william).result();
    addDonation(25.0, QStringLiteral("General"));
    addQuietDonor();

    StatementsPage *page = showPage();
    // Ada and Quinn; William gave nothing and has no row yet.
    ASSERT_TRUE(waitForRows(page, 2));
    EXPECT_FALSE(page->householdsBox()->isChecked());
    page->householdsBox()->click();
    // The number of rows stays at two when the households are formed, so the name is awaited.
    // `value(0)` gives an empty row instead of failing if the list is empty at that moment.
    ASSERT_TRUE(waitFor([&] {
        return page->model().view().rows->value(0).name == QLatin1String("Ada and William Lovelace");
    }));
    page->combinedBox()->click();
    screenshot(page, QStringLiteral("statements_households"));
    page->generateAll();
    StatementBatchDialog *dialog = page->batchDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return !dialog->isRunning(); }));
    // One page, for the household; Quinn is skipped here too and adds none.
    EXPECT_TRUE(dialog->statusText().contains(QStringLiteral("Contribution_Statements_2026.pdf (1 page)")))
        << dialog->statusText().toStdString();
    const QString printFile = statementsDir() + QStringLiteral("/Contribution_Statements_2026.pdf");
    EXPECT_TRUE(test::pdfToText(printFile).out.contains(QStringLiteral("Dear Ada and William Lovelace,")));
    // The print file comes in addition to the separate statements, not in their place.
    EXPECT_TRUE(
        QFile::exists(statementsDir() +
                      QStringLiteral("/Ada_and_William_Lovelace_Contribution_Statement_2026_Summary.pdf")));
}

} // namespace
} // namespace qf
