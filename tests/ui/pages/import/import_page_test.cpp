// The import page and its wizard driven as a user would: choose a file, map,
// review, import; the same file again imports nothing; undo; a file that
// cannot be read says why; dates that read both ways wait for the user.

#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/import_store.h"
#include "support/widget_test.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card.h"
#include "ui/kit/stat_card_row.h"
#include "ui/pages/import/import_page.h"
#include "ui/pages/import/import_wizard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <iostream>

namespace qf::test {
namespace {

// The macro must expand to a string literal, because it is joined to the folder text at compile
// time.
QString fixture(const char *name)
{
    return QStringLiteral(QF_TEST_SOURCE_DIR "/ui/pages/import/fixtures/") + QLatin1String(name);
}

// Gives each test a database with one fund, one category and one donor, plus helpers that work the
// page through object names. Tests count on these rows: Ada is donor 1 and has envelope 12, and
// the donor totals include her.
class ImportPageTest : public WidgetTest
{
protected:
    // The base class goes first because db() is used right after it. Each insert is waited for, so
    // the rows are stored before a page is opened. Ada is the first donor inserted, and the tests
    // below refer to her as donor 1.
    void SetUp() override
    {
        WidgetTest::SetUp();
        FundsCompanion fund;
        fund.name = QStringLiteral("General Fund");
        FundCategoryStore(db()).insertFund(fund).waitForFinished();
        CategoriesCompanion category;
        category.name = QStringLiteral("Tithes & Offerings");
        FundCategoryStore(db()).insertCategory(category).waitForFinished();
        DonorsCompanion ada;
        ada.firstName = QStringLiteral("Ada");
        ada.lastName = QStringLiteral("Lovelace");
        ada.email = OptionalText(QStringLiteral("ada@example.org"));
        ada.envelopeNumber = OptionalText(QStringLiteral("12"));
        DonorStore(db()).insertDonor(ada).waitForFinished();
    }

    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer.
    ImportPage *openPage()
    {
        FinanceShell *shell = openShellAt(QStringLiteral("Import"));
        auto *page = shell->findChild<ImportPage *>();
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Leaves the wizard on its first step with the path typed in; the caller presses Next. The
    // default button starts a gifts import, and "importDonorsButton" starts a donors import. The
    // window must be exposed before text is typed into it.
    ImportWizard *startWizard(ImportPage *page, const QString &path, const char *button = "importGiftsButton")
    {
        click(page, button);
        ImportWizard *wizard = page->openedWizard();
        EXPECT_NE(wizard, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard));
        typeInto(wizard, "importFilePath", path);
        return wizard;
    }

    // Reaching the step is not enough: the wizard must also have stopped working, so that the
    // cards and tables read next hold finished results. Returns false when the time runs out, so
    // callers wrap it in ASSERT_TRUE.
    bool waitForStep(ImportWizard *wizard, ImportWizard::Step step)
    {
        return waitFor([&] { return wizard->step() == step && !wizard->isBusy(); });
    }

    // A missing card gives a text that no expected value equals, so the comparison fails with a
    // readable message instead of crashing on null.
    static QString cardValue(const QWidget *parent, const char *name)
    {
        auto *card = parent->findChild<StatCard *>(QString::fromLatin1(name));
        return card ? card->value() : QStringLiteral("(no card)");
    }

    // Blocks until the query is done and reads the first cell of the first row, so the SQL has to
    // put its number there, as SELECT count(*) does.
    qint64 count(const QString &sql)
    {
        return db().customSelect(sql).result().value(0).value(0).toLongLong();
    }

    // Saves a PNG of `widget` when QF_SCREENSHOT_DIR is set (looking at pages by hand).
    static void screenshot(QWidget *widget, const QString &name)
    {
        // An unset variable reads as an empty string, so an ordinary run writes no pictures.
        const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(dir + '/' + name + QStringLiteral(".png"));
    }

