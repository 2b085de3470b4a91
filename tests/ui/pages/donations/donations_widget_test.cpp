/*
 * Drives the donations page and the add and edit dialogs with clicks and keys, then checks both
 * what the widgets show and what the database holds. Loading and saving finish later, through the
 * event loop, so a test waits for a visible sign or a stored row before it goes on, and a dialog's
 * lists must be loaded before its fields are used. Stored results are read through the fixture's
 * donations() and logEntries(), independently of the widgets. Where the page opens a dialog, a
 * QPointer watches it, and its turning null shows that the save went through and the dialog is
 * gone.
 */
#include "support/scoped_time_zone.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/date_picker_help.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/donor_picker_dialog.h"
#include "ui/kit/list_card.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/donations/add_donation_dialog.h"
#include "ui/pages/donations/donations_page.h"
#include "ui/pages/donations/donations_table_model.h"
#include "ui/pages/donations/edit_donation_dialog.h"

#include "donations_widget_fixture.h"

#include <QAbstractItemModelTester>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace qf::test {
namespace {

// Runs the event loop until the lists are in, for at most 5 seconds. Callers assert the result, so
// a form that hangs ends the test before its fields are touched.
bool loaded(const DonationDialog &dialog)
{
    return QTest::qWaitFor([&] { return !dialog.isLoading(); }, 5000);
}

// Puts the gifts into a new bank deposit and returns its id. The donor half of each row stays
// empty, since the tests look at the deposit and the gift, not at donor details.
RowId deposit(AppDatabase &db, const QList<Donation> &rows)
{
    QList<DonationWithDonor> joined;
    for (const Donation &row : rows)
        joined.append({row, Donor()});
    return DepositStore(db)
        .createBankDeposit(QStringLiteral("Checking"), QDateTime(QDate(2025, 6, 1), QTime()), {}, {}, joined)
        .result();
}

// The named widgets that Tab visits, starting from the focused one. A field
// made of several widgets counts once, by its named outer widget (a date
// field takes a Tab per part of the date before it lets go).
QStringList tabWalk(QWidget *window, const QStringList &names)
{
    // Climbs from the focused widget to the nearest parent whose name is in the list, so the inner
    // editor of a compound field counts as that field. Reaching the window first, or having no
    // focus at all, gives "(none)".
    const auto focusedName = [&] {
        QWidget *focused = QApplication::focusWidget();
        while (focused && focused != window && !names.contains(focused->objectName()))
            focused = focused->parentWidget();
        return focused && focused != window ? focused->objectName() : QStringLiteral("(none)");
    };
    QStringList walked{focusedName()};
    // The walk records as many stops as there are names, even when the order is wrong, so a failed
    // comparison shows where the two lists part.
    while (walked.size() < names.size()) {
        QString next = walked.last();
        // Tab is repeated while the name stays the same, which gets through the parts of a date.
        // After four presses the same name is recorded again, so a widget that swallows Tab fails
        // the comparison instead of looping forever.
        for (int presses = 0; next == walked.last() && presses < 4 && QApplication::focusWidget();
             ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            next = focusedName();
        }
        walked << next;
    }
    return walked;
}

// Follows two deletes on one page: a gift in a deposit is refused with a message and no question,
// while a free gift is deleted after the user confirms and leaves a log entry.
TEST_F(DonationsWidgetTest, PageListsTheYearAndDeletesAfterAskingButNeverADepositedGift)
{
    const RowId ann = addDonor("Ann", "Lee");
    const RowId kept = addDonation(ann, 40, QDate(2025, 3, 2));
    addDonation(ann, 25, QDate(2025, 4, 6), "General", "Check");
    addDonation(ann, 99, QDate(2024, 4, 6)); // another year
    // The deposit is made before the page opens, so the page already loads the March gift as
    // deposited.
    for (const Donation &row : donations())
        if (row.id == kept)
            deposit(db(), {row});

    DonationsPage page(2025);
    page.resize(1440, 900);
    page.show();
    // Three gifts are stored, but the one from 2024 is outside the page's year, so two are
    // awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.model().view().count == 2; }, 5000));
    // Stays attached for the rest of the test and aborts it if the table model breaks Qt's model
    // rules while the later delete changes its rows.
    QAbstractItemModelTester tester(page.list()->table()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(page.cardRow()->findChildren<QLabel *>().isEmpty(), false);
    EXPECT_EQ(page.model().view().totalCents, 6500);

    // Gifts are listed newest first, so the March gift is second, after the one from April. The
    // check on its id makes sure the right row is used.
    const DonationWithDonor depositedRow = page.model().view().pageDonations.at(1);
    ASSERT_EQ(depositedRow.donation.id, kept);
    page.requestDelete(depositedRow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messageOf(&page).contains("DEP-"); }, 5000));
    EXPECT_TRUE(messageOf(&page).endsWith("and cannot be deleted. Delete the deposit first."));
    // Checked after the message has arrived, when the page has already decided, so a missing
    // question is not just a late one.
    EXPECT_EQ(page.findChild<QuestionDialog *>(), nullptr);

