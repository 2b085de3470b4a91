// The details dialog driven as a treasurer does: it loads a stored deposit
// by id, makes the documents off the UI thread one at a time, logs each one,
// asks before a second IIF export and reports failures on its message line.
#include "documents/engine/external_readers.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/deposits/deposit_details_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>

namespace qf {
namespace {

using test::DepositDetailsTest;

// Gives what a screen reader would be told as the widget's name. The placeholder for a missing
// interface makes a failed comparison explain itself instead of crashing.
QString spokenName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// A missing label yields text such as "<no depositDateValue>", so a renamed widget shows up in the
// comparison and not as a null pointer.
QString labelText(const QWidget *dialog, const char *name)
{
    const QLabel *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// The total is 100.00 + 25.50 - 40.00 = $85.50, so the cash expense has to be taken off the gifts.
TEST_F(DepositDetailsTest, ShowsTheStoredDepositWithItsListsAndEveryButton)
{
    // The second gift has empty names and a single blank as its last argument. It must be listed
    // as "Unnamed Donor" and not as an empty cell.
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 100, QStringLiteral("Check")),
                     gift(QString(), QString(), 25.5, QStringLiteral("Cash"), QStringLiteral(" "))},
                    {cashExpense(QStringLiteral("Florist"), 40)});
    DepositDetailsDialog *dialog = openDialog(id);
    EXPECT_EQ(labelText(dialog, "depositDateValue"), QStringLiteral("6/8/2025"));
    EXPECT_EQ(labelText(dialog, "bankAccountValue"), QStringLiteral("Main Checking"));
    EXPECT_EQ(labelText(dialog, "depositTotalValue"), QStringLiteral("$85.50"));
    EXPECT_EQ(labelText(dialog, "descriptionValue"), QStringLiteral("Sunday service"));
    // The note belongs to deposits whose stored total differs from their items. Here both are
    // $85.50, so it stays hidden.
    EXPECT_FALSE(child<QLabel>(dialog, "storedTotalNote")->isVisible());

    auto *donations = child<QTableView>(dialog, "donationsTable");
    ASSERT_EQ(donations->model()->rowCount(), 2);
    // Each row becomes one "donor/fund/amount" string, and the strings are sorted before
    // comparing, so the check does not rest on the order in which the gifts are listed.
    QStringList donors;
    for (int r = 0; r < 2; ++r)
        donors << donations->model()->index(r, 0).data().toString() + QLatin1Char('/') +
                      donations->model()->index(r, 1).data().toString() + QLatin1Char('/') +
                      donations->model()->index(r, 4).data().toString();
    donors.sort();
    EXPECT_EQ(donors, (QStringList{QStringLiteral("Ann Lee/General/$100.00"),
                                   QStringLiteral("Unnamed Donor/General/$25.50")}));
    auto *expenses = child<QTableView>(dialog, "expensesTable");
    ASSERT_EQ(expenses->model()->rowCount(), 1);
    // An expense is shown with a minus sign, as it lowers the deposit.
    EXPECT_EQ(expenses->model()->index(0, 4).data().toString(), QStringLiteral("-$40.00"));
    EXPECT_FALSE(child<QLabel>(dialog, "expensesTableEmpty")->isVisible());

    // Goes through the model's own list of actions, so an action added there without a matching
    // button in the dialog is caught here.
    for (const DepositDetailsAction action : DepositDetailsModel::actions()) {
        const DepositActionTexts texts = DepositDetailsModel::texts(action);
        auto *button = child<QPushButton>(dialog, texts.objectName.toLatin1().constData());
        EXPECT_EQ(button->text(), texts.button);
        EXPECT_EQ(button->accessibleName(), texts.button);
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_EQ(child<QPushButton>(dialog, "depositDetailsClose")->accessibleName(), QStringLiteral("Close"));
}

// One document is made at a time. While the CSV is under way, a second click on it and a click on
// another document must both come to nothing.
TEST_F(DepositDetailsTest, ADocumentIsMadeOnceHoweverOftenItIsClicked)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"))});
    DepositDetailsDialog *dialog = openDialog(id);
    auto *csv = child<BusyButton>(dialog, "openCsvButton");
    click(csv);
    // Checked right after the click and before any wait, while the document is still being made.
    EXPECT_TRUE(dialog->isBusy());
    EXPECT_FALSE(child<QPushButton>(dialog, "openPdfButton")->isEnabled());
    click(csv);
    click(child<QPushButton>(dialog, "openIifButton"));
    ASSERT_TRUE(waitIdle(dialog));