    // Replaces a file of the same name in the test's own folder. The QFile closes when the
    // function returns, so the bytes are written out before the wizard opens the path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(dirs().root()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(ImportPageTest, AGiftsFileGoesThroughEveryStepAndASecondImportSkipsEveryRow)
{
    ImportPage *page = openPage();
    screenshot(page->window(), QStringLiteral("0-import-page-empty"));
    ImportWizard *wizard = startWizard(page, fixture("online_giving_bom.csv"));
    screenshot(wizard, QStringLiteral("1-choose-file"));
    // The same button leads on from every step, and on the review step it starts the import.
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::MapColumns));
    // Columns count from 0, so 5 is the sixth column of the file.
    EXPECT_EQ(wizard->mapping().column(ImportField::Amount), 5);
    EXPECT_TRUE(
        child<QLabel>(wizard, "importMapFacts")->text().contains("UTF-8 with BOM · Comma separated · 5 rows"))
        << child<QLabel>(wizard, "importMapFacts")->text().toStdString();
    EXPECT_EQ(child<QTableView>(wizard, "importPreviewTable")->model()->rowCount(), 5);
    screenshot(wizard, QStringLiteral("2-map-columns"));

    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Review));
    // The five rows split into four gifts and one error, the totals row. If that row were taken as
    // a gift, the total would double from $1390.50 to $2781.00.
    EXPECT_EQ(cardValue(wizard, "importNewGiftsCard"), "4");
    EXPECT_EQ(cardValue(wizard, "importTotalCard"), "$1390.50");
    EXPECT_EQ(cardValue(wizard, "importNewDonorsCard"), "2");
    EXPECT_EQ(cardValue(wizard, "importDuplicatesCard"), "0");
    EXPECT_EQ(cardValue(wizard, "importErrorsCard"), "1");
    QTableView *rows = wizard->findChild<QTableView *>(QStringLiteral("importRowsTable"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->model()->rowCount(), 5);
    screenshot(wizard, QStringLiteral("3-review"));
    // Only the errors: the totals row, with its reason.
    auto *filter = child<AppDropdown>(wizard, "importReviewFilter");
    // The value is set and the signal is then emitted by hand, to stand for a user's choice in the
    // dropdown.
    filter->setValue(int(ReviewFilter::Errors));
    Q_EMIT filter->changed(int(ReviewFilter::Errors));
    ASSERT_EQ(rows->model()->rowCount(), 1);
    EXPECT_EQ(rows->model()->index(0, ImportRowsTableModel::ProblemColumn).data().toString(),
              "A totals row ($1390.50), not a gift");
    Q_EMIT filter->changed(int(ReviewFilter::All));

    click(wizard, "importNext"); // Import
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Done));
    const QString done = "Imported 4 gifts ($1390.50) and 2 new donors from online_giving_bom.csv.";
    EXPECT_EQ(child<QLabel>(wizard, "importDoneText")->text(), done);
    EXPECT_EQ(messageOf(page), done);
    screenshot(wizard, QStringLiteral("4-import-done"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations WHERE import_batch_id IS NOT NULL")), 4);
    // The import is logged once as a whole, not once for each of its four gifts.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM activity_logs WHERE module = 'Import' AND action = "
                                   "'Import Gifts'")),
              1);
    click(wizard, "importCancel"); // Close
    // The page must have let go of this wizard before the next one starts, since startWizard takes
    // whatever openedWizard() returns.
    ASSERT_TRUE(waitFor([&] { return page->openedWizard() == nullptr; }));
    // The history fills in after the import, so wait for its row before reading the page's cards.
    ASSERT_TRUE(waitFor([&] { return page->view().rows->size() == 1; }));
    EXPECT_EQ(cardValue(page, "importedGiftsCard"), "4");
    screenshot(page->window(), QStringLiteral("5-import-page-history"));

    // The same file again: remembered mapping, every gift a duplicate, nothing to import.
    ImportWizard *again = startWizard(page, fixture("online_giving_bom.csv"));
    click(again, "importNext");
    ASSERT_TRUE(waitForStep(again, ImportWizard::Step::MapColumns));
    EXPECT_TRUE(again->layoutRemembered());
    click(again, "importNext");
    ASSERT_TRUE(waitForStep(again, ImportWizard::Step::Review));
    // The same five rows now give no new gifts and four duplicates, and with nothing to import the
    // Next button stays off.
    EXPECT_EQ(cardValue(again, "importNewGiftsCard"), "0");
    EXPECT_EQ(cardValue(again, "importDuplicatesCard"), "4");
    EXPECT_FALSE(child<QPushButton>(again, "importNext")->isEnabled());
    // Closing here imports nothing, so the history still has one row and first() below is the
    // batch of the first import.
    again->reject();

    // Undo: the gifts and the donors it created go; Ada stays.
    const ImportBatch batch = page->view().rows->first().batch;
    // Returns with the question still open, which is why the test can find the dialog and accept
    // it. The undo follows from accept().
    page->requestUndo(batch);
    auto *question = page->findChild<QDialog *>(QStringLiteral("undoImportDialog"));
    ASSERT_NE(question, nullptr);
    screenshot(question, QStringLiteral("6-undo-question"));
    question->accept();
    // An undone import stays in the history and is marked, so the row count remains 1.
    ASSERT_TRUE(waitFor([&] { return page->view().rows->size() == 1 && page->view().rows->first().undone; }));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations")), 0);
    // The import had raised the donors from one to three; only Ada is left after the undo.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donors")), 1);
    // After the import's own message has had its time.
    EXPECT_TRUE(waitFor([&] { return messageOf(page) == "The import of online_giving_bom.csv was undone."; }))
        << messageOf(page).toStdString();
}