    page.requestDelete(page.model().view().pageDonations.at(0));
    // The lookup inside the wait also stores the pointer, so the dialog that ended the wait is the
    // one used below.
    QuestionDialog *question = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (question = page.findChild<QuestionDialog *>()) != nullptr; }, 5000));
    EXPECT_EQ(question->text(), "This will permanently delete the donation of $25.00 from Ann Lee.");
    question->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.model().view().count == 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logEntries().isEmpty(); }, 5000));
    EXPECT_EQ(logEntries(), QStringList{"Delete Donation|Deleted donation $25.00 from Ann Lee"});
    // What remains is the deposited gift and the one from 2024, which the page does not list.
    EXPECT_EQ(donations().size(), 2);
}

// The delete and its log entry must succeed or fail together. The trigger lets the delete begin
// but aborts the entry, so the gift has to be there afterwards and the message has to carry the
// database's reason.
TEST_F(DonationsWidgetTest, ADeleteWhoseLogEntryIsRefusedKeepsTheGiftAndSaysSo)
{
    addDonation(addDonor("Ann", "Lee"), 25, QDate(2025, 4, 6));
    refuseLogEntries();
    DonationsPage page(2025);
    page.resize(1440, 900);
    page.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.model().view().count == 1; }, 5000));
    page.requestDelete(page.model().view().pageDonations.at(0));
    QuestionDialog *question = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (question = page.findChild<QuestionDialog *>()) != nullptr; }, 5000));
    question->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messageOf(&page).isEmpty(); }, 5000));
    EXPECT_EQ(messageOf(&page), "Could not delete donation: The log is full.");
    EXPECT_EQ(donations().size(), 1);
    EXPECT_TRUE(logEntries().isEmpty());
}