    // The id is padded with zeros to six digits, so deposit 7 would be written as DEP-000007.csv.
    const QString path = depositsDir() + QStringLiteral("/DEP-%1.csv").arg(id, 6, 10, QLatin1Char('0'));
    // The exact list shows both that the file was opened once and that the IIF click opened
    // nothing.
    EXPECT_EQ(*m_opened, QStringList{path});
    EXPECT_TRUE(readAll(path).startsWith("Deposit ID,"));
    EXPECT_EQ(logEntries(),
              QStringList{QStringLiteral("Bank Deposits|Open Deposit CSV|Opened CSV for deposit $25.00")});
    EXPECT_EQ(dialog->message(), QStringLiteral("Saved and opened %1.").arg(QFileInfo(path).fileName()));
    EXPECT_TRUE(csv->isEnabled());
    // Making a CSV does not count as an export. The mark comes with the IIF file, as the next test
    // shows.
    EXPECT_FALSE(dialog->deposit()->exported);
}

// Follows the export mark through three steps: the first export sets it, a PDF made later shows
// it, and a second export asks because of it.
TEST_F(DepositDetailsTest, TheIifExportMarksTheCopyAndAsksBeforeASecondOne)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"))});
    DepositDetailsDialog *dialog = openDialog(id);
    click(dialog, "openIifButton");
    ASSERT_TRUE(waitIdle(dialog));
    EXPECT_TRUE(dialog->deposit()->exported);
    EXPECT_TRUE(dialog->message().startsWith(QStringLiteral("Exported DEP-")))
        << dialog->message().toStdString();

    // A PDF made afterwards reads the refreshed copy.
    click(dialog, "openPdfButton");
    ASSERT_TRUE(waitIdle(dialog));
    // The IIF file was opened first and the PDF second. The size is asserted because last() is
    // taken to be the PDF.
    ASSERT_EQ(m_opened->size(), 2);
    const test::ProcessOutput text = test::pdfToText(m_opened->last());
    // The caption and its value are separate pieces of text on the page, so any run of white space
    // between them is accepted.
    EXPECT_TRUE(text.out.contains(QRegularExpression(QStringLiteral("Exported\\s+Yes"))))
        << text.out.toStdString();

    // Exporting again asks first; cancelling writes and logs nothing.
    const auto question = [dialog] {
        // Looked up afresh on each call, because the cancelled question is deleted and the next
        // attempt creates another.
        return dialog->findChild<QuestionDialog *>(QStringLiteral("exportAgainDialog"));
    };
    click(dialog, "openIifButton");
    ASSERT_TRUE(waitFor([&] { return question() && question()->isVisible(); }));
    EXPECT_EQ(question()->text(),
              QStringLiteral("This deposit was already exported. Importing it again records it "
                             "twice in QuickBooks. Export again?"));
    click(question()->cancelButton());
    // Waits until the cancelled question is gone, so that the next lookup cannot find it in place
    // of the new one.
    ASSERT_TRUE(waitFor([&] { return !question(); }));
    EXPECT_FALSE(dialog->isBusy());
    // Still the first export and the PDF: cancelling has added no entry.
    EXPECT_EQ(logEntries().size(), 2);

    click(dialog, "openIifButton");
    ASSERT_TRUE(waitFor([&] { return question() && question()->isVisible(); }));
    click(question()->confirmButton());
    // The log is waited for before the idle state, since a dialog that has not yet started the
    // confirmed export would also count as idle.
    ASSERT_TRUE(waitFor([&] { return logEntries().size() == 3; }));
    ASSERT_TRUE(waitIdle(dialog));
    const QString total = QStringLiteral("$25.00");
    EXPECT_EQ(logEntries(),
              (QStringList{
                  QStringLiteral("Bank Deposits|Export QuickBooks IIF|Exported IIF for deposit ") + total,
                  QStringLiteral("Bank Deposits|Open Deposit PDF|Opened PDF for deposit ") + total,
                  QStringLiteral("Bank Deposits|Export QuickBooks IIF|Exported IIF for deposit ") + total}));
}