// Commits a plan straight through the store instead of the wizard, since only the undo matters
// here. The gift is then marked as deposited, and the refusal must give its reason and leave the
// gift stored.
TEST_F(ImportPageTest, UndoIsRefusedWhileAGiftIsInADeposit)
{
    ImportPage *page = openPage();
    ImportPlan plan;
    plan.kind = QStringLiteral("Gifts");
    plan.fileName = QStringLiteral("week.csv");
    ImportGift gift;
    // Ada, the donor that SetUp inserted first.
    gift.donorId = 1;
    gift.amount = 5.0;
    gift.fund = QStringLiteral("General Fund");
    gift.method = QStringLiteral("Cash");
    gift.date = QDateTime(QDate(2025, 1, 5), QTime(9, 0));
    plan.gifts = {gift};
    plan.logEntry.module = QStringLiteral("Import");
    plan.logEntry.action = QStringLiteral("Import Gifts");
    ImportStore(db()).commitImport(plan).waitForFinished();
    db().customStatement(QStringLiteral("UPDATE donations SET deposited = 1")).waitForFinished();
    // The page did not start this import, yet its history must show it before there is a batch to
    // undo.
    ASSERT_TRUE(waitFor([&] { return page->view().rows->size() == 1; }));
    // Calls undo() directly, which skips the question that requestUndo() asks.
    page->undo(page->view().rows->first().batch);
    ASSERT_TRUE(waitFor([&] { return !messageOf(page).isEmpty(); }));
    EXPECT_EQ(
        messageOf(page),
        "Could not undo the import: This import cannot be undone: 1 of its gifts is in a bank deposit.");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations")), 1);
}

TEST_F(ImportPageTest, AFileThatCannotBeReadSaysWhyAndStaysOnTheFirstStep)
{
    ImportPage *page = openPage();
    // A zip file starts with the bytes P, K, 3, 4, and an .xlsx workbook is a zip file. The length
    // of 20 takes in the 19 characters and the closing zero byte.
    const QString path =
        writeFile(QStringLiteral("giving.xlsx"), QByteArray("PK\x03\x04 workbook bytes", 20));
    ImportWizard *wizard = startWizard(page, path);
    click(wizard, "importNext");
    auto *problem = child<QLabel>(wizard, "importProblem");
    // waitForStep would be no help here: the wizard is on the first step before and after the
    // failure. The visible message, together with an idle wizard, shows that the reading has
    // ended.
    ASSERT_TRUE(waitFor([&] { return problem->isVisible() && !wizard->isBusy(); }));
    EXPECT_EQ(problem->text(),
              "This file is not a CSV file the program can read: giving.xlsx is a workbook or "
              "another zipped file; save it from the spreadsheet as CSV and choose that file");
    EXPECT_EQ(wizard->step(), ImportWizard::Step::ChooseFile);
    screenshot(wizard, QStringLiteral("1b-unreadable-file"));
}