// Saves each kind of form twice. The first try is refused by the log and must leave no trace in
// the database; the second, from the same open dialog after the trigger is gone, must store the
// gift and one entry.
TEST_F(DonationsWidgetTest, ASaveWhoseLogEntryIsRefusedStoresNoGiftAndTheFormSavesOnceAgain)
{
    addFund("General");
    addCategory("Tithes");
    addDonation(addDonor("Ann", "Lee"), 40, QDate(2025, 3, 2));
    const Donation stored = donations().first();
    // gifts is the number stored after the second save, counting the one that was there from the
    // start. A new gift therefore makes 2 and an edit stays at 1.
    struct Case {
        const char *name;
        std::function<DonationDialog *(DonationsPage &)> open;
        QString refused;
        QString entry;
        int gifts;
    };
    // The edit has to come last. It changes the stored gift to 12.00, and each round compares the
    // database with the gift as it was at the beginning.
    const QList<Case> cases = {
        {"gift", [](DonationsPage &p) { return p.openAddDialog(false); },
         "Could not save donation: The log is full.", "Create Donation|Donation $12.00 from Ann Lee", 2},
        {"special gift", [](DonationsPage &p) { return p.openAddDialog(true); },
         "Could not save donation: The log is full.",
         "Create Special Donation|Special donation \"Camp\" $12.00 assigned to General", 2},
        {"edit", [&](DonationsPage &p) { return p.openEditDialog(stored); },
         "Could not update donation: The log is full.", "Edit Donation|Updated donation $12.00 for Ann Lee",
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous round added, leaving the original gift and an empty log, so
        // the counts below hold for each round by itself.
        for (const Donation &row : donations())
            if (row.id != stored.id)
                DonationStore(db()).deleteDonation(row.id).waitForFinished();
        db().customStatement("DELETE FROM activity_logs").waitForFinished();
        refuseLogEntries();
        DonationsPage page(2025);
        page.resize(1440, 900);
        page.show();
        // The page's dialog disappears after a successful save; a plain pointer would dangle
        // there, while this one turns null.
        QPointer<DonationDialog> dialog = c.open(page);
        ASSERT_TRUE(loaded(*dialog));
        // Only the special form has this field. For the other two findChild() gives null and the
        // step is skipped.
        if (auto *name = dialog->findChild<QLineEdit *>("specialNameField"))
            name->setText("Camp");
        child<QLineEdit>(dialog, "amountField")->setText("12");
        child<QPushButton>(dialog, "saveButton")->click();
        // Waits for the attempt to end, not for the dialog to close, because after a refusal it
        // must stay open with its save button usable again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isSaving(); }, 5000));
        EXPECT_EQ(messageOf(&page), c.refused);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(child<QPushButton>(dialog, "saveButton")->isEnabled());
        // The whole list is compared, so neither a new gift nor a changed amount from the refused
        // attempt goes unnoticed.
        EXPECT_EQ(donations(), QList<Donation>{stored});
        EXPECT_TRUE(logEntries().isEmpty());

        db().customStatement("DROP TRIGGER refuse_log").waitForFinished();
        // Nothing is typed again: the form must still hold the values of the refused attempt.
        child<QPushButton>(dialog, "saveButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }, 5000));
        // An exact count shows that the two attempts together stored one gift, not two.
        EXPECT_EQ(donations().size(), c.gifts);
        EXPECT_EQ(logEntries(), QStringList{c.entry});
    }
}

// While a save is under way, closing must be put off: the dialog stays, asks nothing, and goes
// away by itself once the gift is stored. No donor is chosen here, because the only one, Ann, is
// preselected.
TEST_F(DonationsWidgetTest, EscAndTheCloseButtonWaitForTheSaveAndTheGiftIsStoredWithItsEntry)
{
    addFund("General");
    addCategory("Tithes");
    addDonor("Ann", "Lee");
    DonationsPage page(2025);
    page.resize(1440, 900);
    page.show();
    QPointer<DonationDialog> dialog = page.openAddDialog(false);
    ASSERT_TRUE(loaded(*dialog));
    child<QLineEdit>(dialog, "amountField")->setText("12");
    // Keep the database busy so the save is still on its way.
    const auto busy = db().customSelect("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                        "WHERE x < 3000000) SELECT count(*) FROM c");
    // The counting query above was started without waiting for it, so the click finds the database
    // occupied and the save cannot finish before the keys below arrive.
    child<QPushButton>(dialog, "saveButton")->click();
    // The saving state must be set by the click itself, before any event loop runs; otherwise Esc
    // could still close the form.
    ASSERT_TRUE(dialog->isSaving());
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QuestionDialog *>("discardQuestion"), nullptr);

    // The longer limit leaves time for the counting query, which has to finish before the save.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }, 20000));
    EXPECT_EQ(donations().size(), 1);
    EXPECT_EQ(logEntries(), QStringList{"Create Donation|Donation $12.00 from Ann Lee"});
}

// The first click, without a name, must stop at the field's error. The second goes through, with
// the name trimmed, the gift under the store's own special donor and the tax mark off.
TEST_F(DonationsWidgetTest, SpecialDonationNeedsANameAndIsNeverTaxDeductible)
{
    addFund("General");
    addCategory("Offerings");
    AddDonationDialog dialog(true, 2025);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    child<QLineEdit>(&dialog, "amountField")->setText("12.5");
    child<QPushButton>(&dialog, "saveButton")->click();
    // Read straight after the click without waiting, since the name is checked before anything is
    // sent to the database.
    EXPECT_TRUE(child<QLabel>(&dialog, "specialNameError")->isVisible());
    EXPECT_FALSE(dialog.isSaving());

    child<QLineEdit>(&dialog, "specialNameField")->setText("  Youth Camp ");
    child<QPushButton>(&dialog, "saveButton")->click();
    // The button must already be off when the click returns, so that a second click cannot store
    // the gift twice.
    EXPECT_FALSE(child<QPushButton>(&dialog, "saveButton")->isEnabled())
        << messageOf(&dialog).toStdString(); // before the first wait
    ASSERT_TRUE(QTest::qWaitFor([&] { return donations().size() == 1; }, 5000));
    const Donation saved = donations().first();
    const std::optional<Donor> special = DonorStore(db()).getSpecialDonationDonor().result();
    ASSERT_TRUE(special);
    EXPECT_EQ(saved.donorId, special->id);
    EXPECT_TRUE(saved.isSpecialDonation);
    EXPECT_FALSE(saved.taxDeductible);
    EXPECT_EQ(saved.specialDonationName, OptionalText("Youth Camp"));
    EXPECT_EQ(saved.amount, 12.5);
    // The comparison includes the time of day, 9:30 on the fixed clock, not just the date.
    EXPECT_EQ(saved.donationDate, Clock::now()); // the fiscal year is this year
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logEntries().isEmpty(); }, 5000));
    EXPECT_EQ(logEntries().first(),
              "Create Special Donation|Special donation \"Youth Camp\" $12.50 assigned to General");
}