// A failure to write must end in a message, with no log entry, nothing opened, and a dialog that
// can be used again.
TEST_F(DepositDetailsTest, AFailedDocumentIsReportedOnTheMessageLineAndNotLogged)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"))});
    const QString root = dirs().documentsDir() + QStringLiteral("/Quillmoor Finance");
    ASSERT_TRUE(QDir().mkpath(root));
    // A plain file with the folder's name keeps the folder from being created, which makes the
    // write fail without touching any permissions.
    QFile blocker(root + QStringLiteral("/Deposits"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();

    DepositDetailsDialog *dialog = openDialog(id);
    click(dialog, "openPdfButton");
    ASSERT_TRUE(waitIdle(dialog));
    EXPECT_TRUE(dialog->message().startsWith(QStringLiteral("Could not write the deposit PDF: ")))
        << dialog->message().toStdString();
    // The message must be longer than its fixed start, so some reason follows. The wording of the
    // reason is left open, as it can differ between systems.
    EXPECT_GT(dialog->message().size(), QStringLiteral("Could not write the deposit PDF: ").size());
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_TRUE(m_opened->isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(child<QPushButton>(dialog, "openPdfButton")->isEnabled());
}

// The reverse of the failed write: the file is on disk and open, and just the log entry is lost.
// The message has to tell both, or the treasurer would take the document for missing.
TEST_F(DepositDetailsTest, AWrittenDocumentWhoseEntryIsRefusedIsStillCalledSaved)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"))});
    refuseLogEntries();
    DepositDetailsDialog *dialog = openDialog(id);
    click(dialog, "openCsvButton");
    ASSERT_TRUE(waitIdle(dialog));
    const QString path = depositsDir() + QStringLiteral("/DEP-%1.csv").arg(id, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(dialog->message(), QStringLiteral("Saved and opened %1, but its activity log entry failed: The "
                                                "log is full.")
                                     .arg(QFileInfo(path).fileName()));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(*m_opened, QStringList{path});
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_TRUE(child<QPushButton>(dialog, "openCsvButton")->isEnabled());
}

// The note about undrawn names is added after the main outcome in either case, so it never hides
// whether the file was saved or logged.
TEST_F(DepositDetailsTest, ANameNoFontCanDrawIsToldAfterTheOutcomeOfThePdf)
{
    // U+F0000 is a private-use character outside the 16-bit range, so it is given as UTF-32 and
    // becomes two QChars in the name.
    const RowId id = makeDeposit({gift(QStringLiteral("Ann") + QString::fromUcs4(U"\U000F0000"),
                                       QStringLiteral("Lee"), 25, QStringLiteral("Check"))});
    const QString file = QStringLiteral("DEP-%1.pdf").arg(id, 6, 10, QLatin1Char('0'));
    const QString undrawn = QStringLiteral("Some names could not be drawn in %1.").arg(file);
    // The order matters: the log trigger is not removed between rounds, so the round that expects
    // a log entry has to run first.
    const struct {
        const char *what;
        bool refuseLog;
        QString message;
    } cases[] = {
        {"logged", false, QStringLiteral("Saved and opened %1. %2").arg(file, undrawn)},
        {"the entry is refused", true,
         QStringLiteral("Saved and opened %1, but its activity log entry failed: The log is full. %2")
             .arg(file, undrawn)},
    };
    DepositDetailsDialog *dialog = openDialog(id);
    for (const auto &c : cases) {
        if (c.refuseLog)
            refuseLogEntries();
        click(dialog, "openPdfButton");
        ASSERT_TRUE(waitIdle(dialog)) << c.what;
        EXPECT_EQ(dialog->message(), c.message) << c.what;
    }
    // Two PDFs were made, but the entry of the second was refused, which leaves one.
    EXPECT_EQ(logEntries().size(), 1);
}

// The export can fail at two points, when the file is written and when the mark and the log entry
// are stored. Either way the deposit must remain unmarked, so that a later export is not
// questioned.
TEST_F(DepositDetailsTest, AnIifExportThatCannotBeRecordedLeavesTheDepositUnmarkedAndSaysWhy)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"))});
    const QString file = QStringLiteral("DEP-%1.iif").arg(id, 6, 10, QLatin1Char('0'));
    const QString path = exportsDir() + QLatin1Char('/') + file;
    // The first message is compared whole. The second is a prefix, because the system's own reason
    // follows it.
    const struct {
        const char *what;
        bool refuseLog; // else a folder stands where the file belongs
        QString message;
        bool fileWritten;
    } cases[] = {
        {"the entry is refused", true,
         QStringLiteral("Saved %1, but the deposit could not be marked exported or logged: The log is full.")
             .arg(file),
         true},
        {"the file cannot be written", false, QStringLiteral("Could not export the QuickBooks IIF file: "),
         false},
    };
    for (const auto &c : cases) {
        if (c.refuseLog)
            refuseLogEntries();
        else
            ASSERT_TRUE(QDir().mkpath(path)) << c.what;
        // Each round opens its own dialog, so no message or state carries over from the round
        // before.
        DepositDetailsDialog *dialog = openDialog(id);
        click(dialog, "openIifButton");
        ASSERT_TRUE(waitIdle(dialog)) << c.what;
        if (c.fileWritten)
            EXPECT_EQ(dialog->message(), c.message) << c.what;
        else
            EXPECT_TRUE(dialog->message().startsWith(c.message)) << c.what << dialog->message().toStdString();
        // isFile() is false for the folder put there in the second round, so this tells a written
        // file from something that merely has its name.
        EXPECT_EQ(QFileInfo(path).isFile(), c.fileWritten) << c.what;
        // Unmarked, so a later export runs without "Export again?"; an
        // unmarked file is not offered for import either.
        EXPECT_FALSE(dialog->deposit()->exported) << c.what;
        // Reads the mark back from the database too, as the dialog's copy could be stale.
        EXPECT_FALSE(DepositDetailsStore(db()).getBankDeposit(id).result()->exported) << c.what;
        EXPECT_TRUE(m_opened->isEmpty()) << c.what;
        EXPECT_TRUE(logEntries().isEmpty()) << c.what;
        EXPECT_TRUE(child<QPushButton>(dialog, "openIifButton")->isEnabled()) << c.what;
        if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty() && c.refuseLog)
            dialog->grab().save(dir + QStringLiteral("/deposit_details_iif_unrecorded.png"));
        delete dialog;
        // Clears up for the next round. The trigger would refuse its entry, and the file written
        // by the first round would keep mkpath from creating a folder of the same name.
        db().customStatement(QStringLiteral("DROP TRIGGER IF EXISTS refuse_log")).waitForFinished();
        // The path is a folder in one round and a file in the other, so each of the two calls
        // removes one kind.
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
}

// Closing the dialog must not cut an export short. The file, the mark and the log entry are still
// completed, and the outcome goes to the page because the dialog's message line is gone.
TEST_F(DepositDetailsTest, AnIifExportFinishesAndIsToldOnThePageWhenTheDialogIsClosedMeanwhile)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"))});
    QWidget page;
    page.resize(900, 600);
    page.show();
    // The page is the dialog's parent, and it is where the message is looked for once the dialog
    // has been destroyed.
    QPointer<DepositDetailsDialog> dialog = new DepositDetailsDialog(id, &page);
    dialog->show();
    ASSERT_TRUE(waitFor([&] { return dialog->isLoaded(); }));
    click(dialog, "openIifButton");
    // Makes sure the export is running before the dialog goes. If it had already finished, the
    // delete below would test nothing.
    ASSERT_TRUE(dialog->isBusy());
    delete dialog.data();

    const QString file = QStringLiteral("DEP-%1.iif").arg(id, 6, 10, QLatin1Char('0'));
    // Nothing is left to report a busy state, so the page's message is the sign that the work is
    // done. The longer limit of 60 seconds leaves room for slow machines.
    ASSERT_TRUE(waitFor([&] { return !messageOf(&page).isEmpty(); }, 60000));
    EXPECT_EQ(messageOf(&page), QStringLiteral("Exported %1; the deposit is marked exported.").arg(file));
    // The mark is read from the database, since there is no dialog copy left to ask.
    EXPECT_TRUE(DepositDetailsStore(db()).getBankDeposit(id).result()->exported);
    EXPECT_EQ(logEntries(), QStringList{QStringLiteral(
                                "Bank Deposits|Export QuickBooks IIF|Exported IIF for deposit $25.00")});
    EXPECT_EQ(*m_opened, QStringList{exportsDir() + QLatin1Char('/') + file});
}