// Two things hold this file up. No date in it has a number above 12 in the first two places, so
// 3/4/2025 can be 4 March or 3 April until an order is chosen. Envelope 7 also belongs to two
// donors, so that gift waits until one of them is picked.
TEST_F(ImportPageTest, AmbiguousDatesWaitForTheOrderAndRowsNeedingADonorCanBePicked)
{
    ImportPage *page = openPage();
    DonorsCompanion grace;
    grace.firstName = QStringLiteral("Grace");
    grace.lastName = QStringLiteral("Hopper");
    grace.envelopeNumber = OptionalText(QStringLiteral("7"));
    DonorStore(db()).insertDonor(grace).waitForFinished();
    // The copy keeps the last name and envelope 7 and changes only the first name, which gives the
    // envelope its second owner.
    DonorsCompanion gracie = grace;
    gracie.firstName = QStringLiteral("Gracie");
    const RowId gracieId = DonorStore(db()).insertDonor(gracie).result();

    // The church's old program: UTF-16, tabs, 3/4/2025 read both ways, plus
    // rows with errors.
    const QString text = QStringLiteral("Envelope\tName\tGift Date\tAmount\tFund\tCheck #\r\n"
                                        "12\tLovelace, Ada\t3/4/2025\t100.00\tGeneral Fund\t1045\r\n"
                                        "7\tHopper, Grace\t3/4/2025\t40\tBuilding\t\r\n"
                                        "12\tLovelace, Ada\t3/5/2025\t12.345\tGeneral Fund\t\r\n"
                                        "12\tLovelace, Ada\t3/5/2025\t(20.00)\tGeneral Fund\t\r\n"
                                        "\tNobody\t3/5/2025\t15.00\tGeneral Fund\t\r\n");
    // FF FE is the byte order mark of little-endian UTF-16. The text is appended in the machine's
    // own byte order, two bytes for each unit, so mark and text agree on a little-endian machine.
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    ImportWizard *wizard = startWizard(page, writeFile(QStringLiteral("old_program.txt"), bytes));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::MapColumns));
    auto *next = child<QPushButton>(wizard, "importNext");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(child<QLabel>(wizard, "importDateOrderNote")->text().startsWith(QString::fromUtf8("⚠")));
    screenshot(wizard, QStringLiteral("2b-map-ambiguous-dates"));
    auto *order = child<AppDropdown>(wizard, "importDateOrder");
    // Choosing the order is all that was missing: Next comes on at once, without a wait.
    Q_EMIT order->changed(int(DateOrder::MonthDayYear));
    EXPECT_TRUE(next->isEnabled());

    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Review));
    EXPECT_EQ(cardValue(wizard, "importErrorsCard"), "2");
    ASSERT_TRUE(wizard->review());
    // The file names Grace, but the shared envelope still leaves the donor open. This reference is
    // read just once; after the pick the row is fetched again from review().
    const ReviewRow &grace2 = wizard->review()->rows.at(1);
    EXPECT_EQ(grace2.status, ReviewStatus::AmbiguousDonor);
    screenshot(wizard, QStringLiteral("3b-review-with-errors"));

    // The 1 is the index in the review's rows, counted from 0, so it means the second gift in the
    // file, the one for 40.
    wizard->pickDonor(1, gracieId);
    ASSERT_TRUE(
        waitFor([&] { return !wizard->isBusy() && wizard->review()->rows.at(1).donorId == gracieId; }));
    EXPECT_EQ(wizard->review()->rows.at(1).status, ReviewStatus::NewGift);
    // The picked gift of $40 now counts beside Ada's $100.
    EXPECT_EQ(cardValue(wizard, "importNewGiftsCard"), "2");
}