TEST_F(DonationsWidgetTest, AGiftDatedOnADayWithoutMidnightIsStoredOnThatDay)
{
    // Chile moves its clocks from midnight to 01:00 on 7 September 2025.
    ScopedTimeZone zone("America/Santiago");
    // Checks the premise first. With zone data that lacks this gap, midnight would exist and the
    // rest would pass without testing anything.
    ASSERT_FALSE(QDateTime(QDate(2025, 9, 7), QTime(0, 0)).isValid()) << "the zone has no such gap";
    addFund("General");
    addCategory("Offerings");
    AddDonationDialog dialog(true, 2025);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    // A date field supplies a day without a time. Taking midnight for it would give a time that
    // does not exist on this day, and the gift could be lost or slip to another day.
    child<QDateEdit>(&dialog, "dateField")->setDate(QDate(2025, 9, 7));
    child<QLineEdit>(&dialog, "amountField")->setText("12.5");
    child<QLineEdit>(&dialog, "specialNameField")->setText("Youth Camp");
    child<QPushButton>(&dialog, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return donations().size() == 1; }, 5000))
        << messageOf(&dialog).toStdString();
    const QDateTime stored = donations().first().donationDate;
    ASSERT_TRUE(stored.isValid());
    // Converted to local time first, so the check is on the day the user chose, however the moment
    // is stored.
    EXPECT_EQ(stored.toLocalTime().date(), QDate(2025, 9, 7));
}

// Changes just the reference of each gift and expects the rest of the row to come back exactly as
// it was, although the form shows tidied text for the fund and method and a rounded amount.
TEST_F(DonationsWidgetTest, EditWritesBackWhatTheUserDidNotTouch)
{
    addFund("General");
    addFund("Old Roof", false);
    const RowId tithes = addCategory("Tithes");
    const RowId building = addCategory("Building", false);
    const RowId ann = addDonor("Ann", "Lee");
    // Stored spellings that select an offered entry (or stand for an inactive
    // fund) must come back exactly as stored; a deposited gift could not be
    // saved at all if its fund or method text were rewritten.
    struct Case {
        // The first group is the text as stored; the shown texts are what the dropdowns must
        // display for it, such as "check " shown as "Check".
        QString fund, method;
        RowId category;
        bool deposited;
        QString fundShown, categoryShown, methodShown;
    };
    const QList<Case> cases = {
        {" old roof ", "check ", building, false, "old roof (Inactive)", "Building (Inactive)", "Check"},
        {"general", "cash", tithes, false, "General", "Tithes", "Cash"},
        {" General ", " CARD", tithes, true, "General", "Tithes", "Card"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fund.toStdString());
        const RowId id = addDonation(ann, 12.345, QDate(2025, 2, 3), c.fund, c.method, c.category);
        // Reads the row afresh at each call, so the same helper serves before the edit, during the
        // wait and after it. If the row is gone it returns an empty gift.
        const auto stored = [&] {
            for (const Donation &row : donations())
                if (row.id == id)
                    return row;
            return Donation();
        };
        // The deposit comes before the snapshot below, because it changes the row by marking it as
        // deposited.
        if (c.deposited)
            deposit(db(), {stored()});
        const Donation before = stored();
        ASSERT_EQ(before.deposited, c.deposited);

        EditDonationDialog dialog(before, 2025);
        dialog.show();
        ASSERT_TRUE(loaded(dialog));
        EXPECT_EQ(child<AppDropdown>(&dialog, "fundField")->shownText(), c.fundShown);
        EXPECT_EQ(child<AppDropdown>(&dialog, "categoryField")->shownText(), c.categoryShown);
        EXPECT_EQ(child<AppDropdown>(&dialog, "methodField")->shownText(), c.methodShown);
        // The form shows 12.35 while 12.345 is stored. The final comparison fails if the rounded
        // text is written back.
        EXPECT_EQ(child<QLineEdit>(&dialog, "amountField")->text(), "12.35");

        // The one change the user makes. The row had no reference before, so its appearance also
        // tells the wait that the save has arrived.
        child<QLineEdit>(&dialog, "referenceField")->setText("R-1");
        child<QPushButton>(&dialog, "saveButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored().referenceNumber.has_value(); }, 5000))
            << messageOf(&dialog).toStdString();
        // The expected row is the snapshot plus the new reference, so each other field is compared
        // as well.
        Donation expected = before;
        expected.referenceNumber = QStringLiteral("R-1");
        EXPECT_EQ(stored(), expected);
    }
}

// The gift vanishes while its form is open. The save must notice that there is no row to update,
// instead of reporting success, logging an edit or storing the gift again.
TEST_F(DonationsWidgetTest, EditOfAGiftDeletedMeanwhileSaysSoAndRecordsNothing)
{
    addFund("General");
    addCategory("Tithes");
    addDonation(addDonor("Ann", "Lee"), 40, QDate(2025, 3, 2));
    EditDonationDialog dialog(donations().first(), 2025);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    // Deleted directly in the database after the form has loaded, so the dialog still holds the
    // old gift when it saves.
    db().customStatement(QStringLiteral("DELETE FROM donations")).waitForFinished();
    child<QLineEdit>(&dialog, "referenceField")->setText("R-1");
    child<QPushButton>(&dialog, "saveButton")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return messageOf(&dialog).endsWith("This donation no longer exists."); }, 5000))
        << messageOf(&dialog).toStdString();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays, so the typed values are not lost unsaid";
    EXPECT_TRUE(donations().isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

// A deposited gift keeps its amount, fund and method, and the form names the deposit that locks
// them. Other fields, such as the reference, can still be saved.
TEST_F(DonationsWidgetTest, DepositedDonationLocksAmountFundAndMethod)
{
    addFund("General");
    addCategory("Tithes");
    const RowId ann = addDonor("Ann", "Lee");
    addDonation(ann, 40, QDate(2025, 3, 2));
    const RowId depositId = deposit(db(), donations());
    EditDonationDialog dialog(donations().first(), 2025);
    dialog.show();
    ASSERT_TRUE(loaded(dialog));
    EXPECT_EQ(dialog.lockingDeposit(), std::optional<RowId>(depositId));
    EXPECT_TRUE(child<QLineEdit>(&dialog, "amountField")->isReadOnly());
    EXPECT_FALSE(child<AppDropdown>(&dialog, "fundField")->isEnabled());
    EXPECT_FALSE(child<AppDropdown>(&dialog, "methodField")->isEnabled());
    EXPECT_TRUE(child<QLabel>(&dialog, "depositLockNote")->text().contains(QStringLiteral("DEP-")));

    // The save is tried as well as the locks, since a form that is locked but still sends a
    // changed amount would be caught only by the stored row.
    child<QLineEdit>(&dialog, "referenceField")->setText("R-9");
    child<QPushButton>(&dialog, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return donations().first().referenceNumber.has_value(); }, 5000));
    EXPECT_EQ(donations().first().amount, 40.0);
}