// The deposit is stored with 25 + 5 = $30.00, then the $5.00 gift is deleted directly. The items
// now come to $25.00, and the dialog must show the difference.
TEST_F(DepositDetailsTest, AStoredTotalThatLostItsItemsIsPointedOut)
{
    const DonationWithDonor kept =
        gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"));
    const DonationWithDonor lost =
        gift(QStringLiteral("Bob"), QStringLiteral("Ray"), 5, QStringLiteral("Check"));
    const RowId id = makeDeposit({kept, lost});
    // An older program deleted deposited donations without touching the deposit.
    db().customStatement(QStringLiteral("DELETE FROM donations WHERE id = ?"), {lost.donation.id})
        .waitForFinished();

    DepositDetailsDialog *dialog = openDialog(id);
    // The heading keeps the stored amount and is not recalculated from the remaining items. The
    // note beside it carries the other figure.
    EXPECT_EQ(labelText(dialog, "depositTotalValue"), QStringLiteral("$30.00"));
    EXPECT_TRUE(child<QLabel>(dialog, "storedTotalNote")->isVisible());
    EXPECT_EQ(labelText(dialog, "storedTotalNote"),
              QStringLiteral("Stored total $30.00 differs from its items $25.00"));
}

TEST_F(DepositDetailsTest, EnterRunsTheFocusedActionAndEscCloses)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Check"))});
    DepositDetailsDialog *dialog = openDialog(id);
    dialog->activateWindow();
    auto *excel = child<QPushButton>(dialog, "openExcelButton");
    excel->setFocus();
    // Return has to reach the focused button and not close the dialog, so the dialog is checked to
    // be still visible once the workbook has been made.
    QTest::keyClick(excel, Qt::Key_Return);
    ASSERT_TRUE(waitIdle(dialog));
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(m_opened->size(), 1);
    EXPECT_TRUE(m_opened->first().endsWith(QStringLiteral(".xlsx")));

    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([dialog] { return !dialog->isVisible(); }));
}