// Changes two of the review's own decisions. A fund the ledger does not know is mapped to an
// existing one, and a gift taken for a duplicate is kept. The database at the end shows that the
// import followed both choices.
TEST_F(ImportPageTest, ATextNotFoundHereIsMappedOnceAndALookAlikeGiftCanBeKept)
{
    ImportPage *page = openPage();
    // Ada gave $50 by card on 2 March already; the export has it again.
    DonationsCompanion stored;
    stored.donorId = 1;
    stored.amount = 50.0;
    stored.method = QStringLiteral("Card");
    stored.fund = QStringLiteral("General Fund");
    stored.donationDate = QDateTime(QDate(2025, 3, 2), QTime(18, 0));
    // Only the date comes from the companion; the other values are written out in the SQL. The row
    // is given no transaction ID, so the file's gift has to be matched by what it looks like.
    db().customStatement(
            QStringLiteral("INSERT INTO donations (donor_id, amount, method, fund, donation_date, "
                           "created_at) VALUES (1, 50.0, 'Card', 'General Fund', ?, 0)"),
            {qlonglong(stored.donationDate.value().toSecsSinceEpoch())})
        .waitForFinished();
    ImportWizard *wizard = startWizard(page, fixture("online_giving_bom.csv"));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::MapColumns));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Review));
    EXPECT_EQ(wizard->review()->rows.at(0).status, ReviewStatus::Duplicate);
    EXPECT_EQ(wizard->review()->newFunds,
              (QList<QString>{QStringLiteral("Building"), QStringLiteral("Missions")}));

    // "Missions" becomes our General Fund, for every row that names it.
    AppDropdown *missions = nullptr;
    // The object names share a prefix and do not tell which text a box is for, so the right one is
    // found by the quoted text in its accessible name.
    for (AppDropdown *box : wizard->findChildren<AppDropdown *>()) {
        if (box->objectName().startsWith(QStringLiteral("importValue_")) &&
            box->accessibleName().contains(QString::fromUtf8("“Missions”")))
            missions = box;
    }
    ASSERT_NE(missions, nullptr);
    Q_EMIT missions->changed(QStringLiteral("General Fund"));
    // Two unknown funds become one: Building is still to be created, while Missions now points to
    // General Fund.
    ASSERT_TRUE(waitFor([&] { return !wizard->isBusy() && wizard->review()->newFunds.size() == 1; }));
    EXPECT_EQ(wizard->review()->rows.at(2).fund, "General Fund");

    // The look-alike is kept through its row button.
    auto *table = child<QTableView>(wizard, "importRowsTable");
    auto *delegate = qobject_cast<RowActionsDelegate *>(table->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Stands for a click on the button that the delegate draws in the first table row.
    Q_EMIT delegate->actionTriggered(0, int(ReviewRowAction::ToggleKeep));
    ASSERT_TRUE(waitFor([&] {
        return !wizard->isBusy() && wizard->review()->rows.at(0).status == ReviewStatus::DuplicateKept;
    }));
    // A kept duplicate moves from one card to the other: three new gifts and one duplicate become
    // four and none.
    EXPECT_EQ(cardValue(wizard, "importNewGiftsCard"), "4");
    EXPECT_EQ(cardValue(wizard, "importDuplicatesCard"), "0");
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Done));
    // One gift was there before and one was imported, so keeping the look-alike really stores a
    // second $50.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations WHERE donor_id = 1 AND amount = 50.0")),
              2);
    // A mapped name must not be created as a fund, while Building, left as it was, must be.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM funds WHERE name = 'Missions'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM funds WHERE name = 'Building'")), 1);
}