// Enters twenty gifts without the mouse. For each one, the envelope number and Enter choose the
// donor and lead to the amount, and Ctrl+Enter saves and brings the focus back to the donor field.
TEST_F(DonationsWidgetTest, TwentyEnvelopesByKeyboardOnly)
{
    addFund("General");
    addFund("Missions");
    addCategory("Tithes");
    // Remembers which donor owns which envelope, to check at the end that each gift went to the
    // right one.
    QHash<QString, RowId> byEnvelope;
    for (int i = 0; i < 20; ++i) {
        const QString envelope = QString::number(101 + i);
        byEnvelope.insert(envelope, addDonor(QStringLiteral("Donor%1").arg(i), "Family", envelope));
    }
    addDonor("Also", "Named", "1011"); // a longer envelope number must not be picked for "101"
    AddDonationDialog dialog(false, 2025);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(loaded(dialog));
    // Emitting the signal stands for a choice in the list by position, counted from 0, without
    // opening it.
    Q_EMIT child<AppDropdown>(&dialog, "methodField")->changed(1); // "Check", kept for every gift
    Q_EMIT child<AppDropdown>(&dialog, "fundField")->changed(1);   // "Missions"
    child<QWidget>(&dialog, "donorFindField")->setFocus();

    for (int i = 0; i < 20; ++i) {
        // From the second round on, this also proves that the save before it has put the focus
        // back.
        ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(&dialog, "donorFindField")) << i;
        QTest::keyClicks(QApplication::focusWidget(), QString::number(101 + i));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(&dialog, "amountField")) << i;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("%1.25").arg(i + 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        // The next number may be typed only once this gift is counted; keys sent earlier would
        // land in a form that is still saving.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.sittingCount() == i + 1; }, 5000)) << i;
    }
    // The amounts run from 1.25 to 20.25: the whole parts add up to 210 and the quarters to 5,
    // which makes 215.00.
    EXPECT_EQ(dialog.sittingCents(), 21500);
    EXPECT_EQ(child<QLabel>(&dialog, "sittingLabel")->text(), "Entered this sitting: 20 gifts · $215.00");
    const QList<Donation> rows = donations();
    ASSERT_EQ(rows.size(), 20);
    for (const Donation &row : rows) {
        // The cast drops the quarter and so recovers the position: 7.25 gives 7, the seventh gift,
        // which belongs to envelope 107. The check thus does not depend on the order of the rows.
        const int i = int(row.amount); // i + 1
        EXPECT_EQ(row.donorId, byEnvelope.value(QString::number(100 + i)));
        EXPECT_EQ(row.amount, i + 0.25);
        EXPECT_EQ(row.method, "Check");
        EXPECT_EQ(row.fund, "Missions");
        EXPECT_EQ(row.donationDate, Clock::now());
    }
    // Esc closes without a question here, because the last save left nothing typed in the form.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