// No deposit is stored in this test, so the id 4242 cannot be found. The load ends in a message
// and the dialog never counts as loaded.
TEST_F(DepositDetailsTest, AMissingDepositOffersNoActions)
{
    auto *dialog = new DepositDetailsDialog(4242);
    dialog->show();
    ASSERT_TRUE(waitFor([dialog] {
        return labelText(dialog, "depositDetailsLoadState") ==
               QStringLiteral("Could not open deposit: This deposit no longer exists.");
    }));
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_FALSE(child<QPushButton>(dialog, "openPdfButton")->isEnabled());
    // Calls the action directly, past the disabled button. With no deposit loaded it must start
    // nothing and log nothing.
    dialog->trigger(DepositDetailsAction::Csv);
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_TRUE(logEntries().isEmpty());
}

// A value label alone would be read as a bare amount or date. Its accessible name therefore joins
// caption and value, as in "Deposit Total: $85.50", which here is 100.00 - 14.50.
TEST_F(DepositDetailsTest, AScreenReaderHearsEachValueWithItsCaptionAndTheOutcome)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 100, QStringLiteral("Check"))},
                    {cashExpense(QStringLiteral("Florist"), 14.5)});
    DepositDetailsDialog *dialog = openDialog(id);
    const struct {
        const char *value;
        const char *spoken;
    } boxes[] = {
        {"depositDateValue", "Deposit Date: 6/8/2025"},
        {"bankAccountValue", "Bank Account: Main Checking"},
        {"depositTotalValue", "Deposit Total: $85.50"},
        {"descriptionValue", "Description: Sunday service"},
    };
    for (const auto &box : boxes) {
        QLabel *value = child<QLabel>(dialog, box.value);
        EXPECT_EQ(spokenName(value), QString::fromUtf8(box.spoken)) << box.value;
        // The box around the value has to speak the same words, so a reader that stops on either
        // one hears the full pair.
        EXPECT_EQ(spokenName(value->parentWidget()), QString::fromUtf8(box.spoken)) << box.value;
    }

    click(dialog, "openCsvButton");
    ASSERT_TRUE(waitIdle(dialog));
    auto *message = child<QLabel>(dialog, "depositDetailsMessage");
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(spokenName(message), dialog->message());
    // The outcome itself must be the name. A fixed name such as "Message" would hide from a screen
    // reader what happened.
    EXPECT_NE(spokenName(message), QStringLiteral("Message"));
}