// Takes the donors path through the same wizard. Ada's row has no email or envelope, so her name
// is what identifies her as already known, and only Alan and Grace are created.
TEST_F(ImportPageTest, ADonorsFileCreatesItsDonors)
{
    ImportPage *page = openPage();
    const QString path =
        writeFile(QStringLiteral("members.csv"), "First Name;Last Name;Email;Envelope;City\n"
                                                 "Ada;Lovelace;;;London\n"
                                                 "Alan;Turing;alan@example.org;44;Wilmslow\n"
                                                 "Grace;Hopper;grace@example.org;45;Arlington\n");
    ImportWizard *wizard = startWizard(page, path, "importDonorsButton");
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::MapColumns));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Review));
    EXPECT_EQ(cardValue(wizard, "importNewDonorsCard"), "2");
    EXPECT_EQ(cardValue(wizard, "importDuplicatesCard"), "1");
    screenshot(wizard, QStringLiteral("3c-review-donors"));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Done));
    EXPECT_EQ(child<QLabel>(wizard, "importDoneText")->text(), "Imported 2 donors from members.csv.");
    // Checks the batch mark and the city together: the new donors must be tied to this import and
    // must have kept the file's City column.
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM donors WHERE import_batch_id IS NOT NULL AND city IN "
                             "('Wilmslow', 'Arlington')")),
        2);
}

TEST_F(ImportPageTest, ThousandsOfUnknownTextsDoNotBecomeThousandsOfDropdowns)
{
    ImportPage *page = openPage();
    // Envelope 12 is Ada, so the donor is known in these rows and the fund names are what is left
    // to map.
    QByteArray csv = "Date,Envelope,Amount,Fund\n";
    for (int i = 0; i < 500; ++i)
        csv += QStringLiteral("2025-04-01,12,5.00,Memo number %1\n").arg(i).toUtf8();
    ImportWizard *wizard = startWizard(page, writeFile(QStringLiteral("notes.csv"), csv));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::MapColumns));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Review));
    // The review holds all 500 texts, but the page builds boxes for 60 and sums up the remaining
    // 440 in a label.
    EXPECT_EQ(wizard->review()->valueMappings.size(), 500);
    int dropdowns = 0;
    // A true comparison adds 1, so this counts the boxes made for mapping a text.
    for (const AppDropdown *box : wizard->findChildren<AppDropdown *>())
        dropdowns += box->objectName().startsWith(QStringLiteral("importValue_"));
    EXPECT_EQ(dropdowns, 60);
    EXPECT_TRUE(
        child<QLabel>(wizard, "importValueMore")->text().startsWith(QString::fromUtf8("… and 440 more")));
}

// Times one import from the first Next to the last step. The time is printed and not checked, so a
// slow machine cannot fail the test; only the stored rows decide.
TEST_F(ImportPageTest, TwentyGiftsThroughThePage)
{
    ImportPage *page = openPage();
    QByteArray csv = "Date,Email,First Name,Last Name,Amount,Transaction ID\n";
    // Row 0 is dated 2025-04-01 with 10.00 from giver0, and row 19 is dated 2025-04-20 with 29.00
    // from giver19. The remainder by 28 would keep the day valid in a longer file. Every row has
    // its own email, name and transaction ID, so none can pass for a duplicate.
    for (int i = 0; i < 20; ++i)
        csv += QStringLiteral("2025-04-%1,giver%2@example.org,Giver,Number%2,%3.00,tx-%2\n")
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(10 + i)
                   .toUtf8();
    ImportWizard *wizard = startWizard(page, writeFile(QStringLiteral("twenty.csv"), csv));
    QElapsedTimer timer;
    // Started after the file is written and its path typed, so the preparation is not counted, but
    // the waits between the steps are.
    timer.start();
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::MapColumns));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Review));
    click(wizard, "importNext");
    ASSERT_TRUE(waitForStep(wizard, ImportWizard::Step::Done));
    const qint64 elapsed = timer.elapsed();
    std::cout << "[ import ] 20 gifts through the page (read, map, review, import): " << elapsed << " ms\n";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donations")), 20);
    // Twenty givers from the file and Ada from SetUp.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM donors")), 21);
}

} // namespace
} // namespace qf::test