// Types a text, leaves the field with Enter or Tab, and tries to save. A text that names one donor
// saves under that donor; one that names none or several clears the choice, so the gift cannot end
// up under the donor chosen before.
TEST_F(DonationsWidgetTest, FastEntrySavesUnderExactlyTheDonorTheTextNames)
{
    addFund("General");
    addCategory("Tithes");
    const RowId ann = addDonor("Ann", "Lee", "2"); // preselected: first by name
    const RowId bob = addDonor("Bob", "Roe", "21");
    const RowId cy = addDonor("Cy", "Roe", "7");
    struct Case {
        QString typed;
        Qt::Key key;
        std::optional<RowId> donor; // none: refused until one is picked
        QString note;
    };
    const QList<Case> cases = {
        {"2", Qt::Key_Return, ann, {}}, // "21" contains it, but the exact envelope wins
        {"21", Qt::Key_Tab, bob, {}},
        {"215", Qt::Key_Return, std::nullopt, "No donor matches \"215\"."}, // after "21" chose Bob
        {"215", Qt::Key_Tab, std::nullopt, "No donor matches \"215\"."},
        {"bob", Qt::Key_Tab, bob, {}},
        {"Zed", Qt::Key_Tab, std::nullopt, "No donor matches \"Zed\"."}, // Ann was preselected
        {"Roe", Qt::Key_Return, std::nullopt, "2 donors match \"Roe\"; type more or pick one."},
    };
    // A new dialog for each case starts from the same state, with Ann preselected, so no case
    // inherits a choice from the one before.
    for (const Case &c : cases) {
        SCOPED_TRACE((c.typed + (c.key == Qt::Key_Tab ? " Tab" : " Enter")).toStdString());
        AddDonationDialog dialog(false, 2025);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_TRUE(loaded(dialog));
        auto *picker = child<DonorPicker>(&dialog, "donorPicker");
        auto *note = child<QLabel>(&dialog, "donorFindNote");
        EXPECT_EQ(picker->shownText(), "Ann Lee");
        auto *find = child<QLineEdit>(&dialog, "donorFindField");
        find->setFocus();
        QTest::keyClicks(find, c.typed);
        QTest::keyClick(find, c.key);
        EXPECT_EQ(note->isVisible(), !c.note.isEmpty());
        // When no note is expected the text is compared with itself, so just its visibility
        // counts. The picker's text below is handled the same way.
        EXPECT_EQ(note->text(), c.note.isEmpty() ? note->text() : c.note);
        EXPECT_EQ(picker->shownText(), c.donor ? picker->shownText() : QStringLiteral("Search donor..."));
        EXPECT_EQ(picker->showsSelection(), c.donor.has_value());

        child<QLineEdit>(&dialog, "amountField")->setText("10");
        const qsizetype before = donations().size();
        child<QPushButton>(&dialog, "saveButton")->click();
        if (!c.donor) {
            // Refused before anything is written, with the field's own note.
            EXPECT_FALSE(dialog.isSaving());
            // The same note must still stand after the click, so the user sees why nothing was
            // saved.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(note->isVisible());
            EXPECT_EQ(note->text(), c.note);
            if (c.typed == "215" && c.key == Qt::Key_Return)
                screenshot(&dialog, "donation_no_donor_matches");
            // Picking a donor in the picker settles it: the typed text goes.
            DonorPickerDialog *pick = picker->openDialog();
            ASSERT_NE(pick, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pick));
            // The list is sorted by name, so row 2 is the third donor, Cy, who matches none of the
            // typed texts except "Roe".
            auto *list = pick->findChild<QListView *>(QStringLiteral("donorList"));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(2, 0)).center());
            EXPECT_EQ(picker->shownText(), "Cy Roe");
            EXPECT_TRUE(find->text().isEmpty());
            EXPECT_FALSE(note->isVisible());
            // With a donor picked, the same form saves without further changes.
            child<QPushButton>(&dialog, "saveButton")->click();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return donations().size() == before + 1; }, 5000));
        // Cases that were refused end with the donor picked by hand, so Cy is expected for them.
        EXPECT_EQ(donations().first().donorId, c.donor.value_or(cy));
        // Empties the table so that first() in the next round is the gift saved in that round.
        for (const Donation &row : donations())
            DonationStore(db()).deleteDonation(row.id).waitForFinished();
    }
}