// Saving and opening are reported separately. A file that no program took is still written and
// logged, but the message must not say it was opened.
TEST_F(DepositDetailsTest, AFileNoProgramOpenedIsSavedButNotCalledOpened)
{
    const RowId id =
        makeDeposit({gift(QStringLiteral("Ann"), QStringLiteral("Lee"), 25, QStringLiteral("Cash"))});
    const QString base = QStringLiteral("DEP-%1").arg(id, 6, 10, QLatin1Char('0'));
    DepositDetailsDialog *dialog = openDialog(id);
    // The row without a desktop comes last because the share service is removed for it and not put
    // back. The opens flag plays no part in that row.
    const struct {
        const char *what;
        bool desktop;
        bool opens;
        const char *button;
        const char *suffix;
        QString message;
    } cases[] = {
        {"the desktop opens it", true, true, "openPdfButton", ".pdf",
         QStringLiteral("Saved and opened %1.pdf.").arg(base)},
        {"no viewer for the file", true, false, "openPdfButton", ".pdf",
         QStringLiteral("Saved %1.pdf; no program opened it.").arg(base)},
        {"no viewer for the file", true, false, "openExcelButton", ".xlsx",
         QStringLiteral("Saved %1.xlsx; no program opened it.").arg(base)},
        {"no desktop at all", false, true, "openCsvButton", ".csv",
         QStringLiteral("Saved %1.csv; no program opened it.").arg(base)},
    };
    for (const auto &c : cases) {
        *m_opens = c.opens;
        // Takes the service away altogether, unlike the rows above, where it is there but reports
        // that nothing opened the file.
        if (!c.desktop)
            PlatformServices::instance().registerShare(nullptr);
        click(dialog, c.button);
        ASSERT_TRUE(waitIdle(dialog)) << c.what;
        EXPECT_EQ(dialog->message(), c.message) << c.what;
        EXPECT_TRUE(QFileInfo::exists(depositsDir() + '/' + base + QLatin1String(c.suffix))) << c.what;
    }
    // Each file is logged once it is written, whether or not it was opened.
    EXPECT_EQ(logEntries().size(), 4);
    // Runs after the last round, so the picture shows the message for a file that was saved but
    // not opened.
    if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty())
        dialog->grab().save(dir + QStringLiteral("/deposit_details_dialog.png"));
}

// Tab must pass over each table in one step, while the arrow keys move between its rows. A scroll
// area in the chain would be a stop where nothing can be done.
TEST_F(DepositDetailsTest, EachTableIsOneTabStopWithArrowsInsideAndTheScrollAreaNone)
{
    QList<DonationWithDonor> gifts;
    // Makes 21 gifts of $10 to $30, so the donations table has many rows that Tab could wrongly
    // step through.
    for (int i = 0; i < 21; ++i)
        gifts.append(gift(QStringLiteral("Donor"), QString::number(i), 10 + i, QStringLiteral("Check")));
    const RowId id = makeDeposit(gifts, {cashExpense(QStringLiteral("Florist"), 5)});
    DepositDetailsDialog *dialog = openDialog(id);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));

    QWidget *start = child<QPushButton>(dialog, "depositDetailsCloseButton");
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited;
    // The isEmpty() test lets the first round run although the focus is still on the starting
    // button. The cap of 200 ends the loop if Tab never returns there.
    for (int i = 0; i < 200 && (visited.isEmpty() || QApplication::focusWidget() != start); ++i) {
        visited.append(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), start) << "Tab never came back round";
    auto *donations = child<QTableView>(dialog, "donationsTable");
    // The focus is noted before each key press, so a table that kept Tab for its cells would
    // appear several times.
    EXPECT_EQ(visited.count(donations), 1);
    EXPECT_EQ(visited.count(child<QTableView>(dialog, "expensesTable")), 1);
    for (QWidget *widget : std::as_const(visited))
        EXPECT_EQ(qobject_cast<QScrollArea *>(widget), nullptr) << widget->objectName().toStdString();
    // Close, the × and the six actions, and the two tables.
    EXPECT_EQ(visited.size(), 10);

    donations->setFocus(Qt::TabFocusReason);
    donations->setCurrentIndex(donations->model()->index(0, 0));
    QTest::keyClick(donations, Qt::Key_Down);
    QTest::keyClick(donations, Qt::Key_Down);
    // Two presses of Down lead from row 0 to row 2, and the focus must still be on the table
    // afterwards.
    EXPECT_EQ(donations->currentIndex().row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), donations);
}

} // namespace
} // namespace qf