// After the first gift the form must not keep Bob, or the next gift could go to him unnoticed. The
// picker therefore shows its prompt, and a save without a new choice is refused.
TEST_F(DonationsWidgetTest, AfterSaveAndAddAnotherNoDonorIsChosenAndTheFieldSaysSo)
{
    addFund("General");
    addCategory("Tithes");
    addDonor("Ann", "Lee", "2");
    const RowId bob = addDonor("Bob", "Roe", "21");
    AddDonationDialog dialog(false, 2025);
    dialog.resize(680, 760);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(loaded(dialog));
    auto *find = child<QLineEdit>(&dialog, "donorFindField");
    QTest::keyClicks(find, "21");
    QTest::keyClick(find, Qt::Key_Return);
    // Typed into whatever has the focus, which is the amount field after Enter has accepted the
    // donor.
    QTest::keyClicks(QApplication::focusWidget(), "25");
    child<QPushButton>(&dialog, "saveAnotherButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.sittingCount() == 1; }, 5000));
    EXPECT_EQ(donations().first().donorId, bob);

    auto *picker = child<DonorPicker>(&dialog, "donorPicker");
    EXPECT_FALSE(picker->showsSelection());
    EXPECT_EQ(picker->shownText(), "Search donor...");
    EXPECT_TRUE(picker->isVisible());
    // An empty choice must not be mistaken for an empty donor list, which has a box of its own.
    EXPECT_FALSE(child<QLabel>(&dialog, "noDonorsBox")->isVisible());
    QTest::qWait(50); // the buttons' layout after the busy state
    screenshot(&dialog, "donation_after_save_and_add_another");

    child<QLineEdit>(&dialog, "amountField")->setText("5");
    child<QPushButton>(&dialog, "saveButton")->click();
    EXPECT_EQ(messageOf(&dialog), "Please select a donor.");
    // Still one gift: the refusal came before anything was written.
    EXPECT_EQ(donations().size(), 1);
}

// Runs through what counts as typed. Amounts, notes and a donor search make Esc ask first; a
// method chosen on a new form does not, while a fund changed on an existing gift does.
TEST_F(DonationsWidgetTest, EscAsksBeforeThrowingTypedValuesAway)
{
    addFund("General");
    addFund("Missions");
    addCategory("Tithes");
    addDonation(addDonor("Ann", "Lee", "2"), 40, QDate(2025, 3, 2), "General", "Cash");
    const Donation stored = donations().first();
    // change acts on the loaded dialog as the user would, and asks tells whether closing it must
    // then bring up the question.
    struct Case {
        const char *what;
        bool edit;
        std::function<void(DonationDialog &)> change;
        bool asks;
    };
    const QList<Case> cases = {
        {"new, untouched", false, [](DonationDialog &) {}, false},
        {"new, amount typed", false,
         [](DonationDialog &d) { QTest::keyClicks(child<QLineEdit>(&d, "amountField"), "12"); }, true},
        {"new, donor typed", false,
         [](DonationDialog &d) { QTest::keyClicks(child<QLineEdit>(&d, "donorFindField"), "2"); }, true},
        {"new, method chosen only", false,
         [](DonationDialog &d) { Q_EMIT child<AppDropdown>(&d, "methodField")->changed(1); }, false},
        {"edit, untouched", true, [](DonationDialog &) {}, false},
        {"edit, notes typed", true,
         [](DonationDialog &d) { QTest::keyClicks(child<QPlainTextEdit>(&d, "notesField"), "x"); }, true},
        {"edit, fund chosen", true,
         [](DonationDialog &d) { Q_EMIT child<AppDropdown>(&d, "fundField")->changed(1); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DonationDialog> dialog;
        if (c.edit)
            dialog = std::make_unique<EditDonationDialog>(stored, 2025);
        else
            dialog = std::make_unique<AddDonationDialog>(false, 2025);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        ASSERT_TRUE(loaded(*dialog));
        c.change(*dialog);
        // Sent to the focused field rather than the dialog, so the key must find its way up from
        // there as it does for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Counts a question only while it is visible, since one already answered may still exist
        // as a hidden child of the dialog.
        const auto shownQuestion = [&]() -> QuestionDialog * {
            for (QuestionDialog *question : dialog->findChildren<QuestionDialog *>("discardQuestion"))
                if (question->isVisible())
                    return question;
            return nullptr;
        };
        QuestionDialog *question = shownQuestion();
        if (!c.asks) {
            EXPECT_EQ(question, nullptr);
            EXPECT_FALSE(dialog->isVisible());
            continue;
        }
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->windowTitle(), "Discard this gift?");
        EXPECT_EQ(question->cancelButton()->text(), "Keep Editing");
        if (!c.edit)
            screenshot(question, "donation_discard_question");
        // The question's cancel button means staying: the form remains open and keeps what was
        // typed.
        question->cancelButton()->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->hasTypedValues());
        child<QPushButton>(dialog.get(), "cancelButton")->click(); // Cancel asks the same
        ASSERT_TRUE(QTest::qWaitFor([&] { return (question = shownQuestion()) != nullptr; }));
        question->confirmButton()->click();
        EXPECT_FALSE(dialog->isVisible());
        // Discarding must end as a rejection, so that a caller does not take it for a saved gift.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    // After all the cases the original gift is unchanged and alone, so no way of closing has saved
    // anything.
    EXPECT_EQ(donations(), QList<Donation>{stored});
}

// The forms are made for 2024 while the clock stands in 2025, so the limits must come from the
// given year and not from today. The dialogs are neither shown nor loaded, so heading and limits
// have to be ready after construction.
TEST_F(DonationsWidgetTest, DatePickersAreHeadedByTheirHelpText)
{
    addFund("General");
    addCategory("Tithes");
    addDonation(addDonor("Ann", "Lee"), 40, QDate(2024, 3, 2));
    AddDonationDialog add(false, 2024);
    AddDonationDialog special(true, 2024);
    EditDonationDialog edit(donations().first(), 2024);
    const QList<std::pair<DonationDialog *, QString>> cases = {
        {&add, "Select donation date for Fiscal Year 2024"},
        {&special, "Select donation date for Fiscal Year 2024"},
        {&edit, "Select Donation Date (2024)"},
    };
    for (const auto &[dialog, help] : cases) {
        auto *field = child<QDateEdit>(dialog, "dateField");
        EXPECT_EQ(datePickerHelpText(field), help);
        EXPECT_EQ(field->calendarWidget()->minimumDate(), QDate(2024, 1, 1));
        EXPECT_EQ(field->calendarWidget()->maximumDate(), QDate(2024, 12, 31));
    }
}

TEST_F(DonationsWidgetTest, TabFollowsTheVisualOrderOfThePageAndTheDialog)
{
    addFund("General");
    addCategory("Tithes");
    addDonation(addDonor("Ann", "Lee"), 40, QDate(2025, 3, 2));
    DonationsPage page(2025);
    page.resize(1440, 900);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.model().view().count == 1; }, 5000));
    const QStringList pageOrder = {"addDonationButton", "addSpecialDonationButton",
                                   "donationSearch",    "clearFiltersButton",
                                   "periodFilter",      "methodFilter",
                                   "categoryFilter",    "fundFilter",
                                   "donationsTable"};
    // The walk starts from the focused widget, so the first name in the list needs the focus
    // beforehand.
    child<QWidget>(&page, "addDonationButton")->setFocus();
    EXPECT_EQ(tabWalk(&page, pageOrder), pageOrder);

    // The two forms differ at the top alone: the special one begins with its name field, the
    // normal one with the donor search and picker. The rest of the order is shared.
    for (const bool special : {false, true}) {
        AddDonationDialog dialog(special, 2025);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_TRUE(loaded(dialog));
        QStringList dialogOrder =
            special ? QStringList{"specialNameField"} : QStringList{"donorFindField", "donorPicker"};
        dialogOrder << QStringList{"amountField",       "categoryField",  "fundField",  "methodField",
                                   "dateField",         "referenceField", "notesField", "cancelButton",
                                   "saveAnotherButton", "saveButton"};
        child<QWidget>(&dialog, dialogOrder.first().toLatin1().constData())->setFocus();
        EXPECT_EQ(tabWalk(&dialog, dialogOrder), dialogOrder) << (special ? "special" : "normal");
    }
}

// A form without its lists cannot be saved sensibly, so both save buttons stay off, the reason is
// shown, and Cancel remains as the way out.
TEST_F(DonationsWidgetTest, FormWhoseListsFailToLoadSaysWhyAndCloses)
{
    addDonor("Ann", "Lee");
    // Renaming the table makes the query for the funds fail, and its name then appears in the
    // database's message, which is checked below.
    db().customStatement(QStringLiteral("ALTER TABLE funds RENAME TO funds_elsewhere")).waitForFinished();
    AddDonationDialog dialog(false, 2025);
    dialog.show();
    auto *error = child<QLabel>(&dialog, "donationFormError");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }, 5000));
    EXPECT_TRUE(error->text().startsWith("Could not load donation form: ")) << error->text().toStdString();
    EXPECT_TRUE(error->text().contains("funds")) << error->text().toStdString();
    EXPECT_FALSE(child<QPushButton>(&dialog, "saveButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&dialog, "saveAnotherButton")->isEnabled());
    child<QPushButton>(&dialog, "cancelButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A heading on the left above figures on the right would look detached from its column. The
// headers can be asked without any rows.
TEST_F(DonationsWidgetTest, AmountHeaderIsAlignedLikeItsFigures)
{
    DonationsTableModel model;
    // The mask drops the vertical part, so a header that is also centred vertically still compares
    // equal to plain left or right.
    const auto alignment = [&](int column) {
        return qvariant_cast<Qt::Alignment>(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)) &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(DonationsTableModel::AmountColumn), Qt::AlignRight);
    EXPECT_EQ(alignment(DonationsTableModel::DonorColumn), Qt::AlignLeft);
}

} // namespace
} // namespace qf::test
